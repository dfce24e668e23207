#include "VRecordingApplication.h"
#include "app/MainWindow.h"
#include "app/TenoroApplication.h"
#include "boxes/VMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VLookAndFeel.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <unistd.h>

// Needs a display: the window is put on the desktop.

namespace
{
class MainWindowDisplay : public ::testing::Test
{
protected:
    VTestConfigHome configHome; // the main component loads its settings from here
    void SetUp() override { juce::JUCEApplicationBase::createInstance = &vcreateRecordingApplication; }
    void TearDown() override { juce::JUCEApplicationBase::createInstance = nullptr; }
};
} // namespace

TEST_F(MainWindowDisplay, IsTitledAndLimitedAndCarriesTheMainComponent)
{
    VRecordingApplication application;
    MainWindow window(application);

    EXPECT_EQ(window.getName(), "Tenoro Console");
    EXPECT_EQ(window.getBackgroundColour(), juce::Colour(0xFFD3D3D3));
    EXPECT_TRUE(window.isUsingNativeTitleBar());
    EXPECT_TRUE(window.isResizable());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isFullScreen());

    auto* limits = window.getConstrainer();
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->getMinimumWidth(), 400);
    EXPECT_EQ(limits->getMinimumHeight(), 300);
    EXPECT_EQ(limits->getMaximumWidth(), 8192);
    EXPECT_EQ(limits->getMaximumHeight(), 8192);

    auto* mainComponent = window.getMainComponent();
    ASSERT_NE(mainComponent, nullptr);
    EXPECT_EQ(window.getContentComponent(), mainComponent);
    auto* menuBar = dynamic_cast<juce::MenuBarComponent*>(window.getMenuBarComponent());
    ASSERT_NE(menuBar, nullptr);
    EXPECT_EQ(menuBar->getModel(), mainComponent);
    EXPECT_EQ(mainComponent->VgetCommandManager(), &window.getCommandManager());
    EXPECT_EQ(mainComponent->VgetMenuBar(), window.getMenuBarComponent());

    // The main component found no data folder, so this is a first run, and the folder now exists.
    EXPECT_TRUE(mainComponent->VisFirstRun());
    EXPECT_TRUE(configHome.getDataFolder().isDirectory());
    EXPECT_NE(dynamic_cast<VLookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    EXPECT_NE(dynamic_cast<VAlertWindowBoxPresenter*>(vgetMessageBoxPresenter()), nullptr)
        << "message boxes must reach the screen while the console runs";
}

TEST_F(MainWindowDisplay, CloseButtonAsksTheApplicationToQuitAfterTheDelay)
{
    VRecordingApplication application;
    MainWindow window(application);
    ASSERT_FALSE(window.isQuitReady());

    window.closeButtonPressed();
    EXPECT_FALSE(window.isQuitReady()) << "the quit must wait for the shutdown notice to be painted";
    EXPECT_EQ(application.quitRequests, 0);

    ASSERT_TRUE(vrunMessageLoopUntil([&] { return window.isQuitReady(); }));
    EXPECT_EQ(application.quitRequests, 1);

    // The timer fires once: a timer of twice its delay, started after it fired, fires after a second turn of it.
    ASSERT_TRUE(vrunMessageLoopUntilTimerFired(MainWindow::quitDelayMs * 2));
    EXPECT_EQ(application.quitRequests, 1);
}

TEST_F(MainWindowDisplay, AnOpenBoxHoldsTheCloseButtonAndAQuitWaitsForABoxThatCameAfterTheClose)
{
    // A quit under an open box would stop the message loop while the box's loop still waits for its answer. The
    // box runs its loop inside the message that asked it; what the test does meanwhile runs in that loop too.
    VRecordingApplication application;
    MainWindow window(application);
    struct VInsideTheBox : juce::Timer
    {
        std::function<void()> step;
        void timerCallback() override { step(); }
    };
    const auto openBox = [] { return dynamic_cast<juce::AlertWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0)); };

    for (const bool pressedWhileOpen : { true, false })
    {
        SCOPED_TRACE(pressedWhileOpen ? "pressed while the box is open" : "pressed before the box came");
        int quitsWhileOpen = -1;
        bool readyWhileOpen = true, answered = false;
        VInsideTheBox inside;
        inside.step = [&] {
            auto* box = openBox();
            if (box == nullptr)
                return;
            inside.stopTimer();
            if (pressedWhileOpen)
                window.closeButtonPressed();
            // The quit's delay passes with the box open.
            vrunMessageLoopUntilTimerFired(MainWindow::quitDelayMs * 2);
            quitsWhileOpen = application.quitRequests;
            readyWhileOpen = window.isQuitReady();
            box->exitModalState(0);
        };
        inside.startTimer(10);
        if (! pressedWhileOpen)
            window.closeButtonPressed();
        juce::MessageManager::callAsync([&] {
            vshowWarningBox("held");
            answered = true;
        });
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return answered; }));
        EXPECT_EQ(quitsWhileOpen, 0) << "the console quit under the open box";
        EXPECT_FALSE(readyWhileOpen);
        if (pressedWhileOpen)
        {
            // Held: the close did nothing, also once the box was answered.
            ASSERT_TRUE(vrunMessageLoopUntilTimerFired(MainWindow::quitDelayMs * 2));
            EXPECT_EQ(application.quitRequests, 0);
        }
        else
        {
            ASSERT_TRUE(vrunMessageLoopUntil([&] { return window.isQuitReady(); }));
            EXPECT_EQ(application.quitRequests, 1);
        }
    }
}

TEST_F(MainWindowDisplay, ASizeWithNoRoomBelowTheMenuBarNeverLaysTheContentOutAtNoHeight)
{
    // A window manager may pass such a size while it maps or maximises the window; the content is not laid
    // out at no height (JUCE asserts on that) and is laid out again once the window has room.
    VRecordingApplication application;
    MainWindow window(application);
    auto* content = window.getMainComponent();
    const int menuBarHeight = window.getMenuBarComponent()->getHeight();
    ASSERT_GT(menuBarHeight, 0);

    struct HeightWatch : juce::ComponentListener
    {
        int smallest = std::numeric_limits<int>::max();
        void componentMovedOrResized(juce::Component& component, bool, bool) override
        {
            smallest = juce::jmin(smallest, component.getHeight());
        }
    } watch;
    content->addComponentListener(&watch);
    for (const auto height : { 0, 1, menuBarHeight })
    {
        SCOPED_TRACE(height);
        window.setFullScreen(false);
        window.setSize(900, 700);
        watch.smallest = std::numeric_limits<int>::max();
        window.setSize(900, height);
        EXPECT_GT(watch.smallest, 0);
        // The limits bring the window back to their minimum, and the content fills it below the menu bar.
        EXPECT_EQ(window.getHeight(), 300);
        EXPECT_EQ(content->getBounds(), juce::Rectangle<int>(0, menuBarHeight, 900, 300 - menuBarHeight));
    }
    content->removeComponentListener(&watch);
}

TEST(TenoroApplicationIdentity, NamesVersionAndInstances)
{
    juce::JUCEApplicationBase::createInstance = &vcreateRecordingApplication;
    {
        TenoroApplication application;
        EXPECT_EQ(application.getApplicationName(), "Tenoro");
        EXPECT_EQ(application.getApplicationVersion(), "1.5.0");
        EXPECT_TRUE(application.moreThanOneInstanceAllowed());
        EXPECT_EQ(application.getMainWindow(), nullptr);
    }
    juce::JUCEApplicationBase::createInstance = nullptr;
}

TEST(TenoroApplicationQuit, AQuitAfterANestedLoopInTheSameMessageEndsTheMainLoop)
{
    // JUCE's Linux loop shares one list of due callbacks between its turns: a nested loop (a modal box run
    // from a message, as the start-up's questions are) empties it, the outer turn then reports that it found
    // nothing, and waits for the next event. A quit asked for in that message would wait until the user moves
    // the mouse. The quit wakes the loop itself. In a child process: the loop quits once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    juce::JUCEApplicationBase::createInstance = &vcreateRecordingApplication;
    EXPECT_EXIT(
        {
            alarm(10); // a loop that never ends fails the test instead of holding it
            juce::ScopedJuceInitialiser_GUI juce;
            TenoroApplication application;
            auto* messages = juce::MessageManager::getInstance();
            juce::MessageManager::callAsync([&] {
                for (int turn = 0; turn < 3; ++turn)
                    messages->runDispatchLoopUntil(20);
                application.systemRequestedQuit(); // no window: the quit itself
            });
            messages->runDispatchLoop();
            std::_Exit(messages->hasStopMessageBeenSent() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    juce::JUCEApplicationBase::createInstance = nullptr;
}
