#include "ui/panels/VGUIDrawingComponent.h"

#include "model/VSizableComponent.h"
#include "panels/VDrawingComponent.h"
#include "panels/VPanelPictureItem.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/panels/VPanelPictureDecoder.h"

VGUIDrawingComponent::VGUIDrawingComponent(VComponent* modelToShow) : VGUIDragableComponent(modelToShow)
{
    VsetMinimumSize(10, 10);
    VsetMaximumSize(2000, 2000);
}

VGUIDrawingComponent::~VGUIDrawingComponent() = default;

VDrawingComponent* VGUIDrawingComponent::VgetDrawingModel() const noexcept
{
    return dynamic_cast<VDrawingComponent*>(VgetDataModel());
}

void VGUIDrawingComponent::VshowInDisplay()
{
    if (VgetDrawingModel() != nullptr && VgetDisplayMode() == 0)
        overlays.VfollowDisplayMode(0);
    VGUIDragableComponent::VshowInDisplay();
}

void VGUIDrawingComponent::VsetDisplayMode(int32_t mode, bool isEditable)
{
    if (mode == VgetDisplayMode())
        return;
    VGUIDragableComponent::VsetDisplayMode(mode, isEditable);
    overlays.VfollowDisplayMode(mode);
}

void VGUIDrawingComponent::VsetSelected(bool isSelected)
{
    const bool changed = isSelected != VisSelected();
    VGUIDragableComponent::VsetSelected(isSelected);
    if (changed)
        overlays.VfollowSelection(isSelected);
}

bool VGUIDrawingComponent::VaddPopupItems(juce::PopupMenu& menu)
{
    const auto* drawing = VgetDrawingModel();
    if (drawing != nullptr && VgetDisplayMode() != 1 && VisEditable() && ! drawing->VisNonEditable())
        VaddEditingItems(menu);
    return true;
}

void VGUIDrawingComponent::VperformPopupAction(int32_t itemId)
{
    if (! VperformEditingAction(itemId))
        VGUIDragableComponent::VperformPopupAction(itemId);
}

void VGUIDrawingComponent::VraiseOverlays()
{
    overlays.VbringToFront(VgetDisplayMode(), VisSelected());
}

void VGUIDrawingComponent::VpaintRunModeSelection(juce::Graphics& g)
{
    if (VgetDisplayMode() != 1 || ! VisSelected())
        return;
    g.setColour(juce::Colour(runModeSelectionTint));
    g.fillRect(getLocalBounds());
}

void VGUIDrawingComponent::paint(juce::Graphics& g)
{
    VGUIDragableComponent::paint(g);
    VpaintRunModeSelection(g);
}

void VGUIDrawingComponent::resized()
{
    VGUIDragableComponent::resized();
    overlays.VsetSize(getWidth(), getHeight());
}

juce::Point<int> VGUIDrawingComponent::VgetShownPictureSize() const
{
    const auto* sizable = dynamic_cast<const VSizableComponent*>(VgetDataModel());
    return sizable != nullptr ? juce::Point<int>(sizable->VgetWidth(), sizable->VgetHeight()) : juce::Point<int>();
}

juce::Image VGUIDrawingComponent::VloadItemPicture(VPanelPictureItem& item) const
{
    const auto& slot = item.VgetImage();
    const auto shown = VgetShownPictureSize();
    juce::Image picture;
    if (slot.imageData.getSize() > 0 && ! slot.reloadFlag)
        picture = vdecodePanelPicture(slot.imageData, shown.x, shown.y);
    else if (juce::String error; item.VloadImageData(error))
        picture = vdecodePanelPicture(item.VgetImage().imageData, shown.x, shown.y);
    if (! picture.isValid())
        picture = VSharedGUIResources::VgetResourceImage(VSharedGUIResources::blankImageName);
    return picture;
}

void VGUIDrawingComponent::VpaintPicture(juce::Graphics& g)
{
    const auto& picture = VgetIcon();
    if (picture.isValid())
        g.drawImage(picture, getLocalBounds().toFloat());
}
