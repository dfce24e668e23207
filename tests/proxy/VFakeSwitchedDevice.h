#pragma once

#include "identities/VDeviceID.h"
#include "proxy/VPhysicalDevice.h"

// A discovered device for the ONLINE switch's tests and benchmarks: online, ready, a failed download and a
// progress that the caller sets on the message thread, each change reported to the device's listeners.

/** The setters report the change to the listeners, as the device's action broadcasts do. */
class VFakeSwitchedDevice : public VPhysicalDevice
{
public:
    explicit VFakeSwitchedDevice(const juce::String& deviceName) { identity.VsetName(deviceName); }
    ~VFakeSwitchedDevice() override
    {
        listeners.call([this](VPhysicalDeviceStatusListener& l) { l.VphysicalDeviceDeleted(this); });
    }

    juce::String VgetDeviceName() const override { return identity.VgetName(); }
    const VDeviceID* VgetDeviceIDRecord() const override { return &identity; }
    bool VisOnline() const override { return online; }
    bool VisDeviceReady() const override { return ready; }
    bool VhasDownloadFailed() const override { return failed; }
    void VaddPhysicalDeviceStatusListener(VPhysicalDeviceStatusListener* l) override { listeners.add(l); }
    void VremovePhysicalDeviceStatusListener(VPhysicalDeviceStatusListener* l) override { listeners.remove(l); }

    void VsetReady()
    {
        ready = true;
        identity.VclearProgress();
        listeners.call([this](VPhysicalDeviceStatusListener& l) { l.VphysicalDeviceReadyStatusChanged(this, true); });
    }
    void VsetProgress(double value)
    {
        identity.VsetProgress("loading", value);
        listeners.call([this](VPhysicalDeviceStatusListener& l) { l.VphysicalDeviceProgressChanged(this); });
    }
    int VlistenerCount() const { return listeners.size(); }

    VDeviceID identity;
    bool online = true, ready = false, failed = false;
    juce::ListenerList<VPhysicalDeviceStatusListener> listeners;
};
