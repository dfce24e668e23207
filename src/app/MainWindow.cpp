#include "app/MainWindow.h"

#include "app/VNativeWindowLimits.h"
#include "ui/kit/VAlertWindowBoxPresenter.h"

MainWindow::MainWindow(juce::JUCEApplication& app)
    // Not on the desktop before it is set up: a window made there at once is mapped empty at its minimum size
    // and made again for the native title bar before the console's window appears.
    : juce::DocumentWindow("Tenoro Console", juce::Colours::lightgrey, juce::DocumentWindow::allButtons, false),
      application(app)
{
    setResizable(true, false);
    setResizeLimits(400, 300, 8192, 8192);
    setUsingNativeTitleBar(true);

    mainComponent = std::make_unique<Tenoro>();
    mainComponent->VsetCommandManager(&commandManager);
    commandManager.registerAllCommandsForTarget(mainComponent.get());
    commandManager.registerAllCommandsForTarget(&application);

    setContentNonOwned(mainComponent.get(), true);
    setMenuBar(mainComponent.get());
    mainComponent->VsetMenuBar(getMenuBarComponent());

    centreWithSize(getWidth(), getHeight());
    // Laid out at the screen's size before it has a native window, so that the window is made and mapped at
    // that size rather than mapped at the component's own and grown after; the centred size stays the one the
    // window returns to.
    setFullScreen(true);
    addToDesktop();
    // The window's limits were set before it had a native window; JUCE keeps them on the window manager's
    // side only for a native window that knows them.
    if (auto* peer = getPeer())
        peer->setConstrainer(getConstrainer());
    // The native window is not yet full screen (it is only as large): the window manager is asked now.
    setFullScreen(true);
    setVisible(true);
    vapplyNativeWindowLimits(*this);
    quitReady = false;
}

MainWindow::~MainWindow()
{
    stopTimer();
    setMenuBar(nullptr);
    clearContentComponent();
    mainComponent.reset();
}

void MainWindow::resized()
{
    // A window manager may pass a size with no room below the menu bar while it maps or maximises the window:
    // the content keeps its last size until the window has room again, rather than being laid out at none.
    if (const auto area = getContentComponentBorder().subtractedFrom(getLocalBounds());
        area.getWidth() > 0 && area.getHeight() > 0)
        juce::DocumentWindow::resized();
    vapplyNativeWindowLimits(*this);
    // A size the window manager granted while the limits were not on its side (a request that came just as the
    // window left full screen) is brought back within them here.
    if (auto* limits = getConstrainer(); limits != nullptr && !isFullScreen() && !isMinimised())
        limits->checkComponentBounds(this);
}

void MainWindow::moved()
{
    juce::DocumentWindow::moved();
    vapplyNativeWindowLimits(*this);
}

void MainWindow::closeButtonPressed()
{
    // An open message box holds the close button as it holds every other input to the window (the window
    // manager's close request reaches the window all the same): a quit under it would stop the message loop while
    // the box's own loop still waits for its answer, and the console would never end.
    if (VAlertWindowBoxPresenter::VgetWaitingBoxCount() > 0)
    {
        inputAttemptWhenModal();
        return;
    }
    if (mainComponent != nullptr && mainComponent->prepareShutdown())
        startTimer(quitDelayMs);
}

void MainWindow::timerCallback()
{
    // A box that came up after the close (a warning delivered meanwhile) is answered before the console quits; the
    // timer goes on until then.
    if (VAlertWindowBoxPresenter::VgetWaitingBoxCount() > 0)
        return;
    stopTimer();
    quitReady = true;
    application.systemRequestedQuit();
}
