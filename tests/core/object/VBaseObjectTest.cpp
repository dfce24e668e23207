#include "core/object/VBaseObject.h"
#include "core/object/VObjectFactory.h"

#include "support/VRecordingDrawing.h"
#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

namespace
{
VBaseObject* vcreatePlain(void*)
{
    return new VBaseObject();
}

class VBaseObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (auto objectClass : { VObjectClass::VDSPCompilableComponent, VObjectClass::VProjectPreset,
                                  VObjectClass::VSystemComponent })
            factory.VregisterCreator(objectClass, vcreatePlain);
    }

    std::unique_ptr<VBaseObject> create(int32_t id, VBaseObject* owner = nullptr)
    {
        return std::unique_ptr<VBaseObject>(factory.VcreateObject(id, owner, nullptr));
    }

    static juce::String written(const VBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(object.VwriteXML(stream, true, 0, 0));
        return stream.toUTF8();
    }

    VObjectFactory factory;
};
} // namespace

TEST_F(VBaseObjectTest, WritesDefinitionIdFirstForEveryObject)
{
    VBaseObject unmade;
    EXPECT_EQ(written(unmade), " DEF_ID=\"9999999\">");
    EXPECT_EQ(written(*create(78101)), " DEF_ID=\"78101\">");
}

TEST_F(VBaseObjectTest, WriteThatFailsStopsTheElement)
{
    const auto object = create(5);
    VFailingOutputStream failingAttributes(1);
    EXPECT_FALSE(object->VwriteXML(failingAttributes, true, 0, 0));
    EXPECT_EQ(failingAttributes.getWriteCount(), 1); // no ">" after the failed attribute
    EXPECT_TRUE(failingAttributes.getText().isEmpty());

    VFailingOutputStream failingClose(2);
    EXPECT_FALSE(object->VwriteXML(failingClose, true, 0, 0));
    EXPECT_EQ(failingClose.getText(), " DEF_ID=\"5\"");
}

TEST(VBaseObject, ReadsDefinitionIdAsLeadingDecimalDigits)
{
    const std::pair<const char*, int32_t> cases[] = {
        { "<C/>", 9999999 },                  // no DEF_ID
        { "<C DEF_ID=\"130001\"/>", 130001 },
        { "<C DEF_ID=\"12abc\"/>", 12 },
        { "<C DEF_ID=\"abc\"/>", 0 },
        { "<C DEF_ID=\"\"/>", 0 },
        { "<C DEF_ID=\"  -7\"/>", -7 },
        { "<C DEF_ID=\"+8\"/>", 8 },
        { "<C DEF_ID=\"99999999999\"/>", 2147483647 },
        { "<C DEF_ID=\"5\" DEF_ID=\"6\"/>", 5 }, // the first of two equal names counts
    };
    for (const auto& [text, expected] : cases)
    {
        const auto element = juce::parseXML(text);
        ASSERT_NE(element, nullptr) << text;
        EXPECT_EQ(VBaseObject::VreadDefinitionID(element.get()), expected) << text;
    }
    EXPECT_EQ(VBaseObject::VreadDefinitionID(nullptr), 9999999);
}

TEST_F(VBaseObjectTest, BaseLoadAcceptsAnyElement)
{
    const auto object = create(5);
    const auto element = juce::parseXML("<ANYTHING COMP_ID=\"4\"><CHILD/></ANYTHING>");
    EXPECT_TRUE(object->VloadXML(element.get()));
    EXPECT_TRUE(object->VloadXML(nullptr));
    EXPECT_EQ(object->VgetCompID(), 0); // the base reads no attribute
}

TEST_F(VBaseObjectTest, CloneCopiesViewIdCompIdAndDisplayOrderOnly)
{
    VBaseObject owner;
    const auto source = create(5, &owner);
    source->VsetCompID(17);
    source->VsetDisplayOrder(3);
    source->VsetUndoHeld(true);

    const auto target = create(78101);
    target->VsetUndoHeld(false);
    source->VobjectClone(target.get(), true);

    EXPECT_EQ(target->VgetViewDefinitionID(), 500000);
    EXPECT_EQ(target->VgetCompID(), 17);
    EXPECT_EQ(target->VgetDisplayOrder(), 3);
    EXPECT_EQ(target->VgetDefinitionID(), 78101);
    EXPECT_EQ(target->VgetOwner(), nullptr);
    EXPECT_FALSE(target->VisUndoHeld());
}

TEST_F(VBaseObjectTest, InitializeResetsViewIdOrderAndUndoFlag)
{
    const auto object = create(70000);
    object->VsetDisplayOrder(9);
    object->VsetUndoHeld(true);
    object->VobjectInitialize();
    EXPECT_EQ(object->VgetViewDefinitionID(), vnoDefinitionID);
    EXPECT_EQ(object->VgetDisplayOrder(), -1);
    EXPECT_FALSE(object->VisUndoHeld());
}

TEST_F(VBaseObjectTest, BaseTakesNoPropertyAndDrawsNothing)
{
    const auto object = create(5);
    EXPECT_FALSE(object->VsetPropertyValue(0, juce::var(3)));

    VRecordingDrawing drawing;
    int32_t handle = 1000;
    EXPECT_TRUE(object->VwriteDXF(drawing, { 10, 20 }, { 300, 200 }, &handle));
    EXPECT_TRUE(drawing.entities.isEmpty());
    EXPECT_TRUE(drawing.images.isEmpty());
    EXPECT_EQ(handle, 1000);
}
