#pragma once

#include "boxes/VModalDialogResultListener.h"
#include "model/VUndoableContainer.h"
#include "panels/VControlComponentListener.h"
#include "ui/kit/VGUIDragableComponent.h"
#include "ui/panels/VPanelItemOverlays.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class VControlBaseComponent;
class VControlSelectThumb;
class VDragAndDropData;
class VProjectContainer;
class VPropertySet;

/** The base of every view of a parameter-bound panel control (dials, faders, meters, buttons, graphs, text
    boxes, mini tiles). It mirrors its control's limits, value and enabled state, and turns gestures into write
    requests on the control (VupdateNetworkDSPValue); what a value means and where it goes is the control's. It
    adds what every control kind shares on a panel page: the offline cover (run mode), the selection frame and the
    design handle, the context menu with the preset and 3rd-party-name items and the dialogs it opens, the run
    mode's selection tint and 3rd-party mark, and dropping other controls onto this one to add their parameters.

    Made by the factory from the kind's view id with its control, owned by the display that holds it; it never
    owns the control and leaves its listener list when it goes. Message thread only. */
class VGUIControlComponent : public VGUIDragableComponent,
                             public VControlComponentListener,
                             public VModalDialogResultListener
{
public:
    /** What lastShownValue holds before anything was shown. */
    static constexpr double nothingShown = 999999999.0;
    /** The most parameter identities a drop may leave on one control. */
    static constexpr int32_t maximumDroppedParameterCount = 32;

    // Menu item ids beside the editing items of the base.
    static constexpr int32_t removeFromPresetItem = 95;
    static constexpr int32_t createThirdPartyNameItem = 96;
    static constexpr int32_t changeThirdPartyNameItem = 97;
    static constexpr int32_t removeThirdPartyNameItem = 98;
    static constexpr int32_t nativeControlStringItem = 99;
    static constexpr int32_t firstPresetItem = 200;
    static constexpr int32_t createPresetItem = 271;

    // Dialog ids.
    static constexpr int32_t newPresetDialog = 1;
    static constexpr int32_t createThirdPartyNameDialog = 2;
    static constexpr int32_t changeThirdPartyNameDialog = 3;
    static constexpr int32_t thirdPartyDeviceDialog = 4;
    static constexpr int32_t genericControlDialog = 5;
    static constexpr int32_t nativeControlStringDialog = 6;

    explicit VGUIControlComponent(VComponent* modelToShow);
    ~VGUIControlComponent() override;

    /** The control's limits, step, value and flags, the movable view's initialisation, then no text height and
        nothing shown. */
    void VobjectInitialize() override;
    /** The design handle (design mode) or the offline cover (run mode, online and not operable), then the
        control read again and the held bounds applied. */
    void VshowInDisplay() override;
    /** Run mode drops the design handle; design mode shows it. An unchanged mode does nothing. */
    void VsetDisplayMode(int32_t mode, bool editable) override;
    /** The selection frame follows the selection. */
    void VsetSelected(bool selected) override;
    /** Run mode only. */
    void VsetPresetHighlight(bool highlight) override;
    /** The control's items for the mode; always true. */
    bool VaddPopupItems(juce::PopupMenu& menu) override;
    void VperformPopupAction(int32_t itemId) override;
    /** The limits, step, value and flags again, then the movable view's reading. */
    void VobtainDataFromModel() override;
    /** The model first; then the "Detail Config" row (110) opens the dialog of the control's first parameter: the
        generic control dialog (id 5) for a generic one, the 3rd-party device control dialog (id 4) for a
        3rd-party one. False for any other row or identity. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** Whether this kind of view lets a 3rd-party parameter be configured, and whether its control may read
        from, respectively write to, the device: both by default. */
    virtual bool VgetThirdPartyAccess(bool& readAllowed, bool& writeAllowed) const;

    /** (Re)creates the kind's child widgets: none here; the overlays of the mode come to the front. */
    virtual void VbuildControlWidgets();
    /** Whether this control may take the parameters of the dragged views (drag kind 6, at most 32 in all). */
    virtual bool VisInterestedInControlDrop(const VDragAndDropData* data);
    /** Adds the dragged controls' parameters that this control lacks and selects this view alone; false at the
        first dragged view that adds none (what earlier ones added stays). */
    virtual bool VaddDroppedControls(const VDragAndDropData* data);

    // juce::Component
    void paint(juce::Graphics& g) override;
    void resized() override;

    // VControlComponentListener
    /** Disabled shows the offline cover; enabled takes it away (it is kept for the next time). */
    void VcontrolEnabledChanged(VControlBaseComponent* control, bool enabled) override;
    /** Repaints while showing; the kinds move their widgets first. */
    void VcontrolValueChanged(VControlBaseComponent* control) override;

    // VModalDialogResultListener
    void VmodalDialogResultCallback(int32_t dialogId, int32_t result) override;

    /** The control shown; null for a model of another kind or after the model has gone. */
    VControlBaseComponent* VgetControlModel() const noexcept;

    /** What a control shows for a value's text: the text, or the placeholder "---" of the text tables when there
        is none to show (a parameter whose definition is not known, a value not yet read), so that a control
        never stands as an empty box. */
    static juce::String VgetShownValueText(const juce::String& valueText);

    int32_t VgetMaxValue() const noexcept { return maxValue; }
    int32_t VgetMinValue() const noexcept { return minValue; }
    int32_t VgetStepValue() const noexcept { return step; }
    int32_t VgetCachedValue() const noexcept { return value; }
    bool VisNonControllable() const noexcept { return nonControllable; }
    int32_t VgetTextHeight() const noexcept { return textHeight; }
    VControlSelectThumb* VgetOfflineCover() const noexcept { return offlineCover.get(); }

    /** Drawn by the offline cover over its wash of the cover colour (which makes the view read as disabled): the
        view's value texts and captions again, in their colour made readable on the washed face by the caption
        rule's contrast floor, so that they stay legible (white value text was white on white). The texts are those
        of the view's labels (those inside its widgets too, a combo box's), the captions of its toggles, and those
        its paint drew through VdrawValueText or VdrawCaptionText, in the view's coordinates. */
    void VpaintValueTextsOverCover(juce::Graphics& g, juce::Colour cover) const;
    VControlSelectThumb* VgetDesignHandle() const noexcept { return overlays.VgetDesignHandle(); }
    VControlSelectThumb* VgetSelectionFrame() const noexcept { return overlays.VgetSelectionFrame(); }

protected:
    /** The project of the control's bound module; null when there is none. */
    VProjectContainer* VgetControlProject() const;
    /** The rows of VfillPropertySet, then the "Detail Config" row (110) of a control whose first parameter is a
        3rd-party one (when thirdPartyToo) or a generic one while the SUPER_USER setting is on. False when the rows
        fail. */
    bool VfillPropertySetWithDetailConfig(VPropertySet* set, bool editingAllowed, bool displayEditable,
                                          bool thirdPartyToo) const;

    /** In run mode the offline cover, where it is shown, comes in front of the widgets the kind has added since. */
    void VbringOfflineCoverToFront();

    /** Draws a value text as Graphics::drawText does (shortened with an ellipsis), in the view's text colour, and
        notes it for the offline cover; for the kinds that draw their value text in paint. */
    void VdrawValueText(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
                        juce::Justification justification, const juce::Font& font);
    /** Draws a caption by the caption rule in its own colour on the view's face, and notes it for the offline
        cover; for the kinds whose paint draws captions and scale numbers in colours of their own. */
    void VdrawCaptionText(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
                          juce::Justification justification, const juce::Font& font, juce::Colour colour);

    double lastShownValue = nothingShown;
    int32_t textHeight = 0;

private:
    /** A value text the last paint drew through VdrawValueText. */
    struct DrawnValueText
    {
        juce::String text;
        juce::Rectangle<int> box;
        juce::Justification justification;
        juce::Font font;
        std::optional<juce::Colour> captionColour; // a caption drawn by the caption rule in this colour
    };

    void vreadControlData();
    /** What a text on this background (the view's face where transparent) stands on under the cover's wash. */
    juce::Colour vwashedFace(juce::Colour under, juce::Colour cover) const;
    /** The texts of the widgets under the parent (the view, then each widget in it) drawn again over the cover. */
    void vpaintWidgetTextsOverCover(juce::Graphics& g, const juce::Component& parent, juce::Colour cover) const;
    void vaddPresetItems(juce::PopupMenu& menu, VControlBaseComponent& control);
    void vaddThirdPartyNameItems(juce::PopupMenu& menu, VControlBaseComponent& control);
    /** Whether the display that holds this view has exactly one view selected. */
    bool vsingleViewSelected() const;
    void vopenNewPresetDialog();
    /** The 3rd-party device control dialog for the control's first parameter (a 3rd-party one), dialog id 4. */
    void vopenThirdPartyDeviceDialog();
    /** Notes the step the property sheet has just recorded for "Detail Config", so that a cancelled dialog can
        take it out of the history again. */
    void vnoteDetailConfigStep(const VControlBaseComponent& control);

    bool nonControllable = false;
    juce::WeakReference<VUndoableContainer> detailConfigHistory;
    int32_t detailConfigEntries = 0;
    int32_t maxValue = 0;
    int32_t minValue = 0;
    int32_t step = 1;
    int32_t value = 0;
    std::unique_ptr<VControlSelectThumb> offlineCover;
    std::vector<DrawnValueText> drawnValueTexts; // cleared as each paint starts
    VPanelItemOverlays overlays { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIControlComponent)
};
