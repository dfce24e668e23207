#include "ui/kit/VModalDialog.h"

#include "boxes/VModalDialogResultListener.h"
#include "support/VTestWindowSystem.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace
{
class VResultLog : public VModalDialogResultListener
{
public:
    VResultLog() { vregisterModalDialogResultListener(this); }
    ~VResultLog() override { vunregisterModalDialogResultListener(this); }

    void VmodalDialogResultCallback(int32_t dialogId, int32_t result) override { results.emplace_back(dialogId, result); }

    std::vector<std::pair<int32_t, int32_t>> results;
};

juce::DialogWindow* vtopModalDialogWindow()
{
    return dynamic_cast<juce::DialogWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
}

bool vnoModalWindowLeft()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0;
}

// Dialogs are opened on the test's display and must all be closed again by the test.
class ModalDialogOnDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        content.setSize(320, 200);
    }
    void TearDown() override { EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open"; }

    juce::Component content;
    VResultLog log;
};
}  // namespace

TEST_F(ModalDialogOnDisplay, DialogShowsTheContentAndReportsItsResultWhenItCloses)
{
    vshowModalDialog(&content, "Create New Preset", true, true, 5);

    auto* window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr) << "the call returns with the dialog open";
    EXPECT_EQ(window->getName(), "Create New Preset");
    EXPECT_EQ(window->getContentComponent(), &content);
    EXPECT_EQ(window->getBackgroundColour(), juce::Colour(0xFFD3D3D3));
    EXPECT_TRUE(window->isUsingNativeTitleBar());
    EXPECT_TRUE(window->isResizable());
    EXPECT_TRUE(log.results.empty()) << "nothing is reported while the dialog is open";

    window->exitModalState(1);
    ASSERT_TRUE(vrunMessageLoopUntil([this] { return ! log.results.empty(); }));
    EXPECT_EQ(log.results, (std::vector<std::pair<int32_t, int32_t>> { { 5, 1 } }));

    // The window goes, the content stays with its owner and can be shown again.
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    EXPECT_EQ(content.getParentComponent(), nullptr);
    vshowModalDialog(&content, "Create New Preset", false, true, 5);
    window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getContentComponent(), &content);
    EXPECT_FALSE(window->isResizable());
    window->exitModalState(2);
    ASSERT_TRUE(vrunMessageLoopUntil([this] { return log.results.size() == 2; }));
    EXPECT_EQ(log.results.back(), std::make_pair(5, 2));
}

TEST_F(ModalDialogOnDisplay, TheWindowOutlinesItsContentSoThatItStandsOutFromAGreyWorkspace)
{
    // Content that paints the whole of itself in the workspace's own grey: only the outline tells them apart.
    struct VGreyContent : juce::Component
    {
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xFFBFC6CD)); }
    } grey;
    grey.setSize(320, 200);
    vshowModalDialog(&grey, "Bill of Materials", true, true, 5);
    auto* window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    const auto picture = window->createComponentSnapshot(window->getLocalBounds());
    const juce::Colour outline(0xFF808080);
    int edgePixels = 0, outlined = 0;
    for (int x = 0; x < picture.getWidth(); ++x)
        for (const int y : { 0, picture.getHeight() - 1 })
        {
            ++edgePixels;
            outlined += picture.getPixelAt(x, y) == outline ? 1 : 0;
        }
    for (int y = 0; y < picture.getHeight(); ++y)
        for (const int x : { 0, picture.getWidth() - 1 })
        {
            ++edgePixels;
            outlined += picture.getPixelAt(x, y) == outline ? 1 : 0;
        }
    EXPECT_EQ(outlined, edgePixels) << "every pixel of the window's edge is the outline";
    EXPECT_EQ(picture.getPixelAt(picture.getWidth() / 2, picture.getHeight() / 2), juce::Colour(0xFFBFC6CD))
        << "inside it the content shows";
    window->exitModalState(0);
    // The window goes before its content does.
    EXPECT_TRUE(vrunMessageLoopUntil([this] { return vnoModalWindowLeft() && ! log.results.empty(); }));
}

TEST_F(ModalDialogOnDisplay, EachShowingKeepsTheContentsSize)
{
    // Resizable or not: the content is shown, and comes back, at the size it had.
    size_t shown = 0;
    for (const bool resizable : { true, false, true })
    {
        ++shown;
        vshowModalDialog(&content, "Document Data", resizable, true, 5);
        auto* window = vtopModalDialogWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return window->isShowing(); }));
        EXPECT_EQ(content.getBounds(), juce::Rectangle<int>(0, 0, 320, 200)) << resizable;
        EXPECT_EQ(window->getLocalBounds(), content.getBounds()) << resizable;
        window->exitModalState(1);
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return vnoModalWindowLeft() && log.results.size() == shown; }));
        EXPECT_EQ(content.getBounds(), juce::Rectangle<int>(0, 0, 320, 200)) << resizable;
    }
}

TEST_F(ModalDialogOnDisplay, ItsNativeWindowIsMadeOnce)
{
    // Made at once and made again for the native title bar, the window left the window manager a first window to
    // report on late. Seen from a connection of its own.
    Display* watch = XOpenDisplay(std::getenv("DISPLAY"));
    ASSERT_NE(watch, nullptr);
    XSelectInput(watch, DefaultRootWindow(watch), SubstructureNotifyMask);
    XSync(watch, False);

    vshowModalDialog(&content, "Document Data", false, true, 5);
    auto* window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return window->isShowing(); }));
    XSync(watch, False);
    juce::StringArray made;
    while (XPending(watch) > 0)
    {
        XEvent event {};
        XNextEvent(watch, &event);
        if (event.type == CreateNotify && ! event.xcreatewindow.override_redirect)
            made.add(juce::String(static_cast<juce::int64>(event.xcreatewindow.window)));
    }
    XCloseDisplay(watch);
    EXPECT_EQ(made.size(), 1) << made.joinIntoString(", ");
    window->exitModalState(1);
    ASSERT_TRUE(vrunMessageLoopUntil([this] { return log.results.size() == 1; }));
}

TEST_F(ModalDialogOnDisplay, DialogWithIdZeroReportsToNobody)
{
    vshowModalDialog(&content, "About", false, true, 0);
    auto* window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    window->exitModalState(1);
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_TRUE(log.results.empty());
}

TEST_F(ModalDialogOnDisplay, EscapeClosesTheDialogOnlyWhenAsked)
{
    vshowModalDialog(&content, "Preferences", true, false, 4);
    auto* window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->escapeKeyPressed());
    EXPECT_EQ(vtopModalDialogWindow(), window);
    window->exitModalState(3);
    ASSERT_TRUE(vrunMessageLoopUntil([this] { return log.results.size() == 1; }));
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));

    vshowModalDialog(&content, "Project Information", true, true, 6);
    window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->escapeKeyPressed());
    ASSERT_TRUE(vrunMessageLoopUntil([this] { return log.results.size() == 2; }));
    EXPECT_EQ(log.results, (std::vector<std::pair<int32_t, int32_t>> { { 4, 3 }, { 6, 0 } }));
}

TEST_F(ModalDialogOnDisplay, DialogWithoutContentIsNotShown)
{
    vshowModalDialog(nullptr, "Nothing", true, true, 5);
    EXPECT_TRUE(vnoModalWindowLeft());
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_TRUE(log.results.empty());
}
