#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

/** Shows a console dialog's content in a modal dialog window and returns at once: the window has the given
    title, a light grey background (0xFFD3D3D3) and a one-pixel grey outline (0xFF808080) drawn over the
    content's edge, the native title bar, is centred on the screen, resizable or
    not (never with a corner resizer) and closed by the Escape key or not, as asked. It stays above the window it
    was opened over, and one destroyed from outside is dismissed (VModalWindowKeeper). The content is not owned:
    the caller keeps it and may show it again once the window has closed; the window deletes itself on closing.

    When the window leaves its modal state with result r (the dialogs set it when they close; the title bar's
    close button and Escape give dismissedResult, 0 unless the dialog names another; onDismissed, when given, runs
    first, so that the dialog's answer is Cancel's before anyone hears of it), (dialog id, r) goes to the registered
    VModalDialogResultListeners
    (boxes/VModalDialogResultListener.h); a dialog id of 0 or less tells nobody. Without content nothing
    is shown and nobody is told. Message thread only. */
void vshowModalDialog(juce::Component* content, const juce::String& title, bool resizable, bool escapeCloses,
                      int32_t dialogId, int32_t dismissedResult = 0, std::function<void()> onDismissed = {});
