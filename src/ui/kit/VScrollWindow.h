#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VScrollWindow;

/** Told when a scroll window is resized and when its visible area moves. */
class VScrollWindowListener
{
public:
    virtual ~VScrollWindowListener() = default;

    virtual void VscrollWindowResized(VScrollWindow* window) = 0;
    virtual void VscrollWindowVisibleAreaChanged(VScrollWindow* window, int visibleX, int visibleY) = 0;
};

/** The scrolling viewport of panels and dialogs: 12-pixel scroll bars, an optional background in the window
    colour of the palette, and listeners told of its size and its scrolling, the last added first. Message
    thread only. */
class VScrollWindow : public juce::Viewport
{
public:
    VScrollWindow();
    ~VScrollWindow() override;

    /** A null listener is ignored and a listener is added once. */
    void VaddListener(VScrollWindowListener* listener);
    void VremoveListener(VScrollWindowListener* listener);

    /** Switches the background on. Every scrolling window of the console shows the palette's window
        background, so that colour is used whatever is given. */
    void VsetBackgroundColour(juce::Colour requested);
    /** The vertical bar when needed, never the horizontal one; both directions still scroll. */
    void VshowVerticalScrollBarOnly();

    bool VdrawsBackground() const noexcept { return drawBackground; }
    juce::Colour VgetBackgroundColour() const noexcept { return backgroundColour; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibleAreaChanged(const juce::Rectangle<int>& newVisibleArea) override;

private:
    bool drawBackground = false;
    juce::Colour backgroundColour { 0xFFFFFFFF };
    juce::ListenerList<VScrollWindowListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VScrollWindow)
};
