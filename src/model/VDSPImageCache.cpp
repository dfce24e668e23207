#include "model/VDSPImageCache.h"

#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "core/util/VFileHelpers.h"
#include "core/util/VSafeFileSave.h"

#include <juce_cryptography/juce_cryptography.h>

namespace VDSPImageCache
{
juce::File VgetCacheFolder()
{
    const auto& dataFolder = VSystemSettings::getInstance().VgetDataFolder();
    if (dataFolder.isEmpty())
        return {};
    return juce::File(dataFolder).getChildFile("DeviceCache");
}

juce::File VgetCacheFile(const juce::File& folder, int64_t deviceID, const char* suffix)
{
    if (folder == juce::File())
        return {};
    return folder.getChildFile(juce::String::toHexString(static_cast<juce::int64>(deviceID)).toUpperCase().paddedLeft('0', 16)
                               + suffix);
}

bool VwriteCacheFile(const juce::File& file, const void* data, size_t size)
{
    if (file == juce::File() || ! vcreateFolder(file.getParentDirectory()))
    {
        VDEBUG_LOG(error, "VDSPImageCache::VwriteCacheFile: no cache folder for " + file.getFullPathName());
        return false;
    }
    return vsaveFileSafely(file, {}, [data, size](juce::OutputStream& stream) { return stream.write(data, size); });
}

bool VreadCacheFile(const juce::File& file, int64_t minimumSize, int64_t maximumSize, juce::MemoryBlock& bytes)
{
    if (! file.existsAsFile())
        return false;
    const int64_t size = file.getSize();
    if (size < minimumSize || size > maximumSize)
    {
        VDEBUG_LOG(warning, "VDSPImageCache::VreadCacheFile: wrong size, not used: " + file.getFullPathName() + " "
                                + juce::String(size));
        return false;
    }
    juce::MemoryBlock read;
    if (! file.loadFileAsData(read) || static_cast<int64_t>(read.getSize()) != size)
        return false;
    bytes = std::move(read);
    return true;
}

juce::String VhashText(const void* data, size_t size)
{
    return juce::MD5(data, size).toHexString();
}
} // namespace VDSPImageCache
