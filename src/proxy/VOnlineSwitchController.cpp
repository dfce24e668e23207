#include "proxy/VOnlineSwitchController.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "devices/VDiscoveredDevice.h"
#include "devices/VDiscoveredDeviceDirectory.h"
#include "identities/VDeviceID.h"
#include "net/V3rdPartyService.h"
#include "proxy/VDSPProxyManager.h"

#include <algorithm>

namespace
{
// The switching's own messages.
constexpr int32_t devicesNotReadyMessage = 241;
constexpr int32_t reasonOfflineMessage = 242;
constexpr int32_t reasonLoadFailedMessage = 243;
constexpr int32_t reasonNoProgressMessage = 244;
constexpr int32_t retryOrOfflineMessage = 245;
constexpr int32_t offlineFailedStaysOnlineMessage = 246;
constexpr int32_t partlyLoadedMessage = 247;
constexpr int32_t unmuteFailedMessage = 248;
constexpr int32_t partlyLoadedStillMutedMessage = 249;
constexpr int32_t devicesLostMessage = 278;
constexpr int32_t devicesBackMessage = 279;

class VConsolePolling : public VOnlineSwitchController::VPolling
{
public:
    void VsetPeriodicRead(bool on) override { VDSPProxyManager::VgetInstance().VsetPeriodicRead(on); }

    void VcloseThirdPartyConnections() override
    {
        if (auto* service = V3rdPartyService::VgetInstanceWithoutCreating())
            if (auto client = service->VgetTCPClient())
                client->VcloseAllConnections();
    }
};

int64_t vsteadyMilliseconds()
{
    return static_cast<int64_t>(juce::Time::getMillisecondCounterHiRes());
}
} // namespace

std::unique_ptr<VOnlineSwitchController::VPolling> VOnlineSwitchController::VmakeConsolePolling()
{
    return std::make_unique<VConsolePolling>();
}

VOnlineSwitchController::VOnlineSwitchController(VPrompts& promptsToUse, VEditorOperations& editorToUse,
                                                 VPolling& pollingToUse, Clock clockToUse)
    : prompts(promptsToUse),
      editor(editorToUse),
      polling(pollingToUse),
      clock(clockToUse ? std::move(clockToUse) : Clock(vsteadyMilliseconds)),
      preparationTimer([this] { VrunPreparation(); }),
      checkStepper([this] { VvisitNextDeviceOfCheck(); }),
      watchdogTimer([this] { VcheckWatchdog(); }),
      onlineWatchTimer([this] { VcheckOnlineWatch(); })
{
}

VOnlineSwitchController::~VOnlineSwitchController()
{
    preparationTimer.stopTimer();
    watchdogTimer.stopTimer();
    onlineWatchTimer.stopTimer();
    // An attempt still running does not leave the devices silent; nobody is asked any more.
    if (mutesOutstanding)
    {
        int32_t status = 0;
        juce::String text;
        editor.VunmuteDevicesOfFailedOnlineAttempt(status, text);
    }
    const juce::ScopedLock held(lock);
    for (auto& entry : watched)
        if (! entry.gone && entry.device != nullptr)
            entry.device->VremovePhysicalDeviceStatusListener(this);
    if (heldDevices != nullptr)
        for (auto* device : *heldDevices)
            if (device != nullptr)
                device->VremovePhysicalDeviceStatusListener(this);
}

template <typename Ask>
auto VOnlineSwitchController::vask(Ask&& ask) -> std::optional<decltype(ask())>
{
    const juce::WeakReference<VOnlineSwitchController> self(this);
    ++askDepth;
    auto answer = ask();
    if (self == nullptr)
        return std::nullopt;
    --askDepth;
    if (askDepth == 0)
    {
        vtakeQueuedReports();
        if (self == nullptr)
            return std::nullopt;
    }
    return answer;
}

template <typename Ask>
auto VOnlineSwitchController::vaskHolding(VLoadedDeviceList& devices, Ask&& ask) -> std::optional<decltype(ask())>
{
    for (auto* device : devices)
        if (device != nullptr)
            device->VaddPhysicalDeviceStatusListener(this);
    heldDevices = &devices;
    auto answer = vask(std::forward<Ask>(ask));
    if (! answer)
        return answer; // the destructor left the devices
    heldDevices = nullptr;
    for (auto* device : devices)
        if (device != nullptr)
            device->VremovePhysicalDeviceStatusListener(this);
    return answer;
}

// --- state -----------------------------------------------------------------------------------------------------------

bool VOnlineSwitchController::VisPreparing() const
{
    const juce::ScopedLock held(lock);
    return preparing;
}

double VOnlineSwitchController::VgetProgress() const
{
    const juce::ScopedLock held(lock);
    return progress;
}

int VOnlineSwitchController::VgetMonitoredDeviceCount() const
{
    const juce::ScopedLock held(lock);
    return monitorList.size();
}

// --- switching -------------------------------------------------------------------------------------------------------

void VOnlineSwitchController::VtoggleRequested()
{
    const auto attempt = generation;
    if (mode && VisPreparing())
    {
        const auto goOffline = vask([this] { return prompts.VaskYesNo(vgetMessage(168)); });
        // Another switch inside the question has already changed what this click was meant for.
        if (! goOffline || ! *goOffline || generation != attempt)
            return;
    }
    vgoOnline(! mode, true);
}

void VOnlineSwitchController::vgoOnline(bool newMode, bool askCopyBack)
{
    if (newMode == mode)
    {
        VDEBUG_LOG(info, "VProjectEditorPanel::vgoOnline: Already in the same mode. Abort! Mode is :"
                             + juce::String(mode ? 1 : 0));
        return;
    }

    if (! newMode)
    {
        vgoOffline(askCopyBack);
        return;
    }
    if (VisPreparing())
    {
        if (vask([this] { prompts.VshowWarning(vgetMessage(85)); return true; }))
            vstopMonitorDevieList();
        return;
    }
    preparationTimer.startTimer(preparationDelayMs);
    vsetMode(true);
}

void VOnlineSwitchController::vgoOffline(bool askCopyBack)
{
    const auto attempt = generation;
    bool copyBack = false;
    // A preparation still waiting for its timer is called off with the watch: it would otherwise ask its
    // questions and download to a project that is OFFLINE again.
    const bool preparationPending = VisPreparationPending();
    preparationTimer.stopTimer();
    vcallOffCheck();
    if (VisPreparing())
    {
        if (! vabandonAttempt({}, false))
            return;
    }
    else if (askCopyBack)
    {
        const auto answer = vask([this] { return prompts.VaskYesNoCancel(vgetMessage(173)); });
        if (! answer)
            return;
        if (vstands(attempt) && *answer == VPrompts::Answer::cancel)
        {
            if (preparationPending)
                preparationTimer.startTimer(preparationDelayMs);
            return;
        }
        copyBack = *answer == VPrompts::Answer::yes;
    }
    // A switch inside one of the questions above has gone OFFLINE already, or ONLINE anew: that one stands.
    if (! vstands(attempt))
        return;
    vclearDeviceMonitorList();

    const bool wasPolling = devicesReady;
    polling.VsetPeriodicRead(false);
    polling.VcloseThirdPartyConnections();
    editor.VshowPreparingOverlay(false);

    int32_t errorCode = 0;
    juce::String errorText;
    if (! VsetProjectOffline(copyBack, errorCode, errorText))
    {
        // The project stays ONLINE, and so do its reading and its connections (the pool connects again as the
        // next read asks for it).
        if (wasPolling)
            polling.VsetPeriodicRead(true);
        const auto text = vgetMessage(9) + errorText + vgetMessage(offlineFailedStaysOnlineMessage);
        vask([this, &text] { prompts.VshowWarning(text); return true; });
        return;
    }
    vsetMode(false);
    // OFFLINE, with what the copy-back could not do (the devices it could not read) said.
    if (errorText.isNotEmpty())
        vask([this, &errorText] { prompts.VshowWarning(errorText); return true; });
}

void VOnlineSwitchController::vsetMode(bool online)
{
    mode = online;
    ++generation;
    devicesReady = false;
    vstopOnlineWatch();
    if (! online)
    {
        if (! downloadWarningStands)
            mutesOutstanding = false;
        editor.VsetDisplayMode(0);
    }
    editor.VonlineModeChanged(online);
    if (online)
    {
        {
            const juce::ScopedLock held(lock);
            progress = 0.0;
        }
        editor.VshowPreparingOverlay(true);
        editor.VpreparingProgressChanged(0.0);
    }
}

void VOnlineSwitchController::VrunPreparation()
{
    preparationTimer.stopTimer();
    // Only an ONLINE request that is still standing runs, and only once.
    if (! mode || VisPreparing())
        return;
    if (preparationRunning)
    {
        // OFFLINE and ONLINE again inside one of the running preparation's questions: that one gives up when
        // its question ends and starts this request's run.
        return;
    }

    if (checkingAttempt)
    {
        if (vstands(*checkingAttempt))
            return; // its check still visits its devices
        vcallOffCheck();
    }

    vclearDeviceMonitorList();
    vrunPreparationStage(generation, [this](VLoadedDeviceList& loaded) { return vbeginPreparation(loaded); });
}

void VOnlineSwitchController::VvisitNextDeviceOfCheck()
{
    if (! checkingAttempt)
        return;
    const auto attempt = *checkingAttempt;
    vrunPreparationStage(attempt, [this](VLoadedDeviceList& loaded) {
        if (editor.VcheckNextDeviceForOnline())
        {
            ++checkVisitsDone;
            editor.VonlineCheckProgressChanged(checkVisitsDone, checkVisitCount);
            return Stage::checking;
        }
        checkingAttempt.reset();
        return vfinishPreparation(loaded);
    });
}

void VOnlineSwitchController::vcallOffCheck()
{
    checkingAttempt.reset();
    checkStepper.cancelPendingUpdate();
}

void VOnlineSwitchController::vrunPreparationStage(uint64_t attempt,
                                                   const std::function<Stage(VLoadedDeviceList&)>& stage)
{
    const juce::WeakReference<VOnlineSwitchController> self(this);
    VLoadedDeviceList loaded;
    preparationRunning = true;
    const auto reached = stage(loaded);
    if (self == nullptr)
        return;
    preparationRunning = false;

    if (! vstands(attempt))
    {
        vcallOffCheck();
        if (mode && ! VisPreparing())
            preparationTimer.startTimer(preparationDelayMs);
        return;
    }
    if (reached == Stage::failed)
    {
        vcallOffCheck();
        vgoOnline(false, false);
        return;
    }
    if (reached == Stage::checking)
    {
        checkingAttempt = attempt;
        checkStepper.triggerAsyncUpdate();
        return;
    }
    {
        const juce::ScopedLock held(lock);
        monitorList = loaded;
    }
    vstartMonitorDevieList();
    vreadyStatusChanged();
}

VOnlineSwitchController::Stage VOnlineSwitchController::vbeginPreparation(VLoadedDeviceList& loaded)
{
    if (! editor.VhasProjectEditor())
        return Stage::failed;
    // The project may go OFFLINE while a question stands: then nothing more is touched.
    const auto attempt = generation;

    if (editor.VisProjectModified())
    {
        const auto save = vask([this] { return prompts.VaskYesNo(vgetMessage(10)); });
        if (! save || ! *save || ! vstands(attempt))
            return Stage::failed;
        editor.VsaveProject();
    }

    checkVisitsDone = 0;
    checkVisitCount = editor.VbeginOnlineCheck();
    if (checkVisitCount > 0)
    {
        editor.VonlineCheckProgressChanged(0, checkVisitCount);
        return Stage::checking;
    }
    return vfinishPreparation(loaded);
}

VOnlineSwitchController::Stage VOnlineSwitchController::vfinishPreparation(VLoadedDeviceList& loaded)
{
    const auto attempt = generation;
    int32_t allDesignsMatch = 0, status = 0;
    juce::String toUpdate, toReload, messages;
    if (! editor.VfinishOnlineCheck(allDesignsMatch, toUpdate, toReload, status, messages))
    {
        if (status == 2)
        {
            const auto text = vgetMessage(8) + messages;
            vask([this, &text] { prompts.VshowWarning(text); return true; });
            return Stage::failed;
        }
        if (status == 1)
        {
            const auto text = vgetMessage(72) + messages + vgetMessage(169);
            const auto proceed = vask([this, &text] { return prompts.VaskYesNo(text); });
            if (! proceed || ! *proceed || ! vstands(attempt))
                return Stage::failed;
        }
    }

    bool reloadParameters = true;
    if (allDesignsMatch == 1)
    {
        const auto answer = vask([this] { return prompts.VaskYesNoCancel(vgetMessage(172)); });
        if (! answer || *answer == VPrompts::Answer::cancel || ! vstands(attempt))
            return Stage::failed;
        reloadParameters = *answer == VPrompts::Answer::yes;
    }

    const auto confirmation = vgetMessage(170) + toUpdate + (reloadParameters ? toReload : juce::String())
                              + vgetMessage(182) + "\n\n" + vgetMessage(36);
    const auto confirmed = vask([this, &confirmation] { return prompts.VaskOkCancel(confirmation); });
    if (! confirmed || ! *confirmed || ! vstands(attempt))
        return Stage::failed;

    messages.clear();
    editor.VsetDisplayMode(1);

    status = 0;
    if (! editor.VdownloadProjectToDevices(loaded, reloadParameters, status, messages))
    {
        // The download undid its own mutes; the devices it had started keep what they received.
        juce::String text = messages;
        juce::StringArray names;
        for (auto* device : loaded)
            if (device != nullptr)
                names.add(device->VgetDeviceName());
        if (! names.isEmpty())
            text << vgetMessage(partlyLoadedMessage) << names.joinIntoString("\n") << "\n";
        loaded.clear();
        vask([this, &text] { prompts.VshowWarning(text); return true; });
        return Stage::failed;
    }
    mutesOutstanding = true;
    // The watch has not begun: the devices are held while the warning stands, as they may go away. OFFLINE
    // inside it leaves the mutes to the give-up below; until then they are outstanding, for a close meanwhile.
    if (status == 1)
    {
        downloadWarningStands = true;
        const bool answered
            = vaskHolding(loaded, [this, &messages] { prompts.VshowWarning(messages); return true; }).has_value();
        if (! answered)
            return Stage::failed; // deleted inside the warning: the destructor has undone the mutes
        downloadWarningStands = false;
    }
    // OFFLINE may have come while the download ran, or inside its warning.
    if (! vstands(attempt))
    {
        vgiveUpDownload(loaded);
        loaded.clear();
        return Stage::failed;
    }
    return Stage::downloaded;
}

bool VOnlineSwitchController::VsetProjectOffline(bool copyBack, int32_t& errorCode, juce::String& errorText)
{
    if (! editor.VhasProjectEditor())
    {
        errorText += "\n" + vgetMessage(14);
        errorCode = 2;
        return false;
    }
    if (! editor.VclearGenericProtocolProcessing(errorCode, errorText))
        return false;
    return editor.VcopyDeviceValuesToProject(copyBack, errorCode, errorText);
}

// --- the watch -------------------------------------------------------------------------------------------------------

void VOnlineSwitchController::vstartMonitorDevieList()
{
    {
        const juce::ScopedLock held(lock);
        if (preparing)
            return;
        preparing = true;
        watched.clear();
        const auto now = clock();
        for (auto* device : monitorList)
        {
            if (device == nullptr)
                continue;
            VWatchedDevice entry;
            entry.device = device;
            entry.name = device->VgetDeviceName();
            entry.lastProgress = vprogressOf(*device);
            entry.lastChangeMs = now;
            watched.push_back(entry);
            device->VaddPhysicalDeviceStatusListener(this);
        }
    }
    watchdogTimer.startTimer(watchdogPeriodMs);
}

void VOnlineSwitchController::vstopMonitorDevieList()
{
    {
        const juce::ScopedLock held(lock);
        if (! preparing)
            return;
        for (auto& entry : watched)
            if (! entry.gone && entry.device != nullptr)
                entry.device->VremovePhysicalDeviceStatusListener(this);
        watched.clear();
        preparing = false;
    }
    watchdogTimer.stopTimer();
    queuedReports.clear();
    editor.VshowPreparingOverlay(false);
}

void VOnlineSwitchController::vclearDeviceMonitorList()
{
    const juce::ScopedLock held(lock);
    if (! preparing)
        monitorList.clear();
}

bool VOnlineSwitchController::vcheckMonitoredDeviceReady()
{
    {
        const juce::ScopedLock held(lock);
        if (! preparing)
            return true;
        for (const auto& entry : watched)
            if (entry.gone || ! entry.device->VisOnline() || ! entry.device->VisDeviceReady())
                return false;
    }

    const auto attempt = generation;
    int32_t status = 0;
    juce::String messages;
    const bool unmuted = editor.VunmuteDanteTransmitOfOnlineDevices(status, messages);
    mutesOutstanding = ! unmuted;
    if (! unmuted)
    {
        const auto text = vgetMessage(unmuteFailedMessage) + messages;
        if (! vask([this, &text] { prompts.VshowWarning(text); return true; }))
            return false;
        // OFFLINE inside the warning ended the watch: no reading starts.
        if (! vstands(attempt) || ! VisPreparing())
            return false;
    }
    polling.VsetPeriodicRead(true);
    return true;
}

void VOnlineSwitchController::vreadyStatusChanged()
{
    vprogressChanged(); // a device that became ready counts in full
    if (! vcheckMonitoredDeviceReady())
        return;
    if (! VisPreparing())
        return; // no watch ran: nothing to end
    std::vector<VWatchedDevice> ready;
    {
        const juce::ScopedLock held(lock);
        ready = watched;
    }
    vstopMonitorDevieList();
    vclearDeviceMonitorList();
    // The unmute was tried and its failure shown: nothing is left for the end of the session to undo.
    mutesOutstanding = false;
    devicesReady = true;
    vstartOnlineWatch(std::move(ready));
    editor.VdevicesReady();
}

// --- the ONLINE watch ------------------------------------------------------------------------------------------------

void VOnlineSwitchController::vstartOnlineWatch(std::vector<VWatchedDevice> devices)
{
    vstopOnlineWatch();
    {
        const juce::ScopedLock held(lock);
        onlineWatched.clear();
        // Held by id and found again at every look: a device may be deleted, and found anew, meanwhile.
        for (auto& entry : devices)
            if (! entry.gone && entry.device != nullptr && entry.device->VgetDeviceIDRecord() != nullptr)
            {
                entry.deviceID = entry.device->VgetDeviceIDRecord()->VgetID();
                entry.device = nullptr;
                entry.lost = false;
                onlineWatched.push_back(entry);
            }
    }
    onlineWatchTimer.startTimer(watchdogPeriodMs);
}

void VOnlineSwitchController::vstopOnlineWatch()
{
    onlineWatchTimer.stopTimer();
    bool anyLost = false;
    {
        const juce::ScopedLock held(lock);
        for (const auto& entry : onlineWatched)
            anyLost = anyLost || entry.lost;
        onlineWatched.clear();
    }
    if (anyLost)
        editor.VlostDevicesChanged({});
}

juce::Array<int64_t> VOnlineSwitchController::vlostDeviceIDs() const
{
    const juce::ScopedLock held(lock);
    juce::Array<int64_t> lost;
    for (const auto& entry : onlineWatched)
        if (entry.lost)
            lost.add(entry.deviceID);
    return lost;
}

int VOnlineSwitchController::VgetOnlineWatchCount() const
{
    const juce::ScopedLock held(lock);
    return static_cast<int>(onlineWatched.size());
}

int VOnlineSwitchController::VgetLostDeviceCount() const
{
    const juce::ScopedLock held(lock);
    return static_cast<int>(std::count_if(onlineWatched.begin(), onlineWatched.end(),
                                          [](const VWatchedDevice& entry) { return entry.lost; }));
}

void VOnlineSwitchController::VcheckOnlineWatch()
{
    if (askDepth > 0 || ! mode || ! devicesReady)
        return; // a question stands (the next look comes after it), or no ONLINE watch runs
    juce::StringArray newlyLost, back;
    {
        const juce::ScopedLock held(lock);
        for (auto& entry : onlineWatched)
        {
            const auto* device = vfindDiscoveredDevice(entry.deviceID);
            const bool reachable = device != nullptr && device->VisOnline();
            if (! reachable && ! entry.lost)
                newlyLost.add(entry.name);
            else if (reachable && entry.lost)
                back.add(entry.name);
            entry.lost = ! reachable;
        }
    }
    if (newlyLost.isEmpty() && back.isEmpty())
        return;
    editor.VlostDevicesChanged(vlostDeviceIDs());

    juce::String text;
    if (! newlyLost.isEmpty())
        text << vgetMessage(devicesLostMessage) << newlyLost.joinIntoString("\n") << "\n";
    if (back.isEmpty())
    {
        vask([this, &text] { prompts.VshowWarning(text); return true; });
        return;
    }
    const auto attempt = generation;
    text << vgetMessage(devicesBackMessage) << back.joinIntoString("\n") << "\n" << vgetMessage(retryOrOfflineMessage);
    const auto retry = vask([this, &text] { return prompts.VaskRetryOrOffline(text); });
    if (! retry || ! vstands(attempt) || ! devicesReady)
        return; // switched (or deleted) inside the question: the answer belongs to a state given up
    if (! *retry)
    {
        vgoOnline(false, true);
        return;
    }
    // The preparation again, with its checks: the device that came back is loaded with what the project holds.
    vstopOnlineWatch();
    ++generation;
    devicesReady = false;
    polling.VsetPeriodicRead(false);
    {
        const juce::ScopedLock held(lock);
        progress = 0.0;
    }
    editor.VshowPreparingOverlay(true);
    editor.VpreparingProgressChanged(0.0);
    preparationTimer.startTimer(preparationDelayMs);
}

void VOnlineSwitchController::vprogressChanged()
{
    double mean = 0.0;
    {
        const juce::ScopedLock held(lock);
        if (! preparing || monitorList.isEmpty())
            return;
        double sum = 0.0;
        const auto now = clock();
        for (auto& entry : watched)
        {
            if (entry.gone)
                continue;
            const double value = vprogressOf(*entry.device);
            if (value != entry.lastProgress)
            {
                entry.lastProgress = value;
                entry.lastChangeMs = now;
            }
            sum += value;
        }
        progress = sum / static_cast<double>(monitorList.size());
        mean = progress;
    }
    editor.VpreparingProgressChanged(mean);
}

double VOnlineSwitchController::vprogressOf(const VDiscoveredDevice& device)
{
    if (device.VisDeviceReady())
        return 1.0;
    // A device whose load has not begun has loaded nothing yet.
    const auto* record = device.VgetDeviceIDRecord();
    if (record == nullptr || ! record->VisInProgress())
        return 0.0;
    return juce::jlimit(0.0, 1.0, record->VgetProgressValue());
}

void VOnlineSwitchController::VcheckWatchdog()
{
    if (askDepth > 0)
        return; // a question stands; the next look comes after it
    juce::StringArray failures;
    {
        const juce::ScopedLock held(lock);
        if (! preparing)
            return;
        const auto now = clock();
        for (auto& entry : watched)
        {
            if (entry.gone || ! entry.device->VisOnline())
            {
                failures.add(entry.name + vgetMessage(reasonOfflineMessage));
                continue;
            }
            if (entry.device->VisDeviceReady())
                continue;
            if (entry.device->VhasDownloadFailed())
            {
                failures.add(entry.name + vgetMessage(reasonLoadFailedMessage));
                continue;
            }
            const double value = vprogressOf(*entry.device);
            if (value != entry.lastProgress)
            {
                entry.lastProgress = value;
                entry.lastChangeMs = now;
            }
            else if (now - entry.lastChangeMs >= stallTimeoutMs)
            {
                failures.add(entry.name + vgetMessage(reasonNoProgressMessage));
            }
        }
    }
    if (failures.isEmpty())
        return;
    vabandonAttempt(vgetMessage(devicesNotReadyMessage) + failures.joinIntoString("\n") + "\n", true);
}

juce::String VOnlineSwitchController::vundoMutes(const juce::String& partlyLoadedNames)
{
    int32_t status = 0;
    juce::String unmuteText;
    const bool unmuted = editor.VunmuteDevicesOfFailedOnlineAttempt(status, unmuteText);
    mutesOutstanding = false;

    juce::String text;
    if (partlyLoadedNames.isNotEmpty())
        text << vgetMessage(unmuted ? partlyLoadedMessage : partlyLoadedStillMutedMessage) << partlyLoadedNames;
    if (! unmuted)
        text << vgetMessage(unmuteFailedMessage);
    return text << unmuteText;
}

bool VOnlineSwitchController::vabandonAttempt(const juce::String& reason, bool offerRetry)
{
    const auto attempt = generation;
    const auto partlyLoaded = vnamesOfDevicesNotReady();
    vstopMonitorDevieList();
    vclearDeviceMonitorList();
    auto text = reason + vundoMutes(partlyLoaded);

    if (! offerRetry)
        return text.isEmpty() || vask([this, &text] { prompts.VshowWarning(text); return true; }).has_value();

    text << vgetMessage(retryOrOfflineMessage);
    const auto retry = vask([this, &text] { return prompts.VaskRetryOrOffline(text); });
    if (! retry)
        return false;
    if (! vstands(attempt))
        return true; // switched inside the question: the answer belongs to an attempt given up
    if (*retry)
    {
        ++generation;
        {
            const juce::ScopedLock held(lock);
            progress = 0.0;
        }
        editor.VshowPreparingOverlay(true);
        editor.VpreparingProgressChanged(0.0);
        preparationTimer.startTimer(preparationDelayMs);
    }
    else
    {
        vgoOnline(false, false);
    }
    return true;
}

void VOnlineSwitchController::vgiveUpDownload(const VLoadedDeviceList& loaded)
{
    juce::String names;
    for (auto* device : loaded)
        if (device != nullptr && ! device->VisDeviceReady())
            names << device->VgetDeviceName() << "\n";
    const auto text = vundoMutes(names);
    if (text.isNotEmpty())
        vask([this, &text] { prompts.VshowWarning(text); return true; });
}

juce::String VOnlineSwitchController::vnamesOfDevicesNotReady() const
{
    const juce::ScopedLock held(lock);
    juce::String names;
    for (const auto& entry : watched)
        if (entry.gone || ! entry.device->VisDeviceReady())
            names << entry.name << "\n";
    return names;
}

// --- the device status listener --------------------------------------------------------------------------------------

void VOnlineSwitchController::vtakeReport(Report report)
{
    if (askDepth > 0)
    {
        // A question's nested loop delivered it: it waits for the answer.
        if (std::find(queuedReports.begin(), queuedReports.end(), report) == queuedReports.end())
            queuedReports.push_back(report);
        return;
    }
    if (report == Report::ready)
        vreadyStatusChanged();
    else
        vprogressChanged();
}

void VOnlineSwitchController::vtakeQueuedReports()
{
    auto reports = std::move(queuedReports);
    queuedReports.clear();
    const juce::WeakReference<VOnlineSwitchController> self(this);
    for (auto report : reports)
    {
        vtakeReport(report);
        if (self == nullptr)
            return;
    }
}

void VOnlineSwitchController::VphysicalDeviceReadyStatusChanged(VDiscoveredDevice*, bool)
{
    vtakeReport(Report::ready);
}

void VOnlineSwitchController::VphysicalDeviceProgressChanged(VDiscoveredDevice*)
{
    vtakeReport(Report::progress);
}

void VOnlineSwitchController::VphysicalDeviceDeleted(VDiscoveredDevice* device)
{
    // Taken at once, even during a question: the pointer is gone after this call. The watchdog names it.
    const juce::ScopedLock held(lock);
    monitorList.removeAllInstancesOf(device);
    if (heldDevices != nullptr)
        heldDevices->removeAllInstancesOf(device);
    for (auto& entry : watched)
        if (entry.device == device)
        {
            entry.gone = true;
            entry.device = nullptr;
        }
}
