#include "ui/panels/VGUIDrawingComponent.h"

#include "model/VSizableComponent.h"
#include "panels/VDrawingComponent.h"
#include "panels/VPanelPictureItem.h"
#include "ui/panels/VPanelPictureDecoder.h"
#include "ui/kit/VSharedGUIResources.h"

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

void VGUIDrawingComponent::VshowItemPicture(VPanelPictureItem& item)
{
    const auto blank = VSharedGUIResources::VgetResourceImage(VSharedGUIResources::blankImageName);
    const auto& slot = item.VgetImage();
    if (slot.imageData.getSize() > 0 && ! slot.reloadFlag)
        VshowPictureWhenDecoded(slot.imageData, blank);
    else if (juce::String error; item.VloadImageData(error))
        VshowPictureWhenDecoded(item.VgetImage().imageData, blank);
    else
        VshowPictureNow(blank);
}

void VGUIDrawingComponent::VshowPictureNow(const juce::Image& picture)
{
    ++pictureRequest; // what is still being decoded for the view is not shown any more
    VsetIcon(picture);
    repaint();
}

void VGUIDrawingComponent::VshowPictureWhenDecoded(const juce::MemoryBlock& bytes, const juce::Image& fallback)
{
    const auto request = ++pictureRequest;
    if (! VgetIcon().isValid())
        VsetIcon(fallback); // the placeholder until the picture is ready; a picture shown before stays till then
    if (pictureWorker == nullptr)
        pictureWorker = std::make_unique<juce::SharedResourcePointer<VPanelPictureWorker>>();
    // Called only while the view exists, on the message thread.
    (*pictureWorker)->VrequestPicture(bytes, VgetShownPictureSize(), *this,
                                      [this, request, fallback](const juce::Image& picture) {
                                          if (request != pictureRequest)
                                              return; // a newer picture was asked for meanwhile
                                          VsetIcon(picture.isValid() ? picture : fallback);
                                          repaint();
                                      });
}

void VGUIDrawingComponent::VpaintPicture(juce::Graphics& g)
{
    const auto& picture = VgetIcon();
    if (picture.isValid())
        g.drawImage(picture, getLocalBounds().toFloat());
}
