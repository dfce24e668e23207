#include "ui/panels/model/VControlBaseComponent.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/log/VDebugLog.h"
#include "core/util/VXmlAttributes.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/identities/VDSP3rdPartyParameterID.h"
#include "devices/identities/VDSPCastorinParameterID.h"
#include "devices/identities/VDSPGenericParameterID.h"
#include "devices/identities/VDeviceGenericParameterID.h"
#include "devices/VGraphControlDescriptor.h"
#include "devices/identities/VIdentityText.h"
#include "net/VGenericProtocolDefinition.h"

namespace
{
/** The identity kind of a child element name, matched without regard to letter case. */
std::unique_ptr<VDSPParameterID> vcreateParameterIDFor(const juce::String& tag)
{
    if (tag.equalsIgnoreCase("DSP_CONTROL"))
        return std::make_unique<VDSPCastorinParameterID>();
    if (tag.equalsIgnoreCase("THIRD_PARTY_CONTROL") || tag.equalsIgnoreCase("3RD_PARTY_CONTROL"))
        return std::make_unique<VDSP3rdPartyParameterID>();
    if (tag.equalsIgnoreCase("GENERIC_CONTROL"))
        return std::make_unique<VDSPGenericParameterID>();
    return nullptr;
}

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

void vcopyAttributeList(VDSPParameterID& identity, uint16_t deviceCompID, const VDeviceAttributeListMap& attributeLists)
{
    auto* generic = dynamic_cast<VDSPGenericParameterID*>(&identity);
    if (generic == nullptr || deviceCompID == 0 || ! attributeLists.contains(deviceCompID))
        return;
    generic->VcopyAttributes(attributeLists[deviceCompID]);
}
} // namespace

VControlBaseComponent::VControlBaseComponent() = default;

VControlBaseComponent::~VControlBaseComponent()
{
    VclearParameterIDs();
}

void VControlBaseComponent::VobjectInitialize()
{
    dataValueMode = 1;
    alwaysSend = false;
    netDelay = defaultNetDelay;
    VclearParameterIDs();
    maxValue = unsetMax;
    minValue = unsetMin;
    stepValue = unsetStep;
    fixedValue = unsetValue;
    controlDescription.clear();
    nonControllable = false;
    useAux = false;
    alwaysOnline = false;
    controlType = vcontrolTypeDSP;
    onlineDisable = false;
    toAllDevices = false;
    allDeviceIDs.clear();
    for (auto& slot : graphControls)
        slot.reset();
    VDragableComponent::VobjectInitialize();
    VsetSize(60, 40);
}

void VControlBaseComponent::VclearParameterIDs()
{
    parameterIDs.clear();
    parameterKeys.clear();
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
    control->controlType = controlType;
    control->onlineDisable = onlineDisable;
    control->maxValue = maxValue;
    control->minValue = minValue;
    control->stepValue = stepValue;
    control->fixedValue = fixedValue;
    control->controlDescription = controlDescription;
    control->nonControllable = nonControllable;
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
        allDeviceIDs.addArray(vreadNumberList(*element, "ALL_DEVICE_ID"));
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
    return true;
}

bool VControlBaseComponent::VloadXML(const juce::XmlElement* element)
{
    if (element == nullptr || ! VDragableComponent::VloadXML(element))
        return false;
    return VloadParameterIDs(*element) && VloadGraphControls(*element);
}

bool VControlBaseComponent::VloadParameterIDs(const juce::XmlElement& element)
{
    for (const char* tag : { "DSP_CONTROL", "THIRD_PARTY_CONTROL", "3RD_PARTY_CONTROL", "GENERIC_CONTROL" })
        for (auto* child : element.getChildIterator())
        {
            if (! child->getTagName().equalsIgnoreCase(tag))
                continue;
            auto identity = vcreateParameterIDFor(tag);
            if (! identity->VloadXML(*child))
                return false;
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
        return ! value || vwriteToStream(stream, juce::String(" ") + name + "=\"TRUE\"");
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
           && (! toAllDevices || vwriteAttribute(stream, "ALL_DEVICE_ID", vformatNumberList(allDeviceIDs)));
}

// --- re-targeting --------------------------------------------------------------------------------------------

void VControlBaseComponent::VmapParameterDevices(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& allDevices,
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
