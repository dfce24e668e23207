#include "VTestRoutes.h"

#include "devices/VProjectTestSupport.h"
#include "model/VIO.h"
#include "support/VTestFileSupport.h"

namespace
{
/** Two blocks of the system view joined by a cable, in a project saved to a file of its own and opened again. */
class VLinkRouteProjectTest : public VProjectTest
{
protected:
    void SetUp() override
    {
        VProjectTest::SetUp();
        ASSERT_TRUE(folder.VwasCreated());
        projectFile = folder.VgetFolder().getChildFile("routes.pjxml");
        project = vmakeProject();
        ASSERT_NE(project, nullptr);
        auto* player = vaddSystemComponent(*project, vcdPlayerID, "CD", 100, 100);
        auto* speaker = vaddSystemComponent(*project, vspeakerID, "Speaker", 400, 100);
        ASSERT_TRUE(player != nullptr && speaker != nullptr);
        playerID = player->VgetCompID();
        cable = vconnect(*player, 0, *speaker, 0);
        ASSERT_NE(cable, nullptr);
    }

    void TearDown() override
    {
        project.reset();
        reopened.reset();
        VProjectTest::TearDown();
    }

    /** The cable of the project read back from the file. */
    VLink* vreopenedCable()
    {
        reopened = vmakeProject();
        if (reopened == nullptr || ! reopened->VloadProjectXML(projectFile))
            return nullptr;
        auto* player = dynamic_cast<VConnectivityComponent*>(reopened->VgetChildByCompID(playerID));
        auto* point = player != nullptr ? player->VgetOutputPoint(0) : nullptr;
        return point != nullptr && point->VgetOutputLinks().size() == 1 ? point->VgetOutputLinks()[0] : nullptr;
    }

    VScopedTemporaryFolder folder { "tenoro-route-project-test-" };
    juce::File projectFile;
    std::unique_ptr<VProjectContainer> project;
    std::unique_ptr<VProjectContainer> reopened;
    uint16_t playerID = 0;
    VLink* cable = nullptr;
};
} // namespace

TEST_F(VLinkRouteProjectTest, ASavedProjectKeepsEverySixCornerRoute)
{
    // A straight wire bent twice by hand: all twelve corner coordinates are in use and none is 0.
    auto route = vtestRoute(1, { 200, 140 }, { 400, 140 }, {});
    ASSERT_TRUE(route.VinsertBend(300, 140, 320, 200));
    ASSERT_TRUE(route.VinsertBend(310, 200, 310, 250));
    ASSERT_EQ(vdescribeRoute(route),
              "200, 140 > 300, 140 > 300, 200 > 310, 200 > 310, 250 > 320, 250 > 320, 140 > 400, 140 T4");
    route.VwriteToLink(*cable);
    ASSERT_TRUE(project->VsaveProjectXML(projectFile));

    const auto text = projectFile.loadFileAsString();
    for (const auto* attribute : { "P0X=\"300\"", "P0Y=\"140\"", "P1X=\"300\"", "P1Y=\"200\"", "P2X=\"310\"",
                                   "P2Y=\"200\"", "P3X=\"310\"", "P3Y=\"250\"", "P4X=\"320\"", "P4Y=\"250\"",
                                   "P5X=\"320\"", "P5Y=\"140\"", "T=\"4\"", "SX=\"200\"", "EX=\"400\"" })
        EXPECT_TRUE(text.contains(attribute)) << attribute;

    auto* loaded = vreopenedCable();
    ASSERT_NE(loaded, nullptr);
    VLinkRoute shown;
    shown.VreadFromLink(*loaded);
    EXPECT_EQ(vdescribeRoute(shown), vdescribeRoute(route));
    EXPECT_TRUE(shown.VisRouted()) << "drawn as saved, not routed again";
}

TEST_F(VLinkRouteProjectTest, AStraightenedWireLeavesNoCornerOfItsBendInTheFile)
{
    auto route = vtestRoute(2, { 200, 140 }, { 400, 170 }, { { 230, 140 }, { 230, 170 } });
    route.VwriteToLink(*cable);
    ASSERT_TRUE(project->VsaveProjectXML(projectFile));
    EXPECT_TRUE(projectFile.loadFileAsString().contains("P1X=\"230\""));

    auto straight = vtestRoute(2, { 200, 140 }, { 400, 140 }, { { 230, 140 }, { 230, 140 } });
    ASSERT_TRUE(straight.VsimplifyRoute());
    straight.VwriteToLink(*cable);
    ASSERT_TRUE(project->VsaveProjectXML(projectFile));
    const auto text = projectFile.loadFileAsString();
    EXPECT_FALSE(text.contains("P0X=")) << text;
    EXPECT_FALSE(text.contains("P1Y="));

    auto* loaded = vreopenedCable();
    ASSERT_NE(loaded, nullptr);
    VLinkRoute shown;
    shown.VreadFromLink(*loaded);
    EXPECT_EQ(vdescribeRoute(shown), "200, 140 > 400, 140 T1");
    EXPECT_FALSE(shown.VisRouted()) << "a loaded wire without corners counts as not routed";
}
