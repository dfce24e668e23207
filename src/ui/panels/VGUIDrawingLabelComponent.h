#pragma once

#include "ui/kit/VClickableLabel.h"
#include "ui/panels/VGUIDrawingComponent.h"

/** The view of a label drawing (view id 501304): its text, centred, in the text colour on the object colour,
    inside the view's frame. A double click on it in design mode edits the text in place, and the edited text
    goes back into the model as its label text. Owned by the display that holds it; message thread only. */
class VGUIDrawingLabelComponent : public VGUIDrawingComponent,
                                  public juce::Label::Listener
{
public:
    explicit VGUIDrawingLabelComponent(VComponent* modelToShow);
    ~VGUIDrawingLabelComponent() override;

    /** The movable view's reading, then the label's text, colours, font (F_SIZE, held to 0.1 to 10000) and its
        centring. */
    void VobtainDataFromModel() override;
    /** Opens the label's editor. */
    void VdesignMouseDoubleClick(const juce::MouseEvent& event) override;

    // juce::Component
    void paint(juce::Graphics& g) override;
    /** The label fills the view, 4 pixels inside it when the view has a border colour. */
    void resized() override;

    // juce::Label::Listener
    /** The edited text becomes the model's label text. */
    void labelTextChanged(juce::Label* labelThatHasChanged) override;
    /** The label goes back under the design handle. */
    void editorHidden(juce::Label* label, juce::TextEditor& editor) override;

    VClickableLabel& VgetLabel() noexcept { return label; }

private:
    VClickableLabel label { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDrawingLabelComponent)
};
