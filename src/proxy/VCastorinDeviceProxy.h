#pragma once

#include "model/VDSPDownloadImages.h"
#include "proxy/VDeviceProxy.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class VCastorinDeviceID;
class VCastorinFirmware;
class VCastorinNetworkConfig;
class VCastorinPanelConfig;
class VCastorinPanelImageConfig;
class VCastorinService;
class VTenoroDeviceDefinition;

/** The live mirror of one discovered device of the processor family (processors, touch, mini and PC panels,
    site masters, control devices): the device proxy with the family's remote commands (reset, rename, flash,
    mute, password, network tests, clearing the user data, the firmware upgrade with read-back), the login
    against the device password, the firmware state and the capabilities of the device's definition.

    Created by VCastorinDeviceProxyManager through the object factory and owned by it; its kinds add the
    commands of their device. Commands run on pooled workers or the caller's thread, the identity record is
    replaced on the service's threads: the record is guarded by a lock of its own and every request works on a
    copy, so a command never reads a record that a report is rewriting. */
class VCastorinDeviceProxy : public VDeviceProxy
{
public:
    /** Remote command numbers of the family. */
    enum Command : int32_t
    {
        remoteResetCommand = 0,
        renameCommand = 1,
        flashCommand = 2,
        muteCommand = 3,
        passwordCommand = 4,
        networkSetupCommand = 5,
        onlineCommand = 6,
        offlineCommand = 7,
        recheckCommand = 8,
        tcpTestCommand = 9,
        udpTestCommand = 10,
        downloadCommand = 11,
        forcedDownloadCommand = 12,
        syncCommand = 13,
        clearUserDataCommand = 14,
        panelDownloadCommand = 15,
        miniPanelDownloadCommand = 16,
        controlPanelDownloadCommand = 17,
        presetRecallCommand = 18,
        firmwareCommand = 20
    };

    /** Test states. */
    enum TestState : int32_t { testIdle = 0, testRunning = 1, testPassed = 2, testFailed = 3 };

    /** CPU commands of the simple on/off requests. */
    static constexpr uint16_t flashCPUCommand = 0x000D;
    static constexpr uint16_t muteCPUCommand = 0x002A;
    /** The UDP test fails on this online tick (of onlineTickMs) without an answer: the first tick may come at
        once after the start, so four ticks are 3 to 4 s of silence. */
    static constexpr int32_t udpTestTickLimit = 4;
    /** Firmware types that the image upgrade sends, and their segment sizes. */
    static constexpr int32_t firmwareImage512 = 1;
    static constexpr int32_t firmwareImage4096 = 2;
    static constexpr int32_t firmwareAndroidPackage = 3;
    /** The largest schematic a device holds (docs/device-protocol.md): a larger reported size is refused before
        anything is allocated for it. */
    static constexpr uint32_t maxSchematicSize = 4194304;
    /** How long a download waits for a design check that runs already. */
    static constexpr juce::uint32 checkWaitLimitMs = 60000;

    explicit VCastorinDeviceProxy(std::unique_ptr<VDeviceID> record);
    ~VCastorinDeviceProxy() override;

    /** The service the requests go to; the console's by default (tests and benchmarks give their own). */
    void VsetService(VCastorinService* service) noexcept { serviceOverride.store(service); }

    void VobjectInitialize() override;

    using VBaseProxy::VperformRemoteCommand;
    bool VperformRemoteCommand(int32_t command, juce::var a1) override;
    bool VperformRemoteCommand(int32_t command) override;

    /** Unchanged: false; changed: stored, "c" sent, true. */
    bool VsetProxyOnline(bool online) override;
    /** An equal record changes nothing (false); else it is copied in keeping the login, "a" and "d" are sent
        and the firmware state is computed again. */
    bool VupdateDeviceID(const VDeviceID& record) override;
    /** Copies the record in, keeping the login, without notifications. */
    void VrefreshDeviceID(const VDeviceID& record);
    /** A copy of the identity record, or null without a processor-family record. */
    std::unique_ptr<VCastorinDeviceID> VcopyDeviceRecord() const;

    juce::String VgetDeviceModelName() const override;
    int32_t VgetNetworkViewCardID() const override;
    juce::String VgetDeviceIconName() const override;
    /** "Digital(version) Analog(id:version) Panel(id:version)"; empty without a processor-family record. */
    juce::String VgetDeviceDescription() const override;
    int32_t VgetNumberOfInputs() const override;
    int32_t VgetNumberOfOutputs() const override;
    int32_t VgetNumberOfNetworkInputs() const override;
    int32_t VgetNumberOfNetworkOutputs() const override;
    int32_t VgetNumberOfLogicInputs() const override;
    int32_t VgetNumberOfLogicOutputs() const override;

    /** The device proxy's rule; a change of the online flag then posts command 6 (online) or 7 (offline). */
    void VsetDeviceOnlineStatus(bool online) override;

    // --- login --------------------------------------------------------------------------------------------------
    /** Logs in with the entered text. A device without a password, or a text equal to its password, logs in
        and the text is kept (as its salted hash). A wrong text is never kept; it logs in only when forced by a
        user with super-user rights (force and superUser both true), for this session only. */
    bool VloginDevice(const juce::String& password, bool force, bool superUser);
    /** Forgets the kept login (and a forced one): a protected device is logged out. */
    void VlogoutDevice();
    bool VisLoggedIn() const;
    bool VisPasswordProtected() const;

    // --- definition and firmware state ---------------------------------------------------------------------------
    void VsetDeviceDefinition(const VTenoroDeviceDefinition* definition);
    const VTenoroDeviceDefinition* VgetDeviceDefinition() const noexcept { return definition.load(); }
    /** 0 older in the first number (or no version), 1 older with the same first number, 2 up to date. */
    void VupdateFirmwareState();
    int32_t VgetFirmwareState() const noexcept { return firmwareState.load(); }

    bool VsupportRemoteReset() const;
    bool VsupportPassword() const;
    bool VsupportNetworkTest() const;
    bool VsupportFirmwareUpgrade() const;
    bool VsupportMute() const;
    bool VsupportFlash() const;
    bool VsupportClearAllUserData() const;
    bool VisDanteSupported() const;
    int32_t VgetFirmwareType() const;
    bool VisUpgrading() const;

    // --- heartbeats, progress, tests ------------------------------------------------------------------------------
    /** The six status flags from a heartbeat mask; true and "e" when they changed. */
    bool VsetStatusFlags(uint16_t mask);
    /** A bulk-transfer progress report of the service; "f" every time. */
    void VupdateTransferProgress(bool ignored, bool stepDone, const juce::String& text, double fraction);
    /** The device answered the UDP test: passed, "h". */
    void VsetUDPTestPassed();
    int32_t VgetTCPTestState() const noexcept { return tcpTestState.load(); }
    int32_t VgetUDPTestState() const noexcept { return udpTestState.load(); }
    static int32_t VgetTestGlyph(int32_t state);
    int32_t VgetTCPTestGlyph() const { return VgetTestGlyph(VgetTCPTestState()); }
    int32_t VgetUDPTestGlyph() const { return VgetTestGlyph(VgetUDPTestState()); }
    /** The last rename request, in the states of the tests: running from its posting until the worker sent it
        (passed) or could not (failed, announced with "d"). */
    void VmarkRenameRequested() noexcept { renameState.store(testRunning); }
    int32_t VgetRenameState() const noexcept { return renameState.load(); }

    /** The online count-down, then the UDP test's time-out: one tick of the 1000 ms timer. */
    virtual void VtickTimer();

    /** The exclusive design check of the family (the online-check-in-progress flag). */
    bool VtryStartOnlineCheck() { return VbeginOnlineCheck(); }
    bool VendOnlineCheck() { VDeviceProxy::VendOnlineCheck(); return false; }

    // --- network settings and firmware ---------------------------------------------------------------------------
    /** Command 5: the control interface's and both Dante interfaces' address, gateway, mask and DHCP flag. */
    bool VsetNetworkConfiguration(const VCastorinNetworkConfig& config);
    /** Posts the firmware upgrade (command 20) to a worker. A record without data (a file that was missing, a
        folder or empty) is refused at once with message 211, a post that no worker takes with message 214. */
    bool VloadFirmware(VCastorinFirmware* firmware, juce::String& message);

    // --- direct forms: the same requests on the caller's thread ---------------------------------------------------
    bool VremoteReset();
    bool VrequestNameChange(const juce::String& name);
    bool VflashFrontPanel(bool on);
    bool VsetMute(bool on);
    bool VrequestPasswordChange(const juce::String& password);

    /** The firmware upgrade of an image (type 1: 512-byte segments, type 2: 4096-byte segments): sent, read
        back and compared, then started; "j" once started. Type 3 sends the touch-panel application package. */
    bool vloadDeviceFirmware(int32_t type, const uint8_t* data, int32_t length);
    bool vloadAndroidDeviceFirmware(int32_t type, const uint8_t* data, int32_t length);

    /** The last download command (a design, a panel's files, a mini panel's configuration) ended with false;
        cleared when the next one is posted or starts. The ONLINE switch reads it, so that a load that failed is
        named at once and not after the stall time. */
    bool VhasDownloadFailed() const noexcept { return downloadFailed.load(); }
    void VclearDownloadFailed() noexcept { downloadFailed.store(false); }

protected:
    VCastorinService& vservice() const;
    /** Keeps a download command's result for VhasDownloadFailed and hands it back. */
    bool vnoteDownloadResult(bool loaded) noexcept
    {
        downloadFailed.store(! loaded);
        return loaded;
    }

    /** The progress steps of one operation: the step total with none done and the in-progress flag while it
        lives; afterwards the flag is clear and the steps are 0 again, so that a later report (a firmware
        upgrade's, a read's) is not scaled by this operation's total. */
    class VProgressScope
    {
    public:
        VProgressScope(VCastorinDeviceProxy& owner, int32_t stepTotal);
        ~VProgressScope();

    private:
        VCastorinDeviceProxy& proxy;
        JUCE_DECLARE_NON_COPYABLE(VProgressScope)
    };

    // --- the designs of processors and mini panels ------------------------------------------------------------
    /** What a device tells of the design it holds: the netlist slot's and the schematic's size and name (the
        name is the hash the console stored with its last download). */
    struct VDesignInfo
    {
        uint32_t netlistSize = 0;
        uint32_t schematicSize = 0;
        juce::String netlistName;
        juce::String schematicName;

        /** Whether the device holds the design of these hashes and schematic length (the netlist size is left to
            the caller: the kinds compare it differently). */
        bool Vholds(const juce::String& netlistHash, uint32_t schematicLength, const juce::String& schematicHash) const
        {
            return netlistName == netlistHash && schematicSize == schematicLength && schematicName == schematicHash;
        }
    };
    /** The netlist and schematic information requests; false when either fails. */
    bool vrequestDesignInfo(const VCastorinDeviceID& record, VDesignInfo& info);
    /** The check's form of it: a device that holds no design (either size with all bits set) also clears the
        ready flag and fails. */
    bool vrequestHeldDesignInfo(const VCastorinDeviceID& record, VDesignInfo& info);
    /** The design transfer in its fixed order: empty design information first (a device interrupted before the
        last step then holds none and is downloaded again), the netlist slot's data (sendNetlist), the schematic,
        then the information with the sizes and hashes. */
    bool vsendDesign(const VCastorinDeviceID& record, const std::function<bool()>& sendNetlist,
                     uint32_t netlistInfoSize, const juce::String& netlistHash, const uint8_t* schematicData,
                     uint32_t schematicLength, const juce::String& schematicHash);
    /** The device's schematic of the reported size with its hash; null when the read fails or the size is
        above maxSchematicSize (refused before anything is allocated, diagnosed under the caller's name). */
    VDSPCastorinSchematic::Ptr vreadDeviceSchematic(const VCastorinDeviceID& record, uint32_t size,
                                                    const juce::String& caller);
    /** Runs a design check with the online-check flag held; true at once when another check runs. */
    bool vrunExclusiveCheck(const std::function<bool()>& check);
    /** Waits until the online-check flag could be taken (a download's own check); false after checkWaitLimitMs. */
    bool vwaitForOnlineCheck();
    /** Stores the design's hashes and sizes in the record, the netlist's and the schematic's as asked. */
    void vsetRecordDesign(const juce::String& netlistHash, uint32_t netlistSize, const juce::String& schematicHash,
                          uint32_t schematicSize, bool netlist, bool schematic);

    /** The panels' commands 6 and 7 without arguments: 6 makes the device ready; both succeed. */
    bool vrunOnlineAction(int32_t command);
    /** A panel download: the configuration file under that name, its cache file, then (with a list) every image
        as "PanelImage_" and its 1-based position (empty slots passed over) with one progress step each, then the
        device name and a reset by TCP. Without an image list there are no progress steps and no in-progress flag. */
    bool vloadPanelFiles(const juce::String& fileName, VCastorinPanelConfig* config, VCastorinPanelImageConfig* images,
                         const juce::String& name);
    /** The panels' download command: the ready flag takes its result; arguments that are no panel records leave it. */
    bool vrunPanelDownload(const juce::String& fileName, const juce::var& config, const juce::var* images,
                           const juce::var& name);
    /** The TCP and UDP tests (commands 9 and 10). */
    bool vrunTCPTest();
    bool vrunUDPTest();

private:
    void timerCallback() override { VtickTimer(); }
    /** Copies a reported record in, keeping the login and the console's design hashes (called under the lock). */
    void vcopyReportedRecord(const VDeviceID& record) override;

    std::atomic<VCastorinService*> serviceOverride { nullptr };
    std::atomic<const VTenoroDeviceDefinition*> definition { nullptr };
    std::atomic<int32_t> firmwareState { 0 };
    std::atomic<int32_t> tcpTestState { testIdle };
    std::atomic<int32_t> udpTestState { testIdle };
    std::atomic<int32_t> udpTestTicks { -1 };
    std::atomic<int32_t> renameState { testIdle };
    std::atomic<bool> forcedLogin { false };
    std::atomic<bool> downloadFailed { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinDeviceProxy)
};
