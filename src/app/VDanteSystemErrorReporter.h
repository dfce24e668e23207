#pragma once

#include "dante/VDanteSystemErrorListener.h"

#include <atomic>
#include <functional>
#include <memory>

/** The main component's receiver of Dante system errors. A report may come from any thread (the monitoring
    thread, the thread that starts Dante control); it is handed to the message thread and the caller goes on at
    once, so no Dante thread ever waits for a message box or for the message thread. On the message thread the
    report waits while the main initialisation runs (checked again every second), then a fatal error asks whether
    to continue (Ok goes on, Cancel ends the console) and a warning is shown. A report still pending when the
    receiver goes is dropped. */
class VDanteSystemErrorReporter : public VDanteSystemErrorListener
{
public:
    /** quitApplication ends the console when the user does not want to continue; the application's
        systemRequestedQuit unless given. */
    explicit VDanteSystemErrorReporter(std::function<void()> quitApplication = {});
    ~VDanteSystemErrorReporter() override;

    /** Set while the main initialisation runs; reports wait until it is cleared. */
    void VsetMainInitialisationRunning(bool running) noexcept;

    /** Any thread; returns at once. */
    void danteSystemError(int kind, const juce::String& text) override;

    /** Reports shown so far (message thread). */
    int getShownCount() const noexcept;

private:
    struct State;
    static void vdeliver(const std::shared_ptr<State>& state, int kind, const juce::String& text);

    std::shared_ptr<State> state;

    JUCE_DECLARE_NON_COPYABLE(VDanteSystemErrorReporter)
};
