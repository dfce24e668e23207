#include "VModelTestSupport.h"

#include "model/VExpandableComponent.h"
#include "model/VExpandableControl.h"
#include "model/VExpandableControlPanelContainer.h"

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

// The expansion of a panel template, over small items that record what the page does with them: a control (the
// dial's type id) and a label (the label's type id).

namespace
{
constexpr int32_t vcontrolID = 112000;
constexpr int32_t vlabelID = 112100;

/** A control with scripted identities: it keeps the channel, aux, maximum and binding the page gives it. */
class VFakeControl : public VExpandableComponent, public VExpandableControl
{
public:
    void VobjectClone(VBaseObject* target, bool deep) const override
    {
        VExpandableComponent::VobjectClone(target, deep);
        if (auto* control = dynamic_cast<VFakeControl*>(target))
        {
            control->parameterCount = parameterCount;
            control->moduleName = moduleName;
            control->channel = channel;
            control->aux = aux;
            control->useAux = useAux;
            control->definitionMax = definitionMax;
            control->maximum = maximum;
        }
    }

    VExpandableControl* VgetExpandableControl() noexcept override { return this; }
    int32_t VgetExpansionParameterCount() const override { return parameterCount; }
    juce::String VgetExpansionModuleName() const override { return moduleName; }
    uint8_t VgetExpansionChannel() const override { return channel; }
    bool VusesAuxForExpansion() const override { return useAux; }
    void VsetExpansionMaximum(int32_t value) override { maximum = juce::jmin(value, definitionMax); }
    void VsetExpansionOnlineDisable(bool disabled) override { onlineDisable = disabled; }
    void VsetExpansionOwners(uint16_t deviceCompID, uint16_t moduleCompID) override
    {
        device = deviceCompID;
        moduleID = moduleCompID;
    }
    void VaddressExpansionChannel(std::optional<uint8_t> newChannel, std::optional<uint8_t> newAux) override
    {
        channel = newChannel.value_or(channel);
        aux = newAux.value_or(aux);
    }
    void VbindExpansionModule(VComponent* module) override
    {
        bound = module;
        ++bindings;
    }

    int32_t parameterCount = 1;
    juce::String moduleName;
    uint8_t channel = 0;
    uint8_t aux = 0;
    bool useAux = false;
    int32_t definitionMax = INT_MAX;
    int32_t maximum = 0;
    bool onlineDisable = false;
    uint16_t device = 0;
    uint16_t moduleID = 0;
    VComponent* bound = nullptr;
    int bindings = 0;
};

/** A label that keeps the cell it was expanded for. */
class VFakeLabel : public VExpandableComponent
{
public:
    void VexpandForCell(const VExpansionCell& cell) override
    {
        row = cell.row;
        column = cell.column;
        columns = cell.columns;
        inputName = cell.inputNames != nullptr ? (*cell.inputNames)[cell.row] : juce::String();
    }

    int32_t row = -1, column = -1, columns = -1;
    juce::String inputName;
};

/** A DSP module held by device 7, with a definition name of its own. */
class VFakeModule : public VComponent
{
public:
    explicit VFakeModule(uint16_t id) { VsetCompID(id); }
    uint16_t VgetOwnerDeviceCompID() const override { return 7; }
};

class VExpandableControlPanelContainerTest : public VModelTest
{
protected:
    void SetUp() override
    {
        VModelTest::SetUp();
        auto& factory = VObjectFactory::VgetInstance();
        factory.VregisterCreator(VObjectClass::VControlDialComponent, [](void*) -> VBaseObject* { return new VFakeControl(); });
        factory.VregisterCreator(VObjectClass::VDrawingLabelComponent, [](void*) -> VBaseObject* { return new VFakeLabel(); });
    }

    void TearDown() override
    {
        auto& factory = VObjectFactory::VgetInstance();
        factory.VregisterCreator(VObjectClass::VControlDialComponent, nullptr);
        factory.VregisterCreator(VObjectClass::VDrawingLabelComponent, nullptr);
        VModelTest::TearDown();
    }

    /** A template item of the type id placed on the page (which owns it). */
    template <typename Item>
    Item& vadd(int32_t typeID, int32_t x, int32_t y, int32_t width, int32_t height)
    {
        auto item = vcreate<Item>(typeID, &page);
        EXPECT_NE(item, nullptr);
        item->VsetBounds(x, y, width, height);
        EXPECT_TRUE(page.VaddChild(item.get()));
        return *item.release();
    }

    bool vexpand(int32_t inputs, int32_t outputs, int32_t bands, const VExpandableControlPanelContainer::NameList* in = nullptr,
                 const VExpandableControlPanelContainer::NameList* out = nullptr)
    {
        return page.VexpandMultiChannelControlElements(inputs, outputs, bands, in, out, inputs, outputs, { &module });
    }

    /** The page's items of one kind in child order. */
    template <typename Item>
    std::vector<Item*> vitems() const
    {
        std::vector<Item*> found;
        int32_t index = 0;
        while (auto* child = page.VgetNextChild(index))
            if (auto* item = dynamic_cast<Item*>(child))
                found.push_back(item);
        return found;
    }

    VExpandableControlPanelContainer page;
    VFakeModule module { 12 };
};

TEST_F(VExpandableControlPanelContainerTest, RepeatedItemsAreLaidOutAndAddressedPerChannel)
{
    using Direction = VExpandableComponent::VChannelDirection;
    // (position, channel, aux) of each control after the expansion, in child order.
    using Cell = std::tuple<int32_t, int32_t, int, int>;
    const struct
    {
        const char* what;
        bool perInput, perOutput, useAux;
        Direction direction;
        int32_t inputs, outputs;
        std::vector<Cell> cells;
    } cases[] = {
        { "per input, horizontal", true, false, false, Direction::horizontal, 4, 4,
          { { 100, 200, 0, 0 }, { 170, 200, 1, 0 }, { 240, 200, 2, 0 }, { 310, 200, 3, 0 } } },
        { "per input, vertical", true, false, false, Direction::vertical, 4, 4,
          { { 100, 200, 0, 0 }, { 100, 250, 1, 0 }, { 100, 300, 2, 0 }, { 100, 350, 3, 0 } } },
        { "per input and output", true, true, false, Direction::horizontal, 2, 3,
          { { 100, 200, 0, 0 }, { 100, 250, 1, 0 }, { 100, 300, 2, 0 },
            { 170, 200, 3, 0 }, { 170, 250, 4, 0 }, { 170, 300, 5, 0 } } },
        { "per input and output by aux", true, true, true, Direction::horizontal, 2, 3,
          { { 100, 200, 0, 0 }, { 100, 250, 0, 1 }, { 100, 300, 0, 2 },
            { 170, 200, 1, 0 }, { 170, 250, 1, 1 }, { 170, 300, 1, 2 } } },
        { "per output of a module without outputs", false, true, false, Direction::horizontal, 4, 0,
          { { 100, 200, 0, 0 }, { 170, 200, 1, 0 }, { 240, 200, 2, 0 }, { 310, 200, 3, 0 } } },
        { "per input and output of a module without outputs", true, true, false, Direction::horizontal, 3, 0,
          { { 100, 200, 0, 0 }, { 170, 200, 1, 0 }, { 240, 200, 2, 0 } } },
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        page.VremoveAllChildren();
        page.VexpandMultiChannelControlElements(0, 0, 0, nullptr, nullptr, 0, 0, {}); // forget the last expansion
        auto& control = vadd<VFakeControl>(vcontrolID, 100, 200, 60, 30);
        control.VsetPerInput(test.perInput);
        control.VsetPerOutput(test.perOutput);
        control.useAux = test.useAux;
        control.VsetChannelDirection(test.direction);
        control.VsetMultiXOffset(10);
        control.VsetMultiYOffset(20);

        ASSERT_TRUE(vexpand(test.inputs, test.outputs, 0));
        const auto controls = vitems<VFakeControl>();
        ASSERT_EQ(controls.size(), test.cells.size());
        for (size_t index = 0; index < controls.size(); ++index)
        {
            const auto* item = controls[index];
            EXPECT_EQ(Cell(item->VgetX(), item->VgetY(), item->channel, item->aux), test.cells[index]) << index;
            EXPECT_EQ(item->VisGeneratedCopy(), index != 0) << index;
            EXPECT_EQ(item->bound, &module) << index;
            EXPECT_EQ(item->moduleID, 12) << index;
            EXPECT_EQ(item->device, 7) << index;
            EXPECT_FALSE(item->onlineDisable) << index;
        }
    }
}

TEST_F(VExpandableControlPanelContainerTest, TheDynamicMaximumFollowsTheInputCountUpToTheParametersOwn)
{
    for (const auto& [definitionMax, expected] : { std::pair { INT_MAX, 9 }, std::pair { 5, 5 } })
    {
        page.VremoveAllChildren();
        page.VexpandMultiChannelControlElements(0, 0, 0, nullptr, nullptr, 0, 0, {});
        auto& control = vadd<VFakeControl>(vcontrolID, 0, 0, 60, 30);
        control.VsetDynamicInputMax(true);
        control.VsetDynamicMaxOffset(2);
        control.definitionMax = definitionMax;
        ASSERT_TRUE(vexpand(8, 1, 0));
        EXPECT_EQ(control.maximum, expected);
        EXPECT_EQ(vitems<VFakeControl>().size(), 1u); // not repeated, only bound
        EXPECT_EQ(control.bound, &module);
    }
}

TEST_F(VExpandableControlPanelContainerTest, LabelsAreExpandedPerCellWithTheInputNames)
{
    auto& label = vadd<VFakeLabel>(vlabelID, 10, 10, 50, 20);
    label.VsetPerInput(true);
    const juce::String first("Mic"), third("Podium");
    const VExpandableControlPanelContainer::NameList names { &first, nullptr, &third };
    ASSERT_TRUE(vexpand(3, 0, 0, &names));
    const auto labels = vitems<VFakeLabel>();
    ASSERT_EQ(labels.size(), 3u);
    const char* expected[] = { "Mic", "", "Podium" };
    for (int32_t row = 0; row < 3; ++row)
    {
        EXPECT_EQ(labels[static_cast<size_t>(row)]->row, row);
        EXPECT_EQ(labels[static_cast<size_t>(row)]->inputName, expected[row]);
    }
    EXPECT_EQ(page.VgetInputNames(), juce::StringArray({ "Mic", "", "Podium" }));
}

TEST_F(VExpandableControlPanelContainerTest, ThePageEndsTenPixelsBeyondItsItems)
{
    auto& control = vadd<VFakeControl>(vcontrolID, 100, 200, 60, 30);
    control.VsetPerInput(true);
    control.VsetMultiXOffset(10);
    vadd<VFakeLabel>(vlabelID, 20, 500, 40, 25); // the lowest item, not repeated
    ASSERT_TRUE(vexpand(4, 4, 0));
    EXPECT_EQ(page.VgetContainerWidth(), 310 + 60 + 10);
    EXPECT_EQ(page.VgetContainerHeight(), 525 + 10);
}

TEST_F(VExpandableControlPanelContainerTest, AnEqualExpansionChangesNothingAndNewNamesRepeatIt)
{
    auto& control = vadd<VFakeControl>(vcontrolID, 0, 0, 60, 30);
    control.VsetPerInput(true);
    const juce::String left("Left"), right("Right");
    const VExpandableControlPanelContainer::NameList names { &left, &right };
    ASSERT_TRUE(vexpand(2, 2, 0, &names, &names));
    const auto first = vitems<VFakeControl>();
    ASSERT_EQ(first.size(), 2u);
    const int bindings = control.bindings;

    ASSERT_TRUE(vexpand(2, 2, 0, &names, &names));
    EXPECT_EQ(vitems<VFakeControl>(), first); // the same copy, not a new one
    EXPECT_EQ(control.bindings, bindings);

    const VExpandableControlPanelContainer::NameList otherOutputs { &right, &left };
    ASSERT_TRUE(vexpand(2, 2, 0, &names, &otherOutputs));
    const auto again = vitems<VFakeControl>();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(control.bindings, bindings + 1);
    EXPECT_EQ(page.VgetOutputNames(), juce::StringArray({ "Right", "Left" }));

    // A smaller expansion leaves no copy of the larger one behind.
    ASSERT_TRUE(vexpand(1, 1, 0));
    EXPECT_EQ(vitems<VFakeControl>().size(), 1u);
}

TEST_F(VExpandableControlPanelContainerTest, TheFirstExpansionBindsTheControlsOfAModuleWithoutChannels)
{
    auto& control = vadd<VFakeControl>(vcontrolID, 0, 0, 60, 30);
    ASSERT_TRUE(vexpand(0, 0, 0));
    EXPECT_EQ(control.bound, &module);
    EXPECT_EQ(control.bindings, 1);
    ASSERT_TRUE(vexpand(0, 0, 0)); // the second one is equal
    EXPECT_EQ(control.bindings, 1);
}

TEST_F(VExpandableControlPanelContainerTest, AControlOfSeveralParametersIsNeitherRepeatedNorBound)
{
    auto& control = vadd<VFakeControl>(vcontrolID, 40, 40, 60, 30);
    control.VsetPerInput(true);
    control.parameterCount = 2;
    control.channel = 5;
    ASSERT_TRUE(vexpand(4, 4, 0));
    EXPECT_EQ(vitems<VFakeControl>().size(), 1u);
    EXPECT_EQ(control.channel, 5);
    EXPECT_EQ(control.bindings, 0);
    EXPECT_EQ(control.moduleID, 12); // its identities still name the module
}

TEST_F(VExpandableControlPanelContainerTest, ControlsFindTheirModuleByNameOnASharedPage)
{
    // Two modules share the page; a control whose module is not among them is bound to none.
    VFakeModule other { 13 };
    auto& found = vadd<VFakeControl>(vcontrolID, 0, 0, 60, 30);
    auto& missing = vadd<VFakeControl>(vcontrolID, 100, 0, 60, 30);
    missing.moduleName = "Absent_0";
    page.VexpandMultiChannelControlElements(1, 1, 0, nullptr, nullptr, 1, 1, { &module, &other });
    // The fake modules have no definition, so only an empty module name finds the first of them.
    EXPECT_EQ(found.bound, &module);
    EXPECT_EQ(missing.bound, nullptr);
    EXPECT_EQ(missing.moduleID, 0);
    EXPECT_EQ(missing.device, 0);
    EXPECT_EQ(missing.bindings, 1);
}

TEST_F(VExpandableControlPanelContainerTest, LimitsBelowTheCountsDisableTheCopiesBeyondThem)
{
    auto& control = vadd<VFakeControl>(vcontrolID, 0, 0, 60, 30);
    control.VsetPerInput(true);
    ASSERT_TRUE(page.VexpandMultiChannelControlElements(4, 0, 0, nullptr, nullptr, 2, 0, { &module }));
    const auto controls = vitems<VFakeControl>();
    ASSERT_EQ(controls.size(), 4u);
    for (size_t index = 0; index < controls.size(); ++index)
        EXPECT_EQ(controls[index]->onlineDisable, index >= 2) << index;
}

TEST_F(VExpandableControlPanelContainerTest, MarkingReachesTheBoundModulesAndTheCopies)
{
    auto& control = vadd<VFakeControl>(vcontrolID, 0, 0, 60, 30);
    control.VsetPerInput(true);
    ASSERT_TRUE(vexpand(3, 3, 0));
    page.VsetModifiedRecursive(false);
    control.VsetModifiedFlag(false);

    page.VmarkExpandedElementsModified();
    const auto controls = vitems<VFakeControl>();
    EXPECT_FALSE(controls[0]->VisModified()); // the template item is not a copy
    EXPECT_TRUE(controls[1]->VisModified());
    EXPECT_TRUE(controls[2]->VisModified());
    EXPECT_FALSE(module.VisModified());

    page.VmarkBoundModulesModified();
    EXPECT_TRUE(module.VisModified());
}

TEST_F(VExpandableControlPanelContainerTest, AReExpansionIsNoUndoStepAndForgetsTheOldCopies)
{
    auto& control = vadd<VFakeControl>(vcontrolID, 0, 0, 60, 30);
    control.VsetPerInput(true);
    page.VclearUndoBuffer();
    ASSERT_TRUE(vexpand(4, 4, 0));
    ASSERT_TRUE(vexpand(2, 2, 0));
    EXPECT_EQ(page.VgetUndoEntryCount(), 0);

    // An edit of a copy is in the history when the next expansion deletes that copy: its entry goes with it,
    // and an undo finds nothing of the copies to bring back.
    ASSERT_TRUE(vexpand(4, 4, 0));
    auto* copy = vitems<VFakeControl>().back();
    page.VpushUndoStart();
    page.VpushUndoBuffer(VUndoEntry::modified, copy);
    const auto entriesWithTheEdit = page.VgetUndoEntryCount();
    ASSERT_TRUE(vexpand(3, 3, 0));
    EXPECT_EQ(page.VgetUndoEntryCount(), entriesWithTheEdit - 1);
    page.VperformUndoAction();
    const auto controls = vitems<VFakeControl>();
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(page.VgetExpandedInputCount(), 3);
    for (size_t index = 0; index < controls.size(); ++index)
        EXPECT_EQ(controls[index]->channel, index) << index;
}

TEST_F(VExpandableControlPanelContainerTest, ACopyTheUserDeletedIsNotBroughtBackByAnUndoAfterAReExpansion)
{
    auto& control = vadd<VFakeControl>(vcontrolID, 0, 0, 60, 30);
    control.VsetPerInput(true);
    ASSERT_TRUE(vexpand(4, 4, 0));
    page.VclearUndoBuffer();
    // The user moves a copy, then deletes it, each an undo step of its own.
    auto* copy = vitems<VFakeControl>().back();
    page.VpushUndoStart();
    page.VpushUndoBuffer(VUndoEntry::modified, copy);
    copy->VsetBounds(300, 300, 60, 30);
    page.VpushUndoStart();
    ASSERT_TRUE(page.VremoveChild(copy));
    ASSERT_EQ(vitems<VFakeControl>().size(), 3u);
    // The template's own edit before the expansion stays undoable.
    page.VpushUndoStart();
    page.VpushUndoBuffer(VUndoEntry::modified, &control);
    control.VsetBounds(5, 0, 60, 30);

    ASSERT_TRUE(vexpand(2, 2, 0));
    ASSERT_EQ(vitems<VFakeControl>().size(), 2u);
    page.VperformUndoAction();
    EXPECT_EQ(control.VgetX(), 0) << "the template's move is taken back";
    page.VperformUndoAction();
    page.VperformUndoAction();
    const auto controls = vitems<VFakeControl>();
    EXPECT_EQ(controls.size(), 2u) << "the deleted copy of the four-channel expansion came back";
    EXPECT_TRUE(page.VisUndoBufferEmpty());
    for (size_t index = 0; index < controls.size(); ++index)
        EXPECT_EQ(controls[index]->channel, index) << index;
}

TEST_F(VExpandableControlPanelContainerTest, ABoundModuleThatIsDestroyedIsForgottenAndOtherModulesRebind)
{
    auto& control = vadd<VFakeControl>(vcontrolID, 0, 0, 60, 30);
    auto other = std::make_unique<VFakeModule>(13);
    page.VexpandMultiChannelControlElements(1, 1, 0, nullptr, nullptr, 1, 1, { &module, other.get() });
    other.reset();
    ASSERT_EQ(page.VgetBoundModules().size(), 2);
    EXPECT_EQ(page.VgetBoundModules()[1], nullptr);
    page.VmarkBoundModulesModified(); // touches only the module still there
    EXPECT_TRUE(module.VisModified());

    // The same counts with another module: the controls are bound to it, not left on the old one.
    VFakeModule replacement { 14 };
    page.VexpandMultiChannelControlElements(1, 1, 0, nullptr, nullptr, 1, 1, { &replacement });
    EXPECT_EQ(control.bound, &replacement);
    EXPECT_EQ(control.moduleID, 14);
}

TEST_F(VExpandableControlPanelContainerTest, NoCopyAddressesAChannelPast255)
{
    const struct
    {
        const char* what;
        bool useAux;
        int32_t inputs, outputs;
        size_t controls;
    } cases[] = {
        { "channel by row and column", false, 20, 20, 256 },
        { "channel by row, aux by column", true, 300, 2, 512 },
        { "within the limit", false, 16, 16, 256 },
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        page.VremoveAllChildren();
        page.VexpandMultiChannelControlElements(0, 0, 0, nullptr, nullptr, 0, 0, {});
        auto& control = vadd<VFakeControl>(vcontrolID, 0, 0, 60, 30);
        control.VsetPerInput(true);
        control.VsetPerOutput(true);
        control.useAux = test.useAux;
        ASSERT_TRUE(vexpand(test.inputs, test.outputs, 0));
        const auto controls = vitems<VFakeControl>();
        EXPECT_EQ(controls.size(), test.controls);
        std::set<std::pair<int, int>> addresses;
        for (const auto* item : controls)
            EXPECT_TRUE(addresses.insert({ item->channel, item->aux }).second)
                << "channel " << int(item->channel) << " aux " << int(item->aux) << " twice";
    }
}
} // namespace
