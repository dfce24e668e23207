#include "ui/panels/VGUIControlTextBoxComponent.h"

#include "panels/VControlTextBoxComponent.h"

#include <algorithm>

VGUIControlTextBoxComponent::VGUIControlTextBoxComponent(VComponent* modelToShow) : VGUIControlComponent(modelToShow)
{
    VsetMinimumSize(40, 20);
}

VGUIControlTextBoxComponent::~VGUIControlTextBoxComponent()
{
    label.removeListener(this);
    label.VremoveListener(this);
}

VControlTextBoxComponent* VGUIControlTextBoxComponent::vtextBox() const noexcept
{
    return dynamic_cast<VControlTextBoxComponent*>(VgetDataModel());
}

float VGUIControlTextBoxComponent::vfontHeight() const
{
    auto* box = vtextBox();
    return std::clamp(box != nullptr ? static_cast<float>(box->VgetFontSize()) : 0.0f, 0.1f, 10000.0f);
}

bool VGUIControlTextBoxComponent::VgetThirdPartyAccess(bool& readAllowed, bool& writeAllowed) const
{
    readAllowed = false;
    writeAllowed = false;
    return false;
}

bool VGUIControlTextBoxComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    return VfillPropertySetWithDetailConfig(set, editingAllowed, displayEditable, false);
}

void VGUIControlTextBoxComponent::vapplyLabelLook()
{
    label.setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour(juce::Label::textColourId, VgetTextColour());
    if (label.getJustificationType() != juce::Justification::centred)
    {
        label.setJustificationType(juce::Justification::centred);
        label.repaint();
    }
}

void VGUIControlTextBoxComponent::VshowInDisplay()
{
    vapplyLabelLook();
    label.setEditable(false, true, false);
    label.setWantsKeyboardFocus(true);
    label.setFocusContainerType(juce::Component::FocusContainerType::focusContainer);
    label.addListener(this);
    label.VaddListener(this);
    label.setVisible(true);
    addChildComponent(label);
    VGUIControlComponent::VshowInDisplay();
}

void VGUIControlTextBoxComponent::VobtainDataFromModel()
{
    VGUIControlComponent::VobtainDataFromModel();
    auto* box = vtextBox();
    if (box == nullptr)
        return;
    vapplyLabelLook();
    label.setFont(juce::Font(vfontHeight()));
    label.setEditable(false, ! VisNonControllable(), false);
    label.setText(VgetShownValueText(box->VgetCurrentValueText()), juce::dontSendNotification);
    repaint();
}

void VGUIControlTextBoxComponent::resized()
{
    VGUIControlComponent::resized();
    if (vtextBox() != nullptr)
        label.setBounds(0, 0, getWidth(), getHeight());
}

void VGUIControlTextBoxComponent::paint(juce::Graphics& g)
{
    VsetFillColour(VgetComponentColour());
    VGUIControlComponent::paint(g);
}

void VGUIControlTextBoxComponent::VcontrolValueChanged(VControlBaseComponent*)
{
    if (auto* box = vtextBox())
        label.setText(VgetShownValueText(box->VgetNetworkValue().toString()), juce::dontSendNotification);
}

void VGUIControlTextBoxComponent::labelTextChanged(juce::Label* changed)
{
    auto* box = vtextBox();
    if (box == nullptr || changed != &label)
        return;
    box->VupdateNetworkDSPText(label.getText());
    VcontrolValueChanged(box);
}

void VGUIControlTextBoxComponent::editorShown(juce::Label*, juce::TextEditor& editor)
{
    editor.setFont(juce::Font(vfontHeight()));
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::textColourId, VgetTextColour());
    editor.setColour(juce::TextEditor::highlightColourId, VgetTextColour());
}

void VGUIControlTextBoxComponent::editorHidden(juce::Label*, juce::TextEditor&)
{
}

void VGUIControlTextBoxComponent::VclickableLabelMouseDown(const juce::MouseEvent& event)
{
    if (! VisNonControllable() && event.mods.isCommandDown())
        VhandleChildMouseEvent(1, event.getEventRelativeTo(this));
}

void VGUIControlTextBoxComponent::VclickableLabelMouseUp(const juce::MouseEvent& event)
{
    if (! VisNonControllable() && event.mods.isCommandDown())
        VhandleChildMouseEvent(0, event.getEventRelativeTo(this));
}
