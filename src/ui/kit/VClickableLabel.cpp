#include "ui/kit/VClickableLabel.h"

void VClickableLabelListener::VclickableLabelMouseUp(const juce::MouseEvent&) {}
void VClickableLabelListener::VclickableLabelMouseDown(const juce::MouseEvent&) {}

VClickableLabel::VClickableLabel() : VClickableLabel(false) {}

VClickableLabel::VClickableLabel(bool multiLineEditing) : juce::Label({}, {}), multiLine(multiLineEditing) {}

VClickableLabel::~VClickableLabel() = default;

void VClickableLabel::VaddListener(VClickableLabelListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VClickableLabel::VremoveListener(VClickableLabelListener* listener)
{
    listeners.remove(listener);
}

void VClickableLabel::mouseDown(const juce::MouseEvent& event)
{
    listeners.call([&event](VClickableLabelListener& listener) { listener.VclickableLabelMouseDown(event); });
}

void VClickableLabel::mouseUp(const juce::MouseEvent& event)
{
    listeners.call([&event](VClickableLabelListener& listener) { listener.VclickableLabelMouseUp(event); });
}

juce::TextEditor* VClickableLabel::createEditorComponent()
{
    auto* textEditor = juce::Label::createEditorComponent();
    if (multiLine && textEditor != nullptr)
    {
        textEditor->setMultiLine(true, true);
        textEditor->setReturnKeyStartsNewLine(true);
    }
    return textEditor;
}
