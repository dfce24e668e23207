#include "core/definitions/VDragableDefinition.h"
#include "core/object/VBaseObject.h"
#include "ui/kit/VLibraryLeafOrder.h"
#include "ui/kit/VTreeLeafItem.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
std::unique_ptr<VDragableDefinition> vdefinitionWithOrder(const char* displayOrder)
{
    auto definition = std::make_unique<VDragableDefinition>();
    const auto element = juce::parseXML(juce::String("<DEFINITION ID=\"70001\" DISPLAY_ORDER=\"") + displayOrder
                                        + "\"/>");
    EXPECT_EQ(definition->VloadXML(element.get()), 70001);
    return definition;
}

template <typename Carried>
std::unique_ptr<VTreeLeafItem> vleafCarrying(Carried* item)
{
    auto leaf = std::make_unique<VTreeLeafItem>(1, 9);
    leaf->VsetItem(item);
    return leaf;
}

class VOtherTreeItem : public juce::TreeViewItem
{
public:
    bool mightContainSubItems() override { return true; }
};
} // namespace

TEST(VLibraryLeafOrder, SmallerDisplayOrderComesFirst)
{
    auto first = vdefinitionWithOrder("3");
    auto second = vdefinitionWithOrder("10");
    const auto leafA = vleafCarrying(first.get());
    const auto leafB = vleafCarrying(second.get());
    EXPECT_TRUE(vcompareLibraryLeaves(leafA.get(), leafB.get()));
    EXPECT_FALSE(vcompareLibraryLeaves(leafB.get(), leafA.get()));
    EXPECT_FALSE(vcompareLibraryLeaves(leafA.get(), leafA.get()));
}

TEST(VLibraryLeafOrder, NegativeOrderSortsAfterEveryOther)
{
    auto negative = vdefinitionWithOrder("-1");
    auto large = vdefinitionWithOrder("2147483647");
    const auto leafNegative = vleafCarrying(negative.get());
    const auto leafLarge = vleafCarrying(large.get());
    EXPECT_TRUE(vcompareLibraryLeaves(leafLarge.get(), leafNegative.get()));
    EXPECT_FALSE(vcompareLibraryLeaves(leafNegative.get(), leafLarge.get()));
}

TEST(VLibraryLeafOrder, ItemsThatAreNoLeavesWithADefinitionGiveFalse)
{
    auto definition = vdefinitionWithOrder("1");
    const auto leaf = vleafCarrying(definition.get());
    const auto emptyLeaf = vleafCarrying(static_cast<VObjectDefinition*>(nullptr));
    VObjectDefinition notDraggable;
    const auto plainLeaf = vleafCarrying(&notDraggable);
    VOtherTreeItem branch;
    EXPECT_FALSE(vcompareLibraryLeaves(emptyLeaf.get(), leaf.get()));
    EXPECT_FALSE(vcompareLibraryLeaves(leaf.get(), emptyLeaf.get()));
    EXPECT_FALSE(vcompareLibraryLeaves(&branch, leaf.get()));
    EXPECT_FALSE(vcompareLibraryLeaves(leaf.get(), nullptr));
    EXPECT_FALSE(vcompareLibraryLeaves(plainLeaf.get(), leaf.get()));
}

TEST(VLibraryLeafOrder, ALeafCarryingAModelObjectIsNeverTakenForADefinition)
{
    // A leaf of the presets branch: the object it carries is no definition, whatever its memory holds.
    auto definition = vdefinitionWithOrder("1");
    const auto leaf = vleafCarrying(definition.get());
    VBaseObject preset;
    const auto presetLeaf = vleafCarrying(&preset);
    EXPECT_EQ(presetLeaf->VgetDefinition(), nullptr);
    EXPECT_EQ(presetLeaf->VgetObject(), &preset);
    EXPECT_FALSE(vcompareLibraryLeaves(presetLeaf.get(), leaf.get()));
    EXPECT_FALSE(vcompareLibraryLeaves(leaf.get(), presetLeaf.get()));

    // Carrying one kind forgets the other.
    presetLeaf->VsetItem(definition.get());
    EXPECT_EQ(presetLeaf->VgetObject(), nullptr);
    EXPECT_EQ(presetLeaf->VgetDefinition(), definition.get());
}
