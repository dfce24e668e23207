#include "panels/VControlBaseComponent.h"

#include "boxes/VMessageBoxes.h"
#include "compiler/VDSPModuleComponent.h"
#include "core/definitions/VDSPModuleDefinition.h"
#include "core/definitions/VDSPParameterDefinition.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "core/util/VTextHelpers.h"
#include "core/util/VXmlAttributes.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VGraphControlDescriptor.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "identities/VDSPGenericParameterID.h"
#include "identities/VDSPParameterID.h"
#include "identities/VDeviceGenericParameterID.h"
#include "identities/VIdentityText.h"
#include "model/VControlPanelContainer.h"
#include "model/VProjectContainer.h"
#include "model/VPropertySet.h"
#include "net/VGenericMessageCodec.h"
#include "net/VGenericProtocolDefinition.h"
#include "proxy/VDSPProxy.h"
#include "proxy/VDSPProxyManager.h"

#include <utility>

namespace
{
/** The value table of a generic identity's messages, from the protocol definition that its PROTOCOL names. */
void vattachValueTable(VDSPGenericParameterID& identity)
{
    const auto* protocol = dynamic_cast<const VGenericProtocolDefinition*>(
        VDefinitionLibraryManager::VgetInstance().VgetDefinition(static_cast<int32_t>(identity.VgetProtocol())));
    if (protocol == nullptr)
        return;
    identity.VsetValueTable(protocol->VgetMessageValueTable(
        static_cast<int32_t>(identity.VgetWriteMsgID()), static_cast<int32_t>(identity.VgetWriteReplyID()),
        static_cast<int32_t>(identity.VgetReadMsgID()), static_cast<int32_t>(identity.VgetReadReplyID())));
}

/** The device list of a control for all devices: the pieces between blanks, tabs and line ends, each read as an
    unsigned 64-bit decimal (the ids are written unsigned); empty pieces (two separators in a row, one at the
    end) name no device and are skipped. */
juce::Array<int64_t> vreadDeviceList(const juce::XmlElement& element)
{
    juce::Array<int64_t> devices;
    for (const auto& piece : juce::StringArray::fromTokens(vreadTextAttribute(element, "ALL_DEVICE_ID"), " \t\r\n", ""))
        if (piece.isNotEmpty())
            devices.add(static_cast<int64_t>(vparseUnsignedDecimal64(piece)));
    return devices;
}

void vcopyAttributeList(VDSPParameterID& identity, uint16_t deviceCompID, const VDeviceAttributeListMap& attributeLists)
{
    auto* generic = dynamic_cast<VDSPGenericParameterID*>(&identity);
    if (generic == nullptr || deviceCompID == 0 || ! attributeLists.contains(deviceCompID))
        return;
    generic->VcopyAttributes(attributeLists[deviceCompID]);
}
} // namespace

template <typename Result, typename OnDefinition, typename OnIdentity>
Result VControlBaseComponent::VonCache(OnDefinition&& onDefinition, OnIdentity&& onIdentity, Result otherwise) const
{
    if (parameterDefinition != nullptr)
        return onDefinition(*parameterDefinition);
    if (thirdPartyCache != nullptr)
        return onIdentity(*thirdPartyCache);
    if (genericCache != nullptr)
        return onIdentity(*genericCache);
    return otherwise;
}

VControlBaseComponent::VControlBaseComponent() = default;

VControlBaseComponent::~VControlBaseComponent()
{
    if (heldForDelivery != nullptr)
        heldForDelivery->VforgetDeliveryListener(*this);
    VletGoOfEverything();
    VclearParameterCache();
    VclearParameterIDs();
}

void VControlBaseComponent::VletGoOfEverything()
{
    VreleaseDSPProxies();
    VdetachDSPModule();
    if (lastBoundModule != nullptr)
        lastBoundModule->VremoveComponentDestroyedListener(this);
    lastBoundModule = nullptr;
}

void VControlBaseComponent::VobjectInitialize()
{
    // A control initialised again lets go of what it was bound to first, so that no proxy keeps its user count.
    VletGoOfEverything();
    dataValueMode = onlineMode;
    currentValue = 0;
    displayValueOne = 0.0;
    displayValueTwo = 0.0;
    valueText.clear();
    networkValue = juce::var(0);
    alwaysSend = false;
    netDelay = defaultNetDelay;
    VclearParameterIDs();
    maxValue = unsetMax;
    minValue = unsetMin;
    stepValue = unsetStep;
    fixedValue = unsetValue;
    controlDescription.clear();
    moduleTypeOne = false;
    nonControllable = false;
    notControllableOffline = false;
    useAux = false;
    alwaysOnline = false;
    controlType = vcontrolTypeDSP;
    onlineDisable = false;
    toAllDevices = false;
    allDeviceIDs.clear();
    VclearParameterCache();
    enabledFlag = true;
    for (auto& slot : graphControls)
        slot.reset();
    VDragableComponent::VobjectInitialize();
    VsetSize(60, 40);
}

void VControlBaseComponent::VclearParameterIDs()
{
    // The cache of types 2 and 3 points into the list.
    thirdPartyCache = nullptr;
    genericCache = nullptr;
    parameterIDs.clear();
    parameterKeys.clear();
}

void VControlBaseComponent::VclearParameterCache() noexcept
{
    parameterDefinition = nullptr;
    thirdPartyCache = nullptr;
    genericCache = nullptr;
}

std::unique_ptr<VDSPParameterID> VControlBaseComponent::VcreateParameterIDForType() const
{
    switch (controlType)
    {
        case vcontrolTypeThirdParty:
            return std::make_unique<VDSP3rdPartyParameterID>();
        case vcontrolTypeGeneric:
            return std::make_unique<VDSPGenericParameterID>();
        default:
            return std::make_unique<VDSPCastorinParameterID>();
    }
}

void VControlBaseComponent::VappendParameterID(std::unique_ptr<VDSPParameterID> identity)
{
    if (identity == nullptr)
        return;
    identity->VcomputeKey64();
    parameterKeys.add(identity->VgetKey32());
    parameterIDs.add(identity.release());
}

void VControlBaseComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VDragableComponent::VobjectClone(target, deep);
    auto* control = dynamic_cast<VControlBaseComponent*>(target);
    if (control == nullptr || control == this)
        return;
    control->moduleTypeOne = moduleTypeOne;
    control->controlType = controlType;
    control->onlineDisable = onlineDisable;
    control->maxValue = maxValue;
    control->minValue = minValue;
    control->stepValue = stepValue;
    control->fixedValue = fixedValue;
    control->controlDescription = controlDescription;
    control->networkValue = networkValue;
    control->nonControllable = nonControllable;
    control->notControllableOffline = notControllableOffline;
    control->alwaysSend = alwaysSend;
    control->netDelay = netDelay;
    control->toAllDevices = toAllDevices;
    control->allDeviceIDs = allDeviceIDs;
    control->useAux = useAux;
    control->alwaysOnline = alwaysOnline;

    control->VclearParameterIDs();
    for (const auto* identity : parameterIDs)
    {
        auto copy = control->VcreateParameterIDForType();
        copy->VcopyFrom(*identity);
        control->VappendParameterID(std::move(copy));
    }
    control->vobtainDSPParameterCache(control->VgetFirstParameterID());
    for (int32_t type = 0; type < graphSlotCount; ++type)
    {
        control->graphControls[static_cast<size_t>(type)].reset();
        if (const auto& descriptor = graphControls[static_cast<size_t>(type)])
        {
            auto copy = std::make_unique<VGraphControlDescriptor>();
            copy->VcopyFrom(descriptor.get());
            control->graphControls[static_cast<size_t>(type)] = std::move(copy);
        }
    }
}

const VGraphControlDescriptor* VControlBaseComponent::VgetGraphControl(int32_t graphType) const
{
    if (graphType < 0 || graphType >= graphSlotCount)
        return nullptr;
    return graphControls[static_cast<size_t>(graphType)].get();
}

VGraphControlDescriptor* VControlBaseComponent::VgetGraphControlToChange(int32_t graphType)
{
    if (graphType < 0 || graphType >= graphSlotCount)
        return nullptr;
    return graphControls[static_cast<size_t>(graphType)].get();
}

// --- reading -------------------------------------------------------------------------------------------------

bool VControlBaseComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr || ! VDragableComponent::VloadXMLAttribute(element))
        return false;
    if (vreadFlagAttribute(*element, "THIRD_PARTY") || vreadFlagAttribute(*element, "3RD_PARTY"))
        controlType = vcontrolTypeThirdParty;
    else if (vreadFlagAttribute(*element, "GENERIC"))
        controlType = vcontrolTypeGeneric;
    else
        controlType = vcontrolTypeDSP;
    maxValue = vreadIntAttribute(*element, "MAX", unsetMax);
    minValue = vreadIntAttribute(*element, "MIN", unsetMin);
    stepValue = vreadIntAttribute(*element, "STEP", unsetStep);
    fixedValue = vreadIntAttribute(*element, "VALUE", unsetValue);
    controlDescription = vreadTextAttribute(*element, "CTRL_DESC");
    nonControllable = vreadFlagAttribute(*element, "NON_CONTROLLABLE");
    onlineDisable = vreadFlagAttribute(*element, "ONLINE_DISABLE");
    useAux = vreadFlagAttribute(*element, "USE_AUX");
    alwaysOnline = vreadFlagAttribute(*element, "ALWAYS_ONLINE");
    netDelay = vreadIntAttribute(*element, "NET_DELAY", defaultNetDelay);
    toAllDevices = vreadFlagAttribute(*element, "TO_ALL_DEVICES");
    if (toAllDevices)
        allDeviceIDs.addArray(vreadDeviceList(*element));
    return VloadLegacySingleParameter(*element);
}

bool VControlBaseComponent::VloadLegacySingleParameter(const juce::XmlElement& element)
{
    if (vreadTextAttribute(element, "MOD_DEF_NAME").isEmpty())
        return true;
    auto identity = std::make_unique<VDSPCastorinParameterID>();
    if (! identity->VloadXML(element))
        return false;
    VappendParameterID(std::move(identity));
    vobtainDSPParameterCache(parameterIDs.getFirst());
    return true;
}

bool VControlBaseComponent::VloadXML(const juce::XmlElement* element)
{
    if (element == nullptr || ! VDragableComponent::VloadXML(element))
        return false;
    if (! VloadParameterIDs(*element) || ! VloadGraphControls(*element) || ! VloadLegacyGraph(*element))
        return false;
    // A loaded control follows its devices at once, where the console's proxy layer runs; a document read
    // without it (a check, a conversion) binds nothing and touches no network.
    if (! VcanBindProxies())
        return true;
    return vremapAllDSPProxy();
}

bool VControlBaseComponent::VloadParameterIDs(const juce::XmlElement& element)
{
    // The first identity this step reads fills the cache, whatever it was read from; the cache is filled once
    // the step ends, also when a later child fails.
    const int32_t countBefore = parameterIDs.size();
    const auto fillCache = [this, countBefore] {
        if (parameterIDs.size() > countBefore)
            vobtainDSPParameterCache(parameterIDs[countBefore]);
    };
    for (const char* tag : { "DSP_CONTROL", "THIRD_PARTY_CONTROL", "3RD_PARTY_CONTROL", "GENERIC_CONTROL" })
        for (auto* child : element.getChildIterator())
        {
            if (! child->getTagName().equalsIgnoreCase(tag))
                continue;
            auto identity = vcreateParameterIDForElement(tag);
            if (! identity->VloadXML(*child))
            {
                fillCache();
                return false;
            }
            const bool dspControl = juce::String(tag) == "DSP_CONTROL";
            if (dspControl && toAllDevices && ! allDeviceIDs.isEmpty())
            {
                // A control that addresses every listed device drives one parameter: one copy per device, and
                // a further DSP_CONTROL adds nothing.
                if (parameterIDs.isEmpty())
                    for (const auto deviceID : allDeviceIDs)
                    {
                        auto copy = std::make_unique<VDSPCastorinParameterID>();
                        copy->VcopyFrom(*identity);
                        copy->VsetDevicePhysicalID(deviceID);
                        VappendParameterID(std::move(copy));
                    }
                continue;
            }
            auto* generic = dynamic_cast<VDSPGenericParameterID*>(identity.get());
            VappendParameterID(std::move(identity));
            if (generic != nullptr)
                vattachValueTable(*generic);
        }
    fillCache();
    return true;
}

bool VControlBaseComponent::VloadGraphControls(const juce::XmlElement& element)
{
    for (auto* child : element.getChildWithTagNameIterator("GRAPH_CONTROL"))
    {
        auto descriptor = std::make_unique<VGraphControlDescriptor>();
        if (! descriptor->VloadXML(*child))
            return false;
        const auto type = descriptor->graphType;
        if (type < 0 || type >= graphSlotCount)
            continue;
        auto& slot = graphControls[static_cast<size_t>(type)];
        if (slot != nullptr)
        {
            VDEBUG_LOG(warning, "VControlBaseComponent->VloadXML: Duplicate graph type definition ID:" + juce::String(type));
            continue;
        }
        slot = std::move(descriptor);
    }
    return true;
}

bool VControlBaseComponent::VloadLegacyGraph(const juce::XmlElement& element)
{
    if (! element.hasAttribute("GRAPH_TYPE"))
        return true;
    const int32_t graphType = vreadIntAttribute(element, "GRAPH_TYPE", -1);
    if (graphType == -1)
        return true;
    const auto moduleName = vreadTextAttribute(element, "MOD_DEF_NAME");
    const auto moduleID = static_cast<uint16_t>(vreadIntAttribute(element, "DEVICE_PERM_ID", 0));
    if (graphType == 8)
    {
        // The older loudspeaker graph: its high-pass, low-pass and parametric parts in slots 5, 6 and 0.
        constexpr std::array<int32_t, 3> parts { 0, 5, 6 };
        for (const auto part : parts)
            if (graphControls[static_cast<size_t>(part)] != nullptr)
            {
                VDEBUG_LOG(warning, "VControlBaseComponent->VloadXML: Error loading CasConsole LoudSpeaker Graph ID: "
                                    "Duplicate ID");
                return false;
            }
        std::array<std::unique_ptr<VGraphControlDescriptor>, 3> read;
        for (size_t index = 0; index < parts.size(); ++index)
        {
            read[index] = std::make_unique<VGraphControlDescriptor>();
            read[index]->graphType = parts[index];
            if (! read[index]->VloadXML(element))
            {
                VDEBUG_LOG(warning, "VControlBaseComponent->VloadXML: Error loading CasConsole LoudSpeaker Graph ID:");
                return false;
            }
        }
        for (size_t index = 0; index < parts.size(); ++index)
        {
            read[index]->moduleDefinitionName = moduleName;
            read[index]->moduleID = moduleID;
            graphControls[static_cast<size_t>(parts[index])] = std::move(read[index]);
        }
        return true;
    }
    auto descriptor = std::make_unique<VGraphControlDescriptor>();
    if (! descriptor->VloadXML(element))
        return false;
    const auto type = descriptor->graphType;
    if (type < 0 || type >= graphSlotCount || graphControls[static_cast<size_t>(type)] != nullptr)
    {
        VDEBUG_LOG(warning, "VControlBaseComponent->VloadXML: Duplicate CasConsole graph type definition ID:"
                                + juce::String(type));
        return true;
    }
    descriptor->moduleDefinitionName = moduleName;
    descriptor->moduleID = moduleID;
    graphControls[static_cast<size_t>(type)] = std::move(descriptor);
    return true;
}

// --- writing -------------------------------------------------------------------------------------------------

bool VControlBaseComponent::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (! vwriteToStream(stream, "\n<COMPONENT") || ! VDragableComponent::VwriteXML(stream, full, a, b))
        return false;
    for (const auto* identity : parameterIDs)
        if (! identity->VwriteXML(stream))
            return false;
    for (const auto& descriptor : graphControls)
        if (descriptor != nullptr && ! descriptor->VwriteXML(stream))
            return false;
    return vwriteToStream(stream, "\n</COMPONENT>");
}

bool VControlBaseComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VDragableComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    const auto flag = [&stream](const char* name, bool value) {
        return ! value || vwriteFlagAttribute(stream, name, true);
    };
    const auto number = [&stream](const char* name, int32_t value, int32_t unset) {
        return value == unset || vwriteAttribute(stream, name, value);
    };
    return flag("THIRD_PARTY", controlType == vcontrolTypeThirdParty)
           && flag("GENERIC", controlType == vcontrolTypeGeneric) && number("MAX", maxValue, unsetMax)
           && number("MIN", minValue, unsetMin) && number("STEP", stepValue, unsetStep)
           && number("VALUE", fixedValue, unsetValue)
           && (controlDescription.isEmpty() || vwriteAttribute(stream, "CTRL_DESC", controlDescription))
           && flag("NON_CONTROLLABLE", nonControllable) && flag("ONLINE_DISABLE", onlineDisable)
           && flag("USE_AUX", useAux) && flag("ALWAYS_ONLINE", alwaysOnline)
           && number("NET_DELAY", netDelay, defaultNetDelay) && flag("TO_ALL_DEVICES", toAllDevices)
           && (! toAllDevices || vwriteAttribute(stream, "ALL_DEVICE_ID", vformatNumberList(allDeviceIDs)))
           && (a == 0 || controlType != vcontrolTypeDSP || parameterDefinition == nullptr
               || VwriteDeviceAttributes(stream));
}

bool VControlBaseComponent::VwriteDeviceAttributes(juce::OutputStream& stream) const
{
    const int32_t high = VgetEffectiveMax();
    const int32_t low = VgetEffectiveMin();
    const int32_t step = VgetEffectiveStep();
    if (! vwriteAttribute(stream, "D_MAX", high) || ! vwriteAttribute(stream, "D_MIN", low)
        || ! vwriteAttribute(stream, "D_STEP", step)
        || (parameterDefinition->VgetUnit().isNotEmpty() && ! vwriteAttribute(stream, "UNIT", parameterDefinition->VgetUnit()))
        || ! vwriteAttribute(stream, "PRECISION", static_cast<uint32_t>(parameterDefinition->VgetPrecision())))
        return false;
    if (! parameterDefinition->VisMapStr())
        return true;
    if (! vwriteFlagAttribute(stream, "MAP_STR", true))
        return false;
    // The walk runs in 64 bits, so a range up to the largest value ends; a step below 1 gives the minimum alone,
    // and a panel device reads at most 64 value texts.
    int32_t written = 0;
    for (int64_t value = low; value <= high && written < maximumValueTextCount; value += juce::jmax(step, 1), ++written)
    {
        const auto v = static_cast<int32_t>(value);
        if (! vwriteAttribute(stream, "STR_" + juce::String(v), VgetValueText(v)))
            return false;
        if (step < 1)
            break;
    }
    return true;
}

// --- re-targeting --------------------------------------------------------------------------------------------

void VControlBaseComponent::VupdateParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& allDevices,
                                                    const VDeviceAttributeListMap& attributeLists)
{
    // The device list of an all-devices control is the same for every identity: listed once, in the map's
    // order, by the first identity there is.
    bool listed = false;
    for (auto* identity : parameterIDs)
    {
        if (identity == nullptr)
            continue;
        const auto deviceCompID = identity->VgetDevicePermID();
        if (toAllDevices)
        {
            if (! listed)
            {
                allDeviceIDs.clearQuick();
                for (juce::HashMap<int32_t, int64_t>::Iterator entry(allDevices); entry.next();)
                    allDeviceIDs.add(entry.getValue());
                listed = true;
            }
            if (allDeviceIDs.isEmpty())
                continue;
            identity->VsetDevicePhysicalID(allDeviceIDs.getFirst());
            vcopyAttributeList(*identity, deviceCompID, attributeLists);
            continue;
        }
        if (deviceCompID == 0)
            continue;
        identity->VsetDevicePhysicalID(deviceIDs.contains(deviceCompID) ? deviceIDs[deviceCompID] : 0);
        vcopyAttributeList(*identity, deviceCompID, attributeLists);
    }
}

// --- the parameter cache and the conversions ----------------------------------------------------------------

const VDSPParameterDefinition* VControlBaseComponent::vobtainDSPParameterCache(const VDSPParameterID* identity)
{
    if (identity == nullptr)
    {
        VclearParameterCache();
        return nullptr;
    }
    if (controlType == vcontrolTypeThirdParty || controlType == vcontrolTypeGeneric)
    {
        // A definition or identity of another type must not steer this type's conversions.
        VclearParameterCache();
        if (controlType == vcontrolTypeThirdParty)
            thirdPartyCache = dynamic_cast<const VDSP3rdPartyParameterID*>(identity);
        else
            genericCache = dynamic_cast<const VDSPGenericParameterID*>(identity);
        if (thirdPartyCache != nullptr || genericCache != nullptr)
            VcomputeValuesFromCurrent();
        return nullptr;
    }
    moduleTypeOne = identity->VisModuleTypeOne();
    const auto* module = dynamic_cast<const VDSPModuleDefinition*>(
        VDefinitionLibraryManager::VgetInstance().VgetDefinition(identity->VgetModuleName()));
    if (module == nullptr)
        return nullptr;
    thirdPartyCache = nullptr;
    genericCache = nullptr;
    parameterDefinition = module->VgetParameterDefinition(static_cast<int8_t>(identity->VgetParam()));
    if (parameterDefinition == nullptr)
        return nullptr;
    VcomputeValuesFromCurrent();
    return parameterDefinition;
}

void VControlBaseComponent::VcomputeValuesFromCurrent()
{
    if (parameterDefinition != nullptr)
    {
        networkValue = juce::var(currentValue);
        displayValueOne = parameterDefinition->VrawToPlainValue(currentValue);
        displayValueTwo = parameterDefinition->VrawToValue(currentValue);
        valueText = parameterDefinition->VgetValueText(currentValue) + parameterDefinition->VgetUnit();
    }
    else if (thirdPartyCache != nullptr)
    {
        networkValue = juce::var(static_cast<int>(VmapControlToDevice(currentValue)));
        displayValueOne = displayValueTwo = thirdPartyCache->VconvertDSPToDisplayValue(currentValue);
        valueText = thirdPartyCache->VgetDSPValueText(currentValue) + thirdPartyCache->VgetDSPUnit();
    }
    else if (genericCache != nullptr)
    {
        networkValue = juce::var(static_cast<int>(VmapControlToDevice(currentValue)));
        displayValueOne = displayValueTwo = genericCache->VconvertDSPToDisplayValue(currentValue);
        valueText = genericCache->VgetDSPValueText(currentValue) + genericCache->VgetDSPUnit();
    }
    else
        networkValue = juce::var(currentValue);
}

int64_t VControlBaseComponent::VmapDeviceToControl(int32_t deviceValue) const
{
    if (thirdPartyCache != nullptr)
        return thirdPartyCache->VconvertDSPToControlValue(maxValue, minValue, deviceValue);
    if (genericCache != nullptr)
        return genericCache->VconvertDSPToControlValue(maxValue, minValue, deviceValue);
    return deviceValue;
}

int64_t VControlBaseComponent::VmapControlToDevice(int64_t controlValue) const
{
    if (thirdPartyCache != nullptr)
        return thirdPartyCache->VconvertControlToDSPValue(maxValue, minValue, controlValue);
    if (genericCache != nullptr)
        return genericCache->VconvertControlToDSPValue(maxValue, minValue, vsaturateToInt32(controlValue));
    return controlValue;
}

int32_t VControlBaseComponent::VgetEffectiveMax() const noexcept
{
    return parameterDefinition != nullptr ? parameterDefinition->VgetMax(maxValue) : maxValue;
}

int32_t VControlBaseComponent::VgetEffectiveMin() const noexcept
{
    return parameterDefinition != nullptr ? parameterDefinition->VgetMin(minValue) : minValue;
}

int32_t VControlBaseComponent::VgetEffectiveStep() const noexcept
{
    return parameterDefinition != nullptr ? parameterDefinition->VgetStep(stepValue) : stepValue;
}

juce::String VControlBaseComponent::VgetValueText(int32_t value) const
{
    if (parameterDefinition != nullptr)
    {
        if (VhasDynamicName() && value >= 0 && value < VgetDynamicNames().size()
            && VgetDynamicNames()[value].isNotEmpty())
            return VgetDynamicNames()[value];
        return parameterDefinition->VgetValueText(value) + parameterDefinition->VgetUnit();
    }
    return VonCache([](const VDSPParameterDefinition&) { return juce::String(); },
                    [value](const auto& identity) { return identity.VgetDSPValueText(value); }, juce::String());
}

int32_t VControlBaseComponent::VdisplayToControlValue(double displayed) const
{
    return VonCache([displayed](const VDSPParameterDefinition& definition) { return definition.VvalueToRaw(displayed); },
                    [displayed](const auto& identity) { return identity.VconvertDisplayToDSPValue(displayed); },
                    currentValue);
}

int32_t VControlBaseComponent::VconvertDisplayToValue(double displayed) const
{
    const int32_t value = VdisplayToControlValue(displayed);
    if (parameterDefinition != nullptr)
        return value < VgetEffectiveMin() || value > VgetEffectiveMax() ? currentValue : value;
    if (thirdPartyCache != nullptr || genericCache != nullptr)
        return value < minValue || value > maxValue ? currentValue : value;
    return currentValue;
}

double VControlBaseComponent::VconvertValueToDisplay(int32_t value) const
{
    return VonCache([value](const VDSPParameterDefinition& definition) { return definition.VrawToValue(value); },
                    [value](const auto& identity) { return identity.VconvertDSPToDisplayValue(value); }, 0.0);
}

juce::String VControlBaseComponent::VgetMappedValueText(int32_t deviceValue) const
{
    if (parameterDefinition != nullptr)
        return VgetValueText(deviceValue);
    juce::String text;
    if (thirdPartyCache != nullptr)
        return thirdPartyCache->VgetControlPositionText(text, maxValue, minValue, deviceValue);
    if (genericCache != nullptr)
        return genericCache->VgetControlTextForDSPValue(maxValue, minValue, deviceValue);
    return {};
}

juce::String VControlBaseComponent::VgetUnitText() const
{
    return parameterDefinition != nullptr ? parameterDefinition->VgetUnit() : juce::String();
}

void VControlBaseComponent::VsetMaxValue(int32_t value)
{
    maxValue = parameterDefinition != nullptr ? parameterDefinition->VgetMax(value) : value;
}

// --- the value road -------------------------------------------------------------------------------------------

void VControlBaseComponent::VsetControlValue(const juce::var& value)
{
    // As the proxies compare: the integer 5 and the text "5" differ.
    if (value.equalsWithSameType(networkValue))
        return;
    if (parameterDefinition != nullptr || thirdPartyCache != nullptr || genericCache != nullptr)
    {
        currentValue = parameterDefinition != nullptr ? static_cast<int>(value)
                                                      : vsaturateToInt32(VmapDeviceToControl(static_cast<int>(value)));
        VcomputeValuesFromCurrent();
        // The value as reported stays the network value, so that the next report compares against it.
        networkValue = value;
    }
    VnotifyValueChanged();
}

int32_t VControlBaseComponent::VsnapValue(int32_t value) const
{
    if (parameterDefinition != nullptr)
        return parameterDefinition->VsnapToStep(value, maxValue, minValue, stepValue);
    // A step that is not set, or below 1, means no grid; the distance is taken in 64 bits, so unset limits
    // cannot overflow it.
    if ((thirdPartyCache != nullptr || genericCache != nullptr) && minValue < value && value < maxValue
        && stepValue != unsetStep && stepValue >= 1)
        return static_cast<int32_t>(value - (static_cast<int64_t>(value) - minValue) % stepValue);
    return value;
}

bool VControlBaseComponent::VupdateNetworkDSPValue(int32_t value)
{
    const int32_t snapped = VsnapValue(value);
    if (snapped == currentValue && ! alwaysSend)
        return true;
    currentValue = snapped;
    VcomputeValuesFromCurrent();
    if (! VisOnlineMode())
    {
        if (boundModule == nullptr)
            return true;
        // The module tells its listeners (this control among them, which finds the value taken already) and
        // marks itself modified.
        for (auto* identity : parameterIDs)
            boundModule->VsetCurrentValue(identity->VgetKey32(), snapped);
        return true;
    }
    for (auto* proxy : proxies)
        proxy->VsetValueWithInterval(networkValue, alwaysSend, netDelay);
    return true;
}

bool VControlBaseComponent::VupdateNetworkDSPText(const juce::String& text)
{
    if (networkValue.toString() == text && ! alwaysSend)
        return true;
    if (parameterDefinition != nullptr || genericCache == nullptr)
        return false;
    if (VisOnlineMode() && ! VcheckTextForDevice(text))
        return false;
    currentValue = 0;
    networkValue = juce::var(text);
    displayValueOne = displayValueTwo = 0.0;
    valueText = text + genericCache->VgetDSPUnit();
    if (! VisOnlineMode())
        return true; // offline the text is held as the control's value, with nothing to send it to
    for (auto* proxy : proxies)
        proxy->VsetValueWithInterval(networkValue, alwaysSend, netDelay);
    return true;
}

bool VControlBaseComponent::VcheckTextForDevice(const juce::String& text) const
{
    const auto* protocol = dynamic_cast<const VGenericProtocolDefinition*>(
        VDefinitionLibraryManager::VgetInstance().VgetDefinition(static_cast<int32_t>(genericCache->VgetProtocol())));
    const auto* message = protocol != nullptr ? protocol->VgetMessage(static_cast<int32_t>(genericCache->VgetWriteMsgID()))
                                              : nullptr;
    if (message == nullptr)
        return true;
    // The service codes the frame on a worker and refuses what its fields or framing cannot carry; the user is
    // told here, where the text was typed. Only the text is judged: when a number would not go out either
    // (a device or argument field the control cannot fill), the worker's own check decides.
    juce::MemoryBlock frame;
    juce::String fault, otherFault;
    if (VGenericMessageCodec::VbuildFrame(*message, *genericCache, nullptr, {}, juce::var(text), frame, fault)
        || ! VGenericMessageCodec::VbuildFrame(*message, *genericCache, nullptr, {}, juce::var(0), frame, otherFault))
        return true;
    VDEBUG_LOG(warning, "VControlBaseComponent::VupdateNetworkDSPText: the device cannot take the text. " + fault);
    vshowWarningBox(vgetMessage(147) + "\n" + fault);
    return false;
}

// --- the binding ------------------------------------------------------------------------------------------------

VDSPProxyManager& VControlBaseComponent::VgetProxyManager() const
{
    return proxyManager != nullptr ? *proxyManager : VDSPProxyManager::VgetInstance();
}

bool VControlBaseComponent::VcanBindProxies() const
{
    return (proxyManager != nullptr || VDSPProxyManager::VhasInstance())
           && ! VControlPanelContainer::VisOnUnboundCopy(*this);
}

void VControlBaseComponent::VsetDSPParameterDevicePermID(uint16_t permID)
{
    for (auto* identity : parameterIDs)
        identity->VsetDevicePermID(permID);
}

void VControlBaseComponent::VsetDSPParameterModuleID(uint16_t moduleID)
{
    for (auto* identity : parameterIDs)
    {
        identity->VsetModuleID(moduleID);
        identity->VcomputeKey64();
    }
}

void VControlBaseComponent::VrefreshFromDSPProxy()
{
    if (! proxies.isEmpty())
        changeListenerCallback(proxies.getFirst());
}

void VControlBaseComponent::VrequestNetworkValue()
{
    auto* first = proxies.getFirst();
    auto* identity = parameterIDs.getFirst();
    if (first == nullptr || identity == nullptr)
        return;
    switch (controlType)
    {
        case vcontrolTypeThirdParty:
            if (const auto* thirdParty = dynamic_cast<const VDSP3rdPartyParameterID*>(identity);
                thirdParty != nullptr && thirdParty->VisReadEnabled())
                first->VreadProxyDSPValueFromNetwork();
            break;
        case vcontrolTypeGeneric:
            if (const auto* generic = dynamic_cast<const VDSPGenericParameterID*>(identity);
                generic != nullptr && generic->VgetReadMsgID() != 0)
                first->VreadProxyDSPValueFromNetwork();
            break;
        default:
            if (first->VisProxyOnline() && ! first->VisValueInitialised())
                first->VreadProxyDSPValueFromNetwork();
            break;
    }
}

void VControlBaseComponent::VattachDSPModule(VDSPModuleComponent* module)
{
    if (controlType != vcontrolTypeDSP)
    {
        notControllableOffline = true;
        sendChangeMessage();
        return;
    }
    auto* target = module != nullptr ? module : lastBoundModule;
    if (target == boundModule)
        return;
    VdetachDSPModule();
    if (target == nullptr)
        return;
    // The destroyed-listener registration follows the last bound module, which outlives the binding: a module
    // deleted after a detach is still forgotten before it could be bound again.
    if (lastBoundModule != target)
    {
        if (lastBoundModule != nullptr)
            lastBoundModule->VremoveComponentDestroyedListener(this);
        target->VaddComponentDestroyedListener(this);
    }
    boundModule = target;
    lastBoundModule = target;
    target->VaddModuleListener(this);
}

void VControlBaseComponent::VdetachDSPModule()
{
    if (controlType != vcontrolTypeDSP)
    {
        if (notControllableOffline)
        {
            notControllableOffline = false;
            sendChangeMessage();
        }
        return;
    }
    if (boundModule == nullptr)
        return;
    boundModule->VremoveModuleListener(this);
    boundModule = nullptr;
}

void VControlBaseComponent::VreleaseDSPProxies()
{
    for (auto* proxy : proxies)
    {
        proxy->removeChangeListener(this);
        // At 0 users the proxy asks the manager's purge for itself; the control never deletes it.
        proxy->VremoveProxyUser();
    }
    proxies.clearQuick();
}

bool VControlBaseComponent::VbindProxy(int64_t deviceKey, const VDSPParameterID& identity)
{
    auto* proxy = VgetProxyManager().VgetDSPProxy(deviceKey, identity);
    if (proxy == nullptr)
        return false;
    // Proxy action messages are not the control's business: only the change broadcast is listened to.
    proxy->addChangeListener(this);
    proxy->VaddProxyUser();
    proxies.add(proxy);
    return true;
}

bool VControlBaseComponent::VremapProxies(const int64_t* deviceKey, const VDeviceGenericParameterID* attributes)
{
    VreleaseDSPProxies();
    if (parameterIDs.isEmpty())
        return true;
    bool ready = true;
    for (auto* identity : parameterIDs)
    {
        if (identity == nullptr)
            return false;
        if (deviceKey != nullptr)
        {
            if (auto* generic = dynamic_cast<VDSPGenericParameterID*>(identity); generic != nullptr && attributes != nullptr)
                generic->VcopyAttributes(attributes);
            identity->VsetDevicePhysicalID(*deviceKey);
            identity->VcomputeKey64();
        }
        if (! VbindProxy(deviceKey != nullptr ? *deviceKey : identity->VgetDevicePhysicalID(), *identity))
        {
            VDEBUG_LOG(warning, "VControlBaseComponent::vremapAllDSPProxy: no proxy for the parameter. key "
                                    + juce::String(identity->VgetKey64()));
            return false;
        }
        VrefreshFromDSPProxy();
        const auto* proxy = proxies.getLast();
        if (! alwaysOnline && ready && ! (proxy->VisProxyOnline() && proxy->VisValueInitialised()))
            ready = false;
    }
    enabledFlag = ready;
    VnotifyEnabledChanged(VisControlEnabled());
    return true;
}

bool VControlBaseComponent::vremapAllDSPProxy()
{
    return VremapProxies(nullptr, nullptr);
}

bool VControlBaseComponent::vremapAllDSPProxyToNewDevice(int64_t deviceKey, const VDeviceGenericParameterID* attributes)
{
    return VremapProxies(&deviceKey, attributes);
}

void VControlBaseComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (! VisOnlineMode())
        return;
    auto* reporter = dynamic_cast<VDSPProxy*>(source);
    if (reporter == nullptr)
        return;
    // Within a delivery the views are told once, after it, whatever number of the control's proxies changed.
    if (auto* delivery = reporter->VgetChangeDelivery();
        heldForDelivery == nullptr && delivery != nullptr && delivery->VisDelivering())
    {
        heldForDelivery = delivery;
        delivery->VcallWhenDelivered(*this);
    }
    const auto isReady = [](const VDSPProxy* proxy) { return proxy->VisProxyOnline() && proxy->VisValueInitialised(); };
    bool ready = alwaysOnline || isReady(reporter);
    VDSPProxy* taken = reporter;
    if (toAllDevices)
    {
        // Usable while any device is online; its value is shown (the last device's when none is).
        ready = false;
        if (! proxies.isEmpty())
            taken = proxies.getLast();
        for (auto* proxy : proxies)
            if (proxy->VisProxyOnline())
            {
                ready = true;
                taken = proxy;
                break;
            }
    }
    else if (! alwaysOnline && ready && ready != enabledFlag && proxies.size() > 1)
    {
        taken = proxies.getLast();
        for (auto* proxy : proxies)
            if (! isReady(proxy))
            {
                ready = false;
                taken = proxy;
                break;
            }
    }
    if (ready != enabledFlag)
    {
        enabledFlag = ready;
        VnotifyEnabledChanged(VisControlEnabled());
    }
    // The proxy's value is copied under its lock, so a value a worker wrote is seen whole.
    VsetControlValue(taken->VgetProxyValue());
}

void VControlBaseComponent::VdspModuleValueChanged(VDSPModuleComponent*, uint32_t parameterKey, bool all)
{
    if (VisOnlineMode())
        return;
    if (controlType != vcontrolTypeDSP)
    {
        VsetControlValue(juce::var(0));
        return;
    }
    if (! all && ! parameterKeys.contains(parameterKey))
        return;
    auto* first = parameterIDs.getFirst();
    if (first == nullptr || boundModule == nullptr)
        return;
    // The notified key only filters: the control shows its first parameter.
    int32_t value = 0;
    if (const auto* values = boundModule->VgetCurrentValues(); values != nullptr && values->VgetValue(first->VgetKey32(), value))
        VsetControlValue(juce::var(value));
}

void VControlBaseComponent::VcomponentDestroyed(VComponent* component)
{
    if (boundModule != nullptr && component == static_cast<VComponent*>(boundModule))
        boundModule = nullptr;
    if (lastBoundModule != nullptr && component == static_cast<VComponent*>(lastBoundModule))
        lastBoundModule = nullptr;
}

void VControlBaseComponent::VresetControlBinding(VDSPModuleComponent* module)
{
    VreleaseDSPProxies();
    dataValueMode = offlineEditMode;
    VattachDSPModule(module);
    VdspModuleValueChanged(boundModule, 0, true);
    VnotifyEnabledChanged(true);
}

void VControlBaseComponent::VsetExpansionOwners(uint16_t deviceCompID, uint16_t moduleCompID)
{
    VsetDSPParameterModuleID(moduleCompID);
    VsetDSPParameterDevicePermID(deviceCompID);
}

void VControlBaseComponent::VaddressExpansionChannel(std::optional<uint8_t> channel, std::optional<uint8_t> aux)
{
    if (channel.has_value())
        VsetDSPParameterChannelID(*channel);
    if (aux.has_value())
        VsetDSPParameterAuxID(*aux);
    VrebuildParameterKeySet();
}

void VControlBaseComponent::VbindExpansionModule(VComponent* module)
{
    VresetControlBinding(dynamic_cast<VDSPModuleComponent*>(module));
}

void VControlBaseComponent::VbindToDevice(int64_t deviceKey, const VDeviceGenericParameterID* attributes)
{
    VdetachDSPModule();
    dataValueMode = onlineMode;
    vremapAllDSPProxyToNewDevice(deviceKey, attributes);
    VnotifyEnabledChanged(VisControlEnabled());
}

void VControlBaseComponent::VrebindDSPProxies()
{
    VdetachDSPModule();
    VreleaseDSPProxies();
    vremapAllDSPProxy();
    VnotifyEnabledChanged(VisControlEnabled());
}

void VControlBaseComponent::VclearControlBinding()
{
    VdetachDSPModule();
    VreleaseDSPProxies();
    VsetControlValue(juce::var(0));
}

bool VControlBaseComponent::VisControlEnabled() const noexcept
{
    return ! VisOnlineMode() || (enabledFlag && ! onlineDisable);
}

void VControlBaseComponent::VaddControlListener(VControlComponentListener* listener)
{
    if (listener != nullptr)
        controlListeners.add(listener);
}

void VControlBaseComponent::VremoveControlListener(VControlComponentListener* listener)
{
    controlListeners.remove(listener);
}

void VControlBaseComponent::VnotifyEnabledChanged(bool enabled)
{
    if (heldForDelivery != nullptr)
    {
        enabledNoticeHeld = true;
        enabledHeld = enabled;
        return;
    }
    controlListeners.call([this, enabled](VControlComponentListener& listener) { listener.VcontrolEnabledChanged(this, enabled); });
}

void VControlBaseComponent::VnotifyValueChanged()
{
    if (heldForDelivery != nullptr)
    {
        valueNoticeHeld = true;
        return;
    }
    controlListeners.call([this](VControlComponentListener& listener) { listener.VcontrolValueChanged(this); });
}

void VControlBaseComponent::VproxyChangesDelivered()
{
    heldForDelivery = nullptr;
    // In the order a single change tells them: the state first, then the value.
    if (std::exchange(enabledNoticeHeld, false))
        VnotifyEnabledChanged(enabledHeld);
    if (std::exchange(valueNoticeHeld, false))
        VnotifyValueChanged();
}

void VControlBaseComponent::VrequestPeriodicRead()
{
    if (VisPeriodicReadEnabled())
        VrequestNetworkValue();
}

bool VControlBaseComponent::VisPeriodicReadEnabled() const
{
    auto* first = parameterIDs.getFirst();
    if (controlType == vcontrolTypeThirdParty)
        if (const auto* thirdParty = dynamic_cast<const VDSP3rdPartyParameterID*>(first))
            return thirdParty->VisPeriodicRead();
    if (controlType == vcontrolTypeGeneric)
        if (const auto* generic = dynamic_cast<const VDSPGenericParameterID*>(first))
            return generic->VisPeriodicRead();
    return false;
}

// --- the identity list ---------------------------------------------------------------------------------------

bool VControlBaseComponent::VaddDSPParameterID(std::unique_ptr<VDSPParameterID>& identity)
{
    if (identity == nullptr || controlType != vcontrolTypeDSP || parameterIDs.size() >= maximumParameterCount)
        return false;
    VappendParameterID(std::move(identity));
    vobtainDSPParameterCache(parameterIDs.getFirst());
    VsetModified(true);
    return true;
}

bool VControlBaseComponent::VcanMergeParametersFrom(const juce::Array<const VControlBaseComponent*>& others) const
{
    if (controlType != vcontrolTypeDSP)
        return false;
    juce::Array<const VDSPParameterID*> merged;
    for (const auto* identity : parameterIDs)
        merged.add(identity);
    for (const auto* other : others)
        for (const auto* identity : other->parameterIDs)
        {
            if (std::none_of(merged.begin(), merged.end(), [identity](const VDSPParameterID* held) { return held->VisEqual(*identity); }))
                merged.add(identity);
            if (merged.size() > maximumParameterCount)
                return false;
        }
    return true;
}

bool VControlBaseComponent::VaddDSPParametersFrom(const VControlBaseComponent& other)
{
    if (controlType != vcontrolTypeDSP)
        return false;
    bool added = false;
    for (const auto* identity : other.parameterIDs)
    {
        if (parameterIDs.size() >= maximumParameterCount)
            break;
        if (std::any_of(parameterIDs.begin(), parameterIDs.end(), [identity](const VDSPParameterID* held) { return held->VisEqual(*identity); }))
            continue;
        auto copy = std::make_unique<VDSPCastorinParameterID>();
        copy->VcopyFrom(*identity);
        VappendParameterID(std::move(copy));
        added = true;
    }
    vobtainDSPParameterCache(parameterIDs.getFirst());
    VsetModified(true);
    return added;
}

bool VControlBaseComponent::VremoveDSPParameter(const VDSPParameterID* identity)
{
    const int32_t index = parameterIDs.indexOf(identity);
    if (controlType != vcontrolTypeDSP || index < 0)
        return false;
    parameterKeys.removeValue(parameterIDs[index]->VcomputeKey32());
    parameterIDs.remove(index);
    VsetModified(true);
    return true;
}

void VControlBaseComponent::VmakeGenericControl()
{
    controlType = vcontrolTypeGeneric;
    VappendParameterID(std::make_unique<VDSPGenericParameterID>());
    vobtainDSPParameterCache(parameterIDs.getLast());
}

void VControlBaseComponent::VmakeThirdPartyControl()
{
    controlType = vcontrolTypeThirdParty;
    VappendParameterID(std::make_unique<VDSP3rdPartyParameterID>());
    vobtainDSPParameterCache(parameterIDs.getLast());
}

bool VControlBaseComponent::VclearDSPParameters()
{
    VletGoOfEverything();
    VclearParameterCache();
    VclearParameterIDs();
    toAllDevices = false;
    allDeviceIDs.clear();
    VsetModified(true);
    return true;
}

void VControlBaseComponent::VrebuildParameterKeySet()
{
    parameterKeys.clear();
    for (auto* identity : parameterIDs)
        parameterKeys.add(identity->VgetKey32());
}

void VControlBaseComponent::VinitRangeFrom3rdPartyParameter()
{
    if (controlType == vcontrolTypeThirdParty)
        if (const auto* first = dynamic_cast<const VDSP3rdPartyParameterID*>(parameterIDs.getFirst()))
            VfillUnsetRange(first->VgetDSPMax(), first->VgetDSPMin());
}

void VControlBaseComponent::VinitRangeFromGenericParameter()
{
    if (controlType == vcontrolTypeGeneric)
        if (const auto* first = dynamic_cast<const VDSPGenericParameterID*>(parameterIDs.getFirst()))
            VfillUnsetRange(first->VgetDSPMax(), first->VgetDSPMin());
}

void VControlBaseComponent::VfillUnsetRange(int32_t deviceMax, int32_t deviceMin)
{
    bool filled = false;
    const auto fill = [&filled](int32_t& field, int32_t unset, int32_t value) {
        if (field == unset)
        {
            field = value;
            filled = true;
        }
    };
    fill(maxValue, unsetMax, deviceMax);
    fill(minValue, unsetMin, deviceMin);
    fill(stepValue, unsetStep, 1);
    if (filled)
        VsetModified(true);
}

void VControlBaseComponent::VsetDSPParameterChannelID(uint8_t channel)
{
    VreaddressSingleParameter([channel](VDSPParameterID& identity) { identity.VsetChannel(channel); });
}

void VControlBaseComponent::VsetDSPParameterAuxID(uint8_t aux)
{
    VreaddressSingleParameter([aux](VDSPParameterID& identity) { identity.VsetAux(aux); });
}

void VControlBaseComponent::VreaddressSingleParameter(const std::function<void(VDSPParameterID&)>& change)
{
    if (parameterIDs.size() != 1)
        return;
    // The 32-bit key holds the channel and the aux: the key set follows, so the module's notices still reach
    // the control.
    change(*parameterIDs[0]);
    parameterIDs[0]->VcomputeKey64();
    parameterIDs[0]->VcomputeKey32();
    VrebuildParameterKeySet();
}

uint8_t VControlBaseComponent::VgetFirstChannel() const
{
    return parameterIDs.isEmpty() ? 0 : parameterIDs.getFirst()->VgetChannel();
}

juce::String VControlBaseComponent::VgetFirstModuleName() const
{
    return parameterIDs.isEmpty() ? juce::String() : parameterIDs.getFirst()->VgetModuleName();
}

bool VControlBaseComponent::VisSameParameterAs(const VControlBaseComponent& other) const
{
    if (parameterIDs.isEmpty() || other.parameterIDs.isEmpty())
        return true;
    return parameterIDs.getFirst()->VisSameModuleParameter(*other.parameterIDs.getFirst());
}

bool VControlBaseComponent::VisDropCompatibleWith(const VControlBaseComponent& other) const
{
    return ! parameterIDs.isEmpty() && ! other.parameterIDs.isEmpty()
           && parameterIDs.getFirst()->VisSameParam(*other.parameterIDs.getFirst());
}

bool VControlBaseComponent::VisMiniControlType(int32_t kind) const
{
    return controlType == vcontrolTypeDSP && parameterDefinition != nullptr
           && parameterDefinition->VgetMiniControlType() == kind;
}

bool VControlBaseComponent::VisThirdToggle() const
{
    return controlType != vcontrolTypeDSP || parameterDefinition == nullptr || parameterDefinition->VisThirdToggle();
}

bool VControlBaseComponent::VisThirdIncrement() const
{
    return controlType != vcontrolTypeDSP || parameterDefinition == nullptr || parameterDefinition->VisThirdInc();
}

bool VControlBaseComponent::VisModTypeOne() const
{
    return controlType != vcontrolTypeDSP || parameterDefinition == nullptr || parameterDefinition->VgetModType() == 1;
}

bool VControlBaseComponent::VisThirdType() const
{
    return controlType == vcontrolTypeDSP && parameterDefinition != nullptr && parameterDefinition->VgetThirdType() != 0;
}

VComponent* VControlBaseComponent::VgetModuleProjectContainer() const
{
    const auto* module = VgetEditedModule();
    return module != nullptr ? module->VgetProjectContainer() : nullptr;
}

// --- module presets and 3rd-party control entries ---------------------------------------------------------------

VDSPModuleComponent* VControlBaseComponent::VgetEditedModule() const
{
    return controlType == vcontrolTypeDSP && ! VisOnlineMode() ? boundModule : nullptr;
}

VDSPModuleComponent* VControlBaseComponent::VgetSingleEntryModule() const
{
    return parameterIDs.size() == 1 ? VgetEditedModule() : nullptr;
}

bool VControlBaseComponent::VstoreInPreset(uint16_t presetID)
{
    return VforEveryParameterKey([presetID](VDSPModuleComponent& module, uint32_t key) {
        return module.VstoreCurrentValueToPreset(presetID, key);
    });
}

bool VControlBaseComponent::VremoveFromPreset(uint16_t presetID)
{
    return VforEveryParameterKey([presetID](VDSPModuleComponent& module, uint32_t key) {
        return module.VremovePresetValue(presetID, key);
    });
}

bool VControlBaseComponent::VforEveryParameterKey(const std::function<bool(VDSPModuleComponent&, uint32_t)>& step)
{
    auto* module = VgetEditedModule();
    if (module == nullptr)
        return false;
    // Every identity is done, also after one failed.
    bool all = true;
    for (auto* identity : parameterIDs)
        all = step(*module, identity->VgetKey32()) && all;
    return all;
}

bool VControlBaseComponent::VisInPreset(uint16_t presetID) const
{
    const auto* module = VgetEditedModule();
    return module != nullptr
           && std::any_of(parameterIDs.begin(), parameterIDs.end(), [module, presetID](const VDSPParameterID* identity) {
                  return module->VpresetHasValue(presetID, identity->VgetKey32());
              });
}

bool VControlBaseComponent::VhasThirdPartyControlEntry() const
{
    juce::String name;
    return VgetThirdPartyControlName(name);
}

bool VControlBaseComponent::VgetThirdPartyControlName(juce::String& name) const
{
    name.clear();
    const auto* module = VgetSingleEntryModule();
    return module != nullptr && module->VgetThirdPartyConfigName(parameterIDs.getFirst()->VgetKey32(), name);
}

bool VControlBaseComponent::VaddThirdPartyControlEntry(const juce::String& name)
{
    // The owning device puts in its own id for the 0.
    auto* module = VgetSingleEntryModule();
    return module != nullptr
           && module->VaddDeviceDSP3rdPartyConfig(parameterIDs.getFirst()->VgetKey32(), 0, module->VgetCompID(), name);
}

bool VControlBaseComponent::VrenameThirdPartyControlEntry(const juce::String& name)
{
    return VaddThirdPartyControlEntry(name);
}

bool VControlBaseComponent::VremoveThirdPartyControlEntry()
{
    auto* module = VgetSingleEntryModule();
    return module != nullptr
           && module->VremoveDeviceDSP3rdPartyConfig(static_cast<int32_t>(parameterIDs.getFirst()->VgetKey32()), 0,
                                                     module->VgetCompID());
}

int32_t VControlBaseComponent::VgetThirdPartyControlCount() const
{
    auto* module = VgetSingleEntryModule();
    return module != nullptr ? module->VgetDeviceDSP3rdPartyConfigCount(0) : 0;
}

bool VControlBaseComponent::VisThirdPartyControlNameFree(const juce::String& name) const
{
    auto* module = VgetSingleEntryModule();
    return module != nullptr && (name.isEmpty() || module->VisDSP3rdPartyConfigNameFree(0, name));
}

int32_t VControlBaseComponent::VgetThirdType() const
{
    return controlType == vcontrolTypeDSP && parameterDefinition != nullptr ? parameterDefinition->VgetThirdType() : 0;
}

void VControlBaseComponent::VgetWriteCommandText(juce::String& text) const
{
    if (auto* first = proxies.getFirst())
        first->VobtainDSPWriteCommandString(networkValue, text);
}

void VControlBaseComponent::VgetReadCommandText(juce::String& text) const
{
    if (auto* first = proxies.getFirst())
        first->VobtainDSPReadCommandString(text);
}

// --- the property rows ------------------------------------------------------------------------------------------

bool VControlBaseComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VDragableComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;

    const bool readOnly = VisStandardRowReadOnly(editingAllowed, displayEditable);
    const bool rangeReadOnly = ! (editingAllowed && displayEditable);
    if (controlType == vcontrolTypeThirdParty)
        VfillThirdPartyRows(*set, readOnly);
    else if (controlType == vcontrolTypeGeneric)
        VfillGenericRows(*set, readOnly);
    else if (controlType == vcontrolTypeDSP)
        VfillDSPRows(*set);

    set->VaddValue(vpropertyUIMaxValue, rangeReadOnly, VgetValueText(VgetEffectiveMax()));
    set->VaddValue(vpropertyUIMinValue, rangeReadOnly, VgetValueText(VgetEffectiveMin()));
    set->VaddValue(vpropertyUIStepSize, rangeReadOnly, VgetValueText(VgetEffectiveStep()));
    return true;
}

void VControlBaseComponent::VfillThirdPartyRows(VPropertySet& set, bool readOnly) const
{
    const auto* identity = dynamic_cast<const VDSP3rdPartyParameterID*>(VgetFirstParameterID());
    if (identity == nullptr)
        return;
    set.VaddValue(vpropertyDecimalCount, readOnly, identity->VgetDSPDecimal() + 1);
    set.VaddValue(vpropertyDisplayUnit, readOnly, identity->VgetDSPUnit());
    set.VaddValue(vpropertyDeviceIP, readOnly, identity->VgetIP());
    set.VaddValue(vpropertyPort, readOnly, static_cast<juce::int64>(identity->VgetPort()));
    set.VaddValue(vpropertyProtocol, readOnly, identity->VgetTransport() + 1);
    // Keeping a connection open means something only for TCP.
    if (identity->VgetTransport() == 0)
        set.VaddValue(vpropertyKeepConnected, readOnly, identity->VisTCPKeep());
    set.VaddValue(vpropertyPeriodicRead, readOnly, identity->VisPeriodicRead());
}

void VControlBaseComponent::VfillGenericRows(VPropertySet& set, bool readOnly) const
{
    const auto* identity = dynamic_cast<const VDSPGenericParameterID*>(VgetFirstParameterID());
    const auto* project = dynamic_cast<const VBaseContainer*>(VgetProjectContainer());
    if (identity == nullptr || project == nullptr)
        return;
    const bool superUser = VSystemSettings::getInstance().VisSuperUser();
    const bool expertReadOnly = readOnly || ! superUser;
    set.VaddValue(vpropertyDecimalCount, expertReadOnly, identity->VgetDSPDecimal() + 1);
    set.VaddValue(vpropertyDisplayUnit, expertReadOnly, identity->VgetDSPUnit());
    const uint16_t device = identity->VgetDevicePermID();
    set.VaddValue(vpropertyDeviceName, true, device == 0 ? juce::String() : project->VgetChildNameByCompID(device));
    set.VaddValue(vpropertyParameterDescription, ! superUser, controlDescription);
    if (! superUser)
        return;
    set.VaddValue(vpropertyDeviceIP, readOnly, identity->VgetIP());
    set.VaddValue(vpropertyPeriodicRead, readOnly, identity->VisPeriodicRead());
    set.VaddValue(vpropertyNetworkDelay, readOnly, netDelay);
    set.VaddValue(vpropertyNonControllable, readOnly, nonControllable);
}

void VControlBaseComponent::VfillDSPRows(VPropertySet& set) const
{
    auto* project = dynamic_cast<VProjectContainer*>(VgetProjectContainer());
    const auto* first = dynamic_cast<const VDSPCastorinParameterID*>(VgetFirstParameterID());
    if (project == nullptr || first == nullptr)
        return;
    const uint16_t device = first->VgetDevicePermID();
    const auto withNumber = [](const juce::String& name, int32_t number) {
        return name + " (" + juce::String(number) + ")";
    };
    set.VaddValue(vpropertyModuleType, true, static_cast<int32_t>(first->VgetModuleType()));
    set.VaddValue(vpropertyParameterName, true,
                  withNumber(project->VgetDSPParameterName(device, first->VgetModuleID(), first->VgetParam()),
                             first->VgetParam()));

    if (parameterIDs.size() == 1 || VshowsSingleParameterRows())
    {
        set.VaddValue(vpropertyDeviceName, true, project->VgetChildNameByCompID(device));
        set.VaddValue(vpropertyModuleName, true,
                      withNumber(project->VgetDSPModuleName(device, first->VgetModuleID()), first->VgetModuleID()));
        set.VaddValue(vpropertyChannelID, true, first->VgetChannel() + 1);
        set.VaddValue(vpropertyAuxID, true, first->VgetAux() + 1);
        return;
    }

    // Each entry names its own identity's device: the identities of one control may live on several devices.
    juce::Array<juce::var> entries;
    for (const auto* identity : parameterIDs)
    {
        const uint16_t entryDevice = identity->VgetDevicePermID();
        const uint16_t module = identity->VgetModuleID();
        entries.add(project->VgetChildNameByCompID(entryDevice) + "\n  "
                    + project->VgetDSPModuleName(entryDevice, module) + " (" + juce::String(module)
                    + "): Ch " + juce::String(identity->VgetChannel() + 1) + " Aux "
                    + juce::String(identity->VgetAux() + 1));
    }
    set.VaddValue(vpropertyControlList, false, entries);
}

bool VControlBaseComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VDragableComponent::VsetPropertyValue(propertyID, value))
        return true;
    const auto changed = [this](auto& field, auto newValue) {
        if (field == newValue)
            return false;
        field = newValue;
        VsetModified(true);
        return true;
    };
    switch (propertyID)
    {
        case vpropertyUIMaxValue:
        case vpropertyUIMinValue:
        case vpropertyUIStepSize:
            return VapplyRangeRow(propertyID, value.toString());
        case vpropertyControlList:
            return VapplyControlListRow(value);
        case vpropertyNetworkDelay:
            return changed(netDelay, static_cast<int32_t>(static_cast<int>(value)));
        case vpropertyNonControllable:
            return changed(nonControllable, static_cast<bool>(value));
        case vpropertyParameterDescription:
            if (controlType != vcontrolTypeGeneric)
                return false;
            controlDescription = value.toString();
            VsetModified(true);
            return true;
        default:
            return VapplyDeviceRow(propertyID, value);
    }
}

bool VControlBaseComponent::VapplyRangeRow(int32_t propertyID, const juce::String& text)
{
    if (! visDecimalText(text))
        return false;
    const int32_t number = VdisplayToControlValue(text.getDoubleValue());
    if (propertyID == vpropertyUIMaxValue)
    {
        if (number == maxValue)
            return false;
        if (number <= minValue)
        {
            vshowWarningBox(vgetMessage(145));
            return false;
        }
        maxValue = number;
    }
    else if (propertyID == vpropertyUIMinValue)
    {
        if (number == minValue)
            return false;
        if (number >= maxValue)
        {
            vshowWarningBox(vgetMessage(146));
            return false;
        }
        minValue = number;
    }
    else
    {
        // A step below one control unit would never move the control (and a gesture's snap divides by it).
        if (number == stepValue || number < 1)
            return false;
        stepValue = number;
    }
    VsetModified(true);
    return true;
}

bool VControlBaseComponent::VapplyDeviceRow(int32_t propertyID, const juce::var& value)
{
    auto* thirdParty = controlType == vcontrolTypeThirdParty
                           ? dynamic_cast<VDSP3rdPartyParameterID*>(VgetFirstParameterID()) : nullptr;
    auto* generic = controlType == vcontrolTypeGeneric
                        ? dynamic_cast<VDSPGenericParameterID*>(VgetFirstParameterID()) : nullptr;
    if (thirdParty == nullptr && generic == nullptr)
        return false;
    const auto marked = [this] {
        VsetModified(true);
        return true;
    };
    bool changed = false;
    switch (propertyID)
    {
        case vpropertyDeviceIP:
        {
            const auto text = value.toString();
            if (vtextToIPValue(text) == 0)
            {
                vshowWarningBox(vgetMessage(53));
                return false;
            }
            thirdParty != nullptr ? thirdParty->VsetIP(text) : generic->VsetIP(text);
            return marked();
        }
        case vpropertyPeriodicRead:
        {
            const bool periodic = static_cast<bool>(value);
            const bool old = thirdParty != nullptr ? thirdParty->VisPeriodicRead() : generic->VisPeriodicRead();
            if (old == periodic)
                return false;
            thirdParty != nullptr ? thirdParty->VsetPeriodicRead(periodic) : generic->VsetPeriodicRead(periodic);
            return marked();
        }
        case vpropertyDecimalCount:
        {
            const int32_t decimals = static_cast<int32_t>(static_cast<int>(value)) - 1;
            const bool accepted = thirdParty != nullptr ? thirdParty->VsetDSPDecimal(decimals, changed)
                                                        : generic->VsetDSPDecimal(decimals, changed);
            return accepted && marked();
        }
        case vpropertyDisplayUnit:
        {
            const auto unit = value.toString();
            if (thirdParty != nullptr)
            {
                thirdParty->VsetDSPUnit(unit, changed);
                valueText = thirdParty->VgetDSPValueText(currentValue) + thirdParty->VgetDSPUnit();
            }
            else
            {
                generic->VsetDSPUnit(unit, changed);
                valueText = generic->VgetDSPValueText(currentValue) + generic->VgetDSPUnit();
            }
            return marked();
        }
        default: break;
    }
    if (thirdParty == nullptr)
        return false;
    switch (propertyID)
    {
        case vpropertyPort:
        {
            const auto port = static_cast<juce::int64>(value);
            if (port == static_cast<juce::int64>(thirdParty->VgetPort()))
                return false;
            if (port < 1 || port > 65535)
            {
                vshowWarningBox(vgetMessage(143));
                return false;
            }
            thirdParty->VsetPort(static_cast<uint32_t>(port));
            return marked();
        }
        case vpropertyProtocol:
        {
            const int32_t transport = static_cast<int32_t>(static_cast<int>(value)) - 1;
            if (transport == thirdParty->VgetTransport())
                return false;
            thirdParty->VsetTransport(transport);
            return marked();
        }
        case vpropertyKeepConnected:
        {
            const bool keep = static_cast<bool>(value);
            if (keep == thirdParty->VisTCPKeep())
                return false;
            thirdParty->VsetTCPKeep(keep);
            return marked();
        }
        default: return false;
    }
}

bool VControlBaseComponent::VapplyControlListRow(const juce::var& value)
{
    if (parameterIDs.size() < 2)
        return false;
    const int index = static_cast<int>(value);
    if (index < 0 || index >= parameterIDs.size())
        return false;
    if (! VremoveDSPParameter(parameterIDs[index]))
    {
        vshowWarningBox(vgetMessage(63));
        return false;
    }
    return true;
}
