#pragma once

#include <juce_graphics/juce_graphics.h>

// What the X server shows, read back from the screen: the pixels a user sees, which are what the program last
// painted there (a component's own snapshot paints it anew, so it cannot show a part of the screen left stale).
// The programs that use it link X11.

/** The area of the screen (in screen coordinates) as the X server holds it, opaque; an empty image when the
    display cannot be opened or the area is off the screen. */
juce::Image vgrabScreenArea(juce::Rectangle<int> area);

/** The number of pixels in which the two pictures of one size differ by more than the tolerance in any colour
    channel; every pixel counts as differing when the sizes differ. */
int vcountDifferingPixels(const juce::Image& first, const juce::Image& second, int tolerance = 8);
