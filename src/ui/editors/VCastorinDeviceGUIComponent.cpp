#include "ui/editors/VCastorinDeviceGUIComponent.h"

#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VFileHelpers.h"
#include "devices/VBaseDevice.h"
#include "model/VDSPBaseDevice.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/kit/VGUIComponentListener.h"
#include "ui/kit/VModalDialog.h"

namespace
{
constexpr int32_t vcopyToPresetTextID = 311;
constexpr int32_t vcreatePresetTextID = 299;
constexpr int32_t vremoveFromPresetTextID = 242;
constexpr int32_t vremoveThirdPartyTextID = 505;
constexpr int32_t vitemsTextID = 506;
constexpr int32_t vimportDesignTextID = 248;
constexpr int32_t vexportDesignTextID = 250;
constexpr int32_t vnewPresetTitleTextID = 307;
constexpr int32_t vnewPresetHeadingTextID = 309;

constexpr int32_t vsaveDesignTitleID = 135;
constexpr int32_t vsaveFailedMessageID = 136;
constexpr int32_t vsavedMessageID = 137;
constexpr int32_t vimportQuestionMessageID = 138;
constexpr int32_t vopenDesignTitleID = 139;
constexpr int32_t vloadFailedMessageID = 140;
constexpr int32_t vloadedMessageID = 141;
constexpr int32_t vnoSignatureMessageID = 142;

constexpr const char* vdesignFilePattern = "*.sxml";
constexpr uint16_t vnoPreset = 70;
constexpr int32_t vunusedDesignItemID = 53; // between import and export; no item carries it
} // namespace

VCastorinDeviceGUIComponent::VCastorinDeviceGUIComponent(VComponent* modelToShow) : VDeviceGUIComponent(modelToShow)
{
}

VCastorinDeviceGUIComponent::~VCastorinDeviceGUIComponent() = default;

VDSPBaseDevice* VCastorinDeviceGUIComponent::VgetDSPCapableDevice() const
{
    const auto* device = VgetDevice();
    auto* dsp = dynamic_cast<VDSPBaseDevice*>(VgetDataModel());
    return device != nullptr && dsp != nullptr && device->VisDSPDevice() ? dsp : nullptr;
}

VProjectContainer* VCastorinDeviceGUIComponent::VgetProject() const
{
    const auto* shown = VgetDataModel();
    return shown != nullptr ? dynamic_cast<VProjectContainer*>(shown->VgetProjectContainer()) : nullptr;
}

void VCastorinDeviceGUIComponent::vaddPresetItems(juce::PopupMenu& menu, VDSPBaseDevice& dsp)
{
    auto* project = VgetProject();
    if (project == nullptr || project->VgetPresetList() == nullptr)
        return;
    const auto names = project->VgetPresetNameTable();
    juce::PopupMenu presets;
    bool anyFree = false;
    for (int32_t preset = 0; preset < vprojectPresetCount; ++preset)
    {
        const auto* name = names[static_cast<size_t>(preset)];
        if (name == nullptr || name->isEmpty())
        {
            anyFree = true;
            continue;
        }
        presets.addItem(firstPresetItemID + preset, "(" + juce::String(preset + 1) + ") - " + *name, true,
                        dsp.VhasPreset(static_cast<uint16_t>(preset)));
    }
    if (anyFree)
    {
        presets.addSeparator();
        presets.addItem(newPresetItemID, vgetText(vcreatePresetTextID), true);
    }
    menu.addSubMenu(vgetText(vcopyToPresetTextID), presets);
    const auto current = project->VgetPresetList()->VgetLastOfflinePresetID();
    menu.addItem(removeFromPresetItemID, vgetText(vremoveFromPresetTextID),
                 current != vnoPreset && dsp.VhasPreset(current));
}

bool VCastorinDeviceGUIComponent::VaddPopupItems(juce::PopupMenu& menu)
{
    const auto* device = VgetDevice();
    if (VgetDisplayMode() == 1 || device == nullptr)
        return VDeviceGUIComponent::VaddPopupItems(menu);
    if (auto* dsp = VgetDSPCapableDevice())
    {
        menu.addSeparator();
        vaddPresetItems(menu, *dsp);
        menu.addSeparator();
        if (dsp->VhasThirdPartyControl())
            menu.addItem(removeThirdPartyItemID,
                         vgetText(vremoveThirdPartyTextID) + " - (" + juce::String(dsp->VgetThirdPartyConfigCount())
                             + " " + vgetText(vitemsTextID) + ")",
                         true);
        else
            menu.addItem(removeThirdPartyItemID, vgetText(vremoveThirdPartyTextID), false);
        menu.addSeparator();
        // Each item follows its own flag: import the design when it may be imported, export when exported.
        const bool importable = device->VsupportImportDesign();
        const bool exportable = device->VsupportExportDesign();
        if (importable)
            menu.addItem(importDesignItemID, vgetText(vimportDesignTextID), true);
        if (exportable)
            menu.addItem(exportDesignItemID, vgetText(vexportDesignTextID), true);
        if (importable || exportable)
            menu.addSeparator();
    }
    VaddModelNameMappingMenu(menu);
    return VDeviceGUIComponent::VaddPopupItems(menu);
}

void VCastorinDeviceGUIComponent::VperformPopupAction(int32_t itemId)
{
    if (itemId >= firstPresetItemID && itemId < firstPresetItemID + vprojectPresetCount)
    {
        const auto preset = itemId - firstPresetItemID;
        VcallListeners([preset](VGUIComponentListener& listener) { listener.VstoreSelectionInPreset(preset); });
        return;
    }
    auto* dsp = VgetDSPCapableDevice();
    switch (itemId)
    {
    case newPresetItemID:
        if (dsp != nullptr)
            vopenNewPresetDialog();
        return;
    case removeFromPresetItemID:
        if (dsp != nullptr)
            if (auto* project = VgetProject(); project != nullptr && project->VgetPresetList() != nullptr)
                if (const auto current = project->VgetPresetList()->VgetLastOfflinePresetID(); current != vnoPreset)
                    VcallListeners(
                        [current](VGUIComponentListener& listener) { listener.VdeletePresetFromSelection(current); });
        return;
    case removeThirdPartyItemID:
        if (dsp != nullptr)
            if (auto* project = VgetProject())
                project->VremoveDeviceDSP3rdPartyConfig(-1, VgetDataModel()->VgetCompID(), 0);
        return;
    case importDesignItemID:
        if (dsp != nullptr)
            vaskForImport();
        return;
    case exportDesignItemID:
        if (dsp != nullptr)
            vaskForExport();
        return;
    case vunusedDesignItemID:
        return;
    default:
        break;
    }
    if (itemId >= noDeviceItemID)
        VperformMappingAction(itemId, "VCastorinDeviceGUIComponent");
    else
        VDeviceGUIComponent::VperformPopupAction(itemId);
}

bool VCastorinDeviceGUIComponent::VsaveToPreset(int32_t presetId)
{
    auto* dsp = VgetDSPCapableDevice();
    return dsp != nullptr && dsp->VsetCurrentValueToPreset(presetId);
}

bool VCastorinDeviceGUIComponent::VremoveFromPreset(int32_t presetId)
{
    auto* dsp = VgetDSPCapableDevice();
    return dsp != nullptr && presetId >= 0 && dsp->VdeletePreset(static_cast<uint16_t>(presetId));
}

void VCastorinDeviceGUIComponent::vopenNewPresetDialog()
{
    auto* project = VgetProject();
    if (project == nullptr || project->VgetPresetList() == nullptr)
        return;
    auto& dialog = VConsoleNewPresetDialog::getInstance();
    vexpectModalDialogResult(this, newPresetDialogID);
    dialog.VsetPresetContainer(project->VgetPresetList(), vgetText(vnewPresetHeadingTextID));
    vshowConsoleDialog(dialog, "VConsoleNewPresetDialog", newPresetDialogID, vnewPresetTitleTextID);
}

void VCastorinDeviceGUIComponent::VmodalDialogResultCallback(int32_t dialogId, int32_t result)
{
    vunregisterModalDialogResultListener(this);
    // A dismissed dialog reports -1: only a preset number that was made is stored into.
    if (dialogId != newPresetDialogID || result < 0 || result >= vprojectPresetCount)
        return;
    VcallListeners([result](VGUIComponentListener& listener) { listener.VstoreSelectionInPreset(result); });
}

void VCastorinDeviceGUIComponent::vaskForImport()
{
    if (VgetDevice() == nullptr)
        return;
    // The question runs its own message loop, in which this block may be deleted.
    const juce::Component::SafePointer<VCastorinDeviceGUIComponent> self(this);
    if (! vshowYesNoBox(vgetMessage(vimportQuestionMessageID)) || self == nullptr || VgetDevice() == nullptr)
        return;
    VchooseFile(vgetMessage(vopenDesignTitleID), vdesignFilePattern, false,
                [this](const juce::File& chosen) { VimportDesignFromFile(chosen); });
}

void VCastorinDeviceGUIComponent::vaskForExport()
{
    VchooseFile(vgetMessage(vsaveDesignTitleID), vdesignFilePattern, true,
                [this](const juce::File& chosen) { VexportDesignToFile(chosen); });
}

void VCastorinDeviceGUIComponent::VimportDesignFromFile(const juce::File& source)
{
    const auto* device = VgetDevice();
    auto* dsp = VgetDSPCapableDevice();
    if (device == nullptr || dsp == nullptr)
        return;
    if (device->VisFixedArchitecture() && ! vverifyFileHash(source))
    {
        vshowWarningBox(vgetMessage(vnoSignatureMessageID));
        return;
    }
    VcallListeners([this](VGUIComponentListener& listener) { listener.VcloseComponentEditor(this); });
    if (dsp->VloadSchematicFromFile(source.getFullPathName()))
        vshowInformationMessage(vgetMessage(vloadedMessageID));
    else
        vshowWarningBox(vgetMessage(vloadFailedMessageID));
}

void VCastorinDeviceGUIComponent::VexportDesignToFile(const juce::File& target)
{
    auto* dsp = VgetDSPCapableDevice();
    if (dsp == nullptr)
        return;
    if (dsp->VsaveSchematicToFile(target.getFullPathName()))
        vshowInformationMessage(vgetMessage(vsavedMessageID));
    else
        vshowWarningBox(vgetMessage(vsaveFailedMessageID));
}
