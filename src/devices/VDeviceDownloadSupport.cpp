#include "devices/VDeviceDownloadSupport.h"

#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VFileHelpers.h"
#include "devices/VDiscoveredDevice.h"

juce::String vunmappedDeviceMessage(const juce::String& deviceName)
{
    return vgetMessage(12) + deviceName + vgetMessage(15) + "\n";
}

juce::String vdeviceLoadLine(int32_t kindMessageID, const juce::String& deviceName,
                             const VDiscoveredDevice& physicalDevice)
{
    return vgetMessage(kindMessageID) + "\"" + deviceName + "\"" + vgetMessage(181) + "\""
           + physicalDevice.VgetDeviceName() + "\"\n";
}

VDownloadFileState vwriteDownloadFile(int64_t deviceID, const juce::String& fileName,
                                      const std::function<bool(const juce::File&)>& write, juce::MemoryBlock& bytes)
{
    const auto& dataFolder = VSystemSettings::getInstance().VgetDataFolder();
    if (dataFolder.isEmpty() || ! juce::File::isAbsolutePath(dataFolder))
        return VDownloadFileState::notWritten;
    const juce::File folder(dataFolder);
    if (! vcreateFolder(folder))
        return VDownloadFileState::notWritten;
    const auto stem = fileName.upToLastOccurrenceOf(".", false, false);
    const auto extension = fileName.fromLastOccurrenceOf(".", true, false);
    const auto file = folder.getNonexistentChildFile(juce::String(deviceID) + "temp_" + stem, extension, false);
    auto state = VDownloadFileState::notWritten;
    if (file.create() && write(file))
    {
        if (! file.existsAsFile())
            state = VDownloadFileState::vanished;
        else if (file.loadFileAsData(bytes) && bytes.getSize() > 0)
            state = VDownloadFileState::read;
        else
            state = VDownloadFileState::unreadable;
    }
    file.deleteFile();
    return state;
}
