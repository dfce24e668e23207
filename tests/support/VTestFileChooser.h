#pragma once

#include "support/VTestWindowSystem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// JUCE's own file chooser window, which the console shows where the platform has no file dialog (as on the test
// display), driven as a user drives it.

/** The chooser window that is the top modal component and on the screen; null while there is none. */
inline juce::FileChooserDialogBox* vshownFileChooser()
{
    auto* chooser = dynamic_cast<juce::FileChooserDialogBox*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
    return chooser != nullptr && chooser->isShowing() ? chooser : nullptr;
}

/** Clicks the button until the chooser it opens is on the screen; the chooser, or null when none came. */
inline juce::FileChooserDialogBox* vopenFileChooserWith(juce::Component& button)
{
    juce::FileChooserDialogBox* chooser = nullptr;
    if (! vclickOnScreenUntil(button, [&] { return (chooser = vshownFileChooser()) != nullptr; }))
        return nullptr;
    return vwaitForWindowOnScreen(*chooser) ? chooser : nullptr;
}

/** Types the path into the chooser's file name box (clicked into first, its text replaced) and clicks its button
    (Save or Open), as a user does; true once the chooser has gone. */
inline bool vchooseInFileChooser(juce::FileChooserDialogBox& shown, const juce::String& path)
{
    juce::Component::SafePointer<juce::FileChooserDialogBox> chooser(&shown);
    juce::TextEditor* nameBox = nullptr;
    juce::TextButton* choose = nullptr;
    std::function<void(juce::Component&)> find = [&](juce::Component& parent) {
        for (auto* child : parent.getChildren())
        {
            if (auto* editor = dynamic_cast<juce::TextEditor*>(child);
                editor != nullptr && dynamic_cast<juce::FileBrowserComponent*>(&parent) != nullptr)
                nameBox = editor;
            if (auto* button = dynamic_cast<juce::TextButton*>(child);
                button != nullptr && (button->getButtonText() == TRANS("Save") || button->getButtonText() == TRANS("Open")))
                choose = button;
            find(*child);
        }
    };
    find(shown);
    if (nameBox == nullptr || choose == nullptr)
        return false;
    if (! vclickOnScreenUntil(*nameBox, [&] { return nameBox->hasKeyboardFocus(false); })
        || ! vrunXdotool({ "key", "ctrl+a", "BackSpace" }) || ! vrunXdotool({ "type", "--delay", "20", path })
        || ! vrunMessageLoopUntil([&] { return nameBox->getText() == path; }))
        return false;
    return vclickOnScreenUntil(*choose, [&] { return chooser == nullptr || ! chooser->isShowing(); });
}
