// The guard held over blocking work under the real mouse and keyboard (xdotool on the test display): presses,
// moves and keys made while the message thread could not read them are dropped when the guard goes, releases
// are kept, and input made afterwards arrives. Needs a display.

#include "support/VTestWindowSystem.h"
#include "ui/kit/VQueuedInputGuard.h"

#include <gtest/gtest.h>

namespace
{
class VRecordingWindow : public juce::Component
{
public:
    VRecordingWindow() { setWantsKeyboardFocus(true); }
    void mouseDown(const juce::MouseEvent&) override { record.add("down"); }
    void mouseUp(const juce::MouseEvent&) override { record.add("up"); }
    void mouseDrag(const juce::MouseEvent&) override
    {
        if (record.isEmpty() || record[record.size() - 1] != "drag")
            record.add("drag");
    }
    bool keyPressed(const juce::KeyPress& key) override
    {
        record.add("key " + juce::String::charToString(key.getTextCharacter()));
        return true;
    }
    juce::StringArray record;
};

/** Runs xdotool to its end without turning the message loop, as blocking work leaves it unturned. */
bool vrunXdotoolWhileBlocked(const juce::StringArray& arguments)
{
    juce::ChildProcess xdotool;
    juce::StringArray command { "xdotool" };
    command.addArray(arguments);
    return xdotool.start(command) && xdotool.waitForProcessToFinish(10000) && xdotool.getExitCode() == 0;
}
} // namespace

TEST(VQueuedInputGuardTest, InputMadeWhileTheGuardIsHeldIsDroppedButReleasesAndLaterInputArrive)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    vstartTestWindowSystem();
    VRecordingWindow window;
    ASSERT_TRUE(vshowAsWindow(window, { 300, 300, 300, 200 }));
    ASSERT_TRUE(vclickOnScreenUntil(window, [&] { return window.record.contains("up"); }));
    window.grabKeyboardFocus();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return window.hasKeyboardFocus(false); }));
    window.record.clear();

    const auto centre = window.getScreenBounds().getCentre();
    const auto x = [&](int offset) { return juce::String(centre.x + offset); };
    const auto y = juce::String(centre.y);
    {
        // A drag and a key while the thread is kept from reading them.
        const VQueuedInputGuard guard;
        ASSERT_TRUE(vrunXdotoolWhileBlocked({ "mousemove", x(0), y, "mousedown", "1", "mousemove", x(40), y,
                                              "mousemove", x(80), y, "mouseup", "1", "type", "q" }));
    }
    // A press made before the work, released during it: the release still comes.
    ASSERT_TRUE(vrunXdotool({ "mousemove", x(-40), y, "sleep", "0.1", "mousedown", "1" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return window.record.contains("down"); }));
    {
        const VQueuedInputGuard guard;
        ASSERT_TRUE(vrunXdotoolWhileBlocked({ "mouseup", "1" }));
    }
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return window.record.contains("up"); }));

    // Input after the work arrives, and nothing of the dropped input came before it.
    ASSERT_TRUE(vrunXdotool({ "type", "z" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return window.record.contains("key z"); }));
    EXPECT_EQ(window.record.joinIntoString(","), "down,up,key z");
}
