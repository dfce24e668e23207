#pragma once

#include "ui/panels/VGUIDrawingComponent.h"

#include <juce_events/juce_events.h>

#include <cstdint>

class VGUIDrawingPageButtonListener;

/** The view of a page button (view id 501307): a caption (its NAME, else the page's name) on the object colour,
    or a picture, that in run mode asks its listeners for its page when it is released. It neither checks nor
    knows the page: the panel display that listens switches to it. Owned by the display that holds it; message
    thread only. */
class VGUIDrawingPageButtonComponent : public VGUIDrawingComponent
{
public:
    /** The shade over a pressed button. */
    static constexpr juce::uint32 pressedShade = 0x66FFC0CB;

    explicit VGUIDrawingPageButtonComponent(VComponent* modelToShow);
    /** The listeners are let go without being told. */
    ~VGUIDrawingPageButtonComponent() override;

    /** Not pressed; the movable view's initialisation; the type and the picture of the model. */
    void VobjectInitialize() override;
    /** The movable view's reading, then the type and the picture; a new type lays the view out again. */
    void VobtainDataFromModel() override;

    /** A run-mode press shades the button. */
    void vcontrolMouseDown(const juce::MouseEvent& event) override;
    /** The release tells every listener, the last added first, the model's page name. */
    void vcontrolMouseUp(const juce::MouseEvent& event) override;

    // juce::Component
    void paint(juce::Graphics& g) override;

    /** A null listener and one held already are ignored. */
    void VaddPageButtonListener(VGUIDrawingPageButtonListener* listener);
    void VremovePageButtonListener(VGUIDrawingPageButtonListener* listener);

    int32_t VgetButtonType() const noexcept { return buttonType; }
    bool VisPressed() const noexcept { return pressed; }
    /** The caption a text button shows: NAME, or the page name when NAME is empty. */
    juce::String VgetCaption() const;

private:
    void vloadPicture();

    int32_t buttonType = 0;
    bool pressed = false;
    juce::ListenerList<VGUIDrawingPageButtonListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDrawingPageButtonComponent)
};
