#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

/** A picture of the parts of a view that stay the same from one paint to the next (a dial's box, a knob's body):
    drawn once into an image at the pixel scale of the context it is shown in, and drawn again only when its size,
    its key (the colours and whatever else the drawing depends on) or that scale change; every other paint copies
    the image. At scale 1 the copy lands on the pixels the drawing itself would have covered, and a picture made
    mostly of plain opaque areas (a box with its border) is shown as fills of those areas and copies of the rest
    only, which sets the same pixels at a fraction of the cost of blending every one of them.

    Held by the view it belongs to; message thread only (the thread that paints). */
class VCachedPicture
{
public:
    /** What the picture depends on besides its size and scale, as the view packs it (colours as ARGB, flags). */
    using Key = std::array<uint32_t, 4>;

    /** Shows the picture over area (in g's coordinates), leaving g's colour opaque black; draw (a callable taking
        a juce::Graphics&, its origin at the area's top left, in the view's units) paints it into the image first
        when the area's size, the key or g's pixel scale differ from the last drawing. */
    template <typename Draw>
    void Vdraw(juce::Graphics& g, juce::Rectangle<int> area, const Key& key, Draw&& draw)
    {
        if (area.isEmpty())
            return;
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (image.isNull() || area.getWidth() != drawnWidth || area.getHeight() != drawnHeight || key != drawnKey
            || scale != drawnScale)
        {
            const auto pixels = (area.withZeroOrigin().toFloat() * scale).getSmallestIntegerContainer();
            image = juce::Image(juce::Image::ARGB, juce::jmax(1, pixels.getWidth()), juce::jmax(1, pixels.getHeight()),
                                true);
            juce::Graphics picture(image);
            picture.addTransform(juce::AffineTransform::scale(scale));
            draw(picture);
            drawnWidth = area.getWidth();
            drawnHeight = area.getHeight();
            drawnKey = key;
            drawnScale = scale;
            vsplit();
        }
        vshow(g, area);
    }

    /** Whether the picture is shown as fills and pieces rather than as one copy of the image, and how many. */
    bool VisSplit() const noexcept { return split; }
    size_t VgetFillCount() const noexcept { return fills.size(); }
    size_t VgetPieceCount() const noexcept { return pieces.size(); }

private:
    /** An opaque area of one colour, in the picture's pixels. */
    struct Fill
    {
        juce::Rectangle<int> area;
        juce::Colour colour;
        uint32_t value; // the pixel as the image holds it
    };
    /** A copy of the image over a rectangle holding translucent pixels or opaque ones of changing colour. */
    struct Piece
    {
        juce::Point<int> origin;
        juce::Image image;
    };

    /** How a picture of these pixels is taken apart: its fills and the bounds of its pieces, or whole. */
    struct Plan
    {
        int width = 0;
        std::vector<uint32_t> pixels;
        bool split = false;
        std::vector<Fill> fills;
        std::vector<juce::Rectangle<int>> boxes;
    };

    /** Takes the image apart into fills and pieces when it is drawn at scale 1 and that costs less to show than
        the whole image; otherwise leaves both empty. */
    void vsplit();
    /** The fills and the pieces' bounds of the image; false when showing it whole costs less. */
    static bool vplan(const juce::Image& image, std::vector<Fill>& fills, std::vector<juce::Rectangle<int>>& boxes);
    static std::vector<Plan>& vplans();
    static std::mutex& vplansLock();
    void vshow(juce::Graphics& g, juce::Rectangle<int> area) const;

    juce::Image image;
    int drawnWidth = 0;
    int drawnHeight = 0;
    Key drawnKey {};
    float drawnScale = 0.0f;
    bool split = false;
    std::vector<Fill> fills;
    std::vector<Piece> pieces;
};
