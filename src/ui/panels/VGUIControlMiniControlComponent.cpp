#include "ui/panels/VGUIControlMiniControlComponent.h"

#include "core/text/VLocalisedText.h"
#include "panels/VControlMiniControlComponent.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VSharedGUIResources.h"

VGUIControlMiniControlComponent::VGUIControlMiniControlComponent(VComponent* modelToShow)
    : VGUIControlComponent(modelToShow)
{
}

VGUIControlMiniControlComponent::~VGUIControlMiniControlComponent() = default;

VControlMiniControlComponent* VGUIControlMiniControlComponent::VgetMiniControl() const noexcept
{
    return dynamic_cast<VControlMiniControlComponent*>(VgetDataModel());
}

bool VGUIControlMiniControlComponent::VaddPopupItems(juce::PopupMenu& menu)
{
    if (VgetDisplayMode() != 1)
        if (auto* mini = VgetMiniControl())
        {
            menu.addSeparator();
            menu.addItem(clearControlItem, vgetText(283), mini->VhasParameterIDs());
            menu.addSeparator();
        }
    VGUIControlComponent::VaddPopupItems(menu);
    return true;
}

void VGUIControlMiniControlComponent::VperformPopupAction(int32_t itemId)
{
    if (itemId != clearControlItem)
    {
        VGUIControlComponent::VperformPopupAction(itemId);
        return;
    }
    if (auto* mini = VgetMiniControl())
        if (mini->VclearDSPParameters())
            repaint();
}

void VGUIControlMiniControlComponent::paint(juce::Graphics& g)
{
    VGUIControlComponent::paint(g);
    auto* mini = VgetMiniControl();
    if (mini == nullptr)
        return;
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    g.setColour(mini->VhasParameterIDs() ? palette.miniDialOn : palette.miniDialOff);
    g.fillRect(g.getClipBounds());
    // Both fills are translucent over a light page: a light grey label would all but vanish on them, so the
    // label is drawn dark.
    VLookAndFeel::VdrawCaption(g, mini->VgetMiniLabel(), getLocalBounds(), juce::Justification::centred,
                               juce::Font(VFontHeight12()), juce::Colour(0xFF303030), juce::Colours::transparentBlack);
}

bool VGUIControlMiniControlComponent::VacceptsDraggedControls(const VDragAndDropData* data, int32_t miniKind,
                                                              int32_t eitherKind) const
{
    auto* control = VgetControlModel();
    if (control == nullptr || data == nullptr || data->VgetKind() != VDragAndDropData::draggedViewsKind)
        return false;
    const auto* dragged = static_cast<const juce::Array<VGUIComponent*>*>(data->VgetPayload());
    if (dragged == nullptr || dragged->isEmpty())
        return false; // nothing to take

    // The limit holds for the drop as a whole: every dragged control adds its identities to this tile.
    int32_t parameterCount = control->VgetParameterCount();
    const VControlBaseComponent* reference = control->VgetParameterCount() > 0 ? control : nullptr;
    for (auto* view : *dragged)
    {
        auto* draggedView = dynamic_cast<VGUIControlComponent*>(view);
        auto* draggedModel = draggedView != nullptr ? draggedView->VgetControlModel() : nullptr;
        if (draggedModel == nullptr
            || ! (draggedModel->VisMiniControlType(miniKind) || draggedModel->VisMiniControlType(eitherKind)))
            return false;
        parameterCount += draggedModel->VgetParameterCount();
        if (parameterCount > maximumDroppedParameterCount)
            return false;
        if (reference == nullptr)
            reference = draggedModel;
        else if (! reference->VisSameParameterAs(*draggedModel))
            return false;
    }
    return true;
}
