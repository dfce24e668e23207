#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The yardstick of the start-up benchmark: a JUCE application that shows nothing but one document window of
// the console's shape (native title bar, resizable, maximised), put on the desktop once it is set up.

namespace
{
class BareWindow : public juce::DocumentWindow
{
public:
    BareWindow() : juce::DocumentWindow("Bare Window", juce::Colours::lightgrey, juce::DocumentWindow::allButtons, false)
    {
        setResizable(true, false);
        setResizeLimits(400, 300, 8192, 8192);
        setUsingNativeTitleBar(true);
        centreWithSize(1024, 768);
        setFullScreen(true);
        setVisible(true);
        addToDesktop();
    }

    void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
};

class BareWindowApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Bare Window"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    void initialise(const juce::String&) override { window = std::make_unique<BareWindow>(); }
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<BareWindow> window;
};
} // namespace

START_JUCE_APPLICATION(BareWindowApplication)
