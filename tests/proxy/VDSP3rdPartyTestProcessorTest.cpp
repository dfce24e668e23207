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
        VFakeDSPProxyServices services(VProxyClock::VgetSystemClock());
        services.failSends = testCase.connectionFails;
        auto identity = vmakeThirdPartyParameter("192.0.2.50", 80, "VOL?", true);
        identity->VgetLastSentBytes().append("old", 3);
        identity->VgetLastReceivedBytes().append("old", 3);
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
