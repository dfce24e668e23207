#include "ui/panels/VPanelPictureDecoder.h"

#include <cstdint>

namespace
{
/** FNV-1a over the bytes, with the size folded in. */
int64_t vhashOf(const juce::MemoryBlock& bytes) noexcept
{
    uint64_t hash = 14695981039346656037ull ^ static_cast<uint64_t>(bytes.getSize());
    const auto* data = static_cast<const uint8_t*>(bytes.getData());
    for (size_t index = 0; index < bytes.getSize(); ++index)
    {
        hash ^= data[index];
        hash *= 1099511628211ull;
    }
    return static_cast<int64_t>(hash);
}
} // namespace

juce::Image vdecodePanelPicture(const juce::MemoryBlock& bytes)
{
    if (bytes.isEmpty())
        return {};
    const auto hash = vhashOf(bytes);
    auto image = juce::ImageCache::getFromHashCode(hash);
    if (image.isValid())
        return image;
    image = juce::ImageFileFormat::loadFrom(bytes.getData(), bytes.getSize());
    if (image.isValid())
        juce::ImageCache::addImageToCache(image, hash);
    return image;
}
