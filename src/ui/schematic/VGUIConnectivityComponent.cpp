#include "ui/schematic/VGUIConnectivityComponent.h"

#include "core/log/VDebugLog.h"
#include "model/VConnectivityComponent.h"
#include "model/VIO.h"
#include "model/VSizableComponent.h"
#include "ui/kit/VFontHeights.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"
#include "ui/schematic/VSchematicChildren.h"
#include "ui/schematic/VSignalLoopSearch.h"

#include <algorithm>

VGUIConnectivityComponent::VGUIConnectivityComponent(VComponent* modelToShow) : VGUINamedComponent(modelToShow) {}

VGUIConnectivityComponent::~VGUIConnectivityComponent()
{
    VSchematicChildren::VnoteBlockChange();
    // The pins go first: their wires may still be attached to pins of this block.
    for (auto& pin : inputPins)
        pin.reset();
    for (auto& pin : outputPins)
        pin.reset();
}

void VGUIConnectivityComponent::parentHierarchyChanged()
{
    VSchematicChildren::VnoteBlockChange();
    VGUINamedComponent::parentHierarchyChanged();
}

VConnectivityComponent* VGUIConnectivityComponent::VgetConnectivityModel() const noexcept
{
    return dynamic_cast<VConnectivityComponent*>(VgetDataModel());
}

int32_t VGUIConnectivityComponent::vvisitCount(int32_t count, const PinArray& pins) noexcept
{
    return std::min({ count, static_cast<int32_t>(pins.size()), VBlockPinLayout::maxPinsPerSide });
}

template <typename Visit>
void VGUIConnectivityComponent::vforEachPin(Visit&& visit) const
{
    for (int32_t index = 0; index < vvisitCount(numberOfInputs, inputPins); ++index)
        if (auto* pin = inputPins[static_cast<size_t>(index)].get())
            visit(*pin, true);
    for (int32_t index = 0; index < vvisitCount(numberOfOutputs, outputPins); ++index)
        if (auto* pin = outputPins[static_cast<size_t>(index)].get())
            visit(*pin, false);
}

std::unique_ptr<VGUIIO> VGUIConnectivityComponent::vcreatePin(VIO& point)
{
    auto* created = point.VcreateGUIComponent(this);
    auto* pin = dynamic_cast<VGUIIO*>(created);
    if (pin == nullptr)
    {
        delete created;
        return nullptr;
    }
    pin->VsetOwnerView(*this);
    pin->VsetOrientation(layout.orientation);
    pin->VapplyOrientationSize();
    return std::unique_ptr<VGUIIO>(pin);
}

void VGUIConnectivityComponent::vinsertPin(PinArray& pins, int32_t index, std::unique_ptr<VGUIIO> pin)
{
    if (pin != nullptr)
        pin->VaddIOListener(this);
    if (index < 0 || index >= static_cast<int32_t>(pins.size()))
        pins.push_back(std::move(pin));
    else
        pins.insert(pins.begin() + index, std::move(pin));
}

void VGUIConnectivityComponent::vreadPointCounts(const VConnectivityComponent* block) noexcept
{
    numberOfInputs = block != nullptr && layout.inputPlacement != VBlockPinLayout::noPins ? block->VgetNumInIO() : 0;
    numberOfOutputs =
        block != nullptr && layout.outputPlacement != VBlockPinLayout::noPins ? block->VgetNumOutIO() : 0;
}

void VGUIConnectivityComponent::VobjectInitialize()
{
    highlightedInputs = 0;
    highlightedOutputs = 0;
    auto* block = VgetConnectivityModel();
    vreadPointCounts(block);
    inputPins.clear();
    outputPins.clear();
    if (block != nullptr)
    {
        const auto makeSide = [this, block](bool inputs, int32_t count, PinArray& pins) {
            for (int32_t index = 0; index < VBlockPinLayout::VlimitPinCount(count); ++index)
            {
                auto* point = inputs ? block->VgetInputPoint(index) : block->VgetOutputPoint(index);
                if (point == nullptr)
                    continue;
                if (auto pin = vcreatePin(*point))
                    vinsertPin(pins, index, std::move(pin));
            }
        };
        makeSide(true, numberOfInputs, inputPins);
        makeSide(false, numberOfOutputs, outputPins);
    }
    vupdateMinimumSize();
    VGUINamedComponent::VobjectInitialize();
}

void VGUIConnectivityComponent::vupdateMinimumSize()
{
    const auto minimum = layout.VgetMinimumSize(numberOfInputs, numberOfOutputs, VgetSizeHintWidth(),
                                                VgetSizeHintHeight(), VgetExtraHeight());
    VsetMinimumSize(minimum.x, minimum.y);
}

void VGUIConnectivityComponent::VsetIOOffsets(int32_t horizontal, int32_t vertical) noexcept
{
    layout.horizontalOffset = horizontal;
    layout.verticalOffset = vertical;
}

void VGUIConnectivityComponent::VsetIOPlacement(int32_t inputPlacement, int32_t outputPlacement) noexcept
{
    layout.inputPlacement = inputPlacement;
    layout.outputPlacement = outputPlacement;
}

void VGUIConnectivityComponent::VsetHighlightedCounts(int32_t inputs, int32_t outputs) noexcept
{
    highlightedInputs = inputs;
    highlightedOutputs = outputs;
}

// --- pins ----------------------------------------------------------------------------------------------------

VGUIIO* VGUIConnectivityComponent::VgetInputPoint(int32_t index) const
{
    if (index < 0 || index > numberOfInputs || index >= static_cast<int32_t>(inputPins.size()))
        return nullptr;
    return inputPins[static_cast<size_t>(index)].get();
}

VGUIIO* VGUIConnectivityComponent::VgetOutputPoint(int32_t index) const
{
    if (index < 0 || index > numberOfOutputs || index >= static_cast<int32_t>(outputPins.size()))
        return nullptr;
    return outputPins[static_cast<size_t>(index)].get();
}

void VGUIConnectivityComponent::VinsertInputPointView(int32_t index, VGUIIO* pin)
{
    vinsertPin(inputPins, index, std::unique_ptr<VGUIIO>(pin));
}

void VGUIConnectivityComponent::VinsertOutputPointView(int32_t index, VGUIIO* pin)
{
    vinsertPin(outputPins, index, std::unique_ptr<VGUIIO>(pin));
}

void VGUIConnectivityComponent::vremovePin(PinArray& pins, VGUIIO* pin)
{
    if (pin == nullptr)
        return;
    pin->VremoveIOListener(this);
    if (pin->getParentComponent() == this)
    {
        VcallListeners([pin](VGUIComponentListener& listener) { listener.VforgetIO(pin); });
        removeChildComponent(pin);
    }
    const auto found = std::find_if(pins.begin(), pins.end(), [pin](const auto& held) { return held.get() == pin; });
    if (found != pins.end())
        pins.erase(found); // deletes it
    else
        delete pin;
}

void VGUIConnectivityComponent::VremoveInputPointView(VGUIIO* pin)
{
    vremovePin(inputPins, pin);
}

void VGUIConnectivityComponent::VremoveOutputPointView(VGUIIO* pin)
{
    vremovePin(outputPins, pin);
}

VGUIIO* VGUIConnectivityComponent::VgetInputPointAtPosition(int32_t positionY) const
{
    const auto index = layout.VgetInputIndexAtPosition(positionY, numberOfInputs, static_cast<int32_t>(inputPins.size()));
    return index < 0 ? nullptr : inputPins[static_cast<size_t>(index)].get();
}

VGUIIO* VGUIConnectivityComponent::VgetOutputPointAtPosition(int32_t positionX) const
{
    const auto index =
        layout.VgetOutputIndexAtPosition(positionX, numberOfOutputs, static_cast<int32_t>(outputPins.size()));
    return index < 0 ? nullptr : outputPins[static_cast<size_t>(index)].get();
}

// --- positions -----------------------------------------------------------------------------------------------

bool VGUIConnectivityComponent::vpinPosition(const PinArray& pins, int32_t index, int32_t& pointX, int32_t& pointY) const
{
    if (index < 0 || index >= static_cast<int32_t>(pins.size()) || pins[static_cast<size_t>(index)] == nullptr)
        return false;
    const auto& pin = *pins[static_cast<size_t>(index)];
    pointX = VgetComponentX() + pin.VgetX();
    pointY = VgetComponentY() + pin.VgetY();
    return true;
}

bool VGUIConnectivityComponent::VgetInputPointContainerPosition(int32_t index, int32_t& pointX, int32_t& pointY) const
{
    if (! vpinPosition(inputPins, index, pointX, pointY))
    {
        VDEBUG_LOG(debug, "VGUIConnectivityComponent::VgetInputPointContainerPosition: Error getting input Point index:"
                              + juce::String(index));
        return false;
    }
    const auto point = VBlockPinLayout::VgetInputAttachPoint(
        { VgetComponentX(), VgetComponentY() }, inputPins[static_cast<size_t>(index)]->VgetPinBounds());
    pointX = point.x;
    pointY = point.y;
    return true;
}

bool VGUIConnectivityComponent::VgetOutputPointContainerPosition(int32_t index, int32_t& pointX, int32_t& pointY) const
{
    if (! vpinPosition(outputPins, index, pointX, pointY))
    {
        VDEBUG_LOG(debug,
                   "VGUIConnectivityComponent::VgetOutputPointContainerPosition: Error getting Output Point index:"
                       + juce::String(index));
        return false;
    }
    const auto point = VBlockPinLayout::VgetOutputAttachPoint(
        { VgetComponentX(), VgetComponentY() }, outputPins[static_cast<size_t>(index)]->VgetPinBounds());
    pointX = point.x;
    pointY = point.y;
    return true;
}

bool VGUIConnectivityComponent::VgetInputPointContainerStartPosition(int32_t index, int32_t& pointX, int32_t& pointY) const
{
    if (vpinPosition(inputPins, index, pointX, pointY))
        return true;
    VDEBUG_LOG(debug, "VGUIConnectivityComponent::VgetInputPointContainerStartPosition: Error getting input Point index:"
                          + juce::String(index));
    return false;
}

bool VGUIConnectivityComponent::VgetOutputPointContainerStartPosition(int32_t index, int32_t& pointX, int32_t& pointY) const
{
    if (vpinPosition(outputPins, index, pointX, pointY))
        return true;
    VDEBUG_LOG(debug,
               "VGUIConnectivityComponent::VgetOutputPointContainerStartPosition: Error getting Output Point index:"
                   + juce::String(index));
    return false;
}

// --- wire ends -----------------------------------------------------------------------------------------------

namespace
{
VGUIIO* vpinAt(const std::vector<std::unique_ptr<VGUIIO>>& pins, int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(pins.size()))
        return nullptr;
    return pins[static_cast<size_t>(index)].get();
}
} // namespace

void VGUIConnectivityComponent::VconnectInputPoint(int32_t index, VGUILink* wire)
{
    if (auto* pin = vpinAt(inputPins, index))
        pin->VaddInputLink(wire);
    else
        VDEBUG_LOG(debug, "VGUIConnectivityComponent::VconnectInputPoint: Error conencting Input Point index:"
                              + juce::String(index) + " Available points:" + juce::String(inputPins.size()));
}

void VGUIConnectivityComponent::VconnectInOutDestPoint(int32_t index, VGUILink* wire)
{
    if (auto* pin = vpinAt(inputPins, index))
        pin->VaddInOutDestLink(wire);
    else
        VDEBUG_LOG(debug, "VGUIConnectivityComponent::VconnectInOutDestPoint: Error conencting INOUT Point index:"
                              + juce::String(index));
}

void VGUIConnectivityComponent::VdisconnectInputPoint(int32_t index, VGUILink* wire)
{
    if (auto* pin = vpinAt(inputPins, index))
        pin->VremoveInputLink(wire);
    else
        VDEBUG_LOG(debug, "VGUIConnectivityComponent::VdisconnectInputPoint: Error disconnecting Input Point index:"
                              + juce::String(index));
}

void VGUIConnectivityComponent::VdisconnectInOutDestPoint(int32_t index, VGUILink* wire)
{
    auto* pin = vpinAt(inputPins, index);
    if (pin == nullptr || ! pin->VremoveInOutDestLink(wire))
        VDEBUG_LOG(debug, "VGUIConnectivityComponent::VdisconnectInOutDestPoint: Error disconnecting Output Point index:"
                              + juce::String(index));
}

void VGUIConnectivityComponent::VdisconnectInOutSourcePoint(int32_t index, VGUILink* wire)
{
    auto* pin = vpinAt(inputPins, index);
    if (pin == nullptr || ! pin->VremoveInOutSourceLink(wire))
        VDEBUG_LOG(debug,
                   "VGUIConnectivityComponent::VdisconnectInOutSourcePoint: Error disconnecting Output Point index:"
                       + juce::String(index));
}

void VGUIConnectivityComponent::VdisconnectOutputPoint(int32_t index, VGUILink* wire)
{
    auto* pin = vpinAt(outputPins, index);
    if (pin == nullptr || ! pin->VremoveOutputLink(wire))
        VDEBUG_LOG(debug, "VGUIConnectivityComponent::VdisconnectOutputPoint: Error disconnecting Output Point index:"
                              + juce::String(index));
}

// --- other services ------------------------------------------------------------------------------------------

void VGUIConnectivityComponent::VgetSelectedIOPointInfo(int32_t direction)
{
    if (direction < VIO::input || direction > VIO::inOut)
    {
        VDEBUG_LOG(debug, "VGUIConnectivityComponent::VgetSelectedIOPointInfo: Error invalid IO Behavior :"
                              + juce::String(direction));
        return;
    }
    const bool inputs = direction != VIO::output;
    const auto& pins = inputs ? inputPins : outputPins;
    const auto count = vvisitCount(inputs ? numberOfInputs : numberOfOutputs, pins);
    int32_t first = -1;
    for (int32_t index = 0; index < count; ++index)
    {
        auto* pin = pins[static_cast<size_t>(index)].get();
        if (pin == nullptr || ! pin->VisSelected() || pin->VgetIOModel() == nullptr)
            continue;
        if (first < 0)
            first = index;
        pin->VsetDragOffset(index - first);
        VGUIIO::VgetDraggedPins().push_back(pin);
    }
}

bool VGUIConnectivityComponent::VreConnectGUIComponentLinks()
{
    bool connected = true;
    for (int32_t index = 0; index < vvisitCount(numberOfOutputs, outputPins); ++index)
        if (auto* pin = outputPins[static_cast<size_t>(index)].get(); pin != nullptr && ! pin->VreConnectGUIIOLinks())
        {
            connected = false;
            VDEBUG_LOG(debug, "VGUIConnectivityComponent::VreConnectGUIComponentLinks: Error conencting GUI Output "
                              "Point index:"
                                  + juce::String(index));
        }
    for (int32_t index = 0; index < vvisitCount(numberOfInputs, inputPins); ++index)
        if (auto* pin = inputPins[static_cast<size_t>(index)].get(); pin != nullptr && ! pin->VreConnectGUIIOLinks())
        {
            connected = false;
            VDEBUG_LOG(debug, "VGUIConnectivityComponent::VreConnectGUIComponentLinks: Error conencting Input Point "
                              "index:"
                                  + juce::String(index));
        }
    return connected;
}

void VGUIConnectivityComponent::VrefreshPointLinks()
{
    for (int32_t index = 0; index < vvisitCount(numberOfOutputs, outputPins); ++index)
        if (auto* pin = outputPins[static_cast<size_t>(index)].get())
            pin->VrebuildLinkPaths();
    for (int32_t index = 0; index < vvisitCount(numberOfInputs, inputPins); ++index)
        if (auto* pin = inputPins[static_cast<size_t>(index)].get())
            pin->VrebuildLinkPaths();
}

bool VGUIConnectivityComponent::VcheckSignalLoop(VGUIConnectivityComponent* source, bool mark, int32_t pass)
{
    auto* destinationModel = VgetConnectivityModel();
    auto* sourceModel = source != nullptr ? source->VgetConnectivityModel() : nullptr;
    if (destinationModel == nullptr || sourceModel == nullptr)
        return true;
    juce::Array<VLink*> loop;
    if (VSignalLoopSearch::VcheckSignalLoop(*sourceModel, *destinationModel, loop))
        return true;
    VfindSignalPath(source, mark, pass);
    return false;
}

bool VGUIConnectivityComponent::VfindSignalPath(VGUIConnectivityComponent* target, bool mark, int32_t pass)
{
    if (visitMark == pass)
        return true;
    visitMark = pass;
    if (target == this)
        return false;
    for (int32_t index = 0; index < vvisitCount(numberOfOutputs, outputPins); ++index)
        if (auto* pin = outputPins[static_cast<size_t>(index)].get(); pin != nullptr
                                                                       && ! pin->VfindSignalPath(target, mark, pass))
            return false;
    return true;
}

// --- routing -------------------------------------------------------------------------------------------------

juce::Rectangle<int32_t> VGUIConnectivityComponent::VgetRoutingBounds() const
{
    return VgetHeldBounds();
}

int32_t VGUIConnectivityComponent::VgetInputPinCount() const
{
    return static_cast<int32_t>(inputPins.size());
}

int32_t VGUIConnectivityComponent::VgetOutputPinCount() const
{
    return static_cast<int32_t>(outputPins.size());
}

bool VGUIConnectivityComponent::visRowUsed(const PinArray& pins, int32_t rowY) const
{
    return std::any_of(pins.begin(), pins.end(), [rowY](const auto& pin) { return pin != nullptr && pin->VisRowUsedByLinks(rowY); });
}

bool VGUIConnectivityComponent::visColumnUsed(const PinArray& pins, int32_t columnX) const
{
    return std::any_of(pins.begin(), pins.end(),
                       [columnX](const auto& pin) { return pin != nullptr && pin->VisColumnUsedByLinks(columnX); });
}

bool VGUIConnectivityComponent::VisOutputRowUsed(int32_t rowY) const
{
    return visRowUsed(outputPins, rowY);
}

bool VGUIConnectivityComponent::VisOutputColumnUsed(int32_t columnX) const
{
    return visColumnUsed(outputPins, columnX);
}

bool VGUIConnectivityComponent::VisInputRowUsed(int32_t rowY) const
{
    return visRowUsed(inputPins, rowY);
}

bool VGUIConnectivityComponent::VisInputColumnUsed(int32_t columnX) const
{
    return visColumnUsed(inputPins, columnX);
}

// --- display -------------------------------------------------------------------------------------------------

void VGUIConnectivityComponent::VshowInDisplay()
{
    vforEachPin([this](VGUIIO& pin, bool) {
        if (pin.getParentComponent() != this)
            addAndMakeVisible(pin);
    });
    vforEachPin([](VGUIIO& pin, bool) { pin.VshowInDisplay(); });
    VobtainDataFromModel();
    const auto bounds = VgetHeldBounds();
    setBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

void VGUIConnectivityComponent::VremoveFromDisplay()
{
    vforEachPin([this](VGUIIO& pin, bool) {
        pin.VremoveFromDisplay();
        if (pin.getParentComponent() == this)
        {
            auto* forgotten = &pin;
            VcallListeners([forgotten](VGUIComponentListener& listener) { listener.VforgetIO(forgotten); });
            removeChildComponent(forgotten);
        }
    });
    VcreateThumbs(false);
}

void VGUIConnectivityComponent::VrefreshBounds()
{
    VshowInDisplay();
    const auto bounds = VgetHeldBounds();
    setBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    VplaceThumbs();
    repaint();
}

void VGUIConnectivityComponent::VsetDisplayMode(int32_t mode, bool isEditable)
{
    VGUINamedComponent::VsetDisplayMode(mode, isEditable);
    vforEachPin([mode, isEditable](VGUIIO& pin, bool) { pin.VsetDisplayMode(mode, isEditable); });
}

void VGUIConnectivityComponent::VsetSelected(bool shouldBeSelected)
{
    const bool changed = shouldBeSelected != VisSelected();
    VGUINamedComponent::VsetSelected(shouldBeSelected);
    if (! changed)
        return;
    vforEachPin([this, shouldBeSelected](VGUIIO& pin, bool) {
        auto* each = &pin;
        VcallListeners([each, shouldBeSelected](VGUIComponentListener& listener) {
            if (shouldBeSelected)
                listener.VaddIOToSelection(each);
            else
                listener.VdeselectIO(each);
        });
    });
}

bool VGUIConnectivityComponent::VselectIfInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                                     bool whollyInside)
{
    const bool blockHit = VGUINamedComponent::VselectIfInRectangle(x1, y1, x2, y2, whollyInside);
    bool any = blockHit;
    const juce::Point<int32_t> blockPosition { VgetComponentX(), VgetComponentY() };
    vforEachPin([&](VGUIIO& pin, bool) {
        const auto box = pin.VgetPinBounds() + blockPosition;
        const bool inside = box.getX() >= x1 && box.getRight() <= x2 && box.getY() >= y1 && box.getBottom() <= y2;
        const auto within = [](int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; };
        const bool xOverlap = box.getX() <= x2 && box.getRight() >= x1;
        const bool yOverlap = box.getY() <= y2 && box.getBottom() >= y1;
        const bool crossed = ! whollyInside
                             && (((within(x1, box.getX(), box.getRight()) || within(x2, box.getX(), box.getRight()))
                                  && yOverlap)
                                 || ((within(y1, box.getY(), box.getBottom()) || within(y2, box.getY(), box.getBottom()))
                                     && xOverlap));
        if (blockHit || inside || crossed)
        {
            any = true;
            auto* each = &pin;
            VcallListeners([each](VGUIComponentListener& listener) { listener.VaddIOToSelection(each); });
        }
    });
    vforEachPin([&](VGUIIO& pin, bool inputs) {
        if ((! inputs || pin.VgetDirection() == VIO::inOut) && pin.VselectIfInRectangle(x1, y1, x2, y2, whollyInside))
            any = true;
    });
    return any;
}

void VGUIConnectivityComponent::VbeginMove()
{
    VGUINamedComponent::VbeginMove();
    vforEachPin([](VGUIIO& pin, bool) { pin.setVisible(false); });
}

void VGUIConnectivityComponent::VendMove()
{
    VGUINamedComponent::VendMove();
    vforEachPin([](VGUIIO& pin, bool) { pin.setVisible(true); });
}

void VGUIConnectivityComponent::VupdateSizePositionToDataModel()
{
    if (auto* sizable = VgetSizableModel())
    {
        const auto bounds = VgetHeldBounds();
        sizable->VsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    }
}

void VGUIConnectivityComponent::VdisconnectGUILinks()
{
    vforEachPin([](VGUIIO& pin, bool) { pin.VdisconnectGUILinks(); });
}

// --- rebuild -------------------------------------------------------------------------------------------------

void VGUIConnectivityComponent::vdiscardPin(bool inputs, std::unique_ptr<VGUIIO> pin)
{
    if (pin == nullptr)
        return;
    pin->VremoveFromDisplay();
    pin->VdisconnectGUILinks();
    auto* raw = pin.release();
    auto& pins = inputs ? inputPins : outputPins;
    vremovePin(pins, raw); // not in the array any more: deleted there
}

bool VGUIConnectivityComponent::vreConstructIOPoints(bool inputs, int32_t count, PinArray& pins,
                                                     std::vector<VGUIIO*>& reused, bool& changed)
{
    count = VBlockPinLayout::VlimitPinCount(count);
    if (static_cast<int32_t>(pins.size()) == count
        && (count < 1
            || std::all_of(pins.begin(), pins.end(),
                           [](const auto& pin) { return pin == nullptr || pin->VgetDataModel() != nullptr; })))
        return true;

    PinArray old = std::move(pins);
    pins.clear();
    changed = true;
    auto* block = VgetConnectivityModel();
    if (block == nullptr)
    {
        for (auto& pin : old)
            vdiscardPin(inputs, std::move(pin));
        return true;
    }

    size_t scan = 0;
    for (int32_t index = 0; index < count; ++index)
    {
        auto* point = inputs ? block->VgetInputPoint(index) : block->VgetOutputPoint(index);
        if (point == nullptr)
        {
            VDEBUG_LOG(debug, "VGUIConnectivityComponent::vreConstructIOPoints: Datamodel array has nullpot");
            // The pins not yet visited stay, unreached, until the next rebuild finds them.
            for (; scan < old.size(); ++scan)
                if (old[scan] != nullptr)
                    pins.push_back(std::move(old[scan]));
            return false;
        }
        while (scan < old.size() && (old[scan] == nullptr || old[scan]->VgetDataModel() == nullptr))
        {
            vdiscardPin(inputs, std::move(old[scan]));
            ++scan;
        }
        if (scan < old.size() && old[scan]->VgetDataModel() == point)
        {
            reused.push_back(old[scan].get());
            pins.push_back(std::move(old[scan]));
            ++scan;
            continue;
        }
        auto pin = vcreatePin(*point);
        if (pin == nullptr)
            VDEBUG_LOG(debug, "VGUIConnectivityComponent::vreConstructIOPoints: Error creating GUI IO object");
        vinsertPin(pins, index, std::move(pin));
    }
    for (; scan < old.size(); ++scan)
        vdiscardPin(inputs, std::move(old[scan]));
    return true;
}

void VGUIConnectivityComponent::VobtainDataFromModel()
{
    auto* block = VgetConnectivityModel();
    if (block == nullptr)
    {
        VGUINamedComponent::VobtainDataFromModel();
        return;
    }
    std::vector<VGUIIO*> reused;
    bool changed = false;
    if (layout.inputPlacement != VBlockPinLayout::noPins
        && ! vreConstructIOPoints(true, block->VgetNumInIO(), inputPins, reused, changed))
    {
        VDEBUG_LOG(debug, "VGUIConnectivityComponent::VobtainDataFromModel: Error reconstructing input array");
        return;
    }
    if (layout.outputPlacement != VBlockPinLayout::noPins
        && ! vreConstructIOPoints(false, block->VgetNumOutIO(), outputPins, reused, changed))
    {
        VDEBUG_LOG(debug, "VGUIConnectivityComponent::VobtainDataFromModel: Error reconstructing output array");
        return;
    }
    vreadPointCounts(block);
    vupdateMinimumSize();
    VGUINamedComponent::VobtainDataFromModel();
    if (changed)
    {
        VshowInDisplay();
        resized();
        for (auto* pin : reused)
            pin->VrefreshLinkRoutes();
    }
}

// --- layout and paint ----------------------------------------------------------------------------------------

void VGUIConnectivityComponent::vlayoutPins()
{
    std::vector<VBlockPinLayout::PinSlot> inputSlots;
    std::vector<VBlockPinLayout::PinSlot> outputSlots;
    const auto slotsOf = [this](const PinArray& pins, int32_t count, bool inputs,
                                std::vector<VBlockPinLayout::PinSlot>& slots) {
        for (int32_t index = 0; index < vvisitCount(count, pins); ++index)
        {
            const auto* pin = pins[static_cast<size_t>(index)].get();
            slots.push_back({ pin != nullptr, pin != nullptr ? pin->VgetPinBounds() : juce::Rectangle<int32_t>(),
                              pin != nullptr && VgoesLastOnItsSide(*pin, inputs) });
        }
    };
    slotsOf(inputPins, numberOfInputs, true, inputSlots);
    slotsOf(outputPins, numberOfOutputs, false, outputSlots);
    layout.VlayoutPins({ getWidth(), getHeight() }, { VgetMinWidth(), VgetMinHeight() }, inputSlots, outputSlots);
    const auto apply = [](PinArray& pins, const std::vector<VBlockPinLayout::PinSlot>& slots) {
        for (size_t index = 0; index < slots.size(); ++index)
            if (auto* pin = pins[index].get())
            {
                const auto& bounds = slots[index].bounds;
                if (bounds.getWidth() != pin->VgetWidth() || bounds.getHeight() != pin->VgetHeight())
                    pin->VsetSize(bounds.getWidth(), bounds.getHeight());
                pin->VsetPosition(bounds.getX(), bounds.getY());
            }
    };
    apply(inputPins, inputSlots);
    apply(outputPins, outputSlots);
}

bool VGUIConnectivityComponent::VgoesLastOnItsSide(const VGUIIO&, bool) const
{
    return false;
}

void VGUIConnectivityComponent::resized()
{
    VGUINamedComponent::resized();
    vlayoutPins();
}

void VGUIConnectivityComponent::paint(juce::Graphics& g)
{
    VGUINamedComponent::paint(g);
    if (VisMoving())
        return;
    const int32_t blockWidth = getWidth();
    const int32_t blockHeight = getHeight();
    // The pin captions follow the font size as far as their rows (one pitch high) hold them; the caption rule
    // keeps them at its minimum at least.
    g.setFont(juce::Font(VFontHeight10()));
    int32_t pinWidth = VBlockPinLayout::plainPinWidth;
    if (! inputPins.empty() && inputPins.front() != nullptr)
        pinWidth = inputPins.front()->VgetWidth();
    else if (! outputPins.empty() && outputPins.front() != nullptr)
        pinWidth = outputPins.front()->VgetWidth();

    const int32_t hOffset = layout.horizontalOffset;
    const int32_t vOffset = layout.verticalOffset;
    const int32_t pitch = layout.VgetPitch();
    constexpr int32_t labelGap = 2;
    const bool band = (highlightedInputs > 0 && layout.inputPlacement == VBlockPinLayout::left)
                      || (highlightedOutputs > 0 && layout.outputPlacement == VBlockPinLayout::right);
    if (band)
    {
        // A quarter-strength grey over the block: at half strength the lime labels read 3.9 to 1 on it, below the
        // caption rule's contrast floor.
        g.setColour(juce::Colour(0x40808080));
        const int32_t bandHeight =
            std::min(10 * std::max(highlightedInputs, highlightedOutputs) + 2, blockHeight - vOffset - 3);
        g.fillRoundedRectangle(juce::Rectangle<int32_t>(hOffset + pinWidth, vOffset - 1,
                                                        blockWidth - 2 * (hOffset + pinWidth), bandHeight)
                                   .toFloat(),
                               4.0f);
    }
    const auto labelColour = [band, this](int32_t index, int32_t highlighted) {
        return band && index < highlighted ? juce::Colour(0xFF00FF00) : pinLabelColour;
    };

    int32_t inputColumn = 0;
    if (layout.inputPlacement == VBlockPinLayout::left || layout.inputPlacement == VBlockPinLayout::right)
    {
        const bool left = layout.inputPlacement == VBlockPinLayout::left;
        // The label boxes keep labelGap clear of the pins, so that no glyph touches a pin's symbol.
        // A block without outputs gives its input labels the whole width: half of it cut "Logic Out 1".
        const int32_t split = numberOfOutputs > 0 || ! left ? blockWidth / 2 : blockWidth - hOffset;
        const int32_t labelX = left ? hOffset + pinWidth + labelGap : split;
        const int32_t labelWidth = left ? split - labelX - 3 : blockWidth - split - pinWidth - 3 - labelGap;
        // Each label stands on its pin's row: a pin laid out last has its label there too.
        for (int32_t index = 0; index < vvisitCount(numberOfInputs, inputPins); ++index)
            if (auto* pin = inputPins[static_cast<size_t>(index)].get())
                if (const auto text = pin->VgetLabel(); text.isNotEmpty())
                {
                    g.setColour(labelColour(index, highlightedInputs));
                    vpinLabel(static_cast<size_t>(index))
                        .Vdraw(g, text, { labelX, pin->VgetY(), labelWidth, 10 }, juce::Justification::centredLeft,
                               true);
                }
        inputColumn = 10 * numberOfInputs;
    }
    int32_t outputColumn = 0;
    if (layout.outputPlacement == VBlockPinLayout::left || layout.outputPlacement == VBlockPinLayout::right)
    {
        const bool left = layout.outputPlacement == VBlockPinLayout::left;
        // Likewise a block without inputs for its output labels.
        const int32_t split = numberOfInputs > 0 || left ? blockWidth / 2 : hOffset + 3;
        const int32_t labelX = split;
        const int32_t labelWidth = (left ? split - hOffset - pinWidth - 3 : blockWidth - split - pinWidth - 3) - labelGap;
        for (int32_t index = 0; index < vvisitCount(numberOfOutputs, outputPins); ++index)
            if (auto* pin = outputPins[static_cast<size_t>(index)].get())
                if (const auto text = pin->VgetLabel(); text.isNotEmpty())
                {
                    g.setColour(labelColour(index, highlightedOutputs));
                    vpinLabel(static_cast<size_t>(vvisitCount(numberOfInputs, inputPins) + index))
                        .Vdraw(g, text, { labelX, pin->VgetY(), labelWidth, 10 }, juce::Justification::centredRight,
                               true);
                }
        outputColumn = pitch * numberOfOutputs;
    }
    if (inputColumn > 0 || outputColumn > 0)
        captionTop += std::max(inputColumn, outputColumn) + vOffset;
}

VLaidOutText& VGUIConnectivityComponent::vpinLabel(size_t slot)
{
    if (slot >= pinLabels.size())
        pinLabels.resize(slot + 1);
    return pinLabels[slot];
}

// --- pin events ----------------------------------------------------------------------------------------------

void VGUIConnectivityComponent::VIOBeginSelectionChange()
{
    VcallListeners([](VGUIComponentListener& listener) { listener.VbeginSelectionChange(); });
}

void VGUIConnectivityComponent::VIOEndSelectionChange()
{
    VcallListeners([](VGUIComponentListener& listener) { listener.VendSelectionChange(); });
}

void VGUIConnectivityComponent::VIODeselect(VGUIIO* pin)
{
    VcallListeners([pin](VGUIComponentListener& listener) { listener.VdeselectIO(pin); });
}

void VGUIConnectivityComponent::VIOSelectOnly(VGUIIO* pin)
{
    VcallListeners([pin](VGUIComponentListener& listener) { listener.VselectOnlyIO(pin); });
}

void VGUIConnectivityComponent::VIOAddToSelection(VGUIIO* pin)
{
    VcallListeners([pin](VGUIComponentListener& listener) { listener.VaddIOToSelection(pin); });
}

void VGUIConnectivityComponent::VIOToggleSelection(VGUIIO* pin)
{
    VcallListeners([pin](VGUIComponentListener& listener) { listener.VtoggleIOSelection(pin); });
}

void VGUIConnectivityComponent::VIOLinkDestroyed(VGUILink* wire)
{
    VcallListeners([wire](VGUIComponentListener& listener) { listener.VforgetLink(wire); });
}

void VGUIConnectivityComponent::VIOConnectDragged(VGUIIO* pin, int32_t pointX, int32_t pointY)
{
    VcallListeners([=](VGUIComponentListener& listener) { listener.VconnectDraggedIO(pin, pointX, pointY); });
}

VGUIIO* VGUIConnectivityComponent::VIOFindAtPosition(VGUIIO* askingPin, int32_t pointX, int32_t pointY, VGUIIO*& foundPin)
{
    VGUIIO* result = nullptr;
    VcallListeners([&](VGUIComponentListener& listener) {
        result = listener.VfindIOAtPosition(askingPin, pointX, pointY, foundPin);
    });
    return result;
}
