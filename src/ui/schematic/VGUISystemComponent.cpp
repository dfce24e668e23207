#include "ui/schematic/VGUISystemComponent.h"

#include "core/text/VLocalisedText.h"
#include "model/VSystemComponent.h"
#include "ui/kit/VSharedGUIResources.h"

namespace
{
constexpr int32_t vcopyTextID = 87;
constexpr int32_t vdeleteTextID = 89;
constexpr int32_t vmoveToTopTextID = 438;
constexpr int32_t vmoveToBackTextID = 439;
const juce::Colour vborderColour { 0xFF000000 };
} // namespace

VGUISystemComponent::VGUISystemComponent(VComponent* modelToShow)
    : VGUIModuleConnectivityComponent(modelToShow)
{
    VsetSizeHint(80, 60);
    VsetMinimumSize(80, 60);
    VsetMaximumSize(300, 500);
}

VGUISystemComponent::~VGUISystemComponent() = default;

void VGUISystemComponent::VobjectInitialize()
{
    VGUIModuleConnectivityComponent::VobjectInitialize();
    if (VgetShowIcon())
        if (const auto* component = dynamic_cast<const VSystemComponent*>(VgetDataModel()))
        {
            const auto name = component->VgetImageName();
            if (name.isNotEmpty())
                if (const auto image = VSharedGUIResources::VgetResourceImage(name); image.isValid())
                    VsetIcon(image);
        }
    vapplyColours();
}

void VGUISystemComponent::VobtainDataFromModel()
{
    VGUIModuleConnectivityComponent::VobtainDataFromModel();
    vapplyColours();
}

void VGUISystemComponent::vapplyColours()
{
    VsetFillColour(VSharedGUIResources::VgetInstance().VgetPalette().systemBlock);
    VsetBorderColour(vborderColour);
}

bool VGUISystemComponent::VaddPopupItems(juce::PopupMenu& menu)
{
    if (VgetDisplayMode() != 1 && VisEditable())
    {
        menu.addSeparator();
        menu.addItem(copyItemID, vgetText(vcopyTextID), true);
        menu.addItem(deleteItemID, vgetText(vdeleteTextID), true);
        menu.addSeparator();
        menu.addItem(moveToTopItemID, vgetText(vmoveToTopTextID), true);
        menu.addItem(moveToBackItemID, vgetText(vmoveToBackTextID), true);
    }
    return true;
}

void VGUISystemComponent::VperformPopupAction(int32_t itemId)
{
    switch (itemId)
    {
    case deleteItemID:
        VcallListeners([](VGUIComponentListener& listener) { listener.VdeleteSelection(); });
        break;
    case copyItemID:
        VcallListeners([](VGUIComponentListener& listener) { listener.VcopySelection(); });
        break;
    case moveToTopItemID:
        VcallListeners([](VGUIComponentListener& listener) { listener.VmoveSelectionToTop(); });
        break;
    case moveToBackItemID:
        VcallListeners([](VGUIComponentListener& listener) { listener.VmoveSelectionToBack(); });
        break;
    default:
        VGUIModuleConnectivityComponent::VperformPopupAction(itemId);
        break;
    }
}
