#include "proxy/VOnlineSwitchController.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "devices/VDiscoveredDevice.h"
#include "devices/identities/VDeviceID.h"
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
      watchdogTimer([this] { VcheckWatchdog(); })
{
}

VOnlineSwitchController::~VOnlineSwitchController()
{
    preparationTimer.stopTimer();
    watchdogTimer.stopTimer();
    const juce::ScopedLock held(lock);
    for (auto& entry : watched)
        if (! entry.gone && entry.device != nullptr)
            entry.device->VremovePhysicalDeviceStatusListener(this);
}

template <typename Ask>
auto VOnlineSwitchController::vask(Ask&& ask)
{
    ++askDepth;
    auto answer = ask();
    --askDepth;
    if (askDepth == 0)
        vtakeQueuedReports();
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
    if (mode && VisPreparing()
        && ! vask([this] { return prompts.VaskYesNo(vgetMessage(168)); }))
        return;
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

    bool targetMode = mode;
    if (newMode)
    {
        if (VisPreparing())
        {
            vask([this] { prompts.VshowWarning(vgetMessage(85)); return true; });
            vstopMonitorDevieList();
            return;
        }
        preparationTimer.startTimer(preparationDelayMs);
        targetMode = true;
    }
    else
    {
        bool copyBack = false;
        // A preparation still waiting for its timer is called off with the watch: it would otherwise ask its
        // questions and download to a project that is OFFLINE again.
        const bool preparationPending = preparationTimer.isTimerRunning();
        preparationTimer.stopTimer();
        if (VisPreparing())
        {
            vabandonAttempt({}, false);
        }
        else if (askCopyBack)
        {
            const auto answer = vask([this] { return prompts.VaskYesNoCancel(vgetMessage(173)); });
            if (answer == VPrompts::Answer::cancel)
            {
                if (preparationPending)
                    preparationTimer.startTimer(preparationDelayMs);
                return;
            }
            copyBack = answer == VPrompts::Answer::yes;
        }
        vclearDeviceMonitorList();

        const bool wasPolling = devicesReady;
        polling.VsetPeriodicRead(false);
        polling.VcloseThirdPartyConnections();
        editor.VshowPreparingOverlay(false);

        int32_t errorCode = 0;
        juce::String errorText;
        if (VsetProjectOffline(copyBack, errorCode, errorText))
        {
            targetMode = false;
        }
        else
        {
            // The project stays ONLINE, and so do its reading and its connections (the pool connects again as
            // the next read asks for it).
            if (wasPolling)
                polling.VsetPeriodicRead(true);
            const auto text = vgetMessage(9) + errorText + vgetMessage(offlineFailedStaysOnlineMessage);
            vask([this, &text] { prompts.VshowWarning(text); return true; });
            return;
        }
    }

    devicesReady = false;
    if (targetMode == mode)
        return;
    vsetMode(targetMode);
}

void VOnlineSwitchController::vsetMode(bool online)
{
    mode = online;
    devicesReady = false;
    if (! online)
        editor.VsetDisplayMode(0);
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
        // OFFLINE and ONLINE again inside one of the running preparation's questions: that one goes on.
        return;
    }

    vclearDeviceMonitorList();
    VLoadedDeviceList loaded;
    const juce::ScopedValueSetter<bool> running(preparationRunning, true);
    if (VprepareOnline(loaded))
    {
        {
            const juce::ScopedLock held(lock);
            monitorList = loaded;
        }
        vstartMonitorDevieList();
        vreadyStatusChanged();
    }
    else
    {
        vgoOnline(false, false);
    }
}

bool VOnlineSwitchController::VprepareOnline(VLoadedDeviceList& loaded)
{
    if (! editor.VhasProjectEditor())
        return false;

    if (editor.VisProjectModified())
    {
        if (! vask([this] { return prompts.VaskYesNo(vgetMessage(10)); }) || ! mode)
            return false;
        editor.VsaveProject();
    }

    int32_t allDesignsMatch = 0, status = 0;
    juce::String toUpdate, toReload, messages;
    if (! editor.VcheckDevicesForOnline(allDesignsMatch, toUpdate, toReload, status, messages))
    {
        if (status == 2)
        {
            const auto text = vgetMessage(8) + messages;
            vask([this, &text] { prompts.VshowWarning(text); return true; });
            return false;
        }
        if (status == 1)
        {
            const auto text = vgetMessage(72) + messages + vgetMessage(169);
            if (! vask([this, &text] { return prompts.VaskYesNo(text); }) || ! mode)
                return false;
        }
    }

    bool reloadParameters = true;
    if (allDesignsMatch == 1)
    {
        const auto answer = vask([this] { return prompts.VaskYesNoCancel(vgetMessage(172)); });
        if (answer == VPrompts::Answer::cancel || ! mode)
            return false;
        reloadParameters = answer == VPrompts::Answer::yes;
    }

    const auto confirmation = vgetMessage(170) + toUpdate + (reloadParameters ? toReload : juce::String())
                              + vgetMessage(182) + "\n\n" + vgetMessage(36);
    // The project may have gone OFFLINE while a question stood: then nothing is touched.
    if (! vask([this, &confirmation] { return prompts.VaskOkCancel(confirmation); }) || ! mode)
        return false;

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
        vask([this, &text] { prompts.VshowWarning(text); return true; });
        loaded.clear();
        return false;
    }
    if (status == 1)
        vask([this, &messages] { prompts.VshowWarning(messages); return true; });
    return true;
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

    int32_t status = 0;
    juce::String messages;
    if (! editor.VunmuteDanteTransmitOfOnlineDevices(status, messages))
        vask([this, &messages] { prompts.VshowWarning(messages); return true; });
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
    vstopMonitorDevieList();
    vclearDeviceMonitorList();
    devicesReady = true;
    editor.VdevicesReady();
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
    const auto* record = device.VgetDeviceIDRecord();
    if (record == nullptr)
        return 0.0;
    if (! device.VisDeviceReady() && record->VisInProgress())
        return juce::jlimit(0.0, 1.0, record->VgetProgressValue());
    return 1.0;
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

void VOnlineSwitchController::vabandonAttempt(const juce::String& reason, bool offerRetry)
{
    const auto partlyLoaded = vnamesOfDevicesNotReady();
    vstopMonitorDevieList();
    vclearDeviceMonitorList();

    int32_t status = 0;
    juce::String unmuteText;
    editor.VunmuteDevicesOfFailedOnlineAttempt(status, unmuteText);

    juce::String text = reason;
    if (partlyLoaded.isNotEmpty())
        text << vgetMessage(partlyLoadedMessage) << partlyLoaded;
    text << unmuteText;

    if (! offerRetry)
    {
        if (text.isNotEmpty())
            vask([this, &text] { prompts.VshowWarning(text); return true; });
        return;
    }

    text << vgetMessage(retryOrOfflineMessage);
    const bool retry = vask([this, &text] { return prompts.VaskRetryOrOffline(text); });
    if (! mode)
        return; // switched OFFLINE while the question stood
    if (retry)
    {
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
    for (auto report : reports)
        vtakeReport(report);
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
    for (auto& entry : watched)
        if (entry.device == device)
        {
            entry.gone = true;
            entry.device = nullptr;
        }
}
