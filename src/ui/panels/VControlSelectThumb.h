#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VGUISizableComponent;

/** The filled rectangle that the views of panel controls and drawings lay over themselves. Its kind, fixed when
    it is made, says what it is for: the cover of a control that cannot be operated online (kind 0, white, the
    mouse ends here), the handle of a selected view (kind 1, orange, the mouse goes on to the owner) or the cover
    of a view in design mode (kind 2, invisible, the mouse goes on to the owner, and other control views may be
    dropped onto it: it turns green while the owner would take the drop).

    Made, sized and deleted by its owning view, whose child it is; it observes the view and holds no model data.
    Message thread only. */
class VControlSelectThumb : public juce::DrawableRectangle,
                            public juce::DragAndDropTarget
{
public:
    /** The kinds (VSelectThumbKind). */
    enum VSelectThumbKind : int32_t
    {
        vofflineCover = 0,
        vselectionFrame = 1,
        vdesignHandle = 2
    };

    VControlSelectThumb(int32_t kind, VGUISizableComponent* owner);
    ~VControlSelectThumb() override;

    /** Shows the owner's overlay of the kind: made when missing (sized to the owner), made visible, added as the
        owner's last child when it is not one, and brought to the front without focus. */
    static void VshowOverlay(std::unique_ptr<VControlSelectThumb>& overlay, int32_t kind, VGUISizableComponent& owner);
    /** Takes the overlay out of its owner's children; the owner keeps it for the next time. */
    static void VhideOverlay(VControlSelectThumb* overlay);

    /** The rectangle (0, 0, width, height); the path is rebuilt and the thumb repainted only when it changes. */
    void VsetThumbSize(int32_t width, int32_t height);

    /** Repaints only on a change. */
    void VsetHighlighted(bool highlight);
    bool VisHighlighted() const noexcept { return highlighted; }
    int32_t VgetKind() const noexcept { return kind; }
    VGUISizableComponent* VgetOwner() const noexcept { return owner; }

    /** The fill of the kind: the palette's cover, frame or design colours; green over a kind-2 thumb while
        highlighted. */
    juce::Colour VgetFillColour() const noexcept;

    // juce::Component
    void paint(juce::Graphics& g) override;
    bool hitTest(int x, int y) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    // juce::DragAndDropTarget
    /** Kind 2 over a control view only: the owner decides (VisInterestedInControlDrop); a yes highlights. */
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    /** The owner takes the dragged controls' parameters; the dragged control views then ask to be deselected.
        The highlight ends in every case. */
    void itemDropped(const SourceDetails& details) override;

private:
    /** Passes a mouse event to the owner as its own (codes 0 up, 1 down, 2 double click, 3 drag); kind 0 and a
        thumb without an owner keep it. */
    void vforward(int32_t code, const juce::MouseEvent& event);

    const int32_t kind;
    VGUISizableComponent* const owner;
    int32_t width = 0;
    int32_t height = 0;
    bool highlighted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlSelectThumb)
};
