#include "ui/schematic/VGUISystemDanteConnectionDetailIO.h"

#include "boxes/VMessageBoxes.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "model/VIO.h"
#include "model/VSystemDanteConnectionDetailIO.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/schematic/VGUIConnectivityComponent.h"

namespace
{
const juce::Colour vmodelHighlightColour { 0xFFFF0000 };
const juce::Colour vsubscribedMarkColour { 0xFFD3D3D3 };
constexpr int32_t vmarkerSize = 12;
constexpr float vmarkerCornerRadius = 4.0f;

VDanteConnectionDetailDevice* vdeviceOf(const VIO& point)
{
    return dynamic_cast<VDanteConnectionDetailDevice*>(point.VgetOwner());
}

void vsetModelHighlight(VGUISystemDanteConnectionDetailIO* pin, bool on)
{
    if (pin == nullptr)
        return;
    if (auto* point = dynamic_cast<VSystemDanteConnectionDetailIO*>(pin->VgetIOModel()))
        point->VsetHighlighted(on);
}
} // namespace

VGUISystemDanteConnectionDetailIO::VGUISystemDanteConnectionDetailIO(VComponent* modelToShow) : VGUISystemIO(modelToShow)
{
    VsetSize(15, 10);
}

VGUISystemDanteConnectionDetailIO::~VGUISystemDanteConnectionDetailIO()
{
    mouseFilter->VremoveMouseFilterEventListener(this);
    // A row that goes while the mouse is over it leaves no channel shown as hovered.
    if (hovering)
    {
        vsetModelHighlight(this, false);
        vforgetHoveredPin();
    }
}

VSystemDanteConnectionDetailIO* VGUISystemDanteConnectionDetailIO::vgetDanteModel() const noexcept
{
    return dynamic_cast<VSystemDanteConnectionDetailIO*>(VgetIOModel());
}

// --- model ---------------------------------------------------------------------------------------------------

void VGUISystemDanteConnectionDetailIO::VobtainDataFromModel()
{
    auto* point = vgetDanteModel();
    if (VgetOrientation() == rowOrientation && point != nullptr && point->VgetDirection() == VIO::input)
        vupdateMarker(point->VgetDragMarker());
    VGUISystemIO::VobtainDataFromModel();
}

void VGUISystemDanteConnectionDetailIO::vupdateMarker(int32_t position)
{
    if (position <= 0)
    {
        if (marker != nullptr)
        {
            removeChildComponent(marker.get());
            marker.reset();
        }
        return;
    }
    juce::Path square;
    square.addRoundedRectangle(static_cast<float>(position), 0.0f, static_cast<float>(vmarkerSize),
                               static_cast<float>(vmarkerSize), vmarkerCornerRadius);
    if (marker == nullptr)
    {
        marker = std::make_unique<juce::DrawablePath>();
        marker->setFill(VSharedGUIResources::VgetInstance().VgetPalette().danteSubscriptionFailed);
        marker->setStrokeThickness(1.0f);
        marker->setInterceptsMouseClicks(true, false);
        marker->setMouseCursor(juce::MouseCursor::PointingHandCursor);
        marker->setPath(square);
        addAndMakeVisible(marker.get());
        marker->toFront(false);
        return;
    }
    marker->setPath(square);
}

void VGUISystemDanteConnectionDetailIO::VclearConnectionInfo()
{
    infoText.clear();
    repaint();
}

void VGUISystemDanteConnectionDetailIO::VaddConnectionInfo(const juce::String& text)
{
    infoText = infoText.isEmpty() ? text : infoText + "\n" + text;
    repaint();
}

void VGUISystemDanteConnectionDetailIO::VinOutSourceLinkAdded(VLink* link, uint16_t sourceID, int32_t sourceIndex,
                                                              uint16_t destinationID, int32_t destinationIndex)
{
    if (VgetOrientation() == rowOrientation)
        VGUISystemIO::VinOutSourceLinkAdded(link, sourceID, sourceIndex, destinationID, destinationIndex);
}

void VGUISystemDanteConnectionDetailIO::VoutputLinkAdded(VLink* link, uint16_t sourceID, int32_t sourceIndex,
                                                         uint16_t destinationID, int32_t destinationIndex)
{
    if (VgetOrientation() == rowOrientation)
        VGUISystemIO::VoutputLinkAdded(link, sourceID, sourceIndex, destinationID, destinationIndex);
}

void VGUISystemDanteConnectionDetailIO::VinOutLinkRemoved(VLink* link)
{
    if (VgetOrientation() == rowOrientation)
        VGUISystemIO::VinOutLinkRemoved(link);
}

void VGUISystemDanteConnectionDetailIO::VoutputLinkRemoved(VLink* link)
{
    if (VgetOrientation() == rowOrientation)
        VGUISystemIO::VoutputLinkRemoved(link);
}

// --- connecting ----------------------------------------------------------------------------------------------

bool VGUISystemDanteConnectionDetailIO::VcanConnectTo(VPinConnectionRules::PinType other) const
{
    if (! VGUISystemIO::VcanConnectTo(other))
        return false;
    const auto* point = VgetIOModel();
    // A receive channel takes its audio from one transmit channel only.
    return point == nullptr || point->VgetDirection() != VIO::input || infoText.isEmpty();
}

bool VGUISystemDanteConnectionDetailIO::isInterestedInDragSource(const SourceDetails& details)
{
    return VgetOrientation() != rowOrientation && VGUISystemIO::isInterestedInDragSource(details);
}

void VGUISystemDanteConnectionDetailIO::VhandleDropItem(VGUIIO* dropped)
{
    auto* other = dynamic_cast<VGUISystemDanteConnectionDetailIO*>(dropped);
    auto* thisPoint = vgetDanteModel();
    auto* otherPoint = other != nullptr ? other->vgetDanteModel() : nullptr;
    if (thisPoint == nullptr || otherPoint == nullptr)
        return;

    // The other pin is the opposite end: a drag has been through VcanConnectTo already.
    const auto pointDirection = thisPoint->VgetDirection();
    if (pointDirection != VIO::input && pointDirection != VIO::output)
        return;
    const bool thisTransmits = pointDirection == VIO::output;
    auto* transmitPin = thisTransmits ? this : other;
    auto* transmitPoint = thisTransmits ? thisPoint : otherPoint;
    auto* receivePoint = thisTransmits ? otherPoint : thisPoint;
    auto* transmitter = vdeviceOf(*transmitPoint);
    auto* receiver = vdeviceOf(*receivePoint);
    if (transmitter == nullptr || receiver == nullptr)
        return;

    // The row shows where the subscription was asked for until its wire (or a refusal) takes the marker away.
    int32_t markerX = transmitPin->VgetX();
    if (transmitPin->VgetOrientation() == 1)
    {
        int32_t containerY = 0;
        transmitPin->VgetContainerPosition(markerX, containerY);
    }
    receivePoint->VsetDragMarker(markerX);

    const int64_t transmitRate = transmitter->VgetDanteSamplingRate();
    const int64_t receiveRate = receiver->VgetDanteSamplingRate();
    if (transmitRate != 0 && receiveRate != 0 && transmitRate != receiveRate)
    {
        VDEBUG_LOG(debug, "VGUISystemDanteConnectionDetailIO::VhandleDropItem: mismatch on sampling rate :"
                              + juce::String(transmitRate) + "->" + juce::String(receiveRate));
        vshowWarningBox(vgetMessage(sampleRateMismatchMessageID) + juce::String(transmitRate) + " -- "
                        + juce::String(receiveRate));
        transmitPoint->VclearDragMarker();
        receivePoint->VclearDragMarker();
        return;
    }
    receiver->VconfigConnectDeviceReceiveChannel(receivePoint->VgetIndex(), transmitter->VgetDanteDeviceName(),
                                                 transmitter->VgetDanteTransmitChannelName(transmitPoint->VgetIndex()));
}

// --- hover tracking of a row ---------------------------------------------------------------------------------

juce::Point<int32_t> VGUISystemDanteConnectionDetailIO::vcontainerPosition(const juce::MouseEvent& event) const
{
    int32_t containerX = 0;
    int32_t containerY = 0;
    VgetContainerPosition(containerX, containerY);
    return { containerX + event.x, containerY + event.y };
}

VGUISystemDanteConnectionDetailIO* VGUISystemDanteConnectionDetailIO::vfindChannelAt(int32_t pointX, int32_t pointY)
{
    return dynamic_cast<VGUISystemDanteConnectionDetailIO*>(VfindIOAtContainerPosition(pointX, pointY));
}

void VGUISystemDanteConnectionDetailIO::vforgetHoveredPin()
{
    vsetModelHighlight(hoveredPin.getComponent(), false);
    hoveredPin = nullptr;
}

void VGUISystemDanteConnectionDetailIO::vhover(VGUISystemDanteConnectionDetailIO* found)
{
    if (found == nullptr || found == hoveredPin.getComponent())
        return;
    vforgetHoveredPin();
    hoveredPin = found;
    vsetModelHighlight(found, true);
}

void VGUISystemDanteConnectionDetailIO::mouseEnter(const juce::MouseEvent& event)
{
    if (VgetOrientation() != rowOrientation)
        return;
    hovering = true;
    vsetModelHighlight(this, true);
    const auto at = vcontainerPosition(event);
    vhover(vfindChannelAt(at.x, at.y));
    mouseFilter->VaddMouseFilterEventListener(this);
}

void VGUISystemDanteConnectionDetailIO::mouseMove(const juce::MouseEvent& event)
{
    if (VgetOrientation() != rowOrientation)
        return;
    const auto at = vcontainerPosition(event);
    mouseFilter->VpostMouseEvent(at.x, at.y, 0, 0);
}

void VGUISystemDanteConnectionDetailIO::VhandleMouseFilterEvent(int32_t pointX, int32_t pointY, int32_t, int32_t)
{
    if (auto* found = vfindChannelAt(pointX, pointY))
        vhover(found);
    else
        vforgetHoveredPin();
}

void VGUISystemDanteConnectionDetailIO::mouseExit(const juce::MouseEvent&)
{
    if (VgetOrientation() != rowOrientation)
        return;
    mouseFilter->VcancelMouseEvent();
    mouseFilter->VremoveMouseFilterEventListener(this);
    hovering = false;
    vsetModelHighlight(this, false);
    vforgetHoveredPin();
}

// --- mouse and paint -----------------------------------------------------------------------------------------

void VGUISystemDanteConnectionDetailIO::mouseDown(const juce::MouseEvent& event)
{
    if (VgetOrientation() != rowOrientation)
    {
        VGUISystemIO::mouseDown(event);
        return;
    }
    if (vgetDanteModel() == nullptr)
        return;
    // A click on a crosspoint subscribes the row's channel to the channel under the mouse.
    const auto at = vcontainerPosition(event);
    if (auto* found = VfindIOAtContainerPosition(at.x, at.y))
        VhandleDropItem(found);
}

void VGUISystemDanteConnectionDetailIO::mouseDrag(const juce::MouseEvent& event)
{
    if (VgetOrientation() != rowOrientation)
        VGUISystemIO::mouseDrag(event);
}

void VGUISystemDanteConnectionDetailIO::paint(juce::Graphics& g)
{
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    if (VgetOrientation() == rowOrientation)
    {
        g.fillAll(palette.danteChannelRowFill);
        return;
    }
    const auto* point = vgetDanteModel();
    if (point == nullptr)
    {
        VGUISystemIO::paint(g);
        return;
    }
    const auto colour = VisDropHighlighted()     ? palette.danteChannelHighlighted
                        : point->VisHighlighted() ? vmodelHighlightColour
                        : VisSelected()           ? palette.danteChannelHighlighted
                        : point->VisConnected()   ? palette.danteChannelConnected
                                                  : palette.danteChannelUnconnected;
    const auto pointDirection = point->VgetDirection();
    const auto symbol = pointDirection == VIO::input    ? VPinSymbol::danteChannelHorizontal
                        : pointDirection == VIO::output ? VPinSymbol::danteChannelVertical
                                                   : VPinSymbol::overviewArrow;
    const auto* path = VSharedGUIResources::VgetInstance().VgetPinSymbol(symbol);
    if (symbol == VPinSymbol::overviewArrow || path == nullptr)
    {
        VGUISystemIO::paint(g);
        return;
    }
    g.setColour(colour);
    g.fillPath(*path);
    if (infoText.isNotEmpty() && pointDirection == VIO::input)
    {
        // The subscribed mark: a bar across the receive pin's right two thirds.
        const auto pinWidth = static_cast<float>(getWidth());
        const auto middle = static_cast<float>(getHeight()) / 2.0f;
        g.setColour(vsubscribedMarkColour);
        g.drawLine(pinWidth, middle, pinWidth / 3.0f, middle, pinWidth / 3.0f);
    }
}

juce::String VGUISystemDanteConnectionDetailIO::getTooltip()
{
    return VgetOrientation() == 2 ? infoText : juce::String();
}
