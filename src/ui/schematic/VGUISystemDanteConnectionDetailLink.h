#pragma once

#include "ui/schematic/VGUISystemLink.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class VSystemDanteConnectionDetailLink;

/** The view of one Dante subscription in the Dante connection view: a small square where the transmit
    channel's column crosses the receive channel's row, green while the subscription stands and translucent red
    once its removal was asked for. Hovering it highlights both channels; a left click asks the receiving device
    to drop the subscription. It is not routed, bent, dragged or selected by a click.

    Made by the object factory for the link, owned by the pin that holds it; message thread only. */
class VGUISystemDanteConnectionDetailLink : public VGUISystemLink
{
public:
    /** The side of the square and the radius of its corners. */
    static constexpr int32_t squareSize = 12;
    static constexpr float squareCornerRadius = 4.0f;

    explicit VGUISystemDanteConnectionDetailLink(VComponent* modelToShow);
    ~VGUISystemDanteConnectionDetailLink() override;

    /** The wire's initialisation; then clickable with the pointing hand, its children not. */
    void VobjectInitialize() override;
    /** Reads the link and places the square: a subscription has no route to compute. */
    void VshowInDisplay() override;
    void VrefreshBounds() override;
    /** A change of the selected flag restyles the outline. */
    void VsetSelected(bool selected) override;
    /** The wire's attaching; then the receive row's marker gives way to this square, which is placed. */
    bool VreConnectGUILinks() override;
    /** The square at the transmit pin's left edge and the receive pin's top edge, in display coordinates; left as
        it is while either block or pin is missing. Where the receive pin is not a crosspoint row (the Dante
        schematic, whose pins form no grid), lines in the square's colour join it to its channels: a drawable
        beside the square in its parent, behind it, that takes no mouse event. */
    void VrebuildPath() override;

    /** The lines that join the square to its channels, beside it in its parent; null where none are drawn. */
    const juce::DrawablePath* VgetJoiningLines() const noexcept { return joiningLines.get(); }

    /** The width of a joining line. */
    static constexpr int32_t lineWidth = 2;
    /** The lines from the transmit pin's end along its column and from the receiving block's edge along the
        receive row to the square (display coordinates); none along a side the square already touches. */
    static std::vector<juce::Rectangle<int32_t>> VjoiningLines(juce::Rectangle<int32_t> square,
                                                               juce::Rectangle<int32_t> transmitPin,
                                                               juce::Rectangle<int32_t> receiveBlock);

    /** The square's fill: translucent red once its removal was asked for, green before. */
    juce::Colour VgetFillColour() const;

    // juce::Component
    bool hitTest(int x, int y) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void parentHierarchyChanged() override;

private:
    VSystemDanteConnectionDetailLink* vgetDanteModel() const noexcept;
    /** Sets the highlight of both channels of the subscription. */
    void vhighlightChannels(bool on);

    /** Shows the joining lines in the square's parent, just behind it; hides them while it has none. */
    void vplaceJoiningLines();

    std::unique_ptr<juce::DrawablePath> joiningLines;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemDanteConnectionDetailLink)
};
