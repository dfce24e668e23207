#pragma once

#include "devices/VCastorinDevice.h"

/** A site master of the processor family: its documents are web panel pages (WEB_PANEL); it has no DSP schematic and takes part in the ONLINE road only through the Dante steps. Written as CASTORIN_SITE_MASTER_DEVICE. Created by the object factory and owned by the project; message thread only. */
class VCastorinSMDevice : public VCastorinDevice
{
public:
    explicit VCastorinSMDevice(VDiscoveredDevice* mappedDevice = nullptr);

    /** "\n<CASTORIN_SITE_MASTER_DEVICE", the element body, "\n</CASTORIN_SITE_MASTER_DEVICE>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** One editor (220013) per web page in display order, up to the first gap; multiPage 1; true. */
    bool VcreateObjectEditor(VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors) override;

    /** The editor of one of the device's web pages; none for any other object. */
    VBaseObject* VcreateObjectEditorForChild(VBaseObject* owner, VBaseObject* child) override;

    /** A web page (130015) without a name of the device's giving. */
    VBaseObject* VcreateDefaultChild() override;

    /** Needs a mapped site-master physical device; otherwise messages 12, the NAME and 15 with a line break are
        appended, the code becomes 2 and the answer is false. */
    bool VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                   juce::String& message) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinSMDevice)
};
