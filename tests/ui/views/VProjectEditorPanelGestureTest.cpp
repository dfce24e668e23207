// Real gestures on the project editor panel in a window under Xvfb with a window manager: Tile and Save clicked
// in its title bar, and the ONLINE toggle clicked with its questions shown as the console's alert windows and
// answered by clicking their buttons.

#include "VShownDocument.h"
#include "boxes/VMessageBoxPresenter.h"
#include "compiler/VCompilerTestSupport.h"
#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectContainer.h"
#include "model/VUndoableContainer.h"
#include "support/VTestWindowManager.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VProjectEditor.h"
#include "ui/kit/VAlertWindowBoxPresenter.h"
#include "ui/kit/VProjectTitleBar.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VPanelListener.h"
#include "ui/views/VProjectEditorPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct VCountingListener : VPanelListener
{
    void VpanelSaveRequest(juce::Component*) override { ++saves; }
    void VpanelCloseRequest(juce::Component*) override {}
    void VpanelActivated(juce::Component*) override {}
    void VpanelPresetChanged(int32_t) override {}
    int saves = 0;
};

struct VNoPolling : VOnlineSwitchController::VPolling
{
    void VsetPeriodicRead(bool on) override { reading = on; }
    void VcloseThirdPartyConnections() override {}
    bool reading = false;
};

/** Waits for the next alert window and clicks its button with the caption, through xdotool, without holding up
    the message loop that the box runs: the pointer is moved onto the button until the button has seen it come
    in (a window just mapped takes pointer events only from then on), then it is clicked. A click lost on a
    loaded machine is made again only while the box stays, each after a longer wait than the one before. */
class VBoxButtonClicker : private juce::Timer
{
public:
    explicit VBoxButtonClicker(juce::String captionToClick) : caption(std::move(captionToClick)) { startTimer(50); }
    ~VBoxButtonClicker() override { stopTimer(); }
    /** Whether the box went after the click. */
    bool VhasAnswered() const { return clicked && vshownButton() == nullptr; }

private:
    juce::Button* vshownButton() const
    {
        auto* alert = dynamic_cast<juce::AlertWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
        if (alert == nullptr || ! alert->isShowing())
            return nullptr;
        for (auto* child : alert->getChildren())
            if (auto* button = dynamic_cast<juce::Button*>(child);
                button != nullptr && button->getButtonText() == caption && button->isShowing())
                return button;
        return nullptr;
    }

    void timerCallback() override
    {
        if (xdotool.isRunning())
            return;
        auto* button = vshownButton();
        if (button == nullptr)
        {
            if (clicked) // the box went after the click: answered
                stopTimer();
            return;
        }
        if (clicked && juce::Time::getMillisecondCounter() < nextClickAt)
            return; // the click's effect may still be on its way
        const auto at = button->getScreenBounds().getCentre();
        if (! button->isMouseOver(true))
        {
            xdotool.start(juce::StringArray { "xdotool", "mousemove", juce::String(at.x + moves++ % 2),
                                              juce::String(at.y) });
            return;
        }
        if (xdotool.start(juce::StringArray { "xdotool", "click", "1" }))
        {
            clicked = true;
            nextClickAt = juce::Time::getMillisecondCounter()
                          + static_cast<juce::uint32>(vscaledTimeMs(clicks++ == 0 ? 3000 : vstuckTestMs));
        }
    }

    juce::String caption;
    juce::ChildProcess xdotool;
    bool clicked = false;
    int moves = 0, clicks = 0;
    juce::uint32 nextClickAt = 0;
};

/** The console's alert windows, recording the message of every modal box shown. */
struct VRecordingAlertBoxes : VAlertWindowBoxPresenter
{
    bool VpresentModalBox(const VMessageBoxRequest& request, VMessageBoxAnswer& answer) override
    {
        messages.add(request.message);
        return VAlertWindowBoxPresenter::VpresentModalBox(request, answer);
    }
    juce::StringArray messages;
};

class VProjectEditorPanelGestureTest : public VSchematicDevicesTest
{
protected:
    static void SetUpTestSuite()
    {
        VSchematicDevicesTest::SetUpTestSuite();
        if (vhasXdotool())
        {
            vstartTestWindowSystem();
            manager = std::make_unique<VScopedTestWindowManager>();
        }
    }
    static void TearDownTestSuite()
    {
        manager.reset();
        VSchematicDevicesTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        VSchematicDevicesTest::SetUp();
        vloadSharedGUIResources();
        vregisterUIClasses(VObjectFactory::VgetInstance());
        previousPresenter = vsetMessageBoxPresenter(&presenter);
        project.reset(dynamic_cast<VProjectContainer*>(VBaseObject::VcreateObject(130001, nullptr, nullptr)));
        ASSERT_NE(project, nullptr);
        panel = std::make_unique<VProjectEditorPanel>(polling);
        window.addAndMakeVisible(*panel);
        ASSERT_TRUE(vshowAsWindow(window, { 80, 80, 904, 604 }));
        panel->VsetPanelBounds(0, 0, 900, 600);
        panel->VsetEditor(std::make_unique<VProjectEditor>(project.get()));
        panel->VaddPanelListener(&listener);
        project->VsetModifiedRecursive(false);
    }
    void TearDown() override
    {
        panel.reset();
        project.reset();
        vsetMessageBoxPresenter(previousPresenter);
    }

    /** A real click on the component, once the pointer has reached it (a window just mapped or framed takes
        pointer events only from then on; a click sent sooner was lost on a loaded machine). */
    static bool vclick(juce::Component& component)
    {
        return vmovePointerInto(component) && vrunXdotool({ "click", "1" });
    }
    VProjectTitleBar& vbar() const { return *panel->VgetProjectTitleBar(); }

    static inline std::unique_ptr<VScopedTestWindowManager> manager;
    VRecordingAlertBoxes presenter;
    VMessageBoxPresenter* previousPresenter = nullptr;
    VNoPolling polling;
    VCountingListener listener;
    std::unique_ptr<VProjectContainer> project;
    juce::Component window;
    std::unique_ptr<VProjectEditorPanel> panel;
};
} // namespace

TEST_F(VProjectEditorPanelGestureTest, TileAndSaveClickedInTheTitleBar)
{
    const VScopedPointer pointer;
    VShownDocument first("Lobby DSP"), second("Stage amplifiers");
    first.VsetPosition(40, 60);
    second.VsetPosition(400, 60);
    panel->VeditContainerRequest(1, &first);
    panel->VeditContainerRequest(2, &second);
    auto* tile = vbar().VgetProjectButton(VTitleBarButtonType::tile);
    ASSERT_TRUE(tile != nullptr && tile->isShowing());

    ASSERT_TRUE(vclickOnScreenUntil(*tile, [&] { return panel->VisTileModeOn(); }));
    EXPECT_TRUE(panel->VgetContainerPanel(1)->VisTiled());
    auto* resume = vbar().VgetProjectButton(VTitleBarButtonType::tileResume);
    ASSERT_TRUE(resume != nullptr && resume->isShowing());
    ASSERT_TRUE(vclickOnScreenUntil(*resume, [&] { return ! panel->VisTileModeOn(); }));

    auto* save = vbar().VgetProjectButton(VTitleBarButtonType::save);
    ASSERT_TRUE(save != nullptr && save->isShowing());
    ASSERT_TRUE(vclickOnScreenUntil(*save, [&] { return listener.saves > 0; }));
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(listener.saves, 1);
    panel.reset();
}

TEST_F(VProjectEditorPanelGestureTest, TheOnlineToggleClickedAndItsQuestionsAnsweredByClicks)
{
    const VScopedPointer pointer;
    {
        VBoxButtonClicker confirm(vgetText(79)); // Ok to the confirmation, once the preparation shows it
        ASSERT_TRUE(vclick(vbar().VgetOnlineButton()));
        EXPECT_TRUE(vrunMessageLoopUntil([&] { return panel->VareDevicesReady() || ! panel->VisOnline(); }));
        EXPECT_TRUE(confirm.VhasAnswered());
        ASSERT_EQ(presenter.messages.size(), 1);
        EXPECT_TRUE(presenter.messages[0].startsWith(vgetMessage(170))) << presenter.messages[0];
    }
    EXPECT_TRUE(panel->VisOnline());
    EXPECT_TRUE(panel->VareDevicesReady());
    EXPECT_FALSE(panel->VisOverlayShown());
    EXPECT_TRUE(polling.reading);

    {
        VBoxButtonClicker cancel(vgetText(80)); // Cancel to the copy-back: stays ONLINE
        ASSERT_TRUE(vclick(vbar().VgetOnlineButton()));
        EXPECT_TRUE(vrunMessageLoopUntil([&] { return cancel.VhasAnswered(); }));
        // Nothing follows the answer: by the time a timer of the switch's preparation delay has fired, none began.
        ASSERT_TRUE(vrunMessageLoopUntilTimerFired(VOnlineSwitchController::preparationDelayMs + 50));
    }
    EXPECT_TRUE(panel->VisOnline());

    {
        VBoxButtonClicker no(vgetText(82)); // No: OFFLINE without the copy-back
        ASSERT_TRUE(vclick(vbar().VgetOnlineButton()));
        EXPECT_TRUE(vrunMessageLoopUntil([&] { return ! panel->VisOnline(); }));
        EXPECT_EQ(presenter.messages.size(), 3);
        EXPECT_EQ(presenter.messages[presenter.messages.size() - 1], vgetMessage(173));
    }
    EXPECT_EQ(panel->VgetDisplayMode(), 0);
    EXPECT_FALSE(polling.reading);
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    panel.reset();
}
