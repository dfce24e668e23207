// The title bars: their buttons' places, the zoom, what the mouse reports, and the project bar's buttons, presets
// and modes.

#include "core/settings/VSystemSettings.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VProjectTitleBar.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VTitleBar.h"
#include "ui/kit/VViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
struct VRecordingTitleBarListener : VTitleBarListener
{
    VRecordingTitleBarListener(std::vector<juce::String>& record, const char* tag) : calls(record), name(tag) {}
    void VtitleBarDragStarted() override { vrecord("DragStarted"); }
    void VtitleBarDragEnded() override { vrecord("DragEnded"); }
    void VtitleBarDragged(int dx, int dy) override { vrecord("Dragged(" + juce::String(dx) + "," + juce::String(dy) + ")"); }
    void VtitleBarMouseDown() override { vrecord("MouseDown"); }
    void VtitleButtonActionHandler(int type) override { vrecord("Button(" + juce::String(type) + ")"); }
    void VtitleComboBoxActionHandler(int itemId) override { vrecord("Combo(" + juce::String(itemId) + ")"); }
    void VtitleBarZoomChanged(double zoom) override { vrecord("Zoom(" + juce::String(zoom, 2) + ")"); }

    void vrecord(const juce::String& call)
    {
        calls.push_back(name + " " + call);
        if (onCall)
            onCall();
    }

    std::vector<juce::String>& calls;
    juce::String name;
    std::function<void()> onCall;
};
} // namespace

TEST(VTitleBarTest, StartsInactiveAtFullZoomWithoutButtons)
{
    VTitleBar bar;
    EXPECT_FALSE(bar.VisActive());
    EXPECT_EQ(bar.VgetZoom(), 1.0);
    EXPECT_EQ(bar.VgetBackgroundColour(), juce::Colour(0xFF555555));
    for (int type = 0; type < VTitleBarButtonType::count; ++type)
        EXPECT_EQ(bar.VgetButton(type), nullptr) << type;
}

TEST(VTitleBarTest, ButtonsSitFromTheRightEdgeLowestTypeRightmostAndTypesWithoutImageMakeNone)
{
    VTitleBar bar;
    bar.VshowButton(VTitleBarButtonType::maximize);
    bar.VshowButton(VTitleBarButtonType::close);
    bar.VshowButton(VTitleBarButtonType::save);
    bar.VshowButton(VTitleBarButtonType::none);
    bar.VshowButton(VTitleBarButtonType::online);
    bar.setSize(300, 15);
    EXPECT_EQ(bar.VgetButton(VTitleBarButtonType::close)->getBounds(), juce::Rectangle<int>(286, 1, 13, 13));
    EXPECT_EQ(bar.VgetButton(VTitleBarButtonType::save)->getX(), 272);
    EXPECT_EQ(bar.VgetButton(VTitleBarButtonType::maximize)->getX(), 258);
    for (int type : { VTitleBarButtonType::none, VTitleBarButtonType::online })
    {
        EXPECT_EQ(bar.VgetButton(type), nullptr) << type;
        EXPECT_FALSE(bar.VisButtonShown(type)) << type;
    }

    // A hidden button leaves its place to the next one at the next layout; shown again, it is the same button.
    auto* save = bar.VgetButton(VTitleBarButtonType::save);
    bar.VhideButton(VTitleBarButtonType::save);
    bar.resized();
    EXPECT_FALSE(save->isVisible());
    EXPECT_EQ(bar.VgetButton(VTitleBarButtonType::maximize)->getX(), 272);
    bar.VshowButton(VTitleBarButtonType::save);
    EXPECT_EQ(bar.VgetButton(VTitleBarButtonType::save), save);
    EXPECT_TRUE(save->isVisible());

    bar.VshowZoomSlider();
    bar.resized();
    EXPECT_EQ(bar.VgetZoomSlider()->getBounds(), juce::Rectangle<int>(258 - 71, 1, 70, 10));
}

TEST(VTitleBarTest, ZoomIsClampedAndReachesTheListenersOnlyWhenTheSliderMoves)
{
    VTitleBar bar;
    std::vector<juce::String> calls;
    VRecordingTitleBarListener listener(calls, "a");
    bar.VaddListener(&listener);

    bar.VsetZoom(0.1);
    EXPECT_EQ(bar.VgetZoom(), 0.3);
    bar.VsetZoom(2.0);
    EXPECT_EQ(bar.VgetZoom(), 1.0);

    bar.VshowZoomSlider();
    ASSERT_TRUE(vdeliverPostedMessages());
    calls.clear();
    bar.VsetZoom(0.1);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, (std::vector<juce::String> { "a Zoom(0.30)" }));
    EXPECT_EQ(bar.VgetZoom(), 0.3);

    calls.clear();
    bar.VsetZoom(0.25);
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_TRUE(calls.empty());
}

TEST(VTitleBarTest, LeftButtonGesturesReachTheListenersLastRegisteredFirstAndOthersNothing)
{
    VTitleBar bar;
    bar.setSize(300, 15);
    std::vector<juce::String> calls;
    VRecordingTitleBarListener first(calls, "first"), second(calls, "second");
    bar.VaddListener(&first);
    bar.VaddListener(&second);
    bar.VaddListener(&second);
    bar.VaddListener(nullptr);

    bar.mouseDown(vmouseAt(bar, { 50, 5 }, vright));
    bar.mouseDrag(vmouseEvent(bar, { 50, 5 }, { 90, 5 }, vright));
    bar.mouseUp(vmouseAt(bar, { 90, 5 }, vright));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(bar.VisActive());

    bar.mouseDown(vmouseAt(bar, { 50, 5 }, vleft));
    EXPECT_TRUE(bar.VisActive());
    EXPECT_EQ(calls, (std::vector<juce::String> { "second MouseDown", "first MouseDown", "second DragStarted",
                                                  "first DragStarted" }));
    calls.clear();
    bar.VremoveListener(&first);
    bar.mouseDrag(vmouseEvent(bar, { 50.0f, 5.0f }, { 52.5f, 1.5f }, vleft));
    bar.mouseUp(vmouseAt(bar, { 52, 2 }, vleft));
    EXPECT_EQ(calls, (std::vector<juce::String> { "second Dragged(2,-4)", "second DragEnded" }));
}

TEST(VTitleBarTest, DragDistancesRoundHalvesToEven)
{
    const struct
    {
        float distance;
        int expected;
    } cases[] = { { 0.5f, 0 }, { 1.5f, 2 }, { 2.5f, 2 }, { -2.5f, -2 }, { -3.5f, -4 }, { 9.4f, 9 }, { -14.6f, -15 } };
    for (const auto& c : cases)
        EXPECT_EQ(VroundTitleBarDragDistance(c.distance), c.expected) << c.distance;
}

TEST(VTitleBarTest, AListenerRemovedDuringAReportIsNotCalledAfterwards)
{
    VTitleBar bar;
    bar.VshowButton(VTitleBarButtonType::close);
    std::vector<juce::String> calls;
    VRecordingTitleBarListener first(calls, "first"), second(calls, "second"), third(calls, "third");
    bar.VaddListener(&first);
    bar.VaddListener(&second);
    bar.VaddListener(&third);
    // The last registered hears it first and takes the first one off the bar; the second removes itself.
    third.onCall = [&] { bar.VremoveListener(&first); };
    second.onCall = [&] { bar.VremoveListener(&second); };
    bar.buttonClicked(bar.VgetButton(VTitleBarButtonType::close));
    EXPECT_EQ(calls, (std::vector<juce::String> { "third Button(0)", "second Button(0)" }));

    calls.clear();
    juce::TextButton stranger;
    bar.buttonClicked(&stranger);
    EXPECT_TRUE(calls.empty());
}

TEST(VTitleBarTest, TheTitleReadsOnTheBarActiveOrNot)
{
    // The white title on an inactive bar (its light overlay over the grey, or a light bar) read 2.3 to 1 and less:
    // drawn by the caption rule, whose contrast floor holds on what the bar shows. The pixel that stands out most
    // in the title's place stands out by the floor.
    VTitleBar bar;
    bar.setSize(300, 20);
    bar.VsetTitle("Main hall rack");
    for (const auto background : { juce::Colour(0xFF555555), juce::Colour(0xFFD05050) })
        for (const bool active : { true, false })
        {
            bar.VsetBackgroundColour(background);
            bar.VsetActive(active);
            const auto image = bar.createComponentSnapshot(bar.getLocalBounds());
            const auto shown = image.getPixelAt(250, 10);
            float best = 1.0f;
            for (int y = 0; y < 20; ++y)
                for (int x = 10; x < 120; ++x)
                    best = std::max(best, VLookAndFeel::VgetContrastRatio(image.getPixelAt(x, y), shown));
            EXPECT_GE(best, VLookAndFeel::minimumCaptionContrast)
                << background.toDisplayString(false) << (active ? " active" : " inactive");
        }
}

TEST(VProjectTitleBarTest, PartnerButtonsReplaceEachOtherAndClicksReportTheirTypes)
{
    VProjectTitleBar bar;
    bar.setSize(1000, 30);
    std::vector<juce::String> calls;
    VRecordingTitleBarListener listener(calls, "a");
    bar.VaddListener(&listener);
    auto isChild = [&](int type) { return bar.VgetProjectButton(type)->getParentComponent() == &bar; };

    EXPECT_TRUE(isChild(VTitleBarButtonType::close));
    EXPECT_FALSE(isChild(VTitleBarButtonType::save));
    const struct
    {
        int shown;
        int partner;
    } partners[] = { { VTitleBarButtonType::mute, VTitleBarButtonType::unmute },
                     { VTitleBarButtonType::unmute, VTitleBarButtonType::mute },
                     { VTitleBarButtonType::tile, VTitleBarButtonType::tileResume },
                     { VTitleBarButtonType::tileResume, VTitleBarButtonType::tile } };
    for (const auto& pair : partners)
    {
        bar.VshowButton(pair.partner);
        bar.VshowButton(pair.shown);
        EXPECT_TRUE(isChild(pair.shown)) << pair.shown;
        EXPECT_FALSE(isChild(pair.partner)) << pair.shown;
    }

    bar.VshowButton(VTitleBarButtonType::save);
    EXPECT_EQ(bar.VgetProjectButton(VTitleBarButtonType::close)->getBounds(), juce::Rectangle<int>(983, 2, 15, 15));
    EXPECT_EQ(bar.VgetProjectButton(VTitleBarButtonType::save)->getBounds(), juce::Rectangle<int>(956, 2, 25, 25));
    EXPECT_EQ(bar.VgetProjectButton(VTitleBarButtonType::tileResume)->getBounds(),
              juce::Rectangle<int>(931, 2, 25, 25));
    bar.VhideButton(VTitleBarButtonType::save);
    EXPECT_FALSE(isChild(VTitleBarButtonType::save));
    EXPECT_EQ(bar.VgetProjectButton(VTitleBarButtonType::tileResume)->getX(), 956);

    for (int type : { 0, 1, 4, 5, 6, 7 })
        bar.buttonClicked(bar.VgetProjectButton(type));
    bar.buttonClicked(&bar.VgetOnlineButton());
    EXPECT_EQ(calls, (std::vector<juce::String> { "a Button(0)", "a Button(1)", "a Button(4)", "a Button(5)",
                                                  "a Button(6)", "a Button(7)", "a Button(12)" }));

    // The project bar never moves its panel.
    calls.clear();
    bar.mouseDown(vmouseAt(bar, { 50, 5 }, vleft));
    bar.mouseUp(vmouseAt(bar, { 50, 5 }, vleft));
    EXPECT_TRUE(calls.empty());
}

TEST(VProjectTitleBarTest, PresetSelectorListsNamedSlotsAndReportsOnlyRealChanges)
{
    VProjectTitleBar bar;
    std::vector<juce::String> calls;
    VRecordingTitleBarListener listener(calls, "a");
    bar.VaddListener(&listener);
    auto& selector = bar.VgetPresetSelector();

    std::vector<const juce::String*> slots(VProjectTitleBar::presetSlotCount, nullptr);
    const juce::String empty, first("Speech"), tenth("Music");
    slots[3] = &empty;
    bar.VfillPresetComboBox(slots.data(), 0);
    ASSERT_TRUE(vdeliverPostedMessages());
    ASSERT_EQ(selector.getNumItems(), 1);
    EXPECT_EQ(selector.getItemText(0), "No Preset Defined");
    EXPECT_EQ(selector.getSelectedId(), 71);
    EXPECT_EQ(bar.VgetPresetCaption(), "No Active Preset :");

    slots[0] = &first;
    slots[9] = &tenth;
    bar.VfillPresetComboBox(slots.data(), 9);
    ASSERT_TRUE(vdeliverPostedMessages());
    ASSERT_EQ(selector.getNumItems(), 3);
    EXPECT_EQ(selector.getItemText(0), "Select Preset");
    EXPECT_EQ(selector.getItemText(1), "(1) - Speech");
    EXPECT_EQ(selector.getItemId(1), 1);
    EXPECT_EQ(selector.getItemId(2), 10);
    EXPECT_EQ(selector.getSelectedId(), 10);
    EXPECT_EQ(bar.VgetPresetCaption(), "Active Preset :");
    EXPECT_TRUE(calls.empty());

    // A current slot without a name selects nothing, and nothing is reported for it.
    bar.VfillPresetComboBox(slots.data(), 5);
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(selector.getSelectedId(), 0);
    EXPECT_TRUE(calls.empty());

    bar.VclearPresetSelection();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, (std::vector<juce::String> { "a Combo(71)" }));
    EXPECT_EQ(bar.VgetPresetCaption(), "No Active Preset :");
}

TEST(VProjectTitleBarTest, OnlineModeChangesTheButtonAndLabelAndOfflineEditingHasNoButton)
{
    {
        VProjectTitleBar bar;
        EXPECT_FALSE(bar.VisOnline());
        EXPECT_EQ(bar.VgetOnlineButton().getParentComponent(), &bar);
        bar.VsetOnlineMode(true);
        EXPECT_EQ(bar.VgetOnlineButton().getButtonText(), "Go Back to Design Mode");
        EXPECT_EQ(bar.VgetOnlineButton().findColour(juce::TextButton::buttonColourId), juce::Colour(0xFFADD8E6));
        EXPECT_EQ(bar.VgetModeLabel().getText(), "Online Control");
        EXPECT_EQ(bar.VgetModeLabel().findColour(juce::Label::backgroundColourId), juce::Colour(0xFFFF0000));
        bar.VsetOnlineMode(false);
        EXPECT_EQ(bar.VgetOnlineButton().getButtonText(), "Load Design to Device(s)");
        EXPECT_EQ(bar.VgetOnlineButton().getTooltip(),
                  "Load the project design to all physical devices and switch to online device control mode.");
        EXPECT_EQ(bar.VgetOnlineButton().findColour(juce::TextButton::buttonColourId), juce::Colour(0xFFFF0000));
        EXPECT_EQ(bar.VgetModeLabel().getText(), "Design Mode");
    }
    auto& settings = VSystemSettings::getInstance();
    const bool wasOffline = settings.VisOfflineMode();
    settings.VsetOfflineMode(true);
    {
        VProjectTitleBar bar;
        EXPECT_EQ(bar.VgetOnlineButton().getParentComponent(), nullptr);
    }
    settings.VsetOfflineMode(wasOffline);
}
