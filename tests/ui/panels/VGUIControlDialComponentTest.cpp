#include "VControlViewTestSupport.h"

#include "ui/panels/VControlComboBox.h"
#include "ui/panels/VControlSliderThumb.h"
#include "ui/panels/VGUIControlDialComponent.h"

#include <gtest/gtest.h>

#include <memory>

// The dial view on a dial control: the widgets of each type, the thumb actions and what they write, the option
// list, the scale buttons, the value label's texts and typed numbers, and the Ctrl gestures of run mode.

namespace
{
class VGUIControlDialComponentTest : public VControlViewTest
{
protected:
    /** A dial of the type over the range, shown in the editor in run mode. */
    VGUIControlDialComponent& vshow(const juce::String& attributes)
    {
        dial = vmakeDial(attributes);
        view = vshowViewIn<VGUIControlDialComponent>(editor, dial.get());
        view->VsetDisplayMode(1, true);
        return *view;
    }

    std::unique_ptr<VControlDialComponent> dial;
    std::unique_ptr<VGUIControlDialComponent> view;
};

juce::String vsized(int32_t type, int32_t w, int32_t h, int32_t max, int32_t min, const juce::String& more = {})
{
    return "X=\"10\" Y=\"10\" WIDTH=\"" + juce::String(w) + "\" HEIGHT=\"" + juce::String(h) + "\" F_SIZE=\"10\" DIAL_TYPE=\""
           + juce::String(type) + "\" MAX=\"" + juce::String(max) + "\" MIN=\"" + juce::String(min) + "\" STEP=\"1\" "
           + more;
}
} // namespace

TEST_F(VGUIControlDialComponentTest, EachTypeBuildsItsWidgets)
{
    const struct
    {
        int32_t type;
        bool label, main, box, upDown, scale, compact;
    } cases[] = {
        { 1, true, true, false, false, false, false },  { 2, true, true, false, false, false, false },
        { 3, true, true, false, false, false, false },  { 4, true, true, false, false, false, false },
        { 5, true, false, false, true, false, false },  { 6, true, false, false, true, true, false },
        { 7, false, false, true, false, false, false }, { 8, true, false, false, false, false, true },
    };
    for (const auto& c : cases)
    {
        auto& shown = vshow(vsized(c.type, 80, 60, 10, 0));
        EXPECT_EQ(shown.VgetDialType(), c.type);
        EXPECT_EQ(shown.VgetValueLabel() != nullptr, c.label) << c.type;
        EXPECT_EQ(shown.VgetMainThumb() != nullptr, c.main) << c.type;
        EXPECT_EQ(shown.VgetOptionBox() != nullptr, c.box) << c.type;
        EXPECT_EQ(shown.VgetUpButton() != nullptr && shown.VgetDownButton() != nullptr, c.upDown) << c.type;
        EXPECT_EQ(shown.VgetScaleButton(1) != nullptr, c.scale) << c.type;
        EXPECT_EQ(shown.VgetCompactThumb() != nullptr, c.compact) << c.type;
    }
}

TEST_F(VGUIControlDialComponentTest, AFaderDragWritesThePositionOfItsThumb)
{
    // 55 x 118, text height 15: track height 100, thumb height 20, over 0..80.
    auto& shown = vshow(vsized(2, 55, 118, 80, 0));
    dial->VupdateNetworkDSPValue(80);
    shown.VcontrolValueChanged(dial.get());
    EXPECT_EQ(shown.VgetMainThumb()->getY(), 3);
    dial->VupdateNetworkDSPValue(40);
    shown.VcontrolValueChanged(dial.get());
    EXPECT_EQ(shown.VgetMainThumb()->getY(), 43);

    shown.VperformThumbAction(VControlSliderThumb::vverticalFaderCap, 0, 0.0, 0.0, 1);
    shown.VperformThumbAction(VControlSliderThumb::vverticalFaderCap, 2, 0.0, -20.0, 0);
    EXPECT_EQ(dial->VgetControlValue(), 60);
    EXPECT_EQ(shown.VgetMainThumb()->getY(), 23); // moved with the value
    shown.VperformThumbAction(VControlSliderThumb::vverticalFaderCap, 2, 0.0, -500.0, 0);
    EXPECT_EQ(dial->VgetControlValue(), 80);
    shown.VperformThumbAction(VControlSliderThumb::vverticalFaderCap, 1, 0.0, 0.0, 0);
}

TEST_F(VGUIControlDialComponentTest, AKnobPressedAtTheMiddleSweepsToBothEnds)
{
    // 66 x 78, text height 15: track height 60.
    auto& shown = vshow(vsized(1, 66, 78, 10, -10));
    dial->VupdateNetworkDSPValue(0);
    shown.VperformThumbAction(VControlSliderThumb::vknob, 0, 0.0, 0.0, 1);
    shown.VperformThumbAction(VControlSliderThumb::vknob, 2, 0.0, -30.0, 0);
    EXPECT_EQ(dial->VgetControlValue(), 10);
    EXPECT_FLOAT_EQ(shown.VgetMainThumb()->VgetValuePosition(), 0.0f);
    shown.VperformThumbAction(VControlSliderThumb::vknob, 2, 0.0, 30.0, 0);
    EXPECT_EQ(dial->VgetControlValue(), -10);
    EXPECT_FLOAT_EQ(shown.VgetMainThumb()->VgetValuePosition(), 1.0f);
}

TEST_F(VGUIControlDialComponentTest, AnEmptyRangeWritesNothing)
{
    auto& shown = vshow(vsized(2, 55, 118, 5, 5));
    const auto before = dial->VgetControlValue();
    for (const int32_t kind : { 7, 12, 13 })
    {
        shown.VperformThumbAction(kind, 0, 0.0, 0.0, 1);
        shown.VperformThumbAction(kind, 2, 0.0, -20.0, 0);
        shown.VperformThumbAction(kind, 1, 0.0, 0.0, 0);
    }
    EXPECT_EQ(dial->VgetControlValue(), before);
    EXPECT_EQ(shown.VgetMainThumb()->getY(), 3);
}

TEST_F(VGUIControlDialComponentTest, AnOptionListOffersItsLabelsThenTheValuesFromTheTop)
{
    auto& shown = vshow(vsized(7, 80, 30, 3, 0, "OPTION_LABEL=\"Low,High\""));
    auto* box = shown.VgetOptionBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getNumItems(), 4);
    EXPECT_EQ(box->getItemText(0), "3");
    EXPECT_EQ(box->getItemText(1), "2");
    EXPECT_EQ(box->getItemText(2), "High");
    EXPECT_EQ(box->getItemText(3), "Low");
    box->setSelectedId(3, juce::sendNotificationSync); // id value - minimum + 1
    EXPECT_EQ(dial->VgetControlValue(), 2);

    auto& wide = vshow(vsized(7, 80, 30, 1000, 0));
    auto* longBox = wide.VgetOptionBox();
    ASSERT_EQ(longBox->getNumItems(), 502);
    EXPECT_EQ(longBox->getItemText(0), "Too many items");
    EXPECT_EQ(longBox->getItemText(1), "500");
    EXPECT_EQ(longBox->getItemText(501), "0");
    const auto before = dial->VgetControlValue();
    longBox->setSelectedId(vtooManyOptionsId, juce::sendNotificationSync);
    EXPECT_EQ(dial->VgetControlValue(), before);
}

TEST_F(VGUIControlDialComponentTest, TheScaleButtonsSetTheStepsOfUpAndDown)
{
    auto& shown = vshow(vsized(6, 106, 56, 12, 0));
    dial->VupdateNetworkDSPValue(4);
    for (int32_t index = 0; index < 3; ++index)
        EXPECT_FALSE(shown.VgetScaleButton(index)->VisScaleSelected());
    shown.VperformThumbAction(VControlSliderThumb::vscale5Button, 0, 0.0, 0.0, 1);
    EXPECT_TRUE(shown.VgetScaleButton(1)->VisScaleSelected());
    EXPECT_FALSE(shown.VgetScaleButton(0)->VisScaleSelected());
    shown.VperformThumbAction(VControlSliderThumb::vupButton, 0, 0.0, 0.0, 1);
    EXPECT_EQ(dial->VgetControlValue(), 9);
    shown.VperformThumbAction(VControlSliderThumb::vupButton, 0, 0.0, 0.0, 1);
    EXPECT_EQ(dial->VgetControlValue(), 12); // clamped
    shown.VperformThumbAction(VControlSliderThumb::vscale10Button, 0, 0.0, 0.0, 1);
    shown.VperformThumbAction(VControlSliderThumb::vdownButton, 0, 0.0, 0.0, 1);
    shown.VperformThumbAction(VControlSliderThumb::vdownButton, 0, 0.0, 0.0, 1);
    EXPECT_EQ(dial->VgetControlValue(), 0);
}

TEST_F(VGUIControlDialComponentTest, TheValueLabelShowsTheLimitLabelsAtTheLimits)
{
    auto& shown = vshow(vsized(2, 55, 118, 80, 0, "MIN_LABEL=\"OFF\" MAX_LABEL=\"FULL\""));
    const struct
    {
        int32_t value;
        const char* text;
    } cases[] = { { 0, "OFF" }, { 80, "FULL" } };
    for (const auto& c : cases)
    {
        dial->VupdateNetworkDSPValue(c.value);
        shown.VobtainDataFromModel(); // forgets what was shown
        EXPECT_EQ(shown.VgetValueLabel()->getText(), c.text) << c.value;
    }
}

TEST_F(VGUIControlDialComponentTest, ATypedTextThatIsNoNumberIsReplacedByTheValueText)
{
    auto& shown = vshow(vsized(2, 55, 118, 80, 0));
    dial->VupdateNetworkDSPValue(12);
    auto* label = shown.VgetValueLabel();
    for (const char* typed : { "3-5", "1.2.3", "", "abc" })
    {
        label->setText(typed, juce::sendNotificationSync);
        EXPECT_EQ(dial->VgetControlValue(), 12) << typed;
        // The value's text as the dial shows it: without a definition here, the placeholder.
        EXPECT_EQ(label->getText(), VGUIControlComponent::VgetShownValueText(dial->VgetCurrentValueText())) << typed;
    }
}

TEST_F(VGUIControlDialComponentTest, ACtrlClickOnTheLabelSelectsTheViewAndWritesNothing)
{
    auto& shown = vshow(vsized(2, 55, 118, 80, 0));
    dial->VupdateNetworkDSPValue(30);
    editor.Vclear();
    auto* label = shown.VgetValueLabel();
    label->mouseDown(vmouseAt(*label, { 5, 5 }, vleftWithCtrl));
    label->mouseUp(vmouseAt(*label, { 5, 5 }, vleftWithCtrl));
    EXPECT_EQ(dial->VgetControlValue(), 30);
    EXPECT_FALSE(editor.calls.empty());
    EXPECT_EQ(editor.views.front(), view.get());
}

namespace
{
// A dial view that notes each value it moves its widgets to, with the time.
class VValueRecordingDialView : public VGUIControlDialComponent
{
public:
    using VGUIControlDialComponent::VGUIControlDialComponent;
    void VcontrolValueChanged(VControlBaseComponent* control) override
    {
        VGUIControlDialComponent::VcontrolValueChanged(control);
        if (control != nullptr && (values.empty() || values.back() != control->VgetControlValue()))
        {
            values.push_back(control->VgetControlValue());
            times.push_back(juce::Time::getMillisecondCounterHiRes());
        }
    }
    std::vector<int32_t> values;
    std::vector<double> times;
};
} // namespace

TEST_F(VGUIControlDialComponentTest, AFaderDraggedOnScreenWritesAtMostTwentyFiveTimesASecondAndEndsAtTheRelease)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    dial = vmakeDial(vsized(2, 55, 118, 80, 0));
    dial->VupdateNetworkDSPValue(40);
    auto recording = vshowViewIn<VValueRecordingDialView>(editor, dial.get());
    recording->VsetDisplayMode(1, true);
    recording->VcontrolValueChanged(dial.get());
    ASSERT_EQ(recording->VgetMainThumb()->getY(), 43);
    recording->values.clear();
    recording->times.clear();

    juce::Component window;
    editor.setBounds(0, 0, 400, 300);
    window.addAndMakeVisible(editor);
    ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 400, 300 }));
    ASSERT_TRUE(vmovePointerInto(*recording->VgetMainThumb()));

    // 40 moves 10 ms apart, 30 pixels up in all: one pixel is one step of the fader's 0..80.
    const auto from = recording->VgetMainThumb()->getScreenBounds().getCentre();
    juce::StringArray steps { "mousemove", juce::String(from.x), juce::String(from.y), "sleep", "0.1", "mousedown", "1" };
    for (int step = 1; step <= 40; ++step)
        steps.addArray({ "sleep", "0.01", "mousemove", juce::String(from.x), juce::String(from.y - (30 * step) / 40) });
    steps.addArray({ "mouseup", "1", "sleep", "0.1" });
    const auto started = juce::Time::getMillisecondCounterHiRes();
    {
        VScopedMouseUpWatch release(window);
        ASSERT_TRUE(vrunXdotool(steps));
        ASSERT_TRUE(release.waitForRelease());
    }

    ASSERT_FALSE(recording->values.empty());
    EXPECT_EQ(dial->VgetControlValue(), 70) << "the value of the release point";
    EXPECT_EQ(recording->values.back(), 70);
    const double elapsed = recording->times.back() - started;
    EXPECT_LE(static_cast<double>(recording->values.size()), elapsed / 40.0 + 2.0)
        << recording->values.size() << " writes in " << elapsed << " ms";
    EXPECT_EQ(VControlSliderThumb::VgetDragState(), VControlSliderThumb::noDrag);
    editor.removeChildComponent(recording.get());
}

TEST_F(VGUIControlDialComponentTest, TheValueLabelLooksAsAPlainLabelDoes)
{
    // The value label leaves out the outline it would draw in a transparent colour: what it shows must stay
    // what a plain label with the same text, font, colours and state shows.
    auto& shown = vshow(vsized(1, 80, 60, 1000, 0));
    auto* label = shown.VgetValueLabel();
    ASSERT_NE(label, nullptr);
    label->setText("-12.5 dB", juce::dontSendNotification);
    const struct
    {
        const char* what;
        juce::Colour outline;
        bool enabled;
    } cases[] = {
        { "no outline", juce::Colours::transparentBlack, true },
        { "no outline, disabled", juce::Colours::transparentBlack, false },
        { "visible outline", juce::Colours::red, true },
    };
    for (const auto& c : cases)
    {
        label->setColour(juce::Label::outlineColourId, c.outline);
        label->setEnabled(c.enabled);
        VClickableLabel plain;
        plain.setText(label->getText(), juce::dontSendNotification);
        plain.setFont(label->getFont());
        plain.setJustificationType(label->getJustificationType());
        for (const auto id : { juce::Label::textColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId })
            plain.setColour(id, label->findColour(id));
        plain.setEnabled(c.enabled);
        plain.setBounds(label->getLocalBounds());
        const auto expected = plain.createComponentSnapshot(plain.getLocalBounds(), false);
        const auto drawn = label->createComponentSnapshot(label->getLocalBounds(), false);
        ASSERT_EQ(drawn.getBounds(), expected.getBounds()) << c.what;
        int differing = 0;
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
                differing += drawn.getPixelAt(x, y) != expected.getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << c.what;
        int inked = 0;
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
                inked += expected.getPixelAt(x, y).getAlpha() != 0 ? 1 : 0;
        EXPECT_GT(inked, 0) << c.what << ": the text is drawn";
    }
}

TEST_F(VGUIControlDialComponentTest, ValueTextsOfLevelsFitTheirLabel)
{
    // Levels of -10 dB and below, with up to three decimals, at the sizes and the font the device panels give
    // knobs and faders: the whole text is drawn, none ends in an ellipsis.
    const struct
    {
        int32_t type, w, h;
    } sizes[] = { { 1, 50, 50 }, { 2, 40, 200 }, { 2, 40, 150 }, { 3, 120, 40 } };
    for (const auto& size : sizes)
        for (const juce::String text : { "-10.0dB", "-52.5dB", "-100.0dB", "-52.50dB", "-52.500dB", "-100.000dB" })
        {
            auto& shown = vshow("X=\"10\" Y=\"10\" WIDTH=\"" + juce::String(size.w) + "\" HEIGHT=\"" + juce::String(size.h)
                                + "\" DIAL_TYPE=\"" + juce::String(size.type) + "\" MAX=\"0\" MIN=\"-144\" STEP=\"1\"");
            auto* label = shown.VgetValueLabel();
            ASSERT_NE(label, nullptr);
            label->setText(text, juce::dontSendNotification);
            const auto font = label->getLookAndFeel().getLabelFont(*label);
            const auto area = label->getLookAndFeel().getLabelBorderSize(*label).subtractedFrom(label->getLocalBounds());
            juce::GlyphArrangement glyphs;
            glyphs.addFittedText(font, text, static_cast<float>(area.getX()), static_cast<float>(area.getY()),
                                 static_cast<float>(area.getWidth()), static_cast<float>(area.getHeight()),
                                 label->getJustificationType(),
                                 juce::jmax(1, static_cast<int>(static_cast<float>(area.getHeight()) / font.getHeight())),
                                 label->getMinimumHorizontalScale());
            juce::String drawn;
            for (int index = 0; index < glyphs.getNumGlyphs(); ++index)
                drawn += juce::String::charToString(glyphs.getGlyph(index).getCharacter());
            EXPECT_EQ(drawn.removeCharacters(" "), text.removeCharacters(" "))
                << "type " << size.type << " " << size.w << " x " << size.h << " area " << area.toString();
        }
}
