#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <functional>

class VDiscoveredDevice;

// What the devices' ONLINE steps share when they turn a document into a download image and tell the user about
// it: the temporary file a document is written to and read back from, the bytes into an image, the unmapped
// message and the line of the load lists. Message thread only.

/** Message 12, the name, message 15 and a line break. */
juce::String vunmappedDeviceMessage(const juce::String& deviceName);

/** The line of the load and same-design lists: the kind's text (message 174 processor, 175 mini, 176 PC, 177
    control, 178 touch), the device's name in double quotes, message 181 and the physical device's name in
    double quotes, then a line break. */
juce::String vdeviceLoadLine(int32_t kindMessageID, const juce::String& deviceName,
                             const VDiscoveredDevice& physicalDevice);

/** What became of a download file (vwriteDownloadFile). */
enum class VDownloadFileState
{
    notWritten, // no data folder, or the file could not be made or the writer failed
    vanished,   // the writer answered true but left no file
    unreadable, // the file could not be read back, or it was empty
    read
};

/** The temporary file of a download: "<deviceID>temp_<fileName>" in the data folder (another free name beside it
    when a file of that name is there, so that no write ever meets another's file), written by the writer, read
    back whole into the bytes and removed in every case. */
VDownloadFileState vwriteDownloadFile(int64_t deviceID, const juce::String& fileName,
                                      const std::function<bool(const juce::File&)>& write, juce::MemoryBlock& bytes);

/** The bytes into the image: its buffer of their length, then its MD5; false when the image gives no buffer. */
template <typename Image>
bool vbytesIntoImage(const juce::MemoryBlock& bytes, Image& image)
{
    auto* buffer = image.VallocateBuffer(bytes.getSize());
    if (buffer == nullptr)
        return false;
    std::memcpy(buffer, bytes.getData(), bytes.getSize());
    image.VgenerateHash();
    return true;
}
