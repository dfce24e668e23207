#pragma once

#include "ui/kit/VMouseFilterEventListener.h"

class VMouseMoveEventFilter;

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** What a band handle asks of the response graph that holds it. Implemented by the graph view. */
class VControlGraphThumbListener
{
public:
    virtual ~VControlGraphThumbListener() = default;

    /** Selects the handle of (graph type, band); graph type 8 deselects all. */
    virtual void VselectBand(int32_t graphType, int32_t band) = 0;
    /** Action 0 press (x, y: the handle centre), 1 release, 2 drag (x, y: offsets since the press, divided). */
    virtual void VbandThumbAction(int32_t action, int32_t kind, int32_t graphType, int32_t band, double x,
                                  double y) = 0;
    /** A spread marker was dragged to this normalised bandwidth or angle. */
    virtual void VbandSpreadChanged(int32_t kind, int32_t graphType, int32_t band, double value) = 0;
};

/** The draggable handle of one filter band on the response graph: a disc at the band's frequency and gain, with
    two side markers for bandwidth or angle while selected. Created, placed, selected and deleted by the graph
    view, a child of it; the view is its listener and writes what the gestures mean. Drags are thinned through a
    mouse filter that every graph handle shares, so the view hears at most one drag per 40 ms. Message thread. */
class VControlGraphThumb : public VMouseFilterEventListener, public juce::DrawableRectangle
{
public:
    static constexpr int32_t height = 40;
    static constexpr int32_t unselectedWidth = 40;
    static constexpr int32_t selectedWidth = 42;
    static constexpr int32_t selectedSpreadWidth = 200;

    VControlGraphThumb(int32_t kind, VControlGraphThumbListener* view, bool nonControllable, int32_t graphType,
                       int32_t band);
    /** A handle deleted while pressed (the view rebuilt its handles during a drag) leaves the shared filter with
        its pending drag dropped, so that the next handle's drag is not held up. */
    ~VControlGraphThumb() override;

    /** Centres the handle's box on (x, y) in the view's coordinates. */
    void VsetCentre(int32_t x, int32_t y);
    /** Kinds with spread markers: the normalised bandwidth or angle (0 to 1) the markers show. */
    void VsetSpread(double value);
    bool VisBandSelected() const noexcept { return selected; }
    /** Widens the handle for its markers (or a little for kinds without) when selected, and re-centres it. */
    void VsetBandSelected(bool shouldBeSelected);

    int32_t VgetKind() const noexcept { return kind; }
    int32_t VgetGraphType() const noexcept { return graphType; }
    int32_t VgetBand() const noexcept { return band; }
    const juce::String& VgetLabel() const noexcept { return label; }
    int32_t VgetCentreX() const noexcept { return centreX; }
    int32_t VgetCentreY() const noexcept { return centreY; }
    double VgetSpread() const noexcept { return spread; }
    int32_t VgetSpreadOffset() const noexcept { return spreadOffset; }
    int32_t VgetDragDivisor() const noexcept { return dragDivisor; }
    bool VisPressed() const noexcept { return pressed; }
    bool VisSpreadDrag() const noexcept { return spreadDrag; }

    /** The filter every graph handle shares (the shared GUI resources'); null while they are not loaded. */
    VMouseMoveEventFilter* VgetMouseFilter() const noexcept;

    // VMouseFilterEventListener
    void VhandleMouseFilterEvent(int32_t dx, int32_t dy, int32_t value3, int32_t value4) override;

    // juce::Component
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

private:
    int32_t vboxWidth() const noexcept;
    void vplace();
    void vleaveFilter();
    void vpaintLabel(juce::Graphics& g, int32_t cx, int32_t cy) const;

    const int32_t kind;
    const int32_t graphType;
    const uint8_t band;
    const juce::String label;
    VControlGraphThumbListener* const view;
    int32_t centreX = 0;
    int32_t centreY = 0;
    bool pressed = false;
    bool selected = false;
    bool needsPlacement = true;
    double spread = 0.0;
    int32_t spreadOffset = 50;
    bool spreadDrag = false;
    int32_t spreadOffsetAtPress = 0;
    bool rightSide = false;
    int32_t dragDivisor = 1;
    const bool nonControllable;
    bool inFilter = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlGraphThumb)
};
