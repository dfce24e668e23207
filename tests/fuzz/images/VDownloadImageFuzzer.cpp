#include "compiler/VCompilerRegistration.h"
#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "compiler/VSchematicContainer.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "devices/identities/VDSPCastorinParameterID.h"
#include "devices/VDevicesRegistration.h"
#include "model/VDSPDownloadImages.h"
#include "model/VDSPImageCache.h"
#include "model/VModelRegistration.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// libFuzzer target over the readers of download images from disk and from devices: the first byte picks the
// reader, the rest is the file. Each cache file is written into a folder of its own and read back through the
// image's own reader (size-checked), then every value the image offers is read; a netlist is also tried padded
// to its exact size, so that its header and index are reached; a schematic image is read into a schematic
// document and compiled. Nothing may crash, hang or read outside its buffers, whatever the bytes.

namespace
{
juce::File vfolder;
constexpr int64_t vdeviceID = 1;

juce::File vfile(const char* suffix)
{
    return VDSPImageCache::VgetCacheFile(vfolder, vdeviceID, suffix);
}

void vreadNetlist(const uint8_t* data, size_t size)
{
    if (! vfile(VDSPImageCache::netlistSuffix).replaceWithData(data, size))
        std::abort();
    VDSPCastorinNetlist netlist;
    netlist.VsetDeviceID(vdeviceID);
    netlist.VloadFromCacheFile(vfolder);
    juce::MemoryBlock padded(VDSPCastorinNetlist::imageSize, true);
    padded.copyFrom(data, 0, std::min(size, VDSPCastorinNetlist::imageSize));
    netlist.VsetFromBytes(padded.getData(), padded.getSize());
    VDSPCastorinParameterID identity;
    for (int32_t index = 0; netlist.VobtainParamIDFromIndex(index, identity); ++index)
        netlist.VfindParameterIndex(identity.VgetModuleID(), identity.VgetKey32());
}

void vreadPresets(const uint8_t* data, size_t size)
{
    if (! vfile(VDSPImageCache::presetSuffix).replaceWithData(data, size))
        std::abort();
    VDSPCastorinPreset presets;
    presets.VsetDeviceID(vdeviceID);
    presets.VloadFromCacheFile(vfolder);
    for (int32_t id = -1; id <= VDSPCastorinPreset::slotCount; ++id)
    {
        int32_t value = 0;
        for (int32_t index = -1; presets.VgetPresetDataValue(id, index < 0 ? 0 : index, value) && index < 4100; ++index)
        {
        }
        presets.VgetHash(id);
    }
}

void vreadPanels(const uint8_t* data, size_t size)
{
    if (! vfile(VDSPImageCache::miniPanelSuffix).replaceWithData(data, size)
        || ! vfile(VDSPImageCache::thirdPartySuffix).replaceWithData(data, size))
        std::abort();
    VCastorinMiniPanelConfig panel;
    panel.VsetDeviceID(vdeviceID);
    panel.VloadFromCacheFile(vfolder);
    panel.VgenerateHash();
    VDSPCastorin3rdPartyControlConfig controls;
    controls.VsetDeviceID(vdeviceID);
    controls.VloadFromCacheFile(vfolder);
}

void vreadSchematic(const uint8_t* data, size_t size)
{
    if (! vfile(VDSPImageCache::schematicSuffix).replaceWithData(data, size))
        std::abort();
    VDSPCastorinSchematic image;
    image.VsetDeviceID(vdeviceID);
    if (! image.VloadFromCacheFile(vfolder))
        return;
    auto schematic = vcreateObjectAs<VSchematicContainer>(130005, nullptr);
    if (schematic == nullptr)
        std::abort();
    if (! schematic->VloadContainerXMLFromDataBuffer(image.VgetData(), image.VgetLength()))
        return;
    schematic->VsetResourceLimits(601500, 43520, 28000, 8388608, true, 32, 16);
    VDSPCastorinNetlist netlist;
    VDSPCastorinPreset presets;
    VDSPCastorin3rdPartyControlConfig controls;
    presets.VenablePreset(0, "Fuzz", true);
    int32_t status = 0;
    juce::String text;
    schematic->VcompileSchematic(nullptr, netlist, presets, controls, status, text);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterDevicesClasses(factory);
    vregisterCompilerClasses(factory);
    VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
    vfolder = juce::File::createTempFile("imagecache");
    vfolder.createDirectory();
    std::atexit([] { vfolder.deleteRecursively(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t* body = data + 1;
    const size_t bodySize = size - 1;
    switch (data[0] % 4)
    {
        case 0: vreadNetlist(body, bodySize); break;
        case 1: vreadPresets(body, bodySize); break;
        case 2: vreadPanels(body, bodySize); break;
        default: vreadSchematic(body, bodySize); break;
    }
    return 0;
}
