#include "VControlViewTestSupport.h"

#include "panels/VControlButtonComponent.h"
#include "panels/VControlPresetButtonComponent.h"
#include "panels/VControlPresetUpdateComponent.h"
#include "support/VTestConfigHome.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/panels/VGUIControlButtonComponent.h"
#include "ui/panels/VGUIControlPresetButtonComponent.h"
#include "ui/panels/VGUIControlPresetUpdateComponent.h"
#include "ui/panels/VPanelPictureDecoder.h"

#include <gtest/gtest.h>

#include <memory>

// The button views on their controls: the shade of push and toggle buttons by value and inversion, what a release
// writes, the pictures of the image buttons and the blank one for a missing file, the press mark inside or over a
// border, the non-controllable button, the preset button's frame and write, and the preset update button's face.

namespace
{
/** A PNG of one colour, as the bytes a file or a panel document carries. */
juce::MemoryBlock vpictureBytes(juce::Colour colour, int32_t width = 8, int32_t height = 8)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    image.clear(image.getBounds(), colour);
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat().writeImageToStream(image, stream);
    return stream.getMemoryBlock();
}

class VGUIControlButtonComponentTest : public VControlViewTest
{
protected:
    /** A button with the attributes (its own first), 80 x 40, F_SIZE 10, over 0..10, shown in run mode. */
    VGUIControlButtonComponent& vshow(const juce::String& attributes)
    {
        button = vmakeControl<VControlButtonComponent>(attributes + " X=\"10\" Y=\"10\" WIDTH=\"80\" HEIGHT=\"40\" "
                                                                    "F_SIZE=\"10\" MAX=\"10\" MIN=\"0\" STEP=\"1\"");
        view = vshowViewIn<VGUIControlButtonComponent>(editor, button.get());
        view->VsetDisplayMode(1, true);
        return *view;
    }

    void vsetValue(int32_t value)
    {
        button->VupdateNetworkDSPValue(value);
        view->VcontrolValueChanged(button.get());
    }

    void vclick()
    {
        const auto event = vmouseAt(*view, { 40.0f, 20.0f }, vleft);
        view->vcontrolMouseDown(event);
        view->vcontrolMouseUp(event);
    }

    juce::Colour vpixel(int32_t x, int32_t y) const
    {
        return view->createComponentSnapshot(view->getLocalBounds(), false).getPixelAt(x, y);
    }

    /** Whether the button is shaded: the middle of its face, where the gradient starts, is darker than the
        face's own colour. */
    bool vshaded(int32_t value, juce::Colour face)
    {
        vsetValue(value);
        return vpixel(40, 20).getBrightness() < face.getBrightness() * 0.75f;
    }

    std::unique_ptr<VControlButtonComponent> button;
    std::unique_ptr<VGUIControlButtonComponent> view;
};
} // namespace

TEST_F(VGUIControlButtonComponentTest, PushButtonsAreShadedWhileTheParameterHoldsAnotherValue)
{
    // Faces without text: green for push type 1, red for toggle type 4.
    const struct
    {
        const char* attributes;
        int32_t value;
        bool shaded;
    } cases[] = {
        { "BUTTON_TYPE=\"1\" VALUE=\"-1\"", 0, false }, { "BUTTON_TYPE=\"1\" VALUE=\"-1\"", 7, false },
        { "BUTTON_TYPE=\"1\" VALUE=\"3\"", 2, true },   { "BUTTON_TYPE=\"1\" VALUE=\"3\"", 3, false },
        { "BUTTON_TYPE=\"4\"", 0, true },                { "BUTTON_TYPE=\"4\"", 1, false },
        { "BUTTON_TYPE=\"4\" REVERSE=\"TRUE\"", 0, false }, { "BUTTON_TYPE=\"4\" REVERSE=\"TRUE\"", 1, true },
    };
    for (const auto& c : cases)
    {
        const auto& shown = vshow(c.attributes);
        const auto face = shown.VgetButtonType() == 1 ? juce::Colour(0xFF008000) : juce::Colour(0xFFFF0000);
        EXPECT_EQ(vshaded(c.value, face), c.shaded) << c.attributes << " at " << c.value;
    }
}

TEST_F(VGUIControlButtonComponentTest, AReleaseWritesTheButtonsValueOrTheOtherState)
{
    auto& push = vshow("BUTTON_TYPE=\"1\" VALUE=\"3\"");
    vclick();
    EXPECT_EQ(button->VgetControlValue(), 3);
    EXPECT_FALSE(push.VisPressed());

    // A toggle button flips the parameter whatever its inversion: inverted and at 0 it shows on, and writes 1.
    auto& toggle = vshow("BUTTON_TYPE=\"5\" REVERSE=\"TRUE\"");
    vsetValue(0);
    EXPECT_TRUE(toggle.VisOn());
    vclick();
    EXPECT_EQ(button->VgetControlValue(), 1);
    EXPECT_FALSE(toggle.VisOn());
    vclick();
    EXPECT_EQ(button->VgetControlValue(), 0);

    // An unknown type writes nothing.
    vshow("BUTTON_TYPE=\"9\" VALUE=\"3\"");
    vsetValue(5);
    vclick();
    EXPECT_EQ(button->VgetControlValue(), 5);
}

TEST_F(VGUIControlButtonComponentTest, ANonControllableButtonShowsTheStopCursorAndNeitherMarksNorWrites)
{
    auto& locked = vshow("BUTTON_TYPE=\"4\" NON_CONTROLLABLE=\"TRUE\"");
    ASSERT_NE(VSharedGUIResources::VgetInstance().VgetStopCursor(), nullptr);
    EXPECT_EQ(locked.getMouseCursor(), *VSharedGUIResources::VgetInstance().VgetStopCursor());
    const auto event = vmouseAt(locked, { 40.0f, 20.0f }, vleft);
    locked.vcontrolMouseDown(event);
    EXPECT_FALSE(locked.VisPressed());
    locked.vcontrolMouseUp(event);
    EXPECT_EQ(button->VgetControlValue(), 0);

    auto& free = vshow("BUTTON_TYPE=\"4\"");
    EXPECT_EQ(free.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::PointingHandCursor));
}

TEST_F(VGUIControlButtonComponentTest, ThePressMarkStaysInsideAVisibleBorder)
{
    for (const auto& [border, markedAtEdge] : { std::pair { "transparent", true }, { "red", false } })
    {
        auto& shown = vshow(juce::String("BUTTON_TYPE=\"7\" BORDER_COLOR=\"") + border + "\"");
        shown.VsetIcon({});
        shown.vcontrolMouseDown(vmouseAt(shown, { 40.0f, 20.0f }, vleft));
        EXPECT_EQ(vpixel(1, 20).getAlpha() > 0, markedAtEdge) << border;
        EXPECT_GT(vpixel(3, 20).getAlpha(), 0) << border;
    }
}

TEST_F(VGUIControlButtonComponentTest, ImageButtonsShowThePictureOfTheirStateOrTheBlankOne)
{
    VTestConfigHome configHome;
    const auto off = vpictureBytes(juce::Colours::blue);
    const auto on = vpictureBytes(juce::Colours::yellow, 10, 6);
    auto& toggle = vshow("BUTTON_TYPE=\"8\" REVERSE=\"TRUE\" BUTTON_IMG_NAME=\"off.png\" BUTTON_ON_IMG_NAME=\"on.png\" "
                         "BUTTON_IMG_DATA=\""
                         + off.toBase64Encoding() + "\" BUTTON_ON_IMG_DATA=\"" + on.toBase64Encoding() + "\"");
    EXPECT_EQ(toggle.VgetIconWidth(), 8);
    EXPECT_EQ(toggle.VgetOnImageWidth(), 10);
    EXPECT_EQ(toggle.VgetOnImageHeight(), 6);
    vsetValue(0); // inverted: on at 0
    EXPECT_EQ(vpixel(40, 20), juce::Colours::yellow);
    vsetValue(1);
    EXPECT_EQ(vpixel(40, 20), juce::Colours::blue);

    // A picture that no file or resource gives is the blank picture.
    auto& missing = vshow("BUTTON_TYPE=\"7\" BUTTON_IMG_NAME=\"nowhere.png\"");
    const auto blank = VSharedGUIResources::VgetResourceImage("BlankImage_png");
    ASSERT_TRUE(blank.isValid());
    EXPECT_EQ(missing.VgetIconWidth(), 400);
    EXPECT_EQ(missing.VgetIconHeight(), 400);
    EXPECT_EQ(vpixel(40, 20), blank.rescaled(80, 40).getPixelAt(40, 20));
}

TEST(VPanelPictureDecoderTest, NewBytesInTheSameBlockGiveTheNewPicture)
{
    auto bytes = vpictureBytes(juce::Colours::red);
    const auto first = vdecodePanelPicture(bytes);
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.getPixelAt(0, 0), juce::Colours::red);
    // Unchanged bytes are not decoded again.
    EXPECT_EQ(vdecodePanelPicture(juce::MemoryBlock(bytes)).getPixelData(), first.getPixelData());

    // The same block, at the same address and of the same size, now holding another picture.
    const auto green = vpictureBytes(juce::Colours::lime);
    ASSERT_EQ(green.getSize(), bytes.getSize());
    bytes.copyFrom(green.getData(), 0, green.getSize());
    EXPECT_EQ(vdecodePanelPicture(bytes).getPixelAt(0, 0), juce::Colours::lime);

    EXPECT_FALSE(vdecodePanelPicture({}).isValid());
    EXPECT_FALSE(vdecodePanelPicture(juce::MemoryBlock("not a picture", 13)).isValid());
}

TEST_F(VControlViewTest, APresetButtonRecallsItsPresetAndIsFramedWhileItIsCurrent)
{
    auto preset = vmakeControl<VControlPresetButtonComponent>("PRESET_ID=\"0\" PRESET_NAME=\"Speech\" X=\"10\" Y=\"10\" "
                                                              "WIDTH=\"80\" HEIGHT=\"40\" MAX=\"69\" MIN=\"0\" STEP=\"1\"");
    auto view = vshowViewIn<VGUIControlPresetButtonComponent>(editor, preset.get());
    view->VsetDisplayMode(1, true);
    preset->VupdateNetworkDSPValue(4);
    const auto frameColour = [&view] {
        return view->createComponentSnapshot(view->getLocalBounds(), false).getPixelAt(1, 20);
    };
    EXPECT_NE(frameColour(), juce::Colour(0xFFFF0000));

    const auto event = vmouseAt(*view, { 40.0f, 20.0f }, vleft);
    view->vcontrolMouseDown(event);
    EXPECT_TRUE(view->VisPressed());
    view->vcontrolMouseUp(event);
    EXPECT_FALSE(view->VisPressed());
    EXPECT_EQ(preset->VgetControlValue(), 0);
    EXPECT_EQ(frameColour(), juce::Colour(0xFFFF0000));

    // A preset update button only paints its face.
    auto update = vmakeControl<VControlPresetUpdateComponent>("X=\"10\" Y=\"60\" WIDTH=\"80\" HEIGHT=\"40\" MAX=\"9\" "
                                                              "MIN=\"0\" STEP=\"1\" COMP_COLOR=\"blue\"");
    auto updateView = vshowViewIn<VGUIControlPresetUpdateComponent>(editor, update.get());
    updateView->VsetDisplayMode(1, true);
    update->VupdateNetworkDSPValue(4);
    updateView->vcontrolMouseDown(event);
    updateView->vcontrolMouseUp(event);
    EXPECT_EQ(update->VgetControlValue(), 4);
    EXPECT_EQ(updateView->createComponentSnapshot(updateView->getLocalBounds(), false).getPixelAt(40, 20),
              juce::Colours::blue);
}

TEST_F(VGUIControlButtonComponentTest, OnlyTogglingButtonsReadTheir3rdPartyDevice)
{
    for (int32_t type = 1; type <= 8; ++type)
    {
        SCOPED_TRACE(type);
        auto& shown = vshow("BUTTON_TYPE=\"" + juce::String(type) + "\"");
        bool readAllowed = false;
        bool writeAllowed = false;
        EXPECT_TRUE(shown.VgetThirdPartyAccess(readAllowed, writeAllowed));
        EXPECT_EQ(readAllowed, type == 4 || type == 5 || type == 6 || type == 8);
        EXPECT_TRUE(writeAllowed);
        view = nullptr;
        button = nullptr;
    }
}

TEST_F(VGUIControlButtonComponentTest, ACaptionStandsOutFromTheGradientFaceAlongItsWholeLine)
{
    // A colour button's face runs from its colour in the middle to white at the corners (shaded while off): a white
    // caption that stands out from the middle of the face need not from the lighter face at its ends.
    struct VCaptionColour : VLookAndFeel::CaptionListener
    {
        VCaptionColour() { VLookAndFeel::VaddCaptionListener(this); }
        ~VCaptionColour() override { VLookAndFeel::VremoveCaptionListener(this); }
        void VcaptionDrawn(const juce::String& text, juce::Rectangle<int>, const VLookAndFeel::CaptionFit& fit,
                           juce::Colour drawn, juce::Colour) override
        {
            colour = drawn;
            width = fit.font.getStringWidthFloat(text);
        }
        juce::Colour colour;
        float width = 0.0f;
    };
    const struct
    {
        const char* attributes;
        int32_t value;
    } cases[] = {
        { "BUTTON_TYPE=\"5\" COMP_COLOR=\"gold\" TEXT_COLOR=\"white\" BUTTON_TEXT=\"Ausgeschaltet\"", 0 },
        { "BUTTON_TYPE=\"5\" COMP_COLOR=\"gold\" TEXT_COLOR=\"white\" BUTTON_TEXT=\"Ausgeschaltet\"", 1 },
        { "BUTTON_TYPE=\"2\" COMP_COLOR=\"goldenrod\" TEXT_COLOR=\"white\" BUTTON_TEXT=\"Ausgeschaltet\" VALUE=\"3\"", 2 },
        { "BUTTON_TYPE=\"5\" COMP_COLOR=\"steelblue\" TEXT_COLOR=\"white\" BUTTON_TEXT=\"Ausgeschaltet\"", 0 },
        { "BUTTON_TYPE=\"5\" COMP_COLOR=\"navy\" TEXT_COLOR=\"white\" BUTTON_TEXT=\"Aus\"", 1 },
    };
    for (const auto& c : cases)
    {
        vshow(c.attributes);
        const VCaptionColour caption;
        vsetValue(c.value);
        const auto picture = view->createComponentSnapshot(view->getLocalBounds(), false);
        ASSERT_GT(caption.width, 0.0f) << c.attributes;
        // the face 2 px beyond either end of the caption's line, on its middle
        for (const float side : { -1.0f, 1.0f })
        {
            const auto x = juce::roundToInt(40.0f + side * (caption.width / 2.0f + 2.0f));
            const auto face = picture.getPixelAt(x, 20);
            EXPECT_GE(VLookAndFeel::VgetContrastRatio(caption.colour, face), VLookAndFeel::minimumCaptionContrast)
                << c.attributes << " at " << c.value << ": " << caption.colour.toDisplayString(true) << " on "
                << face.toDisplayString(true) << " at x " << x;
        }
    }
}
