#pragma once

#include "ui/kit/VClickableLabel.h"
#include "ui/panels/VDialGeometry.h"
#include "ui/panels/VGUIControlComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VControlComboBox;
class VControlDialComponent;
class VControlSliderThumb;

/** The view of a dial control: knob, vertical and horizontal fader, text dial, up/down dial with or without the
    scale buttons, option list and compact dial, as the control's DIAL_TYPE says. It builds the widgets of the type
    (slider thumbs, a value label, an option box), lays them out, moves them with the control's value, and turns
    thumb drags, button presses, list choices and typed numbers into one write each (VupdateNetworkDSPValue).

    Made by the factory (view id 501301) with its dial, owned by the display; it owns its widgets and observes the
    dial. Message thread only. */
class VGUIControlDialComponent : public VGUIControlComponent,
                                 public juce::Label::Listener,
                                 public juce::ComboBox::Listener,
                                 public VClickableLabelListener
{
public:
    /** lastPosition before anything was shown. */
    static constexpr int32_t noPosition = 0x7FFFFFFF;

    explicit VGUIControlDialComponent(VComponent* modelToShow);
    ~VGUIControlDialComponent() override;

    /** The widgets deleted and the copies cleared; the control base's initialisation; nothing shown yet. */
    void VobjectInitialize() override;
    /** The dial's fields copied (a new type or option list rebuilds the widgets), the control base's reading, the
        widgets' colours, fonts and controllability; then a repaint. */
    void VobtainDataFromModel() override;
    /** The press, release and drag of the dial's thumbs and buttons. */
    void VperformThumbAction(int32_t thumbType, int32_t action, double dx, double dy, int32_t user) override;
    void VbuildControlWidgets() override;
    /** The model's rows and the "Detail Config" row of a 3rd-party or generic first parameter. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Moves the thumbs and the label to the value and repaints only what moved. */
    void VcontrolValueChanged(VControlBaseComponent* control) override;

    // juce::Label::Listener
    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label* label, juce::TextEditor& editor) override;
    // juce::ComboBox::Listener
    void comboBoxChanged(juce::ComboBox* box) override;
    // VClickableLabelListener
    void VclickableLabelMouseUp(const juce::MouseEvent& event) override;
    void VclickableLabelMouseDown(const juce::MouseEvent& event) override;

    int32_t VgetDialType() const noexcept { return dialType; }
    int32_t VgetStepFactor() const noexcept { return stepFactor; }
    int32_t VgetLastPosition() const noexcept { return lastPosition; }
    const VDialLayout& VgetLayout() const noexcept { return layout; }
    const juce::StringArray& VgetOptionLabels() const noexcept { return optionLabels; }
    VClickableLabel* VgetValueLabel() const noexcept { return valueLabel.get(); }
    VControlSliderThumb* VgetMainThumb() const noexcept { return mainThumb.get(); }
    VControlComboBox* VgetOptionBox() const noexcept { return optionBox.get(); }
    VControlSliderThumb* VgetUpButton() const noexcept { return upButton.get(); }
    VControlSliderThumb* VgetDownButton() const noexcept { return downButton.get(); }
    VControlSliderThumb* VgetScaleButton(int32_t index) const noexcept;
    VControlSliderThumb* VgetCompactThumb() const noexcept { return compactThumb.get(); }

private:
    VControlDialComponent* vdial() const noexcept;
    void vdeleteWidgets();
    void vbuildOptionBox(const VControlDialComponent& dial);
    void vapplyControllability();
    /** The value shown: the control's current value clamped to the range. */
    int64_t vshownValue() const;
    /** The label's text for the value: MAX_LABEL or MIN_LABEL at the limits, else the control's text. */
    void vrefreshValueLabel();
    void vsyncOptionBox(int64_t value);
    /** Moves the thumbs of the type to the value; false when nothing moved. */
    void vmoveThumbsToValue(int64_t value, juce::Rectangle<int32_t>& changed);
    void vwrite(int64_t value);

    int32_t dialType = 0;
    juce::String maxLabel;
    juce::String minLabel;
    juce::String optionLabel;
    bool noTextInput = false;
    int32_t stepFactor = 1;
    juce::StringArray optionLabels;
    int32_t lastPosition = noPosition;
    VDialLayout layout;
    bool dragging = false;
    int32_t dragStartX = 0;
    int32_t dragStartY = 0;
    std::unique_ptr<VClickableLabel> valueLabel;
    std::unique_ptr<VControlSliderThumb> mainThumb;
    std::unique_ptr<VControlComboBox> optionBox;
    std::unique_ptr<VControlSliderThumb> upButton;
    std::unique_ptr<VControlSliderThumb> downButton;
    std::unique_ptr<VControlSliderThumb> scale1Button;
    std::unique_ptr<VControlSliderThumb> scale5Button;
    std::unique_ptr<VControlSliderThumb> scale10Button;
    std::unique_ptr<VControlSliderThumb> compactThumb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIControlDialComponent)
};
