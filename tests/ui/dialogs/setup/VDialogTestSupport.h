#pragma once

#include "boxes/VModalDialogResultListener.h"
#include "support/VTestWindowSystem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

// What the dialog tests share: a listener that records results, and the modal window on top.

/** Records every (dialog id, result) it is told; registered with the global registry while it lives when asked.
    The step, when set, runs inside each call (a listener that leaves, or takes another with it). */
class VRecordedResults : public VModalDialogResultListener
{
public:
    explicit VRecordedResults(bool registered = false) : inRegistry(registered)
    {
        if (inRegistry)
            vregisterModalDialogResultListener(this);
    }
    ~VRecordedResults() override
    {
        if (inRegistry)
            vunregisterModalDialogResultListener(this);
    }

    void VmodalDialogResultCallback(int32_t dialogId, int32_t result) override
    {
        results.emplace_back(dialogId, result);
        if (step)
            step();
    }

    std::vector<std::pair<int32_t, int32_t>> results;
    std::function<void()> step;

private:
    const bool inRegistry;
};

inline juce::DialogWindow* vtopModalDialogWindow()
{
    return dynamic_cast<juce::DialogWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
}

inline bool vnoModalWindowLeft()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0;
}

/** The top modal dialog window once the window manager has framed it and given it the keyboard; null when none
    shows or it never gets there. For tests under a window manager. */
inline juce::DialogWindow* vplacedModalDialogWindow()
{
    auto* window = vtopModalDialogWindow();
    return window != nullptr && vwaitForWindowOnScreen(*window, true) ? window : nullptr;
}
