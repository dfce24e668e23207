#include "VControlViewTestSupport.h"

#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "core/util/VDocumentTextParser.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "model/VModelRegistration.h"
#include "model/VPropertyID.h"
#include "model/VPropertySet.h"
#include "model/VUndoableContainer.h"
#include "panels/VControlLedComponent.h"
#include "panels/VControlMeterComponent.h"
#include "panels/VControlMiniDialComponent.h"
#include "panels/VPanelsRegistration.h"
#include "support/VTestWindowSystem.h"
#include "ui/dialogs/console/VConsole3rdPartyDialog.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/editors/VObjectPropertyDisplay.h"
#include "ui/panels/VGUIControlLedComponent.h"
#include "ui/panels/VGUIControlMeterComponent.h"
#include "ui/panels/VGUIControlMiniDialComponent.h"

#include <gtest/gtest.h>

#include <memory>

// The meter and LED views on their controls: lit, unlit and peak segments as painted, the peak held after a rise
// and released by its timer, the limit labels, the LED's threshold with and without inversion, and the "Detail
// Config" row by parameter kind.

namespace
{
const juce::Colour lit { 0xFF00A0DC };
const juce::Colour unlit { 0xFF003232 };
const juce::Colour peak { 0xFFFF0000 };

class VGUIControlMeterLedTest : public VControlViewTest
{
protected:
    void SetUp() override
    {
        VControlViewTest::SetUp();
        VSystemSettings::getInstance().VsetSuperUser(false);
    }
    void TearDown() override { VSystemSettings::getInstance().VsetSuperUser(false); }

    /** A meter of the type, 50 x 100 with text height 15 (F_SIZE 10) over 0..80, shown in run mode. */
    VGUIControlMeterComponent& vshowMeter(int32_t type, const juce::String& more = {}, int32_t identities = 1)
    {
        // An attribute given twice counts once, as first given: the test's own come first.
        meter = vmakeControl<VControlMeterComponent>(more + " X=\"10\" Y=\"10\" WIDTH=\"50\" HEIGHT=\"100\" F_SIZE=\"10\" "
                                                            "MAX=\"80\" MIN=\"0\" STEP=\"1\" METER_TYPE=\""
                                                         + juce::String(type) + "\"",
                                                     identities);
        meterView = vshowViewIn<VGUIControlMeterComponent>(editor, meter.get());
        meterView->VsetDisplayMode(1, true);
        return *meterView;
    }

    VGUIControlLedComponent& vshowLed(const juce::String& more)
    {
        led = vmakeControl<VControlLedComponent>(more + " X=\"10\" Y=\"10\" WIDTH=\"70\" HEIGHT=\"30\" F_SIZE=\"10\" "
                                                        "MAX=\"20\" MIN=\"0\" STEP=\"1\"");
        ledView = vshowViewIn<VGUIControlLedComponent>(editor, led.get());
        ledView->VsetDisplayMode(1, true);
        return *ledView;
    }

    void vsetMeterValue(int32_t value)
    {
        meter->VupdateNetworkDSPValue(value);
        meterView->VcontrolValueChanged(meter.get());
    }

    static juce::Image vsnapshot(juce::Component& view)
    {
        return view.createComponentSnapshot(view.getLocalBounds(), false);
    }

    /** The colour at the middle of segment k of the meter as painted. */
    juce::Colour vsegmentColour(const juce::Image& image, int32_t segment) const
    {
        const auto bounds = vmeterSegmentBounds(meterView->VgetLayout(), segment, meterView->getHeight(),
                                                meterView->VgetTextHeight());
        return image.getPixelAt(bounds.getCentreX(), bounds.getCentreY());
    }

    std::unique_ptr<VControlMeterComponent> meter;
    std::unique_ptr<VGUIControlMeterComponent> meterView;
    std::unique_ptr<VControlLedComponent> led;
    std::unique_ptr<VGUIControlLedComponent> ledView;
};
} // namespace

TEST_F(VGUIControlMeterLedTest, AMeterLightsTheSegmentsUpToItsLevel)
{
    auto& view = vshowMeter(1);
    ASSERT_EQ(view.VgetLayout().segmentCount, 16);
    meter->VupdateNetworkDSPValue(40); // level 8
    const auto image = vsnapshot(view);
    for (int32_t segment = 1; segment <= 16; ++segment)
        EXPECT_EQ(vsegmentColour(image, segment), segment <= 8 ? lit : unlit) << segment;
    EXPECT_EQ(view.VgetDrawnLevel(), 8);

    // A colour the model names, and a horizontal bar lit from the left.
    auto& horizontal = vshowMeter(2, "WIDTH=\"100\" HEIGHT=\"50\" LED_COLOR=\"yellow\"");
    meter->VupdateNetworkDSPValue(20); // level 4
    const auto across = vsnapshot(horizontal);
    EXPECT_EQ(vsegmentColour(across, 4), juce::Colours::yellow);
    EXPECT_EQ(vsegmentColour(across, 5), unlit);
}

TEST_F(VGUIControlMeterLedTest, ARisingPeakStaysRedUntilItsTimerReleasesIt)
{
    ASSERT_TRUE(vshowAsWindow(editor, { 20, 20, 400, 300 }));
    auto& view = vshowMeter(3);
    (void) vsnapshot(view); // drawn at level 0
    const auto risen = juce::Time::getMillisecondCounter();
    vsetMeterValue(60); // level 12
    EXPECT_EQ(view.VgetPeakLevel(), 12);
    EXPECT_TRUE(view.VisPeakTimerRunning());
    (void) vsnapshot(view);
    vsetMeterValue(20); // a fall leaves the peak where it is
    EXPECT_EQ(view.VgetPeakLevel(), 12);
    auto image = vsnapshot(view);
    EXPECT_EQ(vsegmentColour(image, 12), peak);
    EXPECT_EQ(vsegmentColour(image, 4), lit);
    EXPECT_EQ(vsegmentColour(image, 8), unlit);

    // A callback before the hold is over (JUCE's timers call back early on a busy message thread) keeps the peak
    // for the rest of its time; it goes once the whole hold has passed since its rise.
    view.timerCallback();
    EXPECT_EQ(view.VgetPeakLevel(), 12);
    EXPECT_TRUE(view.VisPeakTimerRunning());
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return view.VgetPeakLevel() == VGUIControlMeterComponent::noLevel; }));
    EXPECT_GE(juce::Time::getMillisecondCounter() - risen, static_cast<uint32_t>(VGUIControlMeterComponent::peakHoldMs));
    EXPECT_FALSE(view.VisPeakTimerRunning());
    image = vsnapshot(view);
    EXPECT_EQ(vsegmentColour(image, 12), unlit);

    // A plain meter holds nothing, and one that is not showing ignores values until its next paint.
    auto& plain = vshowMeter(1);
    vsetMeterValue(60);
    EXPECT_EQ(plain.VgetPeakLevel(), VGUIControlMeterComponent::noLevel);
    editor.removeFromDesktop();
    vsetMeterValue(80);
    auto& hidden = vshowMeter(3);
    vsetMeterValue(80);
    EXPECT_EQ(hidden.VgetPeakLevel(), VGUIControlMeterComponent::noLevel);
    EXPECT_EQ(vsegmentColour(vsnapshot(hidden), 16), lit);
}

TEST_F(VGUIControlMeterLedTest, APeakIsHeldOnlyWhileTheMeterAndEveryParentAreVisibleInAWindow)
{
    // The meter sits in a holder in the editor, so that a hidden parent between the meter and the window counts.
    juce::Component holder;
    holder.setBounds(0, 0, 400, 300);
    editor.addAndMakeVisible(holder);
    struct Case
    {
        const char* name;
        bool inWindow, holderVisible, meterVisible, held;
    };
    for (const auto& c : { Case { "shown", true, true, true, true },
                           Case { "the meter hidden", true, true, false, false },
                           Case { "a parent hidden", true, false, true, false },
                           Case { "not in a window", false, true, true, false } })
    {
        if (c.inWindow)
            ASSERT_TRUE(vshowAsWindow(editor, { 20, 20, 400, 300 })) << c.name;
        else
            editor.removeFromDesktop();
        auto& view = vshowMeter(3);
        holder.addAndMakeVisible(view);
        (void) vsnapshot(view); // drawn at level 0
        holder.setVisible(c.holderVisible);
        view.setVisible(c.meterVisible);
        vsetMeterValue(60); // level 12
        EXPECT_EQ(view.VgetPeakLevel(), c.held ? 12 : VGUIControlMeterComponent::noLevel) << c.name;
        EXPECT_EQ(view.VisPeakTimerRunning(), c.held) << c.name;
        holder.setVisible(true);
    }
    editor.removeFromDesktop();
}

TEST_F(VGUIControlMeterLedTest, AtItsLimitsAMeterShowsTheLimitsLabel)
{
    const auto textStrip = [](const juce::Image& image) {
        return image.getClippedImage(vmeterTextBounds(50, 100, 15));
    };
    auto& labelled = vshowMeter(1, "MAX_LABEL=\"CLIP\" MIN_LABEL=\"OFF\"");
    meter->VupdateNetworkDSPValue(80);
    const auto clip = textStrip(vsnapshot(labelled)).createCopy();
    meter->VupdateNetworkDSPValue(0);
    const auto off = textStrip(vsnapshot(labelled)).createCopy();
    EXPECT_GT(vcountDifferingPixels(clip, off), 0);

    // Without labels the limits show the control's text; a value inside shows neither label.
    auto& plain = vshowMeter(1);
    meter->VupdateNetworkDSPValue(80);
    EXPECT_GT(vcountDifferingPixels(textStrip(vsnapshot(plain)).createCopy(), clip), 0);
    auto& inside = vshowMeter(1, "MAX_LABEL=\"CLIP\" MIN_LABEL=\"OFF\"");
    meter->VupdateNetworkDSPValue(40);
    const auto middle = textStrip(vsnapshot(inside)).createCopy();
    EXPECT_GT(vcountDifferingPixels(middle, clip), 0);
    EXPECT_GT(vcountDifferingPixels(middle, off), 0);
}

TEST_F(VGUIControlMeterLedTest, ANewFontSizeLaysTheBarOutAgain)
{
    auto& view = vshowMeter(1);
    ASSERT_EQ(view.VgetLayout().segmentHeight, 2);
    // F_SIZE 10 to 4: text height 15 to 6, so the 16 segments share 84 pixels instead of 75.
    const auto element = juce::parseXML("<COMPONENT X=\"10\" Y=\"10\" WIDTH=\"50\" HEIGHT=\"100\" F_SIZE=\"4\" MAX=\"80\" "
                                        "MIN=\"0\" STEP=\"1\" METER_TYPE=\"1\"/>");
    ASSERT_TRUE(meter->VloadXMLAttribute(element.get()));
    view.VobtainDataFromModel();
    EXPECT_EQ(view.VgetTextHeight(), 6);
    EXPECT_EQ(view.VgetLayout().usableHeight, 84);
    EXPECT_EQ(view.VgetLayout().segmentHeight, 3);
}

TEST_F(VGUIControlMeterLedTest, AnEmptyRangeShowsNoLevel)
{
    auto& view = vshowMeter(3, "MAX=\"5\" MIN=\"5\"");
    vsetMeterValue(5);
    const auto image = vsnapshot(view);
    EXPECT_EQ(view.VgetDrawnLevel(), 0);
    EXPECT_EQ(vsegmentColour(image, 1), unlit);
}

TEST_F(VGUIControlMeterLedTest, AnLedIsLitFromItsThresholdOrBelowItWhenInverted)
{
    const struct
    {
        const char* attributes;
        int32_t value;
        bool lit;
    } cases[] = {
        { "THRESHOLD=\"10\"", 9, false },
        { "THRESHOLD=\"10\"", 10, true },
        { "THRESHOLD=\"10\"", 15, true },
        { "THRESHOLD=\"10\" REVERSE=\"TRUE\"", 9, true },
        { "THRESHOLD=\"10\" REVERSE=\"TRUE\"", 10, false },
    };
    for (const auto& c : cases)
    {
        auto& view = vshowLed(c.attributes);
        led->VupdateNetworkDSPValue(c.value);
        view.VcontrolValueChanged(led.get());
        EXPECT_EQ(view.VisLit(), c.lit) << c.attributes << " at " << c.value;
        const auto lamp = VGUIControlLedComponent::vlampBounds(view.getHeight()).getCentre();
        const auto colour = vsnapshot(view).getPixelAt(lamp.x, lamp.y);
        EXPECT_EQ(colour.getRed() == 255, c.lit) << c.attributes << " at " << c.value;
    }
    // The dim lamp is the colour at 30 %: blended over the view's face it is darker than the lit one.
    auto& named = vshowLed("THRESHOLD=\"10\" LED_COLOR=\"lime\"");
    EXPECT_EQ(named.VgetOnColour(), juce::Colours::lime);
    EXPECT_EQ(named.VgetOffColour().getAlpha(), 76);
}

TEST_F(VGUIControlMeterLedTest, DetailConfigIsOfferedForThirdPartyAndExpertGenericControls)
{
    const auto hasRow = [](const VGUIComponent& view) {
        VPropertySet set;
        EXPECT_TRUE(view.VfillPropertySet(&set, true, true));
        return set.VhasValue(vpropertyDetailConfig);
    };
    auto& castorin = vshowMeter(1);
    EXPECT_FALSE(hasRow(castorin));
    meter = nullptr;
    meterView = nullptr;

    auto& thirdParty = vshowMeter(1, {}, 0);
    meter->VmakeThirdPartyControl();
    EXPECT_TRUE(hasRow(thirdParty));
    EXPECT_EQ(VSystemSettings::getInstance().VisSuperUser(), false);

    auto& generic = vshowLed({});
    led->VclearDSPParameters();
    led->VmakeGenericControl();
    EXPECT_FALSE(hasRow(generic));
    VSystemSettings::getInstance().VsetSuperUser(true);
    EXPECT_TRUE(hasRow(generic));
}

TEST_F(VGUIControlMeterLedTest, DetailConfigOpensThe3rdPartyDialogReadOnlyAndOkFillsTheUnsetRange)
{
    auto& view = vshowMeter(1, " MAX=\"2147483647\" MIN=\"-2147483647\" STEP=\"2147483647\"", 0);
    meter->VmakeThirdPartyControl();
    auto* record = dynamic_cast<VDSP3rdPartyParameterID*>(meter->VgetFirstParameterID());
    ASSERT_NE(record, nullptr);
    bool changed = false;
    record->VsetDSPMax(500, changed);
    meter->VsetModified(false);

    EXPECT_TRUE(view.VsetPropertyValue(vpropertyDetailConfig, {}));
    auto& dialog = VConsole3rdPartyDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    EXPECT_EQ(screen.VgetRecord(), record);
    EXPECT_FALSE(screen.VgetWriteToggle().isEnabled());
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return dialog.isShowing(); }));
    dialog.VgetOkButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! dialog.isShowing(); }));
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(meter->VgetEffectiveMax(), 500);
    EXPECT_EQ(meter->VgetEffectiveMin(), 0);
    EXPECT_TRUE(meter->VisModified());
    deleteAllDialogs();
}

TEST_F(VGUIControlMeterLedTest, ACancelledDetailConfigLeavesNoUndoStepAndAnAppliedOneIsTakenBackByOneUndo)
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterPanelsClasses(factory);
    VUndoableContainer history;
    const auto element = vparseDocumentText("<COMPONENT DEF_ID=\"113001\" COMP_ID=\"9\" THIRD_PARTY=\"TRUE\">"
                                            "<THIRD_PARTY_CONTROL IP=\"10.0.0.1\" PORT=\"23\" WRITE_ENABLE=\"TRUE\" "
                                            "WRITE_RAW=\"SET\"/></COMPONENT>");
    auto made = vcreateObjectAs<VControlMiniDialComponent>(113001, &history);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->VloadXML(element.get()));
    auto* dial = made.get();
    ASSERT_TRUE(history.VaddChild(made.release())); // the page's child, as on a panel
    auto view = vshowViewIn<VGUIControlMiniDialComponent>(editor, dial);
    VObjectPropertyDisplay sheet;
    sheet.VsetSelectedComponents(&history, { view.get() }, true, true);
    auto& dialog = VConsole3rdPartyDialog::getInstance();
    const auto ipOfDial = [&history, dial] {
        // an undo puts the saved state back into the live dial
        EXPECT_EQ(history.VgetChildByCompID(dial->VgetCompID()), dial);
        return dynamic_cast<VDSP3rdPartyParameterID*>(dial->VgetFirstParameterID())->VgetIP();
    };
    const auto detailConfig = [&](juce::Button& answer, const juce::String& address) {
        history.VclearUndoBuffer();
        sheet.VpropertyValueChanged(vpropertyDetailConfig, {});
        EXPECT_EQ(history.VgetUndoEntryCount(), 2) << "a marker and the dial, while the dialog is up";
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return dialog.isShowing(); }));
        auto& box = dialog.VgetScreen().VgetAddressBox();
        box.setText(address, false);
        dialog.VgetScreen().textEditorReturnKeyPressed(box);
        answer.triggerClick();
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! dialog.isShowing(); }));
        ASSERT_TRUE(vdeliverPostedMessages());
    };

    detailConfig(dialog.VgetCancelButton(), "10.0.0.2");
    EXPECT_EQ(ipOfDial(), "10.0.0.1");
    EXPECT_TRUE(history.VisUndoBufferEmpty()) << "no step that undoes nothing";

    detailConfig(dialog.VgetOkButton(), "10.0.0.3");
    EXPECT_EQ(ipOfDial(), "10.0.0.3");
    ASSERT_FALSE(history.VisUndoBufferEmpty());
    history.VperformUndoAction();
    EXPECT_EQ(ipOfDial(), "10.0.0.1");
    view.reset();
    deleteAllDialogs();
}
