#include "ui/dialogs/setup/VButtonTableComponent.h"

#include "ui/dialogs/setup/VConsoleBaseTableScreen.h"

VButtonTableComponent::VButtonTableComponent(int cellRow, int cellColumnId, VConsoleBaseTableScreen* screen,
                                             const juce::String& buttonText, int)
    : VBaseTableComponent(cellRow, cellColumnId, screen), button(buttonText)
{
    button.addListener(this);
    addAndMakeVisible(button);
}

VButtonTableComponent::~VButtonTableComponent() { button.removeListener(this); }

void VButtonTableComponent::buttonClicked(juce::Button*)
{
    if (auto* screen = VgetOwner())
        screen->VcellButtonClicked(VgetRow(), VgetColumnId(), buttonValue);
}
