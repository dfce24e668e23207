#include "ui/panels/VGUIDrawingImageComponent.h"

#include "core/util/VFileHelpers.h"
#include "model/VPanelPicture.h"
#include "panels/VDrawingImageComponent.h"
#include "ui/kit/VSharedGUIResources.h"

VGUIDrawingImageComponent::VGUIDrawingImageComponent(VComponent* modelToShow) : VGUIDrawingComponent(modelToShow)
{
}

VGUIDrawingImageComponent::~VGUIDrawingImageComponent() = default;

void VGUIDrawingImageComponent::VobjectInitialize()
{
    VGUIDrawingComponent::VobjectInitialize();
    const auto* item = dynamic_cast<const VDrawingImageComponent*>(VgetDataModel());
    if (item == nullptr)
        return;
    const auto& name = item->VgetImage().imageName;
    const auto fallback = VSharedGUIResources::VgetResourceImageOrBlank(vsanitizeName(name));
    // The file is looked for inside the data folder only, and read only when it is a picture of at most 2 MiB: a
    // damaged file never reaches the decoder.
    juce::MemoryBlock bytes;
    if (juce::String error; name.isNotEmpty() && vloadPictureFile(name, bytes, error))
        VshowPictureWhenDecoded(bytes, fallback);
    else if (fallback.isValid())
        VshowPictureNow(fallback);
}

void VGUIDrawingImageComponent::VobtainDataFromModel()
{
    VGUIDrawingComponent::VobtainDataFromModel();
    auto* item = dynamic_cast<VDrawingImageComponent*>(VgetDataModel());
    if (item == nullptr)
        return;
    VshowItemPicture(*item);
}

void VGUIDrawingImageComponent::paint(juce::Graphics& g)
{
    VGUIDrawingComponent::paint(g);
    VpaintPicture(g);
}
