#include "VConnectivityTestSupport.h"

#include "model/VSystemDanteConnectionDetailLink.h"
#include "model/VSystemLink.h"

namespace
{
using VSystemLinkTest = VCableTest;
} // namespace

TEST_F(VSystemLinkTest, TheCableTextsShowInItsRowsItsBillOfMaterialsAndItsLabel)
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

    EXPECT_EQ(cable->VgetDrawingLabel(), "Cat5 ID:12");

    const auto written = vwrite(*cable);
    EXPECT_TRUE(written.contains(" CABLE=\"12\" CABLE_TYPE=\"Cat5\" CABLE_LENGTH=\"20 m\" "
                                 "CABLE_DESC=\"Stage &amp; &lt;FOH&gt;\">\n</SA_LNK>"))
        << written;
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
