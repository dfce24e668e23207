#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Told when the left mouse button is pressed on a work area. */
class VWorkAreaWindowListener
{
public:
    virtual ~VWorkAreaWindowListener() = default;

    virtual void VworkAreaClicked() = 0;
};

/** A plain area of a panel or dialog that tells its listeners, the last added first, of left-button presses
    (a click beside everything else, which deselects) and ignores drags. It draws nothing unless a background
    is set. Message thread only. */
class VWorkAreaWindow : public juce::Component
{
public:
    VWorkAreaWindow();
    ~VWorkAreaWindow() override;

    /** A null listener is ignored and a listener is added once. */
    void VaddListener(VWorkAreaWindowListener* listener);
    void VremoveListener(VWorkAreaWindowListener* listener);

    /** Switches the background on, in this colour. */
    void VsetBackgroundColour(juce::Colour colour);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

private:
    bool drawBackground = false;
    juce::Colour backgroundColour { 0x00000000 };
    juce::ListenerList<VWorkAreaWindowListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VWorkAreaWindow)
};
