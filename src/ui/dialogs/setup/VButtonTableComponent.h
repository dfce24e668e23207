#pragma once

#include "ui/dialogs/setup/VBaseTableComponent.h"

/** A table cell with a push button: a click tells the screen (VcellButtonClicked) with the cell's row, column
    and button value; a cell without a screen ignores clicks. Message thread only. */
class VButtonTableComponent : public VBaseTableComponent, public juce::Button::Listener
{
public:
    /** The last value is accepted for the callers' sake and not used. */
    VButtonTableComponent(int row, int columnId, VConsoleBaseTableScreen* owner, const juce::String& buttonText,
                          int unused = 0);
    ~VButtonTableComponent() override;

    juce::Component* VgetCellComponent() override { return &button; }
    juce::TextButton& VgetButton() noexcept { return button; }

    void buttonClicked(juce::Button* clicked) override;

private:
    juce::TextButton button;
    const int buttonValue = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VButtonTableComponent)
};
