#include "VFakeDSPProxyServices.h"
#include "VProxyTestSupport.h"
#include "proxy/VDSP3rdPartyTestProcessor.h"

#include <gtest/gtest.h>

TEST(VDSP3rdPartyTestProcessor, EachModeRunsItsTestOnAThreadOfItsOwn)
{
    const struct
    {
        int32_t mode;
        bool connectionFails;
        const char* sent;
        int32_t state;
    } cases[] = {
        { VDSP3rdPartyTestProcessor::readTest, false, "VOL?", VDSP3rdPartyParameterID::testIdle },
        { VDSP3rdPartyTestProcessor::writeTest, false, "SET", VDSP3rdPartyParameterID::testIdle },
        { 2, false, "", VDSP3rdPartyParameterID::testPassed },
        { 7, true, "", VDSP3rdPartyParameterID::testFailed },
    };
    for (const auto& testCase : cases)
    {
        VFakeDSPProxyServices services(VClock::VgetSystemClock());
        services.failSends = testCase.connectionFails;
        auto identity = vmakeThirdPartyParameter("192.0.2.50", 80, "VOL?", true);
        identity->VsetLastSentBytes(juce::MemoryBlock("old", 3));
        identity->VsetLastReceivedBytes(juce::MemoryBlock("old", 3));
        VDSP3rdPartyTestProcessor processor(testCase.mode, identity.get(), services);
        EXPECT_EQ(processor.getThreadName(), "3rdPartyTest_Processor");
        ASSERT_TRUE(processor.startThread());
        ASSERT_TRUE(vpumpUntil([&] { return processor.VisFinished(); }));
        ASSERT_TRUE(processor.waitForThreadToExit(5000));
        EXPECT_EQ(identity->VgetLastSentBytes().toString(), testCase.mode <= 1 ? juce::String(testCase.sent) : "old")
            << testCase.mode;
        if (testCase.mode <= 1)
        {
            EXPECT_EQ(identity->VgetLastReceivedBytes().getSize(), 0u) << testCase.mode;
        }
        EXPECT_EQ(identity->VgetTestState(), testCase.state) << testCase.mode;
    }
}

TEST(VDSP3rdPartyTestProcessor, ATypedCommandHoldingItsEndByteIsRefusedAndNeverSent)
{
    for (const auto mode : { VDSP3rdPartyTestProcessor::readTest, VDSP3rdPartyTestProcessor::writeTest })
    {
        SCOPED_TRACE(mode);
        VFakeDSPProxyServices services(VClock::VgetSystemClock());
        auto identity = vmakeThirdPartyParameter("192.0.2.50", 80, "VOL?", true);
        bool changed = false;
        identity->VsetStringFormat(VDSP3rdPartyParameterID::hexBlank, changed);
        identity->VsetEndType(VDSP3rdPartyParameterID::endCR, changed);
        // The device would read "V" and "L" as two commands.
        identity->VsetWriteText("56 0D 4C", changed);
        identity->VsetReadText("56 0D 4C", changed);
        identity->VsetLastSentBytes(juce::MemoryBlock("old", 3));
        VLogCapture log;
        VDSP3rdPartyTestProcessor processor(mode, identity.get(), services);
        ASSERT_TRUE(processor.startThread());
        ASSERT_TRUE(vpumpUntil([&] { return processor.VisFinished(); }));
        ASSERT_TRUE(processor.waitForThreadToExit(5000));
        EXPECT_EQ(identity->VgetLastSentBytes().getSize(), 0u);
        EXPECT_EQ(identity->VgetTestState(), VDSP3rdPartyParameterID::testFailed);
        EXPECT_TRUE(log.VcontainsPrefix("VDSP3rdPartyTestProcessor->vrunTest: Command refused for 192.0.2.50:80, the "
                                        "command holds its end byte at byte 2"))
            << log.Vtext();
    }
}
