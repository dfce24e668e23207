#include "ui/panels/VPanelPictureDecoder.h"

#include "model/VPanelPicture.h"

#include <cstdint>

namespace
{
/** FNV-1a over the bytes, with the size and the shown size folded in. */
int64_t vhashOf(const juce::MemoryBlock& bytes, int width, int height) noexcept
{
    uint64_t hash = 14695981039346656037ull ^ static_cast<uint64_t>(bytes.getSize());
    const auto* data = static_cast<const uint8_t*>(bytes.getData());
    for (size_t index = 0; index < bytes.getSize(); ++index)
    {
        hash ^= data[index];
        hash *= 1099511628211ull;
    }
    for (const auto side : { width, height })
    {
        hash ^= static_cast<uint32_t>(side);
        hash *= 1099511628211ull;
    }
    return static_cast<int64_t>(hash);
}
} // namespace

juce::int64 vpanelPictureKey(const juce::MemoryBlock& bytes, int shownWidth, int shownHeight) noexcept
{
    return vhashOf(bytes, shownWidth, shownHeight);
}

juce::Image vdecodePanelPictureUncached(const juce::MemoryBlock& bytes, int shownWidth, int shownHeight)
{
    auto image = vdecodePicture(bytes);
    if (image.isValid() && shownWidth > 0 && shownHeight > 0
        && (image.getWidth() > shownWidth || image.getHeight() > shownHeight))
        // The quality the views drew the whole picture at before it was held at their size.
        image = image.rescaled(juce::jmin(shownWidth, image.getWidth()), juce::jmin(shownHeight, image.getHeight()),
                               juce::Graphics::mediumResamplingQuality);
    return image;
}

juce::Image vdecodePanelPicture(const juce::MemoryBlock& bytes, int shownWidth, int shownHeight)
{
    if (bytes.isEmpty())
        return {};
    const auto hash = vhashOf(bytes, shownWidth, shownHeight);
    auto image = juce::ImageCache::getFromHashCode(hash);
    if (image.isValid())
        return image;
    image = vdecodePanelPictureUncached(bytes, shownWidth, shownHeight);
    if (image.isValid())
        juce::ImageCache::addImageToCache(image, hash);
    return image;
}
