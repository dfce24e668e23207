#pragma once

#include "ui/kit/VCachedPicture.h"
#include "ui/kit/VMouseFilterEventListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VGUISizableComponent;

/** The interactive widget of a dial view: the cap of a vertical (kind 7) or horizontal (8) fader, the knob (9),
    the drag strip of a text dial (10), the bar of a compact dial (11), the up and down buttons (12, 13) and the
    "1x", "5x" and "10x" scale buttons (14 to 16). It paints itself from its kind and the value position its owner
    gives it, and turns the mouse into thumb actions of the owner: a press (0), drag steps (2) carrying the
    pointer's offset since the press divided by a fine factor (8 per extra click of a multi-click press), and a
    release (1). Drag steps go through the program's one slider filter, so at most one step per 40 ms reaches the
    owner; a step still waiting at the release is delivered with it, so the value ends where the user let go.

    Only one slider thumb is dragged at a time in the whole program. Made, placed and deleted by its owning view,
    which it observes; a thumb deleted while pressed ends the drag. Message thread only. */
class VControlSliderThumb : public VMouseFilterEventListener,
                            public juce::DrawableRectangle
{
public:
    enum : int32_t
    {
        vverticalFaderCap = 7,
        vhorizontalFaderCap = 8,
        vknob = 9,
        vtextDialStrip = 10,
        vcompactBar = 11,
        vupButton = 12,
        vdownButton = 13,
        vscale1Button = 14,
        vscale5Button = 15,
        vscale10Button = 16
    };

    /** The program's drag state: no slider thumb is dragged, or one is. */
    static constexpr int32_t noDrag = 0;
    static constexpr int32_t sliderDrag = 3;

    VControlSliderThumb(int32_t kind, VGUISizableComponent* owner, bool nonControllable);
    ~VControlSliderThumb() override;

    /** Stop cursor while not controllable, the kind's cursor otherwise. */
    void VsetNonControllable(bool nonControllable);
    /** Stores the size; the up and down buttons rebuild their triangles. */
    void VsetThumbSize(int32_t width, int32_t height);
    /** Places the thumb at (x, y) in its owner with the size set last. */
    void VsetThumbPosition(int32_t x, int32_t y);
    /** The value position 0 to 1 that the knob, strip and bar paint; the owner repaints. */
    void VsetValuePosition(float position) noexcept { valuePosition = position; }
    void VsetScaleSelected(bool selected);

    int32_t VgetKind() const noexcept { return kind; }
    float VgetValuePosition() const noexcept { return valuePosition; }
    bool VisPressed() const noexcept { return pressed; }
    bool VisScaleSelected() const noexcept { return scaleSelected; }
    bool VisNonControllable() const noexcept { return nonControllable; }
    int32_t VgetFineFactor() const noexcept { return fineFactor; }
    int32_t VgetThumbWidth() const noexcept { return width; }
    int32_t VgetThumbHeight() const noexcept { return height; }

    /** The program's drag state (noDrag or sliderDrag). */
    static int32_t VgetDragState() noexcept;

    /** Where the knob's indicator dot sits for a value position inside a knob of this width. */
    static juce::Point<int32_t> VknobIndicatorPosition(float position, int32_t width) noexcept;

    // juce::Component
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

    /** A coalesced drag offset, on the message thread. */
    void VhandleMouseFilterEvent(int32_t dx, int32_t dy, int32_t, int32_t) override;

private:
    void vapplyCursor();
    /** Leaves the filter and the program's drag state; a step still waiting is dropped. */
    void vendDrag();
    void vpaintPressedOverlay(juce::Graphics& g) const;

    const int32_t kind;
    VGUISizableComponent* const owner;
    bool nonControllable = false;
    int32_t width = 0;
    int32_t height = 0;
    float valuePosition = 0.0f;
    bool pressed = false;
    bool scaleSelected = false;
    std::unique_ptr<juce::Path> upPath;
    std::unique_ptr<juce::Path> downPath;
    VCachedPicture staticLook; // what a cap or the knob (without its dot) looks like at its size
    VCachedPicture knobDot;
    int32_t fineFactor = 1;
    // The last offset posted to the filter, delivered at the release when the filter still holds it.
    int32_t postedDx = 0;
    int32_t postedDy = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlSliderThumb)
};
