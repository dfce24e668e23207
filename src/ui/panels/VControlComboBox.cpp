#include "ui/panels/VControlComboBox.h"

#include "ui/kit/VGUISizableComponent.h"

VControlComboBox::VControlComboBox(VGUISizableComponent* owningView) : owner(owningView)
{
}

VControlComboBox::~VControlComboBox() = default;

void VControlComboBox::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isCtrlDown() && owner != nullptr)
    {
        owner->VhandleChildMouseEvent(1, event.getEventRelativeTo(owner));
        return;
    }
    juce::ComboBox::mouseDown(event);
}
