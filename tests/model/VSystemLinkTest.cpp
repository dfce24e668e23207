#include "VConnectivityTestSupport.h"

#include "../export/dxf/VDXFTestSupport.h"
#include "model/VSystemDanteConnectionDetailLink.h"
#include "model/VSystemLink.h"

namespace
{
class VSystemLinkTest : public VConnectivityTest
{
protected:
    void SetUp() override
    {
        VConnectivityTest::SetUp();
        document = vmakeDocument();
        cd = vaddComponent(*document, vcdPlayerID, "CD");
        speaker = vaddComponent(*document, vspeakerID, "Speaker", 200, 0);
        cable = dynamic_cast<VSystemLink*>(vconnect(*cd, 0, *speaker, 0));
        ASSERT_NE(cable, nullptr);
    }

    /** The cable's label as drawn: the box's left edge and width and the text. */
    std::tuple<juce::String, juce::String, juce::String> vdrawnLabel() const
    {
        juce::MemoryOutputStream stream;
        int32_t handle = 1000;
        EXPECT_TRUE(cable->VwriteDXFEntities(stream, { 0, 0 }, { 0, 0 }, &handle));
        const auto groups = vparseGroups(stream.toString());
        const auto texts = ventitiesOf(groups, "MTEXT");
        if (texts.empty())
            return {};
        return { vvaluesOf(texts[0], 10)[0], vvaluesOf(texts[0], 41)[0], vvaluesOf(texts[0], 1)[0] };
    }

    std::unique_ptr<VTestSystemDocument> document;
    VSystemComponent* cd = nullptr;
    VSystemComponent* speaker = nullptr;
    VSystemLink* cable = nullptr;
};
} // namespace

TEST_F(VSystemLinkTest, TheCableTextsShowInItsRowsItsBillOfMaterialsAndItsDrawing)
{
    cable->VsetPropertyValue(33, "12");
    cable->VsetPropertyValue(37, "Cat5");
    cable->VsetPropertyValue(38, "20 m");
    cable->VsetPropertyValue(39, "Stage & <FOH>");

    VPropertySet set;
    ASSERT_TRUE(cable->VfillPropertySet(&set, false, true));
    EXPECT_EQ(set.VgetEntry(33).value.toString(), "12");
    EXPECT_EQ(set.VgetEntry(37).value.toString(), "Cat5");
    EXPECT_EQ(set.VgetEntry(38).value.toString(), "20 m");
    EXPECT_EQ(set.VgetEntry(39).value.toString(), "Stage & <FOH>");
    EXPECT_TRUE(set.VgetEntry(33).readOnly);
    EXPECT_TRUE(set.VhasValue(34) && set.VhasValue(35));

    VBOMList list;
    int32_t items = 0;
    int32_t cables = 0;
    bool added = false;
    auto record = std::make_unique<VBOMData>();
    speaker->VfillBOMList(record.get(), true, added, list, true, items, cables);
    record.release();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]->inputConnections, "Input 1(Audio)");
    EXPECT_EQ(*list[0]->wireType, "Cat5");
    EXPECT_EQ(*list[0]->cableID, "12");
    EXPECT_EQ(*list[0]->cableLength, "20 m");
    EXPECT_EQ(*list[0]->description, "Stage & <FOH>");
    EXPECT_EQ(list[0]->cableNumber, 1);

    cable->VsetStart({ 100, 50 });
    cable->VsetEnd({ 200, 50 });
    const auto [left, width, text] = vdrawnLabel();
    EXPECT_EQ(left, "103"); // the box 2 units right of the start, the text 1 unit inside it
    EXPECT_EQ(width, "48");
    EXPECT_TRUE(text.isNotEmpty());
    EXPECT_EQ(cable->VgetDrawingLabel(), "Cat5 ID:12");

    const auto written = vwrite(*cable);
    EXPECT_TRUE(written.contains(" CABLE=\"12\" CABLE_TYPE=\"Cat5\" CABLE_LENGTH=\"20 m\" "
                                 "CABLE_DESC=\"Stage &amp; &lt;FOH&gt;\">\n</SA_LNK>"))
        << written;
}

TEST_F(VSystemLinkTest, TheDrawnLabelFollowsItsTextsAndTheCablesDirection)
{
    struct Case
    {
        const char* type;
        const char* id;
        const char* label;
        const char* width;
    };
    const Case cases[] = { { "Cat5", "", "Cat5", "19" }, { "", "12", "ID:12", "24" }, { "Cat5", "12", "Cat5 ID:12", "48" } };
    cable->VsetStart({ 100, 50 });
    cable->VsetEnd({ 20, 50 });
    for (const auto& testCase : cases)
    {
        cable->VsetPropertyValue(37, testCase.type);
        cable->VsetPropertyValue(33, testCase.id);
        EXPECT_EQ(cable->VgetDrawingLabel(), testCase.label);
        const auto [left, width, text] = vdrawnLabel();
        EXPECT_EQ(width, testCase.width) << testCase.label;
        // Toward an end on the left, the box ends 2 units left of the start.
        EXPECT_EQ(left.getIntValue(), 100 - width.getIntValue() - 2 + 1) << testCase.label;
    }
    cable->VsetPropertyValue(37, "");
    cable->VsetPropertyValue(33, "");
    EXPECT_TRUE(std::get<2>(vdrawnLabel()).isEmpty());
    EXPECT_FALSE(vwrite(*cable).contains("CABLE"));
}

TEST_F(VSystemLinkTest, PropertyRowsGoToTheCableOrTheLink)
{
    cable->VsetPropertyValue(37, "Cat5");
    cable->VsetModifiedRecursive(false);
    EXPECT_TRUE(cable->VsetPropertyValue(37, "Cat5"));
    EXPECT_TRUE(cable->VisModified());
    EXPECT_TRUE(cable->VsetPropertyValue(35, "Main"));
    EXPECT_EQ(speaker->VgetInputPoint(0)->VgetUserLabel(), "Main");
    EXPECT_FALSE(cable->VsetPropertyValue(50, "x"));
}

TEST_F(VSystemLinkTest, CloningCopiesTheCableTextsOnlyIntoACable)
{
    cable->VsetPropertyValue(38, "5 m");
    std::unique_ptr<VBaseObject> plain(VBaseObject::VcreateObject(90000, nullptr, nullptr));
    cable->VobjectClone(plain.get(), false);
    EXPECT_EQ(dynamic_cast<VLink*>(plain.get())->VgetEnds(), cable->VgetEnds());

    std::unique_ptr<VBaseObject> other(VBaseObject::VcreateObject(290004, nullptr, nullptr));
    cable->VobjectClone(other.get(), false);
    EXPECT_EQ(dynamic_cast<VSystemLink*>(other.get())->VgetCableLength(), "5 m");

    std::unique_ptr<VBaseObject> detail(VBaseObject::VcreateObject(290013, nullptr, nullptr));
    auto* detailCable = dynamic_cast<VSystemDanteConnectionDetailLink*>(detail.get());
    ASSERT_NE(detailCable, nullptr);
    EXPECT_TRUE(vwrite(*detailCable).startsWith("\n<DD_LNK DEF_ID=\"290013\" NON_EDITABLE=\"TRUE\">"));
    detailCable->VsetDisconnectPending();
    EXPECT_EQ(detailCable->VgetConnectionState(), 1);
    std::unique_ptr<VBaseObject> target(VBaseObject::VcreateObject(290013, nullptr, nullptr));
    detailCable->VobjectClone(target.get(), false);
    EXPECT_EQ(dynamic_cast<VSystemDanteConnectionDetailLink*>(target.get())->VgetConnectionState(), 0);
}
