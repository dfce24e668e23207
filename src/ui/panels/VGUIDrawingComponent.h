#pragma once

#include "ui/kit/VGUIDragableComponent.h"
#include "ui/panels/VPanelItemOverlays.h"
#include "ui/panels/VPanelPictureWorker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VControlSelectThumb;
class VDrawingComponent;
class VPanelPictureItem;

/** The base of the views of a panel page's drawings: labels, images, rectangles, lines, ellipses, page buttons
    and web browsers. A drawing binds to no parameter: in design mode it is selected, moved, resized, copied,
    deleted and restacked through its design handle, which covers it; in run mode it only shows (and a page
    button switches pages). While selected a selection frame lies over it.

    Made by the factory from the drawing's view id with its model, owned by the display that holds it; it never
    owns the model. Message thread only. */
class VGUIDrawingComponent : public VGUIDragableComponent
{
public:
    /** The fill of a selected drawing in run mode: orange at half alpha. */
    static constexpr juce::uint32 runModeSelectionTint = 0x7FFFA500;

    explicit VGUIDrawingComponent(VComponent* modelToShow);
    ~VGUIDrawingComponent() override;

    /** In design mode the design handle covers the view; then the model is read and the held bounds applied. */
    void VshowInDisplay() override;
    /** Run mode takes the design handle away, design mode shows it; an unchanged mode does nothing. */
    void VsetDisplayMode(int32_t mode, bool editable) override;
    /** The selection frame follows the selection. */
    void VsetSelected(bool selected) override;
    /** Copy, Delete, Move to Top and Move to Back in design mode, for a drawing that may be edited; always true. */
    bool VaddPopupItems(juce::PopupMenu& menu) override;
    void VperformPopupAction(int32_t itemId) override;

    // juce::Component
    /** The movable view's face, then the run-mode selection tint. */
    void paint(juce::Graphics& g) override;
    /** The overlays take the view's size. */
    void resized() override;

    /** The drawing shown; null for a model of another kind or after the model has gone. */
    VDrawingComponent* VgetDrawingModel() const noexcept;
    VControlSelectThumb* VgetDesignHandle() const noexcept { return overlays.VgetDesignHandle(); }
    VControlSelectThumb* VgetSelectionFrame() const noexcept { return overlays.VgetSelectionFrame(); }

protected:
    /** The design handle (design mode) and the selection frame (selected) over child widgets made since. */
    void VraiseOverlays();

    /** Fills the view with the run-mode selection tint when it is selected in run mode. */
    void VpaintRunModeSelection(juce::Graphics& g);

    /** Shows the picture of an image or page button: its held bytes while the name has not changed since they
        were read, else the bytes the item loads for its name; "BlankImage_png" when neither gives a picture (the
        null image without that resource). Decoded off the message thread (VshowPictureWhenDecoded) and held at
        the view's size (the model's WIDTH and HEIGHT). */
    void VshowItemPicture(VPanelPictureItem& item);

    /** Shows the picture of the bytes once the picture worker has decoded it at the view's size, or the fallback
        for bytes that are no picture. Until then the view shows what it showed, or the fallback when it showed
        nothing; a later request or VshowPictureNow supersedes this one, and a view that is gone gets nothing. */
    void VshowPictureWhenDecoded(const juce::MemoryBlock& bytes, const juce::Image& fallback);

    /** Shows the picture at once, superseding a decode still under way. */
    void VshowPictureNow(const juce::Image& picture);

    /** The size the view shows its picture at: the model's WIDTH and HEIGHT (0 x 0 without a model). */
    juce::Point<int> VgetShownPictureSize() const;

    /** Draws the icon, when there is one, scaled whole to the view. */
    void VpaintPicture(juce::Graphics& g);

private:
    VPanelItemOverlays overlays { *this };
    // The decodes of the view's pictures: made at the first one; each request is numbered, and only the picture
    // of the latest is shown.
    std::unique_ptr<juce::SharedResourcePointer<VPanelPictureWorker>> pictureWorker;
    uint32_t pictureRequest = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDrawingComponent)
};
