#include "devices/VDanteDevice.h"

#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/util/VXmlAttributes.h"
#include "devices/VDiscoveredDevice.h"
#include "devices/VPanelDeviceSupport.h"
#include "identities/VDeviceGenericParameterID.h"
#include "identities/VGenericProtocolAccess.h"
#include "model/VTenoroControlPanelContainer.h"

namespace
{
constexpr int32_t vmaxLabelledPoints = 128;
constexpr int32_t vchannelSlot = 1;
constexpr int32_t vinterfaceSlot = 6;

/** The name's ASCII bytes from the least significant byte up (zero bytes above), or from the most significant
    byte down (zero bytes below). */
constexpr uint64_t vnameFromLow(const char* name)
{
    uint64_t value = 0;
    for (int32_t index = 0; index < 8 && name[index] != 0; ++index)
        value |= static_cast<uint64_t>(static_cast<uint8_t>(name[index])) << (8 * index);
    return value;
}

constexpr uint64_t vnameFromHigh(const char* name)
{
    uint64_t value = 0;
    for (int32_t index = 0; index < 8 && name[index] != 0; ++index)
        value |= static_cast<uint64_t>(static_cast<uint8_t>(name[index])) << (8 * (7 - index));
    return value;
}

struct VMakerIcon
{
    uint64_t id;
    const char* icon;
};

constexpr VMakerIcon vmakerIcons[] = {
    { vnameFromLow("Vorlan"), "device_vorlan_png" },    { vnameFromHigh("Ashly"), "device_ashley_png" },
    { vnameFromLow("Yamaha"), "device_yamaha_png" },    { vnameFromHigh("Bose"), "device_bose_png" },
    { vnameFromLow("RDL"), "device_rdl_png" },          { vnameFromLow("Ashly"), "device_ashley_png" },
    { vnameFromLow("Powersft"), "device_powersoft_png" },
};
} // namespace

juce::String vgetDanteManufacturerIconName(int64_t manufacturerID)
{
    for (const auto& row : vmakerIcons)
        if (row.id == static_cast<uint64_t>(manufacturerID))
            return row.icon;
    return {};
}

VDanteDevice::VDanteDevice(VDiscoveredDevice* mappedDevice) : VTenoroBaseDevice(mappedDevice)
{
    VsetDefaultSize(250, 120);
}

void VDanteDevice::VobjectInitialize()
{
    VTenoroBaseDevice::VobjectInitialize();
    VsetDanteChannelsEditable(true);
}

bool VDanteDevice::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VTenoroBaseDevice::VloadXMLAttribute(element))
        return false;
    const auto* cardElement = element->getChildByName("DEVICE_IO_CARD");
    const bool customCard = cardElement != nullptr
                            && vreadIntAttribute(*cardElement, "DEF_ID", 0) == VTypeID::customMasterCard;
    if (customCard && (VgetMasterCard() == nullptr || ! VgetMasterCard()->VisConfigurable()))
    {
        const VDeviceIOCard::Counts none {};
        return VsetCustomMasterCardConfig(none, none, none);
    }
    return true;
}

bool VDanteDevice::VloadXML(const juce::XmlElement* element)
{
    if (! VTenoroBaseDevice::VloadXML(element))
        return false;
    if (auto* attributes = VgetDeviceGenericParameterID())
        return attributes->VloadDevAttrXML(*element);
    return true;
}

bool VDanteDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (! vwriteToStream(stream, "\n<DANTE_DEVICE") || ! VCardConnectivityComponent::VwriteXML(stream, full, a, b))
        return false;
    if (auto* attributes = VgetDeviceGenericParameterID())
        if (! attributes->VwriteDevAttrXML(stream))
            return false;
    return vwriteToStream(stream, "\n</DANTE_DEVICE>");
}

VDeviceGenericParameterID* VDanteDevice::VgetDeviceGenericParameterID() const
{
    if (auto* existing = VTenoroBaseDevice::VgetDeviceGenericParameterID())
        return existing;
    const auto* protocol = VgetGenericProtocolDefinition();
    if (protocol == nullptr)
        return nullptr;
    auto attributes = vmakeProtocolAttributes(*protocol);
    if (attributes == nullptr)
        return nullptr;
    // The list is made on first use, from a const question as well; a device is never itself a const object.
    auto* made = attributes.get();
    const_cast<VDanteDevice*>(this)->VsetDeviceGenericParameterID(std::move(attributes));
    return made;
}

const VGenericProtocolDefinition* VDanteDevice::VgetGenericProtocolDefinition() const
{
    const auto protocolID = VgetControlProtocolID();
    return protocolID != VDeviceDefinitionFields::noControlProtocol ? vfindGenericProtocol(protocolID) : nullptr;
}

bool VDanteDevice::VsetDanteChannelCounts(int32_t interfaceCount, int32_t receiveCount, int32_t transmitCount)
{
    VDeviceIOCard::Counts inputs {}, inputOutputs {}, outputs {};
    if (interfaceCount < 0)
        interfaceCount = VgetPhysicalDevice() != nullptr ? VgetPhysicalDevice()->VgetDanteNumberOfInterfaces() : 0;
    inputs[vinterfaceSlot] = interfaceCount;
    inputs[vchannelSlot] = receiveCount;
    outputs[vchannelSlot] = transmitCount;
    return VsetCustomMasterCardConfig(inputs, inputOutputs, outputs);
}

bool VDanteDevice::VsetupIOCard(int32_t interfaceCount, int32_t receiveCount, int32_t transmitCount)
{
    // A count the identity does not know yet (negative) is none: the device is not mapped at this point.
    return VsetDanteChannelCounts(juce::jmax(0, interfaceCount), juce::jmax(0, receiveCount),
                                  juce::jmax(0, transmitCount));
}

bool VDanteDevice::VisMappedDeviceOnline() const
{
    if (! VsupportConfigMapping())
        return true;
    return VBaseDevice::VisMappedDeviceOnline();
}

bool VDanteDevice::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                             juce::String& message)
{
    if (! VTenoroBaseDevice::VdownloadToPhysicalDevice(loadedDevices, reload, code, message))
        return false;
    if (! VsupportControlMapping() || VgetMappedControlIP().isEmpty())
        return true;
    const auto* protocol = VgetGenericProtocolDefinition();
    if (protocol == nullptr)
        return true;
    juce::String reason;
    if (! vregisterGenericProtocolProcessing(VgetMappedControlIP(), *protocol, VgetDeviceGenericParameterID(), reason))
    {
        VDEBUG_LOG(warning, "VDanteDevice::VdownloadToPhysicalDevice: protocol not registered for " + VgetName()
                                + ": " + reason);
        if (reason.isNotEmpty())
            message << reason << "\n";
        if (code != 2)
            code = 1;
    }
    return true;
}

void VDanteDevice::VdanteChannelCountChanged(int receiveCount, int transmitCount)
{
    VsetDanteChannelCounts(-1, receiveCount, transmitCount);
    sendChangeMessage();
}

void VDanteDevice::VsetOutputLabels(const juce::StringArray& names, const juce::StringArray& labels)
{
    for (int32_t index = 0; index < VgetNumOutIO() && index < vmaxLabelledPoints; ++index)
        if (auto* point = VgetOutputPoint(index))
            point->VsetLabel(labels[index].isNotEmpty() ? labels[index] : names[index]);
}

void VDanteDevice::VsetInputLabels(const juce::StringArray& names)
{
    for (int32_t index = 0; index < VgetNumInIO() && index < vmaxLabelledPoints; ++index)
        if (auto* point = VgetInputPoint(index))
            point->VsetLabel(names[index]);
}

VBaseObject* VDanteDevice::VcreateDefaultChild()
{
    const auto* definition = VgetTenoroDeviceDefinition();
    if (definition == nullptr || definition->VgetChildContainerTemplate().isEmpty())
        return nullptr;
    return vaddPagesFromTemplate(*this, this, definition->VgetChildContainerTemplate(), vgetPanelTemplateFolder(), true);
}

bool VDanteDevice::VcreateObjectControlPanel(VBaseObject* displayOwner, juce::Array<VBaseObject*>& displays,
                                             juce::StringArray& names)
{
    int32_t order = 0;
    while (auto* child = VgetChildByDisplayOrder(order))
    {
        auto* page = dynamic_cast<VTenoroControlPanelContainer*>(child);
        if (page == nullptr)
            continue;
        if (auto* display = page->VcreateControlDisplay(displayOwner))
        {
            displays.add(display);
            names.add(page->VgetName());
        }
    }
    return true;
}
