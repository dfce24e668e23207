#include "core/app/TenoroApplication.h"

const juce::String TenoroApplication::getApplicationName()
{
    return "Tenoro";
}

const juce::String TenoroApplication::getApplicationVersion()
{
    return "1.5.0";
}

bool TenoroApplication::moreThanOneInstanceAllowed()
{
    return true;
}

void TenoroApplication::initialise(const juce::String&)
{
    mainWindow.reset();
    mainWindow = std::make_unique<MainWindow>(*this);
}

void TenoroApplication::shutdown()
{
    mainWindow.reset();
}

void TenoroApplication::anotherInstanceStarted(const juce::String&)
{
}

void TenoroApplication::systemRequestedQuit()
{
    // Only the window's own timer sets quit ready, after the main component agreed and its notice was painted;
    // every other request goes through the close button's path first.
    if (mainWindow == nullptr || mainWindow->isQuitReady())
        quit();
    else
        mainWindow->closeButtonPressed();
}
