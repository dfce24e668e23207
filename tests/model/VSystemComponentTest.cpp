#include "VConnectivityTestSupport.h"


namespace
{
class VSystemComponentTest : public VConnectivityTest
{
};
} // namespace

TEST_F(VSystemComponentTest, ItIsWrittenAsAComponentElement)
{
    auto document = vmakeDocument();
    auto* speaker = vaddComponent(*document, vspeakerID, "Speaker", 40, 30);
    const auto text = vwrite(*speaker);
    EXPECT_TRUE(text.startsWith("\n<COMPONENT DEF_ID=\"70001\" ")) << text;
    EXPECT_TRUE(text.endsWith("\n</COMPONENT>")) << text;
    EXPECT_TRUE(text.contains(" NAME=\"Speaker\" NUM_IN_IO=\"1\">")) << text;
    EXPECT_EQ(speaker->VgetImageName(), "Speaker_Symbol_png");
}

TEST_F(VSystemComponentTest, BillOfMaterialsNumbersEveryConnectionUnderTheItem)
{
    auto document = vmakeDocument();
    auto* cd = vaddComponent(*document, vcdPlayerID, "CD");
    auto* mic = vaddComponent(*document, 70004, "Mic");
    auto* amp = vaddComponent(*document, vamplifierID, "Amp", 200, 0, 4, 4);
    amp->VsetManufacturerText("Acme");
    vconnect(*cd, 0, *amp, 0);
    vconnect(*cd, 1, *amp, 1);
    vconnect(*mic, 0, *amp, 3);

    VBOMList list;
    int32_t items = 0;
    int32_t cables = 0;
    for (auto* block : { cd, amp })
    {
        bool added = false;
        auto record = std::make_unique<VBOMData>();
        block->VfillBOMList(record.get(), true, added, list, true, items, cables);
        record.release();
    }
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0]->inputConnections, "None");
    EXPECT_EQ(*list[0]->manufacturer, "");
    EXPECT_EQ(*list[0]->model, "");
    EXPECT_EQ(*list[1]->manufacturer, "Acme");
    for (int row = 1; row < 4; ++row)
    {
        EXPECT_EQ(list[row]->itemNumber, 2) << row;
        EXPECT_EQ(list[row]->cableNumber, row) << row;
    }
    EXPECT_EQ(list[3]->inputConnections, "Input 4(Audio)");
}
