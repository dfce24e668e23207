#pragma once

#include "ui/kit/VCachedPicture.h"
#include "ui/kit/VGUIComponent.h"
#include "ui/kit/VGUIThumb.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

class VSizableComponent;

/** The base of every view with a place and a size on a display: blocks, panel controls, drawings, device
    blocks and network cards. It holds its bounds in the view or, when it shows a model, in the model's X, Y,
    WIDTH and HEIGHT, keeps them within a minimum size, takes its colours from the model, paints a rounded box
    with a border and a selection frame, grows four corner handles while it is selected in an editing display
    (VBaseEditor), and turns presses, drags and handle drags into calls on its listeners. It never moves itself
    on a drag: the editing display clamps and snaps the offsets and calls VapplyMove back on every selected
    view.

    Owned by the display that holds it; its handles are children of that display and owned by the view.
    Message thread only. */
class VGUISizableComponent : public VGUIComponent,
                             public juce::Component
{
public:
    /** The bounds live in the model when there is one. */
    explicit VGUISizableComponent(VComponent* modelToShow);
    ~VGUISizableComponent() override;

    /** Enables and shows the component, takes the palette's defaults, the minimum sizes of at least 10 and the
        model's bounds raised to them (written back when they were raised) and colours; deletes the handles;
        then the view root's initialisation. */
    void VobjectInitialize() override;

    // The notifiers: each calls its listener operation on every listener.
    void VtriggerContainerAutoSelectNewComponent(bool selectNew) override;
    void VtriggerContainerMultiObjectUndo(bool multiObjectUndo) override;
    void VtriggerContainerSelectOnly() override;
    void VtriggerContainerToggleSelection() override;
    void VtriggerContainerBeginSelectionChange() override;
    void VtriggerContainerAddToSelection() override;
    void VtriggerContainerEndSelectionChange() override;
    void VtriggerContainerDeselect() override;

    /** Re-reads the model and applies the held bounds. */
    void VshowInDisplay() override;
    /** Takes the handles out of the display. */
    void VremoveFromDisplay() override;
    /** Applies the held bounds, re-places the handles and repaints. */
    void VrefreshBounds() override;

    /** A change grows or drops the handles, sets the move cursor while selected and repaints. In run mode (1) a
        selected view shows neither handles nor the red frame: they are marks of editing. */
    void VsetSelected(bool selected) override;
    /** Entering run mode drops the handles of a selected view; leaving it grows them again. */
    void VsetDisplayMode(int32_t mode, bool editable) override;
    void VsetPresetHighlight(bool highlight) override;
    void VsetThirdPartyHighlight(bool highlight) override;

    void VgetSelectionBounds(int32_t& minX, int32_t& minY, int32_t& maxRight, int32_t& maxBottom,
                             int32_t& maxGrowWidth, int32_t& maxGrowHeight, int32_t& minGrowWidth,
                             int32_t& minGrowHeight) override;
    /** Adds the view to the selection (VaddComponentToSelection) when the band selects it. */
    bool VselectIfInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool whollyInside) override;

    /** Remembers the bounds at the press and hides the handles. */
    void VbeginMove() override;
    /** With apply, the bounds become the start moved by (dx, dy) and grown by (dw, dh); the maximum sizes are
        the display's business. */
    void VapplyMove(int32_t dx, int32_t dy, int32_t dw, int32_t dh, bool apply) override;
    /** Marks the model modified when the bounds changed since the press, shows the handles again and writes
        the bounds into the model. */
    void VendMove() override;

    /** The corner handles: press, release, and drags turned into VmoveSelectionBy through the thumb table. */
    void VperformThumbAction(int32_t thumbType, int32_t action, double dx, double dy, int32_t user) override;

    void VupdateSizePositionToDataModel() override;
    /** The size and position that live in the model, raised to the minimum, and the three colours. */
    void VobtainDataFromModel() override;

    /** How child widgets of controls forward their mouse events: 0 up, 1 down, 2 double click, 3 drag.
        Nothing here. */
    virtual void VhandleChildMouseEvent(int32_t code, const juce::MouseEvent& event);

    // Bounds
    void VsetComponentSizeAndPosition(int32_t x, int32_t y, int32_t width, int32_t height);
    void VsetComponentSize(int32_t width, int32_t height);
    void VsetComponentPosition(int32_t x, int32_t y);
    void VsetComponentWidth(int32_t width);
    void VsetComponentHeight(int32_t height);
    int32_t VgetComponentX() const;
    int32_t VgetComponentY() const;
    int32_t VgetComponentWidth() const;
    int32_t VgetComponentHeight() const;
    /** The held x and y. */
    void VgetComponentPosition(int32_t& x, int32_t& y) const;
    juce::Rectangle<int32_t> VgetHeldBounds() const noexcept { return { x, y, width, height }; }
    void VobtainSizePositionFromDataModel();
    void VwriteBoundsToModel();

    // Handles
    void VplaceThumbs();
    void VsetThumbsVisible(bool visible);
    /** True grows the four corner handles inside an editing display (nothing elsewhere); false removes and
        deletes them. */
    void VcreateThumbs(bool create);
    VGUIThumb* VgetThumb(int32_t corner) const noexcept;

    bool VisMoving() const noexcept { return moving; }
    void VsetMinimumSize(int32_t minimumWidth, int32_t minimumHeight) noexcept;
    int32_t VgetMinWidth() const noexcept { return minWidth; }
    int32_t VgetMinHeight() const noexcept { return minHeight; }
    void VsetMaximumSize(int32_t maximumWidth, int32_t maximumHeight) noexcept;
    void VsetSizeHint(int32_t hintWidth, int32_t hintHeight) noexcept;
    int32_t VgetSizeHintWidth() const noexcept { return sizeHintWidth; }
    int32_t VgetSizeHintHeight() const noexcept { return sizeHintHeight; }
    int32_t VgetExtraHeight() const noexcept { return extraHeight; }
    void VsetExtraHeight(int32_t extra) noexcept { extraHeight = extra; }

    // Colours
    void VsetGradientFill(bool gradient) noexcept { gradientFill = gradient; }
    void VsetFillColour(juce::Colour colour) noexcept { fillColour = colour; }
    void VsetBorderColour(juce::Colour colour) noexcept { borderColour = colour; }
    void VsetGradientColour(juce::Colour colour) noexcept { gradientColour = colour; }
    juce::Colour VgetFillColour() const noexcept { return fillColour; }
    /** The colour the box's fill has at a point of the box (x and y from the box's top left): the fill colour, or
        where the fill is a gradient, the gradient's colour there. */
    juce::Colour VgetFillColourAt(juce::Rectangle<float> box, juce::Point<float> point) const noexcept;
    juce::Colour VgetBorderColour() const noexcept { return borderColour; }
    juce::Colour VgetComponentColour() const noexcept { return componentColour; }
    juce::Colour VgetTextColour() const noexcept { return textColour; }

    // juce::Component
    /** Right press: select only this view, then its popup. Left press: toggle with ctrl, else select only;
        then the move starts. */
    void mouseDown(const juce::MouseEvent& event) override;
    /** Left drag: VmoveSelectionBy with the offset since the press. */
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    /** The rounded box, its border and the selection or preset frame; a repaint that stays clear of the band
        along the edges only fills its clip. Nothing without a sizable model. */
    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    /** The model as a sizable component; null without one or for a model of another kind. */
    VSizableComponent* VgetSizableModel() const noexcept;

    /** For views painted again and again while their box stays as it is (a page of dials following their
        values): the box and its border are kept as a picture (VCachedPicture), drawn again only when the size,
        the colours or the display's scale change. Off unless a view turns it on. */
    void VsetBoxCachedAsPicture(bool cached) noexcept { boxCached = cached; }

    /** The bounds live in the view from now on, whatever the model holds (network-view cards). */
    void VholdBoundsInView() noexcept { positionInModel = sizeInModel = false; }

    /** The running top offset of a paint: 0 at its start, advanced by captioned views. */
    int32_t captionTop = 0;

private:
    void vreadColours(const VSizableComponent& sizable);
    /** Grows or drops the handles and sets the cursor for the selection and the display mode, and repaints. */
    void vshowSelectionMarks();
    /** The box's colour or gradient (over a box at the origin) as g's fill. */
    void vsetBoxFill(juce::Graphics& g, juce::Rectangle<float> box) const;
    /** The box's fill and border. */
    void vpaintBox(juce::Graphics& g, juce::Rectangle<float> box) const;
    /** The same from boxPicture, the plain inside filled with the fill g holds. */
    void vpaintCachedBox(juce::Graphics& g, juce::Rectangle<int32_t> box);
    int32_t vraisedWidth(int32_t value) const noexcept;
    int32_t vraisedHeight(int32_t value) const noexcept;

    /** The model as a sizable component, cast once (VgetSizableModel). */
    VSizableComponent* const sizableModel;
    bool positionInModel = false;
    bool sizeInModel = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t sizeHintWidth = 10;
    int32_t sizeHintHeight = 10;
    int32_t minWidth = 10;
    int32_t maxWidth = 3000;
    int32_t minHeight = 10;
    int32_t maxHeight = 3000;
    int32_t extraHeight = 0;
    bool gradientFill = false;
    juce::Colour fillColour;
    juce::Colour borderColour;
    juce::Colour gradientColour;
    bool boxCached = false;
    VCachedPicture boxPicture; // the box and border, while boxCached
    bool moving = false;
    juce::Colour componentColour;
    juce::Colour textColour;
    int32_t moveStartX = 0;
    int32_t moveStartY = 0;
    int32_t moveStartWidth = 0;
    int32_t moveStartHeight = 0;
    std::array<std::unique_ptr<VGUIThumb>, 4> thumbs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISizableComponent)
};
