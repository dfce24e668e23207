#pragma once

#include "compiler/VCompilerTestSupport.h"
#include "core/object/VObjectClass.h"
#include "core/object/VObjectFactory.h"
#include "model/VIO.h"
#include "model/VLink.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"
#include "ui/schematic/VGUIModuleConnectivityComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A DSP schematic shown in a recording editor with the plain block, pin and wire views, so that the bases are
// tested alone: unless a test asks for the DSP kinds, the factory makes no views for the DSP points and links, and
// the fixture gives every point and link without a view a plain pin or wire, as the block and the pin would
// through the factory.

/** Answers a warning as scripted and looks at the views while it is open (the loop's wires are marked then). */
class VLoopWatchingBoxes : public VScriptedMessageBoxes
{
public:
    std::function<void()> whileOpen;

    bool VpresentModalBox(const VMessageBoxRequest& request, VMessageBoxAnswer& answer) override
    {
        if (whileOpen)
            whileOpen();
        return VScriptedMessageBoxes::VpresentModalBox(request, answer);
    }
};

/** A recording editor that also keeps the display's own selection, as the views rely on for a gesture (a pressed
    pin becomes the selected pin, a pressed wire the selected wire, a bend is dragged out of the only selected
    wire), and drives the selected wires through the move protocol (VbeginMove, VapplyMove with the offsets since
    the press, VendMove). The editing displays themselves come with the editors. */
class VTestSchematicEditor : public VRecordingEditor
{
public:
    using VRecordingEditor::VRecordingEditor;

    void VselectOnlyIO(VGUIIO* pin) override
    {
        VRecordingEditor::VselectOnlyIO(pin);
        VBaseEditor::VselectOnlyIO(pin);
    }
    void VaddIOToSelection(VGUIIO* pin) override
    {
        VRecordingEditor::VaddIOToSelection(pin);
        VBaseEditor::VaddIOToSelection(pin);
    }
    void VdeselectIO(VGUIIO* pin) override
    {
        VRecordingEditor::VdeselectIO(pin);
        VBaseEditor::VdeselectIO(pin);
    }
    void VforgetIO(VGUIIO* pin) override
    {
        VRecordingEditor::VforgetIO(pin);
        VBaseEditor::VforgetIO(pin);
    }
    void VselectOnlyLink(VGUILink* wire) override
    {
        VRecordingEditor::VselectOnlyLink(wire);
        VBaseEditor::VselectOnlyLink(wire);
    }
    void VaddLinkToSelection(VGUILink* wire) override
    {
        VRecordingEditor::VaddLinkToSelection(wire);
        VBaseEditor::VaddLinkToSelection(wire);
    }
    void VforgetLink(VGUILink* wire) override
    {
        VRecordingEditor::VforgetLink(wire);
        VBaseEditor::VforgetLink(wire);
    }
    void VbeginMoveSelection() override
    {
        VRecordingEditor::VbeginMoveSelection();
        for (auto* wire : VgetSelectedLinks())
            wire->VbeginMove();
    }
    void VmoveSelectionBy(int32_t dx, int32_t dy, int32_t dw, int32_t dh) override
    {
        VRecordingEditor::VmoveSelectionBy(dx, dy, dw, dh);
        for (auto* wire : VgetSelectedLinks())
            wire->VapplyMove(dx / 10 * 10, dy / 10 * 10, 0, 0, true);
    }
    void VendMoveSelection() override
    {
        VRecordingEditor::VendMoveSelection();
        for (auto* wire : VgetSelectedLinks())
            wire->VendMove();
    }

    VGUIIO* VselectedPin() const { return VgetSelectedIOs().isEmpty() ? nullptr : VgetSelectedIOs().getLast(); }
    VGUILink* VselectedWire() const { return VgetSelectedLinks().isEmpty() ? nullptr : VgetSelectedLinks().getLast(); }
};

class VSchematicViewTest : public VCompilerTest
{
protected:
    static constexpr int32_t gainModuleID = 5;

    void SetUp() override
    {
        VCompilerTest::SetUp();
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        vregisterUIClasses(VObjectFactory::VgetInstance());
        if (! vshowsDSPKinds())
            vforgetDSPPinsAndWires(VObjectFactory::VgetInstance());
        schematic = vmakeSchematic();
        ASSERT_NE(schematic, nullptr);
        editor = std::make_unique<VTestSchematicEditor>();
        editor->setSize(800, 600);
    }

    void TearDown() override
    {
        blocks.clear();
        editor.reset();
        schematic.reset();
        vregisterUIClasses(VObjectFactory::VgetInstance());
    }

    /** Whether the factory makes the DSP kinds of pins and wires (true) or the plain ones (false). */
    virtual bool vshowsDSPKinds() const { return false; }

    /** The DSP kinds of pins and wires leave the factory, as before they were built. */
    static void vforgetDSPPinsAndWires(VObjectFactory& factory)
    {
        using C = VObjectClass;
        for (const auto id : { C::VGUIDSPIO, C::VGUIDSPLocalAudioIO, C::VGUIDSPLocalLogicIO, C::VGUIDSPLocalControlIO,
                               C::VGUIDSPLink, C::VGUIDSPLocalAudioLink, C::VGUIDSPLocalLogicLink,
                               C::VGUIDSPLocalControlLink })
            factory.VregisterCreator(id, nullptr);
    }

    /** A gain module with `channels` inputs and outputs at (x, y), 100 wide. */
    VDSPModuleComponent* vaddGain(int32_t channels, int32_t x, int32_t y, const juce::String& name)
    {
        auto* module = vaddModule(*schematic, gainModuleID, channels, channels, name);
        if (module != nullptr)
            module->VsetBounds(x, y, 100, 40);
        return module;
    }

    /** The block view of the module in the editor, its pins made, shown; the editor owns it. */
    VGUIModuleConnectivityComponent* vshowBlock(VDSPModuleComponent& module)
    {
        auto block = std::make_unique<VGUIModuleConnectivityComponent>(&module);
        block->VsetOwner(editor.get());
        block->VobjectInitialize();
        const auto fill = [&block](bool inputs, int32_t count) {
            for (int32_t index = 0; index < count; ++index)
            {
                auto* point = inputs ? vinputPointOf(*block, index) : voutputPointOf(*block, index);
                if (point == nullptr || (inputs ? block->VgetInputPoint(index) : block->VgetOutputPoint(index)) != nullptr)
                    continue;
                auto* pin = new VGUIIO(point);
                pin->VsetOwner(block.get());
                pin->VobjectInitialize();
                if (inputs)
                    block->VinsertInputPointView(index, pin);
                else
                    block->VinsertOutputPointView(index, pin);
            }
        };
        fill(true, module.VgetNumInIO());
        fill(false, module.VgetNumOutIO());
        auto* shown = block.release();
        if (! editor->VaddChild(shown))
        {
            delete shown;
            return nullptr;
        }
        shown->VshowInDisplay();
        blocks.push_back(shown);
        return shown;
    }

    /** Every link of the shown blocks' outputs gets a plain wire when its pin holds none. */
    void vshowWires()
    {
        for (auto& block : blocks)
            for (int32_t index = 0; index < block->VgetOutputPinCount(); ++index)
                if (auto* pin = block->VgetOutputPoint(index))
                    for (auto* link : pin->VgetIOModel()->VgetOutputLinks())
                        if (vwireOf(*link) == nullptr)
                            vshowWire(*pin, *link);
    }

    VGUILink* vshowWire(VGUIIO& pin, VLink& link)
    {
        auto* wire = new VGUILink(&link);
        wire->VsetOwner(&pin);
        wire->VobjectInitialize();
        pin.VaddOutputLink(wire);
        editor->VaddChild(wire);
        wire->VreConnectGUILinks();
        wire->VshowInDisplay();
        return wire;
    }

    /** The wire view of the link among the shown blocks' output pins; null when none. */
    VGUILink* vwireOf(const VLink& link) const
    {
        for (const auto& block : blocks)
            for (int32_t index = 0; index < block->VgetOutputPinCount(); ++index)
                if (auto* pin = block->VgetOutputPoint(index))
                    for (int32_t wire = 0; wire < pin->VgetNumOutputLinks(); ++wire)
                        if (pin->VgetOutputLinkView(wire)->VgetDataModel() == &link)
                            return pin->VgetOutputLinkView(wire);
        return nullptr;
    }

    /** The drag of the pins, as the pin drag hands it to the targets. */
    static juce::DragAndDropTarget::SourceDetails vpinDrag(const std::vector<VGUIIO*>& pins, VDragAndDropData::Ptr& data)
    {
        VGUIIO::VgetDraggedPins() = pins;
        data = new VDragAndDropData(VDragAndDropData::draggedPinsKind);
        data->VsetPayload(&VGUIIO::VgetDraggedPins());
        return { juce::var(data.get()), pins.empty() ? nullptr : pins.front(), {} };
    }

    static VIO* vinputPointOf(VGUIConnectivityComponent& block, int32_t index)
    {
        auto* module = dynamic_cast<VConnectivityComponent*>(block.VgetDataModel());
        return module != nullptr ? module->VgetInputPoint(index) : nullptr;
    }
    static VIO* voutputPointOf(VGUIConnectivityComponent& block, int32_t index)
    {
        auto* module = dynamic_cast<VConnectivityComponent*>(block.VgetDataModel());
        return module != nullptr ? module->VgetOutputPoint(index) : nullptr;
    }

    static juce::Image vpaint(juce::Component& component)
    {
        return component.createComponentSnapshot(component.getLocalBounds());
    }

    VScriptedMessageBoxes boxes;
    std::unique_ptr<VSchematicContainer> schematic;
    std::unique_ptr<VTestSchematicEditor> editor;
    std::vector<VGUIModuleConnectivityComponent*> blocks; // the editor's

    /** The block's view leaves the editor, which deletes it. */
    void vremoveBlock(size_t index)
    {
        editor->VremoveChild(blocks[index]);
        blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(index));
    }
};

