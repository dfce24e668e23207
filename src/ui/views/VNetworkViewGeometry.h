#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

/** The places of the network view, as plain functions the views apply and the tests call without a window. */

/** Where the cards go, in child order, left to right in rows that wrap at the visible width, and the bounds the
    display takes: 20 px left margin, the first row 30 px down (under the caption), 15 px between cards and 10 px
    between rows (from the tallest card of the row above). A card too wide for any row still starts a row of its
    own at x = 20. */
struct VNetworkViewArrangement
{
    std::vector<juce::Point<int32_t>> positions;
    int32_t bottom = 20;
    juce::Rectangle<int32_t> displayBounds;
};
VNetworkViewArrangement varrangeNetworkViewCards(const std::vector<juce::Point<int32_t>>& cardSizes,
                                                 int32_t visibleWidth, int32_t visibleHeight);

/** The room kept at a card's bottom right for the firmware mark and the lock beside it (two 30 px marks). */
inline constexpr int32_t vnetworkViewMarksWidth = 75;

/** The status overlays of a card of size w x h, all in its status row below the identity lines, so that no
    overlay hides the name, MAC, IP, model or manufacturer; the progress bar is as high as its text at the font
    height (the lines' font) needs, up to the row's height. */
struct VNVCardOverlayBounds
{
    juce::Rectangle<int32_t> flashing, busy, mute, overheat, progress;
};
VNVCardOverlayBounds vnetworkViewCardOverlays(int32_t width, int32_t height, bool muteShown, float fontHeight);

/** The pitch and font height of a card's five identity lines between top and bottom: 15 px, or the font's height
    rounded up where the font size makes it taller, as far as the five lines fit; the font never grows past the
    pitch, so that the lines neither touch each other nor run into what lies below them. */
struct VNVIdentityLines
{
    int32_t pitch = 15;
    float fontHeight = 15.0f;
};
VNVIdentityLines vnetworkViewIdentityLines(float fontHeight, int32_t top, int32_t bottom);

/** The width of a card's column of identity labels ("Manufacturer :"): 90 px, or the widest label's width and
    2 px where the language or font size needs more, but never more than half the card, so that the values keep
    the other half. */
int32_t vnetworkViewLabelColumnWidth(float widestLabelWidth, int32_t cardWidth);

/** The width of a card's badge: its minimum, or the text's width with 3 px on each side where the text (a longer
    language's) needs more, so that no badge cuts its text. */
int32_t vnetworkViewBadgeWidth(float textWidth, int32_t minimumWidth);
