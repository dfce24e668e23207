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

// Runs a GUI test program without a display, as told to use the display it is given (none) or left to start
// one of its own.
VProgramRun vrunWithoutDisplay(const juce::StringArray& arguments, bool sharedDisplay = true)
{
    juce::StringArray command { "/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "TENORO_SHARED_DISPLAY" };
    if (sharedDisplay)
        command.add("TENORO_SHARED_DISPLAY=1");
    // As ctest runs the GUI programs under the sanitizers: the X and font libraries they load leave allocations
    // the leak checker cannot attribute (unset it is ignored by a build without them).
    command.add("ASAN_OPTIONS=detect_leaks=0");
    command.add(TENORO_BINARY_DIR "/tests/tenoro_ui_tests");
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

TEST(VTestGuiMain, LeftToItselfAGuiTestProgramDrawsOnAScreenOfItsOwn)
{
    if (! juce::File("/usr/bin/Xvfb").existsAsFile() || ! juce::File("/usr/bin/openbox").existsAsFile())
        GTEST_SKIP() << "needs Xvfb";
    const auto run = vrunWithoutDisplay({ "--gtest_filter=AlertWindowBoxOnDisplay.*" }, false);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(run.output.contains("PASSED")) << run.output;
}

TEST(VTestGuiMain, ItsTestsCanBeListedWithoutADisplay)
{
    const auto run = vrunWithoutDisplay({ "--gtest_list_tests" });
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(run.output.contains("AlertWindowBoxOnDisplay.")) << run.output;
}

// Run only by the next test, in a child process: a failed assertion inside a test.
TEST(VTestAssertions, DISABLED_AFailedJassertInsideATest)
{
    jassertfalse;
}

TEST(VTestAssertions, AFailedJassertOfADebugBuildFailsTheTest)
{
#if JUCE_DEBUG
    juce::ChildProcess process;
    ASSERT_TRUE(process.start(juce::StringArray { juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName(),
                                                  "--gtest_also_run_disabled_tests",
                                                  "--gtest_filter=VTestAssertions.DISABLED_AFailedJassertInsideATest" },
                              juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    const auto output = process.readAllProcessOutput();
    ASSERT_TRUE(process.waitForProcessToFinish(60000)) << output;
    EXPECT_EQ(process.getExitCode(), 1u) << output;
    EXPECT_TRUE(output.contains("JUCE Assertion failure in VTestProgramEntryTest.cpp")) << output;
    EXPECT_TRUE(output.contains("[  FAILED  ] VTestAssertions.DISABLED_AFailedJassertInsideATest")) << output;
#else
    GTEST_SKIP() << "assertions are compiled only into Debug builds";
#endif
}
