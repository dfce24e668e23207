#pragma once

#include "VSetupScreensTestSupport.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VModelRegistration.h"
#include "support/VFakeDanteSide.h"

// What the Dante setup tests share: a stand-alone Dante device whose identity, channel tables and capability
// the test writes and which records every Dante request it is given, and the device object the dialogs and
// screens are attached to.

class VSetupFakeDanteSide : public VFakeDanteSide
{
public:
    VSetupFakeDanteSide(const juce::String& deviceName, int receive, int transmit)
        : VFakeDanteSide(deviceName, receive, transmit)
    {
        for (int channel = 0; channel < 128; ++channel)
        {
            receiveNames.add("Rx" + juce::String(channel + 1));
            muteStates.add(false);
        }
    }

    uint32_t VgetDanteCapabilityMask() const override { return capabilityMask; }
    juce::String VgetDanteVendorName() const override { return "Simulated Audio"; }
    juce::String VgetDanteProductType() const override { return "Stagebox"; }
    juce::String VgetDanteProductVersion() const override { return "2.1.0"; }
    juce::String VgetDanteModelName() const override { return "SB-16"; }
    juce::String VgetDanteSoftwareVersion() const override { return "4.2.1"; }
    juce::String VgetDanteFirmwareVersion() const override { return "4.0.9"; }
    const juce::StringArray* VgetDanteReceiveChannelNames() const override { return &receiveNames; }
    juce::String VgetDanteReceiveChannelName(int32_t channel) const override { return receiveNames[channel]; }
    const juce::Array<bool>* VgetDanteTransmitChannelMuteStates() const override { return &muteStates; }
    bool VgetDanteTransmitChannelMuteState(int32_t channel) const override { return muteStates[channel]; }
    juce::String VgetDanteTransmitChannelLabel(int32_t channel) const override { return transmitLabels[channel]; }

    void VconfigSetDeviceName(const juce::String& newName) override { requests.add("name " + newName); }
    void VsendDeviceIdentify() override { requests.add("identify"); }
    void VsendDeviceSoftReset() override { requests.add("reset"); }
    void VconfigSetDeviceReceiveChannelName(int32_t channel, const juce::String& text) override
    {
        requests.add("rxname " + juce::String(channel) + " '" + text + "'");
    }
    void VconfigSetDeviceTransmitChannelLabel(int32_t channel, const juce::String& text) override
    {
        requests.add("label " + juce::String(channel) + " '" + text + "'");
    }
    void VconfigSetDeviceTransmitChannelMute(int32_t channel, bool mute) override
    {
        requests.add("mute " + juce::String(channel) + " " + juce::String((int) mute));
    }

    /** The device reports a transmit channel's mute state, as the network would. */
    void vreportMute(int channel, bool muted)
    {
        muteStates.set(channel, muted);
        VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteTransmitChannelMuteChanged(true, channel, muted); });
    }
    /** The device reports a receive channel's name. */
    void vreportReceiveName(int channel, const juce::String& channelName)
    {
        receiveNames.set(channel, channelName);
        VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) {
            l.VdanteReceiveChannelNameChanged(true, channel, channelName);
        });
    }

    uint32_t capabilityMask = 2;
    juce::StringArray receiveNames;
    juce::Array<bool> muteStates;
};

class VDanteSetupTest : public VSetupScreensTest
{
public:
    static void SetUpTestSuite()
    {
        VSetupScreensTest::SetUpTestSuite();
        vregisterModelClasses(VObjectFactory::VgetInstance());
        vregisterDevicesClasses(VObjectFactory::VgetInstance());
    }

protected:
    /** A device object of the Dante view for the fake, as the view makes it. */
    static std::unique_ptr<VDanteConnectionDetailDevice> vmakeDanteObject(VSetupFakeDanteSide& side)
    {
        return vcreateObjectAs<VDanteConnectionDetailDevice>(702000, nullptr, static_cast<VDiscoveredDevice*>(&side));
    }

    /** The messages of the boxes asked, in order. */
    juce::StringArray vaskedMessages() const
    {
        juce::StringArray messages;
        for (const auto& asked : boxes.getAsked())
            messages.add(asked.message);
        return messages;
    }
};
