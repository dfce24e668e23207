#pragma once

#include "ui/panels/VGUIControlComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VControlMiniControlComponent;

/** The base of the views of a wall panel's keys and knobs: a tile with the control's label, green while the
    control is bound to a parameter and pink while it is not, and the "Clear Control" item that unbinds it. The
    wall panel operates the controls itself, so the tiles draw no value and take no presses; they are bound by
    dropping full-size controls (and, for keys, project presets) onto them.

    Owned by the display; it observes its mini control. Message thread only. */
class VGUIControlMiniControlComponent : public VGUIControlComponent
{
public:
    /** The menu item that unbinds the control. */
    static constexpr int32_t clearControlItem = 90;

    explicit VGUIControlMiniControlComponent(VComponent* modelToShow);
    ~VGUIControlMiniControlComponent() override;

    /** Outside run mode "Clear Control" between separators, enabled while the control is bound; then the control
        base's items. */
    bool VaddPopupItems(juce::PopupMenu& menu) override;
    void VperformPopupAction(int32_t itemId) override;

    void paint(juce::Graphics& g) override;

protected:
    VControlMiniControlComponent* VgetMiniControl() const noexcept;
    /** Whether the dragged views are controls this tile may take: at most 32 parameters in all, each of a parameter
        that the wall panel's knobs (dial) or keys (button) may drive, all of one module parameter with the tile's
        own binding (or, unbound, with the first dragged one). */
    bool VacceptsDraggedControls(const VDragAndDropData* data, int32_t miniKind, int32_t eitherKind) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIControlMiniControlComponent)
};
