#include "compiler/VDSPModuleComponent.h"

#include "compiler/VDSP3rdPartyControlList.h"
#include "compiler/VDSPComponentEditingAttributes.h"
#include "compiler/VDSPModuleComponentListener.h"
#include "compiler/VDSPModuleParamCopyBuffer.h"
#include "core/definitions/VDSPModuleDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/util/VXmlAttributes.h"
#include "core/util/VXmlEnvelope.h"
#include "model/VIO.h"

#include <algorithm>
#include <map>
#include <set>

namespace
{
constexpr int32_t vpresetTypeID = 230000;
constexpr int32_t vthirdPartyListTypeID = 230003;

const char* const vinputNames[] = { "LA_IN", "LL_IN", "LC_IN" };
const char* const vinOutNames[] = { "LA_INOUT", "LL_INOUT", "LC_INOUT" };
const char* const voutputNames[] = { "LA_OUT", "LL_OUT", "LC_OUT" };

uint32_t vmakeKey(int32_t moduleType, int32_t channel, int32_t aux, int32_t parameter) noexcept
{
    return (static_cast<uint32_t>(moduleType & 0xFF) << 24) | (static_cast<uint32_t>(channel & 0xFF) << 16)
           | (static_cast<uint32_t>(aux & 0xFF) << 8) | static_cast<uint32_t>(parameter & 0xFF);
}

std::unique_ptr<VDSPModulePreset> vclonePreset(const VDSPModulePreset& preset, VBaseObject* owner)
{
    auto copy = vcreateObjectAs<VDSPModulePreset>(vpresetTypeID, owner);
    if (copy == nullptr)
        copy = std::make_unique<VDSPModulePreset>();
    preset.VobjectClone(copy.get(), true);
    return copy;
}
} // namespace

VDSPModuleComponent::VDSPModuleComponent() = default;

VDSPModuleComponent::~VDSPModuleComponent() = default;

const VDSPModuleDefinition* VDSPModuleComponent::VgetDSPDefinition() const
{
    return dynamic_cast<const VDSPModuleDefinition*>(VgetObjectDefinition());
}

void VDSPModuleComponent::VobjectInitialize()
{
    VModuleConnectivityComponent::VobjectInitialize();
    VsetPointElementNames(vinputNames, vinOutNames, voutputNames, 3);
    numFrequency = 0;
    if (const auto* definition = VgetDSPDefinition())
    {
        const auto& bands = definition->VgetFrequencyList();
        const auto& taps = definition->VgetDelayList();
        numFrequency = ! bands.isEmpty() ? bands.getFirst() : ! taps.isEmpty() ? taps.getFirst() : 0;
    }
    valid = true;
    for (auto& preset : presets)
        preset.reset();
    currentValues.reset();
}

void VDSPModuleComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    auto* module = dynamic_cast<VDSPModuleComponent*>(target);
    if (module != nullptr)
        module->numFrequency = numFrequency;
    VModuleConnectivityComponent::VobjectClone(target, deep);
    if (module == nullptr)
        return;
    module->valid = valid;
    for (size_t id = 0; id < presets.size(); ++id)
        module->presets[id] = presets[id] != nullptr ? vclonePreset(*presets[id], module) : nullptr;
    module->currentValues = currentValues != nullptr ? vclonePreset(*currentValues, module) : nullptr;
    module->thirdPartyList.reset();
    if (thirdPartyList != nullptr)
    {
        module->thirdPartyList = vcreateObjectAs<VDSP3rdPartyControlList>(vthirdPartyListTypeID, module);
        if (module->thirdPartyList != nullptr)
            thirdPartyList->VobjectClone(module->thirdPartyList.get(), deep);
    }
    if (editingAttributes != nullptr)
        if (auto* attributes = module->VgetEditingAttributes())
            editingAttributes->VobjectClone(attributes, deep);
}

bool VDSPModuleComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VModuleConnectivityComponent::VloadXMLAttribute(element))
        return false;
    numFrequency = vreadIntAttribute(*element, "NUM_FRQ", 0);
    valid = vreadTextAttribute(*element, "INVALID") != "TRUE";
    return true;
}

bool VDSPModuleComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VModuleConnectivityComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    if (numFrequency != 0 && ! vwriteAttribute(stream, "NUM_FRQ", numFrequency))
        return false;
    return valid || vwriteAttribute(stream, "INVALID", juce::String("TRUE"));
}

bool VDSPModuleComponent::VloadXML(const juce::XmlElement* element)
{
    if (! VModuleConnectivityComponent::VloadXML(element))
        return false;
    if (VgetNumInIO() == 0 && VgetNumOutIO() == 0)
        VreConstructIOPointsFromDefinition();

    for (auto& preset : presets)
        preset.reset();
    currentValues.reset();
    for (auto* child : element->getChildWithTagNameIterator("DSP_PRESET"))
    {
        auto preset = vcreateObjectAs<VDSPModulePreset>(vpresetTypeID, this);
        if (preset == nullptr || ! preset->VloadXML(child))
            return false;
        const int32_t id = preset->VgetPresetID();
        if (id == VDSPModulePreset::currentValuesID)
            currentValues = std::move(preset);
        else if (id >= 0 && id < presetCount)
            presets[static_cast<size_t>(id)] = std::move(preset);
        else
            VDEBUG_LOG(warning, "VDSPModuleComponent::VloadXML: preset id out of range, skipped: " + juce::String(id));
    }
    thirdPartyList.reset();
    if (auto* listElement = element->getChildByName("THIRD_PARTY_CONTROL"))
    {
        thirdPartyList = vcreateObjectAs<VDSP3rdPartyControlList>(vthirdPartyListTypeID, this);
        if (thirdPartyList == nullptr || ! thirdPartyList->VloadXML(listElement))
            return false;
    }
    if (auto* attributesElement = element->getChildByName("EDIT_ATTR"))
        if (auto* attributes = VgetEditingAttributes())
            attributes->VloadXMLAttribute(attributesElement);
    VregenerateCurrentValues();
    return true;
}

bool VDSPModuleComponent::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (! vwriteToStream(stream, "\n<COMPONENT") || ! VModuleConnectivityComponent::VwriteXML(stream, full, a, b))
        return false;
    for (const auto& preset : presets)
        if (preset != nullptr && ! preset->VwriteXML(stream, full, a, b))
            return false;
    if (currentValues != nullptr && ! currentValues->VwriteXML(stream, full, a, b))
        return false;
    if (thirdPartyList != nullptr && ! thirdPartyList->VwriteXML(stream, full, a, b))
        return false;
    if (editingAttributes != nullptr && ! editingAttributes->VwriteXML(stream, full, a, b))
        return false;
    return vwriteToStream(stream, "\n</COMPONENT>");
}

bool VDSPModuleComponent::VreConstructIOPointsFromDefinition()
{
    if (! VModuleConnectivityComponent::VreConstructIOPointsFromDefinition())
        return false;
    VregenerateCurrentValues();
    return true;
}

bool VDSPModuleComponent::VcheckFeedbackLoop(VConnectivityComponent* origin, int32_t value, int32_t stamp)
{
    if (origin == this)
        return false;
    if (visitStamp == stamp)
        return true;
    visitStamp = stamp;
    for (int32_t index = 0; index < VgetNumOutIO(); ++index)
        if (auto* point = VgetOutputPoint(index))
            if (! point->VpropagateAlongLinks(origin, value, stamp))
                return false;
    return true;
}

int32_t VDSPModuleComponent::VgetChannelCount() const noexcept
{
    return std::max({ VgetNumIn(), VgetNumOut(), 1 });
}

int32_t VDSPModuleComponent::VgetAuxCount() const
{
    const auto* definition = VgetDSPDefinition();
    if (definition == nullptr)
        return 1;
    if (! definition->VgetFrequencyList().isEmpty() || ! definition->VgetDelayList().isEmpty())
        return std::max(numFrequency, 1);
    if (definition->VisUseAux())
        return std::max(VgetNumOut(), 1);
    return 1;
}

int64_t VDSPModuleComponent::VgetChannelUnits() const noexcept
{
    return static_cast<int64_t>(VgetChannelCount()) * std::max(numFrequency, 1);
}

void VDSPModuleComponent::VgetParameterKeys(std::vector<uint32_t>& keys) const
{
    const auto* definition = VgetDSPDefinition();
    if (definition == nullptr)
        return;
    const int32_t channels = std::min(VgetChannelCount(), 256);
    const int32_t auxes = std::min(VgetAuxCount(), 256);
    for (const auto id : definition->VgetParameterIDList())
    {
        const auto* parameter = definition->VgetParameterDefinition(id);
        if (parameter == nullptr)
            continue;
        const int32_t type = parameter->VgetModType();
        switch (parameter->VgetDuplicatePolicy())
        {
            case VDSPParameterDefinition::duplicatePerChannel:
                for (int32_t channel = 0; channel < channels; ++channel)
                    keys.push_back(vmakeKey(type, channel, 0, id));
                break;
            case VDSPParameterDefinition::duplicatePerAux:
            case VDSPParameterDefinition::duplicatePerAuxChannel0:
                for (int32_t aux = 0; aux < auxes; ++aux)
                    keys.push_back(vmakeKey(type, 0, aux, id));
                break;
            case VDSPParameterDefinition::duplicatePerChannelAndAux:
                for (int32_t channel = 0; channel < channels; ++channel)
                    for (int32_t aux = 0; aux < auxes; ++aux)
                        keys.push_back(vmakeKey(type, channel, aux, id));
                break;
            default:
                keys.push_back(vmakeKey(type, 0, 0, id));
                break;
        }
    }
}

juce::String VDSPModuleComponent::VgetParameterName(int32_t parameterID) const
{
    const auto* definition = VgetDSPDefinition();
    const auto* parameter = definition != nullptr ? definition->VgetParameterDefinition(static_cast<int8_t>(parameterID))
                                                  : nullptr;
    return parameter != nullptr ? parameter->VgetName() : juce::String();
}

void VDSPModuleComponent::VregenerateCurrentValues()
{
    const auto* definition = VgetDSPDefinition();
    if (definition == nullptr)
        return;
    std::vector<uint32_t> keys;
    VgetParameterKeys(keys);
    if (currentValues == nullptr)
    {
        currentValues = vcreateObjectAs<VDSPModulePreset>(vpresetTypeID, this);
        if (currentValues == nullptr)
            return;
        currentValues->VsetPresetID(VDSPModulePreset::currentValuesID);
    }
    const std::set<uint32_t> wanted(keys.begin(), keys.end());
    std::vector<uint32_t> stale;
    for (const auto& [key, value] : currentValues->VgetValues())
        if (wanted.count(key) == 0)
            stale.push_back(key);
    for (const auto key : stale)
        currentValues->VremoveValue(key);
    for (const auto key : keys)
        if (! currentValues->VhasValue(key))
            if (const auto* parameter = definition->VgetParameterDefinition(static_cast<int8_t>(key & 0xFF)))
                currentValues->VsetValue(key, parameter->VgetDefault());
}

void VDSPModuleComponent::vcallListeners(uint32_t key, bool all)
{
    moduleListeners.call([&](VDSPModuleComponentListener& listener) { listener.VdspModuleValueChanged(this, key, all); });
}

bool VDSPModuleComponent::VsetCurrentValue(uint32_t key, int32_t value)
{
    if (currentValues == nullptr)
        return false;
    int32_t held = 0;
    if (currentValues->VgetValue(key, held) && held == value)
        return false;
    currentValues->VsetValue(key, value);
    vcallListeners(key, false);
    VsetModified(true);
    return true;
}

bool VDSPModuleComponent::VgetCurrentValue(uint32_t key, int32_t& value) const
{
    return currentValues != nullptr && currentValues->VgetValue(key, value);
}

VDSPModulePreset* VDSPModuleComponent::VgetPreset(int32_t presetID) const noexcept
{
    if (presetID < 0 || presetID >= presetCount)
        return nullptr;
    return presets[static_cast<size_t>(presetID)].get();
}

bool VDSPModuleComponent::VsetPresetValue(int32_t presetID, uint32_t key, int32_t value)
{
    if (presetID < 0 || presetID >= presetCount)
        return false;
    auto& preset = presets[static_cast<size_t>(presetID)];
    if (preset == nullptr)
    {
        preset = vcreateObjectAs<VDSPModulePreset>(vpresetTypeID, this);
        if (preset == nullptr)
            return false;
        preset->VsetPresetID(presetID);
    }
    return preset->VsetValue(key, value);
}

bool VDSPModuleComponent::VstoreCurrentValueToPreset(int32_t presetID, uint32_t key)
{
    int32_t value = 0;
    return VgetCurrentValue(key, value) && VsetPresetValue(presetID, key, value);
}

bool VDSPModuleComponent::VremovePresetValue(int32_t presetID, uint32_t key)
{
    auto* preset = VgetPreset(presetID);
    if (preset == nullptr || ! preset->VremoveValue(key))
        return false;
    if (preset->VisEmpty())
        presets[static_cast<size_t>(presetID)].reset();
    return true;
}

bool VDSPModuleComponent::VpresetHasValue(int32_t presetID, uint32_t key) const
{
    const auto* preset = VgetPreset(presetID);
    return preset != nullptr && preset->VhasValue(key);
}

bool VDSPModuleComponent::VsetCurrentValueToPreset(int32_t presetID)
{
    if (currentValues == nullptr || presetID < 0 || presetID >= presetCount)
        return false;
    auto& preset = presets[static_cast<size_t>(presetID)];
    preset = vclonePreset(*currentValues, this);
    preset->VsetPresetID(presetID);
    VsetModified(true);
    return true;
}

bool VDSPModuleComponent::VrecallPreset(int32_t presetID)
{
    const auto* preset = VgetPreset(presetID);
    if (preset == nullptr || currentValues == nullptr)
        return false;
    vtakeValues(*preset);
    return true;
}

void VDSPModuleComponent::vtakeValues(const VDSPModulePreset& values)
{
    for (const auto& [key, value] : values.VgetValues())
        if (currentValues->VhasValue(key))
            currentValues->VsetValue(key, value);
    vcallListeners(0, true);
    VsetModified(true);
}

bool VDSPModuleComponent::VcopyParametersToBuffer() const
{
    if (VgetDSPDefinition() == nullptr || currentValues == nullptr)
    {
        VDEBUG_LOG(debug, "VDSPModuleComponent::VcopyParametersToBuffer: No definition or values to copy. Comp ID : "
                              + juce::String(VgetCompID()));
        return false;
    }
    VDSPModuleParamCopyBuffer::VgetInstance().VstoreValues(VgetDefinitionName(), *currentValues);
    return true;
}

bool VDSPModuleComponent::VcanPasteParametersFromBuffer() const
{
    return VgetDSPDefinition() != nullptr && currentValues != nullptr
           && VDSPModuleParamCopyBuffer::VgetInstance().VgetValues(VgetDefinitionName()) != nullptr;
}

bool VDSPModuleComponent::VpasteParametersFromBuffer()
{
    if (! VcanPasteParametersFromBuffer())
    {
        VDEBUG_LOG(debug, "VDSPModuleComponent::VpasteParametersFromBuffer: No values of this module kind to paste. "
                          "Definition : " + VgetDefinitionName());
        return false;
    }
    // A module of the same kind may have other channel or band counts: only the keys both have are taken.
    vtakeValues(*VDSPModuleParamCopyBuffer::VgetInstance().VgetValues(VgetDefinitionName()));
    return true;
}

bool VDSPModuleComponent::VresetParametersToDefault()
{
    const auto* definition = VgetDSPDefinition();
    if (definition == nullptr || currentValues == nullptr)
        return false;
    bool changed = false;
    for (const auto& [key, value] : std::map<uint32_t, int32_t>(currentValues->VgetValues()))
        if (const auto* parameter = definition->VgetParameterDefinition(static_cast<int8_t>(key & 0xFF)))
            if (parameter->VgetDefault() != value)
            {
                currentValues->VsetValue(key, parameter->VgetDefault());
                changed = true;
            }
    vcallListeners(0, true);
    if (changed)
        VsetModified(true);
    return true;
}

bool VDSPModuleComponent::VcopyPreset(int32_t fromID, int32_t toID)
{
    const auto* source = VgetPreset(fromID);
    if (source == nullptr || toID < 0 || toID >= presetCount)
        return false;
    if (fromID == toID)
        return true;
    auto copy = vclonePreset(*source, this);
    copy->VsetPresetID(toID);
    presets[static_cast<size_t>(toID)] = std::move(copy);
    VsetModified(true);
    return true;
}

bool VDSPModuleComponent::VdeletePreset(int32_t presetID)
{
    if (VgetPreset(presetID) == nullptr)
        return false;
    presets[static_cast<size_t>(presetID)].reset();
    VsetModified(true);
    return true;
}

void VDSPModuleComponent::VaddModuleListener(VDSPModuleComponentListener* listener)
{
    if (listener != nullptr)
        moduleListeners.add(listener);
}

void VDSPModuleComponent::VremoveModuleListener(VDSPModuleComponentListener* listener)
{
    if (listener != nullptr)
        moduleListeners.remove(listener);
}

bool VDSPModuleComponent::VgetThirdPartyConfigName(uint32_t key, juce::String& configName) const
{
    configName.clear();
    const auto* entry = thirdPartyList != nullptr ? thirdPartyList->VfindEntry(key) : nullptr;
    if (entry == nullptr)
        return false;
    configName = entry->name;
    return true;
}

bool VDSPModuleComponent::VsetThirdPartyConfigName(uint32_t key, const juce::String& configName, VUniqueName& registry,
                                                   uint8_t& count)
{
    if (thirdPartyList == nullptr)
        thirdPartyList = vcreateObjectAs<VDSP3rdPartyControlList>(vthirdPartyListTypeID, this);
    if (thirdPartyList == nullptr || ! thirdPartyList->vaddConfig(key, configName, registry, count))
        return false;
    VsetModified(true);
    return true;
}

bool VDSPModuleComponent::VremoveThirdPartyConfig(int64_t key, VUniqueName& registry, uint8_t& count)
{
    if (thirdPartyList == nullptr || ! thirdPartyList->vremoveConfig(key, registry, count))
        return false;
    VsetModified(true);
    return true;
}

int32_t VDSPModuleComponent::VgetThirdPartyConfigCount() const
{
    return thirdPartyList != nullptr ? thirdPartyList->VgetCount() : 0;
}

VDSPComponentEditingAttributes* VDSPModuleComponent::VgetEditingAttributes()
{
    if (editingAttributes == nullptr)
        editingAttributes = vcreateObjectAs<VDSPComponentEditingAttributes>(VTypeID::dspComponentEditingAttributes, this);
    return editingAttributes.get();
}
