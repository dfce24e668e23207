#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// The message boxes through which every part of the console asks the user. Each box takes its title and button
// captions from the user-interface text table in the current language and hands the request to the installed
// presenter (VMessageBoxPresenter.h): JUCE alert windows in the console, a scripted answer in a test. No box is
// tied to an owning component.
//
// Without a presenter, or when the presenter cannot show the box, a box gives its safe negative answer (No,
// Cancel, an unchanged text), forms a diagnostic (vgetLastMessageBoxDiagnostic) and returns at once.
//
// Message thread only: the modal boxes wait for the user in a modal loop of the message thread.

/** Whether a text-input box shows what is typed or a password character in place of each typed character. */
enum class VTextInputEntry
{
    plain,
    masked
};

/** A notice with the information icon, titled "Application Information" and one "Ok" button; returns at once,
    before the user closes it. */
void vshowInformationMessage(const juce::String& message);

/** A question titled "Please Select" with "Yes" and "No"; true for Yes. */
bool vshowYesNoBox(const juce::String& message);

/** A question titled "Please Select" with "Ok" and "Cancel"; true for Ok. */
bool vshowOkCancelBox(const juce::String& message);

/** A warning titled "Warning Detected!" with "Ok" and "Cancel"; true for Ok. */
bool vshowWarningBox(const juce::String& message);

/** A question titled "Please Select" with "Yes", "No" and "Cancel": 1 for Yes, 2 for No, 0 for Cancel and for
    a box closed without a button. */
int32_t vshowYesNoCancelBox(const juce::String& message);

/** A question with the given title and message and a one-line text field holding text, with "Ok" (the Return
    key) and "Cancel" (the Escape key). Ok: text becomes the field's contents and the result is true. Cancel:
    text stays as it was and the result is false. A box that asks for a password passes VTextInputEntry::masked,
    so that the field hides what is typed. */
bool vshowTextInputDialog(const juce::String& title, const juce::String& message, juce::String& text,
                          VTextInputEntry entry = VTextInputEntry::plain);

/** A warning titled "Warning Detected!" with "Retry" (Return) and "OFFLINE" (Escape); true for Retry. */
bool vshowRetryOrOfflineBox(const juce::String& message);

/** The diagnostic formed by the last box that could not be shown (function, reason, the box's message); empty
    while every box has been shown. */
juce::String vgetLastMessageBoxDiagnostic();
