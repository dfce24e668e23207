#include "ui/schematic/VGUIIO.h"

#include "boxes/VMessageBoxes.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "model/VBaseContainer.h"
#include "model/VConnectivityComponent.h"
#include "model/VIO.h"
#include "model/VLink.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VEditingDisplay.h"
#include "ui/kit/VGUIIOListener.h"
#include "ui/schematic/VGUIConnectivityComponent.h"
#include "ui/schematic/VGUILink.h"

#include <algorithm>

namespace
{
// One pin drag runs at a time in the process: its flag, the pins it carries and the pins it highlights.
bool vpinDragRunning = false;
std::vector<VGUIIO*> vdraggedPins;
std::vector<VGUIIO*> vdropTargets;

constexpr int32_t vsignalLoopMessageID = 163;

using WireList = std::vector<std::unique_ptr<VGUILink>>;

bool vholds(const WireList& wires, const VGUILink* wire)
{
    return std::any_of(wires.begin(), wires.end(), [wire](const auto& held) { return held.get() == wire; });
}

/** Takes the wire out of the list without deleting it: whoever detaches a wire deletes it afterwards. */
bool vrelease(WireList& wires, VGUILink* wire)
{
    const auto found = std::find_if(wires.begin(), wires.end(), [wire](const auto& held) { return held.get() == wire; });
    if (found == wires.end())
        return false;
    found->release();
    wires.erase(found);
    return true;
}

std::vector<VGUILink*> vsnapshot(const WireList& wires)
{
    std::vector<VGUILink*> raw;
    for (const auto& wire : wires)
        raw.push_back(wire.get());
    return raw;
}
} // namespace

VGUIIO::VGUIIO(VComponent* modelToShow) : VGUIComponent(modelToShow), ioModel(dynamic_cast<VIO*>(modelToShow))
{
    if (auto* point = VgetIOModel())
        point->VaddIOListener(this);
}

VGUIIO::~VGUIIO()
{
    std::erase(vdraggedPins, this);
    std::erase(vdropTargets, this);
    // The wires arriving here belong to other pins: they must not reach back into this one.
    if (inputWire != nullptr)
        inputWire->VforgetDestinationBlock();
    for (auto* wire : inOutDestinationWires)
        wire->VforgetDestinationBlock();
    // The wires starting here go with it; each leaves the pin it arrives at first.
    for (auto* list : { &outputWires, &inOutSourceWires })
    {
        auto wires = std::move(*list);
        list->clear();
        for (auto& wire : wires)
            wire->VforgetSourceBlock();
        wires.clear();
    }
    if (auto* point = VgetIOModel())
        point->VremoveIOListener(this);
}

VIO* VGUIIO::VgetIOModel() const noexcept
{
    // The model is set once, at construction, and only ever dropped: the cast made then holds while it is there.
    return VgetDataModel() != nullptr ? ioModel : nullptr;
}

VGUIConnectivityComponent* VGUIIO::VgetBlock() const noexcept
{
    return dynamic_cast<VGUIConnectivityComponent*>(VgetOwner());
}

void VGUIIO::VobjectInitialize()
{
    setInterceptsMouseClicks(true, false);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    inputWire = nullptr;
    dropHighlight = false;
    outputWires.clear();
    inOutSourceWires.clear();
    inOutDestinationWires.clear();
    if (auto* point = VgetIOModel())
    {
        direction = point->VgetDirection();
        const auto makeWires = [this](const juce::OwnedArray<VLink>& links, WireList& wires) {
            for (auto* link : links)
            {
                auto* created = link->VcreateGUIComponent(this);
                if (auto* wire = dynamic_cast<VGUILink*>(created))
                {
                    wire->VsetOwnerPin(*this);
                    wires.emplace_back(wire);
                }
                else
                    delete created;
            }
        };
        if (direction == VIO::output)
            makeWires(point->VgetOutputLinks(), outputWires);
        else if (direction == VIO::inOut)
            makeWires(point->VgetInOutSourceLinks(), inOutSourceWires);
    }
    VGUIComponent::VobjectInitialize();
}

void VGUIIO::VobjectClone(VBaseObject*, bool) const {}

// --- notifiers -----------------------------------------------------------------------------------------------

template <typename Call>
void VGUIIO::vcallIOListeners(Call&& call)
{
    // The last registered first; a listener may leave during its call.
    ioListeners.call(call);
}

void VGUIIO::VtriggerContainerAutoSelectNewComponent(bool) {}
void VGUIIO::VtriggerContainerMultiObjectUndo(bool) {}

void VGUIIO::VtriggerContainerSelectOnly()
{
    vcallIOListeners([](VGUIIOListener& listener) { listener.VIOBeginSelectionChange(); });
    vcallIOListeners([this](VGUIIOListener& listener) { listener.VIOSelectOnly(this); });
    vcallIOListeners([](VGUIIOListener& listener) { listener.VIOEndSelectionChange(); });
}

void VGUIIO::VtriggerContainerToggleSelection()
{
    vcallIOListeners([](VGUIIOListener& listener) { listener.VIOBeginSelectionChange(); });
    vcallIOListeners([this](VGUIIOListener& listener) { listener.VIOToggleSelection(this); });
    vcallIOListeners([](VGUIIOListener& listener) { listener.VIOEndSelectionChange(); });
}

void VGUIIO::VtriggerContainerBeginSelectionChange()
{
    vcallIOListeners([](VGUIIOListener& listener) { listener.VIOBeginSelectionChange(); });
}

void VGUIIO::VtriggerContainerAddToSelection()
{
    vcallIOListeners([this](VGUIIOListener& listener) { listener.VIOAddToSelection(this); });
}

void VGUIIO::VtriggerContainerEndSelectionChange()
{
    vcallIOListeners([](VGUIIOListener& listener) { listener.VIOEndSelectionChange(); });
}

void VGUIIO::VtriggerContainerDeselect()
{
    vcallIOListeners([](VGUIIOListener& listener) { listener.VIOBeginSelectionChange(); });
    vcallIOListeners([this](VGUIIOListener& listener) { listener.VIODeselect(this); });
    vcallIOListeners([](VGUIIOListener& listener) { listener.VIOEndSelectionChange(); });
}

void VGUIIO::VaddIOListener(VGUIIOListener* listener)
{
    if (listener != nullptr)
        ioListeners.add(listener);
}

void VGUIIO::VremoveIOListener(VGUIIOListener* listener)
{
    ioListeners.remove(listener);
}

VGUIIO* VGUIIO::VfindIOAtContainerPosition(int32_t containerX, int32_t containerY)
{
    VGUIIO* found = nullptr;
    vcallIOListeners([&](VGUIIOListener& listener) {
        if (found == nullptr)
            listener.VIOFindAtPosition(this, containerX, containerY, found);
    });
    return found;
}

// --- display -------------------------------------------------------------------------------------------------

VComponent* VGUIIO::VgetOwnerComponent()
{
    if (cachedOwner == nullptr)
        if (auto* view = vgetOwnerView())
            cachedOwner = view->VgetOwnerComponent();
    return cachedOwner;
}

VGUIComponent* VGUIIO::vgetOwnerView()
{
    // The owner is the block view that made the pin and holds it for the pin's life: cast once it is there.
    if (ownerView == nullptr)
        ownerView = dynamic_cast<VGUIComponent*>(VgetOwner());
    return ownerView;
}

VEditingDisplay* VGUIIO::VgetEditor()
{
    // Every pin of a block stands in the block's editor, which the block casts once for all of them.
    auto* view = vgetOwnerView();
    return view != nullptr ? view->VgetEditingDisplay() : nullptr;
}

void VGUIIO::VshowInDisplay()
{
    auto* editor = VgetEditor();
    if (editor == nullptr)
        return;
    for (auto* wire : vsnapshot(outputWires))
    {
        editor->VgetEditingContainer().VaddChild(wire);
        wire->VshowInDisplay();
    }
    for (auto* wire : vsnapshot(inOutSourceWires))
    {
        editor->VgetEditingContainer().VaddChild(wire);
        wire->VshowInDisplay();
    }
}

std::vector<VGUILink*> VGUIIO::vgetAllWires() const
{
    std::vector<VGUILink*> wires = vsnapshot(outputWires);
    for (auto* wire : vsnapshot(inOutSourceWires))
        wires.push_back(wire);
    if (inputWire != nullptr)
        wires.push_back(inputWire);
    for (auto* wire : inOutDestinationWires)
        wires.push_back(wire);
    return wires;
}

void VGUIIO::VremoveFromDisplay()
{
    auto* editor = VgetEditor();
    if (editor == nullptr)
        return;
    const auto wires = vgetAllWires();
    for (auto* wire : wires)
    {
        wire->VremoveFromDisplay();
        vcallIOListeners([wire](VGUIIOListener& listener) { listener.VIOLinkDestroyed(wire); });
        editor->VgetEditingContainer().VremoveChild(wire);
    }
}

void VGUIIO::VrefreshBounds()
{
    repaint();
}

void VGUIIO::VsetDisplayMode(int32_t mode, bool isEditable)
{
    VGUIComponent::VsetDisplayMode(mode, isEditable);
    for (auto& wire : outputWires)
        wire->VsetDisplayMode(mode, isEditable);
    for (auto& wire : inOutSourceWires)
        wire->VsetDisplayMode(mode, isEditable);
}

void VGUIIO::VsetSelected(bool shouldBeSelected)
{
    const bool changed = shouldBeSelected != VisSelected();
    VGUIComponent::VsetSelected(shouldBeSelected);
    if (! changed)
        return;
    for (auto& wire : outputWires)
        wire->VsetSourceMoving(shouldBeSelected);
    for (auto& wire : inOutSourceWires)
        wire->VsetSourceMoving(shouldBeSelected);
    if (inputWire != nullptr)
        inputWire->VsetDestinationMoving(shouldBeSelected);
    for (auto* wire : inOutDestinationWires)
        wire->VsetDestinationMoving(shouldBeSelected);
    setMouseCursor(shouldBeSelected ? juce::MouseCursor::CopyingCursor : juce::MouseCursor::PointingHandCursor);
    repaint();
}

bool VGUIIO::VselectIfInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool whollyInside)
{
    bool any = false;
    for (auto* wire : vsnapshot(outputWires))
        any = wire->VselectIfInRectangle(x1, y1, x2, y2, whollyInside) || any;
    for (auto* wire : vsnapshot(inOutSourceWires))
        any = wire->VselectIfInRectangle(x1, y1, x2, y2, whollyInside) || any;
    return any;
}

void VGUIIO::VupdateSizePositionToDataModel() {}

void VGUIIO::VobtainDataFromModel()
{
    if (auto* point = VgetIOModel())
        direction = point->VgetDirection();
}

void VGUIIO::VdisconnectGUILinks()
{
    const auto wires = vgetAllWires();
    for (auto* wire : wires)
    {
        wire->VdisconnectGUILinks();
        // A wire whose source block was not known is still held here; detached, nobody else holds it.
        vrelease(outputWires, wire);
        vrelease(inOutSourceWires, wire);
        delete wire;
    }
    outputWires.clear();
    inOutSourceWires.clear();
    inputWire = nullptr;
    inOutDestinationWires.clear();
}

// --- wire lists ----------------------------------------------------------------------------------------------

bool VGUIIO::VaddOutputLink(VGUILink* wire)
{
    if (wire != nullptr && ! vholds(outputWires, wire))
        outputWires.emplace_back(wire);
    return true;
}

bool VGUIIO::VaddInOutSourceLink(VGUILink* wire)
{
    if (wire != nullptr && ! vholds(inOutSourceWires, wire))
        inOutSourceWires.emplace_back(wire);
    return true;
}

bool VGUIIO::VaddInOutDestLink(VGUILink* wire)
{
    if (wire != nullptr)
        inOutDestinationWires.addIfNotAlreadyThere(wire);
    return true;
}

bool VGUIIO::VaddInputLink(VGUILink* wire)
{
    if (inputWire == nullptr)
        inputWire = wire;
    return true;
}

bool VGUIIO::VremoveOutputLink(VGUILink* wire)
{
    if (! vrelease(outputWires, wire))
        return false;
    repaint();
    return true;
}

bool VGUIIO::VremoveInOutSourceLink(VGUILink* wire)
{
    if (! vrelease(inOutSourceWires, wire))
        return false;
    repaint();
    return true;
}

bool VGUIIO::VremoveInOutDestLink(VGUILink* wire)
{
    if (! inOutDestinationWires.contains(wire))
        return false;
    inOutDestinationWires.removeFirstMatchingValue(wire);
    repaint();
    return true;
}

bool VGUIIO::VremoveInputLink(VGUILink* wire)
{
    // Only the wire held here is let go: another wire's detach must not cut the one that arrives.
    if (inputWire == wire && wire != nullptr)
    {
        inputWire = nullptr;
        repaint();
    }
    return true;
}

VGUILink* VGUIIO::VgetOutputLinkView(int32_t index) const
{
    return index >= 0 && index < VgetNumOutputLinks() ? outputWires[static_cast<size_t>(index)].get() : nullptr;
}

VGUILink* VGUIIO::VgetInOutSourceLinkView(int32_t index) const
{
    return index >= 0 && index < VgetNumInOutSourceLinks() ? inOutSourceWires[static_cast<size_t>(index)].get()
                                                           : nullptr;
}

// --- links through the point ---------------------------------------------------------------------------------

void VGUIIO::VcreateNewOutputLink(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                  int32_t destinationIndex)
{
    if (auto* point = VgetIOModel())
        point->VcreateNewOutputLink(sourceID, sourceIndex, destinationID, destinationIndex);
}

void VGUIIO::VcreateNewInputAndOutputSourceLink(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                                int32_t destinationIndex)
{
    if (auto* point = VgetIOModel())
        point->VcreateNewInputAndOutputSourceLink(sourceID, sourceIndex, destinationID, destinationIndex);
}

void VGUIIO::VdeleteOutputLink(VLink* link)
{
    if (auto* point = VgetIOModel())
        point->VdeleteOutputLink(link);
}

void VGUIIO::VdeleteInOutLink(VLink* link)
{
    if (auto* point = VgetIOModel())
        point->VdeleteInOutLink(link);
}

VGUILink* VGUIIO::vcreateWire(VLink* link, WireList& wires)
{
    auto* editor = VgetEditor();
    if (VgetIOModel() == nullptr || editor == nullptr || link == nullptr)
        return nullptr;
    auto* created = link->VcreateGUIComponent(this);
    auto* wire = dynamic_cast<VGUILink*>(created);
    if (wire == nullptr)
    {
        delete created;
        return nullptr;
    }
    wire->VsetOwnerPin(*this);
    wires.emplace_back(wire);
    // Routed and shown before the display takes it, which selects it when it selects what is new.
    wire->VreConnectGUILinks();
    wire->VshowInDisplay();
    editor->VgetEditingContainer().VaddChild(wire);
    return wire;
}

void VGUIIO::vdeleteWireOf(VLink* link, WireList& wires)
{
    const auto found = std::find_if(wires.begin(), wires.end(),
                                    [link](const auto& wire) { return wire->VgetDataModel() == link; });
    if (found == wires.end())
        return;
    auto* wire = found->get();
    wire->VremoveFromDisplay();
    wire->VdisconnectGUILinks();
    vrelease(wires, wire);
    vcallIOListeners([wire](VGUIIOListener& listener) { listener.VIOLinkDestroyed(wire); });
    delete wire;
}

void VGUIIO::VinOutSourceLinkAdded(VLink* link, uint16_t, int32_t, uint16_t, int32_t)
{
    vcreateWire(link, inOutSourceWires);
}

void VGUIIO::VoutputLinkAdded(VLink* link, uint16_t, int32_t, uint16_t, int32_t)
{
    vcreateWire(link, outputWires);
}

void VGUIIO::VinOutLinkRemoved(VLink* link)
{
    vdeleteWireOf(link, inOutSourceWires);
}

void VGUIIO::VoutputLinkRemoved(VLink* link)
{
    vdeleteWireOf(link, outputWires);
}

// --- wires ---------------------------------------------------------------------------------------------------

bool VGUIIO::VreConnectGUIIOLinks()
{
    bool all = true;
    const auto reconnect = [&all](const WireList& wires) {
        int32_t number = 0;
        for (auto* wire : vsnapshot(wires))
        {
            if (! wire->VreConnectGUILinks())
            {
                VDEBUG_LOG(debug, "VGUIIO::VreConnectGUIIOLinks: Error reconnecting GUI link number:" + juce::String(number));
                all = false;
            }
            ++number;
        }
    };
    reconnect(outputWires);
    reconnect(inOutSourceWires);
    return all;
}

void VGUIIO::VrefreshLinkRoutes()
{
    for (auto* wire : vsnapshot(outputWires))
        wire->VfollowSourcePoint();
    for (auto* wire : vsnapshot(inOutSourceWires))
        wire->VfollowSourcePoint();
    if (inputWire != nullptr)
        inputWire->VfollowDestinationPoint();
    for (auto* wire : inOutDestinationWires)
        wire->VfollowDestinationPoint();
}

void VGUIIO::VrebuildLinkPaths()
{
    for (auto& wire : outputWires)
        wire->VrebuildPath();
    for (auto& wire : inOutSourceWires)
        wire->VrebuildPath();
}

bool VGUIIO::VisColumnUsedByLinks(int32_t column) const
{
    const auto leaves = [column](const auto& wire) { return wire->VusesSourceColumn(column); };
    return std::any_of(outputWires.begin(), outputWires.end(), leaves)
           || std::any_of(inOutSourceWires.begin(), inOutSourceWires.end(), leaves)
           || (inputWire != nullptr && inputWire->VusesDestinationColumn(column))
           || std::any_of(inOutDestinationWires.begin(), inOutDestinationWires.end(),
                          [column](const auto* wire) { return wire->VusesDestinationColumn(column); });
}

bool VGUIIO::VisRowUsedByLinks(int32_t row) const
{
    const auto leaves = [row](const auto& wire) { return wire->VusesSourceRow(row); };
    return std::any_of(outputWires.begin(), outputWires.end(), leaves)
           || std::any_of(inOutSourceWires.begin(), inOutSourceWires.end(), leaves)
           || (inputWire != nullptr && inputWire->VusesDestinationRow(row))
           || std::any_of(inOutDestinationWires.begin(), inOutDestinationWires.end(),
                          [row](const auto* wire) { return wire->VusesDestinationRow(row); });
}

bool VGUIIO::VfindSignalPath(VGUIConnectivityComponent* target, bool mark, int32_t pass)
{
    if (VgetDirection() != VIO::output)
    {
        auto* block = VgetBlock();
        return block == nullptr || block->VfindSignalPath(target, mark, pass);
    }
    for (auto* wire : vsnapshot(outputWires))
    {
        auto* next = wire->VgetDestinationBlock();
        if (next != nullptr && ! next->VfindSignalPath(target, mark, pass))
        {
            wire->VsetHighlighted(mark);
            return false;
        }
    }
    return true;
}

// --- geometry ------------------------------------------------------------------------------------------------

void VGUIIO::VsetPosition(int32_t newX, int32_t newY)
{
    x = newX;
    y = newY;
    setBounds(x, y, width, height);
}

void VGUIIO::VsetSize(int32_t newWidth, int32_t newHeight)
{
    width = newWidth;
    height = newHeight;
    setBounds(x, y, width, height);
}

void VGUIIO::VapplyOrientationSize()
{
    if (orientation == 1)
        VsetSize(12, 20);
    else if (orientation == 2)
        VsetSize(20, 12);
}

void VGUIIO::VgetContainerPosition(int32_t& containerX, int32_t& containerY) const
{
    containerX = 0;
    containerY = 0;
    if (const auto* block = VgetBlock())
    {
        containerX = block->VgetComponentX() + x;
        containerY = block->VgetComponentY() + y;
    }
}

juce::String VGUIIO::VgetLabel() const
{
    const auto* point = VgetIOModel();
    return point != nullptr ? point->VgetLabel() : juce::String();
}

int32_t VGUIIO::VgetIndex() const noexcept
{
    const auto* point = VgetIOModel();
    return point != nullptr ? point->VgetIndex() : 0;
}

int32_t VGUIIO::VgetDirection()
{
    if (direction == 99)
        if (const auto* point = VgetIOModel())
            direction = point->VgetDirection();
    return direction;
}

void VGUIIO::VgetConnectionAddress(uint16_t& addressCompID, int32_t& number) const
{
    addressCompID = 0;
    number = 0;
    if (const auto* point = VgetIOModel())
    {
        addressCompID = point->VgetComponentCompID();
        number = point->VgetIndex();
    }
}

void VGUIIO::VsetDropHighlight(bool highlight)
{
    dropHighlight = highlight;
    repaint();
}

// --- connecting ----------------------------------------------------------------------------------------------

VPinConnectionRules::PinType VGUIIO::vpinType() const
{
    const auto* point = VgetIOModel();
    return point != nullptr ? VPinConnectionRules::PinType { point->VgetPointType(), point->VgetDirection() }
                            : VPinConnectionRules::PinType { 0, 99 };
}

bool VGUIIO::VcanConnectTo(VPinConnectionRules::PinType other) const
{
    const auto* point = VgetIOModel();
    if (point == nullptr)
        return false;
    return VPinConnectionRules::VcanConnectTo(vpinType(), { point->VisConnected(), inputWire != nullptr }, other);
}

VGUIIO* VGUIIO::vfindPartner(const VGUIIO& dragged) const
{
    if (dragged.dragOffset == 0)
        return const_cast<VGUIIO*>(this);
    const auto* block = VgetBlock();
    const auto* point = VgetIOModel();
    if (block == nullptr || point == nullptr)
        return nullptr;
    const int32_t index = point->VgetIndex() + dragged.dragOffset;
    switch (point->VgetDirection())
    {
        case VIO::input:
        case VIO::inOut: return block->VgetInputPoint(index);
        case VIO::output: return block->VgetOutputPoint(index);
        default: return nullptr;
    }
}

void VGUIIO::VhandleDropItem(VGUIIO* dropped)
{
    if (dropped == nullptr || VgetIOModel() == nullptr || dropped->VgetIOModel() == nullptr)
        return;
    uint16_t targetID = 0;
    int32_t targetNumber = 0;
    uint16_t droppedID = 0;
    int32_t droppedNumber = 0;
    VgetConnectionAddress(targetID, targetNumber);
    dropped->VgetConnectionAddress(droppedID, droppedNumber);
    switch (VPinConnectionRules::VgetDropLink(VgetDirection(), dropped->VgetDirection()))
    {
        case VPinConnectionRules::DropLink::outputLinkFromTarget:
            VcreateNewOutputLink(targetID, targetNumber, droppedID, droppedNumber);
            break;
        case VPinConnectionRules::DropLink::inOutLinkFromTarget:
            VcreateNewInputAndOutputSourceLink(targetID, targetNumber, droppedID, droppedNumber);
            break;
        case VPinConnectionRules::DropLink::outputLinkFromDropped:
            dropped->VcreateNewOutputLink(droppedID, droppedNumber, targetID, targetNumber);
            break;
        case VPinConnectionRules::DropLink::inOutLinkFromDropped:
            dropped->VcreateNewInputAndOutputSourceLink(droppedID, droppedNumber, targetID, targetNumber);
            break;
        case VPinConnectionRules::DropLink::none: break;
    }
}

std::vector<VGUIIO*>& VGUIIO::VgetDraggedPins() noexcept
{
    return vdraggedPins;
}

const std::vector<VGUIIO*>& VGUIIO::VgetDropTargets() noexcept
{
    return vdropTargets;
}

bool VGUIIO::VisPinDragRunning() noexcept
{
    return vpinDragRunning;
}

void VGUIIO::vclearDropHighlights()
{
    VsetDropHighlight(false);
    for (auto* pin : vdropTargets)
        pin->VsetDropHighlight(false);
    vdropTargets.clear();
}

bool VGUIIO::isInterestedInDragSource(const SourceDetails& details)
{
    const auto* data = VDragAndDropData::VfromDescription(details.description);
    auto* block = VgetBlock();
    if (! VisEditable() || data == nullptr || data->VgetKind() != VDragAndDropData::draggedPinsKind || block == nullptr)
        return false;
    const auto* dragged = static_cast<const std::vector<VGUIIO*>*>(data->VgetPayload());
    if (dragged == nullptr || dragged->empty())
    {
        VsetDropHighlight(true);
        return true;
    }

    // The rules see plain values: every pin of the target's side, by index, and every dragged pin with a point.
    const auto describe = [](VGUIIO& pin) {
        VPinConnectionRules::Pin described;
        pin.VgetConnectionAddress(described.componentID, described.number);
        described.type = pin.vpinType();
        const auto* point = pin.VgetIOModel();
        described.state = { point != nullptr && point->VisConnected(), pin.inputWire != nullptr };
        described.dragOffset = pin.dragOffset;
        return described;
    };
    const auto target = describe(*this);
    const bool outputSide = VgetDirection() == VIO::output;
    std::vector<VPinConnectionRules::Pin> sideValues;
    const int32_t sideCount = outputSide ? block->VgetOutputPinCount() : block->VgetInputPinCount();
    std::vector<bool> present;
    for (int32_t index = 0; index < sideCount; ++index)
    {
        auto* pin = outputSide ? block->VgetOutputPoint(index) : block->VgetInputPoint(index);
        present.push_back(pin != nullptr && pin->VgetIOModel() != nullptr);
        sideValues.push_back(present.back() ? describe(*pin) : VPinConnectionRules::Pin {});
    }
    std::vector<const VPinConnectionRules::Pin*> side;
    for (size_t index = 0; index < sideValues.size(); ++index)
        side.push_back(present[index] ? &sideValues[index] : nullptr);
    std::vector<VPinConnectionRules::Pin> draggedValues;
    for (auto* pin : *dragged)
        if (pin != nullptr && pin->VgetIOModel() != nullptr)
            draggedValues.push_back(describe(*pin));
    std::vector<const VPinConnectionRules::Pin*> draggedPointers;
    for (const auto& value : draggedValues)
        draggedPointers.push_back(&value);

    std::vector<int32_t> partners;
    if (! VPinConnectionRules::VmatchDraggedPins(target, side, draggedPointers, partners))
        return false;
    // Only an accepted hover lists its targets, each once; a later hover replaces them.
    for (auto* pin : vdropTargets)
        if (pin != this)
            pin->VsetDropHighlight(false);
    vdropTargets.clear();
    for (const auto number : partners)
    {
        auto* partner = outputSide ? block->VgetOutputPoint(number) : block->VgetInputPoint(number);
        if (partner != nullptr && std::find(vdropTargets.begin(), vdropTargets.end(), partner) == vdropTargets.end())
            vdropTargets.push_back(partner);
    }
    VsetDropHighlight(true);
    for (auto* pin : vdropTargets)
        pin->VsetDropHighlight(true);
    return true;
}

void VGUIIO::itemDragExit(const SourceDetails&)
{
    vclearDropHighlights();
}

void VGUIIO::itemDropped(const SourceDetails& details)
{
    const auto* data = VDragAndDropData::VfromDescription(details.description);
    auto* block = VgetBlock();
    if (! VisEditable() || data == nullptr || data->VgetKind() != VDragAndDropData::draggedPinsKind || block == nullptr)
        return;
    vpinDragRunning = false;
    block->VtriggerContainerMultiObjectUndo(true);
    const auto* payload = static_cast<const std::vector<VGUIIO*>*>(data->VgetPayload());
    const std::vector<VGUIIO*> dragged = payload != nullptr ? *payload : std::vector<VGUIIO*> {};
    const auto finish = [this, block, &dragged]() {
        block->VtriggerContainerMultiObjectUndo(false);
        vclearDropHighlights();
        for (auto* pin : dragged)
            if (pin != nullptr)
                pin->VtriggerContainerDeselect();
    };
    if (dragged.empty() || dragged.front() == nullptr)
    {
        finish();
        return;
    }

    auto* firstBlock = dragged.front()->VgetBlock();
    if (VgetDirection() != VIO::inOut && firstBlock != nullptr)
    {
        const bool intoThis = VgetDirection() != VIO::output;
        auto* source = intoThis ? firstBlock : block;
        auto* destination = intoThis ? block : firstBlock;
        if (! destination->VcheckSignalLoop(source, true, VConnectivityComponent::VnextFeedbackLoopStamp()))
        {
            vshowWarningBox(vgetMessage(vsignalLoopMessageID));
            destination->VcheckSignalLoop(source, false, VConnectivityComponent::VnextFeedbackLoopStamp());
            finish();
            return;
        }
    }

    block->VtriggerContainerAutoSelectNewComponent(true);
    int32_t targetX = 0;
    int32_t targetY = 0;
    int32_t firstX = 0;
    int32_t firstY = 0;
    VgetContainerPosition(targetX, targetY);
    dragged.front()->VgetContainerPosition(firstX, firstY);
    std::vector<VGUIIO*> order = dragged;
    if (VPinConnectionRules::VdropsInReverse(targetY, firstY, VgetDirection()))
        std::reverse(order.begin(), order.end());
    for (auto* pin : order)
    {
        if (pin == nullptr || pin->VgetIOModel() == nullptr)
            continue;
        if (auto* partner = vfindPartner(*pin))
            partner->VhandleDropItem(pin);
    }
    block->VtriggerContainerAutoSelectNewComponent(false);
    finish();
}

// --- mouse and paint -----------------------------------------------------------------------------------------

void VGUIIO::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || ! event.mods.isLeftButtonDown())
        return;
    const bool toggle = event.mods.isCtrlDown();
    vcallIOListeners([](VGUIIOListener& listener) { listener.VIOBeginSelectionChange(); });
    vcallIOListeners([this, toggle](VGUIIOListener& listener) {
        if (toggle)
            listener.VIOToggleSelection(this);
        else
            listener.VIOSelectOnly(this);
    });
    vcallIOListeners([](VGUIIOListener& listener) { listener.VIOEndSelectionChange(); });
}

void VGUIIO::mouseDrag(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown() || vpinDragRunning)
        return;
    vpinDragRunning = true;
    auto* block = VgetBlock();
    if (block == nullptr || VgetIOModel() == nullptr)
        return;
    vdraggedPins.clear();
    block->VgetSelectedIOPointInfo(VgetDirection());
    VDragAndDropData::Ptr data(new VDragAndDropData(VDragAndDropData::draggedPinsKind));
    data->VsetPayload(&vdraggedPins);
    startDragging(juce::var(data.get()), this, juce::ScaledImage(), true);
}

void VGUIIO::mouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        vpinDragRunning = false;
}

void VGUIIO::dragOperationEnded(const juce::DragAndDropTarget::SourceDetails& details)
{
    // The drag image takes the mouse, so the release may reach no pin at all: the drag ends here in any case.
    vpinDragRunning = false;
    VDragAndDropContainer::dragOperationEnded(details);
}

bool VGUIIO::hitTest(int hitX, int hitY)
{
    return hitX >= 0 && hitX <= width && hitY >= 0 && hitY <= height;
}

void VGUIIO::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFFFF0000));
}
