#pragma once

#include "devices/VPhysicalDeviceStatusListener.h"
#include "model/VProjectDevice.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class VDiscoveredDevice;

/** Switches a project between OFFLINE design and ONLINE control: the toggle's questions, the checks and the
    download that the project editor runs, the watch over the loaded devices until each reports ready, the
    periodic reading of DSP parameters and, going OFFLINE, the copy-back and the closing of the 3rd-party
    connections.

    The project editor panel owns it and hands it its questions (VPrompts: the message boxes), what it does to
    the project and the panel (VEditorOperations) and the periodic reading (VPolling). It runs on the message
    thread. The lock guards the monitor list and the preparing flag; no question is asked while it is held.
    The questions may run nested message loops: the device reports that arrive meanwhile are queued and taken
    after the answer, so that the list never changes under a running step. A device that is deleted meanwhile
    is taken out at once (its queued reports with it). Every ONLINE or OFFLINE switch begins a new attempt:
    after each question the running step goes on only while its own attempt stands, so that an answer or a
    download of an attempt given up inside the question never acts on a newer one.

    During the watch a watchdog looks at every loaded device once a second: one that goes offline or away,
    reports a failed load or shows no progress for the stall time ends the watch with one message naming
    them; the attempt's Dante mutes are undone and the user chooses Retry (the preparation again) or OFFLINE.

    Once every device is ready the ONLINE watch looks at the loaded devices once a second for as long as the
    project stays ONLINE, finding each by its id in the discovered-device directory: the devices that went
    offline or away are named in one notice and marked
    (VlostDevicesChanged); when one of them is back, the user chooses Retry (the preparation again, so that the
    device is checked and loaded) or OFFLINE. */
class VOnlineSwitchController : private VPhysicalDeviceStatusListener
{
public:
    static constexpr int preparationDelayMs = 200;
    static constexpr int watchdogPeriodMs = 1000;
    static constexpr int defaultStallTimeoutMs = 60000;

    /** The questions, each a modal box of the project editor panel. */
    class VPrompts
    {
    public:
        enum class Answer
        {
            yes,
            no,
            cancel
        };
        virtual ~VPrompts() = default;
        virtual void VshowWarning(const juce::String& text) = 0;
        virtual bool VaskYesNo(const juce::String& text) = 0;
        virtual Answer VaskYesNoCancel(const juce::String& text) = 0;
        virtual bool VaskOkCancel(const juce::String& text) = 0;
        /** True for Retry, false for OFFLINE. */
        virtual bool VaskRetryOrOffline(const juce::String& text) = 0;
    };

    /** What the switching asks of the project editor and of the panel around it. The status codes and texts
        are the project's (0 fine, 1 warnings, 2 errors; the lines for the user appended to the text). */
    class VEditorOperations
    {
    public:
        virtual ~VEditorOperations() = default;
        /** The panel edits a project (and not some other document). */
        virtual bool VhasProjectEditor() const = 0;
        virtual bool VisProjectModified() const = 0;
        /** The panel's listeners save the project; the modified flag is cleared and the Save button hidden. */
        virtual void VsaveProject() = 0;
        virtual bool VcheckDevicesForOnline(int32_t& allDesignsMatch, juce::String& toUpdate, juce::String& toReload,
                                            int32_t& status, juce::String& messages) = 0;
        /** The same check one device at a time, so that the panel shows how far it got and stays live: the
            switch begins it (the answer is the number of visits), visits one device per message-loop turn while
            VcheckNextDeviceForOnline answers true, then takes the answer of VcheckDevicesForOnline from
            VfinishOnlineCheck. A check given up is begun anew. By default nothing is visited and the finish is
            VcheckDevicesForOnline in one call. */
        virtual int VbeginOnlineCheck() { return 0; }
        virtual bool VcheckNextDeviceForOnline() { return false; }
        virtual bool VfinishOnlineCheck(int32_t& allDesignsMatch, juce::String& toUpdate, juce::String& toReload,
                                        int32_t& status, juce::String& messages)
        {
            return VcheckDevicesForOnline(allDesignsMatch, toUpdate, toReload, status, messages);
        }
        /** After each visit of the check. */
        virtual void VonlineCheckProgressChanged(int devicesVisited, int visitCount)
        {
            juce::ignoreUnused(devicesVisited, visitCount);
        }
        /** Mutes the Dante transmit channels of the online devices and starts their downloads; the devices
            being loaded are appended to the list. A failure undoes its own mutes. */
        virtual bool VdownloadProjectToDevices(VLoadedDeviceList& loaded, bool reloadParameters, int32_t& status,
                                               juce::String& messages) = 0;
        virtual bool VunmuteDanteTransmitOfOnlineDevices(int32_t& status, juce::String& messages) = 0;
        /** Undoes the mutes of the last download, for an attempt given up after it. */
        virtual bool VunmuteDevicesOfFailedOnlineAttempt(int32_t& status, juce::String& messages) = 0;
        virtual bool VclearGenericProtocolProcessing(int32_t& status, juce::String& messages) = 0;
        virtual bool VcopyDeviceValuesToProject(bool copy, int32_t& status, juce::String& messages) = 0;
        /** 0 design (editable), 1 ONLINE; the open sub-panels follow. */
        virtual void VsetDisplayMode(int32_t mode) = 0;
        /** The title bar's flag and colour, the panels' selections cleared, the side panels told. */
        virtual void VonlineModeChanged(bool online) = 0;
        virtual void VshowPreparingOverlay(bool show) = 0;
        /** The mean progress of the loaded devices, 0 to 1. */
        virtual void VpreparingProgressChanged(double progress) = 0;
        /** Every loaded device is ready: the preset combo shows "none". */
        virtual void VdevicesReady() = 0;
        /** The ids of the ONLINE watch's lost devices (gone offline or away), after each change; empty when all
            are back or the watch ended. */
        virtual void VlostDevicesChanged(const juce::Array<int64_t>& lostDeviceIDs) { juce::ignoreUnused(lostDeviceIDs); }
    };

    /** The periodic reading of DSP parameters and the 3rd-party TCP pool. */
    class VPolling
    {
    public:
        virtual ~VPolling() = default;
        virtual void VsetPeriodicRead(bool on) = 0;
        virtual void VcloseThirdPartyConnections() = 0;
    };

    /** The console's own: the DSP proxy manager's periodic reading (its periods are the settings'
        DSP_PERIODIC_READ and DSP_3RD_PARTY_PERIODIC_READ) and the 3rd-party service's pool, when it has one. */
    static std::unique_ptr<VPolling> VmakeConsolePolling();

    /** Milliseconds of a steady clock; tests give their own. */
    using Clock = std::function<int64_t()>;

    /** The prompts, editor operations and polling must outlive the controller. */
    VOnlineSwitchController(VPrompts& prompts, VEditorOperations& editor, VPolling& polling, Clock clock = {});
    /** Leaves every watched device's listener list and undoes the Dante mutes of an attempt still running,
        without a question. It may be deleted inside one of its questions: the step that asked ends there. */
    ~VOnlineSwitchController() override;

    /** The title bar's ONLINE toggle: while the watch runs it first asks message 168, then switches. */
    void VtoggleRequested();
    /** The one entry point: newMode true ONLINE, false OFFLINE; askCopyBack asks message 173 going OFFLINE. */
    void vgoOnline(bool newMode, bool askCopyBack);

    bool VisOnline() const noexcept { return mode; }
    bool VisPreparing() const;
    bool VareDevicesReady() const noexcept { return devicesReady; }
    /** The preparation waits for its timer or runs its check, before any question about the download. */
    bool VisPreparationPending() const { return preparationTimer.isTimerRunning() || checkingAttempt.has_value(); }
    double VgetProgress() const;
    int VgetMonitoredDeviceCount() const;

    /** No progress for this long ends the watch (the default 60 s). */
    void VsetStallTimeout(int milliseconds) noexcept { stallTimeoutMs = milliseconds; }

    /** The 200 ms timer's run: the checks, the questions and the download, then the watch. Only while the
        project is ONLINE and the watch is not running; the timer calls it, tests may. The check visits one
        device per message-loop turn (VbeginOnlineCheck); the rest follows after its last visit. */
    void VrunPreparation();
    /** The check's next visit; its async update calls it once per message-loop turn, tests may. */
    void VvisitNextDeviceOfCheck();
    /** The watchdog's look at the devices; the watchdog timer calls it, tests may. */
    void VcheckWatchdog();
    /** The ONLINE watch's look at the loaded devices; its timer calls it once a second, tests may. */
    void VcheckOnlineWatch();
    /** The devices the ONLINE watch looks at, and how many of them are lost now. */
    int VgetOnlineWatchCount() const;
    int VgetLostDeviceCount() const;

    bool VsetProjectOffline(bool copyBack, int32_t& errorCode, juce::String& errorText);

    void vstartMonitorDevieList();
    void vstopMonitorDevieList();
    /** True at once when no watch runs; else whether every watched device is ready, and when they all are
        the Dante mutes are undone and the periodic reading starts. */
    bool vcheckMonitoredDeviceReady();
    void vclearDeviceMonitorList();

private:
    struct VWatchedDevice
    {
        VDiscoveredDevice* device = nullptr;
        juce::String name;
        double lastProgress = -1.0;
        int64_t lastChangeMs = 0;
        bool gone = false;
        bool lost = false;      // the ONLINE watch named it as lost
        int64_t deviceID = 0;   // the ONLINE watch finds it by its id
    };

    enum class Report
    {
        ready,
        progress
    };

    /** How far a stage of the preparation came: given up, checking (the next visit on a later turn), or
        downloaded (the watch begins). */
    enum class Stage
    {
        failed,
        checking,
        downloaded
    };

    class VCallbackUpdater : public juce::AsyncUpdater
    {
    public:
        explicit VCallbackUpdater(std::function<void()> callback) : onUpdate(std::move(callback)) {}
        ~VCallbackUpdater() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override { onUpdate(); }

    private:
        std::function<void()> onUpdate;
    };

    class VCallbackTimer : public juce::Timer
    {
    public:
        explicit VCallbackTimer(std::function<void()> callback) : onTick(std::move(callback)) {}
        void timerCallback() override { onTick(); }

    private:
        std::function<void()> onTick;
    };

    // --- the device status listener ---------------------------------------------------------------------------
    void VphysicalDeviceReadyStatusChanged(VDiscoveredDevice* device, bool ready) override;
    void VphysicalDeviceProgressChanged(VDiscoveredDevice* device) override;
    void VphysicalDeviceDeleted(VDiscoveredDevice* device) override;

    void vreadyStatusChanged();
    void vprogressChanged();
    void vtakeReport(Report report);
    void vtakeQueuedReports();

    /** A question asked without the lock; the reports of its nested loops wait for the answer. Empty when the
        controller was deleted meanwhile: the caller returns at once, touching nothing. */
    template <typename Ask>
    auto vask(Ask&& ask) -> std::optional<decltype(ask())>;
    /** The same, with the devices of the list held: one deleted during the question leaves the list. */
    template <typename Ask>
    auto vaskHolding(VLoadedDeviceList& devices, Ask&& ask) -> std::optional<decltype(ask())>;
    /** The attempt begun at that generation is still the current one and the project ONLINE. */
    bool vstands(uint64_t attempt) const noexcept { return mode && generation == attempt; }

    /** Runs one stage of the preparation of that attempt and goes on as far as it came. */
    void vrunPreparationStage(uint64_t attempt, const std::function<Stage(VLoadedDeviceList&)>& stage);
    /** The save question, then the check begun; with nothing to visit it runs on at once. */
    Stage vbeginPreparation(VLoadedDeviceList& loaded);
    /** After the check: its answer, the questions and the download; the devices being loaded are appended. */
    Stage vfinishPreparation(VLoadedDeviceList& loaded);
    void vcallOffCheck();

    void vsetMode(bool online);
    /** The ONLINE watch over the devices that were made ready (the entries of the ended watch). */
    void vstartOnlineWatch(std::vector<VWatchedDevice> devices);
    void vstopOnlineWatch();
    juce::Array<int64_t> vlostDeviceIDs() const;
    void vgoOffline(bool askCopyBack);
    /** Ends the watch of an attempt that failed after its download: the mutes undone, the devices named.
        False when the controller was deleted during its question. */
    bool vabandonAttempt(const juce::String& reason, bool offerRetry);
    /** Gives up a download whose attempt no longer stands before its watch began. */
    void vgiveUpDownload(const VLoadedDeviceList& loaded);
    /** Undoes the last download's mutes; the text names the partly loaded devices and says whether the
        channels are unmuted again. */
    juce::String vundoMutes(const juce::String& partlyLoadedNames);
    juce::String vnamesOfDevicesNotReady() const;
    static double vprogressOf(const VDiscoveredDevice& device);

    VPrompts& prompts;
    VEditorOperations& editor;
    VPolling& polling;
    Clock clock;

    juce::CriticalSection lock; // recursive: monitorList, watched, preparing
    VLoadedDeviceList monitorList;
    std::vector<VWatchedDevice> watched;
    std::vector<VWatchedDevice> onlineWatched;
    bool preparing = false;

    bool mode = false;
    bool devicesReady = false;
    double progress = 0.0;
    int stallTimeoutMs = defaultStallTimeoutMs;
    int askDepth = 0;
    bool preparationRunning = false;
    bool mutesOutstanding = false; // a download muted the Dante transmit channels; not undone yet
    bool downloadWarningStands = false; // the download's warning is up; its mutes are not given up yet
    uint64_t generation = 0;       // one more at every switch and every Retry
    VLoadedDeviceList* heldDevices = nullptr;
    std::vector<Report> queuedReports;

    std::optional<uint64_t> checkingAttempt; // the attempt whose check visits its devices
    int checkVisitCount = 0;
    int checkVisitsDone = 0;

    VCallbackTimer preparationTimer;
    VCallbackUpdater checkStepper;
    VCallbackTimer watchdogTimer;
    VCallbackTimer onlineWatchTimer;

    JUCE_DECLARE_WEAK_REFERENCEABLE(VOnlineSwitchController)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VOnlineSwitchController)
};
