#pragma once

#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "identities/VDeviceID.h"
#include "model/VDSPDownloadImages.h"
#include "model/VIO.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VCastorinMiniPhysicalDevice.h"
#include "proxy/VCastorinPCPhysicalDevice.h"
#include "proxy/VCastorinTouchPhysicalDevice.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VTenoroControlPhysicalDevice.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdint>

// Small physical devices for the tests of the ONLINE road: an identity, an online flag, a Dante side with
// channel names, scripted answers of the processor family, and a log of every request the devices send.

/** A physical device of the kind Base with an identity of that id and name. With its Dante side on (dante) it has
    as many channels as names (128 unless a test sets its own). Every Dante request and every download is logged
    as one line ("mute 0 1", "label 2 Out 3", "connect 0 Stage-Box Out 3", "load ..."). */
template <typename Base>
class VFakePhysical : public Base
{
public:
    VFakePhysical(int64_t id, const juce::String& deviceName)
    {
        identity.VsetID(id);
        identity.VsetName(deviceName);
        for (int channel = 0; channel < 128; ++channel)
        {
            transmitNames.add({});
            receiveNames.add({});
        }
    }

    const VDeviceID* VgetDeviceIDRecord() const override { return &identity; }
    bool VisOnline() const override { return online; }
    bool VhasDanteProxy() const override { return dante; }

    juce::String VgetDanteDeviceName() const override { return dante ? danteName : juce::String(); }
    int64_t VgetDanteSamplingRate() const override { return sampleRate; }
    int32_t VgetDanteNumberOfTransmitChannels() const override { return dante ? transmitNames.size() : 0; }
    int32_t VgetDanteNumberOfReceiveChannels() const override { return dante ? receiveNames.size() : 0; }
    const juce::StringArray* VgetDanteTransmitChannelNames() const override { return dante ? &transmitNames : nullptr; }
    const juce::StringArray* VgetDanteTransmitChannelLabels() const override { return dante ? &transmitLabels : nullptr; }
    const juce::StringArray* VgetDanteReceiveChannelNames() const override { return dante ? &receiveNames : nullptr; }

    void VconfigSetDeviceTransmitChannelMute(int32_t channel, bool mute) override
    {
        log.add("mute " + juce::String(channel) + " " + juce::String(mute ? 1 : 0));
    }
    void VconfigSetDeviceTransmitChannelLabel(int32_t channel, const juce::String& label) override
    {
        log.add("label " + juce::String(channel) + " " + label);
    }
    void VconfigSetDeviceReceiveChannelName(int32_t channel, const juce::String& channelName) override
    {
        log.add("name " + juce::String(channel) + " " + channelName);
    }
    void VconfigConnectDeviceReceiveChannel(int32_t channel, const juce::String& device, const juce::String& label) override
    {
        log.add("connect " + juce::String(channel) + " " + device + " " + label);
    }
    void VconfigClearDeviceReceiveChannel(int32_t channel) override { log.add("clear " + juce::String(channel)); }

    /** The lines of the log that start with the text. */
    juce::StringArray VlogOf(const juce::String& start) const
    {
        juce::StringArray lines;
        for (const auto& line : log)
            if (line.startsWith(start))
                lines.add(line);
        return lines;
    }

    VDeviceID identity;
    bool online = true;
    bool dante = false;
    juce::String danteName;
    int64_t sampleRate = 0;
    juce::StringArray transmitNames;   // 128 empty names, unless a test sets its own
    juce::StringArray transmitLabels;
    juce::StringArray receiveNames;
    juce::StringArray log;
};

/** The processor family's answers to the ONLINE checks. */
template <typename Base>
class VFakeCastorin : public VFakePhysical<Base>
{
public:
    using VFakePhysical<Base>::VFakePhysical;

    bool VisLoggedIn() const override { return loggedIn; }
    bool VisPasswordProtected() const override { return passwordProtected; }
    int32_t VgetFirmwareState() const override { return firmwareState; }

    bool loggedIn = true;
    bool passwordProtected = false;
    int firmwareState = 2;
    bool acceptsLoads = true;
};

/** A processor that reports design hashes and records the downloads it is handed. */
class VFakeProcessor : public VFakeCastorin<VCastorinDSPPhysicalDevice>
{
public:
    using VFakeCastorin::VFakeCastorin;

    juce::String VgetNetlistHash() const override { return netlistHash; }
    juce::String VgetSchematicHash() const override { return schematicHash; }

    bool VloadDeviceNetlistPresetSchematic(const VDSPCastorinNetlist::Ptr& netlist, const VDSPCastorinPreset::Ptr& presets,
                                           const VDSPCastorinSchematic::Ptr& schematic,
                                           const VDSPCastorin3rdPartyControlConfig::Ptr& thirdParty,
                                           const juce::String& deviceName, bool replace) override
    {
        log.add("load " + deviceName + (replace ? " replace" : "")
                + (netlist != nullptr && presets != nullptr && schematic != nullptr && thirdParty != nullptr
                       ? " with images"
                       : " without images"));
        heldNetlist = netlist;
        heldSchematic = schematic;
        return acceptsLoads;
    }

    bool VgetDeviceCurrentValues(std::vector<VCastorinDSPDeviceProxy::VCurrentValue>& values) const override
    {
        if (deviceValues.empty())
            return false;
        values.insert(values.end(), deviceValues.begin(), deviceValues.end());
        return true;
    }

    juce::String netlistHash;
    juce::String schematicHash;
    /** What the device reports as its current values; none: not read yet. */
    std::vector<VCastorinDSPDeviceProxy::VCurrentValue> deviceValues;
    VDSPCastorinNetlist::Ptr heldNetlist;
    VDSPCastorinSchematic::Ptr heldSchematic;
};

/** A touch or PC panel that keeps the panel file and the image list it is handed. */
template <typename Base>
class VFakePanel : public VFakeCastorin<Base>
{
public:
    using VFakeCastorin<Base>::VFakeCastorin;

    bool VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration,
                                const VCastorinPanelImageConfig::Ptr& images, const juce::String& deviceName) override
    {
        this->log.add("load " + deviceName);
        heldConfig = configuration;
        heldImages = images;
        return this->acceptsLoads;
    }

    /** The bytes of the panel file the panel was handed. */
    juce::String VheldText() const
    {
        return heldConfig != nullptr ? juce::String::fromUTF8(reinterpret_cast<const char*>(heldConfig->VgetData()),
                                                              static_cast<int>(heldConfig->VgetLength()))
                                     : juce::String();
    }

    VCastorinPanelConfig::Ptr heldConfig;
    VCastorinPanelImageConfig::Ptr heldImages;
};

using VFakeTouchPanel = VFakePanel<VCastorinTouchPhysicalDevice>;
using VFakePCPanel = VFakePanel<VCastorinPCPhysicalDevice>;

class VFakeMiniPanel : public VFakeCastorin<VCastorinMiniPhysicalDevice>
{
public:
    using VFakeCastorin::VFakeCastorin;

    bool VloadDeviceMiniPanelConfig(const VCastorinMiniPanelConfig::Ptr& configuration,
                                    const VDSPCastorinSchematic::Ptr& schematic, const juce::String& deviceName) override
    {
        log.add("load " + deviceName);
        heldConfig = configuration;
        heldSchematic = schematic;
        return acceptsLoads;
    }

    VCastorinMiniPanelConfig::Ptr heldConfig;
    VDSPCastorinSchematic::Ptr heldSchematic;
};

class VFakeControlPanel : public VFakeCastorin<VTenoroControlPhysicalDevice>
{
public:
    using VFakeCastorin::VFakeCastorin;

    bool VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration, const VCastorinPanelImageConfig::Ptr&,
                                const juce::String& deviceName) override
    {
        log.add("load " + deviceName);
        heldConfig = configuration;
        return acceptsLoads;
    }

    VCastorinPanelConfig::Ptr heldConfig;
};

using VFakeDantePhysical = VFakePhysical<VDantePhysicalDevice>;
using VFakeOtherPhysical = VFakePhysical<VPhysicalDevice>;

/** The lines of a log on one line, for a failure message. */
inline juce::String vjoin(const juce::StringArray& lines)
{
    return lines.joinIntoString(" | ");
}

/** The factory ids of an analog and a Dante audio point. */
constexpr int32_t vanalogPointID = 280004;
constexpr int32_t vdantePointID = 280002;

/** Points of the kinds ('A' an analog point, 'D' a Dante point) appended to the device's points of that
    direction, numbered on from those it has. */
template <typename PointArray>
void vaddTestPoints(VBaseObject& device, const juce::String& kinds, int32_t direction, PointArray& points)
{
    for (const auto kind : kinds)
    {
        auto* point = dynamic_cast<VIO*>(VBaseObject::VcreateObject(kind == 'D' ? vdantePointID : vanalogPointID, &device, nullptr));
        ASSERT_NE(point, nullptr);
        point->VsetDirection(direction);
        point->VsetIndex(static_cast<int32_t>(points.size()));
        points.emplace_back(point);
    }
}

/** A device the test made itself, prepared as the factory prepares one for the project: owned by it,
    initialised and named (the caller adds it). */
template <typename Device>
Device* vprepareForProject(Device* device, VBaseObject& project, const juce::String& name)
{
    device->VsetOwner(&project);
    device->VobjectInitialize();
    device->VsetName(name);
    return device;
}
