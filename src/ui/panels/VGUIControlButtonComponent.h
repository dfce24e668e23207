#pragma once

#include "ui/panels/VGUIControlComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VControlButtonComponent;

/** The view of a button control: a push button that writes its VALUE, or a toggle button that writes 0 or 1, drawn
    as a rounded or round face with its text, or as the off and on pictures of the image types. A push button is
    shaded while the parameter holds another value than its own, a toggle button while it is off; a press marks
    the face until the release, which writes.

    Made by the factory (view id 501303) with its button, owned by the display; it observes the button. Message
    thread only. */
class VGUIControlButtonComponent : public VGUIControlComponent
{
public:
    explicit VGUIControlButtonComponent(VComponent* modelToShow);
    ~VGUIControlButtonComponent() override;

    /** Not pressed, the gradient face, the type and pictures from the button, then the cursor. */
    void VobjectInitialize() override;
    /** The model's rows, then "Detail Config" for 3rd-party and (expert) generic buttons. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;
    /** Reads only for the toggle types (4, 5, 6, 8); writes always. */
    bool VgetThirdPartyAccess(bool& readAllowed, bool& writeAllowed) const override;
    /** Type and pictures again, the control base's reading, the cursor; a new type lays the view out again. */
    void VobtainDataFromModel() override;
    /** A press marks the face (not on a non-controllable button). */
    void vcontrolMouseDown(const juce::MouseEvent& event) override;
    /** A release writes the button's value (push types) or the other state (toggle types). */
    void vcontrolMouseUp(const juce::MouseEvent& event) override;

    void paint(juce::Graphics& g) override;

    /** The off picture into the icon and, for the image toggle, the on picture: from the button's bytes, else
        loaded by the button, else "BlankImage_png". */
    void VloadButtonImages();

    int32_t VgetButtonType() const noexcept { return buttonType; }
    bool VisPressed() const noexcept { return pressed; }
    const juce::Image& VgetOnImage() const noexcept { return onImage; }
    int32_t VgetOnImageWidth() const noexcept { return onImageWidth; }
    int32_t VgetOnImageHeight() const noexcept { return onImageHeight; }
    /** Whether the button shows its on state: a value other than 0, or 0 when inverted. */
    bool VisOn() const;

private:
    VControlButtonComponent* vbutton() const noexcept;
    void vupdateCursor();
    juce::Rectangle<float> vinnerBounds() const;

    int32_t buttonType = 0;
    bool pressed = false;
    juce::Image onImage;
    int32_t onImageWidth = 0;
    int32_t onImageHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIControlButtonComponent)
};
