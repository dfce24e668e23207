#pragma once

#include "devices/VBaseDevice.h"
#include "model/VCardConnectivityComponent.h"

class VTenoroDeviceDefinition;

/** The base of every project device of the current families: the block of the project's system view with its
    points and I/O cards, joined with the device base (mapping, control IP, documents). With the device base
    it answers the device questions from its Tenoro device definition, reads and writes the attributes every device element shares
    (MAPPED_DEVICE_ID, MAPPED_CONTROL_IP after those of the card block), checks control-IP clashes and Dante
    output labels, and copies the mapped device's Dante channel names onto its network audio points.

    Created by the object factory and owned by the project; message thread only. */
class VTenoroBaseDevice : public VCardConnectivityComponent, public VBaseDevice
{
public:
    explicit VTenoroBaseDevice(VDiscoveredDevice* mappedDevice = nullptr);
    ~VTenoroBaseDevice() override;

    /** The card block's initialisation, flag bit 0 and the three point element lists of seven names. */
    void VobjectInitialize() override;

    /** The card block's reading (attributes, documents, points, cards), then the mapping of a positive id. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** The card block's attributes, then MAPPED_DEVICE_ID and MAPPED_CONTROL_IP. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The card block's attributes, then MAPPED_DEVICE_ID unless 0 and MAPPED_CONTROL_IP unless empty. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The block's rows, then the manufacturer (20) and model (40) rows: the definition's MANUFACTURER and DESC,
        read-only unless the maker is "Unknown" (then a non-empty O_MANUFACTURER or O_MODEL stands in); the
        block's own texts, editable, without a definition. False, with no device rows, when the block's rows
        failed. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The block's drawing, then the device icon (VgetDeviceIconName) under its name bar; false when the icon was
        not written. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** The definition's MANUFACTURER and DESC into the record (a non-empty O_MANUFACTURER or O_MODEL in their
        place; both texts as they are without a definition), then the block's records. Nothing without a record. */
    void VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                      int32_t& itemCounter, int32_t& cableCounter) override;

    /** The block's marks, then the same on every document. */
    bool VsetModifiedRecursive(bool value) override;

    /** A Dante output may not take an empty label nor the label of another Dante output of the device (messages
        224 and 225); other points go to the block's check. */
    bool VvalidateLabelChange(bool propagate, VIO* source, const juce::String& text,
                              juce::String& errorText) override;

    /** A label change stops at the device. */
    bool VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text) override;
    bool VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text) override;

    uint16_t VgetOwnerDeviceCompID() const override { return VgetCompID(); }

    /** The device base's answer, for the block's question too. */
    bool VisConfigIPUsed(const juce::String& ipAddress, juce::String& message) override
    {
        return VBaseDevice::VisConfigIPUsed(ipAddress, message);
    }

    /** The definition's flag, or a Dante option the definition offers with its card fitted. */
    bool VsupportConfigMapping() const override;

    juce::String VgetDeviceIconName() const override;

    int32_t VgetNumInputs() const override;
    int32_t VgetNumOutputs() const override;
    int32_t VgetNumNetworkInputs() const override;
    int32_t VgetNumNetworkOutputs() const override;
    int32_t VgetNumLogicInputs() const override;
    int32_t VgetNumLogicOutputs() const override;

    // --- the Dante steps of the ONLINE road over the block's network audio points ---------------------------

    /** The Dante part of every download: transmit labels, receive names (both sent even when empty) and receive
        subscriptions; true, the arguments untouched. The devices with a download of their own run it last. */
    bool VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                   juce::String& message) override;

    // --- the ONLINE checks, through the mapped physical device ----------------------------------------------

    /** The processor family's firmware state (0: not supported), 2 for a Dante device, 0 otherwise. */
    int32_t VgetDeviceFirmwareState() const;

    /** The processor family's answers; false for any other physical device and unmapped. */
    bool VisDevicePasswordProtected() const;
    bool VisDeviceLoggedIn() const;

    /** The ONLINE checks of the line: a firmware state other than 0, and no device password or logged in. */
    bool VisDeviceFirmwareSupported() const override { return VgetDeviceFirmwareState() != 0; }
    bool VisDeviceLoginSatisfied() const override { return ! VisDevicePasswordProtected() || VisDeviceLoggedIn(); }

    /** CONTROL_PROTOCOL of the definition; 9999999 without a Tenoro device definition. */
    int32_t VgetControlProtocolID() const;

    /** The Tenoro device definition of the block, or none. */
    const VTenoroDeviceDefinition* VgetTenoroDeviceDefinition() const;

protected:
    /** The size of the block at initialisation: 200 x 300 unless a device sets its own in its constructor. */
    void VsetDefaultSize(int32_t width, int32_t height) noexcept
    {
        defaultWidth = width;
        defaultHeight = height;
    }

    /** Writes "\n<tag", the element body and "\n</tag>"; false at the first failed write. */
    bool VwriteDeviceElement(juce::OutputStream& stream, const char* tag, bool full, int32_t a, int32_t b) const;

    /** The budget the device's maxima and module ids come from: its definition's device processor. */
    const VProcessorBudgetFields* VgetProcessorBudget() const override;

private:
    int32_t defaultWidth = 200;
    int32_t defaultHeight = 300;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroBaseDevice)
};
