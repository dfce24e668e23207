#pragma once

#include "devices/VPanelDevice.h"

/** A PC panel of the processor family: pages of VControlPanelPCContainer (element PC_PANEL), written as
    CASPANEL_PC_DEVICE; its kind is VPanelDeviceKinds::pc. Created by the object factory and owned by the project; message thread only. */
class VCastorinPCDevice : public VPanelDevice<VCastorinDevice>
{
public:
    explicit VCastorinPCDevice(VDiscoveredDevice* mappedDevice = nullptr)
        : VPanelDevice(VPanelDeviceKinds::pc, mappedDevice)
    {
    }

    /** The panel file of a download (VsavePanelDeviceXML). */
    bool VsavePCDeviceXML(const juce::File& target) const { return VsavePanelDeviceXML(target); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinPCDevice)
};
