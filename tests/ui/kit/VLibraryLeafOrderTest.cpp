#include "core/definitions/VDragableDefinition.h"
#include "core/object/VBaseObject.h"
#include "ui/kit/VLibraryLeafOrder.h"
#include "ui/kit/VTreeBranchItem.h"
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

namespace
{
juce::String vorderOf(const juce::TreeViewItem& parent)
{
    juce::StringArray names;
    for (int index = 0; index < parent.getNumSubItems(); ++index)
    {
        const auto* item = parent.getSubItem(index);
        if (const auto* branch = dynamic_cast<const VTreeBranchItem*>(item))
            names.add(branch->VgetText());
        else if (const auto* leaf = dynamic_cast<const VTreeLeafItem*>(item))
            names.add(leaf->VgetText());
    }
    return names.joinIntoString(",");
}
} // namespace

TEST(VLibraryLeafOrder, SortingPutsBranchesFirstThenLeavesAndKeepsTheOrderOfTies)
{
    auto early = vdefinitionWithOrder("1");
    auto tied = vdefinitionWithOrder("5");
    auto late = vdefinitionWithOrder("-1");
    VBaseObject preset;
    VTreeBranchItem parent;
    const auto addBranch = [&](const char* text, int32_t sortKey) {
        auto* branch = new VTreeBranchItem();
        branch->VsetText(text);
        branch->VsetId(sortKey);
        parent.addSubItem(branch);
    };
    const auto addLeaf = [&](const juce::String& text, auto* item) {
        auto* leaf = new VTreeLeafItem(1, 9);
        leaf->VsetText(text);
        leaf->VsetItem(item);
        parent.addSubItem(leaf);
    };
    // Enough ties among branches, leaves and odd items that an unstable sort would scramble them.
    juce::StringArray tiedLeaves;
    for (int index = 0; index < 40; ++index)
    {
        tiedLeaves.add("tie" + juce::String(index));
        addLeaf(tiedLeaves[index], tied.get());
        if (index == 3)
            addBranch("zeta", 900);
        if (index == 7)
            addLeaf("preset", &preset);
        if (index == 11)
            addBranch("Alpha", 900);
        if (index == 15)
            addLeaf("last", late.get());
        if (index == 20)
            addBranch("Vorlan", 10);
        if (index == 25)
            addLeaf("first", early.get());
        if (index == 30)
            addBranch("beta", 900);
        if (index == 33)
            addBranch("Others", 1002);
    }

    vsortLibraryItems(parent);
    EXPECT_EQ(vorderOf(parent),
              "Vorlan,Alpha,beta,zeta,Others,first," + tiedLeaves.joinIntoString(",") + ",last,preset");

    // Sorting again changes nothing.
    const auto once = vorderOf(parent);
    vsortLibraryItems(parent);
    EXPECT_EQ(vorderOf(parent), once);
}
