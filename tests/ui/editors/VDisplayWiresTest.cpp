// The display over real block, pin and wire views: a DSP schematic of two gains shown in an editor, once through
// the plain block, pin and wire views and once through the schematic's own DSP kinds the factory registers.

#include "compiler/VCompilerTestSupport.h"
#include "core/object/VObjectFactory.h"
#include "model/VIO.h"
#include "model/VLink.h"
#include "support/VTestLogCapture.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VDisplayTestSupport.h"
#include "ui/kit/VGUIThumb.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/schematic/VGUIDSPIO.h"
#include "ui/schematic/VGUIDSPLink.h"
#include "ui/schematic/VGUIDSPModuleComponent.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"
#include "ui/schematic/VGUIModuleConnectivityComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// With the plain views, the schematic's own kinds of blocks, pins and wires are shown by the bases while the test
// runs.
const std::initializer_list<VObjectClass> vblockClasses { VObjectClass::VGUIDSPModuleComponent,
                                                          VObjectClass::VGUIDSPIOModuleComponent };
const std::initializer_list<VObjectClass> vpinClasses { VObjectClass::VGUIDSPIO, VObjectClass::VGUIDSPLocalAudioIO,
                                                        VObjectClass::VGUIDSPLocalLogicIO,
                                                        VObjectClass::VGUIDSPLocalControlIO };
const std::initializer_list<VObjectClass> vwireClasses { VObjectClass::VGUIDSPLink, VObjectClass::VGUIDSPLocalAudioLink,
                                                         VObjectClass::VGUIDSPLocalLogicLink,
                                                         VObjectClass::VGUIDSPLocalControlLink };

VComponent* vmodelOf(void* subject)
{
    return dynamic_cast<VComponent*>(static_cast<VBaseObject*>(subject));
}

enum class VViewKinds
{
    plainViews,
    dspViews
};

/** Gains A at (40, 40) and B at (300, 80) with two channels each, output n of A wired to input n of B, shown in
    an editor of the schematic through the views of the parameter's kind. */
class VDisplayWiresTest : public VCompilerTest, public testing::WithParamInterface<VViewKinds>
{
protected:
    void SetUp() override
    {
        VCompilerTest::SetUp();
        vloadSharedGUIResources();
        auto& factory = VObjectFactory::VgetInstance();
        vregisterUIClasses(factory);
        if (GetParam() == VViewKinds::plainViews)
        {
            for (auto objectClass : vblockClasses)
                factory.VregisterCreator(objectClass, [](void* model) -> VBaseObject* {
                    return new VGUIModuleConnectivityComponent(vmodelOf(model));
                });
            for (auto objectClass : vpinClasses)
                factory.VregisterCreator(objectClass, [](void* model) -> VBaseObject* { return new VGUIIO(vmodelOf(model)); });
            for (auto objectClass : vwireClasses)
                factory.VregisterCreator(objectClass, [](void* model) -> VBaseObject* { return new VGUILink(vmodelOf(model)); });
        }

        schematic = vmakeSchematic();
        ASSERT_NE(schematic, nullptr);
        a = vaddModule(*schematic, 5, 2, 2, "A");
        b = vaddModule(*schematic, 5, 2, 2, "B");
        ASSERT_TRUE(a != nullptr && b != nullptr);
        a->VsetBounds(40, 40, 100, 40);
        b->VsetBounds(300, 80, 100, 40);
        ASSERT_TRUE(vwire(*a, 0, *b, 0) && vwire(*a, 1, *b, 1));
        editor = std::make_unique<VBaseEditor>(schematic.get());
        editor->setSize(500, 300);
        editor->VaddSelectableDisplayListener(&listener);
        editor->VrebuildFromModel();
    }

    void TearDown() override
    {
        editor.reset();
        schematic.reset();
        auto& factory = VObjectFactory::VgetInstance();
        for (auto list : { vblockClasses, vpinClasses, vwireClasses })
            for (auto objectClass : list)
                factory.VregisterCreator(objectClass, nullptr);
        vregisterUIClasses(factory);
    }

    VGUIConnectivityComponent* vblockOf(const VComponent& module) const
    {
        auto* view = dynamic_cast<VGUIConnectivityComponent*>(editor->VgetChildByCompID(module.VgetCompID()));
        return view != nullptr && view->VgetDataModel() == &module ? view : nullptr;
    }

    /** The wire of A's output to B's input of that channel, as A's output pin holds it. */
    VGUILink* vwireOf(int32_t channel) const
    {
        auto* block = vblockOf(*a);
        auto* pin = block != nullptr ? block->VgetOutputPoint(channel) : nullptr;
        return pin != nullptr && pin->VgetNumOutputLinks() == 1 ? pin->VgetOutputLinkView(0) : nullptr;
    }

    int vwireComponents() const
    {
        int count = 0;
        for (auto* child : editor->getChildren())
            count += dynamic_cast<VGUILink*>(child) != nullptr ? 1 : 0;
        return count;
    }

    std::unique_ptr<VSchematicContainer> schematic;
    VDSPModuleComponent* a = nullptr;
    VDSPModuleComponent* b = nullptr;
    VRecordingSelectionListener listener;
    std::unique_ptr<VBaseEditor> editor;
};
} // namespace

INSTANTIATE_TEST_SUITE_P(ViewKinds, VDisplayWiresTest, testing::Values(VViewKinds::plainViews, VViewKinds::dspViews),
                         [](const testing::TestParamInfo<VViewKinds>& paramInfo) {
                             return paramInfo.param == VViewKinds::plainViews ? std::string("PlainViews")
                                                                         : std::string("DSPViews");
                         });

TEST_P(VDisplayWiresTest, ARebuildShowsEveryWireAttachedToTheNewBlocksPins)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass == 0 ? "first rebuild" : "rebuilt over the views shown");
        auto* blockA = vblockOf(*a);
        auto* blockB = vblockOf(*b);
        ASSERT_TRUE(blockA != nullptr && blockB != nullptr);
        EXPECT_EQ(editor->VgetChildCount(), 2) << "wires are no children of the display's container";
        EXPECT_EQ(vwireComponents(), 2);
        for (int32_t channel = 0; channel < 2; ++channel)
        {
            auto* wire = vwireOf(channel);
            ASSERT_NE(wire, nullptr);
            EXPECT_EQ(wire->getParentComponent(), editor.get());
            EXPECT_EQ(wire->VgetSourceBlock(), blockA);
            // B's view did not exist when A's pins made the wire: the rebuild attaches its far end.
            EXPECT_EQ(wire->VgetDestinationBlock(), blockB);
            EXPECT_EQ(blockB->VgetInputPoint(channel)->VgetInputLinkView(), wire);
            EXPECT_NE(wire->VgetRoute().VgetKind(), VLinkRoute::notRouted) << "routed once both ends are known";
            EXPECT_TRUE(wire->getBounds().intersects(blockB->getBounds().expanded(20)));
        }
        editor->VrebuildFromModel();
    }
}

TEST_P(VDisplayWiresTest, ABlockTakenFromTheSchematicTakesItsWiresOffTheDisplay)
{
    editor->VselectOnlyLink(vwireOf(0));
    ASSERT_TRUE(schematic->VremoveChild(a));
    EXPECT_EQ(editor->VgetChildCount(), 1);
    EXPECT_EQ(vwireComponents(), 0);
    EXPECT_TRUE(editor->VgetSelectedLinks().isEmpty());
    auto* blockB = vblockOf(*b);
    ASSERT_NE(blockB, nullptr);
    for (int32_t channel = 0; channel < 2; ++channel)
        EXPECT_EQ(blockB->VgetInputPoint(channel)->VgetInputLinkView(), nullptr);
    editor->VrebuildFromModel();
    EXPECT_EQ(editor->VgetChildCount(), 1);
}

TEST_P(VDisplayWiresTest, ABlockWhoseWireFindsNoPinIsNamedAndTheOthersStillReconnect)
{
    // The second link now names an input that B does not have.
    a->VgetOutputPoint(1)->VgetOutputLinks().getFirst()->VsetDestinationIndex(7);
    VLogCapture log(VDebugLogLevel::debug);
    editor->VreConnectGUIChildComponentLinks();
    EXPECT_TRUE(log.Vcontains("VSelectableDisplay::VreConnectGUIChildComponentLinks: Error connecting component ID:"
                              + juce::String(a->VgetCompID()) + " Component Name:A"))
        << log.Vtext();
    EXPECT_EQ(log.VcountPrefix("VSelectableDisplay::VreConnectGUIChildComponentLinks:"), 1) << "B reconnected";
    EXPECT_EQ(vblockOf(*b)->VgetInputPoint(0)->VgetInputLinkView(), vwireOf(0)) << "A's other wire too";
    // The wire no longer reaches the pin it held: neither is left pointing at the other.
    EXPECT_EQ(vblockOf(*b)->VgetInputPoint(1)->VgetInputLinkView(), nullptr);
    EXPECT_EQ(vwireOf(1)->VgetDestinationBlock(), nullptr);
}

TEST_P(VDisplayWiresTest, PinsAndWiresShowTheSelectionTheDisplayKeeps)
{
    auto* blockA = vblockOf(*a);
    auto* wire0 = vwireOf(0);
    auto* wire1 = vwireOf(1);
    ASSERT_TRUE(blockA != nullptr && wire0 != nullptr && wire1 != nullptr);
    if (GetParam() == VViewKinds::dspViews)
    {
        EXPECT_NE(dynamic_cast<VGUIDSPModuleComponent*>(blockA), nullptr);
        EXPECT_NE(dynamic_cast<VGUIDSPIO*>(blockA->VgetInputPoint(0)), nullptr);
        EXPECT_NE(dynamic_cast<VGUIDSPLink*>(wire0), nullptr);
    }

    // A block selected takes its pins along, so that the wires follow its moves.
    editor->VselectOnlyComponent(blockA);
    EXPECT_TRUE(blockA->VisSelected());
    ASSERT_EQ(editor->VgetSelectedIOs().size(), 4);
    for (auto* pin : editor->VgetSelectedIOs())
        EXPECT_TRUE(pin->VisSelected());
    EXPECT_TRUE(wire0->VisSourceMoving());

    // Select only on a wire (a click on it) clears the blocks and their pins.
    const auto pins = editor->VgetSelectedIOs();
    listener.selectionChanges.clear();
    wire0->VtriggerContainerSelectOnly();
    EXPECT_TRUE(editor->VgetSelectedComponents().isEmpty());
    EXPECT_TRUE(editor->VgetSelectedIOs().isEmpty());
    EXPECT_FALSE(blockA->VisSelected());
    for (auto* pin : pins)
        EXPECT_FALSE(pin->VisSelected());
    EXPECT_FALSE(wire0->VisSourceMoving());
    EXPECT_EQ(editor->VgetSelectedLinks(), juce::Array<VGUILink*> { wire0 });
    EXPECT_TRUE(wire0->VisSelected());
    EXPECT_EQ(listener.selectionChanges.size(), 1u);

    // Ctrl on a second wire adds it; on the first takes it away alone.
    wire1->VtriggerContainerToggleSelection();
    EXPECT_TRUE(wire0->VisSelected() && wire1->VisSelected());
    wire0->VtriggerContainerToggleSelection();
    EXPECT_FALSE(wire0->VisSelected());
    EXPECT_EQ(editor->VgetSelectedLinks(), juce::Array<VGUILink*> { wire1 });

    // A pin selected alone clears the wire; clearing shows everything unselected.
    auto* pin = blockA->VgetInputPoint(0);
    editor->VselectOnlyIO(pin);
    EXPECT_FALSE(wire1->VisSelected());
    EXPECT_TRUE(pin->VisSelected());
    editor->VclearSelection();
    EXPECT_FALSE(pin->VisSelected());
    EXPECT_TRUE(editor->VgetSelectedIOs().isEmpty());
}

TEST_P(VDisplayWiresTest, WiresJoinAndLeaveTheDisplayWithoutBeingItsOwn)
{
    auto* wire = vwireOf(0);
    ASSERT_NE(wire, nullptr);

    EXPECT_TRUE(editor->VremoveChild(wire));
    EXPECT_EQ(wire->getParentComponent(), nullptr);
    EXPECT_EQ(vwireOf(0), wire) << "still its pin's";
    wire->VtriggerContainerSelectOnly();
    EXPECT_TRUE(editor->VgetSelectedLinks().isEmpty()) << "no longer listened to";

    // Taken while new views are selected: whole, both ends following.
    editor->VsetAutoSelectNewComponent(true);
    EXPECT_TRUE(editor->VaddChild(wire));
    editor->VsetAutoSelectNewComponent(false);
    EXPECT_EQ(wire->getParentComponent(), editor.get());
    EXPECT_EQ(editor->VgetSelectedLinks(), juce::Array<VGUILink*> { wire });
    EXPECT_TRUE(wire->VisSelected() && wire->VisWholeSelected());
    EXPECT_TRUE(wire->VisSourceMoving() && wire->VisDestinationMoving());
    // Selected whole in an editor, it shows the red handles of its bends.
    const auto corner = wire->VgetRoute().VgetCorners()[0];
    const auto handleColour = [&] { return editor->createComponentSnapshot(editor->getLocalBounds()).getPixelAt(corner.x, corner.y); };
    EXPECT_EQ(handleColour(), juce::Colour(0xFFFF0000));
    editor->VclearSelection();
    EXPECT_NE(handleColour(), juce::Colour(0xFFFF0000)) << "deselected: no handles";

    // A display that shows no links takes none and gives none up.
    editor->VsetShowLinks(false);
    EXPECT_FALSE(editor->VremoveChild(wire));
    EXPECT_EQ(wire->getParentComponent(), editor.get());
    editor->VsetShowLinks(true);
    EXPECT_TRUE(editor->VremoveChild(wire));
    editor->VsetShowLinks(false);
    EXPECT_FALSE(editor->VaddChild(wire));
    EXPECT_EQ(wire->getParentComponent(), nullptr);
}

TEST_P(VDisplayWiresTest, BlocksJoinAboveTheBlocksAndBelowTheWiresAndTheirHandles)
{
    // Wire 0 taken again while new views are selected shows the handles of its bends.
    auto* wire = vwireOf(0);
    ASSERT_NE(wire, nullptr);
    ASSERT_TRUE(editor->VremoveChild(wire));
    editor->VsetAutoSelectNewComponent(true);
    ASSERT_TRUE(editor->VaddChild(wire));
    editor->VsetAutoSelectNewComponent(false);

    // A block that comes while wires and handles are shown, with a wire of its own.
    auto* c = vaddModule(*schematic, 5, 2, 2, "C");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(vwire(*b, 0, *c, 0));
    auto* blockC = vblockOf(*c);
    ASSERT_NE(blockC, nullptr);

    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass == 0 ? "as they came" : "rebuilt");
        const auto& children = editor->getChildren();
        EXPECT_TRUE(std::is_partitioned(children.begin(), children.end(),
                                        [](const juce::Component* child) { return ! child->isAlwaysOnTop(); }));
        juce::Array<juce::Component*> underneath;
        int wires = 0;
        int handles = 0;
        for (auto* child : children)
        {
            if (! child->isAlwaysOnTop())
                underneath.add(child);
            wires += dynamic_cast<VGUILink*>(child) != nullptr ? 1 : 0;
            handles += dynamic_cast<VGUIThumb*>(child) != nullptr && child->isAlwaysOnTop() ? 1 : 0;
        }
        EXPECT_EQ(underneath, (juce::Array<juce::Component*> { vblockOf(*a), vblockOf(*b), vblockOf(*c) }))
            << "the blocks in display order, under everything on top";
        EXPECT_EQ(wires, 3);
        if (pass == 0)
        {
            EXPECT_GT(handles, 0) << "the handles stay on top with the wires";
        }
        editor->VrebuildFromModel();
    }
}

TEST_P(VDisplayWiresTest, WhatAnUndoPutsBackArrivesSelectedWithItsWireAttached)
{
    editor->VselectOnlyComponent(vblockOf(*a));
    editor->VcontainerUndoStarted();
    auto* c = vaddModule(*schematic, 5, 2, 2, "C");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(vwire(*b, 0, *c, 0));
    editor->VcontainerUndoFinished();

    auto* blockC = vblockOf(*c);
    ASSERT_NE(blockC, nullptr);
    auto* pin = vblockOf(*b)->VgetOutputPoint(0);
    ASSERT_EQ(pin->VgetNumOutputLinks(), 1);
    auto* wire = pin->VgetOutputLinkView(0);
    EXPECT_EQ(editor->VgetSelectedComponents(), juce::Array<VGUISizableComponent*> { blockC })
        << "what was selected before the undo is not";
    EXPECT_EQ(editor->VgetSelectedLinks(), juce::Array<VGUILink*> { wire });
    EXPECT_EQ(wire->getParentComponent(), editor.get());
    EXPECT_EQ(wire->VgetDestinationBlock(), blockC);
    EXPECT_EQ(blockC->VgetInputPoint(0)->VgetInputLinkView(), wire);
}

TEST_P(VDisplayWiresTest, TheRealMouseOnAWireSelectsItAndClearsTheBlocks)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    vstartTestWindowSystem();
    juce::Component window;
    window.addAndMakeVisible(*editor);
    ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 500, 300 }));
    ASSERT_TRUE(vmovePointerInto(*editor)) << "the window takes the pointer";
    auto* blockA = vblockOf(*a);
    auto* blockB = vblockOf(*b);
    auto* wire = vwireOf(0);
    ASSERT_TRUE(blockA != nullptr && blockB != nullptr && wire != nullptr);
    editor->VselectOnlyComponent(blockA);
    editor->VaddComponentToSelection(blockB);

    // On the wire's first run, halfway between A's output and the wire's first corner.
    const auto start = wire->VgetRoute().VgetSourceEnd();
    const auto corner = wire->VgetRoute().VgetCorners()[0];
    const auto screen = editor->localPointToGlobal(juce::Point<int>((start.x + corner.x) / 2, start.y));
    ASSERT_TRUE(vrunXdotool({ "mousemove", "--sync", juce::String(screen.x), juce::String(screen.y), "sleep", "0.05",
                              "click", "1", "sleep", "0.1" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return wire->VisSelected(); })) << "the click selected the wire";
    EXPECT_EQ(editor->VgetSelectedLinks(), juce::Array<VGUILink*> { wire });
    EXPECT_TRUE(editor->VgetSelectedComponents().isEmpty());
    EXPECT_FALSE(blockA->VisSelected() || blockB->VisSelected());
    window.removeFromDesktop();
    window.removeChildComponent(editor.get());
}
