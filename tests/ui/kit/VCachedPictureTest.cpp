#include "ui/kit/VCachedPicture.h"

#include <gtest/gtest.h>

#include <functional>

// A kept picture sets exactly the pixels that copying its whole image would set, whether it is shown as one copy
// or taken apart into fills and pieces (by its own plan or by the one made for a picture of the same pixels): over
// a background of opaque and translucent pixels, at an offset, and under a clip with a hole as the dials' boxes
// use.

namespace
{
using Paint = std::function<void(juce::Graphics&)>;

/** Opaque and translucent pixels of every colour, the same on every call. */
juce::Image vbackground()
{
    juce::Image image(juce::Image::ARGB, 100, 80, true);
    juce::Random random(7);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto alpha = x % 3 == 0 ? static_cast<juce::uint8>(255) : static_cast<juce::uint8>(random.nextInt(256));
            image.setPixelAt(x, y, juce::Colour(static_cast<juce::uint8>(random.nextInt(256)),
                                                static_cast<juce::uint8>(random.nextInt(256)),
                                                static_cast<juce::uint8>(random.nextInt(256)), alpha));
        }
    return image;
}

/** The background with the picture's whole image copied over area, as a plain copy does it. */
juce::Image vcopiedWhole(const Paint& paint, juce::Rectangle<int> area, juce::Rectangle<int> hole)
{
    juce::Image picture(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g(picture);
        paint(g);
    }
    auto target = vbackground();
    juce::Graphics g(target);
    g.excludeClipRegion(hole);
    g.setColour(juce::Colours::black);
    g.drawImageAt(picture, area.getX(), area.getY());
    return target;
}

int vdifferingPixels(const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
    return differing;
}

void vbox(juce::Graphics& g, int w, int h, juce::Colour fill, juce::Colour border, bool gradient)
{
    if (gradient)
        g.setGradientFill(juce::ColourGradient(fill, w / 2.0f, h / 2.0f, juce::Colours::black, 0.0f, static_cast<float>(h), true));
    else
        g.setColour(fill);
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 5.0f);
    g.setColour(border);
    g.drawRoundedRectangle(juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)).reduced(1.0f), 5.0f, 2.0f);
}
} // namespace

TEST(CachedPicture, ShowsThePixelsOfItsWholeImage)
{
    const struct
    {
        const char* what;
        juce::Rectangle<int> area;
        juce::Rectangle<int> hole; // left out of the clip, in the target's coordinates
        Paint paint;
        bool split; // taken apart, so that the test covers that way
    } cases[] = {
        { "a dial's box", { 13, 9, 60, 46 }, {}, [](juce::Graphics& g) { vbox(g, 60, 46, juce::Colour(0xFF2F4F4F), juce::Colours::black, false); }, true },
        { "a box around a hole", { 13, 9, 60, 46 }, { 18, 14, 50, 36 }, [](juce::Graphics& g) { vbox(g, 60, 46, juce::Colours::orange, juce::Colours::blue, false); }, true },
        { "a translucent box", { 0, 0, 70, 40 }, {}, [](juce::Graphics& g) { vbox(g, 70, 40, juce::Colour(0x80FF0000), juce::Colours::white, false); }, false },
        { "a gradient box", { 30, 20, 60, 46 }, {}, [](juce::Graphics& g) { vbox(g, 60, 46, juce::Colours::orange, juce::Colours::white, true); }, false },
        { "a knob", { 40, 40, 28, 28 }, {},
          [](juce::Graphics& g) {
              g.setColour(juce::Colour(0xFF555555));
              g.fillEllipse(2.0f, 2.0f, 24.0f, 24.0f);
              g.setGradientFill(juce::ColourGradient(juce::Colour(0xFF2F4F4F), 0.0f, 0.0f, juce::Colours::black, 28.0f, 28.0f, true));
              g.fillEllipse(8.0f, 8.0f, 12.0f, 12.0f);
          }, false },
        { "a dot", { 5, 60, 8, 8 }, {}, [](juce::Graphics& g) { g.setColour(juce::Colour(0xFF008000)); g.fillEllipse(0.0f, 0.0f, 8.0f, 8.0f); }, false },
        { "a chequer of single pixels beside a plain block", { 2, 3, 64, 40 }, {},
          [](juce::Graphics& g) {
              for (int y = 0; y < 40; ++y)
                  for (int x = 0; x < 24; ++x)
                  {
                      g.setColour((x + y) % 2 == 0 ? juce::Colours::red : juce::Colours::yellow);
                      g.fillRect(x, y, 1, 1);
                  }
              g.setColour(juce::Colours::green);
              g.fillRect(24, 0, 40, 40);
              g.setColour(juce::Colour(0x40FFFFFF));
              g.fillRect(30, 10, 10, 10);
          }, true },
        { "nothing", { 10, 10, 20, 20 }, {}, [](juce::Graphics&) {}, true },
    };
    for (const auto& c : cases)
    {
        const auto expected = vcopiedWhole(c.paint, c.area, c.hole);
        VCachedPicture picture;
        VCachedPicture twin; // of the same pixels: it takes the plan made for the first
        // The first paint draws the picture, the second only shows what is kept.
        for (int paint = 0; paint < 3; ++paint)
        {
            auto target = vbackground();
            {
                juce::Graphics g(target);
                g.excludeClipRegion(c.hole);
                (paint < 2 ? picture : twin).Vdraw(g, c.area, {}, c.paint);
            }
            EXPECT_EQ(vdifferingPixels(target, expected), 0) << c.what << ", paint " << paint;
        }
        EXPECT_EQ(twin.VisSplit(), picture.VisSplit()) << c.what;
        EXPECT_EQ(twin.VgetFillCount(), picture.VgetFillCount()) << c.what;
        EXPECT_EQ(twin.VgetPieceCount(), picture.VgetPieceCount()) << c.what;
        if (c.split)
        {
            EXPECT_TRUE(picture.VisSplit()) << c.what;
        }
    }
}
