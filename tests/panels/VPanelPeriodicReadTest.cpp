#include "VPanelControlTestSupport.h"

#include "model/VControlPanelContainer.h"
#include "panels/VControlMiniDialComponent.h"
#include "proxy/VDSPProxySimulation.h"
#include "proxy/VProxyRegistration.h"
#include "support/VTestXml.h"

#include <gtest/gtest.h>

// The run-time panel's refresh of the page it shows: each control that drives a 3rd-party or generic device read
// periodically posts one read through its first proxy; the others post nothing.

namespace
{
class VPanelPeriodicReadTest : public VPanelControlTest
{
protected:
    void SetUp() override
    {
        VPanelControlTest::SetUp();
        vregisterProxyClasses(VObjectFactory::VgetInstance());
    }

    VDSPProxySimulation simulation;
};

juce::String vthirdPartyDial(int32_t compID, const juce::String& identityAttributes)
{
    return "<COMPONENT DEF_ID=\"113001\" COMP_ID=\"" + juce::String(compID)
           + "\" THIRD_PARTY=\"TRUE\"><THIRD_PARTY_CONTROL IP=\"10.0.0." + juce::String(compID)
           + "\" PORT=\"23\" WRITE_RAW=\"SET\" READ_RAW=\"GET\"" + identityAttributes + "/></COMPONENT>";
}
} // namespace

TEST_F(VPanelPeriodicReadTest, OnlyTheControlsReadPeriodicallyAreReadOnARefresh)
{
    auto page = vcreateObjectAs<VControlPanelContainer>(130020, nullptr);
    const auto element = vparseElement("<TENORO_PANEL DEF_ID=\"130020\">"
                                       + vthirdPartyDial(1, " READ_ENABLE=\"TRUE\"")
                                       + vthirdPartyDial(2, " READ_ENABLE=\"TRUE\" PERIODIC_READ=\"FALSE\"")
                                       + vthirdPartyDial(3, "") // read periodically, but it cannot read
                                       + "<COMPONENT DEF_ID=\"113001\" COMP_ID=\"4\"/>"
                                       + "<COMPONENT DEF_ID=\"112100\" COMP_ID=\"5\" LABEL_TEXT=\"x\"/>"
                                       + "</TENORO_PANEL>");
    ASSERT_TRUE(page->VloadXML(element.get()));
    int32_t index = 0;
    int32_t controls = 0;
    while (auto* child = page->VgetNextChild(index))
        if (auto* control = dynamic_cast<VControlBaseComponent*>(child))
        {
            control->VsetDSPProxyManager(simulation.manager.get());
            EXPECT_TRUE(control->vremapAllDSPProxy());
            ++controls;
        }
    ASSERT_EQ(controls, 4);

    page->VrefreshExternalControls();
    simulation.VrunUntil(50);
    EXPECT_EQ(simulation.services.readCount.load(), 1);
    page->VrefreshExternalControls();
    simulation.VrunUntil(100);
    EXPECT_EQ(simulation.services.readCount.load(), 2);
}
