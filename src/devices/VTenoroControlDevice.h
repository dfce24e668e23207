#pragma once

#include "devices/VPanelDevice.h"

/** A control device of the current line: pages of VTenoroControlPanelContainer (element TENORO_PANEL), written
    as TENORO_CONTROL_DEVICE; its kind is VPanelDeviceKinds::control. Created by the object factory and owned by the project; message thread only. */
class VTenoroControlDevice : public VPanelDevice<VTenoroBaseDevice>
{
public:
    explicit VTenoroControlDevice(VDiscoveredDevice* mappedDevice = nullptr)
        : VPanelDevice(VPanelDeviceKinds::control, mappedDevice)
    {
    }

    /** The panel file of a download (VsavePanelDeviceXML). */
    bool VsaveTenoroControlDeviceXML(const juce::File& target) const { return VsavePanelDeviceXML(target); }

    /** The device's pages alone (and the editing attributes), without the device element, as a universal control
        design file (XML_TYPE 3); the modified flags stay as they are. */
    bool VexportUniversalControlDesign(const juce::File& target) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroControlDevice)
};
