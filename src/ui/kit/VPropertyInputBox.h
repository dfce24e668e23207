#pragma once

#include "ui/kit/VPropertyInputBoxListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** What a box shows, in place of a value, while the objects it edits hold different values. It is never
    reported as a value. */
inline const juce::String vmixedValuesMarker { "<-->" };

/** The number a numeric box holds while it has no value, and the id of the combo boxes' "<-->" item. */
inline constexpr int32_t vnoValueNumber = static_cast<int32_t>(0x80000001u);

/** The background of an enabled and of a disabled box. */
inline constexpr uint32_t vboxEnabledColour = 0xFFEDEDEDu;
inline constexpr uint32_t vboxDisabledColour = 0xFF9A9A9Au;

/** The editor of one property row. A box is not a component itself: it owns one JUCE widget, which it hands
    to its owner (VgetComponent) to be shown, and it places that widget where the owner tells it. When the user
    commits a value the box tells its listeners (row id, value); a value set by the owner is never reported.

    The owner (the property sheet, a setup screen) creates its boxes once and keeps them; the widget lives and
    dies with its box. Message thread only. */
class VPropertyInputBox
{
public:
    VPropertyInputBox() = default;
    virtual ~VPropertyInputBox();

    /** Each stores what it is given and shows, hides or places the widget (in the owner's coordinates). */
    virtual void VsetVisible(bool shouldBeVisible);
    virtual void VsetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual void VsetSize(int32_t width, int32_t height);
    virtual void VsetTopLeftPosition(int32_t x, int32_t y);

    /** Enables or disables the widget and, for most kinds, gives it the enabled or disabled background. */
    virtual void VsetEnabled(bool shouldBeEnabled) = 0;
    /** The widget that the owner adds to its view. */
    virtual juce::Component* VgetComponent() = 0;
    /** Shows the kind's form of "several objects, different values". */
    virtual void VshowMixedValues() = 0;

    void VsetRowId(int32_t newRowId) noexcept { rowId = newRowId; }
    int32_t VgetRowId() const noexcept { return rowId; }

    /** A null listener is ignored and a listener is added once. */
    void VaddListener(VPropertyInputBoxListener* listener);
    void VremoveListener(VPropertyInputBoxListener* listener);

    /** Whether several objects are edited, and whether they all hold the value the owner sets next. */
    void VsetMultipleSelection(bool severalObjects, bool sameValue) noexcept;
    /** Several objects that hold different values. */
    bool VisMixed() const noexcept { return severalObjects && ! sameValue; }

    bool VisVisible() const noexcept { return visible; }
    juce::Rectangle<int32_t> VgetBounds() const noexcept { return { x, y, width, height }; }

protected:
    /** Tells every listener, the last added first, (row id, value); a listener may remove itself meanwhile. */
    void VnotifyListeners(const juce::var& value);

    /** Called after the widget has been placed, for kinds whose widget holds widgets of its own. */
    virtual void VlayOutWidget() {}

    int32_t rowId = -1;
    bool severalObjects = false;
    bool sameValue = true;
    bool visible = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

private:
    void vplaceWidget();

    juce::ListenerList<VPropertyInputBoxListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VPropertyInputBox)
};
