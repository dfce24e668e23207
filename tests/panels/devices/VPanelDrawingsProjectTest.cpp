#include "panels/VPanelDevicesTestSupport.h"

#include "model/VProjectContainer.h"
#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

// A project with every drawing kind, in the system view and on panel pages, as the project reader's fuzz seed
// holds it: opened and saved by the console's own reader and writer, it saves the same after a second round,
// and what the drawings refuse (an address that is no web address) is gone.

namespace
{
class VPanelDrawingsProjectTest : public VPanelDevicesTest
{
};
} // namespace

TEST_F(VPanelDrawingsProjectTest, EveryDrawingKindReadsFromAProjectAndSavesTheSameAfterASecondRound)
{
    const auto seed = juce::File(TENORO_SOURCE_DIR).getChildFile("tests/fuzz/corpus/panel-drawings.pjxml");
    ASSERT_TRUE(seed.existsAsFile());
    VScopedTemporaryFolder folder("drawings");
    const auto first = folder.VgetFolder().getChildFile("first.pjxml");
    const auto second = folder.VgetFolder().getChildFile("second.pjxml");

    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    ASSERT_TRUE(project->VloadProjectXML(seed));
    ASSERT_TRUE(project->VsaveProjectXML(first));
    auto reopened = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    ASSERT_TRUE(reopened->VloadProjectXML(first));
    ASSERT_TRUE(reopened->VsaveProjectXML(second));

    const auto text = first.loadFileAsString();
    EXPECT_EQ(second.loadFileAsString(), text);
    for (const char* kind : { "DEF_ID=\"70010\"", "DEF_ID=\"70011\"", "DEF_ID=\"70015\"", "DEF_ID=\"70016\"",
                              "DEF_ID=\"70017\"", "DEF_ID=\"112100\"", "DEF_ID=\"112101\"", "DEF_ID=\"112016\"",
                              "DEF_ID=\"112102\"", "DEF_ID=\"112103\"", "DEF_ID=\"112104\"", "DEF_ID=\"112105\"",
                              "DYNAMIC_LABEL_TEXT=\"In #i\"", "LINE_TYPE=\"17\"",
                              "IMAGE=\"logo.gif\" IMAGE_DATA=\"43.", "WEB_URL=\"https://panel.example/status?a=1&amp;b=2\"" })
        EXPECT_TRUE(text.contains(kind)) << kind;
    EXPECT_FALSE(text.contains("file:///")) << "an address that is no web address is not taken";
    EXPECT_FALSE(text.contains("LINE_THICKNESS=\"-3\"")) << "a thickness below 1 is read as 1";
    EXPECT_TRUE(text.contains("WEB_FORWARD=\"TRUE\""));
}
