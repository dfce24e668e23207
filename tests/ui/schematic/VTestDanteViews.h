#pragma once

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VDanteConnectionDetailContainer.h"
#include "model/VIO.h"
#include "model/VLink.h"
#include "model/VModelRegistration.h"
#include "model/VSystemDanteConnectionDetailIO.h"
#include "model/VSystemDanteConnectionDetailLink.h"
#include "support/VFakeDanteSide.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/schematic/VGUICardConnectivityComponent.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailIO.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Two Dante devices of the connection view, each mapped to a discovered device the test drives, shown as blocks
// whose pins and wires the factory makes: the transmitter T (transmit channels as vertical pins along its
// bottom) and the receiver R (receive channels as horizontal pins along its left edge).

/** An editor that answers a channel pin's question for the pin under a display position as the Dante view does:
    for a receive pin the transmit pin whose column holds x, for a transmit pin the receive pin whose row holds y;
    it also selects a pressed pin. */
class VDanteTestEditor : public VRecordingEditor
{
public:
    VGUIIO* VfindIOAtPosition(VGUIIO* askingPin, int32_t x, int32_t y, VGUIIO*& found) override
    {
        VRecordingEditor::VfindIOAtPosition(askingPin, x, y, found);
        found = nullptr;
        const bool wantOutputs = askingPin->VgetDirection() == VIO::input;
        for (auto* block : blocks)
        {
            const int32_t count = wantOutputs ? block->VgetOutputPinCount() : block->VgetInputPinCount();
            for (int32_t index = 0; index < count && found == nullptr; ++index)
            {
                auto* pin = wantOutputs ? block->VgetOutputPoint(index) : block->VgetInputPoint(index);
                if (pin == nullptr || pin == askingPin || pin->VgetOrientation() == VGUISystemDanteConnectionDetailIO::rowOrientation)
                    continue;
                int32_t pinX = 0;
                int32_t pinY = 0;
                pin->VgetContainerPosition(pinX, pinY);
                if (wantOutputs ? (x >= pinX && x < pinX + pin->VgetWidth()) : (y >= pinY && y < pinY + pin->VgetHeight()))
                    found = pin;
            }
        }
        return found;
    }
    void VselectOnlyIO(VGUIIO* pin) override
    {
        VRecordingEditor::VselectOnlyIO(pin);
        pin->VsetSelected(true);
    }

    std::vector<VGUIConnectivityComponent*> blocks;
};

class VDanteViewTest : public ::testing::Test
{
protected:
    static constexpr int32_t connectionDetailID = 702000;
    static constexpr int32_t transmitCount = 4;
    static constexpr int32_t receiveCount = 4;

    static void SetUpTestSuite()
    {
        VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
        VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
    }
    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }

    void SetUp() override
    {
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        auto& factory = VObjectFactory::VgetInstance();
        vregisterModelClasses(factory);
        vregisterDevicesClasses(factory);
        vregisterUIClasses(factory);
        container = std::make_unique<VDanteConnectionDetailContainer>();
        container->VobjectInitialize();
        transmitter = vaddDevice(transmitterSide, 250, 20, 140, 60);
        receiver = vaddDevice(receiverSide, 20, 120, 210, 100);
        ASSERT_TRUE(transmitter != nullptr && receiver != nullptr);
        editor = std::make_unique<VDanteTestEditor>();
        editor->setSize(460, 300);
    }

    void TearDown() override
    {
        editor->blocks.clear();
        blocks.clear();
        editor.reset();
        container.reset();
        vdeliverPostedMessages();
    }

    /** A connection-detail device of the side at the bounds, its channels built, in the container. */
    VDanteConnectionDetailDevice* vaddDevice(VFakeDanteSide& side, int32_t x, int32_t y, int32_t width, int32_t height)
    {
        auto device = vcreateObjectAs<VDanteConnectionDetailDevice>(connectionDetailID, container.get(),
                                                                     static_cast<VDiscoveredDevice*>(&side));
        if (device == nullptr)
            return nullptr;
        const int in = side.numIn, out = side.numOut;
        side.VsendDanteNotice([in, out](VPhysicalDanteDeviceStatusListener& l) { l.VdanteChannelCountChanged(in, out); });
        device->VsetBounds(x, y, width, height);
        auto* raw = device.get();
        if (! container->VaddChild(device.release()))
            return nullptr;
        return raw;
    }

    /** The device's block in the editor with its pins in the orientation (1 vertical, 2 horizontal, 3 rows). */
    VGUICardConnectivityComponent* vshowBlock(VDanteConnectionDetailDevice& device, int32_t orientation)
    {
        auto block = std::make_unique<VGUICardConnectivityComponent>(&device);
        block->VsetOwner(editor.get());
        block->VsetIOOrientation(orientation);
        // Vertical pins hang from the bottom edge (5 px up), horizontal ones sit on the left edge below the caption.
        block->VsetIOPlacement(VBlockPinLayout::left, orientation == 1 ? VBlockPinLayout::bottom : VBlockPinLayout::right);
        if (orientation == 1)
            block->VsetIOOffsets(3, 5);
        block->VobjectInitialize();
        // The editor owns the block, and its wires find it among the editor's children.
        auto* shown = block.release();
        if (! editor->VaddChild(shown))
        {
            delete shown;
            return nullptr;
        }
        shown->VshowInDisplay();
        editor->blocks.push_back(shown);
        blocks.push_back(shown);
        return shown;
    }

    /** T's transmit pins vertical, R's receive pins horizontal; every wire attached. */
    void vshowBoth()
    {
        transmitterBlock = vshowBlock(*transmitter, 1);
        receiverBlock = vshowBlock(*receiver, 2);
        for (auto* block : editor->blocks)
            block->VreConnectGUIComponentLinks();
    }

    VGUISystemDanteConnectionDetailIO* vtransmitPin(int32_t channel) const
    {
        return dynamic_cast<VGUISystemDanteConnectionDetailIO*>(transmitterBlock->VgetOutputPoint(channel));
    }
    VGUISystemDanteConnectionDetailIO* vreceivePin(int32_t channel) const
    {
        return dynamic_cast<VGUISystemDanteConnectionDetailIO*>(receiverBlock->VgetInputPoint(channel));
    }
    VSystemDanteConnectionDetailIO* vreceivePoint(int32_t channel) const
    {
        return dynamic_cast<VSystemDanteConnectionDetailIO*>(receiver->VgetInputPoint(channel));
    }
    VSystemDanteConnectionDetailIO* vtransmitPoint(int32_t channel) const
    {
        return dynamic_cast<VSystemDanteConnectionDetailIO*>(transmitter->VgetOutputPoint(channel));
    }

    /** R's receive pin of the channel made a crosspoint row across the display. */
    VGUISystemDanteConnectionDetailIO* vmakeRow(int32_t channel) const
    {
        auto* row = vreceivePin(channel);
        row->VsetOrientation(VGUISystemDanteConnectionDetailIO::rowOrientation);
        row->VsetSize(300, 12);
        return row;
    }

    /** A point of the row (in its own coordinates) over T's transmit column of the channel. */
    juce::Point<float> voverColumn(VGUISystemDanteConnectionDetailIO& row, int32_t channel) const
    {
        int32_t rowX = 0, rowY = 0, columnX = 0, columnY = 0;
        row.VgetContainerPosition(rowX, rowY);
        vtransmitPin(channel)->VgetContainerPosition(columnX, columnY);
        return { static_cast<float>(columnX - rowX + 2), 4.0f };
    }

    /** The subscription wire of T's transmit channel held by its pin; null when none. */
    VGUISystemDanteConnectionDetailLink* vwireOf(int32_t transmitChannel) const
    {
        auto* pin = transmitterBlock->VgetOutputPoint(transmitChannel);
        return pin != nullptr ? dynamic_cast<VGUISystemDanteConnectionDetailLink*>(pin->VgetOutputLinkView(0)) : nullptr;
    }

    static juce::Image vpaint(juce::Component& component)
    {
        return component.createComponentSnapshot(component.getLocalBounds());
    }

    static void vdeliverChanges() { vdeliverPostedMessages(); }

    VFakeDanteSide transmitterSide { "Stage-Box", 0, transmitCount };
    VFakeDanteSide receiverSide { "Amp-Rack", receiveCount, 0 };
    VScriptedMessageBoxes boxes;
    std::unique_ptr<VDanteConnectionDetailContainer> container;
    VDanteConnectionDetailDevice* transmitter = nullptr;
    VDanteConnectionDetailDevice* receiver = nullptr;
    std::unique_ptr<VDanteTestEditor> editor;
    std::vector<VGUICardConnectivityComponent*> blocks; // the editor's
    VGUICardConnectivityComponent* transmitterBlock = nullptr;
    VGUICardConnectivityComponent* receiverBlock = nullptr;
};
