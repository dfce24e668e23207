#include "ui/dialogs/console/VConsoleExportProgress.h"

#include "boxes/VMessageBoxes.h"

#include "core/text/VLocalisedText.h"

namespace
{
constexpr int32_t vcancelTextID = 80; // "Cancel"
constexpr int vpollIntervalMs = 10;
} // namespace

/** The window: the title, the step's name, a bar and Cancel. Cancel and Escape ask the run to stop; the window
    stays up until the step under way has ended. */
class VConsoleExportProgress::Window : public juce::AlertWindow
{
public:
    Window(const juce::String& title, VConsoleExportProgress& run, double& shownProgress)
        : juce::AlertWindow(title, {}, juce::MessageBoxIconType::NoIcon), owner(run)
    {
        addProgressBarComponent(shownProgress);
        addButton(vgetText(vcancelTextID), 0);
        // The window's own button would close it at once; Cancel asks the run to stop instead.
        for (auto* child : getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*>(child))
                cancelButton = button;
        if (cancelButton != nullptr)
            cancelButton->onClick = [this] { owner.VrequestCancel(); };
        setEscapeKeyCancels(false);
    }

    juce::Button* VgetCancelButton() const noexcept { return cancelButton; }

    bool keyPressed(const juce::KeyPress& key) override
    {
        if (key == juce::KeyPress::escapeKey)
        {
            owner.VrequestCancel();
            return true;
        }
        return juce::AlertWindow::keyPressed(key);
    }

private:
    VConsoleExportProgress& owner;
    juce::Button* cancelButton = nullptr;
};

VConsoleExportProgress::VConsoleExportProgress(const juce::String& title, std::vector<VExportStep> stepsToRun,
                                               Finished onFinished)
    : steps(std::move(stepsToRun)), finished(std::move(onFinished))
{
    JUCE_ASSERT_MESSAGE_THREAD
    window = std::make_unique<Window>(title, *this, progress);
    window->enterModalState(true);
    startTimer(vpollIntervalMs);
}

VConsoleExportProgress::~VConsoleExportProgress()
{
    stopTimer();
    cancelFlag = true;
    if (worker.joinable())
        worker.join(); // the write stops at its next write where the writer reads the flag
    if (window != nullptr && window->isCurrentlyModal(false))
        window->exitModalState(0);
}

void VConsoleExportProgress::VrequestCancel() noexcept
{
    cancelFlag = true;
    if (window != nullptr)
        if (auto* cancel = window->VgetCancelButton())
            cancel->setEnabled(false);
}

juce::AlertWindow* VConsoleExportProgress::VgetWindow() const noexcept { return window.get(); }

juce::Button* VConsoleExportProgress::VgetCancelButton() const noexcept
{
    return window != nullptr ? window->VgetCancelButton() : nullptr;
}

void VConsoleExportProgress::timerCallback()
{
    if (window != nullptr && ! window->isCurrentlyModal(false))
        VrequestCancel(); // closed from outside: as Cancel

    if (writing)
    {
        if (! writeDone.load())
            return;
        worker.join(); // it has ended: the join does not wait
        writing = false;
        const bool stoppedByCancel = ! written.load() && cancelFlag.load();
        if (stoppedByCancel)
        {
            outcome.cancelled = true; // stopped part-way: the target stays as it was, and it is no failure
            vfinish();
            return;
        }
        if (! written.load())
            outcome.failed.add(steps[nextStep].name);
        ++outcome.completed;
        ++nextStep;
    }

    if (nextStep >= steps.size())
    {
        vfinish();
        return;
    }
    if (cancelFlag.load())
    {
        outcome.cancelled = true;
        vfinish();
        return;
    }
    vstartStep();
}

void VConsoleExportProgress::vstartStep()
{
    auto& step = steps[nextStep];
    window->setMessage(step.name);
    progress = static_cast<double>(nextStep) / static_cast<double>(steps.size());
    window->repaint();

    const bool prepared = step.prepare == nullptr || step.prepare();
    if (! prepared || step.write == nullptr)
    {
        if (! prepared)
            outcome.failed.add(step.name);
        ++outcome.completed;
        ++nextStep; // the next step (or the end) from the next turn, so the window keeps being drawn
        return;
    }
    writeDone = false;
    written = false;
    writing = true;
    worker = std::thread([this, write = step.write] {
        juce::Thread::setCurrentThreadName("Drawing Export");
        written = write(cancelFlag);
        writeDone = true;
    });
}

void VConsoleExportProgress::vfinish()
{
    stopTimer();
    running = false;
    progress = 1.0;
    if (window != nullptr && window->isCurrentlyModal(false))
        window->exitModalState(0);
    window.reset();
    // The callback comes last: it may delete this run.
    auto callback = std::move(finished);
    const auto result = outcome;
    if (callback != nullptr)
        callback(result);
}

std::unique_ptr<VConsoleExportProgress>
VConsoleExportProgress::VexportWorkbook(const juce::String& typedPath, const juce::String& title, WorkbookWriter write,
                                        const juce::String& savedText, const juce::String& failedText,
                                        Finished onFinished)
{
    if (typedPath.trim().isEmpty() || ! juce::File::isAbsolutePath(typedPath))
    {
        vshowWarningBox(failedText);
        return nullptr;
    }
    // A name typed without the workbook's extension gets it, as the chooser's pattern promises.
    const auto path = juce::File(typedPath).hasFileExtension("xlsx") ? typedPath : typedPath + ".xlsx";
    std::vector<VExportStep> steps(1);
    steps[0].name = juce::File(path).getFileName();
    // The writer saves through the one safe save, which replaces the target only with a whole workbook.
    steps[0].write = [path, write = std::move(write)](const VExportCancelFlag& cancelled) {
        return ! cancelled.load() && write(path, &cancelled);
    };
    return std::make_unique<VConsoleExportProgress>(
        title, std::move(steps),
        [path, savedText, failedText, onFinished = std::move(onFinished)](const VExportOutcome& result) {
            if (! result.failed.isEmpty())
                vshowInformationMessage(failedText);
            else if (! result.cancelled)
                vshowInformationMessage(savedText + path);
            if (onFinished != nullptr)
                onFinished(result);
        });
}

// --- the holder of a screen's run ---------------------------------------------------------------------------------

void VExportRunHolder::VcancelExport() noexcept
{
    if (exportRun != nullptr)
        exportRun->VrequestCancel();
}

VConsoleExportProgress::Finished VExportRunHolder::vkeepOutcome(VConsoleExportProgress::Finished onFinished)
{
    return [this, onFinished = std::move(onFinished)](const VExportOutcome& outcome) {
        lastOutcome = outcome;
        exportRun.reset(); // the run has ended: its callback may delete it
        if (onFinished != nullptr)
            onFinished(outcome);
    };
}

bool VExportRunHolder::VstartExport(const juce::String& title, std::vector<VExportStep> steps,
                                    VConsoleExportProgress::Finished onFinished)
{
    if (exportRun != nullptr)
        return false;
    exportRun = std::make_unique<VConsoleExportProgress>(title, std::move(steps), vkeepOutcome(std::move(onFinished)));
    return true;
}

bool VExportRunHolder::VstartWorkbookExport(const juce::String& path, const juce::String& title,
                                            VConsoleExportProgress::WorkbookWriter write,
                                            const juce::String& savedText, const juce::String& failedText)
{
    if (exportRun != nullptr)
        return false;
    exportRun = VConsoleExportProgress::VexportWorkbook(path, title, std::move(write), savedText, failedText,
                                                        vkeepOutcome(nullptr));
    return exportRun != nullptr;
}
