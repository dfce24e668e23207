#include "VProcessorSiteFixture.h"

#include "core/util/VDocumentTextParser.h"
#include "identities/VDSPCastorinParameterID.h"
#include "panels/VControlMiniDialComponent.h"

#include <gtest/gtest.h>

#include <memory>

// A panel control end to end: bound to a parameter of a processor that tools/devsim plays in a network
// namespace, through the console's own proxy manager, network services and processor-family service. The test
// thread is the message thread and stays in the console's namespace, where the service's sockets and the proxy
// workers are.

namespace
{
using VControlSiteTest = VProcessorSiteTest;
} // namespace

TEST_F(VControlSiteTest, AControlWritesItsProcessorsParameterAndFollowsTheProcessor)
{
    const int64_t deviceID = VSimulatedSite::deviceIDOf(0);
    juce::String reason;
    const auto element = vparseDocumentText("<COMPONENT DEF_ID=\"113001\" NET_DELAY=\"100\">"
                                                + vfixtureControl(vlevelParameter, deviceID) + "</COMPONENT>",
                                            &reason);
    ASSERT_NE(element, nullptr) << reason;
    auto control = vcreateObjectAs<VControlMiniDialComponent>(113001, nullptr);
    ASSERT_NE(control, nullptr);
    // Read where the proxy layer runs, the control binds at once.
    ASSERT_TRUE(control->VloadXML(element.get()));
    ASSERT_EQ(control->VgetDSPProxies().size(), 1);
    auto* proxy = control->VgetDSPProxies()[0];
    EXPECT_TRUE(proxy->VisProxyOnline());

    // A gesture goes to the processor through the proxy; the processor holds it and reports it back.
    control->VupdateNetworkDSPValue(123); // snapped onto the step of 5
    const auto* identity = control->VgetFirstParameterID();
    uint32_t held = 0;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        return VCastorinService::VgetInstance().VsendDSPReadCommand(*VSimulatedSite::recordOf(0), *identity, held)
               && held == 120u;
    }));
    EXPECT_EQ(control->VgetControlValue(), 120);
    // The processor's report of it made the service ask who it is.
    ASSERT_TRUE(devices.waitFor([&] { return devices.identities.count(deviceID) != 0; }, 10000));

    // Another controller sets the parameter on the processor: its report reaches the control through the proxy.
    // The proxy takes device values again once its write's ignore window is over and its writer has ended.
    ASSERT_TRUE(vpumpUntil([&] { return ! proxy->VhasCommandsInFlight(); }));
    ASSERT_TRUE(VCastorinService::VgetInstance().VsendDSPWriteCommand(*VSimulatedSite::recordOf(0), *identity, 455));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return control->VgetControlValue() == 455; })) << control->VgetControlValue();
    EXPECT_TRUE(control->VisControlEnabled());
    EXPECT_EQ(control->VgetCurrentValueText(), "4.55d<B>");

    control.reset();
    EXPECT_EQ(proxy->VgetProxyUserCount(), 0);
    vwaitForPooledCommands();
}
