#include "core/app/MainWindow.h"

#include "core/app/VNativeWindowLimits.h"

MainWindow::MainWindow(juce::JUCEApplication& app)
    : juce::DocumentWindow("Tenoro Console", juce::Colours::lightgrey, juce::DocumentWindow::allButtons, true),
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
    setFullScreen(true);
    setVisible(true);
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
    juce::DocumentWindow::resized();
    vapplyNativeWindowLimits(*this);
}

void MainWindow::moved()
{
    juce::DocumentWindow::moved();
    vapplyNativeWindowLimits(*this);
}

void MainWindow::closeButtonPressed()
{
    if (mainComponent != nullptr && mainComponent->prepareShutdown())
        startTimer(quitDelayMs);
}

void MainWindow::timerCallback()
{
    stopTimer();
    quitReady = true;
    application.systemRequestedQuit();
}
