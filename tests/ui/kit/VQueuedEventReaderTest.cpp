// The reader of queued window events under the real mouse and keyboard (xdotool on the test display): input that
// a wait for the server's answer took off the connection, with nothing coming after it, still arrives. The test
// program holds the reader, as the console does. Needs a display.

#include "ui/kit/VQueuedEventReader.h"

#include "support/VTestWindowSystem.h"

#include <gtest/gtest.h>

namespace
{
class VRecordingWindow : public juce::Component
{
public:
    VRecordingWindow() { setWantsKeyboardFocus(true); }
    void mouseMove(const juce::MouseEvent&) override { moved = true; }
    bool keyPressed(const juce::KeyPress& key) override
    {
        typed += juce::String::charToString(key.getTextCharacter());
        return true;
    }
    bool moved = false;
    juce::String typed;
};

/** Runs xdotool to its end without turning the message loop. */
bool vrunXdotoolUnturned(const juce::StringArray& arguments)
{
    juce::ChildProcess xdotool;
    juce::StringArray command { "xdotool" };
    command.addArray(arguments);
    return xdotool.start(command) && xdotool.waitForProcessToFinish(10000) && xdotool.getExitCode() == 0;
}

} // namespace

TEST(VQueuedEventReaderTest, AKeyAndAMoveTakenOffTheConnectionByARoundTripArriveWithNothingAfterThem)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    vstartTestWindowSystem();
    VRecordingWindow window;
    ASSERT_TRUE(vshowAsWindow(window, { 300, 300, 300, 200 }));
    ASSERT_TRUE(vmovePointerInto(window));
    window.grabKeyboardFocus();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return window.hasKeyboardFocus(false) && window.getPeer()->isFocused(); }));
    // The window has painted and nothing more is on its way to it.
    ASSERT_TRUE(vrunMessageLoopUntilTimerFired(200));
    window.moved = false;

    const auto centre = window.getScreenBounds().getCentre();
    ASSERT_TRUE(vrunXdotoolUnturned({ "mousemove", juce::String(centre.x + 30), juce::String(centre.y), "type", "k" }));
    // What a test's wait does when it asks whether the window has the focus: the window system answers through
    // a round trip, which reads every event the server sent up to then off the connection into the queue.
    ASSERT_TRUE(window.getPeer()->isFocused());
    EXPECT_GT(VQueuedEventReader::VgetQueuedEventCount(), 0) << "the round trip left the input in the queue";
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return window.moved && window.typed == "k"; }))
        << "moved " << window.moved << ", typed \"" << window.typed << "\"";
    EXPECT_EQ(VQueuedEventReader::VgetQueuedEventCount(), 0);
    EXPECT_FALSE(VQueuedEventReader::VreadQueuedEvents()) << "nothing left to read";
}
