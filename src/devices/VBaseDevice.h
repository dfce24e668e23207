#pragma once

#include "devices/VDiscoveredDevice.h"
#include "devices/VPhysicalDanteDeviceStatusListener.h"
#include "devices/VPhysicalDeviceStatusListener.h"
#include "model/VBaseContainer.h"
#include "model/VDanteChannelSource.h"
#include "model/VProjectDevice.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

struct VBOMData;
class VComponent;
class VConnectivityComponent;
class VDeviceDefinitionFields;
class VDeviceGenericParameterID;
class VIO;
class VGenericProtocolDefinition;
class VProcessorBudgetFields;
class VPropertySet;
class VSizableComponent;

/** What every device of a project has in common: the container of its documents (schematic, panel pages), the
    mapping to one discovered device (MAPPED_DEVICE_ID and the VDiscoveredDevice it stands for) and the control
    IP (MAPPED_CONTROL_IP) by which the console addresses a device's controls, with the 64-bit control id made
    from it. Its virtual operations are the interface through which the project, the editors, the network view
    and the ONLINE road talk to any device; here they answer as a device that takes part in nothing. The project
    reaches it through the model's VProjectDevice, the network audio points and the Dante connection view
    through VDanteChannelSource.

    Never used alone: the line bases join it with the component side of a device. Owns its documents and its
    attribute list; observes the discovered device, which belongs to the proxy layer and tells the device
    before it goes away. Message thread only. */
class VBaseDevice : public VBaseContainer,
                    public VProjectDevice,
                    public VDanteChannelSource,
                    public VPhysicalDeviceStatusListener,
                    public VPhysicalDanteDeviceStatusListener
{
public:
    /** The high 32 bits of a control id. */
    static constexpr int64_t controlIDPrefix = 0x0F000000LL << 32;

    /** Mapped from birth when a physical device is given. */
    explicit VBaseDevice(VDiscoveredDevice* mappedDevice = nullptr);

    /** Unmaps, then the attribute list and the documents go. */
    ~VBaseDevice() override;

    // The device questions. A line base answers them from the device definition of its block (its NAME,
    // PHYSICAL_MODEL, FIXED_ARCHITECTURE, the SUPPORT_ flags); a device without a block, or whose block has no
    // device definition, answers as one that takes part in nothing.

    /** The block's COMP_ID; 0 without a block. */
    virtual uint16_t VgetDeviceCompID() const;
    /** The definition's NAME; without a device definition the mapped device's model name, else empty. */
    virtual juce::String VgetDeviceModelName() const;
    virtual juce::String VgetPhysicalModelName() const;
    /** True without a device definition. */
    virtual bool VisFixedArchitecture() const;
    bool VisMappedDeviceOnline() const override;

    /** Whether the device uses the address as its control IP; it then writes the message (233 to 235, with the
        block's NAME). Never without a block. */
    bool VisConfigIPUsed(const juce::String& ipAddress, juce::String& message) override;

    /** The definition's network view object; 410000 without a device definition. */
    virtual int32_t VgetNetworkViewGUIObjectID() const;

    // A success of the four below marks the block modified.

    /** Unmaps first; false (unmapped) when no discovered device has the id. */
    virtual bool VmapToPhysicalDevice(int64_t deviceID);
    virtual bool VunmapPhysicalDevice();

    /** Stores the text unchanged and computes the control id; true. */
    virtual bool VsetMappedControlIP(const juce::String& ipAddress);

    /** Empties the control IP; control id 0; true. */
    virtual bool VclearMappedControlIP();

    /** The device holds a DSP schematic. */
    bool VisDSPDevice() const override { return false; }
    /** The definition's flags; false without a device definition. */
    virtual bool VsupportExportDesign() const;
    virtual bool VsupportImportDesign() const;
    bool VsupportConfigMapping() const override;

    /** True: the device is addressed by its control IP, not by its mapped device id. */
    bool VsupportControlMapping() const override;

    VDeviceGenericParameterID* VgetDeviceGenericParameterID() const override { return deviceAttributes.get(); }
    virtual const VGenericProtocolDefinition* VgetGenericProtocolDefinition() const { return nullptr; }

    /** The default document of a device placed in a project; none here. The device keeps it as its child. */
    virtual VBaseObject* VcreateDefaultChild() { return nullptr; }

    /** A new editor, made through the factory, for one of the device's own documents (a page added to a device
        of several pages): the parent editor is the one the device was opened in. Null when the document is not
        the device's or the device edits no such documents. The caller owns the editor. */
    VBaseObject* VcreateChildEditor(VBaseObject* parentEditor, VBaseObject* childDocument)
    {
        return childDocument != nullptr ? VcreateObjectEditorForChild(parentEditor, childDocument) : nullptr;
    }

    /** The receive and transmit channel names (labels before names) of a mapped Dante device onto the block's
        network audio points, by their Dante index; nothing without a block. */
    virtual void VupdateDanteIONamesFromPhysicalDevice(int32_t& receiveCount, int32_t& transmitCount);

    virtual juce::String VgetManufacturerName() const { return "Unknown"; }
    virtual juce::String VgetDeviceIconName() const;

    virtual int32_t VgetNumInputs() const;
    virtual int32_t VgetNumOutputs() const;
    virtual int32_t VgetNumNetworkInputs() const;
    virtual int32_t VgetNumNetworkOutputs() const;
    virtual int32_t VgetNumLogicInputs() const;
    virtual int32_t VgetNumLogicOutputs() const;
    int32_t VgetNumReservedIO(int32_t which) const; // 1 to 6; 0 for every kind of physical device

    /** The processing budget of the device's processor (VgetProcessorBudget); 0 without one. */
    virtual int32_t VgetMaxIO() const;
    virtual int32_t VgetMaxNetworkIO() const;
    virtual int32_t VgetMaxLogicIO() const;
    virtual int32_t VgetMaxReservedIO() const;
    virtual int32_t VgetHardwareModuleID() const;
    virtual int32_t VgetCPUModuleID() const;
    virtual int32_t VgetSystemModuleID() const;
    /** The channel maxima of the block's device definition; 0 without one. */
    virtual int32_t VgetMaxHardwareChannels() const;
    virtual int32_t VgetMaxCPUChannels() const;
    virtual int32_t VgetMaxSystemChannels() const;

    // --- the device side of the ONLINE road: every step succeeds here and touches nothing -------------------
    // code: 0 nothing, 1 warning, 2 error, never lowered from 2; the message collects the lines for the user,
    // each ending with a line break.

    /** Panel devices re-target their controls' parameter identities to the project's devices; nothing here. */
    void VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                        const VDeviceAttributeListMap& attributeLists) override;

    /** Builds what the device will download and compares it with what the mapped device holds: a line for the
        device goes to the load list (it will be loaded) or, for a DSP device holding the design already, to the
        same-design list. The design state becomes 2 when a DSP design differs, 1 (when still 0) when it is
        the same. False ends the project's push pass. */
    bool VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                             const VDeviceAttributeListMap& attributeLists, int32_t& designState,
                                             juce::String& loadList, juce::String& sameDesignList, int32_t& code,
                                             juce::String& message) override;
    /** Whether the design can be built; false with code 1 (warnings) or 2 (errors) and the lines appended. */
    bool VvalidateDesign(int32_t& code, juce::String& message) override;
    /** Every Dante transmit channel of the block muted on the mapped device (nothing without a block); true,
        code and message untouched. */
    bool VmuteDanteTransmitChannels(int32_t& code, juce::String& message) override;

    /** Hands what the push built to the mapped device; the physical devices that received a download are
        appended to the list. */
    bool VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                   juce::String& message) override;
    bool VunmuteDanteTransmitChannels(int32_t& code, juce::String& message) override;
    bool VreGenerateCurrentValueLists(int32_t& code, juce::String& message) override;

    /** A device of no line passes the line checks of the ONLINE road; the line bases ask their mapped device. */
    bool VisDeviceFirmwareSupported() const override { return true; }
    bool VisDeviceLoginSatisfied() const override { return true; }

    /** The mapped physical device is going away: unmap. */
    void VphysicalDeviceDeleted(VDiscoveredDevice* device) override;

    int64_t VgetMappedDeviceID() const noexcept override { return mappedDeviceID; }
    int64_t VgetControlID() const noexcept override { return controlID; }
    bool VisMapped() const noexcept override { return mappedDeviceID != 0 && physicalDevice != nullptr; }
    bool VhasPhysicalDevice() const noexcept override { return physicalDevice != nullptr; }
    const juce::String& VgetMappedControlIP() const noexcept { return mappedControlIP; }
    bool VhasMappedControlIP() const noexcept { return mappedControlIP.isNotEmpty(); }
    VDiscoveredDevice* VgetPhysicalDevice() const noexcept { return physicalDevice; }
    /** The mapped device when it is of that kind; null otherwise and unmapped. */
    VDiscoveredDevice* VgetPhysicalDeviceOfKind(VDiscoveredDevice::Kind kind) const noexcept
    {
        return physicalDevice != nullptr && physicalDevice->VgetDiscoveredKind() == kind ? physicalDevice : nullptr;
    }

    /** A physical device is mapped and it is a Dante device or carries a Dante proxy. */
    bool VhasDanteInterface() const override;
    juce::String VgetMappedDeviceName() const override;
    int64_t VgetMappedPhysicalDeviceID() const;
    const uint8_t* VgetMappedDeviceMAC() const;

    /** With a physical device its proxy's online flag (false without proxy), which is stored; without one the
        stored flag. */
    bool VgetCachedOnlineState();

    /** The control id of a control IP text: 0x0F000000 above the address; 0 when the text is no address. */
    static int64_t VcontrolIDFromIP(const juce::String& ipAddress);

    // --- the Dante settings of the mapped device (defaults when none is mapped) -----------------------------
    // Interface numbers 0 and 1 only; any other answers the default without asking the physical device.

    juce::String VgetDanteDeviceName() const override;
    juce::String VgetDanteVendorName() const;
    juce::String VgetDanteProductType() const;
    juce::String VgetDanteProductVersion() const;
    juce::String VgetDanteModelName() const;
    juce::String VgetDanteSoftwareVersion() const;
    juce::String VgetDanteFirmwareVersion() const;
    int64_t VgetDanteSamplingRate() const override;
    const juce::Array<int64_t>& VgetDanteAvailableSamplingRates() const;
    int64_t VgetDanteEncoding() const;
    const juce::Array<int64_t>& VgetDanteAvailableEncodings() const;
    int64_t VgetDanteUnicastLatency() const;
    int64_t VgetDanteUnicastFramesPerPacket() const;
    int64_t VgetDanteDeviceLatency() const;
    int32_t VgetDanteCapabilityMask() const;
    int32_t VgetDanteDeviceClockState(int32_t interfaceNumber) const;
    int32_t VgetDanteClockServoState() const;
    juce::String VgetDanteDeviceClockStateName(int32_t interfaceNumber) const;
    juce::String VgetDanteClockServoStateName() const;
    bool VgetDanteClockPreferredMaster() const;
    uint16_t VgetDanteClockingWord() const;
    int32_t VgetDanteNumInterfaces() const;
    bool VgetDanteInterfaceOnline(int32_t interfaceNumber) const;
    const uint8_t* VgetDanteDeviceIp(int32_t interfaceNumber) const;
    const uint8_t* VgetDanteDeviceSubnetMask(int32_t interfaceNumber) const;
    const uint8_t* VgetDanteDeviceGateway(int32_t interfaceNumber) const;
    bool VgetDanteDeviceDHCP(int32_t interfaceNumber) const;
    const uint8_t* VgetDanteDeviceMac(int32_t interfaceNumber) const;
    int32_t VgetDanteInterfaceSpeed(int32_t interfaceNumber) const;
    int32_t VgetDanteInterfaceTxUtil(int32_t interfaceNumber) const;
    int32_t VgetDanteInterfaceTxError(int32_t interfaceNumber) const;
    int32_t VgetDanteInterfaceRxUtil(int32_t interfaceNumber) const;
    int32_t VgetDanteInterfaceRxError(int32_t interfaceNumber) const;
    int32_t VgetDanteReceiveChannelCount() const override;
    int32_t VgetDanteTransmitChannelCount() const override;
    const juce::StringArray* VgetDanteTransmitChannelNames() const override;
    const juce::StringArray* VgetDanteTransmitChannelLabels() const override;
    const juce::Array<bool>* VgetDanteTransmitChannelMuteFlags() const;
    const juce::StringArray* VgetDanteReceiveChannelNames() const;
    const juce::StringArray* VgetDanteReceiveConnectionNames() const override;
    juce::String VgetDanteTransmitChannelName(int32_t channel) const;
    juce::String VgetDanteTransmitChannelLabel(int32_t channel) const;
    bool VgetDanteTransmitChannelMuteState(int32_t channel) const;
    juce::String VgetDanteReceiveChannelName(int32_t channel) const;
    juce::String VgetDanteReceiveConnectionName(int32_t channel) const;

protected:
    /** The device's attribute list; the Dante device makes it from its model's protocol. */
    void VsetDeviceGenericParameterID(std::unique_ptr<VDeviceGenericParameterID> list);

    /** Reading a device element: MAPPED_DEVICE_ID and MAPPED_CONTROL_IP from the file, the control id computed
        as VsetMappedControlIP does (0 without a control IP). */
    void VreadMappingAttributes(int64_t deviceID, const juce::String& controlIP);

    /** After reading an element: maps the device when the id read is positive; a failed mapping leaves the
        device unmapped and is no failure of the read. */
    void VmapAfterLoad();

    /** The block the device is drawn as, which the device questions and the Dante steps use; a line base gives
        itself in its constructor. */
    void VsetDeviceBlock(VConnectivityComponent& block) noexcept { deviceBlock = &block; }

    /** The device fields of the block's definition, or none. */
    const VDeviceDefinitionFields* VgetDeviceDefinitionFields() const;

    /** The processing budget of the device's processor, which the budget questions answer from: the legacy
        line's device definition states its own, the current line's names a processor definition; none here. */
    virtual const VProcessorBudgetFields* VgetProcessorBudget() const { return nullptr; }

    // What both line bases do with their block (the card block of the current line, the module block of the
    // legacy line).

    /** Reads MAPPED_DEVICE_ID and MAPPED_CONTROL_IP of the element. */
    void VreadMappingAttributes(const juce::XmlElement& element);

    /** Writes MAPPED_DEVICE_ID unless 0 and MAPPED_CONTROL_IP unless empty; false when a write failed. */
    bool VwriteMappingAttributes(juce::OutputStream& stream) const;

    /** True, with messages 233 to 235 around the IP and the device's name, when the control IP is exactly the
        text. */
    bool VcheckConfigIPUsed(const juce::String& ipAddress, const juce::String& deviceName, juce::String& message) const;

    /** False, with message 224 or 225, when the point is a Dante output of the block and the label is empty or
        the display label of another Dante output; true otherwise. */
    static bool VcheckDanteOutputLabel(const VConnectivityComponent& block, const VIO* point, const juce::String& text,
                                       juce::String& errorText);

    /** The device's names in its bill-of-materials record: the definition's manufacturer and description (null
        without a definition), unless the block carries its own O_MANUFACTURER or O_MODEL; the block's texts as
        they are without a definition. */
    static void VfillBOMNames(VBOMData& record, const VComponent& block, const juce::String* definitionManufacturer,
                              const juce::String* definitionDesc);

    /** The manufacturer (row 20) and model (row 40) rows of the device's block. With a definition: its maker and
        description, read-only; for the maker "Unknown" editable, the block's own O_MANUFACTURER and O_MODEL
        standing in when not empty. Without a definition (null texts): the block's own texts, editable. */
    static void VaddMakerAndModelRows(VPropertySet& set, const VComponent& block,
                                      const juce::String* definitionManufacturer, const juce::String* definitionDesc);

    /** The two above for the device's own block, with the texts of its device definition (none without one). */
    void VfillDeviceBOMNames(VBOMData& record) const;
    void VaddDeviceMakerAndModelRows(VPropertySet& set) const;

    /** The device's icon in a drawing, under the block's name bar: listed with the writer, placed at X + origin x
        + 3 and origin y - Y - 19, WIDTH - 4 wide; false when it was not written. */
    static bool VwriteDeviceIconDXF(VDXFDrawing& drawing, int32_t* handle, const VSizableComponent& block,
                                    const juce::String& iconName, juce::Point<int> origin);

    /** The mapped device's Dante channel names (labels before names on the transmit side) onto the block's
        network audio points, by their Dante index; nothing without a Dante interface. */
    void VcopyDanteNamesOnto(VConnectivityComponent& block, int32_t& receiveCount, int32_t& transmitCount) const;

    // The Dante steps of the ONLINE road, as both line bases run them over their block's network audio points.
    // A point's channel number is its position among the block's network audio points of its direction.

    /** Every Dante transmit channel of the block muted (1) or unmuted (0) on the mapped device; nothing without
        a Dante interface. */
    void VsetDanteTransmitMute(const VConnectivityComponent& block, int flag) const;

    /** The block's transmit labels, receive names and receive subscriptions pushed to the mapped device: a label
        or name equal to the channel's current one is not sent; an empty one only when sendEmptyTexts is set.
        A receive point fed by a Dante output of a mapped device subscribes to it, any other is cleared. Nothing
        without a Dante interface. */
    void VdownloadDanteSettings(const VConnectivityComponent& block, bool sendEmptyTexts) const;

    // The ONLINE checks as both line bases answer them through a mapped device of the processor family.

    /** The processor family's firmware state of the mapped device (0: not supported); 0 for any other physical
        device and unmapped. */
    int32_t VgetCastorinFirmwareState() const;

    /** Whether the mapped device of the processor family has a device password, and whether the console is
        logged in to it; false for any other physical device and unmapped. */
    bool VisCastorinPasswordProtected() const;
    bool VisCastorinLoggedIn() const;

private:
    void vregisterWith(VDiscoveredDevice& device);
    void vunregisterFrom(VDiscoveredDevice& device);

    /** The flag of the block's device definition; false without one. */
    bool vdefinitionSays(bool (VDeviceDefinitionFields::*flag)() const noexcept) const;
    /** The MANUFACTURER and DESC of the block's device definition; null texts without one. */
    std::pair<const juce::String*, const juce::String*> vdefinitionMakerAndModel() const;
    /** Marks the block modified after a mapping change. */
    void vmarkBlockModified();

    VConnectivityComponent* deviceBlock = nullptr; // the line base itself; none for other devices
    int64_t mappedDeviceID = 0;             // MAPPED_DEVICE_ID
    VDiscoveredDevice* physicalDevice = nullptr; // not owned
    juce::String mappedControlIP;           // MAPPED_CONTROL_IP
    int64_t controlID = 0;
    std::unique_ptr<VDeviceGenericParameterID> deviceAttributes;
    bool onlineFlag = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBaseDevice)
};
