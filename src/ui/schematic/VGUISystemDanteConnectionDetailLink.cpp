#include "ui/schematic/VGUISystemDanteConnectionDetailLink.h"

#include "devices/VDanteConnectionDetailDevice.h"
#include "model/VConnectivityComponent.h"
#include "model/VIO.h"
#include "model/VSystemDanteConnectionDetailIO.h"
#include "model/VSystemDanteConnectionDetailLink.h"
#include "ui/schematic/VGUIConnectivityComponent.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailIO.h"
#include "ui/kit/VSharedGUIResources.h"

namespace
{
const juce::Colour voutlineColour { 0xFF202020 };
const juce::Colour vwholeSelectedOutlineColour { 0xFFFFA500 };

VSystemDanteConnectionDetailIO* vdestinationPointOf(const VLink& link)
{
    auto* receiver = link.VgetDestinationComponent();
    return receiver != nullptr
               ? dynamic_cast<VSystemDanteConnectionDetailIO*>(receiver->VgetInputPoint(link.VgetDestinationIndex()))
               : nullptr;
}
} // namespace

VGUISystemDanteConnectionDetailLink::VGUISystemDanteConnectionDetailLink(VComponent* modelToShow) : VGUISystemLink(modelToShow) {}

VGUISystemDanteConnectionDetailLink::~VGUISystemDanteConnectionDetailLink()
{
    joiningLines.reset(); // leaves the parent it was placed in
}

VSystemDanteConnectionDetailLink* VGUISystemDanteConnectionDetailLink::vgetDanteModel() const noexcept
{
    return dynamic_cast<VSystemDanteConnectionDetailLink*>(VgetLinkModel());
}

juce::Colour VGUISystemDanteConnectionDetailLink::VgetFillColour() const
{
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    const auto* link = vgetDanteModel();
    return link != nullptr && link->VgetConnectionState() != 0 ? palette.danteSubscriptionFailed
                                                               : palette.danteSubscriptionOk;
}

void VGUISystemDanteConnectionDetailLink::VobjectInitialize()
{
    VGUISystemLink::VobjectInitialize();
    VsetStroke(VgetStrokeColour(), 1.0f);
    setInterceptsMouseClicks(true, false);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void VGUISystemDanteConnectionDetailLink::VshowInDisplay()
{
    VobtainDataFromModel();
    VrebuildPath();
}

void VGUISystemDanteConnectionDetailLink::VrefreshBounds()
{
    // The fill follows the link's state at every paint; a state change posts the change that brings us here.
    repaint();
    if (joiningLines != nullptr)
        joiningLines->setFill(VgetFillColour());
    VGUISystemLink::VrefreshBounds();
}

void VGUISystemDanteConnectionDetailLink::VsetSelected(bool shouldBeSelected)
{
    const bool changed = shouldBeSelected != VisSelected();
    VGUISystemLink::VsetSelected(shouldBeSelected);
    if (! changed)
        return;
    if (VisWholeSelected())
        VsetStroke(vwholeSelectedOutlineColour, 4.0f);
    else
        VsetStroke(voutlineColour, 1.0f);
}

bool VGUISystemDanteConnectionDetailLink::VreConnectGUILinks()
{
    if (! VGUISystemLink::VreConnectGUILinks())
        return false;
    if (auto* block = VgetDestinationBlock())
        if (auto* pin = block->VgetInputPoint(VgetDestinationPointIndex()))
            if (auto* point = dynamic_cast<VSystemDanteConnectionDetailIO*>(pin->VgetIOModel()))
                point->VclearDragMarker();
    // Attached after a load, the square can be placed only now that both blocks are known.
    VrebuildPath();
    return true;
}

void VGUISystemDanteConnectionDetailLink::VrebuildPath()
{
    auto* source = VgetSourceBlock();
    auto* destination = VgetDestinationBlock();
    if (source == nullptr || destination == nullptr)
        return;
    int32_t x = 0;
    int32_t y = 0;
    int32_t unused = 0;
    if (! source->VgetOutputPointContainerStartPosition(VgetSourcePointIndex(), x, unused)
        || ! destination->VgetInputPointContainerStartPosition(VgetDestinationPointIndex(), unused, y))
        return;
    const juce::Rectangle<int32_t> squareArea(x, y, squareSize, squareSize);
    juce::Path square;
    square.addRoundedRectangle(squareArea.toFloat(), squareCornerRadius);
    VsetDisplayPath(square);

    juce::Path lines;
    auto* transmitPin = source->VgetOutputPoint(VgetSourcePointIndex());
    auto* receivePin = dynamic_cast<VGUISystemDanteConnectionDetailIO*>(destination->VgetInputPoint(VgetDestinationPointIndex()));
    if (transmitPin != nullptr && receivePin != nullptr
        && receivePin->VgetOrientation() != VGUISystemDanteConnectionDetailIO::rowOrientation)
    {
        // Without the grid's rows and columns the square is joined to its channels by their lines.
        int32_t pinX = 0;
        int32_t pinY = 0;
        transmitPin->VgetContainerPosition(pinX, pinY);
        const juce::Rectangle<int32_t> column(pinX, pinY, transmitPin->getWidth(), transmitPin->getHeight());
        for (const auto& line : VjoiningLines(squareArea, column, destination->getBounds()))
            lines.addRectangle(line.toFloat());
    }
    if (lines.isEmpty())
    {
        joiningLines.reset();
        return;
    }
    if (joiningLines == nullptr)
    {
        joiningLines = std::make_unique<juce::DrawablePath>();
        joiningLines->setInterceptsMouseClicks(false, false);
    }
    joiningLines->setPath(lines);
    joiningLines->setFill(VgetFillColour());
    vplaceJoiningLines();
}

void VGUISystemDanteConnectionDetailLink::vplaceJoiningLines()
{
    if (joiningLines == nullptr)
        return;
    // Called while a display takes its children out one by one: the old parent's list is left as it is (the
    // lines only hide there), or the display's walk over it would miss its place.
    auto* parent = getParentComponent();
    if (parent == nullptr)
    {
        joiningLines->setVisible(false);
        return;
    }
    if (joiningLines->getParentComponent() != parent)
    {
        parent->addChildComponent(*joiningLines);
        joiningLines->toBehind(this);
    }
    joiningLines->setVisible(true);
}

void VGUISystemDanteConnectionDetailLink::parentHierarchyChanged()
{
    VGUISystemLink::parentHierarchyChanged();
    vplaceJoiningLines();
}

std::vector<juce::Rectangle<int32_t>> VGUISystemDanteConnectionDetailLink::VjoiningLines(
    juce::Rectangle<int32_t> square, juce::Rectangle<int32_t> transmitPin, juce::Rectangle<int32_t> receiveBlock)
{
    std::vector<juce::Rectangle<int32_t>> lines;
    const int32_t half = lineWidth / 2;
    // The transmit channel's column: from the pin's end to the square's nearer edge.
    const int32_t columnX = square.getCentreX() - half;
    if (square.getY() > transmitPin.getBottom())
        lines.push_back(juce::Rectangle<int32_t>::leftTopRightBottom(columnX, transmitPin.getBottom(), columnX + lineWidth,
                                                                      square.getY()));
    else if (square.getBottom() < transmitPin.getY())
        lines.push_back(juce::Rectangle<int32_t>::leftTopRightBottom(columnX, square.getBottom(), columnX + lineWidth,
                                                                      transmitPin.getY()));
    // The receive channel's row: from the receiving block's edge to the square's nearer edge.
    const int32_t rowY = square.getCentreY() - half;
    if (square.getX() > receiveBlock.getRight())
        lines.push_back(juce::Rectangle<int32_t>::leftTopRightBottom(receiveBlock.getRight(), rowY, square.getX(),
                                                                      rowY + lineWidth));
    else if (square.getRight() < receiveBlock.getX())
        lines.push_back(juce::Rectangle<int32_t>::leftTopRightBottom(square.getRight(), rowY, receiveBlock.getX(),
                                                                      rowY + lineWidth));
    return lines;
}

// --- mouse and paint -----------------------------------------------------------------------------------------

bool VGUISystemDanteConnectionDetailLink::hitTest(int, int)
{
    return true;
}

void VGUISystemDanteConnectionDetailLink::vhighlightChannels(bool on)
{
    const auto* link = vgetDanteModel();
    if (link == nullptr)
        return;
    if (auto* source = dynamic_cast<VSystemDanteConnectionDetailIO*>(link->VgetSourcePoint()))
        source->VsetHighlighted(on);
    if (auto* destination = vdestinationPointOf(*link))
        destination->VsetHighlighted(on);
}

void VGUISystemDanteConnectionDetailLink::mouseEnter(const juce::MouseEvent&)
{
    vhighlightChannels(true);
}

void VGUISystemDanteConnectionDetailLink::mouseExit(const juce::MouseEvent&)
{
    vhighlightChannels(false);
}

void VGUISystemDanteConnectionDetailLink::mouseDown(const juce::MouseEvent&) {}

void VGUISystemDanteConnectionDetailLink::mouseDrag(const juce::MouseEvent&) {}

void VGUISystemDanteConnectionDetailLink::mouseUp(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    auto* link = vgetDanteModel();
    auto* point = link != nullptr ? vdestinationPointOf(*link) : nullptr;
    auto* receiver = point != nullptr ? dynamic_cast<VDanteConnectionDetailDevice*>(point->VgetOwner()) : nullptr;
    if (receiver == nullptr)
        return;
    receiver->VconfigClearDeviceReceiveChannel(link->VgetDestinationIndex());
    link->VsetDisconnectPending();
}

void VGUISystemDanteConnectionDetailLink::paint(juce::Graphics& g)
{
    // The path is in display coordinates; the component sits at its box's corner.
    juce::Path local(VgetDisplayPath());
    local.applyTransform(juce::AffineTransform::translation(static_cast<float>(-getX()), static_cast<float>(-getY())));
    g.setColour(VgetFillColour());
    g.fillPath(local);
    g.setColour(VgetStrokeColour());
    g.strokePath(local, juce::PathStrokeType(VgetStrokeThickness()));
}
