// The project editor panel: its places, the Save and Tile buttons, the preset selector, and the ONLINE toggle
// driving the switch over the console's message boxes, with the overlay it shows while the devices are prepared.

#include "VShownDocument.h"
#include "compiler/VCompilerTestSupport.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectContainer.h"
#include "model/VUndoableContainer.h"
#include "proxy/VOnlineSwitchController.h"
#include "proxy/VProxyTestSupport.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VProjectEditor.h"
#include "ui/kit/VProjectTitleBar.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VPanelListener.h"
#include "ui/views/VProjectEditorPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/** Records the periodic reading asked for and the closing of the 3rd-party pool. */
struct VRecordingPolling : VOnlineSwitchController::VPolling
{
    void VsetPeriodicRead(bool on) override { reading = on; }
    void VcloseThirdPartyConnections() override { ++closings; }
    bool reading = false;
    int closings = 0;
};

/** The main component's part: a save request clears the project's modified flag, as saving does. */
struct VSavingListener : VPanelListener
{
    void VpanelSaveRequest(juce::Component*) override
    {
        ++saves;
        if (project != nullptr)
            project->VsetModifiedRecursive(false);
    }
    void VpanelCloseRequest(juce::Component*) override {}
    void VpanelActivated(juce::Component*) override {}
    void VpanelPresetChanged(int32_t) override {}
    VProjectContainer* project = nullptr;
    int saves = 0;
};

class VProjectEditorPanelTest : public VSchematicDevicesTest
{
protected:
    void SetUp() override
    {
        VSchematicDevicesTest::SetUp();
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        vregisterUIClasses(VObjectFactory::VgetInstance());
        project.reset(dynamic_cast<VProjectContainer*>(VBaseObject::VcreateObject(130001, nullptr, nullptr)));
        ASSERT_NE(project, nullptr);
        listener.project = project.get();
        panel = std::make_unique<VProjectEditorPanel>(polling);
        host.setSize(804, 604);
        host.addAndMakeVisible(*panel);
        panel->VsetPanelBounds(0, 0, 800, 600);
        panel->VsetEditor(std::make_unique<VProjectEditor>(project.get()));
        panel->VaddPanelListener(&listener);
    }

    void TearDown() override
    {
        panel.reset();
        project.reset();
    }

    VProjectTitleBar& vbar() const { return *panel->VgetProjectTitleBar(); }
    bool vshown(int buttonType) const
    {
        auto* button = vbar().VgetProjectButton(buttonType);
        return button != nullptr && button->getParentComponent() == &vbar() && button->isVisible();
    }
    /** A box was asked whose message holds the message's text. */
    bool vasked(int32_t messageID) const
    {
        for (const auto& request : boxes.getAsked())
            if (request.message.contains(vgetMessage(messageID)))
                return true;
        return false;
    }

    VScriptedMessageBoxes boxes;
    VRecordingPolling polling;
    VSavingListener listener;
    std::unique_ptr<VProjectContainer> project;
    juce::Component host;
    std::unique_ptr<VProjectEditorPanel> panel;
};
} // namespace

TEST(VProjectEditorPanelGeometryTest, OverlayProgressBarAndProjectAreaFollowThePanelSize)
{
    const struct
    {
        int w, h;
        juce::Rectangle<int> overlay, bar;
        juce::Point<int> least;
    } cases[] = {
        { 800, 600, { 0, 33, 800, 567 }, { 2, 30, 796, 15 }, { 796, 568 } },
        { 120, 50, { 0, 33, 120, 17 }, { 2, 30, 116, 15 }, { 116, 18 } },
        { 3, 20, { 0, 33, 3, 0 }, { 2, 30, 0, 15 }, { -1, -12 } }, // nothing negative on screen
    };
    for (const auto& entry : cases)
    {
        EXPECT_EQ(vprojectOverlayBounds(entry.w, entry.h), entry.overlay) << entry.w;
        EXPECT_EQ(vprojectProgressBarBounds(entry.w, entry.h), entry.bar) << entry.w;
        EXPECT_EQ(vprojectMinimumSize(entry.w, entry.h), entry.least) << entry.w;
    }
}

TEST(VProjectEditorPanelGeometryTest, TileIsOfferedForTwoToFourSubPanelsNoneMaximised)
{
    const struct
    {
        int open;
        bool maximised, offered;
    } cases[] = { { 0, false, false }, { 1, false, false }, { 2, false, true }, { 3, false, true },
                  { 4, false, true }, { 5, false, false }, { 3, true, false } };
    for (const auto& entry : cases)
        EXPECT_EQ(vtileButtonOffered(entry.open, entry.maximised), entry.offered) << entry.open << entry.maximised;
}

TEST_F(VProjectEditorPanelTest, StartsInDesignModeWithSaveShownAndTheProjectFillingThePanel)
{
    EXPECT_FALSE(panel->VisOnline());
    EXPECT_FALSE(vbar().VisOnline());
    EXPECT_FALSE(panel->VisOverlayShown());
    EXPECT_TRUE(vshown(VTitleBarButtonType::save));
    EXPECT_GE(project->VgetContainerWidth(), 796);
    EXPECT_GE(project->VgetContainerHeight(), 568);
    EXPECT_EQ(vbar().VgetSelectedPresetIndex(), VProjectTitleBar::noPreset);

    // Opened from a file: Save is hidden until the project changes.
    panel->VhideSaveButton();
    EXPECT_FALSE(vshown(VTitleBarButtonType::save));
    project->VsetModified(true);
    panel->VgetEditor()->sendSynchronousChangeMessage();
    EXPECT_TRUE(vshown(VTitleBarButtonType::save));
}

TEST_F(VProjectEditorPanelTest, AChangeArrivingAfterTheSaveLeavesTheSaveButtonHidden)
{
    // The change messages of an edit are still on their way when the project is saved: they must not bring Save
    // back for a saved project.
    panel->VgetEditor()->VsetModifiedFlag(true);
    project->VsetModified(true);
    panel->VsaveProject();
    EXPECT_EQ(listener.saves, 1);
    EXPECT_FALSE(vshown(VTitleBarButtonType::save));
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_FALSE(vshown(VTitleBarButtonType::save));

    // A change after the save brings it back.
    project->VsetModified(true);
    panel->VgetEditor()->sendSynchronousChangeMessage();
    EXPECT_TRUE(vshown(VTitleBarButtonType::save));
}

TEST_F(VProjectEditorPanelTest, TileFollowsTheOpenSubPanelsAndTheTileButtonsSwapWhenClicked)
{
    std::vector<std::unique_ptr<VShownDocument>> documents;
    const int expected[] = { 0, 0, 1, 1, 1, 0 }; // Tile shown after 0 .. 5 open sub-panels
    EXPECT_FALSE(vshown(VTitleBarButtonType::tile));
    for (int count = 1; count <= 5; ++count)
    {
        documents.push_back(std::make_unique<VShownDocument>("Page " + juce::String(count)));
        documents.back()->VsetPosition(20 * count, 40);
        panel->VeditContainerRequest(static_cast<uint16_t>(count), documents.back().get());
        ASSERT_EQ(panel->VgetOpenSubPanelCount(), count);
        EXPECT_EQ(vshown(VTitleBarButtonType::tile), expected[count] == 1) << count;
    }

    // Back to three: one closed, one closed twice.
    panel->VpanelCloseRequest(panel->VgetContainerPanel(5));
    panel->VpanelCloseRequest(panel->VgetContainerPanel(4));
    ASSERT_EQ(panel->VgetOpenSubPanelCount(), 3);
    EXPECT_TRUE(vshown(VTitleBarButtonType::tile));

    panel->VgetContainerPanel(1)->VmaximizePanel();
    panel->VupdateTileButtons();
    EXPECT_FALSE(vshown(VTitleBarButtonType::tile));
    panel->VgetContainerPanel(1)->VresumePanel();
    panel->VupdateTileButtons();
    ASSERT_TRUE(vshown(VTitleBarButtonType::tile));

    panel->VtitleButtonActionHandler(VTitleBarButtonType::tile);
    EXPECT_TRUE(panel->VisTileModeOn());
    EXPECT_TRUE(panel->VgetContainerPanel(1)->VisTiled());
    EXPECT_FALSE(vshown(VTitleBarButtonType::tile));
    EXPECT_TRUE(vshown(VTitleBarButtonType::tileResume));

    panel->VtitleButtonActionHandler(VTitleBarButtonType::tileResume);
    EXPECT_FALSE(panel->VisTileModeOn());
    EXPECT_FALSE(panel->VgetContainerPanel(1)->VisTiled());
    EXPECT_TRUE(vshown(VTitleBarButtonType::tile));
    EXPECT_FALSE(vshown(VTitleBarButtonType::tileResume));
    panel.reset();
}

TEST_F(VProjectEditorPanelTest, TheNonePresetStoresNoPresetQuietlyAndABadItemOnlyLogs)
{
    auto* presets = project->VgetPresetList();
    ASSERT_NE(presets, nullptr);
    presets->VsetLastOfflinePresetID(4);
    panel->VtitleComboBoxActionHandler(VProjectTitleBar::noPresetItemId);
    EXPECT_EQ(presets->VgetLastOfflinePresetID(), VProjectTitleBar::noPreset);
    EXPECT_EQ(boxes.getNumAsked(), 0);

    juce::StringArray logged;
    VDebugLog::VScopedSink sink([&logged](VDebugLogLevel, const juce::String& text) { logged.add(text); });
    presets->VsetLastOfflinePresetID(4);
    for (const int item : { 0, 72, 300 })
        panel->VtitleComboBoxActionHandler(item);
    EXPECT_EQ(presets->VgetLastOfflinePresetID(), 4);
    EXPECT_EQ(boxes.getNumAsked(), 0);
    EXPECT_EQ(logged.size(), 3);
    EXPECT_TRUE(logged[0].contains("VProjectEditorPanel::VtitleComboBoxActionHandler: Invalid presetID :")) << logged[0];
}

TEST_F(VProjectEditorPanelTest, TheOverlayCoversTheProjectBelowTheTitleBarWhileOnlineIsRequested)
{
    const auto before = host.createComponentSnapshot({ 0, 0, 800, 600 });
    panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
    ASSERT_TRUE(panel->VisOnline());
    ASSERT_TRUE(panel->VisOverlayShown());
    EXPECT_TRUE(vbar().VisOnline());
    EXPECT_EQ(panel->VgetOverlayLabel().getBounds(), juce::Rectangle<int>(0, 33, 800, 567));
    EXPECT_EQ(panel->VgetProgressBar().getBounds(), juce::Rectangle<int>(2, 30, 796, 15));
    EXPECT_EQ(panel->VgetOverlayLabel().getText(), vgetText(275));

    const auto during = host.createComponentSnapshot({ 0, 0, 800, 600 });
    // The project under the overlay is darkened.
    for (const auto probe : { juce::Point<int> { 20, 580 }, juce::Point<int> { 780, 100 } })
    {
        const auto under = before.getPixelAt(probe.x, probe.y), over = during.getPixelAt(probe.x, probe.y);
        EXPECT_LT(over.getBrightness(), under.getBrightness() * 0.6f + 0.01f) << probe.toString();
    }

    // Toggled again before the watch began: the copy-back question comes; Cancel keeps the request standing.
    boxes.pressButton(vgetText(80));
    panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
    EXPECT_TRUE(vasked(173));
    EXPECT_TRUE(panel->VisOnline());
    EXPECT_TRUE(panel->VgetOnlineSwitch().VisPreparationPending());

    // Then No: OFFLINE, the overlay gone, nothing was loaded.
    boxes.pressButton(vgetText(82));
    panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
    EXPECT_FALSE(panel->VisOnline());
    EXPECT_FALSE(panel->VisOverlayShown());
    EXPECT_FALSE(panel->VgetOnlineSwitch().VisPreparationPending());
    EXPECT_FALSE(vbar().VisOnline());
    EXPECT_GE(polling.closings, 1);
}

TEST_F(VProjectEditorPanelTest, AnUnsavedProjectIsSavedThenGoesOnlineAndComesBackToDesignMode)
{
    project->VsetModified(true);
    boxes.pressButton(vgetText(81)); // save first
    boxes.pressButton(vgetText(79)); // the confirmation
    panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return panel->VareDevicesReady() || ! panel->VisOnline(); }));
    ASSERT_TRUE(panel->VisOnline()) << boxes.getAsked().back().message;
    EXPECT_TRUE(vasked(10));
    EXPECT_TRUE(vasked(170));
    EXPECT_EQ(listener.saves, 1);
    EXPECT_FALSE(vshown(VTitleBarButtonType::save));
    EXPECT_FALSE(panel->VisOverlayShown()); // nothing to load: ready at once
    EXPECT_EQ(panel->VgetDisplayMode(), 1);
    EXPECT_EQ(panel->VgetEditor()->VgetDisplayMode(), 1);
    EXPECT_TRUE(polling.reading);

    // OFFLINE without the copy-back.
    boxes.pressButton(vgetText(82));
    panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
    EXPECT_TRUE(vasked(173));
    EXPECT_FALSE(panel->VisOnline());
    EXPECT_EQ(panel->VgetDisplayMode(), 0);
    EXPECT_EQ(panel->VgetEditor()->VgetDisplayMode(), 0);
    EXPECT_FALSE(polling.reading);
    EXPECT_EQ(boxes.getNumAnswersLeft(), 0);
}

TEST_F(VProjectEditorPanelTest, TheOnlineCheckVisitsTheDevicesOnLaterTurnsAndShowsHowFarItGot)
{
    auto* editor = dynamic_cast<VProjectEditor*>(panel->VgetEditor());
    ASSERT_NE(editor, nullptr);
    for (int index = 0; index < 3; ++index)
    {
        auto* object = VBaseObject::VcreateObject(900001, project.get(), nullptr);
        auto* block = dynamic_cast<VSizableComponent*>(object);
        ASSERT_NE(block, nullptr);
        block->VsetPosition(100 + 200 * index, 100);
        ASSERT_TRUE(editor->VaddComponentChecked(object));
    }
    project->VsetModifiedRecursive(false);

    panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
    auto& onlineSwitch = panel->VgetOnlineSwitch();
    onlineSwitch.VrunPreparation();
    // The run begins the check and returns: nothing is asked before the devices are visited.
    EXPECT_TRUE(onlineSwitch.VisPreparationPending());
    EXPECT_EQ(boxes.getNumAsked(), 0);
    onlineSwitch.VvisitNextDeviceOfCheck();
    EXPECT_NEAR(panel->VgetProgress(), 1.0 / 6.0, 1e-9); // one of three preparations and three checks
    EXPECT_EQ(boxes.getNumAsked(), 0);

    // The loop visits the others and the questions follow; the confirmation is not answered.
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! panel->VisOnline(); }));
    EXPECT_TRUE(vasked(8) || vasked(170));
}

TEST_F(VProjectEditorPanelTest, RefusingTheSaveQuestionReturnsToDesignModeWithoutTouchingTheDevices)
{
    project->VsetModified(true);
    boxes.pressButton(vgetText(82));
    panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! panel->VisOnline(); }));
    EXPECT_TRUE(vasked(10));
    EXPECT_FALSE(vasked(170));
    EXPECT_EQ(listener.saves, 0);
    EXPECT_FALSE(panel->VisOverlayShown());
    EXPECT_EQ(panel->VgetDisplayMode(), 0);
    EXPECT_FALSE(polling.reading);
}

TEST_F(VProjectEditorPanelTest, ThePanelDeletedWhileItsQuestionIsUpIsLeftAlone)
{
    project->VsetModified(true);
    boxes.whileNextBoxShown([this] { panel.reset(); });
    boxes.pressButton(vgetText(81));
    ASSERT_TRUE(panel != nullptr);
    panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return panel == nullptr; }));
    // No timer of the deleted switch fires: by the time one of its longest period has come round, none did.
    ASSERT_TRUE(vrunMessageLoopUntilTimerFired(VOnlineSwitchController::watchdogPeriodMs + 50));
    EXPECT_EQ(listener.saves, 0);
    EXPECT_TRUE(vasked(10));
}

TEST_F(VProjectEditorPanelTest, ASaveNobodyCarriedOutLeavesTheProjectModifiedAndSaveShown)
{
    project->VsetModifiedFlag(true);
    listener.project = nullptr; // the request is heard, but nothing is saved
    panel->VsaveProject();
    EXPECT_EQ(listener.saves, 1);
    EXPECT_TRUE(project->VisModified());
    EXPECT_TRUE(vshown(VTitleBarButtonType::save));

    listener.project = project.get();
    panel->VsaveProject();
    EXPECT_FALSE(project->VisModified());
    EXPECT_FALSE(vshown(VTitleBarButtonType::save));
}
