#include "ui/kit/VSharedGUIResources.h"

#include "core/resources/VNamedResource.h"
#include "support/VTestWindowSystem.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
// One element of an outline: a start, a straight edge, a quadratic curve (control point, end) or the close.
struct Element
{
    juce::Path::Iterator::PathElementType type;
    std::vector<float> points;
};

using Type = juce::Path::Iterator::PathElementType;
Element start(float x, float y) { return { Type::startNewSubPath, { x, y } }; }
Element line(float x, float y) { return { Type::lineTo, { x, y } }; }
Element curve(float cx, float cy, float x, float y) { return { Type::quadraticTo, { cx, cy, x, y } }; }
Element closed() { return { Type::closePath, {} }; }

std::vector<Element> elementsOf(const juce::Path& path)
{
    std::vector<Element> elements;
    juce::Path::Iterator it(path);
    while (it.next())
    {
        switch (it.elementType)
        {
            case Type::startNewSubPath: elements.push_back(start(it.x1, it.y1)); break;
            case Type::lineTo: elements.push_back(line(it.x1, it.y1)); break;
            case Type::quadraticTo: elements.push_back(curve(it.x1, it.y1, it.x2, it.y2)); break;
            case Type::cubicTo: elements.push_back({ Type::cubicTo, { it.x1, it.y1, it.x2, it.y2, it.x3, it.y3 } }); break;
            case Type::closePath: elements.push_back(closed()); break;
        }
    }
    return elements;
}

// The colours of a palette, in the order of its members: the palette holds nothing else.
std::vector<juce::Colour> coloursOf(const VSharedPalette& palette)
{
    static_assert(sizeof(VSharedPalette) % sizeof(juce::Colour) == 0);
    const auto* first = reinterpret_cast<const juce::Colour*>(&palette);
    return { first, first + sizeof(VSharedPalette) / sizeof(juce::Colour) };
}

// What a set sees when the stop cursor's and the potentiometer's images are not among the resources.
const char* lookupWithoutCursorAndPot(const char* name, int32_t& size)
{
    if (name != nullptr && (std::strcmp(name, "StopCursor_png") == 0 || std::strcmp(name, "Pot_png") == 0))
    {
        size = 0;
        return nullptr;
    }
    return vgetNamedResource(name, size);
}

struct ListedImage
{
    const char* name;
    int width;
    int height;
};

// The images the console names itself or its definitions name, with their listed sizes.
const ListedImage listedImages[] = {
    { "NetworkInterface_png", 10, 8 }, { "Pot_png", 10, 8 }, { "RS232_png", 10, 8 }, { "RS485_png", 10, 8 },
    { "ReadyIcon_png", 15, 15 }, { "NetworkPortOff_png", 20, 15 }, { "NetworkPortOn_png", 20, 15 },
    { "DanteIcon_png", 20, 20 }, { "StopCursor_png", 20, 20 },
    { "ErrorIcon_png", 30, 30 }, { "MuteIcon_png", 30, 30 }, { "OverheatIcon_png", 30, 30 },
    { "UnlockIcon_png", 30, 30 }, { "WarningIcon_png", 30, 30 }, { "LockIcon_png", 30, 36 },
    { "Tile_png", 50, 50 }, { "TransparentTileBlack_png", 50, 50 }, { "PleaseWait_png", 100, 100 },
    { "BlankImage_png", 400, 400 },
    { "WebHome_png", 256, 256 }, { "WebBack_png", 256, 256 }, { "WebForward_png", 256, 256 }, { "WebRefresh_png", 256, 256 },
    { "Amplifier_Symbol_png", 32, 32 }, { "Audio_Symbol_png", 32, 32 }, { "Dante_Symbol_png", 32, 32 },
    { "Logic_Symbol_png", 32, 32 }, { "Mic_Symbol_png", 32, 32 }, { "Network_Symbol_png", 32, 32 },
    { "Speaker_Symbol_png", 32, 32 },
};

const juce::Colour ink(0xFF262626);

// A plain window for the pointer to rest in.
struct CursorWindow : juce::Component
{
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }
};
} // namespace

TEST(SharedGUIResources, PinSymbolsHaveTheirOutlines)
{
    VSharedGUIResources resources;
    resources.Vload();

    struct Case
    {
        VPinSymbol symbol;
        std::vector<Element> outline;
    };
    const Case cases[] = {
        { VPinSymbol::audioInput, { start(0, 0), line(11.25f, 0), curve(15, 4, 11.25f, 8), line(0, 8), closed() } },
        { VPinSymbol::audioOutput, { start(15, 0), line(15, 8), line(3.75f, 8), curve(0, 4, 3.75f, 0), closed() } },
        { VPinSymbol::audioInOut,
          { start(7.5f, 0), line(11.25f, 0), curve(15, 4, 11.25f, 8), line(3.75f, 8), curve(0, 4, 3.75f, 0),
            closed() } },
        { VPinSymbol::logicInput, { start(0, 0), line(15, 4), line(0, 8), closed() } },
        { VPinSymbol::logicOutput, { start(0, 4), line(15, 0), line(15, 8), closed() } },
        { VPinSymbol::logicInOut, { start(0, 4), line(7.5f, 0), line(15, 4), line(7.5f, 8), closed() } },
        { VPinSymbol::controlInput, { start(0, 0), line(10, 0), line(15, 4), line(10, 8), line(0, 8), closed() } },
        { VPinSymbol::controlOutput, { start(15, 0), line(15, 8), line(5, 8), line(0, 4), line(5, 0), closed() } },
        { VPinSymbol::controlInOut,
          { start(7.5f, 0), line(10, 0), line(15, 4), line(10, 8), line(5, 8), line(0, 4), line(5, 0), closed() } },
        { VPinSymbol::danteChannelVertical,
          { start(12, 0), line(12, 13.333333f), line(6, 20), line(0, 13.333333f), line(0, 0), closed() } },
        { VPinSymbol::danteChannelHorizontal,
          { start(20, 0), line(20, 12), line(6.666667f, 12), line(0, 6), line(6.666667f, 0), closed() } },
        { VPinSymbol::overviewArrow, { start(257, 50), line(267, 40), line(267, 60), closed() } },
    };
    ASSERT_EQ(std::size(cases), static_cast<size_t>(vpinSymbolCount));

    for (const auto& c : cases)
    {
        const auto index = static_cast<int>(c.symbol);
        const auto* path = resources.VgetPinSymbol(c.symbol);
        ASSERT_NE(path, nullptr) << "symbol " << index;
        EXPECT_TRUE(path->isUsingNonZeroWinding()) << "symbol " << index;
        const auto actual = elementsOf(*path);
        ASSERT_EQ(actual.size(), c.outline.size()) << "symbol " << index;
        for (size_t i = 0; i < actual.size(); ++i)
        {
            EXPECT_EQ(actual[i].type, c.outline[i].type) << "symbol " << index << " element " << i;
            ASSERT_EQ(actual[i].points.size(), c.outline[i].points.size()) << "symbol " << index << " element " << i;
            for (size_t k = 0; k < actual[i].points.size(); ++k)
                EXPECT_NEAR(actual[i].points[k], c.outline[i].points[k], 1e-5f)
                    << "symbol " << index << " element " << i << " coordinate " << k;
        }
    }

    // The audio output is rounded on its left, the logic in-out a diamond: what the two pins fill.
    const auto* audioOutput = resources.VgetPinSymbol(VPinSymbol::audioOutput);
    EXPECT_FALSE(audioOutput->contains(0.5f, 0.5f));
    EXPECT_TRUE(audioOutput->contains(14.5f, 0.5f));
    const auto* logicInOut = resources.VgetPinSymbol(VPinSymbol::logicInOut);
    EXPECT_TRUE(logicInOut->contains(7.5f, 4.0f));
    for (const auto& corner : { juce::Point<float>(0.5f, 0.5f), juce::Point<float>(14.5f, 7.5f) })
        EXPECT_FALSE(logicInOut->contains(corner));
}

TEST(SharedGUIResources, NothingExistsBeforeLoadingAndTheImagesAndSymbolsGoAtRelease)
{
    VSharedGUIResources resources;
    const auto expectEmpty = [&resources](const char* when) {
        for (int32_t i = 0; i < vpinSymbolCount; ++i)
            EXPECT_EQ(resources.VgetPinSymbol(static_cast<VPinSymbol>(i)), nullptr) << when << ", symbol " << i;
        for (int32_t i = 0; i < vsharedImageCount; ++i)
        {
            const auto& image = resources.VgetImage(static_cast<VSharedImageId>(i));
            EXPECT_TRUE(image.image.isNull()) << when << ", image " << i;
            EXPECT_EQ(image.width, 0) << when << ", image " << i;
            EXPECT_EQ(image.height, 0) << when << ", image " << i;
        }
        EXPECT_EQ(resources.VgetStopCursor(), nullptr) << when;
    };

    expectEmpty("before loading");
    for (const auto& colour : coloursOf(resources.VgetPalette()))
        EXPECT_EQ(colour.getARGB(), 0x00000000u) << "before loading";

    resources.Vload();
    EXPECT_NE(resources.VgetStopCursor(), nullptr);
    const auto loadedColours = coloursOf(resources.VgetPalette());
    resources.Vrelease();
    expectEmpty("after release");
    // The colours are plain values that nothing has to give back.
    const auto releasedColours = coloursOf(resources.VgetPalette());
    for (size_t i = 0; i < loadedColours.size(); ++i)
        EXPECT_EQ(releasedColours[i], loadedColours[i]) << "colour " << i;
}

TEST(SharedGUIResources, APlainFontIsOfTheHeightLastAskedForThroughChangesAndARelease)
{
    VSharedGUIResources resources;
    // The font is kept for the height asked for last: each ask, the same height again, another one or one
    // asked before, gets a plain font of its own height.
    for (const float height : { 9.0f, 9.0f, 10.0f, 9.0f, 9.5f })
    {
        const auto& font = resources.VgetPlainFont(height);
        EXPECT_EQ(font.getHeight(), height);
        EXPECT_EQ(font.getStyleFlags(), juce::Font::plain) << height;
        EXPECT_EQ(font, juce::Font(height, juce::Font::plain)) << height;
    }
    const auto kept = resources.VgetPlainFont(9.0f);
    resources.Vrelease();
    EXPECT_EQ(kept.getHeight(), 9.0f) << "a copy outlives the release";
    EXPECT_EQ(resources.VgetPlainFont(12.0f).getHeight(), 12.0f) << "made again after a release";
}

TEST(SharedGUIResources, PaletteTakesTheTableColoursWithAlphaBytesCutFromTheirFractions)
{
    VSharedGUIResources resources;
    resources.Vload();
    const auto& palette = resources.VgetPalette();

    // Only the movable views' default fill and the control handles' "no colour" are transparent black.
    const auto colours = coloursOf(palette);
    const auto indexOf = [&palette](const juce::Colour& member) {
        return static_cast<size_t>(&member - reinterpret_cast<const juce::Colour*>(&palette));
    };
    const std::set<size_t> transparentOnPurpose { indexOf(palette.defaultFillColour),
                                                  indexOf(palette.controlSelectHandleNone) };
    for (size_t i = 0; i < colours.size(); ++i)
    {
        if (transparentOnPurpose.count(i) == 0)
        {
            EXPECT_NE(colours[i].getARGB(), 0x00000000u) << "colour " << i << " not set";
        }
    }

    struct Case
    {
        juce::Colour colour;
        uint32_t argb;
    };
    const Case cases[] = {
        { palette.mainWindowBackground, 0xFFCBCBCB },  { palette.dspModuleValid, 0xFF555555 },
        { palette.dspModuleInvalid, 0xB35A0A0A },      { palette.dspPinUnconnected, 0x66FFC0CB },
        { palette.systemPinUnconnected, 0x662020A0 },  { palette.danteChannelRowFill, 0x6684A0E8 },
        { palette.librarySidePanelLabelBackground, 0x99000000 }, { palette.controlSelectHandle, 0xB3FFFFFF },
        { palette.controlSelectHandleHover, 0x4CFFA500 }, { palette.miniDialOn, 0x7F008000 },
        { palette.miniDialOff, 0x4CFFC0CB },           { palette.buttonShade, 0x7F000000 },
        { palette.sliderHandleHover, 0x4CFF0000 },     { palette.sliderHandleActive, 0x7FFF0000 },
        { palette.systemPinSelected, 0xFFC6802F },     { palette.dspWire, 0xFF00008B },
        { palette.editingDisplayBackground, 0xFFEAEAEA }, { palette.meterBar, 0xFF00A0DC },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.colour.getARGB(), c.argb) << std::hex << c.argb;

    struct Fraction
    {
        float fraction;
        juce::uint8 alpha;
    };
    // JUCE's withAlpha rounds (0.3 gives 0x4D, 0.5 gives 0x80); the palette cuts.
    for (const auto& f : { Fraction { 0.3f, 0x4C }, Fraction { 0.4f, 0x66 }, Fraction { 0.5f, 0x7F },
                           Fraction { 0.6f, 0x99 }, Fraction { 0.7f, 0xB3 }, Fraction { 0.0f, 0x00 },
                           Fraction { -0.5f, 0x00 }, Fraction { 1.0f, 0xFF }, Fraction { 2.0f, 0xFF } })
    {
        const auto colour = VSharedGUIResources::VwithAlphaFraction(juce::Colour(0xFF123456), f.fraction);
        EXPECT_EQ(colour.getAlpha(), f.alpha) << f.fraction;
        EXPECT_EQ(colour.getARGB() & 0x00FFFFFFu, 0x00123456u) << f.fraction;
    }
}

TEST(SharedGUIResources, EveryListedImageIsEmbeddedAtItsListedSize)
{
    for (const auto& listed : listedImages)
    {
        const auto image = VSharedGUIResources::VgetResourceImage(listed.name);
        ASSERT_TRUE(image.isValid()) << listed.name;
        EXPECT_EQ(image.getWidth(), listed.width) << listed.name;
        EXPECT_EQ(image.getHeight(), listed.height) << listed.name;
    }

    VSharedGUIResources resources;
    resources.Vload();
    for (int32_t i = 0; i < vsharedImageCount; ++i)
    {
        const auto id = static_cast<VSharedImageId>(i);
        const auto& shared = resources.VgetImage(id);
        const std::string name = VSharedGUIResources::VgetImageName(id);
        const auto* listed = std::find_if(std::begin(listedImages), std::end(listedImages),
                                          [&name](const ListedImage& l) { return name == l.name; });
        ASSERT_NE(listed, std::end(listedImages)) << name;
        EXPECT_TRUE(shared.image.isValid()) << name;
        EXPECT_EQ(shared.width, listed->width) << name;
        EXPECT_EQ(shared.height, listed->height) << name;
    }
}

TEST(SharedGUIResources, MissingImagesStayNullAndAMissingCursorImageLeavesNoCursor)
{
    VSharedGUIResources resources(&lookupWithoutCursorAndPot);
    resources.Vload();

    for (const auto id : { VSharedImageId::pot, VSharedImageId::stopCursor })
    {
        const auto& missing = resources.VgetImage(id);
        EXPECT_TRUE(missing.image.isNull()) << VSharedGUIResources::VgetImageName(id);
        EXPECT_EQ(missing.width, 0);
        EXPECT_EQ(missing.height, 0);
    }
    EXPECT_EQ(resources.VgetStopCursor(), nullptr);
    // Nothing else changes.
    EXPECT_EQ(resources.VgetImage(VSharedImageId::rs232).width, 10);
    EXPECT_NE(resources.VgetPinSymbol(VPinSymbol::overviewArrow), nullptr);
    EXPECT_EQ(resources.VgetPalette().mainWindowBackground.getARGB(), 0xFFCBCBCBu);
}

TEST(SharedGUIResources, APictureThatCannotBeFoundFallsBackToTheBlankImage)
{
    for (const char* name : { "NoSuchPicture_png", "", "SystemDevice_xml" })
    {
        EXPECT_TRUE(VSharedGUIResources::VgetResourceImage(name).isNull()) << name;
        const auto fallback = VSharedGUIResources::VgetResourceImageOrBlank(name);
        EXPECT_EQ(fallback.getWidth(), 400) << name;
        EXPECT_EQ(fallback.getHeight(), 400) << name;
    }
    EXPECT_EQ(VSharedGUIResources::VgetResourceImageOrBlank("RS485_png").getWidth(), 10);
}

TEST(SharedGUIResources, TheConsoleSetIsLoadedAndReleasedByTheTwoCalls)
{
    vloadSharedGUIResources();
    const auto& console = VSharedGUIResources::VgetInstance();
    EXPECT_NE(console.VgetPinSymbol(VPinSymbol::audioInput), nullptr);
    EXPECT_EQ(console.VgetImage(VSharedImageId::lockIcon).height, 36);
    vreleaseSharedGUIResources();
    EXPECT_EQ(console.VgetPinSymbol(VPinSymbol::audioInput), nullptr);
    EXPECT_EQ(console.VgetStopCursor(), nullptr);
}

TEST(SharedGUIResources, SmallImagesAreCrispOnThePixelGrid)
{
    // The pin icons are drawn pixel by pixel: every pixel is ink or empty, none half covered.
    for (const char* name : { "NetworkInterface_png", "Pot_png", "RS232_png", "RS485_png" })
    {
        const auto image = VSharedGUIResources::VgetResourceImage(name);
        ASSERT_TRUE(image.isValid()) << name;
        int inked = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto pixel = image.getPixelAt(x, y);
                if (pixel.getAlpha() == 0)
                    continue;
                EXPECT_EQ(pixel.getARGB(), ink.getARGB()) << name << " at " << x << ", " << y;
                ++inked;
            }
        EXPECT_GT(inked, 10) << name;
    }

    // A one-pixel outline on a larger image lies on pixel centres: its straight edges are whole pixels of ink
    // with nothing bleeding outside them.
    const auto port = VSharedGUIResources::VgetResourceImage("NetworkPortOn_png");
    ASSERT_TRUE(port.isValid());
    struct Probe
    {
        int x, y;
        uint32_t argb;
    };
    for (const auto& p : { Probe { 10, 1, ink.getARGB() }, Probe { 10, 0, 0 }, Probe { 1, 7, ink.getARGB() },
                           Probe { 0, 7, 0 }, Probe { 18, 7, ink.getARGB() }, Probe { 19, 7, 0 },
                           Probe { 10, 13, ink.getARGB() }, Probe { 10, 14, 0 } })
    {
        const auto pixel = port.getPixelAt(p.x, p.y);
        EXPECT_EQ(p.argb == 0 ? pixel.getAlpha() : pixel.getARGB(), p.argb == 0 ? 0u : p.argb)
            << "NetworkPortOn_png at " << p.x << ", " << p.y;
    }
}

TEST(SharedGUIResources, StopCursorShowsItsImageWithTheHotSpotInItsMiddle)
{
    VSharedGUIResources resources;
    resources.Vload();
    ASSERT_NE(resources.VgetStopCursor(), nullptr);

    vstartTestWindowSystem();
    auto* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int eventBase = 0;
    int errorBase = 0;
    if (! XFixesQueryExtension(display, &eventBase, &errorBase))
    {
        XCloseDisplay(display);
        GTEST_SKIP() << "the display has no XFIXES extension to read the cursor back";
    }

    CursorWindow window;
    window.setBounds(100, 100, 200, 200);
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);
    window.setMouseCursor(*resources.VgetStopCursor());
    juce::Desktop::setMousePosition({ 200, 200 });

    // The cursor changes once the pointer is inside the mapped window and JUCE has updated it. The pointer moves
    // by a pixel at each look, so that JUCE sees it enter even when an earlier test left it on this very spot.
    XFixesCursorImage* shown = nullptr;
    int look = 0;
    const bool found = vrunMessageLoopUntil([&] {
        juce::Desktop::setMousePosition({ 200 + look++ % 2, 200 });
        window.updateMouseCursor();
        if (shown != nullptr)
            XFree(shown);
        shown = XFixesGetCursorImage(display);
        return shown != nullptr && shown->width == 20 && shown->height == 20;
    });
    ASSERT_TRUE(found) << "the window never showed a 20 x 20 cursor";
    EXPECT_EQ(shown->xhot, VSharedGUIResources::stopCursorHotSpotX);
    EXPECT_EQ(shown->yhot, VSharedGUIResources::stopCursorHotSpotY);
    EXPECT_EQ(shown->xhot, 10);
    EXPECT_EQ(shown->yhot, 10);
    XFree(shown);
    window.removeFromDesktop();
    XCloseDisplay(display);
}
