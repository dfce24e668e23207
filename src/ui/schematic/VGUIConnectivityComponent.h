#pragma once

#include "ui/kit/VGUIIOListener.h"
#include "ui/kit/VGUINamedComponent.h"
#include "ui/kit/VLaidOutText.h"
#include "ui/schematic/VBlockPinLayout.h"
#include "ui/schematic/VRoutingBlock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

class VConnectivityComponent;
class VGUIIO;
class VGUILink;
class VIO;

/** The view of a block with connection points: a DSP module, a block of the system view, a device block or a
    Dante device tile. It owns one pin view per input and output point of its model (at most 128 a side), lays
    them along its edges through its VBlockPinLayout, derives its minimum size from them, draws the pin labels,
    keeps the pin arrays in step with the model's points (reusing the pins of unchanged points, so their wires
    stay), and relays what its pins report to the displays that listen to it. For the wires it is the routing
    block: where a pin's wire attaches, which lanes beside it are taken, and the signal-loop search that refuses
    a new link.

    Made by the object factory for the model's view id, owned by the display that shows it; owns its pin views
    (which own the wires that start at them). Message thread only. */
class VGUIConnectivityComponent : public VGUINamedComponent,
                                  public VGUIIOListener,
                                  public VRoutingBlock
{
public:
    explicit VGUIConnectivityComponent(VComponent* modelToShow);
    ~VGUIConnectivityComponent() override;

    /** Joining or leaving a display changes the blocks its wires keep out of (VSchematicChildren). */
    void parentHierarchyChanged() override;

    /** Creates the pin views of the model's points (in model order, empty entries for points without a view),
        the minimum size, then the movable view's initialisation. */
    void VobjectInitialize() override;

    /** The pins become child components and bring their wires into the display; then the model is read again
        and the held bounds applied. */
    void VshowInDisplay() override;
    /** The pins leave the block (the listeners forget them) and the handles the display. */
    void VremoveFromDisplay() override;
    void VrefreshBounds() override;
    void VsetDisplayMode(int32_t mode, bool editable) override;
    /** A change selects or deselects every pin with the block, so that their wires follow its moves. */
    void VsetSelected(bool selected) override;
    /** The block, then each pin inside or crossed by the band, then the wires of its output and inout pins. */
    bool VselectIfInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool whollyInside) override;
    /** The pins are hidden while the block moves. */
    void VbeginMove() override;
    void VendMove() override;
    void VupdateSizePositionToDataModel() override;
    /** Brings the pin arrays in line with the model's points; pins that moved make their wires follow. */
    void VobtainDataFromModel() override;
    /** Every pin detaches and deletes its wires. */
    void VdisconnectGUILinks() override;

    // VGUIIOListener: each passed on to the block's own listeners.
    void VIOBeginSelectionChange() override;
    void VIOEndSelectionChange() override;
    void VIODeselect(VGUIIO* pin) override;
    void VIOSelectOnly(VGUIIO* pin) override;
    void VIOAddToSelection(VGUIIO* pin) override;
    void VIOToggleSelection(VGUIIO* pin) override;
    void VIOLinkDestroyed(VGUILink* wire) override;
    void VIOConnectDragged(VGUIIO* pin, int32_t x, int32_t y) override;
    VGUIIO* VIOFindAtPosition(VGUIIO* askingPin, int32_t x, int32_t y, VGUIIO*& foundPin) override;

    // Pins
    VGUIIO* VgetInputPoint(int32_t index) const;
    VGUIIO* VgetOutputPoint(int32_t index) const;
    int32_t VgetNumberOfInputs() const noexcept { return numberOfInputs; }
    int32_t VgetNumberOfOutputs() const noexcept { return numberOfOutputs; }
    void VsetIOOffsets(int32_t horizontal, int32_t vertical) noexcept;
    void VsetIOPlacement(int32_t inputPlacement, int32_t outputPlacement) noexcept;
    void VsetIOOrientation(int32_t orientation) noexcept { layout.orientation = orientation; }
    const VBlockPinLayout& VgetPinLayout() const noexcept { return layout; }
    void VsetHighlightedCounts(int32_t inputs, int32_t outputs) noexcept;
    /** Takes the pin into the side's array at the index (appended past the end) and listens to it. */
    void VinsertInputPointView(int32_t index, VGUIIO* pin);
    void VinsertOutputPointView(int32_t index, VGUIIO* pin);
    /** Stops listening to the pin, takes it out of the block (the listeners forget it when it was a child) and
        deletes it. */
    void VremoveInputPointView(VGUIIO* pin);
    void VremoveOutputPointView(VGUIIO* pin);
    VGUIIO* VgetInputPointAtPosition(int32_t y) const;
    VGUIIO* VgetOutputPointAtPosition(int32_t x) const;

    /** The top left of a pin in display coordinates; false with a diagnostic when the side has no pin there. */
    bool VgetInputPointContainerStartPosition(int32_t index, int32_t& x, int32_t& y) const;
    bool VgetOutputPointContainerStartPosition(int32_t index, int32_t& x, int32_t& y) const;

    // Wire ends, by pin index; a missing pin leaves a diagnostic and changes nothing.
    void VconnectInputPoint(int32_t index, VGUILink* wire);
    void VconnectInOutDestPoint(int32_t index, VGUILink* wire);
    void VdisconnectInputPoint(int32_t index, VGUILink* wire);
    void VdisconnectInOutDestPoint(int32_t index, VGUILink* wire);
    void VdisconnectInOutSourcePoint(int32_t index, VGUILink* wire);
    void VdisconnectOutputPoint(int32_t index, VGUILink* wire);

    /** Appends the selected pins of the side of the direction (0 and 2 inputs, 1 outputs) to the pin drag's
        list, each point's drag offset its index minus the first selected index. */
    void VgetSelectedIOPointInfo(int32_t direction);
    /** Every pin re-attaches its wires (after a paste or a load); failures leave diagnostics, the others go on.
        False when any failed. */
    bool VreConnectGUIComponentLinks();
    /** Every pin rebuilds the paths of its wires. */
    void VrefreshPointLinks();

    /** True when a link from the source block to this one closes no loop. Otherwise false, and the wires of
        the loop's path get the mark as their highlight. */
    bool VcheckSignalLoop(VGUIConnectivityComponent* source, bool mark, int32_t pass);
    /** False when a path of wires leads from this block to the target (marking its wires); a block already
        visited in this pass answers true. */
    bool VfindSignalPath(VGUIConnectivityComponent* target, bool mark, int32_t pass);

    // VRoutingBlock
    juce::Rectangle<int32_t> VgetRoutingBounds() const override;
    int32_t VgetInputPinCount() const override;
    int32_t VgetOutputPinCount() const override;
    bool VgetInputPointContainerPosition(int32_t index, int32_t& x, int32_t& y) const override;
    bool VgetOutputPointContainerPosition(int32_t index, int32_t& x, int32_t& y) const override;
    bool VisOutputRowUsed(int32_t y) const override;
    bool VisOutputColumnUsed(int32_t x) const override;
    bool VisInputRowUsed(int32_t y) const override;
    bool VisInputColumnUsed(int32_t x) const override;

    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    /** The model as a block with points; null for a model of another kind or none. */
    VConnectivityComponent* VgetConnectivityModel() const noexcept;

    /** The colour of the pin labels outside a highlighted band: white, which reads on the dark fills of the
        schematic blocks; a block with a light fill gives a dark one. */
    void VsetPinLabelColour(juce::Colour colour) noexcept { pinLabelColour = colour; }

    /** Whether the pin is laid out after the other pins of its side, whatever its index: a pin of another kind
        among a block's signal pins. None is here; a block kind decides. */
    virtual bool VgoesLastOnItsSide(const VGUIIO& pin, bool input) const;

private:
    using PinArray = std::vector<std::unique_ptr<VGUIIO>>;

    /** A pin view for the point through the factory, oriented; null when the point has none. The block listens
        to it once vinsertPin places it. */
    std::unique_ptr<VGUIIO> vcreatePin(VIO& point);
    /** The point counts of the block's shown sides (0 for a side without pins or without a block). */
    void vreadPointCounts(const VConnectivityComponent* block) noexcept;
    bool vreConstructIOPoints(bool inputs, int32_t count, PinArray& pins, std::vector<VGUIIO*>& reused,
                              bool& changed);
    /** Drops a pin whose point is gone: out of the display, its wires detached, removed and deleted. */
    void vdiscardPin(bool inputs, std::unique_ptr<VGUIIO> pin);
    void vremovePin(PinArray& pins, VGUIIO* pin);
    void vinsertPin(PinArray& pins, int32_t index, std::unique_ptr<VGUIIO> pin);
    void vupdateMinimumSize();
    /** The pins of the side a loop may visit: at most the side's count, the array's size and the cap. */
    static int32_t vvisitCount(int32_t count, const PinArray& pins) noexcept;
    template <typename Visit>
    void vforEachPin(Visit&& visit) const;
    bool vpinPosition(const PinArray& pins, int32_t index, int32_t& x, int32_t& y) const;
    void vlayoutPins();
    bool visRowUsed(const PinArray& pins, int32_t y) const;
    bool visColumnUsed(const PinArray& pins, int32_t x) const;
    /** The kept layout of the pin label in the slot, made on first use. */
    VLaidOutText& vpinLabel(size_t slot);

    VBlockPinLayout layout;
    int32_t highlightedInputs = 0;
    int32_t highlightedOutputs = 0;
    int32_t numberOfInputs = 0;
    int32_t numberOfOutputs = 0;
    PinArray inputPins;
    PinArray outputPins;
    int32_t visitMark = 0;
    std::vector<VLaidOutText> pinLabels; // inputs, then outputs, by pin index
    juce::Colour pinLabelColour { 0xFFFFFFFF };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIConnectivityComponent)
};
