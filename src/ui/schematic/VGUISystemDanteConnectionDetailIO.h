#pragma once

#include "ui/kit/VMouseFilterEventListener.h"
#include "ui/kit/VMouseMoveEventFilter.h"
#include "ui/schematic/VGUISystemIO.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VSystemDanteConnectionDetailIO;

/** The view of one Dante channel in the Dante connection view: a receive channel (input point) or a transmit
    channel (output point) of a connection-detail device. It comes in three orientations: 1 a vertical pin
    (12 x 20), 2 a horizontal pin (20 x 12, with the channel's subscription text as its tooltip) and 3 a
    crosspoint row, which shows the subscription wires and the marker of a subscription asked for, follows the
    mouse (highlighting the row's channel and the channel under the mouse) and subscribes on a click.

    Dropping one channel on another (or clicking a crosspoint) asks the receiving device to subscribe, after
    checking that both devices run at the same Dante sample rate; the view never makes a model link itself. All
    channel views share one mouse filter for their hover tracking.

    Made by the object factory for the point, owned by its block; message thread only. */
class VGUISystemDanteConnectionDetailIO : public VGUISystemIO,
                                          public VMouseFilterEventListener,
                                          public juce::TooltipClient
{
public:
    /** The crosspoint row: the one orientation that shows subscription wires and never drags. */
    static constexpr int32_t rowOrientation = 3;
    /** The message of a sample-rate mismatch. */
    static constexpr int32_t sampleRateMismatchMessageID = 220;

    explicit VGUISystemDanteConnectionDetailIO(VComponent* modelToShow);
    /** Leaves the shared filter, lets go of the highlights it set and deletes its marker. */
    ~VGUISystemDanteConnectionDetailIO() override;

    /** A receive row shows (moves, removes) its marker; every pin caches its direction. */
    void VobtainDataFromModel() override;
    /** The pin's test; a receive channel that already has a subscription refuses another. */
    bool VcanConnectTo(VPinConnectionRules::PinType other) const override;
    /** Subscribes the receive channel of the two to the transmit channel, when the sample rates allow. */
    void VhandleDropItem(VGUIIO* dropped) override;

    // VIOListener: only a row shows the wires of the subscriptions.
    void VinOutSourceLinkAdded(VLink* link, uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                               int32_t destinationIndex) override;
    void VoutputLinkAdded(VLink* link, uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                          int32_t destinationIndex) override;
    void VinOutLinkRemoved(VLink* link) override;
    void VoutputLinkRemoved(VLink* link) override;
    void VclearConnectionInfo() override;
    void VaddConnectionInfo(const juce::String& text) override;

    const juce::String& VgetInfoText() const noexcept { return infoText; }
    /** The channel under the mouse that this row has highlighted; null when none. */
    VGUISystemDanteConnectionDetailIO* VgetHoveredPin() const noexcept { return hoveredPin.getComponent(); }
    /** The marker of a subscription asked for; null when the row shows none. */
    const juce::DrawablePath* VgetMarker() const noexcept { return marker.get(); }

    /** The filter that thins the hover tracking of every channel pin, shared while any pin exists. */
    VMouseMoveEventFilter& VgetMouseFilter() noexcept { return *mouseFilter; }

    // juce::Component
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource(const SourceDetails& details) override;

    // VMouseFilterEventListener: the position (in display coordinates) the mouse was last seen at.
    void VhandleMouseFilterEvent(int32_t x, int32_t y, int32_t value3, int32_t value4) override;

    // juce::TooltipClient
    juce::String getTooltip() override;

private:
    VSystemDanteConnectionDetailIO* vgetDanteModel() const noexcept;
    /** The channel pin under a display position, found by the display through the block; null when none. */
    VGUISystemDanteConnectionDetailIO* vfindChannelAt(int32_t x, int32_t y);
    /** The event's position in display coordinates. */
    juce::Point<int32_t> vcontainerPosition(const juce::MouseEvent& event) const;
    /** The found pin takes over the hover highlight from the one before (when it is another pin). */
    void vhover(VGUISystemDanteConnectionDetailIO* found);
    void vforgetHoveredPin();
    void vupdateMarker(int32_t position);

    juce::String infoText;
    juce::Component::SafePointer<VGUISystemDanteConnectionDetailIO> hoveredPin;
    std::unique_ptr<juce::DrawablePath> marker;
    bool hovering = false;
    juce::SharedResourcePointer<VMouseMoveEventFilter> mouseFilter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemDanteConnectionDetailIO)
};
