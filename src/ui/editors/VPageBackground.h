#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

class VBaseContainer;

// The background of a control-panel page as its editor and its run-time display show it: the page's picture,
// stretched over the whole display, or else the colour its BG_COLOR names. Kept apart from the displays so that
// the decisions are tested without a window.

/** What a page's colour text gives the display: whether a fill colour is set, the colour, and whether the
    design grid is drawn with the dark transparent tile so that the page's own colour or picture shows through. */
struct VPageBackgroundFill
{
    bool valid = false;
    juce::Colour colour;
    bool transparentTile = false;

    bool operator==(const VPageBackgroundFill&) const = default;
};

/** No fill for an empty text, for exactly "transparentBlack" (the pages' default) and whenever a picture is
    shown (the grid then takes the transparent tile); transparent black for "transparentBlack",
    "transparentWhite" and "transparent" in any other letter case, with the opaque tile; otherwise the named
    colour (transparent black for a name that is none) under the transparent tile. */
VPageBackgroundFill vpageBackgroundFill(const juce::String& colourText, bool imageLoaded);

/** The page's picture and its size, as a display keeps them between paints. */
struct VPageBackgroundImage
{
    juce::Image image;
    int32_t width = 0;
    int32_t height = 0;

    bool VisLoaded() const noexcept { return image.isValid(); }
};

/** Brings the picture up to date with the page (a VControlPanelContainer; anything else is left alone): no
    BG_IMAGE clears it; a page that holds no bytes or whose bytes are stale loads them again first, and when that
    fails the picture shown before stays; then the bytes are decoded. Bytes that decode to nothing leave no
    picture. */
void vloadPageBackgroundImage(VBaseContainer* page, VPageBackgroundImage& picture);

/** The picture stretched over (0, 0, width, height) of the display. */
void vdrawPageBackgroundImage(juce::Graphics& g, const VPageBackgroundImage& picture, int32_t width, int32_t height);
