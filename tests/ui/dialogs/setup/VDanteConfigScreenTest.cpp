#include "VDanteSetupScreensTestSupport.h"

#include "core/text/VLocalisedText.h"
#include "proxy/VDanteNameTables.h"
#include "ui/dialogs/setup/VDanteDeviceSetupConfigScreen.h"
#include "ui/dialogs/setup/VDanteSetupValues.h"
#include "ui/dialogs/setup/VSetupScreenLook.h"
#include "ui/kit/VScreenshotSupport.h"

using namespace VDanteSetupValues;

namespace
{
using VDanteConfigScreenTest = VDanteSetupScreensTest;

juce::StringArray vitemTexts(juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int index = 0; index < box.getNumItems(); ++index)
        texts.add(box.getItemText(index) + "#" + juce::String(box.getItemId(index)));
    return texts;
}

/** The user picks the item as from the box's list. */
void vchoose(juce::ComboBox& box, int itemId)
{
    box.setSelectedId(itemId, juce::sendNotificationSync);
}
} // namespace

TEST(VDanteSetupValuesTest, EncodingsLatenciesUtilisationAndClockReadAsTheDeviceMeansThem)
{
    const std::pair<int64_t, const char*> encodings[] = { { 16, "PCM16" }, { 24, "PCM24" }, { 32, "PCM32" },
                                                          { 4864, "RAW 32" } };
    for (const auto& [encoding, text] : encodings)
        EXPECT_EQ(vencodingText(encoding), text) << encoding;

    // the smallest choice not below the reported latency
    const std::pair<int64_t, int32_t> latencies[] = { { 0, 0 },    { 150, 0 },  { 151, 1 },  { 500, 2 },
                                                      { 1000, 3 }, { 2000, 4 }, { 2001, 5 }, { 3000, 5 } };
    for (const auto& [latency, choice] : latencies)
        EXPECT_EQ(vlatencyChoiceFor(latency), choice) << latency;

    // no reported minimum counts as 200: 150 is not offered
    const std::pair<int64_t, std::array<bool, 6>> allowed[] = {
        { 0, { false, true, true, true, true, true } },
        { 150, { true, true, true, true, true, true } },
        { 1000, { false, false, false, true, true, true } },
    };
    for (const auto& [minimum, expected] : allowed)
        for (int32_t choice = 0; choice < 6; ++choice)
            EXPECT_EQ(vlatencyChoiceAllowed(choice, minimum), expected[(size_t) choice]) << minimum << " " << choice;
    EXPECT_FALSE(vlatencyChoiceAllowed(6, 0));

    const std::pair<uint32_t, const char*> rates[] = { { 0, "0Kbps" }, { 999, "999Kbps" }, { 1000, "1Mbps" },
                                                       { 1999, "1Mbps" }, { 250000, "250Mbps" } };
    for (const auto& [kilobits, text] : rates)
        EXPECT_EQ(vutilisationText(kilobits), text) << kilobits;

    EXPECT_EQ(vclockSummary(true, 2, "SYNCING").text, "SYNC");
    EXPECT_TRUE(vclockSummary(true, 2, "SYNCING").green);
    EXPECT_EQ(vclockSummary(false, 2, "SYNCING").text, "SYNCING");
    EXPECT_FALSE(vclockSummary(false, 2, "SYNCING").green);
    EXPECT_TRUE(vclockSummary(false, 3, "SYNC").green);
}

TEST(VDanteSetupValuesTest, ClockStatesAreShownInTheChosenLanguage)
{
    // In English each state reads as the device's facade names it, one past each list too.
    for (int32_t state = -1; state <= portStateCount; ++state)
        EXPECT_EQ(vclockPortStateText(state), VgetClockPortStateName(static_cast<uint32_t>(state))) << state;
    for (int32_t state = -1; state <= servoStateCount; ++state)
        EXPECT_EQ(vclockServoStateText(state), VgetClockServoStateName(static_cast<uint32_t>(state))) << state;

    struct Case
    {
        int32_t language;
        int32_t interfaces;
        const char* line;
    };
    const Case cases[] = {
        { 0, 0, "" },
        { 0, 1, "Primary: SLAVE" },
        { 0, 2, "Primary: SLAVE    Secondary: MASTER" },
        { 3, 2, "Primär: SLAVE    Sekundär: MASTER" },
        { 1, 2, "主要: 从时钟    次要: 主时钟" },
    };
    for (const auto& c : cases)
    {
        vsetTextLanguage(c.language);
        EXPECT_EQ(vinterfaceClockLine(c.interfaces, 9, 6), juce::String::fromUTF8(c.line)) << c.language;
    }
    // Every state has its own text in the languages the console translates.
    for (const int32_t language : { 1, 2, 3 })
    {
        for (int32_t id = firstPortStateTextID; id <= unknownClockStateTextID; ++id)
            EXPECT_TRUE(vgetTextTable().vgetText(id, language).isNotEmpty()) << language << " " << id;
    }
    vsetTextLanguage(3);
    EXPECT_EQ(vclockSummary(true, 2, vclockServoStateText(2)).text, "SYNCHRON");
    EXPECT_EQ(vclockServoStateText(4), "UNBEKANNT");
    EXPECT_EQ(vclockPortStateText(10), "unbekannt");
    vsetTextLanguage(0);
}

TEST_F(VDanteConfigScreenTest, TheBoxesOfferTheDevicesChoicesAndSendOnlyAChange)
{
    auto unit = vmakeDante("stagebox");
    manager->VdeviceSampleRateUpdateHandler("stagebox", 48000, { 44100, 48000, 96000 });
    manager->VdeviceEncodingUpdateHandler("stagebox", 24, { 16, 24, 32, 4864 });
    vdeliverPostedMessages();

    VDanteDeviceSetupConfigScreen screen;
    screen.setSize(600, 10);
    screen.VsetDanteDevice(unit.object.get(), true);
    EXPECT_EQ(screen.getHeight(), 400) << "380, and a row more for the fourth latency caption's second line";
    EXPECT_EQ(vitemTexts(screen.VgetSampleRateBox()), juce::StringArray({ "44100#1", "48000#2", "96000#3" }));
    EXPECT_EQ(screen.VgetSampleRateBox().getSelectedId(), 2);
    EXPECT_EQ(vitemTexts(screen.VgetEncodingBox()),
              juce::StringArray({ "PCM16#1", "PCM24#2", "PCM32#3", "RAW 32#4" }));
    EXPECT_EQ(screen.VgetEncodingBox().getSelectedId(), 2);
    vdeliverPostedMessages();
    EXPECT_TRUE(vsent().isEmpty()) << "filling the boxes sends nothing";

    vchoose(screen.VgetSampleRateBox(), 3);
    vchoose(screen.VgetEncodingBox(), 4);
    EXPECT_EQ(vsent(), juce::StringArray({ "VconfigSamplingRate stagebox 96000", "VconfigEncodingFormat stagebox 4864" }));
    commands.commands.clear();
    vchoose(screen.VgetSampleRateBox(), 2);
    vchoose(screen.VgetEncodingBox(), 2);
    EXPECT_TRUE(vsent().isEmpty()) << "the device's own values again";

    // a device that offers no lists: one fixed item with its current value, or the message that it cannot
    manager->VdeviceSampleRateUpdateHandler("stagebox", 0, {});
    manager->VdeviceEncodingUpdateHandler("stagebox", 4864, {});
    vdeliverPostedMessages();
    screen.VreleaseDanteDevice();
    screen.VsetDanteDevice(unit.object.get(), true);
    EXPECT_EQ(vitemTexts(screen.VgetSampleRateBox()), juce::StringArray({ vgetMessage(106) + "#99999" }));
    EXPECT_EQ(vitemTexts(screen.VgetEncodingBox()), juce::StringArray({ "RAW 32#99999" }));
    vchoose(screen.VgetEncodingBox(), 0);
    vchoose(screen.VgetEncodingBox(), VDanteDeviceSetupConfigScreen::fixedItemId);
    EXPECT_TRUE(vsent().isEmpty());
    screen.VreleaseDanteDevice();
}

TEST_F(VDanteConfigScreenTest, LatencyAndPreferredMasterFollowTheDeviceAndSendAtOnce)
{
    auto unit = vmakeDante("stagebox");
    manager->VdeviceUnicastPerformanceUpdateHandler("stagebox", 1000, 16, 1000);
    vdeliverPostedMessages();
    VDanteDeviceSetupConfigScreen screen;
    screen.setSize(600, 10);
    screen.VsetDanteDevice(unit.object.get(), true);
    for (int32_t choice = 0; choice < 6; ++choice)
    {
        EXPECT_EQ(screen.VgetLatencyToggle(choice).getToggleState(), choice == 3) << choice;
        EXPECT_EQ(screen.VgetLatencyToggle(choice).isEnabled(), choice != 0) << choice;
    }

    vclick(screen.VgetLatencyToggle(5));
    vclick(screen.VgetLatencyToggle(5)); // the one already on sends its value again
    EXPECT_EQ(vsent(), juce::StringArray({ "VconfigDeviceUnicastPerformance stagebox 5000 16",
                                           "VconfigDeviceUnicastPerformance stagebox 5000 16" }));
    commands.commands.clear();

    // a report moves the toggles without sending
    manager->VdeviceUnicastPerformanceUpdateHandler("stagebox", 3000, 16, 1000);
    vdeliverPostedMessages();
    EXPECT_TRUE(screen.VgetLatencyToggle(5).getToggleState());
    manager->VdeviceUnicastPerformanceUpdateHandler("stagebox", 250, 16, 1000);
    vdeliverPostedMessages();
    EXPECT_TRUE(screen.VgetLatencyToggle(1).getToggleState());
    EXPECT_FALSE(screen.VgetLatencyToggle(5).getToggleState());

    vclick(screen.VgetPreferredMasterToggle());
    EXPECT_EQ(vsent(), juce::StringArray({ "VconfigClockingPerferredMaster stagebox 1" }));
    commands.commands.clear();
    manager->VdeviceClockingUpdateHandler("stagebox", 2, false, 0, 0, 0);
    vdeliverPostedMessages();
    EXPECT_FALSE(screen.VgetPreferredMasterToggle().getToggleState()) << "the device disagreed";
    EXPECT_TRUE(vsent().isEmpty());
    manager->VdeviceClockingUpdateHandler("stagebox", 2, true, 0, 0, 0);
    vdeliverPostedMessages();
    EXPECT_TRUE(screen.VgetPreferredMasterToggle().getToggleState());
    EXPECT_TRUE(vsent().isEmpty());

    // detached, nothing reaches the device, and its reports no longer reach the screen
    screen.VreleaseDanteDevice();
    vclick(screen.VgetLatencyToggle(2));
    vclick(screen.VgetPreferredMasterToggle());
    manager->VdeviceUnicastPerformanceUpdateHandler("stagebox", 5000, 16, 1000);
    vdeliverPostedMessages();
    EXPECT_TRUE(vsent().isEmpty());
    EXPECT_TRUE(screen.VgetLatencyToggle(2).getToggleState());
}

TEST_F(VDanteConfigScreenTest, EveryLatencyCaptionIsShownWholeInsideTheSectionInEveryLanguage)
{
    // In German and Chinese the choices ended in "..." at the dialog's width: a caption now takes the row's width
    // or more, up to the section's frame, and wraps onto rows of its own below which the others move down.
    auto unit = vmakeDante("stagebox");
    vdeliverPostedMessages();
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
        for (const int32_t width : { 576, 600, 880 })
        {
            SCOPED_TRACE(juce::String(code) + (small ? " small " : " large ") + juce::String(width));
            const VScopedScreenLanguage language(languageIndex, fontSize);
            VDanteDeviceSetupConfigScreen screen;
            screen.setSize(width, 10);
            screen.VsetDanteDevice(unit.object.get(), true);
            // below the clock section, 20 px lower where its preferred-master label takes two rows
            const int32_t latencyTop = 215 + (languageIndex != 1 && ! small ? 20 : 0);
            EXPECT_EQ(screen.VgetLayout(width).sectionTops[2], latencyTop);
            int32_t y = latencyTop + 20;
            int32_t extraRows = 0;
            for (int32_t choice = 0; choice < 6; ++choice)
            {
                auto& toggle = dynamic_cast<VWrappingToggleButton&>(screen.VgetLatencyToggle(choice));
                const auto bounds = toggle.getBounds();
                const int32_t lines = toggle.VgetLinesForWidth(bounds.getWidth());
                EXPECT_EQ(bounds.getX(), 195);
                EXPECT_EQ(bounds.getY(), y) << choice;
                EXPECT_GE(bounds.getWidth(), width - 265);
                EXPECT_LE(bounds.getRight(), width - 55) << "inside the section's frame";
                EXPECT_EQ(bounds.getHeight(), 20 * lines) << choice << " " << toggle.getButtonText();
                if (lines == 1)
                    EXPECT_LE(toggle.VgetWidthForOneLine(), bounds.getWidth()) << toggle.getButtonText();
                else
                    EXPECT_EQ(bounds.getRight(), width - 55) << "wrapped only where the frame holds no more";
                y = bounds.getBottom();
                extraRows += lines - 1;
            }
            EXPECT_LE(y, latencyTop + 155 + 20 * extraRows - 10) << "the last toggle inside the latency frame";
            EXPECT_EQ(screen.getHeight(), latencyTop + 165 + 20 * extraRows);
            if (languageIndex == 3 && width < 880)
            {
                EXPECT_GT(extraRows, 0);
            }

            // a wrapped caption's second line is drawn: ink in the row under its first line
            auto& fourth = screen.VgetLatencyToggle(3);
            if (fourth.getHeight() > 20)
            {
                const auto image = screen.createComponentSnapshot(fourth.getBounds().withTrimmedTop(20), true, 1.0f);
                int dark = 0;
                for (int py = 0; py < image.getHeight(); ++py)
                    for (int px = 0; px < image.getWidth(); ++px)
                        dark += image.getPixelAt(px, py).getBrightness() < 0.4f ? 1 : 0;
                EXPECT_GT(dark, 20);
            }
            screen.VreleaseDanteDevice();
        }
}

TEST_F(VDanteConfigScreenTest, FramesCaptionsAndFieldsAreDrawnAndPlacedFromOneLayout)
{
    // What paint draws and what resized places come from the same layout: each frame's sides are drawn where
    // the layout has the frame, every field and toggle lies inside its frame, and the screen ends 10 px below
    // the last frame, also after a wrapped latency caption made that frame taller. Every label is drawn whole at
    // nine tenths of the label font or more: one too long for its row takes two ("Bevorzugter Master:" at the
    // largest size was drawn at 14 px of 19.5), and what is below it moves down.
    auto unit = vmakeDante("stagebox", 2);
    vdeliverPostedMessages();
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
        for (const int32_t width : { 480, 880 })
        {
            SCOPED_TRACE(juce::String(code) + (small ? " small " : " large ") + juce::String(width));
            const VScopedScreenLanguage language(languageIndex, fontSize);
            VDanteDeviceSetupConfigScreen screen;
            screen.setSize(width, 10);
            screen.VsetDanteDevice(unit.object.get(), true);
            const auto layout = screen.VgetLayout(width);
            const bool twoRowMaster = languageIndex != 1 && ! small; // "Preferred Master :" too
            const int32_t masterGrowth = twoRowMaster ? 20 : 0;
            EXPECT_EQ(layout.sectionTops, (std::array<int32_t, 3> { 10, 100, 215 + masterGrowth }));
            EXPECT_EQ(layout.frameHeights[0], 80);
            EXPECT_EQ(layout.frameHeights[1], 105 + masterGrowth);
            EXPECT_GE(layout.frameHeights[2], 155);
            EXPECT_EQ(screen.getHeight(), layout.height);
            EXPECT_EQ(layout.height, 215 + masterGrowth + layout.frameHeights[2] + 10);
            EXPECT_EQ(layout.labels[3].getHeight(), twoRowMaster ? 40 : 20);

            const VCaptionProbe probe;
            const auto image = screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
            int32_t labelsDrawn = 0;
            for (const auto& record : probe.VgetRecords())
                for (const auto& box : layout.labels)
                    if (box.contains(record.box))
                    {
                        ++labelsDrawn;
                        EXPECT_GE(record.fit.font.getHeight(),
                                  VSetupScreenLook::vlabelFont().getHeight() * VSetupScreenLook::leastLabelScale)
                            << record.text;
                        EXPECT_FLOAT_EQ(record.fit.font.getHorizontalScale(), 1.0f) << record.text;
                    }
            EXPECT_EQ(labelsDrawn, 5);
            const auto isFrame = [&image](int x, int y) {
                // the 1 px frame falls on a pixel edge: either neighbour carries its colour, in part
                for (const int px : { x - 1, x })
                    if (image.getPixelAt(px, y).getBrightness() > juce::Colour(0xFFBFC6CDu).getBrightness() + 0.02f)
                        return true;
                return false;
            };
            const std::array<juce::Rectangle<int32_t>, 3> contents {
                layout.sampleRateBox.getUnion(layout.encodingBox),
                layout.clockIndicator.getUnion(layout.interfaces).getUnion(layout.preferredMasterToggle),
                layout.latencyToggles.front().getUnion(layout.latencyToggles.back()),
            };
            for (size_t section = 0; section < 3; ++section)
            {
                const juce::Rectangle<int32_t> frame(50, layout.sectionTops[section], width - 100,
                                                     layout.frameHeights[section]);
                EXPECT_TRUE(isFrame(frame.getX(), frame.getCentreY())) << section;
                EXPECT_TRUE(isFrame(frame.getRight(), frame.getCentreY())) << section;
                EXPECT_FALSE(isFrame(frame.getX() - 4, frame.getCentreY())) << section;
                EXPECT_TRUE(frame.contains(contents[section])) << section << " " << contents[section].toString();
            }
            EXPECT_EQ(screen.VgetSampleRateBox().getBounds(), layout.sampleRateBox);
            EXPECT_EQ(screen.VgetEncodingBox().getBounds(), layout.encodingBox);
            EXPECT_EQ(screen.VgetPreferredMasterToggle().getBounds(), layout.preferredMasterToggle);
            for (int32_t choice = 0; choice < 6; ++choice)
                EXPECT_EQ(screen.VgetLatencyToggle(choice).getBounds(), layout.latencyToggles[(size_t) choice]);
            // the labels are drawn in their rows left of the fields: ink in each label's box
            for (const int32_t y : { 10 + 20, 10 + 45, 100 + 20, 100 + 70, 215 + masterGrowth + 20 })
            {
                int dark = 0;
                for (int py = y; py < y + 20; ++py)
                    for (int px = 75; px < 190; ++px)
                        dark += image.getPixelAt(px, py).getBrightness() < 0.4f ? 1 : 0;
                EXPECT_GT(dark, 10) << "label at " << y;
            }
            // the indicator (yellow: no master, servo not in sync) where the layout has it
            EXPECT_EQ(image.getPixelAt(layout.clockIndicator.getCentreX(), layout.clockIndicator.getCentreY()).getARGB(),
                      0xFFFFFF00u);
            screen.VreleaseDanteDevice();
        }
}

TEST_F(VDanteConfigScreenTest, TheLatencyCaptionsFollowTheFontSizeAsItChanges)
{
    // The toggles' captions are drawn at the labels' height, 15 times the font scale, and a new font size lays
    // the screen out again at once: more lines for a caption, a taller section and screen, the others moved down.
    auto unit = vmakeDante("stagebox");
    vdeliverPostedMessages();
    const VScopedScreenLanguage language(3, 3);
    VDanteDeviceSetupConfigScreen screen;
    screen.setSize(576, 10);
    screen.VsetDanteDevice(unit.object.get(), true);
    auto& fourth = dynamic_cast<VWrappingToggleButton&>(screen.VgetLatencyToggle(3));
    EXPECT_FLOAT_EQ(fourth.VgetCaptionFont().getHeight(), 12.0f);
    const int32_t smallHeight = screen.getHeight();

    language.VgetLookAndFeel().VsetFontSize(0);
    EXPECT_FLOAT_EQ(fourth.VgetCaptionFont().getHeight(), 19.5f);
    auto& preferredMaster = dynamic_cast<VWrappingToggleButton&>(screen.VgetPreferredMasterToggle());
    EXPECT_FLOAT_EQ(preferredMaster.VgetCaptionFont().getHeight(), 19.5f) << "the other toggle's caption too";
    const auto layout = screen.VgetLayout(576);
    EXPECT_GT(screen.getHeight(), smallHeight) << "the larger captions take more lines";
    EXPECT_EQ(screen.getHeight(), layout.height);
    for (int32_t choice = 0; choice < 6; ++choice)
    {
        auto& toggle = dynamic_cast<VWrappingToggleButton&>(screen.VgetLatencyToggle(choice));
        EXPECT_EQ(toggle.getBounds(), layout.latencyToggles[(size_t) choice]) << choice;
        EXPECT_EQ(toggle.getHeight(), 20 * toggle.VgetLinesForWidth(toggle.getWidth())) << choice;
    }
    // the tick stays inside the toggle's first row at the largest size
    const auto image = screen.createComponentSnapshot(fourth.getBounds().withHeight(20), true, 1.0f);
    int ink = 0;
    for (int px = 0; px < 30; ++px)
        ink += image.getPixelAt(px, 0).getBrightness() < 0.5f ? 1 : 0;
    EXPECT_EQ(ink, 0) << "nothing of the tick box on the row's top line";

    language.VgetLookAndFeel().VsetFontSize(3);
    EXPECT_EQ(screen.getHeight(), smallHeight);
    screen.VreleaseDanteDevice();
}

TEST_F(VDanteConfigScreenTest, TheClockLineIsGreenForAMasterInterfaceOrASynchronisedServo)
{
    struct Case
    {
        const char* name;
        int interfaces;
        int32_t secondPortState;
        uint32_t servo;
        bool green;
    };
    const Case cases[] = {
        { "second interface master while syncing", 2, masterPortState, 2, true },
        { "one slave interface, syncing", 1, 9, 2, false },
        { "servo in sync", 2, 9, 3, true },
    };
    for (const auto& c : cases)
    {
        {
            auto unit = vmakeDante("stagebox", c.interfaces);
            manager->VdeviceClockingUpdateHandler("stagebox", c.servo, false, 0, 0, 0);
            manager->VdeviceClockingStateUpdateHandler("stagebox", 0, 9);
            if (c.interfaces > 1)
                manager->VdeviceClockingStateUpdateHandler("stagebox", 1, (uint32_t) c.secondPortState);
            vdeliverPostedMessages();
            VDanteDeviceSetupConfigScreen screen;
            screen.setSize(600, 10);
            screen.VsetDanteDevice(unit.object.get(), true);
            EXPECT_EQ(screen.VgetInterfaceCount(), c.interfaces) << c.name;
            const auto image = screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
            const auto indicator = image.getPixelAt(195 + 7, 100 + 23 + 7);
            EXPECT_EQ(indicator.getARGB(), c.green ? 0xFF00FF00u : 0xFFFFFF00u) << c.name;
            screen.VreleaseDanteDevice();
        }
        // the next case's device is a new one
        VDanteDeviceProxyManager::VdeleteInstance();
        manager = VDanteDeviceProxyManager::VgetInstance();
    }
}

TEST_F(VDanteConfigScreenTest, ADeviceObjectOrPhysicalDeviceGoingWhileAttachedLeavesTheScreenSafe)
{
    auto unit = vmakeDante("stagebox");
    VDanteDeviceSetupConfigScreen screen;
    screen.setSize(600, 10);
    screen.VsetDanteDevice(unit.object.get(), true);

    // the physical device goes: the object is unmapped, the screen shows defaults and sends nothing
    unit.device.reset();
    vdeliverPostedMessages();
    EXPECT_EQ(screen.VgetDanteDevice(), unit.object.get());
    (void) screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
    vclick(screen.VgetLatencyToggle(4));
    EXPECT_TRUE(vsent().isEmpty());

    // the object goes: the screen is detached
    unit.object.reset();
    EXPECT_EQ(screen.VgetDanteDevice(), nullptr);
    (void) screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
}
