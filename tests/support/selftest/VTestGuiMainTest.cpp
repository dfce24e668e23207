#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
struct VProgramRun
{
    juce::String output;
    bool finished = false;
    juce::uint32 exitCode = 0;
};

// Runs a GUI test program as it would run on a machine without a display.
VProgramRun vrunWithoutDisplay(const juce::StringArray& arguments)
{
    juce::StringArray command { "/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                TENORO_BINARY_DIR "/tests/tenoro_ui_tests" };
    command.addArray(arguments);
    juce::ChildProcess process;
    VProgramRun run;
    if (! process.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;
    run.output = process.readAllProcessOutput();
    run.finished = process.waitForProcessToFinish(60000);
    run.exitCode = process.getExitCode();
    return run;
}
} // namespace

TEST(VTestGuiMain, AGuiTestProgramWithoutADisplayEndsWithAMessageInsteadOfCrashing)
{
    const auto run = vrunWithoutDisplay({ "--gtest_filter=AlertWindowBoxOnDisplay.*" });
    ASSERT_TRUE(run.finished) << run.output;
    // A crash ends with a signal, which the child process reports as an exit code other than 1.
    EXPECT_EQ(run.exitCode, 1u) << run.output;
    EXPECT_TRUE(run.output.contains("no display")) << run.output;
    EXPECT_TRUE(run.output.contains("xvfb-run")) << run.output;
}

TEST(VTestGuiMain, ItsTestsCanBeListedWithoutADisplay)
{
    const auto run = vrunWithoutDisplay({ "--gtest_list_tests" });
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(run.output.contains("AlertWindowBoxOnDisplay.")) << run.output;
}
