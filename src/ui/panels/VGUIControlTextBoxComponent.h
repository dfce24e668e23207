#pragma once

#include "ui/kit/VClickableLabel.h"
#include "ui/panels/VGUIControlComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VControlTextBoxComponent;

/** The view of a text box control: a label over the whole view that shows the text value of a generic-protocol
    parameter and, on a double click, lets the operator type a new one, which becomes one text write of the
    control. The control's value changes come back into the label.

    Made by the factory (view id 501317) with its text box, owned by the display; it owns its label and observes
    the text box. Message thread only. */
class VGUIControlTextBoxComponent : public VGUIControlComponent,
                                   public juce::Label::Listener,
                                   public VClickableLabelListener
{
public:
    explicit VGUIControlTextBoxComponent(VComponent* modelToShow);
    ~VGUIControlTextBoxComponent() override;

    /** The model's rows, then "Detail Config" for an expert generic text box. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;
    /** A text box has no 3rd-party configuration. */
    bool VgetThirdPartyAccess(bool& readAllowed, bool& writeAllowed) const override;
    /** The label's colours, centred text, double-click editing committed on loss of focus, its listeners; then
        the control base's showing. */
    void VshowInDisplay() override;
    /** The control base's reading, then the label's colours, font, editability and the control's display text. */
    void VobtainDataFromModel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    /** The label shows the control's current value as text. */
    void VcontrolValueChanged(VControlBaseComponent* control) override;

    // juce::Label::Listener
    /** The label's text is written; the label then shows what the control holds. */
    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label* label, juce::TextEditor& editor) override;
    // VClickableLabelListener: Ctrl presses and releases of a controllable box go to the view's own handling.
    void VclickableLabelMouseUp(const juce::MouseEvent& event) override;
    void VclickableLabelMouseDown(const juce::MouseEvent& event) override;

    VClickableLabel& VgetLabel() noexcept { return label; }

private:
    VControlTextBoxComponent* vtextBox() const noexcept;
    void vapplyLabelLook();
    float vfontHeight() const;

    VClickableLabel label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIControlTextBoxComponent)
};
