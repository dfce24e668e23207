#pragma once

#include "core/object/VBaseObject.h"
#include "core/util/VLeanListenerList.h"
#include "model/VComponentDestroyedListener.h"
#include "ui/kit/VGUIComponentListener.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VComponent;
class VEditingDisplay;
class VPropertySet;

/** The root of every view of a model object: blocks, pins, wires, panel controls and drawings, device blocks
    and network cards. A view shows one model component, never owns it, re-reads it on every change broadcast,
    forgets it when the model is destroyed, and reports every gesture to its VGUIComponentListeners (the
    displays that hold it) instead of acting on the document itself.

    The class holds no geometry and no juce::Component: the movable views, the pin views and the wire views
    add them. Made by the object factory from the model's view definition ID (the model is the factory's
    subject) and owned by the display or block that holds it. Message thread only. */
class VGUIComponent : public VBaseObject,
                      public VComponentDestroyedListener,
                      public juce::ChangeListener
{
public:
    /** Registers on the model's destroyed-listener list and change broadcaster when there is a model. */
    explicit VGUIComponent(VComponent* modelToShow);

    /** Leaves the model's two lists when the model is still known; never deletes the model. */
    ~VGUIComponent() override;

    /** Clears the selection and both highlights, the display mode (design) and the owner cache, makes the view
        editable and takes the model's COMP_ID; then the object base's initialisation. The icon stays. */
    void VobjectInitialize() override;

    /** Views are never cloned. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** Forwarded to the model; true without one. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** Forwarded to the model; false without one. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    // The notifiers and the display hooks, implemented by the movable, pin and wire views.
    virtual void VtriggerContainerAutoSelectNewComponent(bool selectNew) = 0;
    virtual void VtriggerContainerMultiObjectUndo(bool multiObjectUndo) = 0;
    virtual void VtriggerContainerSelectOnly() = 0;
    virtual void VtriggerContainerToggleSelection() = 0;
    virtual void VtriggerContainerBeginSelectionChange() = 0;
    virtual void VtriggerContainerAddToSelection() = 0;
    virtual void VtriggerContainerEndSelectionChange() = 0;
    virtual void VtriggerContainerDeselect() = 0;
    /** Called by the display after it has taken the view as a child, and the reverse for its child views. */
    virtual void VshowInDisplay() = 0;
    virtual void VremoveFromDisplay() = 0;
    virtual void VrefreshBounds() = 0;

    /** The owner object as a model component (the display that holds the view), remembered after the first
        successful look-up; null when the owner is none. */
    virtual VComponent* VgetOwnerComponent();
    /** The owner component as an editor, cast once for each owner; null when it is none or no editor. */
    VEditingDisplay* VgetEditingDisplay();

    /** Stores the display mode (0 design, 1 run) and whether the display allows editing. */
    virtual void VsetDisplayMode(int32_t mode, bool editable);
    virtual void VsetSelected(bool selected);
    virtual void VsetPresetHighlight(bool highlight);
    virtual void VsetThirdPartyHighlight(bool highlight);

    /** Widens the eight values with this view's bounds and size margins; nothing here. */
    virtual void VgetSelectionBounds(int32_t& minX, int32_t& minY, int32_t& maxRight, int32_t& maxBottom,
                                     int32_t& maxGrowWidth, int32_t& maxGrowHeight, int32_t& minGrowWidth,
                                     int32_t& minGrowHeight);

    /** The rubber-band test; false here. */
    virtual bool VselectIfInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool whollyInside);

    /** The move and resize protocol; nothing here. */
    virtual void VbeginMove();
    virtual void VendMove();
    virtual void VapplyMove(int32_t dx, int32_t dy, int32_t dw, int32_t dh, bool apply);

    /** A handle of this view was pressed (action 0), released (1) or dragged (2); nothing here. */
    virtual void VperformThumbAction(int32_t thumbType, int32_t action, double dx, double dy, int32_t user);

    /** Fills the context menu; true when there is something to show. False here. */
    virtual bool VaddPopupItems(juce::PopupMenu& menu);

    /** Carries out a chosen item (0 for a dismissed menu). An id that no view handles reaches this base, which
        only logs it. */
    virtual void VperformPopupAction(int32_t itemId);

    virtual void VupdateSizePositionToDataModel();
    virtual void VobtainDataFromModel();
    virtual void VdisconnectGUILinks();

    /** A change of the model: VobtainDataFromModel, then VrefreshBounds; the listeners are not told. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    /** The model is going away: the pointer is dropped when it is this view's model, nothing else changes. */
    void VcomponentDestroyed(VComponent* component) override;

    /** Adds a listener that is not null and not held yet; removes one. */
    void VaddGUIComponentListener(VGUIComponentListener* listener);
    void VremoveGUIComponentListener(VGUIComponentListener* listener);

    VComponent* VgetDataModel() const noexcept { return model; }
    bool VisSelected() const noexcept { return selected; }
    int32_t VgetDisplayMode() const noexcept { return displayMode; }
    bool VisEditable() const noexcept { return editable; }
    bool VisPresetHighlighted() const noexcept { return presetHighlight; }
    bool VisThirdPartyHighlighted() const noexcept { return thirdPartyHighlight; }

    /** The icon that captioned views paint; setting one takes its size. */
    void VsetIcon(const juce::Image& newIcon);
    const juce::Image& VgetIcon() const noexcept { return icon; }
    int32_t VgetIconWidth() const noexcept { return iconWidth; }
    int32_t VgetIconHeight() const noexcept { return iconHeight; }
    bool VgetShowIcon() const noexcept { return showIcon; }
    void VsetShowIcon(bool show) noexcept { showIcon = show; }

protected:
    /** Calls every listener, the last added first; a listener may leave during the call. */
    template <typename Callback>
    void VcallListeners(Callback&& callback)
    {
        listeners.call(std::forward<Callback>(callback));
    }

    /** The popup protocol: fills a fresh menu through VaddPopupItems and, when that gives true, shows it
        asynchronously at the target; the chosen id (0 when dismissed) reaches VperformPopupAction only while
        this view still exists. */
    void VshowPopupMenu(juce::Component* target);

private:
    VComponent* model = nullptr;
    int32_t displayMode = 0;
    bool editable = true;
    VComponent* ownerComponent = nullptr;
    VComponent* editingOwner = nullptr;
    VEditingDisplay* editingDisplay = nullptr;
    bool selected = false;
    bool presetHighlight = false;
    bool thirdPartyHighlight = false;
    bool showIcon = true;
    juce::Image icon;
    int32_t iconWidth = 0;
    int32_t iconHeight = 0;
    VLeanListenerList<VGUIComponentListener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE(VGUIComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIComponent)
};
