#include "model/VComponent.h"
#include "model/VAttributeReader.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/log/VDebugLog.h"
#include "core/util/VXmlAttributes.h"
#include "model/VComponentDestroyedListener.h"
#include "model/VProjectContainer.h"
#include "model/VPropertySet.h"

namespace
{
const juce::Identifier vattributeCompID { "COMP_ID" };
const juce::Identifier vattributeDisplayOrder { "DISPLAY_ORDER" };
const juce::Identifier vattributeNonEditable { "NON_EDITABLE" };
const juce::Identifier vattributeModel { "O_MODEL" };
const juce::Identifier vattributeManufacturer { "O_MANUFACTURER" };
} // namespace

VComponent::VComponent() = default;

VComponent::~VComponent()
{
    destroyedListeners.call([this](VComponentDestroyedListener& listener) { listener.VcomponentDestroyed(this); });
}

void VComponent::VobjectInitialize()
{
    objectDefinition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(VgetDefinitionID());
    if (objectDefinition == nullptr)
    {
        // The object works without a definition: its type row shows "Unknown".
        VDEBUG_LOG(error, "VComponent::VobjectInitialize: Cannot obtain Component Definition for ID :"
                          + juce::String(VgetDefinitionID()));
    }

    containerReference = VgetContainingComponent();
    nonEditable = false;
    modifiedFlag = false;
    modelText.clear();
    manufacturerText.clear();
    VBaseObject::VobjectInitialize();
}

void VComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VBaseObject::VobjectClone(target, deep);

    auto* component = dynamic_cast<VComponent*>(target);
    if (component == nullptr)
    {
        VDEBUG_LOG(error, juce::String("VComponent::VobjectClone: Invalid object type!"));
        return;
    }

    component->objectDefinition = objectDefinition;
    component->nonEditable = nonEditable;
    component->modelText = modelText;
    component->manufacturerText = manufacturerText;
}

bool VComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;

    const VAttributeReader attributes(*element);
    // Ids are 16-bit: a larger number keeps its low 16 bits (70000 reads as 4464).
    VsetCompID(static_cast<uint16_t>(attributes.VreadInt(vattributeCompID, 0)));
    VsetDisplayOrder(attributes.VreadInt(vattributeDisplayOrder, -1));
    nonEditable = attributes.VreadFlag(vattributeNonEditable);
    modelText = attributes.VreadText(vattributeModel);
    manufacturerText = attributes.VreadText(vattributeManufacturer);
    return true;
}

bool VComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VBaseObject::VwriteXMLAttribute(stream, a, b))
        return false;
    if (VgetCompID() != 0 && ! vwriteAttribute(stream, "COMP_ID", static_cast<int32_t>(VgetCompID())))
        return false;
    if (VgetDisplayOrder() >= 0 && ! vwriteAttribute(stream, "DISPLAY_ORDER", VgetDisplayOrder()))
        return false;
    if (nonEditable && ! vwriteAttribute(stream, "NON_EDITABLE", juce::String("TRUE")))
        return false;
    if (modelText.isNotEmpty() && ! vwriteAttribute(stream, "O_MODEL", modelText))
        return false;
    if (manufacturerText.isNotEmpty() && ! vwriteAttribute(stream, "O_MANUFACTURER", manufacturerText))
        return false;
    return true;
}

bool VComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VBaseObject::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        set->VaddValue(vpropertyObjectType, true,
                       objectDefinition != nullptr ? juce::var(objectDefinition->VgetDesc()) : juce::var("Unknown"));
    return true;
}

bool VComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    juce::String* text = nullptr;
    if (propertyID == vpropertyManufacturer)
        text = &manufacturerText;
    else if (propertyID == vpropertyModel)
        text = &modelText;
    else
        return false;

    const auto newText = value.toString();
    if (newText == *text)
        return false;
    *text = newText;
    VsetModified(true);
    return true;
}

bool VComponent::VisDeletable() const
{
    return true;
}

void VComponent::VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                              int32_t& itemCounter, int32_t& cableCounter)
{
    if (record == nullptr)
    {
        added = false;
        VDEBUG_LOG(error, "VComponent::VfillBOMList: null bomData");
        return;
    }

    if (primary)
        ++itemCounter;
    else
        ++cableCounter;
    record->itemNumber = itemCounter;
    record->cableNumber = cableCounter;
    if (include)
    {
        added = true;
        vaddToBOMList(list, record);
    }
}

void VComponent::VsetModified(bool value)
{
    const bool changed = modifiedFlag != value;
    modifiedFlag = value;
    if (value)
        sendChangeMessage();
    if (changed)
        if (auto* parent = VgetParentComponent())
            parent->VsetModified(value);
}

bool VComponent::VisDSP3rdPartyConfigNameFree(uint16_t deviceCompID, const juce::String& name)
{
    auto* parent = VgetParentComponent();
    return parent != nullptr && parent->VisDSP3rdPartyConfigNameFree(deviceCompID, name);
}

int32_t VComponent::VgetDeviceDSP3rdPartyConfigCount(uint16_t deviceCompID)
{
    auto* parent = VgetParentComponent();
    return parent != nullptr ? parent->VgetDeviceDSP3rdPartyConfigCount(deviceCompID) : 0;
}

bool VComponent::VaddDeviceDSP3rdPartyConfig(uint32_t configurationKey, uint16_t deviceCompID,
                                             uint16_t moduleCompID, const juce::String& configName)
{
    auto* parent = VgetParentComponent();
    return parent != nullptr
           && parent->VaddDeviceDSP3rdPartyConfig(configurationKey, deviceCompID, moduleCompID, configName);
}

bool VComponent::VremoveDeviceDSP3rdPartyConfig(int32_t configurationKey, uint16_t deviceCompID,
                                                uint16_t moduleCompID)
{
    auto* parent = VgetParentComponent();
    return parent != nullptr && parent->VremoveDeviceDSP3rdPartyConfig(configurationKey, deviceCompID, moduleCompID);
}

bool VComponent::VisConfigIPUsed(const juce::String& ipAddress, juce::String& message)
{
    auto* parent = VgetParentComponent();
    return parent != nullptr && parent->VisConfigIPUsed(ipAddress, message);
}

bool VComponent::VsetModifiedRecursive(bool value)
{
    return VsetModifiedFlag(value);
}

void VComponent::VsendChangeNotification()
{
    if (auto* parent = VgetParentComponent())
        parent->VsendChangeNotification();
}

bool VComponent::VvalidateLabelChange(bool propagate, VIO* source, const juce::String& text, juce::String& errorText)
{
    auto* parent = VgetParentComponent();
    return parent != nullptr && parent->VvalidateLabelChange(propagate, source, text, errorText);
}

bool VComponent::VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text)
{
    auto* parent = VgetParentComponent();
    return parent != nullptr && parent->VapplyLabelChange(propagate, source, value, text);
}

bool VComponent::VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text)
{
    auto* parent = VgetParentComponent();
    return parent == nullptr || parent->VnotifyLabelChange(propagate, source, text);
}

VComponent* VComponent::VgetContainingComponent() const
{
    return nullptr;
}

uint16_t VComponent::VgetOwnerDeviceCompID() const
{
    return containerReference != nullptr ? containerReference->VgetOwnerDeviceCompID() : 0;
}

void VComponent::VdetachBeforeRemoval()
{
}

void VComponent::VsetContainingComponent(VComponent* container)
{
    containerReference = container;
}

void VComponent::VcompIDReassigned(uint16_t previousCompID)
{
    juce::ignoreUnused(previousCompID);
}

bool VComponent::VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& status, juce::String& message)
{
    juce::ignoreUnused(images, status, message);
    return true;
}

void VComponent::VupdateParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& allDeviceIDs,
                                         const VDeviceAttributeListMap& attributeLists)
{
    juce::ignoreUnused(deviceIDs, allDeviceIDs, attributeLists);
}

bool VComponent::VappendMiniPanelRecords(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& allDeviceIDs,
                                         const VDeviceAttributeListMap& attributeLists,
                                         const juce::Array<int64_t>& distinctDevices, VCastorinMiniPanelConfig& image)
{
    juce::ignoreUnused(deviceIDs, allDeviceIDs, attributeLists, distinctDevices, image);
    return true;
}

void VComponent::VrequestPeriodicRead() {}

juce::String VComponent::VgetDefinitionName() const
{
    return objectDefinition != nullptr ? objectDefinition->VgetName() : juce::String();
}

juce::String VComponent::VgetDefinitionDescription() const
{
    return objectDefinition != nullptr ? objectDefinition->VgetDesc() : juce::String();
}

bool VComponent::VsetModifiedFlag(bool value)
{
    const bool changed = modifiedFlag != value;
    modifiedFlag = value;
    if (value)
        sendChangeMessage();
    return changed;
}

void VComponent::VaddComponentDestroyedListener(VComponentDestroyedListener* listener)
{
    if (listener != nullptr)
        destroyedListeners.add(listener);
}

void VComponent::VremoveComponentDestroyedListener(VComponentDestroyedListener* listener)
{
    if (listener != nullptr)
        destroyedListeners.remove(listener);
}

VComponent* VComponent::VgetProjectContainer() const
{
    if (dynamic_cast<const VProjectContainer*>(this) != nullptr)
        return const_cast<VComponent*>(this);

    for (auto* parent = VgetOwner(); parent != nullptr; parent = parent->VgetOwner())
    {
        auto* component = dynamic_cast<VComponent*>(parent);
        if (component == nullptr)
            return nullptr;
        if (dynamic_cast<VProjectContainer*>(component) != nullptr)
            return component;
    }
    return nullptr;
}

void VComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    juce::ignoreUnused(source);
    VsetModifiedFlag(true);
}

void VComponent::actionListenerCallback(const juce::String& message)
{
    VDEBUG_LOG(error, "VComponent::actionListenerCallback: Unhandled Action:" + message);
}

VComponent* VComponent::VgetParentComponent() const
{
    return dynamic_cast<VComponent*>(VgetOwner());
}
