#pragma once

#include "devices/VPanelDevice.h"

/** A touch panel of the processor family: pages of VControlPanelTouchContainer (element TOUCH_PANEL), written
    as CASPANEL_TOUCH_DEVICE; its kind is VPanelDeviceKinds::touch. Created by the object factory and owned by the project; message thread only. */
class VCastorinTouchDevice : public VPanelDevice<VCastorinDevice>
{
public:
    explicit VCastorinTouchDevice(VDiscoveredDevice* mappedDevice = nullptr)
        : VPanelDevice(VPanelDeviceKinds::touch, mappedDevice)
    {
    }

    /** The panel file of a download (VsavePanelDeviceXML). */
    bool VsaveTouchDeviceXML(const juce::File& target) const { return VsavePanelDeviceXML(target); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinTouchDevice)
};
