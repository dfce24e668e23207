#include "model/VDSPDownloadImages.h"

#include "core/text/VLocalisedText.h"
#include "model/VDSPImageBytes.h"
#include "model/VDSPImageCache.h"

#include <algorithm>

namespace
{
juce::File vcacheFile(const juce::File& folder, int64_t deviceID, const char* suffix)
{
    return VDSPImageCache::VgetCacheFile(folder == juce::File() ? VDSPImageCache::VgetCacheFolder() : folder, deviceID,
                                         suffix);
}
} // namespace

// --- what the byte images share ---------------------------------------------------------------------------

uint8_t* VDSPImageRecord::vallocate(size_t length)
{
    bytes.setSize(length, true);
    hash.clear();
    return vdata();
}

const juce::String& VDSPImageRecord::vhash(size_t length)
{
    hash = VDSPImageCache::VhashText(bytes.getData(), std::min(length, bytes.getSize()));
    return hash;
}

bool VDSPImageRecord::vreadCacheFile(const juce::File& folder, const char* suffix, size_t minSize, size_t maxSize,
                                     juce::MemoryBlock& read) const
{
    return VDSPImageCache::VreadCacheFile(vcacheFile(folder, deviceID, suffix), static_cast<int64_t>(minSize),
                                          static_cast<int64_t>(maxSize), read);
}

bool VDSPImageRecord::vreadDocumentCacheFile(const juce::File& folder, const char* suffix)
{
    juce::MemoryBlock read;
    if (! vreadCacheFile(folder, suffix, 1, VDSPImageCache::maxDocumentFileSize, read))
        return false;
    bytes = std::move(read);
    vhash();
    return true;
}

bool VDSPImageRecord::vwriteCacheFile(const juce::File& folder, const char* suffix) const
{
    return vwriteCacheFile(folder, suffix, bytes);
}

bool VDSPImageRecord::vwriteCacheFile(const juce::File& folder, const char* suffix, const juce::MemoryBlock& file) const
{
    return VDSPImageCache::VwriteCacheFile(vcacheFile(folder, deviceID, suffix), file.getData(), file.getSize());
}

// --- schematic ------------------------------------------------------------------------------------------------

uint8_t* VDSPCastorinSchematic::VallocateBuffer(size_t length)
{
    return vallocate(length);
}

void VDSPCastorinSchematic::VgenerateHash()
{
    vhash();
}

bool VDSPCastorinSchematic::VloadFromCacheFile(const juce::File& folder)
{
    return vreadDocumentCacheFile(folder, VDSPImageCache::schematicSuffix);
}

bool VDSPCastorinSchematic::VwriteToCacheFile(const juce::File& folder) const
{
    return vwriteCacheFile(folder, VDSPImageCache::schematicSuffix);
}

// --- 3rd-party control configuration ---------------------------------------------------------------------------

VDSPCastorin3rdPartyControlConfig::VDSPCastorin3rdPartyControlConfig() : VDSPImageRecord(imageSize, true) {}

void VDSPCastorin3rdPartyControlConfig::Vclear()
{
    bytes.fillWith(0);
    hash.clear();
}

bool VDSPCastorin3rdPartyControlConfig::VappendEntry(const juce::String& name, uint16_t moduleCompID, uint32_t key,
                                                     uint8_t thirdType, uint8_t flags, int32_t maxRaw, int32_t minRaw)
{
    const int32_t count = VgetCount();
    const auto nameBytes = name.getNumBytesAsUTF8();
    if (count >= maxEntries || nameBytes > nameSize)
        return false;
    auto* entry = VgetData() + 1 + static_cast<size_t>(count) * entrySize;
    std::memset(entry, 0, entrySize);
    std::memcpy(entry, name.toRawUTF8(), nameBytes);
    vputU16(entry + 32, moduleCompID);
    vputU32(entry + 34, key);
    entry[38] = thirdType;
    entry[39] = flags;
    vputU32(entry + 40, static_cast<uint32_t>(maxRaw));
    vputU32(entry + 44, static_cast<uint32_t>(minRaw));
    VgetData()[0] = static_cast<uint8_t>(count + 1);
    return true;
}

juce::String VDSPCastorin3rdPartyControlConfig::VgenerateHash()
{
    return vhash();
}

bool VDSPCastorin3rdPartyControlConfig::VsetFromBytes(const void* data, size_t size)
{
    if (data == nullptr || size != imageSize || static_cast<const uint8_t*>(data)[0] > maxEntries)
        return false;
    bytes.copyFrom(data, 0, imageSize);
    VgenerateHash();
    return true;
}

bool VDSPCastorin3rdPartyControlConfig::VloadFromCacheFile(const juce::File& folder)
{
    juce::MemoryBlock read;
    return vreadCacheFile(folder, VDSPImageCache::thirdPartySuffix, imageSize, imageSize, read)
           && VsetFromBytes(read.getData(), read.getSize());
}

bool VDSPCastorin3rdPartyControlConfig::VwriteToCacheFile(const juce::File& folder) const
{
    return vwriteCacheFile(folder, VDSPImageCache::thirdPartySuffix);
}

// --- mini panel -----------------------------------------------------------------------------------------------

VCastorinMiniPanelConfig::VCastorinMiniPanelConfig() : VDSPImageRecord(imageSize, false)
{
    bytes.fillWith(0xFF);
}

uint8_t* VCastorinMiniPanelConfig::VappendEntry()
{
    if (usedLength < 0 || static_cast<size_t>(usedLength) + entrySize > imageSize)
        return nullptr;
    auto* entry = VgetData() + usedLength;
    usedLength += static_cast<int32_t>(entrySize);
    secondCounter += static_cast<int32_t>(entrySize);
    return entry;
}

int32_t VCastorinMiniPanelConfig::VgetTransferLength() const
{
    constexpr int32_t transferUnit = 1024;
    const auto image = static_cast<int32_t>(imageSize);
    const int32_t used = std::clamp(usedLength, 0, image);
    return std::min(image, (used + transferUnit - 1) / transferUnit * transferUnit);
}

juce::String VCastorinMiniPanelConfig::VcomputeHash() const
{
    return VDSPImageCache::VhashText(VgetData(), static_cast<size_t>(VgetTransferLength()));
}

juce::String VCastorinMiniPanelConfig::VgenerateHash()
{
    hash = VcomputeHash();
    return hash;
}

bool VCastorinMiniPanelConfig::VsetFromCacheBytes(const void* data, size_t size)
{
    if (data == nullptr || size != imageSize + 8)
        return false;
    const auto* source = static_cast<const uint8_t*>(data);
    const auto used = vgetU32(source);
    const auto second = vgetU32(source + 4);
    if (used > imageSize || second > imageSize)
        return false;
    usedLength = static_cast<int32_t>(used);
    secondCounter = static_cast<int32_t>(second);
    bytes.copyFrom(source + 8, 0, imageSize);
    VgenerateHash();
    return true;
}

bool VCastorinMiniPanelConfig::VloadFromCacheFile(const juce::File& folder)
{
    juce::MemoryBlock read;
    return vreadCacheFile(folder, VDSPImageCache::miniPanelSuffix, imageSize + 8, imageSize + 8, read)
           && VsetFromCacheBytes(read.getData(), read.getSize());
}

bool VCastorinMiniPanelConfig::VwriteToCacheFile(const juce::File& folder) const
{
    juce::MemoryBlock file(imageSize + 8);
    auto* data = static_cast<uint8_t*>(file.getData());
    vputU32(data, static_cast<uint32_t>(usedLength));
    vputU32(data + 4, static_cast<uint32_t>(secondCounter));
    std::memcpy(data + 8, bytes.getData(), imageSize);
    return vwriteCacheFile(folder, VDSPImageCache::miniPanelSuffix, file);
}

// --- panel ----------------------------------------------------------------------------------------------------

uint8_t* VCastorinPanelConfig::VallocateBuffer(size_t length)
{
    return vallocate(length);
}

juce::String VCastorinPanelConfig::VgenerateHash()
{
    return vhash();
}

bool VCastorinPanelConfig::VloadFromCacheFile(const juce::File& folder)
{
    return vreadDocumentCacheFile(folder, VDSPImageCache::panelSuffix);
}

bool VCastorinPanelConfig::VwriteToCacheFile(const juce::File& folder) const
{
    return vwriteCacheFile(folder, VDSPImageCache::panelSuffix);
}

// --- panel images, network, firmware --------------------------------------------------------------------------

juce::String VCastorinPanelImageConfig::VaddImage(const juce::MemoryBlock* image)
{
    images.add(image != nullptr ? new juce::MemoryBlock(*image) : nullptr);
    return "PanelImage_" + juce::String(images.size());
}

juce::MemoryBlock VCastorinNetworkConfig::VgetBytes() const
{
    juce::MemoryOutputStream stream;
    const auto put = [&stream](const std::array<uint8_t, 4>& field) { stream.write(field.data(), field.size()); };
    put(control.address);
    put(control.mask);
    put(control.gateway);
    stream.writeByte(control.dhcp ? 1 : 0);
    put(dante[0].address);
    put(dante[1].address);
    put(dante[0].mask);
    put(dante[1].mask);
    put(dante[0].gateway);
    put(dante[1].gateway);
    stream.writeByte(dante[0].dhcp ? 1 : 0);
    stream.writeByte(dante[1].dhcp ? 1 : 0);
    return stream.getMemoryBlock();
}

bool VCastorinFirmware::VloadFirmwareFile(int32_t firmwareType, const juce::File& file, juce::String& message,
                                          const std::function<bool()>& stopped)
{
    type = firmwareType;
    bytes.reset();
    if (! file.existsAsFile())
        return true;
    const auto refuse = [this, &message] {
        bytes.reset();
        message = vgetMessage(211);
        return false;
    };
    juce::FileInputStream in(file);
    const auto size = in.openedOk() ? in.getTotalLength() : 0;
    if (size <= 0)
        return refuse();
    bool stoppedEarly = false;
    {
        juce::MemoryOutputStream out(bytes, false);
        out.preallocate(static_cast<size_t>(size));
        while (! in.isExhausted() && ! stoppedEarly)
        {
            stoppedEarly = stopped && stopped();
            if (! stoppedEarly && out.writeFromInputStream(in, readChunkSize) <= 0)
                break;
        }
    } // the stream sets the block to the length written as it goes
    if (stoppedEarly)
    {
        bytes.reset();
        return false;
    }
    if (in.getStatus().failed() || bytes.getSize() == 0)
        return refuse();
    return true;
}

bool VCastorinFirmware::VcheckFirmwareModel(int16_t bootID, juce::String& message) const
{
    const auto actual = bytes.getSize() >= 2 ? static_cast<int16_t>(vgetU16(static_cast<const uint8_t*>(bytes.getData())))
                                             : static_cast<int16_t>(0);
    if (actual == bootID)
        return true;
    message = vgetMessage(213) + juce::String::toHexString(static_cast<uint16_t>(bootID)) + "->"
              + juce::String::toHexString(static_cast<uint16_t>(actual));
    return false;
}
