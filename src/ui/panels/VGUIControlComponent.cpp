#include "ui/panels/VGUIControlComponent.h"

#include "boxes/VMessageBoxes.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPGenericParameterID.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "model/VPropertyID.h"
#include "model/VPropertySet.h"
#include "panels/VControlBaseComponent.h"
#include "ui/dialogs/console/VConsole3rdPartyControlConfigDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyDialog.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleGenericControlDialog.h"
#include "ui/dialogs/console/VConsoleNativeControlStringDialog.h"
#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VModalDialog.h"
#include "ui/kit/VPresetMenu.h"
#include "ui/kit/VSelectionDisplay.h"
#include "ui/panels/VControlSelectThumb.h"

namespace
{
constexpr int32_t noPreset = vprojectPresetCount;
} // namespace

VGUIControlComponent::VGUIControlComponent(VComponent* modelToShow) : VGUIDragableComponent(modelToShow)
{
    VsetSizeHint(10, 10);
    VsetMinimumSize(10, 10);
    VsetMaximumSize(1030, 1000);
    if (auto* control = VgetControlModel())
        control->VaddControlListener(this);
}

VGUIControlComponent::~VGUIControlComponent()
{
    vunregisterModalDialogResultListener(this);
    if (auto* control = VgetControlModel())
        control->VremoveControlListener(this);
    offlineCover.reset();
}

juce::String VGUIControlComponent::VgetShownValueText(const juce::String& valueText)
{
    constexpr int32_t noValueTextID = 777; // "---"
    return valueText.isNotEmpty() ? valueText : vgetText(noValueTextID);
}

VControlBaseComponent* VGUIControlComponent::VgetControlModel() const noexcept
{
    return dynamic_cast<VControlBaseComponent*>(VgetDataModel());
}

VProjectContainer* VGUIControlComponent::VgetControlProject() const
{
    auto* control = VgetControlModel();
    return control != nullptr ? dynamic_cast<VProjectContainer*>(control->VgetModuleProjectContainer()) : nullptr;
}

bool VGUIControlComponent::VfillPropertySetWithDetailConfig(VPropertySet* set, bool editingAllowed,
                                                            bool displayEditable, bool thirdPartyToo) const
{
    if (! VGUIDragableComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    auto* control = VgetControlModel();
    const auto* first = control != nullptr ? control->VgetFirstParameterID() : nullptr;
    if (set == nullptr || first == nullptr)
        return true;
    const bool thirdParty = thirdPartyToo && dynamic_cast<const VDSP3rdPartyParameterID*>(first) != nullptr;
    const bool generic = dynamic_cast<const VDSPGenericParameterID*>(first) != nullptr
                         && VSystemSettings::getInstance().VisSuperUser();
    if (thirdParty || generic)
        set->VaddValue(vpropertyDetailConfig, false, vgetText(470));
    return true;
}

bool VGUIControlComponent::VsetPropertyValue(int32_t propertyID, const juce::var& newValue)
{
    if (VGUIDragableComponent::VsetPropertyValue(propertyID, newValue))
        return true;
    auto* control = VgetControlModel();
    if (propertyID != vpropertyDetailConfig || control == nullptr)
        return false;
    vnoteDetailConfigStep(*control);
    if (auto* generic = dynamic_cast<VDSPGenericParameterID*>(control->VgetFirstParameterID()))
    {
        auto& dialog = VConsoleGenericControlDialog::getInstance();
        dialog.VsetControlComponent(control, generic);
        vexpectModalDialogResult(this, genericControlDialog);
        vshowConsoleDialog(dialog, "VConsoleGenericControlDialog", genericControlDialog);
        return true;
    }
    if (dynamic_cast<VDSP3rdPartyParameterID*>(control->VgetFirstParameterID()) != nullptr)
    {
        vopenThirdPartyDeviceDialog();
        return true;
    }
    return false;
}

void VGUIControlComponent::vnoteDetailConfigStep(const VControlBaseComponent& control)
{
    detailConfigHistory = nullptr;
    for (auto* ancestor = control.VgetOwner(); ancestor != nullptr; ancestor = ancestor->VgetOwner())
        if (auto* history = dynamic_cast<VUndoableContainer*>(ancestor))
        {
            if (! history->VisUndoRecordingDisabled() && history->VisNewestEntryModifiedOf(control))
            {
                detailConfigHistory = history;
                detailConfigEntries = history->VgetUndoEntryCount();
            }
            return;
        }
}

void VGUIControlComponent::vreadControlData()
{
    auto* control = VgetControlModel();
    if (control == nullptr)
        return;
    maxValue = control->VgetEffectiveMax();
    minValue = control->VgetEffectiveMin();
    step = control->VgetEffectiveStep();
    value = control->VgetValue();
    nonControllable = ! control->VisControllable();
}

void VGUIControlComponent::VobjectInitialize()
{
    vreadControlData();
    VGUIDragableComponent::VobjectInitialize();
    textHeight = 0;
    lastShownValue = nothingShown;
}

void VGUIControlComponent::VobtainDataFromModel()
{
    vreadControlData();
    VGUIDragableComponent::VobtainDataFromModel();
}

// --- overlays ---------------------------------------------------------------------------------------------------

void VGUIControlComponent::VshowInDisplay()
{
    if (auto* control = VgetControlModel())
    {
        if (VgetDisplayMode() == 0)
            overlays.VfollowDisplayMode(0);
        else if (control->VisOnlineMode() && ! control->VisControlEnabled())
            VControlSelectThumb::VshowOverlay(offlineCover, VControlSelectThumb::vofflineCover, *this);
    }
    VGUIDragableComponent::VshowInDisplay();
}

void VGUIControlComponent::VsetDisplayMode(int32_t mode, bool isEditable)
{
    if (mode == VgetDisplayMode())
        return;
    VGUIDragableComponent::VsetDisplayMode(mode, isEditable);
    overlays.VfollowDisplayMode(mode);
}

void VGUIControlComponent::VsetSelected(bool isSelected)
{
    const bool changed = isSelected != VisSelected();
    VGUIDragableComponent::VsetSelected(isSelected);
    if (changed)
        overlays.VfollowSelection(isSelected);
}

void VGUIControlComponent::VsetPresetHighlight(bool highlight)
{
    if (VgetDisplayMode() != 1)
        return;
    VGUIDragableComponent::VsetPresetHighlight(highlight);
}

void VGUIControlComponent::VbuildControlWidgets()
{
    VbringOfflineCoverToFront();
    overlays.VbringToFront(VgetDisplayMode(), VisSelected());
}

void VGUIControlComponent::VbringOfflineCoverToFront()
{
    if (VgetDisplayMode() == 1 && offlineCover != nullptr && offlineCover->getParentComponent() == this)
        offlineCover->toFront(false);
}

void VGUIControlComponent::VcontrolEnabledChanged(VControlBaseComponent*, bool enabled)
{
    if (enabled)
        VControlSelectThumb::VhideOverlay(offlineCover.get());
    else
        VControlSelectThumb::VshowOverlay(offlineCover, VControlSelectThumb::vofflineCover, *this);
}

void VGUIControlComponent::VcontrolValueChanged(VControlBaseComponent*)
{
    // Not isShowing(): on X11 that asks the window system whether the window is minimised, a round trip for every
    // value. A repaint of a view that is not shown goes nowhere.
    repaint();
}

// --- paint and layout -------------------------------------------------------------------------------------------

void VGUIControlComponent::paint(juce::Graphics& g)
{
    drawnValueTexts.clear();
    VGUIDragableComponent::paint(g);
    if (VgetDisplayMode() != 1)
        return;
    if (VisSelected())
    {
        g.setColour(juce::Colour(0xFFFFA500).withAlpha(0.5f));
        g.fillRect(getLocalBounds());
    }
    if (VisThirdPartyHighlighted())
    {
        g.setColour(juce::Colours::white);
        g.drawEllipse(2.0f, 2.0f, 8.0f, 8.0f, 1.0f);
        g.setColour(juce::Colour(0xFFFF0000));
        g.fillEllipse(3.0f, 3.0f, 6.0f, 6.0f);
    }
}

void VGUIControlComponent::VdrawValueText(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
                                          juce::Justification justification, const juce::Font& font)
{
    g.setColour(VgetTextColour());
    g.setFont(font);
    g.drawText(text, box, justification, true);
    drawnValueTexts.push_back({ text, box, justification, font });
}

void VGUIControlComponent::VdrawCaptionText(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
                                            juce::Justification justification, const juce::Font& font,
                                            juce::Colour colour)
{
    VLookAndFeel::VdrawCaption(g, text, box, justification, font, colour, VgetComponentColour());
    drawnValueTexts.push_back({ text, box, justification, font, colour });
}

juce::Colour VGUIControlComponent::vwashedFace(juce::Colour under, juce::Colour cover) const
{
    // What a text stands on once washed: its own background, or the view's face.
    return (under.isTransparent() ? VgetComponentColour() : under).withAlpha(1.0f).overlaidWith(cover);
}

void VGUIControlComponent::VpaintValueTextsOverCover(juce::Graphics& g, juce::Colour cover) const
{
    const auto face = vwashedFace({}, cover);
    for (const auto& drawn : drawnValueTexts)
    {
        if (drawn.captionColour.has_value())
        {
            VLookAndFeel::VdrawCaption(g, drawn.text, drawn.box, drawn.justification, drawn.font,
                                       VLookAndFeel::VgetReadableColour(*drawn.captionColour, face), face);
            continue;
        }
        g.setColour(VLookAndFeel::VgetReadableColour(VgetTextColour(), face));
        g.setFont(drawn.font);
        g.drawText(drawn.text, drawn.box, drawn.justification, true);
    }
    // The view's widgets under the cover: their labels (a combo box's text too) and their toggles' captions.
    vpaintWidgetTextsOverCover(g, *this, cover);
}

void VGUIControlComponent::vpaintWidgetTextsOverCover(juce::Graphics& g, const juce::Component& parent,
                                                      juce::Colour cover) const
{
    for (auto* child : parent.getChildren())
    {
        if (! child->isVisible() || dynamic_cast<VControlSelectThumb*>(child) != nullptr)
            continue;
        if (auto* toggle = dynamic_cast<juce::ToggleButton*>(child))
        {
            const auto face = vwashedFace({}, cover);
            const juce::Graphics::ScopedSaveState state(g);
            g.setOrigin(getLocalPoint(toggle, juce::Point<int>()));
            VLookAndFeel::VdrawToggleCaption(
                g, *toggle, VLookAndFeel::VgetReadableColour(toggle->findColour(juce::ToggleButton::textColourId), face),
                face);
            continue;
        }
        auto* label = dynamic_cast<juce::Label*>(child);
        if (label == nullptr)
        {
            vpaintWidgetTextsOverCover(g, *child, cover);
            continue;
        }
        if (label->isBeingEdited() || label->getText().isEmpty())
            continue;
        auto& labelLook = label->getLookAndFeel();
        const auto area = getLocalArea(label, labelLook.getLabelBorderSize(*label).subtractedFrom(label->getLocalBounds()));
        // A label of the view stands on its own colour or the view's face; one inside a widget (a combo box's) on
        // the widget's.
        const auto face = vwashedFace(&parent == this ? label->findColour(juce::Label::backgroundColourId)
                                                     : VLookAndFeel::VgetBackgroundBehind(*label),
                                      cover);
        VLookAndFeel::VdrawCaption(g, label->getText(), area, label->getJustificationType(),
                                   labelLook.getLabelFont(*label),
                                   VLookAndFeel::VgetReadableColour(label->findColour(juce::Label::textColourId), face),
                                   face);
    }
}

void VGUIControlComponent::resized()
{
    VGUIDragableComponent::resized();
    if (offlineCover != nullptr)
        offlineCover->VsetThumbSize(getWidth(), getHeight());
    overlays.VsetSize(getWidth(), getHeight());
    if (auto* sizable = VgetSizableModel())
        textHeight = static_cast<int32_t>(sizable->VgetFontSize() * 1.5);
}

// --- the context menu -------------------------------------------------------------------------------------------

bool VGUIControlComponent::vsingleViewSelected() const
{
    const auto* display = dynamic_cast<const VSelectionDisplay*>(getParentComponent());
    return display != nullptr && display->VgetSelectedComponentCount() == 1;
}

void VGUIControlComponent::vaddPresetItems(juce::PopupMenu& menu, VControlBaseComponent& control)
{
    auto* project = VgetControlProject();
    auto* presets = project != nullptr ? project->VgetPresetList() : nullptr;
    if (presets == nullptr)
        return;

    const auto presetMenu = vbuildPresetStoreMenu(*presets, firstPresetItem, createPresetItem, [&control](int32_t number) {
        return control.VisInPreset(static_cast<uint16_t>(number));
    });
    menu.addSubMenu(vgetText(247), presetMenu);

    const auto lastOffline = presets->VgetLastOfflinePresetID();
    menu.addItem(removeFromPresetItem, vgetText(242), lastOffline < noPreset && control.VisInPreset(lastOffline));
    menu.addSeparator();
}

void VGUIControlComponent::vaddThirdPartyNameItems(juce::PopupMenu& menu, VControlBaseComponent& control)
{
    juce::String name;
    if (control.VhasThirdPartyControlEntry() && control.VgetThirdPartyControlName(name))
    {
        menu.addItem(changeThirdPartyNameItem, vgetText(499) + name + "\"");
        menu.addItem(removeThirdPartyNameItem, vgetText(500), true);
    }
    else
    {
        menu.addItem(createThirdPartyNameItem, vgetText(501));
        menu.addItem(removeThirdPartyNameItem, vgetText(500), false);
    }
}

bool VGUIControlComponent::VaddPopupItems(juce::PopupMenu& menu)
{
    auto* control = VgetControlModel();
    if (control == nullptr)
        return true;

    const bool dspKind = control->VgetControlType() == VControlBaseComponent::vcontrolTypeDSP;
    const bool oneParameter = control->VgetParameterCount() == 1;
    if (VgetDisplayMode() == 1)
    {
        if (control->VisOnlineMode())
        {
            // The native-control-string setting is on whenever the settings are loaded.
            if (dspKind && oneParameter && vsingleViewSelected())
                menu.addItem(nativeControlStringItem, vgetText(659));
        }
        else
        {
            // A preset-exempt control is never stored in a preset: neither item is offered for it.
            if (dspKind && ! control->VisModuleTypeOneControl())
                vaddPresetItems(menu, *control);
            if (dspKind && oneParameter && vsingleViewSelected())
                vaddThirdPartyNameItems(menu, *control);
        }
    }
    else if (VisEditable() && ! control->VisNonEditable())
    {
        VaddEditingItems(menu);
    }
    return true;
}

void VGUIControlComponent::vopenNewPresetDialog()
{
    auto* project = VgetControlProject();
    auto* presets = project != nullptr ? project->VgetPresetList() : nullptr;
    if (presets == nullptr)
        return;
    auto& dialog = VConsoleNewPresetDialog::getInstance();
    dialog.VsetPresetContainer(presets, vgetText(309));
    vexpectModalDialogResult(this, newPresetDialog);
    vshowConsoleDialog(dialog, "VConsoleNewPresetDialog", newPresetDialog);
}

bool VGUIControlComponent::VgetThirdPartyAccess(bool& readAllowed, bool& writeAllowed) const
{
    readAllowed = true;
    writeAllowed = true;
    return true;
}

void VGUIControlComponent::vopenThirdPartyDeviceDialog()
{
    auto* control = VgetControlModel();
    auto* record = control != nullptr ? dynamic_cast<VDSP3rdPartyParameterID*>(control->VgetFirstParameterID()) : nullptr;
    bool readAllowed = false;
    bool writeAllowed = false;
    if (record == nullptr || ! VgetThirdPartyAccess(readAllowed, writeAllowed))
        return;
    auto& dialog = VConsole3rdPartyDialog::getInstance();
    dialog.VsetControlComponent(control, record, readAllowed, writeAllowed);
    vexpectModalDialogResult(this, thirdPartyDeviceDialog);
    vshowConsoleDialog(dialog, "VConsole3rdPartyDialog", thirdPartyDeviceDialog);
}

void VGUIControlComponent::VperformPopupAction(int32_t itemId)
{
    auto* control = VgetControlModel();
    if (control == nullptr)
        return;

    if (itemId >= firstPresetItem && itemId < firstPresetItem + vprojectPresetCount)
    {
        const int32_t preset = itemId - firstPresetItem;
        VcallListeners([preset](VGUIComponentListener& l) { l.VstoreSelectionInPreset(preset); });
        if (control->VgetControlType() == VControlBaseComponent::vcontrolTypeDSP && ! control->VisOnlineMode())
            if (auto* project = VgetControlProject())
                project->VsetModifiedFlag(true);
        return;
    }
    if (VperformEditingAction(itemId))
        return;

    switch (itemId)
    {
        case createPresetItem:
            vopenNewPresetDialog();
            break;
        case removeFromPresetItem:
        {
            auto* project = VgetControlProject();
            auto* presets = project != nullptr ? project->VgetPresetList() : nullptr;
            const int32_t lastOffline = presets != nullptr ? presets->VgetLastOfflinePresetID() : noPreset;
            if (lastOffline < noPreset)
            {
                VcallListeners([lastOffline](VGUIComponentListener& l) { l.VdeletePresetFromSelection(lastOffline); });
                project->VsetModifiedFlag(true);
            }
            break;
        }
        case createThirdPartyNameItem:
        case changeThirdPartyNameItem:
        {
            auto& dialog = VConsole3rdPartyControlConfigDialog::getInstance();
            const int32_t dialogId = itemId == createThirdPartyNameItem ? createThirdPartyNameDialog
                                                                        : changeThirdPartyNameDialog;
            vexpectModalDialogResult(this, dialogId);
            dialog.VsetControlComponent(control);
            vshowConsoleDialog(dialog, "VConsole3rdPartyControlConfigDialog", dialogId);
            break;
        }
        case nativeControlStringItem:
        {
            auto& dialog = VConsoleNativeControlStringDialog::getInstance();
            dialog.VsetControlComponent(control);
            vshowConsoleDialog(dialog, "VConsoleNativeControlStringDialog");
            break;
        }
        case removeThirdPartyNameItem:
            if (! control->VremoveThirdPartyControlEntry())
                vshowWarningBox(vgetMessage(153));
            break;
        default:
            VGUIDragableComponent::VperformPopupAction(itemId);
            break;
    }
}

void VGUIControlComponent::VmodalDialogResultCallback(int32_t dialogId, int32_t result)
{
    vunregisterModalDialogResultListener(this);
    switch (dialogId)
    {
        case newPresetDialog:
            // Only a created preset's number counts: a dismissed dialog gives -1, never preset 0.
            if (result >= 0 && result < vprojectPresetCount)
                VcallListeners([result](VGUIComponentListener& l) { l.VstoreSelectionInPreset(result); });
            break;
        case thirdPartyDeviceDialog:
        case genericControlDialog:
            if (result == 0)
            {
                if (auto* control = VgetControlModel())
                    control->VsetModified(true);
            }
            else if (detailConfigHistory != nullptr && detailConfigHistory->VgetUndoEntryCount() == detailConfigEntries)
            {
                // Cancelled: the step recorded when the dialog opened would undo nothing.
                detailConfigHistory->VdiscardNewestEntry();
            }
            detailConfigHistory = nullptr;
            break;
        default:
            break;
    }
}

// --- dropping controls onto a control ---------------------------------------------------------------------------

bool VGUIControlComponent::VisInterestedInControlDrop(const VDragAndDropData* data)
{
    auto* control = VgetControlModel();
    if (control == nullptr || data == nullptr || data->VgetKind() != VDragAndDropData::draggedViewsKind
        || ! control->VisControllable())
        return false;
    const auto* dragged = static_cast<const juce::Array<VGUIComponent*>*>(data->VgetPayload());
    if (dragged == nullptr || dragged->isEmpty())
        return false; // nothing to take
    // The limit holds for the drop as a whole: every dragged control adds its identities to the same one.
    int32_t parameterCount = control->VgetParameterCount();
    for (auto* view : *dragged)
    {
        auto* draggedControl = dynamic_cast<VGUIControlComponent*>(view);
        auto* draggedModel = draggedControl != nullptr ? draggedControl->VgetControlModel() : nullptr;
        if (draggedModel == nullptr || ! control->VisDropCompatibleWith(*draggedModel))
            return false;
        parameterCount += draggedModel->VgetParameterCount();
        if (parameterCount > maximumDroppedParameterCount)
            return false;
    }
    return true;
}

bool VGUIControlComponent::VaddDroppedControls(const VDragAndDropData* data)
{
    auto* control = VgetControlModel();
    const auto* dragged = data != nullptr && data->VgetKind() == VDragAndDropData::draggedViewsKind
                              ? static_cast<const juce::Array<VGUIComponent*>*>(data->VgetPayload())
                              : nullptr;
    if (control == nullptr || dragged == nullptr)
        return false;
    for (auto* view : *dragged)
    {
        auto* draggedControl = dynamic_cast<VGUIControlComponent*>(view);
        auto* draggedModel = draggedControl != nullptr ? draggedControl->VgetControlModel() : nullptr;
        if (draggedModel == nullptr || ! control->VaddDSPParametersFrom(*draggedModel))
            return false;
    }
    VtriggerContainerBeginSelectionChange();
    VtriggerContainerSelectOnly();
    VtriggerContainerEndSelectionChange();
    return true;
}
