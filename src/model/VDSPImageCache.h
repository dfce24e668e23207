#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** The cache of download images: one folder ("DeviceCache" in the console's data folder) with one file per
    device and image kind, named by the device id in 16 upper-case hex digits and the kind's suffix
    ("_Netlist.dat", "_Preset.dat", "_Schematic.xml", "_MiniPanel.dat", "_Panel.xml", "_3rdParty.dat").
    Files are written through the one safe save and read with their size checked before anything is used. */
namespace VDSPImageCache
{
inline constexpr const char* netlistSuffix = "_Netlist.dat";
inline constexpr const char* presetSuffix = "_Preset.dat";
inline constexpr const char* schematicSuffix = "_Schematic.xml";
inline constexpr const char* miniPanelSuffix = "_MiniPanel.dat";
inline constexpr const char* panelSuffix = "_Panel.xml";
inline constexpr const char* thirdPartySuffix = "_3rdParty.dat";

/** The largest schematic or panel file read back: 8 MiB. */
inline constexpr int64_t maxDocumentFileSize = 8 * 1024 * 1024;

/** The cache folder in the data folder; the empty file while the data folder is not known. */
juce::File VgetCacheFolder();

/** The cache file of the device and kind in the folder. */
juce::File VgetCacheFile(const juce::File& folder, int64_t deviceID, const char* suffix);

/** Writes the bytes as the file through the safe save, making the folder first; false on any failure. */
bool VwriteCacheFile(const juce::File& file, const void* data, size_t size);

/** The file's bytes when its size lies within the bounds (a file that is missing, a folder or of another size
    gives false and leaves the block alone). */
bool VreadCacheFile(const juce::File& file, int64_t minimumSize, int64_t maximumSize, juce::MemoryBlock& bytes);

/** MD5 of the bytes as 32 lower-case hex digits. */
juce::String VhashText(const void* data, size_t size);
} // namespace VDSPImageCache
