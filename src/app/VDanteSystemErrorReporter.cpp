#include "VDanteSystemErrorReporter.h"

#include "boxes/VMessageBoxes.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"

#include <juce_events/juce_events.h>

struct VDanteSystemErrorReporter::State
{
    std::atomic<bool> alive { true };
    std::atomic<bool> mainInitialisationRunning { false };
    std::atomic<int> shown { 0 };
    std::function<void()> quit;
};

namespace
{
    constexpr int initialisationCheckMs = 1000;
    constexpr int fatalMessage = 112, fatalQuestion = 113, warningMessage = 114;
}

VDanteSystemErrorReporter::VDanteSystemErrorReporter(std::function<void()> quitApplication) : state(std::make_shared<State>())
{
    state->quit = quitApplication ? std::move(quitApplication) : [] {
        if (auto* application = juce::JUCEApplicationBase::getInstance())
            application->systemRequestedQuit();
    };
}

VDanteSystemErrorReporter::~VDanteSystemErrorReporter() { state->alive = false; }

void VDanteSystemErrorReporter::VsetMainInitialisationRunning(bool running) noexcept { state->mainInitialisationRunning = running; }

int VDanteSystemErrorReporter::getShownCount() const noexcept { return state->shown; }

void VDanteSystemErrorReporter::danteSystemError(int kind, const juce::String& text)
{
    auto shared = state;
    if (!juce::MessageManager::callAsync([shared, kind, text] { vdeliver(shared, kind, text); }))
        VDEBUG_LOG(error, "VDanteSystemErrorReporter::danteSystemError: no message thread for the report: " + text);
}

void VDanteSystemErrorReporter::vdeliver(const std::shared_ptr<State>& state, int kind, const juce::String& text)
{
    if (!state->alive)
        return;
    if (state->mainInitialisationRunning)
    {
        // Also a report raised by the initialisation itself (the Dante start): it comes once that is over.
        juce::Timer::callAfterDelay(initialisationCheckMs, [state, kind, text] { vdeliver(state, kind, text); });
        return;
    }
    ++state->shown;
    if (kind == fatal)
    {
        const bool goOn = vshowOkCancelBox(vgetMessage(fatalMessage) + text + vgetMessage(fatalQuestion));
        if (!goOn && state->alive)
            state->quit();
        return;
    }
    vshowWarningBox(vgetMessage(warningMessage) + text);
}
