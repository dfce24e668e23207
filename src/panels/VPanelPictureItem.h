#pragma once

#include "panels/VPanelImageSlot.h"

/** What the two drawings with one picture (the image and the page button) offer about it: the picture slot and
    its loading and registration, which their views and the panel download call. A base of both; message thread
    only. */
class VPanelPictureItem
{
public:
    /** The bytes for the picture's name (VPanelImageSlot::VloadImageData). */
    bool VloadImageData(juce::String& error) { return image.VloadImageData(error); }
    /** One picture file as the bytes (VPanelImageSlot::VloadImageFile). */
    bool VloadImageFile(const juce::String& fileName, juce::String& error)
    {
        return image.VloadImageFile(fileName, error);
    }
    /** The picture's share of a panel download (VPanelImageSlot::VcollectPanelImage). */
    bool VcollectPanelImage(VCastorinPanelImageConfig& images, int32_t& status, juce::String& message)
    {
        return image.VcollectPanelImage(images, status, message);
    }

    const VPanelImageSlot& VgetImage() const noexcept { return image; }

protected:
    VPanelPictureItem() = default;
    ~VPanelPictureItem() = default;

    VPanelImageSlot image;
};
