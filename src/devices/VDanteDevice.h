#pragma once

#include "devices/VTenoroBaseDevice.h"

/** A Dante audio-network device in a project: its inputs stand for the Dante receive channels, its outputs for
    the transmit channels (card slot 1) and its network points for its Dante interfaces (card slot 6). It follows
    the channel counts its mapped device reports. Written as DANTE_DEVICE, with one DEV_ATTR element per device
    attribute when it has an attribute list. Created by the object factory and owned by the project; message
    thread only. */
class VDanteDevice : public VTenoroBaseDevice
{
public:
    explicit VDanteDevice(VDiscoveredDevice* mappedDevice = nullptr);

    /** As the line base, and the input and output counts of slot 1 become editable rows. */
    void VobjectInitialize() override;

    /** The line base's attributes; a file whose DEVICE_IO_CARD is the custom card (600000) that the channel
        counts make gets that card back as master card, so that its counts are read with it. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The body as the line base reads it, the mapping, then the DEV_ATTR children when there is a list. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** "\n<DANTE_DEVICE", the body, the DEV_ATTR elements, "\n</DANTE_DEVICE>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** A custom master card with the interfaces (a negative count: the mapped device's) as inputs of slot 6 and
        the receive and transmit channels as inputs and outputs of slot 1; false when the card refuses them. */
    virtual bool VsetDanteChannelCounts(int32_t interfaceCount, int32_t receiveCount, int32_t transmitCount);

    /** The card of a device made from a discovered Dante device, from three values of its Dante identity: its
        interface count and its receive and transmit channel counts; the points are rebuilt from it. False when
        the card refuses them. */
    bool VsetupIOCard(int32_t interfaceCount, int32_t receiveCount, int32_t transmitCount);

    /** Without config mapping always online; with it only when the mapped device is online. */
    bool VisMappedDeviceOnline() const override;

    /** The Dante part of the current line, then, for a model addressed by its control IP with a control IP set
        and a protocol, the device's protocol processing registered with the generic protocol service; a
        registration that fails is a warning (code 1 unless 2) and the download still counts as done. */
    bool VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                   juce::String& message) override;

    /** The list made on first use from the device attributes of the model's protocol; none while the model has no
        protocol or the protocol defines no device attribute (the next call tries again). */
    VDeviceGenericParameterID* VgetDeviceGenericParameterID() const override;

    /** The protocol definition that the model's CONTROL_PROTOCOL names; none for 9999999 and for an id that the
        definition libraries do not hold. */
    const VGenericProtocolDefinition* VgetGenericProtocolDefinition() const override;

    int32_t VgetNetworkViewGUIObjectID() const override { return 410007; }
    juce::String VgetManufacturerName() const override { return "Unknown"; }

    /** The mapped device reports new channel counts: the points follow, and a change message goes out. */
    void VdanteChannelCountChanged(int receiveCount, int transmitCount) override;

    /** Each output point's LBL, up to NUM_OUT_IO and 128: the channel's label when not empty, else its name. */
    void VsetOutputLabels(const juce::StringArray& names, const juce::StringArray& labels);

    /** Each input point's LBL, up to NUM_IN_IO and 128: the channel's name. */
    void VsetInputLabels(const juce::StringArray& names);

    /** Control panel pages from the model's CHILD_CONTAINER_TEMPLATE: the embedded resource of that name, else the file of that name in the
        user's template folder; the last page made, or none. A template name with a path separator or ".." is
        refused. */
    VBaseObject* VcreateDefaultChild() override;

    /** One run-time control display (215000) per control panel page, in display order from 0 until an order
        has no child, each page's NAME beside it; a page whose display cannot be made is left out. True. */
    bool VcreateObjectControlPanel(VBaseObject* displayOwner, juce::Array<VBaseObject*>& displays,
                                   juce::StringArray& names) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDevice)
};

/** The icon resource of a Dante maker by its 64-bit manufacturer id (the maker's name in ASCII bytes, from the
    least or the most significant byte); the empty text for a maker without an icon. */
juce::String vgetDanteManufacturerIconName(int64_t manufacturerID);
