#include "ui/schematic/VGUIDSPModuleComponent.h"

#include "compiler/VDSPIO.h"
#include "compiler/VDSPModuleComponent.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/kit/VSelectionDisplay.h"
#include "ui/kit/VModalDialog.h"
#include "ui/kit/VPresetMenu.h"
#include "ui/schematic/VGUIIO.h"
#include "boxes/VMessageBoxes.h"

namespace
{
// User-interface texts
constexpr int32_t vcopyTextID = 87;
constexpr int32_t vdeleteTextID = 89;
constexpr int32_t vsaveToPresetTextID = 241;
constexpr int32_t vremoveFromPresetTextID = 242;
constexpr int32_t vcopyParametersTextID = 243;
constexpr int32_t vpasteParametersTextID = 244;
constexpr int32_t vresetParametersTextID = 245;
constexpr int32_t vcreatePresetTitleTextID = 307;
constexpr int32_t vcreatePresetHeadingTextID = 309;
constexpr int32_t vmoveToTopTextID = 438;
constexpr int32_t vmoveToBackTextID = 439;
constexpr int32_t vremoveThirdPartyTextID = 505;
constexpr int32_t vitemsTextID = 506;
// Messages
constexpr int32_t vcopyFailedMessageID = 161;
constexpr int32_t vpasteFailedMessageID = 162;
} // namespace

VGUIDSPModuleComponent::VGUIDSPModuleComponent(VComponent* modelToShow) : VGUIModuleConnectivityComponent(modelToShow)
{
    VsetSizeHint(100, 50);
    VsetMinimumSize(100, 50);
    VsetMaximumSize(300, 400);
}

VGUIDSPModuleComponent::~VGUIDSPModuleComponent()
{
    vunregisterModalDialogResultListener(this);
}

void VGUIDSPModuleComponent::VobjectInitialize()
{
    VGUIModuleConnectivityComponent::VobjectInitialize();
    VsetBorderColour(juce::Colour(0xFF000000));
    VsetFillColour(juce::Colour(validFillColour));
}

VDSPModuleComponent* VGUIDSPModuleComponent::VgetDSPModule() const noexcept
{
    return dynamic_cast<VDSPModuleComponent*>(VgetDataModel());
}

bool VGUIDSPModuleComponent::VgoesLastOnItsSide(const VGUIIO& pin, bool input) const
{
    const auto* point = pin.VgetIOModel();
    const auto* module = VgetConnectivityModel();
    if (point == nullptr || module == nullptr || point->VgetPointType() == VDSPIO::audioPointType)
        return false;
    const int32_t count = input ? module->VgetNumInIO() : module->VgetNumOutIO();
    for (int32_t index = 0; index < count; ++index)
        if (const auto* other = input ? module->VgetInputPoint(index) : module->VgetOutputPoint(index);
            other != nullptr && other->VgetPointType() == VDSPIO::audioPointType)
            return true;
    return false;
}

VProjectPresetContainer* VGUIDSPModuleComponent::VgetPresetList() const
{
    const auto* module = VgetDSPModule();
    auto* project = module != nullptr ? dynamic_cast<VProjectContainer*>(module->VgetProjectContainer()) : nullptr;
    return project != nullptr ? project->VgetPresetList() : nullptr;
}

bool VGUIDSPModuleComponent::visOnlySelectedInDisplay()
{
    const auto* display = dynamic_cast<VSelectionDisplay*>(VgetOwnerComponent());
    return display != nullptr && display->VgetSelectedComponentCount() == 1;
}

void VGUIDSPModuleComponent::paint(juce::Graphics& g)
{
    if (const auto* module = VgetDSPModule())
        VsetFillColour(juce::Colour(module->VisValid() ? validFillColour : invalidFillColour));
    VGUIModuleConnectivityComponent::paint(g);
    if (VgetDisplayMode() == 0 && VisThirdPartyHighlighted())
    {
        g.setColour(juce::Colour(0xFFFFFFFF));
        g.drawEllipse(juce::Rectangle<float>(2.0f, 2.0f, 8.0f, 8.0f), 1.0f);
        g.setColour(juce::Colour(0xFFFF0000));
        g.fillEllipse(juce::Rectangle<float>(3.0f, 3.0f, 6.0f, 6.0f));
    }
}

bool VGUIDSPModuleComponent::VaddPopupItems(juce::PopupMenu& menu)
{
    auto* module = VgetDSPModule();
    if (VgetDisplayMode() == 1 || module == nullptr)
        return true;

    menu.addSeparator();
    if (auto* presets = VgetPresetList())
    {
        const auto presetMenu = vbuildPresetStoreMenu(*presets, firstPresetItemID, createPresetItemID,
                                                       [module](int32_t number) { return module->VhasPreset(number); });
        menu.addSubMenu(vgetText(vsaveToPresetTextID), presetMenu);
        const int32_t current = presets->VgetLastOfflinePresetID();
        menu.addItem(removeFromCurrentPresetItemID, vgetText(vremoveFromPresetTextID),
                     current < vprojectPresetCount && module->VhasPreset(current));
    }

    menu.addSeparator();
    const int32_t thirdPartyCount = module->VgetThirdPartyControlList() != nullptr ? module->VgetThirdPartyConfigCount() : 0;
    if (thirdPartyCount > 0)
        menu.addItem(removeThirdPartyItemID, vgetText(vremoveThirdPartyTextID) + " - (" + juce::String(thirdPartyCount)
                                                 + " " + vgetText(vitemsTextID) + ")");
    else
        menu.addItem(removeThirdPartyItemID, vgetText(vremoveThirdPartyTextID), false);

    menu.addSeparator();
    const bool onlySelected = visOnlySelectedInDisplay();
    menu.addItem(copyParametersItemID, vgetText(vcopyParametersTextID), onlySelected);
    menu.addItem(pasteParametersItemID, vgetText(vpasteParametersTextID),
                 onlySelected && module->VcanPasteParametersFromBuffer());
    menu.addItem(resetParametersItemID, vgetText(vresetParametersTextID), onlySelected);

    if (VisEditable())
    {
        menu.addSeparator();
        menu.addItem(copyItemID, vgetText(vcopyTextID), VcanBeCopied());
        menu.addItem(deleteItemID, vgetText(vdeleteTextID), VcanBeDeleted());
        menu.addSeparator();
        menu.addItem(moveToTopItemID, vgetText(vmoveToTopTextID));
        menu.addItem(moveToBackItemID, vgetText(vmoveToBackTextID));
    }
    return true;
}

void VGUIDSPModuleComponent::VperformPopupAction(int32_t itemId)
{
    auto* module = VgetDSPModule();
    if (itemId >= firstPresetItemID && itemId < firstPresetItemID + vprojectPresetCount)
    {
        VcallListeners([itemId](VGUIComponentListener& l) { l.VstoreSelectionInPreset(itemId - firstPresetItemID); });
        return;
    }
    switch (itemId)
    {
        case createPresetItemID:
            if (auto* presets = VgetPresetList())
            {
                vexpectModalDialogResult(this, newPresetDialogID);
                auto& dialog = VConsoleNewPresetDialog::getInstance();
                dialog.VsetPresetContainer(presets, vgetText(vcreatePresetHeadingTextID));
                vshowConsoleDialog(dialog, "VConsoleNewPresetDialog", newPresetDialogID, vcreatePresetTitleTextID);
            }
            return;
        case removeFromCurrentPresetItemID:
            if (auto* presets = VgetPresetList())
            {
                const int32_t current = presets->VgetLastOfflinePresetID();
                if (current < vprojectPresetCount)
                    VcallListeners([current](VGUIComponentListener& l) { l.VdeletePresetFromSelection(current); });
            }
            return;
        case removeThirdPartyItemID:
            if (module != nullptr)
                module->VremoveDeviceDSP3rdPartyConfig(-1, 0, module->VgetCompID());
            return;
        case copyParametersItemID:
            if (module == nullptr || ! module->VcopyParametersToBuffer())
                vshowWarningBox(vgetMessage(vcopyFailedMessageID));
            return;
        case pasteParametersItemID:
            if (module == nullptr || ! module->VpasteParametersFromBuffer())
                vshowWarningBox(vgetMessage(vpasteFailedMessageID));
            return;
        case resetParametersItemID:
            if (module != nullptr)
                module->VresetParametersToDefault();
            return;
        case deleteItemID: VcallListeners([](VGUIComponentListener& l) { l.VdeleteSelection(); }); return;
        case copyItemID: VcallListeners([](VGUIComponentListener& l) { l.VcopySelection(); }); return;
        case moveToTopItemID: VcallListeners([](VGUIComponentListener& l) { l.VmoveSelectionToTop(); }); return;
        case moveToBackItemID: VcallListeners([](VGUIComponentListener& l) { l.VmoveSelectionToBack(); }); return;
        default: VGUIModuleConnectivityComponent::VperformPopupAction(itemId); return;
    }
}

void VGUIDSPModuleComponent::VmodalDialogResultCallback(int32_t dialogId, int32_t result)
{
    vunregisterModalDialogResultListener(this);
    if (dialogId != newPresetDialogID || result < 0 || result >= vprojectPresetCount)
        return;
    // Only a preset the dialog made takes the values: a dialog that closed otherwise names no preset.
    const auto* presets = VgetPresetList();
    const auto* name = presets != nullptr ? presets->VgetPresetNameTable()[static_cast<size_t>(result)] : nullptr;
    if (name == nullptr || name->isEmpty())
    {
        VDEBUG_LOG(debug, "VGUIDSPModuleComponent::VmodalDialogResultCallback: No preset of that number. Preset : "
                              + juce::String(result));
        return;
    }
    VcallListeners([result](VGUIComponentListener& l) { l.VstoreSelectionInPreset(result); });
}
