#include "ui/dialogs/console/VConsoleExportProgress.h"

#include "ui/kit/boxes/VMessageBoxes.h"

#include "core/text/VLocalisedText.h"

#include <memory>
#include <thread>

namespace
{
constexpr int32_t vcancelTextID = 80; // "Cancel"

std::atomic<bool> vcancelRequested { false };
std::atomic<bool> vrunning { false };
juce::Component* vcurrentWindow = nullptr; // message thread only

/** The window: the title, the step's name, a bar and Cancel. */
class VProgressWindow : public juce::AlertWindow
{
public:
    explicit VProgressWindow(const juce::String& title)
        : juce::AlertWindow(title, {}, juce::MessageBoxIconType::NoIcon)
    {
        addProgressBarComponent(progress);
        addButton(vgetText(vcancelTextID), 0);
        setEscapeKeyCancels(true);
    }

    double progress = 0.0;
};
} // namespace

VExportOutcome VConsoleExportProgress::VrunSteps(const juce::String& title, std::vector<VExportStep> steps)
{
    JUCE_ASSERT_MESSAGE_THREAD
    VExportOutcome outcome;
    if (vrunning.exchange(true))
    {
        outcome.cancelled = true;
        for (const auto& step : steps)
            outcome.failed.add(step.name);
        return outcome;
    }
    vcancelRequested = false;

    auto window = std::make_unique<VProgressWindow>(title);
    vcurrentWindow = window.get();
    window->enterModalState(true);
    auto* messages = juce::MessageManager::getInstance();
    const auto cancelled = [&window] { return vcancelRequested.load() || ! window->isCurrentlyModal(false); };

    const auto count = static_cast<int32_t>(steps.size());
    for (int32_t index = 0; index < count; ++index)
    {
        messages->runDispatchLoopUntil(1);
        if (cancelled())
        {
            outcome.cancelled = true;
            break;
        }
        auto& step = steps[static_cast<size_t>(index)];
        window->setMessage(step.name);
        window->progress = static_cast<double>(index) / static_cast<double>(juce::jmax(1, count));
        window->repaint();

        bool succeeded = step.prepare == nullptr || step.prepare();
        if (succeeded && step.write != nullptr)
        {
            std::atomic<bool> done { false };
            std::atomic<bool> written { false };
            std::thread worker([&step, &done, &written] {
                written = step.write();
                done = true;
            });
            while (! done.load())
                messages->runDispatchLoopUntil(10);
            worker.join(); // it has finished: the join does not wait
            succeeded = written.load();
        }
        if (! succeeded)
            outcome.failed.add(step.name);
        ++outcome.completed;
    }
    if (! outcome.cancelled && cancelled() && outcome.completed < count)
        outcome.cancelled = true;

    if (window->isCurrentlyModal(false))
        window->exitModalState(0);
    vcurrentWindow = nullptr;
    window.reset();
    vrunning = false;
    return outcome;
}

bool VConsoleExportProgress::VisRunning() noexcept { return vrunning.load(); }

void VConsoleExportProgress::VrequestCancel() noexcept { vcancelRequested = true; }

juce::Component* VConsoleExportProgress::VgetWindow() noexcept { return vcurrentWindow; }

VExportOutcome VConsoleExportProgress::VexportWorkbook(const juce::String& path, const juce::String& title,
                                                       std::function<bool(const juce::String& path)> write,
                                                       const juce::String& savedText, const juce::String& failedText)
{
    VExportOutcome outcome;
    if (path.isEmpty())
    {
        outcome.failed.add(path);
        vshowInformationMessage(failedText);
        return outcome;
    }
    std::vector<VExportStep> steps(1);
    steps[0].name = juce::File(path).getFileName();
    steps[0].write = [path, write = std::move(write)] { return write(path); };
    outcome = VrunSteps(title, std::move(steps));
    if (! outcome.failed.isEmpty())
        vshowInformationMessage(failedText);
    else if (! outcome.cancelled)
        vshowInformationMessage(savedText + path);
    return outcome;
}
