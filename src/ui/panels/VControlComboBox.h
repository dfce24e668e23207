#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VGUISizableComponent;

/** The list of an option dial. A Ctrl press goes to the owning view's selection and move handling instead of
    opening the list. Owned by the dial view, which it observes; message thread only. */
class VControlComboBox : public juce::ComboBox
{
public:
    explicit VControlComboBox(VGUISizableComponent* owner);
    ~VControlComboBox() override;

    void mouseDown(const juce::MouseEvent& event) override;

private:
    VGUISizableComponent* const owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlComboBox)
};
