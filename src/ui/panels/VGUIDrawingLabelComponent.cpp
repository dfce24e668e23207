#include "ui/panels/VGUIDrawingLabelComponent.h"

#include "model/VPropertyID.h"
#include "panels/VDrawingLabelComponent.h"

namespace
{
bool vhasColour(juce::Colour colour)
{
    return colour != juce::Colours::transparentBlack && colour != juce::Colours::transparentWhite;
}
} // namespace

VGUIDrawingLabelComponent::VGUIDrawingLabelComponent(VComponent* modelToShow) : VGUIDrawingComponent(modelToShow)
{
    // The view takes the label's clicks (they select and move it); its editor takes its own.
    label.setInterceptsMouseClicks(false, true);
    label.setColour(juce::Label::backgroundWhenEditingColourId, juce::Colour(0xFF555555));
    label.setColour(juce::Label::textWhenEditingColourId, juce::Colours::white);
    label.addListener(this);
    addAndMakeVisible(label);
}

VGUIDrawingLabelComponent::~VGUIDrawingLabelComponent()
{
    label.removeListener(this);
}

void VGUIDrawingLabelComponent::VobtainDataFromModel()
{
    VGUIDrawingComponent::VobtainDataFromModel();
    const auto* labelModel = dynamic_cast<const VDrawingLabelComponent*>(VgetDataModel());
    if (labelModel == nullptr)
        return;
    label.setText(labelModel->VgetLabelText(), juce::dontSendNotification);
    label.setColour(juce::Label::backgroundColourId, VgetComponentColour());
    label.setColour(juce::Label::textColourId, VgetTextColour());
    label.setFont(juce::Font(juce::jlimit(0.1f, 10000.0f, static_cast<float>(labelModel->VgetFontSize()))));
    if (label.getJustificationType() != juce::Justification::centred)
    {
        label.setJustificationType(juce::Justification::centred);
        label.repaint();
    }
}

void VGUIDrawingLabelComponent::VdesignMouseDoubleClick(const juce::MouseEvent&)
{
    label.showEditor();
    label.toFront(true);
}

void VGUIDrawingLabelComponent::paint(juce::Graphics& g)
{
    VsetFillColour(VgetComponentColour());
    VGUIDragableComponent::paint(g);
    VpaintRunModeSelection(g);
}

void VGUIDrawingLabelComponent::resized()
{
    VGUIDrawingComponent::resized();
    if (vhasColour(VgetBorderColour()))
        label.setBounds(4, 4, getWidth() - 8, getHeight() - 8);
    else
        label.setBounds(getLocalBounds());
}

void VGUIDrawingLabelComponent::labelTextChanged(juce::Label* changed)
{
    if (changed != &label)
        return;
    if (auto* labelModel = dynamic_cast<VDrawingLabelComponent*>(VgetDataModel()))
        labelModel->VsetPropertyValue(vpropertyLabelText, juce::var(label.getText()));
}

void VGUIDrawingLabelComponent::editorHidden(juce::Label*, juce::TextEditor&)
{
    label.toBack();
}
