#include "compiler/VDSPCastorinNetlist.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VObjectDefinition.h"
#include "core/log/VDebugLog.h"
#include "identities/VDSPCastorinParameterID.h"
#include "model/VDSPImageBytes.h"
#include "model/VDSPImageCache.h"

#include <juce_cryptography/juce_cryptography.h>

#include <map>

VDSPCastorinNetlist::VDSPCastorinNetlist() : bytes(imageSize, true) {}

void VDSPCastorinNetlist::Vclear()
{
    bytes.fillWith(0);
    parameters.clear();
    hash.clear();
}

void VDSPCastorinNetlist::VgenerateHash()
{
    auto* data = VgetData();
    const juce::MD5 rest(data + bufferAreaOffset, imageSize - bufferAreaOffset);
    const auto digest = rest.getRawChecksumData();
    std::memcpy(data + 0x30, digest.getData(), 16);
    hash = VDSPImageCache::VhashText(data, blockSize);
}

bool VDSPCastorinNetlist::VrebuildParameterIndex()
{
    parameters.clear();
    const auto* data = VgetData();
    const auto moduleCount = static_cast<int32_t>(vgetU16(data + 0x06));
    const auto parameterCount = static_cast<int32_t>(vgetU16(data + 0x08));
    if (moduleCount > maxModules || parameterCount > maxParameters)
    {
        VDEBUG_LOG(warning, "VDSPCastorinNetlist::VrebuildParameterIndex: counts do not fit the image: "
                                + juce::String(moduleCount) + " " + juce::String(parameterCount));
        return false;
    }
    std::map<uint16_t, uint16_t> definitionByModule;
    for (int32_t module = 0; module < moduleCount; ++module)
    {
        const auto* entry = data + headerSize + static_cast<size_t>(module) * moduleEntrySize;
        definitionByModule[static_cast<uint16_t>(vgetU16(entry + 2))] = static_cast<uint16_t>(vgetU16(entry));
    }
    parameters.reserve(static_cast<size_t>(parameterCount));
    for (int32_t index = 0; index < parameterCount; ++index)
    {
        const auto* at = data + parameterIndexOffset + static_cast<size_t>(index) * parameterEntrySize;
        ParameterEntry entry;
        entry.moduleCompID = static_cast<uint16_t>(vgetU16(at));
        const auto found = definitionByModule.find(entry.moduleCompID);
        entry.moduleDefID = found != definitionByModule.end() ? found->second : 0;
        entry.moduleType = at[2];
        entry.channel = at[3];
        entry.aux = at[4];
        entry.parameter = at[5];
        parameters.push_back(entry);
    }
    return true;
}

bool VDSPCastorinNetlist::VgetParameterEntry(int32_t index, ParameterEntry& entry) const
{
    if (index < 0 || index >= VgetParameterCount())
        return false;
    entry = parameters[static_cast<size_t>(index)];
    return true;
}

bool VDSPCastorinNetlist::VobtainParamIDFromIndex(int32_t index, VDSPCastorinParameterID& identity) const
{
    ParameterEntry entry;
    if (! VgetParameterEntry(index, entry))
        return false;
    identity.VsetDevicePhysicalID(deviceID);
    identity.VsetModuleID(entry.moduleCompID);
    const auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(entry.moduleDefID);
    identity.VsetModuleName(definition != nullptr ? definition->VgetName() : juce::String());
    identity.VsetModuleType(entry.moduleType);
    identity.VsetChannel(entry.channel);
    identity.VsetAux(entry.aux);
    identity.VsetParam(entry.parameter);
    return true;
}

int32_t VDSPCastorinNetlist::VfindParameterIndex(uint16_t moduleCompID, uint32_t key) const
{
    for (size_t index = 0; index < parameters.size(); ++index)
    {
        const auto& entry = parameters[index];
        const uint32_t entryKey = (static_cast<uint32_t>(entry.moduleType) << 24)
                                  | (static_cast<uint32_t>(entry.channel) << 16)
                                  | (static_cast<uint32_t>(entry.aux) << 8) | entry.parameter;
        if (entry.moduleCompID == moduleCompID && entryKey == key)
            return static_cast<int32_t>(index);
    }
    return -1;
}

bool VDSPCastorinNetlist::VsetFromBytes(const void* data, size_t size)
{
    if (data == nullptr || size != imageSize)
        return false;
    const auto* source = static_cast<const uint8_t*>(data);
    if (vgetU16(source + 0x06) > static_cast<uint32_t>(maxModules)
        || vgetU16(source + 0x08) > static_cast<uint32_t>(maxParameters))
        return false;
    std::memcpy(VgetData(), source, imageSize);
    VrebuildParameterIndex();
    hash = VDSPImageCache::VhashText(VgetData(), blockSize);
    return true;
}

bool VDSPCastorinNetlist::VloadFromCacheFile(const juce::File& folder)
{
    const auto file = VDSPImageCache::VgetCacheFile(folder == juce::File() ? VDSPImageCache::VgetCacheFolder() : folder,
                                                    deviceID, VDSPImageCache::netlistSuffix);
    juce::MemoryBlock read;
    return VDSPImageCache::VreadCacheFile(file, imageSize, imageSize, read) && VsetFromBytes(read.getData(), read.getSize());
}

bool VDSPCastorinNetlist::VwriteToCacheFile(const juce::File& folder) const
{
    const auto file = VDSPImageCache::VgetCacheFile(folder == juce::File() ? VDSPImageCache::VgetCacheFolder() : folder,
                                                    deviceID, VDSPImageCache::netlistSuffix);
    return VDSPImageCache::VwriteCacheFile(file, VgetData(), VgetSize());
}
