#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Fonts of labels and text editors that follow the font size the user picks. The font is set from a base height
// (its height at the middle size) times the current font scale, and the base is kept in the component's
// properties, so that vrescaleFonts sets every such label and editor below a component again after the size has
// changed: a text editor's text that is already typed takes the new font too. Message thread only.

/** Sets the label's font to baseHeight times the font scale, at most maximumHeight (0: no limit). */
void vsetScaledFont(juce::Label& label, float baseHeight, int styleFlags = juce::Font::plain, float maximumHeight = 0.0f);

/** Sets the editor's font (for the text it holds and the text typed later) to baseHeight times the font scale, at
    most maximumHeight (0: no limit). */
void vsetScaledFont(juce::TextEditor& editor, float baseHeight, int styleFlags = juce::Font::plain,
                    float maximumHeight = 0.0f);

/** Sets the font of every label and editor below root (root included) that got its font from vsetScaledFont
    again from its base height and the current font scale. */
void vrescaleFonts(juce::Component& root);
