#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// What the Dante setup screens let through to a Dante device: a device name, a receive channel's name and a
// transmit channel's label each fit the routing's name field (31 bytes of UTF-8), and none holds a control
// character. Plain functions and one input filter, so that the rules are tested without a window.

/** The routing keeps names and labels in 31 bytes. */
inline constexpr int32_t vdanteNameBytes = 31;

/** What a typed Dante device name fails, as the message that says so (0 when it may be sent): 101 the same as
    the current name, 102 characters other than letters, digits and "-" (given in the out text, in their order
    with repetitions), 51 the empty name. The name editor holds at most vdanteNameBytes characters, all of them
    one byte once 102 is passed. */
int32_t vcheckNewDanteName(const juce::String& newName, const juce::String& currentName,
                           juce::String& invalidCharacters);

/** Whether a channel name or label fits the routing's field and holds no control character. The empty text
    passes: for a receive channel it means the default name, for a label no label. */
bool visValidDanteChannelText(const juce::String& text);

/** Keeps typed and pasted text within the routing's field: control characters are dropped and the text is cut
    where the editor's whole text would pass vdanteNameBytes bytes. */
class VDanteNameInputFilter : public juce::TextEditor::InputFilter
{
public:
    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;
};
