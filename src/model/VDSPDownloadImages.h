#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <functional>

// The smaller download images of docs/compiler.md: the schematic, the 3rd-party control configuration and the
// panel, mini-panel, panel-image, network and firmware records. Each is reference-counted (atomically: a proxy's
// worker thread holds references while it sends) and written on the message thread before it is handed on.

/** What the byte images below share: their bytes, the MD5 text of what was last hashed and the id of the device
    they are for, which names their cache file. */
class VDSPImageRecord : public juce::ReferenceCountedObject
{
public:
    const uint8_t* VgetData() const noexcept { return static_cast<const uint8_t*>(bytes.getData()); }
    size_t VgetLength() const noexcept { return bytes.getSize(); }
    const juce::String& VgetHash() const noexcept { return hash; }

    int64_t VgetDeviceID() const noexcept { return deviceID; }
    void VsetDeviceID(int64_t id) noexcept { deviceID = id; }

protected:
    VDSPImageRecord() = default;
    VDSPImageRecord(size_t size, bool cleared) : bytes(size, cleared) {}

    uint8_t* vdata() noexcept { return static_cast<uint8_t*>(bytes.getData()); }
    /** A zeroed buffer of that many bytes in place of the old one, its hash cleared. */
    uint8_t* vallocate(size_t length);
    /** Hashes the first length bytes (all of them by default) and keeps the text. */
    const juce::String& vhash(size_t length);
    const juce::String& vhash() { return vhash(bytes.getSize()); }
    /** A document cache file of 1 byte to 8 MiB read in place of the bytes and hashed; false (unchanged) otherwise. */
    bool vreadDocumentCacheFile(const juce::File& folder, const char* suffix);
    /** The cache file of the given size bounds, its bytes handed over only when it was read whole. */
    bool vreadCacheFile(const juce::File& folder, const char* suffix, size_t minSize, size_t maxSize,
                        juce::MemoryBlock& read) const;
    /** The bytes (or the given ones) written to the device's cache file through the safe save. */
    bool vwriteCacheFile(const juce::File& folder, const char* suffix) const;
    bool vwriteCacheFile(const juce::File& folder, const char* suffix, const juce::MemoryBlock& file) const;

    juce::MemoryBlock bytes;
    juce::String hash;
    int64_t deviceID = 0;
};

/** The schematic image: the bytes of the schematic document as the device keeps it, with their MD5. */
class VDSPCastorinSchematic : public VDSPImageRecord
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<VDSPCastorinSchematic>;

    /** A buffer of that many bytes, replacing the old one and owned by the image. */
    uint8_t* VallocateBuffer(size_t length);

    void VgenerateHash();

    /** "_Schematic.xml": 1 byte to 8 MiB; false (unchanged) otherwise. */
    bool VloadFromCacheFile(const juce::File& folder = {});
    bool VwriteToCacheFile(const juce::File& folder = {}) const;
};

/** The 3rd-party control configuration image: 8192 bytes, byte 0 the entry count, 48-byte entries from byte 1. */
class VDSPCastorin3rdPartyControlConfig : public VDSPImageRecord
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<VDSPCastorin3rdPartyControlConfig>;

    static constexpr size_t imageSize = 8192;
    static constexpr size_t entrySize = 48;
    static constexpr size_t nameSize = 32;
    static constexpr int32_t maxEntries = 100;

    VDSPCastorin3rdPartyControlConfig();

    using VDSPImageRecord::VgetData;
    uint8_t* VgetData() noexcept { return vdata(); }
    int32_t VgetCount() const noexcept { return VgetData()[0]; }

    /** The entry as docs/compiler.md lays it out; false when the image is full or the name does not fit. */
    bool VappendEntry(const juce::String& name, uint16_t moduleCompID, uint32_t key, uint8_t thirdType, uint8_t flags,
                      int32_t maxRaw, int32_t minRaw);

    void Vclear();
    juce::String VgenerateHash();

    /** "_3rdParty.dat": exactly 8192 bytes with a count of at most 100; false (unchanged) otherwise. */
    bool VloadFromCacheFile(const juce::File& folder = {});
    bool VwriteToCacheFile(const juce::File& folder = {}) const;
    bool VsetFromBytes(const void* data, size_t size);
};

/** The mini-panel configuration image: 0x3C00 bytes (240 entries of 64), filled with 0xFF, a write position and
    a second counter that the writers advance together by 64 per entry. */
class VCastorinMiniPanelConfig : public VDSPImageRecord
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<VCastorinMiniPanelConfig>;

    static constexpr size_t imageSize = 0x3C00;
    static constexpr size_t entrySize = 64;

    VCastorinMiniPanelConfig();

    using VDSPImageRecord::VgetData;
    uint8_t* VgetData() noexcept { return vdata(); }

    /** The next 64-byte entry, the counters advanced; null when the image is full. */
    uint8_t* VappendEntry();

    int32_t usedLength = 0;
    int32_t secondCounter = 0;

    /** The length the configuration is sent and hashed with: the used length rounded up to whole kilobytes,
        at most the image. */
    int32_t VgetTransferLength() const;
    /** MD5 hex of the first VgetTransferLength() bytes, the image left as it is. */
    juce::String VcomputeHash() const;
    /** VcomputeHash(), kept as the image's hash. */
    juce::String VgenerateHash();

    /** "_MiniPanel.dat": used length, second counter (4 bytes each) and the image; exactly 15368 bytes with both
        counters within 0 to 0x3C00; false (unchanged) otherwise. */
    bool VloadFromCacheFile(const juce::File& folder = {});
    bool VwriteToCacheFile(const juce::File& folder = {}) const;
    bool VsetFromCacheBytes(const void* data, size_t size);
};

/** A panel file's bytes. */
class VCastorinPanelConfig : public VDSPImageRecord
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<VCastorinPanelConfig>;

    uint8_t* VallocateBuffer(size_t length);

    juce::String VgenerateHash();

    /** "_Panel.xml": 1 byte to 8 MiB. */
    bool VloadFromCacheFile(const juce::File& folder = {});
    bool VwriteToCacheFile(const juce::File& folder = {}) const;
};

/** The page images of a panel to download: copies of the image data blocks (an entry may be null), so that the
    proxy's thread can send them while the pages are edited or the project is closed. */
class VCastorinPanelImageConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<VCastorinPanelImageConfig>;

    void VclearImages() { images.clear(); }

    /** Appends a copy of the bytes (null stays null) and answers "PanelImage_" + the new image count. */
    juce::String VaddImage(const juce::MemoryBlock* image);

    int32_t VgetImageCount() const noexcept { return images.size(); }
    const juce::MemoryBlock* VgetImage(int32_t index) const { return images[index]; }

private:
    juce::OwnedArray<juce::MemoryBlock> images;
};

/** The network settings sent to a device: control interface and two Dante interfaces (39 bytes). */
class VCastorinNetworkConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<VCastorinNetworkConfig>;

    struct Interface
    {
        std::array<uint8_t, 4> address {};
        std::array<uint8_t, 4> mask {};
        std::array<uint8_t, 4> gateway {};
        bool dhcp = false;
    };

    static constexpr size_t imageSize = 39;

    Interface control;
    std::array<Interface, 2> dante;

    /** The fields in their order (docs/compiler.md). */
    juce::MemoryBlock VgetBytes() const;
};

/** A firmware file to download: type (1: 512-byte segments, 2: 4096-byte segments, 3: touch-panel package) and
    its bytes. */
class VCastorinFirmware : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<VCastorinFirmware>;

    /** Stores the type and reads the whole file: an empty file is refused with message 211; a path that names no
        file (or a folder) gives true with no data. The file is read in chunks of readChunkSize bytes; when
        stopped is given it is asked before each chunk, and once it answers true the read ends with false, no
        data and no message (a reader thread told to exit). */
    bool VloadFirmwareFile(int32_t type, const juce::File& file, juce::String& message,
                           const std::function<bool()>& stopped = {});

    static constexpr int32_t readChunkSize = 1 << 20;

    /** The 16-bit model id at offset 0 of the image against the boot id; a mismatch gives false with message 213
        and both ids. */
    bool VcheckFirmwareModel(int16_t bootID, juce::String& message) const;

    int32_t VgetType() const noexcept { return type; }
    const juce::MemoryBlock& VgetData() const noexcept { return bytes; }
    uint32_t VgetLength() const noexcept { return static_cast<uint32_t>(bytes.getSize()); }

private:
    int32_t type = 0;
    juce::MemoryBlock bytes;
};
