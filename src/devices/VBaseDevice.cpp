#include "devices/VBaseDevice.h"

#include "core/definitions/VDeviceDefinitionFields.h"
#include "core/definitions/VManufacturerDefinition.h"
#include "core/definitions/VObjectDefinition.h"
#include "core/definitions/VProcessorBudgetFields.h"
#include "core/drawing/VDXFDrawing.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "core/util/VXmlAttributes.h"
#include "devices/VDiscoveredDevice.h"
#include "devices/VDiscoveredDeviceDirectory.h"
#include "identities/VDeviceGenericParameterID.h"
#include "identities/VDeviceID.h"
#include "model/VBOMData.h"
#include "model/VConnectivityComponent.h"
#include "model/VPropertySet.h"
#include "model/VSystemNetworkAudioIO.h"

namespace
{
bool vhasDanteSide(const VDiscoveredDevice& device)
{
    return device.VgetDiscoveredKind() == VDiscoveredDevice::Kind::dante || device.VhasDanteProxy();
}

bool visInterfaceNumber(int32_t interfaceNumber) noexcept
{
    return interfaceNumber == 0 || interfaceNumber == 1;
}

const juce::Array<int64_t>& vemptyRates()
{
    static const juce::Array<int64_t> empty;
    return empty;
}
} // namespace

VBaseDevice::VBaseDevice(VDiscoveredDevice* device)
{
    VsetChildElementNames({ "SCHEMATIC", "MINI_PANEL", "TOUCH_PANEL", "PC_PANEL", "WEB_PANEL", "WEB_PANEL",
                            "WEB_PANEL", "TENORO_PANEL", "EXPANABLE_PANEL" });
    if (device != nullptr)
    {
        physicalDevice = device;
        vregisterWith(*device);
        const auto* identity = device->VgetDeviceIDRecord();
        mappedDeviceID = identity != nullptr ? identity->VgetID() : 0;
    }
}

VBaseDevice::~VBaseDevice()
{
    // Not virtual here: the line bases are gone by now, and nothing is marked modified.
    deviceBlock = nullptr;
    VBaseDevice::VunmapPhysicalDevice();
    deviceAttributes.reset();
}

void VBaseDevice::vregisterWith(VDiscoveredDevice& device)
{
    device.VaddPhysicalDeviceStatusListener(this);
    if (vhasDanteSide(device))
    {
        device.VaddPhysicalDanteDeviceStatusListener(this);
        device.VaddPhysicalDanteConfigListener(this);
    }
}

void VBaseDevice::vunregisterFrom(VDiscoveredDevice& device)
{
    device.VremovePhysicalDeviceStatusListener(this);
    // Removed from the Dante lists whatever the device is now: it may have lost its Dante proxy since.
    device.VremovePhysicalDanteDeviceStatusListener(this);
    device.VremovePhysicalDanteConfigListener(this);
}

// --- mapping -------------------------------------------------------------------------------------------------

bool VBaseDevice::VmapToPhysicalDevice(int64_t deviceID)
{
    if (physicalDevice != nullptr)
        VunmapPhysicalDevice();

    auto* device = vfindDiscoveredDevice(deviceID);
    if (device == nullptr)
        return false;

    vregisterWith(*device);
    mappedDeviceID = deviceID;
    physicalDevice = device;
    vmarkBlockModified();
    return true;
}

bool VBaseDevice::VunmapPhysicalDevice()
{
    if (physicalDevice != nullptr)
        vunregisterFrom(*physicalDevice);
    physicalDevice = nullptr;
    mappedDeviceID = 0;
    vmarkBlockModified();
    return true;
}

void VBaseDevice::vmarkBlockModified()
{
    if (deviceBlock != nullptr)
        deviceBlock->VsetModified(true);
}

void VBaseDevice::VphysicalDeviceDeleted(VDiscoveredDevice* device)
{
    if (device != nullptr && device == physicalDevice)
        VunmapPhysicalDevice();
}

int64_t VBaseDevice::VcontrolIDFromIP(const juce::String& ipAddress)
{
    // A text that is no address (the empty text included) names no device: no control id at all, rather than
    // the prefix over 0.0.0.0, which would address whatever answers there.
    uint8_t address[4] {};
    if (! vtextToIP(ipAddress, address))
        return 0;
    return controlIDPrefix | static_cast<int64_t>(vtextToIPValue(ipAddress));
}

bool VBaseDevice::VsetMappedControlIP(const juce::String& ipAddress)
{
    mappedControlIP = ipAddress;
    controlID = VcontrolIDFromIP(ipAddress);
    vmarkBlockModified();
    return true;
}

bool VBaseDevice::VclearMappedControlIP()
{
    mappedControlIP.clear();
    controlID = 0;
    vmarkBlockModified();
    return true;
}

void VBaseDevice::VreadMappingAttributes(int64_t deviceID, const juce::String& controlIP)
{
    mappedDeviceID = deviceID;
    mappedControlIP = controlIP;
    controlID = VcontrolIDFromIP(controlIP); // 0 without a control IP, as after VclearMappedControlIP
}

void VBaseDevice::VreadMappingAttributes(const juce::XmlElement& element)
{
    VreadMappingAttributes(vreadInt64Attribute(element, "MAPPED_DEVICE_ID"),
                           vreadTextAttribute(element, "MAPPED_CONTROL_IP"));
}

bool VBaseDevice::VwriteMappingAttributes(juce::OutputStream& stream) const
{
    if (mappedDeviceID != 0 && ! vwriteAttribute(stream, "MAPPED_DEVICE_ID", mappedDeviceID))
        return false;
    if (mappedControlIP.isNotEmpty() && ! vwriteAttribute(stream, "MAPPED_CONTROL_IP", mappedControlIP))
        return false;
    return true;
}

bool VBaseDevice::VcheckConfigIPUsed(const juce::String& ipAddress, const juce::String& deviceName,
                                     juce::String& message) const
{
    if (mappedControlIP != ipAddress)
        return false;
    message = vgetMessage(233) + ipAddress + vgetMessage(234) + deviceName + vgetMessage(235);
    return true;
}

void VBaseDevice::VfillBOMNames(VBOMData& record, const VComponent& block, const juce::String* definitionManufacturer,
                                const juce::String* definitionDesc)
{
    const auto& manufacturerText = block.VgetManufacturerText();
    const auto& modelText = block.VgetModelText();
    record.manufacturer = definitionManufacturer != nullptr && manufacturerText.isEmpty() ? definitionManufacturer
                                                                                          : &manufacturerText;
    record.model = definitionDesc != nullptr && modelText.isEmpty() ? definitionDesc : &modelText;
}

void VBaseDevice::VaddMakerAndModelRows(VPropertySet& set, const VComponent& block,
                                        const juce::String* definitionManufacturer, const juce::String* definitionDesc)
{
    const auto& manufacturerText = block.VgetManufacturerText();
    const auto& modelText = block.VgetModelText();
    juce::String manufacturer = manufacturerText;
    juce::String model = modelText;
    bool readOnly = false;
    if (definitionManufacturer != nullptr && definitionDesc != nullptr)
    {
        manufacturer = *definitionManufacturer;
        model = *definitionDesc;
        // Only a model of no known maker lets the user name maker and model.
        readOnly = manufacturer != "Unknown";
        if (! readOnly && manufacturerText.isNotEmpty())
            manufacturer = manufacturerText;
        if (! readOnly && modelText.isNotEmpty())
            model = modelText;
    }
    set.VaddValue(vpropertyManufacturer, readOnly, manufacturer);
    set.VaddValue(vpropertyModel, readOnly, model);
}

bool VBaseDevice::VwriteDeviceIconDXF(VDXFDrawing& drawing, int32_t* handle, const VSizableComponent& block,
                                      const juce::String& iconName, juce::Point<int> origin)
{
    const auto* image = drawing.VaddImageName(iconName, handle);
    return image != nullptr
           && drawing.VwriteImage(handle, block.VgetWidth() - 4, *image, origin.x + block.VgetX() + 3,
                                  origin.y - block.VgetY() - 19);
}

bool VBaseDevice::VcheckDanteOutputLabel(const VConnectivityComponent& block, const VIO* point,
                                         const juce::String& text, juce::String& errorText)
{
    // The point type of Dante audio points.
    constexpr int32_t danteAudioPointType = 2;
    if (point == nullptr || point->VgetPointType() != danteAudioPointType || point->VgetDirection() != VIO::output)
        return true;
    if (text.isEmpty())
    {
        errorText = vgetMessage(224);
        return false;
    }
    for (int32_t index = 0; index < block.VgetNumOutIO(); ++index)
    {
        const auto* other = block.VgetOutputPoint(index);
        if (other != nullptr && other != point && other->VgetPointType() == danteAudioPointType
            && other->VgetDisplayLabel() == text)
        {
            errorText = vgetMessage(225) + text;
            return false;
        }
    }
    return true;
}

void VBaseDevice::VcopyDanteNamesOnto(VConnectivityComponent& block, int32_t& receiveCount,
                                      int32_t& transmitCount) const
{
    if (! VhasDanteInterface())
        return;
    auto* device = physicalDevice;

    receiveCount = device->VgetDanteNumberOfReceiveChannels();
    if (const auto* names = device->VgetDanteReceiveChannelNames())
        for (int32_t index = 0; index < block.VgetNumInIO(); ++index)
            if (auto* point = dynamic_cast<VSystemNetworkAudioIO*>(block.VgetInputPoint(index)))
                if (point->VgetDanteIndex() >= 0 && point->VgetDanteIndex() < receiveCount)
                    point->VsetLabel((*names)[point->VgetDanteIndex()]);

    transmitCount = device->VgetDanteNumberOfTransmitChannels();
    const auto* names = device->VgetDanteTransmitChannelNames();
    const auto* labels = device->VgetDanteTransmitChannelLabels();
    if (names == nullptr || labels == nullptr)
        return;
    for (int32_t index = 0; index < block.VgetNumOutIO(); ++index)
        if (auto* point = dynamic_cast<VSystemNetworkAudioIO*>(block.VgetOutputPoint(index)))
        {
            const auto channel = point->VgetDanteIndex();
            if (channel < 0 || channel >= transmitCount)
                continue;
            const auto& label = (*labels)[channel];
            point->VsetLabel(label.isNotEmpty() ? label : (*names)[channel]);
        }
}

void VBaseDevice::VmapAfterLoad()
{
    if (mappedDeviceID > 0)
        VmapToPhysicalDevice(mappedDeviceID);
}

void VBaseDevice::VsetDeviceGenericParameterID(std::unique_ptr<VDeviceGenericParameterID> list)
{
    deviceAttributes = std::move(list);
}

// --- questions ---------------------------------------------------------------------------------------------------

const VDeviceDefinitionFields* VBaseDevice::VgetDeviceDefinitionFields() const
{
    return deviceBlock != nullptr ? dynamic_cast<const VDeviceDefinitionFields*>(deviceBlock->VgetObjectDefinition())
                                  : nullptr;
}

uint16_t VBaseDevice::VgetDeviceCompID() const
{
    return deviceBlock != nullptr ? deviceBlock->VgetCompID() : uint16_t { 0 };
}

namespace
{
/** A field of the budget, or 0 without a budget. */
int32_t vbudgetField(const VProcessorBudgetFields* budget, int16_t (VProcessorBudgetFields::*field)() const noexcept)
{
    return budget != nullptr ? static_cast<int32_t>((budget->*field)()) : 0;
}

/** A field of the device definition, or 0 without one. */
int32_t vdefinitionField(const VDeviceDefinitionFields* definition,
                         int16_t (VDeviceDefinitionFields::*field)() const noexcept)
{
    return definition != nullptr ? static_cast<int32_t>((definition->*field)()) : 0;
}
} // namespace

int32_t VBaseDevice::VgetMaxIO() const { return vbudgetField(VgetProcessorBudget(), &VProcessorBudgetFields::VgetMaxIO); }
int32_t VBaseDevice::VgetMaxNetworkIO() const
{
    return vbudgetField(VgetProcessorBudget(), &VProcessorBudgetFields::VgetMaxNetworkIO);
}
int32_t VBaseDevice::VgetMaxLogicIO() const
{
    return vbudgetField(VgetProcessorBudget(), &VProcessorBudgetFields::VgetMaxLogicIO);
}
int32_t VBaseDevice::VgetMaxReservedIO() const
{
    return vbudgetField(VgetProcessorBudget(), &VProcessorBudgetFields::VgetMaxReservedIO);
}
int32_t VBaseDevice::VgetHardwareModuleID() const
{
    return vbudgetField(VgetProcessorBudget(), &VProcessorBudgetFields::VgetHWModID);
}
int32_t VBaseDevice::VgetCPUModuleID() const
{
    return vbudgetField(VgetProcessorBudget(), &VProcessorBudgetFields::VgetCPUModID);
}
int32_t VBaseDevice::VgetSystemModuleID() const
{
    return vbudgetField(VgetProcessorBudget(), &VProcessorBudgetFields::VgetSysModID);
}
int32_t VBaseDevice::VgetMaxHardwareChannels() const
{
    return vdefinitionField(VgetDeviceDefinitionFields(), &VDeviceDefinitionFields::VgetMaxHWChannel);
}
int32_t VBaseDevice::VgetMaxCPUChannels() const
{
    return vdefinitionField(VgetDeviceDefinitionFields(), &VDeviceDefinitionFields::VgetMaxCPUChannel);
}
int32_t VBaseDevice::VgetMaxSystemChannels() const
{
    return vdefinitionField(VgetDeviceDefinitionFields(), &VDeviceDefinitionFields::VgetMaxSysChannel);
}

std::pair<const juce::String*, const juce::String*> VBaseDevice::vdefinitionMakerAndModel() const
{
    const auto* definition = VgetDeviceDefinitionFields() != nullptr
                                 ? dynamic_cast<const VManufacturerDefinition*>(deviceBlock->VgetObjectDefinition())
                                 : nullptr;
    if (definition == nullptr)
        return { nullptr, nullptr };
    return { &definition->VgetManufacturer(), &definition->VgetDesc() };
}

void VBaseDevice::VfillDeviceBOMNames(VBOMData& record) const
{
    const auto [maker, model] = vdefinitionMakerAndModel();
    if (deviceBlock != nullptr)
        VfillBOMNames(record, *deviceBlock, maker, model);
}

void VBaseDevice::VaddDeviceMakerAndModelRows(VPropertySet& set) const
{
    const auto [maker, model] = vdefinitionMakerAndModel();
    if (deviceBlock != nullptr)
        VaddMakerAndModelRows(set, *deviceBlock, maker, model);
}

juce::String VBaseDevice::VgetDeviceModelName() const
{
    if (VgetDeviceDefinitionFields() != nullptr)
        return deviceBlock->VgetObjectDefinition()->VgetName();
    if (physicalDevice != nullptr)
        if (const auto* identity = physicalDevice->VgetDeviceIDRecord())
            return identity->VgetModelName();
    return {};
}

bool VBaseDevice::VisMappedDeviceOnline() const
{
    return mappedDeviceID != 0 && physicalDevice != nullptr && physicalDevice->VgetDeviceIDRecord() != nullptr
           && physicalDevice->VisOnline();
}

juce::String VBaseDevice::VgetPhysicalModelName() const
{
    const auto* definition = VgetDeviceDefinitionFields();
    return definition != nullptr ? definition->VgetPhysicalModel() : juce::String();
}

bool VBaseDevice::VisFixedArchitecture() const
{
    const auto* definition = VgetDeviceDefinitionFields();
    return definition == nullptr || definition->VisFixedArchitecture();
}

bool VBaseDevice::VisConfigIPUsed(const juce::String& ipAddress, juce::String& message)
{
    return deviceBlock != nullptr && VcheckConfigIPUsed(ipAddress, deviceBlock->VgetName(), message);
}

int32_t VBaseDevice::VgetNetworkViewGUIObjectID() const
{
    const auto* definition = VgetDeviceDefinitionFields();
    return definition != nullptr ? definition->VgetNetworkViewGUIObjectID() : 410000;
}

bool VBaseDevice::vdefinitionSays(bool (VDeviceDefinitionFields::*flag)() const noexcept) const
{
    const auto* definition = VgetDeviceDefinitionFields();
    return definition != nullptr && (definition->*flag)();
}

bool VBaseDevice::VsupportExportDesign() const
{
    return vdefinitionSays(&VDeviceDefinitionFields::VisSupportExportDesign);
}

bool VBaseDevice::VsupportImportDesign() const
{
    return vdefinitionSays(&VDeviceDefinitionFields::VisSupportImportDesign);
}

bool VBaseDevice::VsupportConfigMapping() const
{
    return vdefinitionSays(&VDeviceDefinitionFields::VisSupportConfigMapping);
}

bool VBaseDevice::VsupportControlMapping() const
{
    return vdefinitionSays(&VDeviceDefinitionFields::VisSupportControlMapping);
}

void VBaseDevice::VupdateDanteIONamesFromPhysicalDevice(int32_t& receiveCount, int32_t& transmitCount)
{
    if (deviceBlock != nullptr)
        VcopyDanteNamesOnto(*deviceBlock, receiveCount, transmitCount);
}

juce::String VBaseDevice::VgetDeviceIconName() const
{
    return physicalDevice != nullptr ? physicalDevice->VgetDeviceIconName() : juce::String("device_default_png");
}

int32_t VBaseDevice::VgetNumInputs() const { return physicalDevice != nullptr ? physicalDevice->VgetNumberOfInputs() : 0; }
int32_t VBaseDevice::VgetNumOutputs() const { return physicalDevice != nullptr ? physicalDevice->VgetNumberOfOutputs() : 0; }
int32_t VBaseDevice::VgetNumNetworkInputs() const
{
    return physicalDevice != nullptr ? physicalDevice->VgetNumberOfNetworkInputs() : 0;
}
int32_t VBaseDevice::VgetNumNetworkOutputs() const
{
    return physicalDevice != nullptr ? physicalDevice->VgetNumberOfNetworkOutputs() : 0;
}
int32_t VBaseDevice::VgetNumLogicInputs() const
{
    return physicalDevice != nullptr ? physicalDevice->VgetNumberOfLogicInputs() : 0;
}
int32_t VBaseDevice::VgetNumLogicOutputs() const
{
    return physicalDevice != nullptr ? physicalDevice->VgetNumberOfLogicOutputs() : 0;
}
int32_t VBaseDevice::VgetNumReservedIO(int32_t which) const
{
    if (physicalDevice == nullptr)
        return 0;
    switch (which)
    {
        case 1: return physicalDevice->VgetAdditionalCount1();
        case 2: return physicalDevice->VgetAdditionalCount2();
        case 3: return physicalDevice->VgetAdditionalCount3();
        case 4: return physicalDevice->VgetAdditionalCount4();
        case 5: return physicalDevice->VgetAdditionalCount5();
        case 6: return physicalDevice->VgetAdditionalCount6();
        default: return 0;
    }
}

bool VBaseDevice::VhasDanteInterface() const
{
    return physicalDevice != nullptr && vhasDanteSide(*physicalDevice);
}

juce::String VBaseDevice::VgetMappedDeviceName() const
{
    return physicalDevice != nullptr ? physicalDevice->VgetDeviceName() : juce::String();
}

int64_t VBaseDevice::VgetMappedPhysicalDeviceID() const
{
    const auto* identity = physicalDevice != nullptr ? physicalDevice->VgetDeviceIDRecord() : nullptr;
    return identity != nullptr ? identity->VgetID() : 0;
}

const uint8_t* VBaseDevice::VgetMappedDeviceMAC() const
{
    if (physicalDevice == nullptr)
        return nullptr;
    // The device's own answer, as its card shows it: a Dante device's MAC is its interface's, not its record's.
    if (const auto* mac = physicalDevice->VgetDeviceMAC())
        return mac;
    const auto* identity = physicalDevice->VgetDeviceIDRecord();
    return identity != nullptr ? identity->VgetMAC() : nullptr;
}

bool VBaseDevice::VgetCachedOnlineState()
{
    if (physicalDevice != nullptr)
        onlineFlag = physicalDevice->VgetDeviceIDRecord() != nullptr && physicalDevice->VisOnline();
    return onlineFlag;
}

// --- the ONLINE road ---------------------------------------------------------------------------------------------

void VBaseDevice::VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                 const VDeviceAttributeListMap& attributeLists)
{
    juce::ignoreUnused(deviceIDs, dspDeviceIDs, attributeLists);
}

bool VBaseDevice::VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                      const VDeviceAttributeListMap& attributeLists,
                                                      int32_t& designState, juce::String& loadList,
                                                      juce::String& sameDesignList, int32_t& code,
                                                      juce::String& message)
{
    juce::ignoreUnused(deviceIDs, dspDeviceIDs, attributeLists, designState, loadList, sameDesignList, code, message);
    return true;
}

bool VBaseDevice::VvalidateDesign(int32_t& code, juce::String& message)
{
    juce::ignoreUnused(code, message);
    return true;
}

bool VBaseDevice::VmuteDanteTransmitChannels(int32_t& code, juce::String& message)
{
    juce::ignoreUnused(code, message);
    if (deviceBlock != nullptr)
        VsetDanteTransmitMute(*deviceBlock, 1);
    return true;
}

bool VBaseDevice::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                            juce::String& message)
{
    juce::ignoreUnused(loadedDevices, reload, code, message);
    return true;
}

bool VBaseDevice::VunmuteDanteTransmitChannels(int32_t& code, juce::String& message)
{
    juce::ignoreUnused(code, message);
    if (deviceBlock != nullptr)
        VsetDanteTransmitMute(*deviceBlock, 0);
    return true;
}

bool VBaseDevice::VreGenerateCurrentValueLists(int32_t& code, juce::String& message)
{
    juce::ignoreUnused(code, message);
    return true;
}

namespace
{
/** The block's network audio points of one direction, in point order: the position in the list is the point's
    Dante channel number. */
juce::Array<const VSystemNetworkAudioIO*> vdantePoints(const VConnectivityComponent& block, bool outputs)
{
    juce::Array<const VSystemNetworkAudioIO*> points;
    const auto count = outputs ? block.VgetNumOutIO() : block.VgetNumInIO();
    for (int32_t index = 0; index < count; ++index)
        if (auto* point = dynamic_cast<const VSystemNetworkAudioIO*>(outputs ? block.VgetOutputPoint(index)
                                                                             : block.VgetInputPoint(index)))
            points.add(point);
    return points;
}

juce::String vchannelText(const juce::StringArray* texts, int32_t channel)
{
    return texts != nullptr && channel < texts->size() ? (*texts)[channel] : juce::String();
}
} // namespace

void VBaseDevice::VsetDanteTransmitMute(const VConnectivityComponent& block, int flag) const
{
    if (! VhasDanteInterface())
        return;
    const auto points = vdantePoints(block, true);
    for (int32_t channel = 0; channel < points.size(); ++channel)
        physicalDevice->VconfigSetDeviceTransmitChannelMute(channel, flag);
}

void VBaseDevice::VdownloadDanteSettings(const VConnectivityComponent& block, bool sendEmptyTexts) const
{
    if (! VhasDanteInterface())
        return;
    auto* device = physicalDevice;

    const auto* transmitNames = device->VgetDanteTransmitChannelNames();
    const auto outputs = vdantePoints(block, true);
    for (int32_t channel = 0; channel < outputs.size(); ++channel)
    {
        const auto& label = outputs[channel]->VgetLabel();
        if ((label.isNotEmpty() || sendEmptyTexts) && label != vchannelText(transmitNames, channel))
            device->VconfigSetDeviceTransmitChannelLabel(channel, label);
    }

    const auto* receiveNames = device->VgetDanteReceiveChannelNames();
    const auto inputs = vdantePoints(block, false);
    for (int32_t channel = 0; channel < inputs.size(); ++channel)
    {
        const auto& label = inputs[channel]->VgetLabel();
        if ((label.isNotEmpty() || sendEmptyTexts) && label != vchannelText(receiveNames, channel))
            device->VconfigSetDeviceReceiveChannelName(channel, label);

        juce::String transmitterDevice, transmitterChannel;
        inputs[channel]->VgetConnectedTransmitter(transmitterDevice, transmitterChannel);
        if (transmitterDevice.isNotEmpty())
            device->VconfigConnectDeviceReceiveChannel(channel, transmitterDevice, transmitterChannel);
        else
            device->VconfigClearDeviceReceiveChannel(channel);
    }
}

// --- Dante settings of the mapped device -------------------------------------------------------------------------

#define VASK(call, fallback) return physicalDevice != nullptr ? physicalDevice->call : fallback
#define VASK_INTERFACE(call, fallback)                                                                             \
    return physicalDevice != nullptr && visInterfaceNumber(interfaceNumber) ? physicalDevice->call : fallback

juce::String VBaseDevice::VgetDanteDeviceName() const { VASK(VgetDanteDeviceName(), juce::String()); }
juce::String VBaseDevice::VgetDanteVendorName() const { VASK(VgetDanteVendorName(), juce::String()); }
juce::String VBaseDevice::VgetDanteProductType() const { VASK(VgetDanteProductType(), juce::String()); }
juce::String VBaseDevice::VgetDanteProductVersion() const { VASK(VgetDanteProductVersion(), juce::String()); }
juce::String VBaseDevice::VgetDanteModelName() const { VASK(VgetDanteModelName(), juce::String()); }
juce::String VBaseDevice::VgetDanteSoftwareVersion() const { VASK(VgetDanteSoftwareVersion(), juce::String()); }
juce::String VBaseDevice::VgetDanteFirmwareVersion() const { VASK(VgetDanteFirmwareVersion(), juce::String()); }
int64_t VBaseDevice::VgetDanteSamplingRate() const { VASK(VgetDanteSamplingRate(), 0); }
const juce::Array<int64_t>& VBaseDevice::VgetDanteAvailableSamplingRates() const
{
    VASK(VgetDanteAvailableSamplingRates(), vemptyRates());
}
int64_t VBaseDevice::VgetDanteEncoding() const { VASK(VgetDanteEncoding(), 0); }
const juce::Array<int64_t>& VBaseDevice::VgetDanteAvailableEncodings() const
{
    VASK(VgetDanteAvailableEncodings(), vemptyRates());
}
int64_t VBaseDevice::VgetDanteUnicastLatency() const { VASK(VgetDanteTransmitLatency(), 0); }
int64_t VBaseDevice::VgetDanteUnicastFramesPerPacket() const { VASK(VgetDanteTransmitFramesPerPacket(), 0); }
int64_t VBaseDevice::VgetDanteDeviceLatency() const { VASK(VgetDanteReceiveLatency(), 0); }
int32_t VBaseDevice::VgetDanteCapabilityMask() const { VASK(VgetDanteCapabilityMask(), 0); }
int32_t VBaseDevice::VgetDanteDeviceClockState(int32_t interfaceNumber) const
{
    VASK_INTERFACE(VgetDanteDeviceClockState(interfaceNumber), 0);
}
int32_t VBaseDevice::VgetDanteClockServoState() const { VASK(VgetDanteClockServoState(), 6); }
juce::String VBaseDevice::VgetDanteDeviceClockStateName(int32_t interfaceNumber) const
{
    VASK_INTERFACE(VgetDanteDeviceClockStateName(interfaceNumber), juce::String());
}
juce::String VBaseDevice::VgetDanteClockServoStateName() const { VASK(VgetDanteClockServoStateName(), juce::String()); }
bool VBaseDevice::VgetDanteClockPreferredMaster() const { VASK(VisDanteClockPreferredMaster(), false); }
uint16_t VBaseDevice::VgetDanteClockingWord() const { VASK(VgetDanteClockingValueC(), 0); }
int32_t VBaseDevice::VgetDanteNumInterfaces() const { VASK(VgetDanteNumberOfInterfaces(), 0); }
bool VBaseDevice::VgetDanteInterfaceOnline(int32_t interfaceNumber) const
{
    VASK_INTERFACE(VgetDanteInterfaceOnline(interfaceNumber), false);
}
const uint8_t* VBaseDevice::VgetDanteDeviceIp(int32_t interfaceNumber) const
{
    VASK_INTERFACE(VgetDanteDeviceIp(interfaceNumber), nullptr);
}
const uint8_t* VBaseDevice::VgetDanteDeviceSubnetMask(int32_t interfaceNumber) const
{
    VASK_INTERFACE(VgetDanteDeviceSubnetMask(interfaceNumber), nullptr);
}
const uint8_t* VBaseDevice::VgetDanteDeviceGateway(int32_t interfaceNumber) const
{
    VASK_INTERFACE(VgetDanteDeviceGateway(interfaceNumber), nullptr);
}
bool VBaseDevice::VgetDanteDeviceDHCP(int32_t interfaceNumber) const
{
    VASK_INTERFACE(VgetDanteDeviceDHCP(interfaceNumber), false);
}
const uint8_t* VBaseDevice::VgetDanteDeviceMac(int32_t interfaceNumber) const
{
    VASK_INTERFACE(VgetDanteDeviceMac(interfaceNumber), nullptr);
}
int32_t VBaseDevice::VgetDanteInterfaceSpeed(int32_t interfaceNumber) const
{
    VASK_INTERFACE(VgetDanteInterfaceSpeed(interfaceNumber), 0);
}
// These four pass the interface number on without a range test: the physical device tests it itself.
int32_t VBaseDevice::VgetDanteInterfaceTxUtil(int32_t interfaceNumber) const
{
    VASK(VgetDanteInterfaceTxUtil(interfaceNumber), 0);
}
int32_t VBaseDevice::VgetDanteInterfaceTxError(int32_t interfaceNumber) const
{
    VASK(VgetDanteInterfaceTxError(interfaceNumber), 0);
}
int32_t VBaseDevice::VgetDanteInterfaceRxUtil(int32_t interfaceNumber) const
{
    VASK(VgetDanteInterfaceRxUtil(interfaceNumber), 0);
}
int32_t VBaseDevice::VgetDanteInterfaceRxError(int32_t interfaceNumber) const
{
    VASK(VgetDanteInterfaceRxError(interfaceNumber), 0);
}
int32_t VBaseDevice::VgetDanteReceiveChannelCount() const { VASK(VgetDanteNumberOfReceiveChannels(), 0); }
int32_t VBaseDevice::VgetDanteTransmitChannelCount() const { VASK(VgetDanteNumberOfTransmitChannels(), 0); }
const juce::StringArray* VBaseDevice::VgetDanteTransmitChannelNames() const
{
    VASK(VgetDanteTransmitChannelNames(), nullptr);
}
const juce::StringArray* VBaseDevice::VgetDanteTransmitChannelLabels() const
{
    VASK(VgetDanteTransmitChannelLabels(), nullptr);
}
const juce::Array<bool>* VBaseDevice::VgetDanteTransmitChannelMuteFlags() const
{
    VASK(VgetDanteTransmitChannelMuteStates(), nullptr);
}
const juce::StringArray* VBaseDevice::VgetDanteReceiveChannelNames() const
{
    VASK(VgetDanteReceiveChannelNames(), nullptr);
}
const juce::StringArray* VBaseDevice::VgetDanteReceiveConnectionNames() const
{
    VASK(VgetDanteReceiveConnectionNames(), nullptr);
}
juce::String VBaseDevice::VgetDanteTransmitChannelName(int32_t channel) const
{
    VASK(VgetDanteTransmitChannelName(channel), juce::String());
}
juce::String VBaseDevice::VgetDanteTransmitChannelLabel(int32_t channel) const
{
    VASK(VgetDanteTransmitChannelLabel(channel), juce::String());
}
bool VBaseDevice::VgetDanteTransmitChannelMuteState(int32_t channel) const
{
    VASK(VgetDanteTransmitChannelMuteState(channel), true);
}
juce::String VBaseDevice::VgetDanteReceiveChannelName(int32_t channel) const
{
    VASK(VgetDanteReceiveChannelName(channel), juce::String());
}
juce::String VBaseDevice::VgetDanteReceiveConnectionName(int32_t channel) const
{
    VASK(VgetDanteReceiveConnectionName(channel), juce::String());
}

#undef VASK
#undef VASK_INTERFACE

int32_t VBaseDevice::VgetCastorinFirmwareState() const
{
    return physicalDevice != nullptr ? physicalDevice->VgetFirmwareState() : 0;
}

bool VBaseDevice::VisCastorinPasswordProtected() const
{
    return physicalDevice != nullptr && physicalDevice->VisPasswordProtected();
}

bool VBaseDevice::VisCastorinLoggedIn() const
{
    return physicalDevice != nullptr && physicalDevice->VisLoggedIn();
}
