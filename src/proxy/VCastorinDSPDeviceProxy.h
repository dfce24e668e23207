#pragma once

#include "compiler/VCurrentValueImage.h"
#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "devices/VDiscoveredDevice.h"
#include "model/VDSPDownloadImages.h"
#include "proxy/VCastorinDeviceProxy.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <vector>
#include <memory>

class VDSPProxy;
class VDSPProxyManager;

/** The proxy of a processor of the family. Beside the family's commands it keeps a copy of the design the
    processor holds (netlist, schematic, the 70 preset slots, the 3rd-party control configuration) in memory and
    in the device's cache files, downloads a new design and verifies it (commands 11 and 12), checks the device's
    design when it comes online or announces a change (commands 6 and 8), recalls presets (18) and reads the
    current parameter values into the DSP parameter proxies (13), after every check and download and then every
    DSP_PERIODIC_READ seconds.

    Created and owned by VCastorinDeviceProxyManager. Commands run on pooled workers, several at once: a design
    check and a download are exclusive (the online-check flag; a download waits for a running check), and the
    caches are replaced whole under the cache lock, so the accessors answer a consistent snapshot on any thread.
    The timer ticks on the message thread and only posts the periodic read, never while a download runs. */
class VCastorinDSPDeviceProxy : public VCastorinDeviceProxy
{
public:
    /** What the record's NETLIST_SIZE holds after a download: the netlist block. */
    static constexpr uint32_t netlistBlockSize = 4096;
    /** CPU action sent with 1 after a download. */
    static constexpr uint16_t initialiseCPUCommand = 0x0050;
    /** The current-value image (VCurrentValueImage): a preset slot, byte 0 zero when in use, values from byte
        4608. */
    static constexpr size_t currentValueImageSize = VCurrentValueImage::imageSize;
    static constexpr size_t currentValueOffset = VCurrentValueImage::valuesOffset;
    /** A preset enable-mask byte of an unused slot. */
    static constexpr uint8_t presetUnused = 0xFF;

    explicit VCastorinDSPDeviceProxy(std::unique_ptr<VDeviceID> record);
    ~VCastorinDSPDeviceProxy() override;

    /** The DSP parameter proxies' manager the current values go to; the console's when null (tests give theirs). */
    void VsetDSPProxyManager(VDSPProxyManager* manager) noexcept { managerOverride.store(manager); }

    using VCastorinDeviceProxy::VperformRemoteCommand;
    /** 11 and 12: netlist, schematic, presets, 3rd-party configuration and the device name; 12 forces. */
    bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3, juce::var a4,
                               juce::var a5) override;
    /** 18: recall the preset of that number. */
    bool VperformRemoteCommand(int32_t command, juce::var a1) override;
    /** 6 online action, 7 offline action, 8 design check, 13 current values. */
    bool VperformRemoteCommand(int32_t command) override;

    /** The design check: reads what differs from the caches (all of it when forced), applies the current values
        when asked and, with updateRecord, stores what it read in the record and the cache files. A check that
        runs already makes this one answer true at once. */
    bool vcheckDSPDeviceOnlineAction(bool forceRead, bool applyValues, bool updateRecord);
    /** The download of a design and its verification (commands 11, 12); waits for a running design check. */
    bool vloadDeviceNetlistPresetSchematic(VDSPCastorinNetlist* netlist, VDSPCastorinPreset* preset,
                                           VDSPCastorinSchematic* schematic, VDSPCastorin3rdPartyControlConfig* config,
                                           const juce::String& name, bool force);
    /** Reads the current values and applies them (command 13). */
    bool vsyncDSPData();
    /** A parameter report's current-value read: command 13 posted to a worker unless one is posted and has not
        started yet. A burst of reports (a knob turned on the front panel) thus gives one read, and one more that
        starts after the first has begun and reads what came meanwhile. False when no worker took the post. */
    bool VpostCurrentValueRead();
    /** Gives every parameter of the cached netlist its value from the image, in one batch of the DSP proxy
        manager (VDSPProxyManager::VapplyDeviceValues); the proxies made for it are held. False, and nothing
        applied, when the image is refused (VCurrentValueImage::Vdecode). */
    bool vapplyDeviceCurrentValueToDSPProxy(const uint8_t* image, size_t size);
    /** Gives back the user references on the parameter proxies this proxy holds. */
    void vreleaseParameterProxies();

    /** The family's tick, then the periodic read. */
    void VtickTimer() override;

    // --- the caches: snapshots, safe on any thread ------------------------------------------------------------------
    VDSPCastorinNetlist::Ptr VgetCachedNetlist() const;
    VDSPCastorinSchematic::Ptr VgetCachedSchematic() const;
    VDSPCastorinPreset::Ptr VgetCachedPresets() const;
    VDSPCastorin3rdPartyControlConfig::Ptr VgetCached3rdPartyConfig() const;
    /** A copy of the cached schematic's bytes; false when none is cached. */
    bool VgetCachedSchematicData(juce::MemoryBlock& data) const;
    /** NETLIST_HASH and SCHEMATIC_HASH of the record; empty without a processor-family record. */
    juce::String VgetNetlistHash() const;
    juce::String VgetSchematicHash() const;

    /** One parameter's value as the device last reported it (what the mapped project device copies back). */
    using VCurrentValue = VDiscoveredDevice::VCurrentValue;
    /** The values of the device's last current-value read, by the cached netlist's parameter index; false (and
        nothing added) before a read of this design. */
    bool VcopyCurrentValues(std::vector<VCurrentValue>& values) const;

    bool VisDownloadRunning() const noexcept { return downloadRunning.load(); }
    int32_t VgetSyncPhase() const noexcept { return syncPhase.load(); }
    int32_t VgetHeldParameterCount() const;

private:
    /** The check with the online-check flag already held by the caller. */
    bool vcheckDesign(bool forceRead, bool applyValues, bool updateRecord);
    bool vtransferDesign(const VCastorinDeviceID& record, VDSPCastorinNetlist& netlist, VDSPCastorinPreset& preset,
                         VDSPCastorinSchematic& schematic, VDSPCastorin3rdPartyControlConfig& config, bool designChanged,
                         bool thirdParty, const juce::StringArray& newHashes, const juce::StringArray& cachedHashes,
                         const uint8_t* mask);
    bool vverifyDesign(const VCastorinDeviceID& record, const VDSPCastorinNetlist& netlist,
                       const VDSPCastorinSchematic& schematic, const VDSPCastorin3rdPartyControlConfig& config,
                       bool designChanged, bool thirdParty, const juce::StringArray& newHashes);
    VDSPProxyManager& vmanager() const;
    int32_t vfreshPhase(int32_t period) const;

    mutable juce::CriticalSection parameterListLock;
    juce::Array<VDSPProxy*> heldProxies;

    mutable juce::CriticalSection cacheLock;
    VDSPCastorinNetlist::Ptr cachedNetlist;
    VDSPCastorinSchematic::Ptr cachedSchematic;
    VDSPCastorin3rdPartyControlConfig::Ptr cached3rdParty;
    VDSPCastorinPreset::Ptr cachedPresets;
    /** The last current-value image read from the device, and the netlist it was read for. */
    std::vector<uint8_t> lastCurrentValues;
    VDSPCastorinNetlist::Ptr lastCurrentValuesNetlist;

    std::atomic<int32_t> syncPhase { 0 };
    std::atomic<bool> downloadRunning { false };
    /** A report's read is posted and has not started. */
    std::atomic<bool> reportReadPosted { false };
    std::atomic<VDSPProxyManager*> managerOverride { nullptr };
    /** Whether held proxies came from the console's manager (which may be gone at shutdown). */
    std::atomic<bool> heldFromSingleton { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinDSPDeviceProxy)
};
