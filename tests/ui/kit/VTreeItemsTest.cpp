#include "core/definitions/VDragableDefinition.h"
#include "core/object/VBaseObject.h"
#include "core/text/VLocalisedText.h"
#include "support/VTestLogCapture.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VTreeBranchItem.h"
#include "ui/kit/VTreeItemListener.h"
#include "ui/kit/VTreeLeafItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** Keeps every report, each tagged with the listener's name. */
class VRecordingTreeListener : public VTreeItemListener
{
public:
    VRecordingTreeListener(std::vector<juce::String>& reportsToKeep, const char* listenerName)
        : reports(reportsToKeep), name(listenerName)
    {
    }
    void VtreeLeafItemSelected(int32_t rowNumber, VTreeLeafItem& leaf) override
    {
        reports.push_back(name + " selected row " + juce::String(rowNumber) + " " + leaf.VgetText());
    }
    void VtreeItemDropped(int32_t insertIndex, void* payload) override
    {
        reports.push_back(name + " dropped at " + juce::String(insertIndex) + (payload == dropped ? " page" : " other"));
    }

    std::vector<juce::String>& reports;
    juce::String name;
    void* dropped = nullptr;
};

juce::DragAndDropTarget::SourceDetails vdragOf(int32_t kind, void* payload)
{
    VDragAndDropData::Ptr data(new VDragAndDropData(kind));
    data->VsetPayload(payload);
    return { juce::var(data.get()), nullptr, {} };
}
} // namespace

TEST(VTreeLeafItem, DragsItsKindAndItemOnlyWhileEnabled)
{
    VDragableDefinition definition;
    VTreeLeafItem leaf(VDragAndDropData::dspModuleDefinitionKind, 9);
    leaf.VsetItem(&definition);

    const auto enabledDrag = leaf.getDragSourceDescription();
    ASSERT_NE(VDragAndDropData::VfromDescription(enabledDrag), nullptr);
    EXPECT_EQ(VDragAndDropData::VfromDescription(enabledDrag)->VgetKind(), VDragAndDropData::dspModuleDefinitionKind);
    EXPECT_EQ(VDragAndDropData::VfromDescription(enabledDrag)->VgetPayload(), static_cast<void*>(&definition));

    leaf.VsetEnabled(false);
    const auto disabledDrag = leaf.getDragSourceDescription();
    ASSERT_NE(VDragAndDropData::VfromDescription(disabledDrag), nullptr);
    EXPECT_EQ(VDragAndDropData::VfromDescription(disabledDrag)->VgetKind(), VDragAndDropData::inertKind);
    EXPECT_EQ(VDragAndDropData::VfromDescription(disabledDrag)->VgetPayload(), static_cast<void*>(&definition));

    // A leaf that carries a model object drags that object; one that carries nothing drags a null payload.
    VBaseObject preset;
    VTreeLeafItem presetLeaf(VDragAndDropData::projectPresetKind, 14);
    presetLeaf.VsetItem(&preset);
    EXPECT_EQ(VDragAndDropData::VfromDescription(presetLeaf.getDragSourceDescription())->VgetPayload(),
              static_cast<void*>(&preset));
    VTreeLeafItem emptyLeaf(VDragAndDropData::inertKind, 13);
    EXPECT_EQ(VDragAndDropData::VfromDescription(emptyLeaf.getDragSourceDescription())->VgetPayload(), nullptr);
}

TEST(VTreeLeafItem, TooltipsComeFromTheTooltipTableAndUnknownIdsSaySo)
{
    vsetTooltipLanguage(0);
    const struct
    {
        int32_t id;
        juce::String expected;
    } cases[] { { 9, "Drag and drop component into design area to add component" },
                { 23, vgetTooltip(23) },
                { 24, "*** Unknown Message ***" },
                { 30, "*** Unknown Message ***" },
                { -1, "*** Unknown Message ***" } };
    for (const auto& testCase : cases)
    {
        VTreeLeafItem leaf(1, testCase.id);
        EXPECT_EQ(leaf.getTooltip(), testCase.expected) << testCase.id;
    }
}

TEST(VTreeLeafItem, ASelectionReportsTheRowAndTheLeafToEveryListenerLastAddedFirst)
{
    std::vector<juce::String> reports;
    VRecordingTreeListener first(reports, "first");
    VRecordingTreeListener second(reports, "second");
    juce::TreeView tree;
    VTreeBranchItem root;
    root.VsetText("Root");
    auto* upper = new VTreeLeafItem(1, 9);
    upper->VsetText("upper");
    auto* lower = new VTreeLeafItem(1, 9);
    lower->VsetText("lower");
    root.addSubItem(upper);
    root.addSubItem(lower);
    tree.setRootItem(&root);
    root.setOpen(true);
    lower->VaddListener(&first);
    lower->VaddListener(&second);
    lower->VaddListener(&first);   // once only
    lower->VaddListener(nullptr);  // ignored

    lower->setSelected(true, true);
    EXPECT_EQ(reports, (std::vector<juce::String> { "second selected row 2 lower", "first selected row 2 lower" }));

    // Losing the selection reports nothing.
    reports.clear();
    upper->setSelected(true, true);
    EXPECT_TRUE(reports.empty());
    tree.setRootItem(nullptr);
}

TEST(VTreeLeafItem, OnlyASelectedLeafIsFilled)
{
    juce::TreeView tree;
    VTreeBranchItem root;
    auto* leaf = new VTreeLeafItem(1, 9);
    root.addSubItem(leaf);
    tree.setRootItem(&root);
    const auto paintedCorner = [&] {
        juce::Image image(juce::Image::ARGB, 100, 16, true);
        juce::Graphics g(image);
        g.fillAll(juce::Colours::white);
        leaf->paintItem(g, 100, 16);
        return image.getPixelAt(1, 1);
    };
    EXPECT_EQ(paintedCorner(), juce::Colours::white);
    leaf->setSelected(true, true);
    const auto selected = paintedCorner();
    // Blue at alpha 0x4C over white.
    EXPECT_EQ(selected.getBlue(), 255);
    EXPECT_NEAR(selected.getRed(), 255 - 0x4C, 2);
    EXPECT_NEAR(selected.getGreen(), 255 - 0x4C, 2);
    tree.setRootItem(nullptr);
}

TEST(VTreeBranchItem, APageDroppedOnABranchThatAcceptsDropsIsReported)
{
    std::vector<juce::String> reports;
    VRecordingTreeListener first(reports, "first");
    VRecordingTreeListener second(reports, "second");
    int page = 0;
    first.dropped = second.dropped = &page;
    VTreeBranchItem branch;
    branch.VaddListener(&first);
    branch.VaddListener(&second);
    branch.VaddListener(&second);

    // Not a drop target yet: nothing is accepted or reported.
    EXPECT_FALSE(branch.isInterestedInDragSource(vdragOf(VDragAndDropData::pageKind, &page)));
    branch.itemDropped(vdragOf(VDragAndDropData::pageKind, &page), 3);
    EXPECT_TRUE(reports.empty());

    branch.VsetAcceptsDrops(true);
    EXPECT_TRUE(branch.isInterestedInDragSource(vdragOf(VDragAndDropData::pageKind, &page)));
    branch.itemDropped(vdragOf(VDragAndDropData::pageKind, &page), 3);
    EXPECT_EQ(reports, (std::vector<juce::String> { "second dropped at 3 page", "first dropped at 3 page" }));

    // Other kinds, other descriptions and a page drag without a page are refused.
    reports.clear();
    const juce::DragAndDropTarget::SourceDetails refused[] {
        vdragOf(VDragAndDropData::dspModuleDefinitionKind, &page), vdragOf(VDragAndDropData::pageKind, nullptr),
        { juce::var("page"), nullptr, {} }, { juce::var(), nullptr, {} }
    };
    for (const auto& details : refused)
        branch.itemDropped(details, 1);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(branch.isInterestedInDragSource(refused[0]));
}

TEST(VTreeBranchItem, TextColoursAreSharedPerLevelAndABadLevelChangesNothing)
{
    const auto before = VTreeBranchItem::VgetTextColour(2);
    VTreeBranchItem::VsetTextColour(2, juce::Colour(0xFF123456));
    EXPECT_EQ(VTreeBranchItem::VgetTextColour(2), juce::Colour(0xFF123456));

    VLogCapture log;
    for (const int32_t level : { -1, 4 })
        VTreeBranchItem::VsetTextColour(level, juce::Colour(0xFFABCDEF));
    EXPECT_TRUE(log.Vcontains("VTreeBranchItem::VsetTextColour : invalid level to set color :-1"));
    EXPECT_TRUE(log.Vcontains("VTreeBranchItem::VsetTextColour : invalid level to set color :4"));
    for (int32_t level = 0; level < VTreeBranchItem::levelCount; ++level)
        EXPECT_NE(VTreeBranchItem::VgetTextColour(level), juce::Colour(0xFFABCDEF)) << level;
    VTreeBranchItem::VsetTextColour(2, before);

    // A level outside 0 to 3 is brought into range, so painting never reads past the shared tables.
    VTreeBranchItem branch;
    branch.VsetLevel(7);
    EXPECT_EQ(branch.VgetLevel(), 3);
    branch.VsetLevel(-2);
    EXPECT_EQ(branch.VgetLevel(), 0);
}
