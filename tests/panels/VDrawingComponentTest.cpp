#include "VPanelControlTestSupport.h"

#include "core/util/VDrawingHelpers.h"
#include "model/VPropertySet.h"
#include "panels/VDrawingEllipseComponent.h"
#include "panels/VDrawingImageComponent.h"
#include "panels/VDrawingLabelComponent.h"
#include "panels/VDrawingLineComponent.h"
#include "panels/VDrawingPageButtonComponent.h"
#include "panels/VDrawingRectangleComponent.h"
#include "panels/VDrawingWebBrowserComponent.h"
#include "support/VRecordingDrawing.h"
#include "support/VTestFileSupport.h"
#include "support/VTestPictures.h"

#include <gtest/gtest.h>

// The drawings of panel pages and of the system view: made by the factory with their default sizes, their
// COMPONENT element written with the defaults left out and read back, their rows, copies and DXF entities.

namespace
{
const juce::String vbaseAttributes = " X=\"0\" Y=\"0\" WIDTH=\"%w\" HEIGHT=\"%h\" COMP_COLOR=\"black\" "
                                     "BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\"";

class VDrawingComponentTest : public VPanelControlTest
{
protected:
    static juce::String vwrite(const VBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(object.VwriteXML(stream, true, 0, 0));
        return stream.toString();
    }

    template <typename Drawing = VDrawingComponent>
    static std::unique_ptr<Drawing> vmake(int32_t typeID)
    {
        return vcreateObjectAs<Drawing>(typeID, nullptr);
    }

    template <typename Drawing = VDrawingComponent>
    static std::unique_ptr<Drawing> vread(const juce::String& attributes, int32_t typeID)
    {
        return vreadControl<Drawing>("<COMPONENT DEF_ID=\"" + juce::String(typeID) + "\"" + attributes + "/>",
                                     typeID);
    }

    /** The attributes with "%gif" standing for the bytes of a picture. */
    static juce::String vwithPicture(const char* attributes)
    {
        return juce::String(attributes).replace("%gif", vtestGIFText());
    }

    /** The element of a drawing of that type and size with the given own attributes. */
    static juce::String vexpected(int32_t typeID, int32_t width, int32_t height, const juce::String& own)
    {
        return "\n<COMPONENT DEF_ID=\"" + juce::String(typeID) + "\""
               + vbaseAttributes.replace("%w", juce::String(width)).replace("%h", juce::String(height)) + own
               + ">\n</COMPONENT>";
    }
};

struct VKind
{
    int32_t typeID;
    int32_t width, height;
    const char* newOwn;      // what a new one writes of its own
    const char* everyOwn;    // every own attribute away from its default, in the written order
};

const VKind vkinds[] = {
    { 112100, 60, 20, "", " LABEL_TEXT=\"Gain &amp; &quot;Mix&quot;\" DYNAMIC_LABEL_TEXT=\"In #i\"" },
    { 70010, 60, 20, "", " LABEL_TEXT=\"Rack\"" },
    { 112101, 60, 60, " SYS=\"TRUE\"", " IMAGE=\"logo&lt;1&gt;.png\" IMAGE_DATA=\"%gif\" SYS=\"TRUE\"" },
    { 70015, 60, 60, " SYS=\"TRUE\"", " IMAGE=\"x.png\"" },
    { 112016, 80, 40, " BUTTON_TYPE=\"1\" SYS=\"TRUE\"",
      " BUTTON_TYPE=\"2\" PAGE_NAME=\"Page &amp;2\" NAME=\"Go\" IMAGE=\"b.png\" IMAGE_DATA=\"%gif\" SYS=\"TRUE\"" },
    { 112102, 60, 60, " LINE_THICKNESS=\"1\"", " LINE_THICKNESS=\"5\" FILL_AREA=\"TRUE\"" },
    { 70011, 60, 60, " LINE_THICKNESS=\"1\"", " LINE_THICKNESS=\"4\" FILL_AREA=\"TRUE\"" },
    { 112104, 60, 40, " LINE_THICKNESS=\"1\"", " LINE_THICKNESS=\"10\" FILL_AREA=\"TRUE\"" },
    { 70017, 60, 40, " LINE_THICKNESS=\"1\"", " LINE_THICKNESS=\"2\"" },
    { 112103, 60, 20, " LINE_THICKNESS=\"1\" LINE_TYPE=\"1\"", " LINE_THICKNESS=\"3\" LINE_TYPE=\"17\"" },
    { 70016, 60, 20, " LINE_THICKNESS=\"1\" LINE_TYPE=\"1\"", " LINE_THICKNESS=\"1\" LINE_TYPE=\"16\"" },
    { 112105, 300, 200, "",
      " WEB_URL=\"https://example.org/?a=1&amp;b=2\" WEB_MENU=\"TRUE\" WEB_RELOAD=\"TRUE\" WEB_BACK=\"TRUE\" "
      "WEB_FORWARD=\"TRUE\"" },
};
} // namespace

TEST_F(VDrawingComponentTest, ANewDrawingHasItsDefaultSizeAndWritesOnlyWhatDiffersFromTheDefaults)
{
    for (const auto& kind : vkinds)
    {
        const auto drawing = vmake(kind.typeID);
        ASSERT_NE(drawing, nullptr) << kind.typeID;
        EXPECT_EQ(drawing->VgetWidth(), kind.width) << kind.typeID;
        EXPECT_EQ(drawing->VgetHeight(), kind.height) << kind.typeID;
        EXPECT_EQ(vwrite(*drawing), vexpected(kind.typeID, kind.width, kind.height, kind.newOwn));
    }
}

TEST_F(VDrawingComponentTest, EveryOwnAttributeReadsBackAndIsWrittenAgainInItsOrder)
{
    for (const auto& kind : vkinds)
    {
        const auto written = vexpected(kind.typeID, kind.width, kind.height, vwithPicture(kind.everyOwn));
        const auto element = vparseDocumentText(written);
        ASSERT_NE(element, nullptr) << written;
        const auto drawing = vmake(kind.typeID);
        ASSERT_TRUE(drawing->VloadXML(element.get())) << written;
        EXPECT_EQ(vwrite(*drawing), written);
    }
}

TEST_F(VDrawingComponentTest, ShapeNumbersAndFlagsFollowTheReadingRules)
{
    const struct
    {
        int32_t typeID;
        const char* attributes;
        int32_t thickness;
        bool filled;
    } cases[] = {
        // A thickness outside the offered 1 to 10 is taken to the nearer end.
        { 112102, " LINE_THICKNESS=\"abc\"", 1, false },        { 112102, "", 1, false },
        { 112104, " LINE_THICKNESS=\"-3\"", 1, false },         { 112102, " FILL_AREA=\"true\"", 1, false },
        { 112104, " FILL_AREA=\"TRUE\" LINE_THICKNESS=\"7x\"", 7, true },
        { 112102, " LINE_THICKNESS=\"2147483647\"", 10, false }, { 112104, " LINE_THICKNESS=\"11\"", 10, false },
    };
    for (const auto& example : cases)
    {
        const auto drawing = vread(example.attributes, example.typeID);
        ASSERT_NE(drawing, nullptr) << example.attributes;
        if (auto* rectangle = dynamic_cast<VDrawingRectangleComponent*>(drawing.get()))
        {
            EXPECT_EQ(rectangle->VgetLineThickness(), example.thickness) << example.attributes;
            EXPECT_EQ(rectangle->VisFillArea(), example.filled) << example.attributes;
        }
        else
        {
            auto* ellipse = dynamic_cast<VDrawingEllipseComponent*>(drawing.get());
            ASSERT_NE(ellipse, nullptr);
            EXPECT_EQ(ellipse->VgetLineThickness(), example.thickness) << example.attributes;
            EXPECT_EQ(ellipse->VisFillArea(), example.filled) << example.attributes;
        }
    }

    const auto line = vread<VDrawingLineComponent>(" LINE_THICKNESS=\"abc\" FILL_AREA=\"TRUE\"", 112103);
    EXPECT_EQ(line->VgetLineThickness(), 1);
    EXPECT_EQ(line->VgetLineType(), 1);
    const auto text = vwrite(*line);
    EXPECT_TRUE(text.contains(" LINE_THICKNESS=\"1\" LINE_TYPE=\"1\"")) << text;
    for (const auto* stored : { "2147483647", "-2147483648" })
        EXPECT_EQ(vread<VDrawingLineComponent>(juce::String(" LINE_THICKNESS=\"") + stored + "\"", 112103)
                      ->VgetLineThickness(),
                  stored[0] == '-' ? 1 : 10)
            << stored;
    EXPECT_FALSE(text.contains("FILL_AREA")) << text;
}

TEST_F(VDrawingComponentTest, OwnRowsAreFilledUnderTheReadOnlyRuleAndAlwaysMarkTheShapeModified)
{
    auto rectangle = vmake<VDrawingRectangleComponent>(112102);
    VPropertySet set;
    ASSERT_TRUE(rectangle->VfillPropertySet(&set, true, true));
    EXPECT_EQ(static_cast<int>(set.VgetEntry(vpropertyLineThickness).value), 1);
    EXPECT_FALSE(set.VgetEntry(vpropertyLineThickness).readOnly);
    EXPECT_FALSE(static_cast<bool>(set.VgetEntry(vpropertyFillArea).value));
    EXPECT_TRUE(set.VhasValue(vpropertyWidth));

    // The current value again still counts as an edit.
    ASSERT_FALSE(rectangle->VisModified());
    EXPECT_TRUE(rectangle->VsetPropertyValue(vpropertyLineThickness, 1));
    EXPECT_TRUE(rectangle->VisModified());
    EXPECT_FALSE(rectangle->VsetPropertyValue(vpropertyLineType, 3));

    auto line = vmake<VDrawingLineComponent>(112103);
    EXPECT_TRUE(line->VsetPropertyValue(vpropertyLineType, 8));
    EXPECT_EQ(line->VgetLineType(), 8);
    EXPECT_FALSE(line->VsetPropertyValue(vpropertyFillArea, true));

    for (const auto& [editing, editable, nonEditable] : { std::tuple { false, true, false },
                                                          std::tuple { true, false, false },
                                                          std::tuple { true, true, true } })
    {
        line->VsetNonEditable(nonEditable);
        VPropertySet lineSet;
        ASSERT_TRUE(line->VfillPropertySet(&lineSet, editing, editable));
        EXPECT_TRUE(lineSet.VgetEntry(vpropertyLineType).readOnly);
        EXPECT_TRUE(lineSet.VgetEntry(vpropertyLineThickness).readOnly);
    }
}

TEST_F(VDrawingComponentTest, ACopyIntoAnotherKindTakesOnlyTheSharedPart)
{
    auto rectangle = vread<VDrawingRectangleComponent>(" X=\"10\" Y=\"20\" WIDTH=\"30\" HEIGHT=\"40\" COMP_COLOR=\"red\" "
                                                       "LINE_THICKNESS=\"5\" FILL_AREA=\"TRUE\"",
                                                       112102);
    auto ellipse = vmake<VDrawingEllipseComponent>(112104);
    rectangle->VobjectClone(ellipse.get(), true);
    EXPECT_EQ(ellipse->VgetBounds(), juce::Rectangle<int32_t>(10, 20, 30, 40));
    juce::String fill, border, text;
    ellipse->VgetColours(fill, border, text);
    EXPECT_EQ(fill, "red");
    EXPECT_EQ(ellipse->VgetLineThickness(), 1);
    EXPECT_FALSE(ellipse->VisFillArea());

    auto copy = vmake<VDrawingRectangleComponent>(112102);
    rectangle->VobjectClone(copy.get(), true);
    EXPECT_EQ(vwrite(*copy), vwrite(*rectangle));
}

TEST_F(VDrawingComponentTest, EveryWriteThatFailsEndsTheElementWithFalse)
{
    for (const auto& kind : vkinds)
    {
        const auto element =
            vparseDocumentText(vexpected(kind.typeID, kind.width, kind.height, vwithPicture(kind.everyOwn)));
        const auto drawing = vmake(kind.typeID);
        ASSERT_TRUE(drawing->VloadXML(element.get()));
        VFailingOutputStream complete;
        ASSERT_TRUE(drawing->VwriteXML(complete, true, 0, 0));
        for (int failing = 1; failing <= complete.getWriteCount(); ++failing)
        {
            VFailingOutputStream stream(failing);
            EXPECT_FALSE(drawing->VwriteXML(stream, true, 0, 0)) << kind.typeID << " write " << failing;
            EXPECT_EQ(stream.getWriteCount(), failing) << kind.typeID;
        }
    }
}

// --- DXF -----------------------------------------------------------------------------------------------------

TEST_F(VDrawingComponentTest, LinesExportTheirDirectionAndOnlyHorizontalOnesTheirArrowHeads)
{
    const auto border = juce::String::toHexString(static_cast<int>(vgetNamedColour("darkslategrey") & 0xFFFFFF));
    // The line at (10, 20), 60 x 21, thickness 3, from the origin (100, 500): X 110, T 480, B 459, M 470, C 140.
    const struct
    {
        int32_t type;
        const char* line;
        juce::StringArray heads;
    } cases[] = {
        { 1, "110 470 170 470", {} },
        { 2, "110 470 170 470", { "15 13 left 110 476" } },
        { 3, "110 470 170 470", { "15 13 right 155 476" } },
        { 4, "110 470 170 470", { "15 13 left 110 476", "15 13 right 155 476" } },
        { 6, "140 480 140 459", {} },
        { 8, "140 480 140 459", {} },
        { 10, "110 459 170 480", {} },
        { 16, "110 480 170 459", {} },
        { 0, "0 0 0 0", {} },
        { 17, "0 0 0 0", {} },
    };
    for (const auto& example : cases)
    {
        const auto line = vread<VDrawingLineComponent>(" X=\"10\" Y=\"20\" WIDTH=\"60\" HEIGHT=\"21\" LINE_THICKNESS=\"3\" "
                                                       "LINE_TYPE=\""
                                                           + juce::String(example.type) + "\"",
                                                       112103);
        VRecordingDrawing drawing;
        int32_t handle = 1;
        ASSERT_TRUE(line->VwriteDXF(drawing, { 100, 500 }, {}, &handle));
        EXPECT_EQ(drawing.lines, juce::StringArray(juce::String(example.line) + " " + border)) << example.type;
        EXPECT_EQ(drawing.arrowHeads, example.heads) << example.type;
        EXPECT_EQ(drawing.entities.indexOf("line"), drawing.entities.size() - 1) << "the heads come first";
    }
}

TEST_F(VDrawingComponentTest, ShapesAndLabelsExportTheirFillOnlyWhereTheyFill)
{
    const struct
    {
        int32_t typeID;
        const char* attributes;
        juce::StringArray entities;
        int32_t handlesUsed;
    } cases[] = {
        { 112102, "", { "rectangle" }, 1 },
        { 112102, " FILL_AREA=\"TRUE\"", { "hatch", "rectangle" }, 2 },
        // The ELLIPSE takes its handle first, so that a hatch written before it can name it.
        { 112104, "", { "ellipse" }, 1 },
        { 112104, " FILL_AREA=\"TRUE\"", { "hatch", "ellipse" }, 2 },
        { 112100, " LABEL_TEXT=\"Main\"", { "hatch", "rectangle", "text Main" }, 3 },
        { 112016, " NAME=\"Go\"", {}, 0 },
        { 112105, " WEB_URL=\"http://a.b\"", {}, 0 },
    };
    for (const auto& example : cases)
    {
        const auto drawing = vread(example.attributes, example.typeID);
        VRecordingDrawing recording;
        int32_t handle = 5;
        ASSERT_TRUE(drawing->VwriteDXF(recording, { 0, 0 }, {}, &handle)) << example.typeID;
        EXPECT_EQ(recording.entities, example.entities) << example.typeID << example.attributes;
        EXPECT_EQ(handle, 5 + example.handlesUsed) << example.typeID << example.attributes;
    }
}
