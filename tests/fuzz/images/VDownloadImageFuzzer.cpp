#include "DevsimImageCheck.h"
#include "compiler/VCompilerRegistration.h"
#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "compiler/VSchematicContainer.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VXmlAttributes.h"
#include "devices/VDevicesRegistration.h"
#include "identities/VDSPCastorinParameterID.h"
#include "model/VDSPDownloadImages.h"
#include "model/VDSPImageBytes.h"
#include "model/VDSPImageCache.h"
#include "model/VModelRegistration.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

// libFuzzer target over the readers of download images from disk and from devices: the first byte picks the
// reader, the rest is the file. Each cache file is written into a folder of its own and read back through the
// image's own reader (size-checked), then every value the image offers is read; a netlist is also tried padded
// to its exact size, so that its header and index are reached; a schematic image is read into a schematic
// document and compiled. Nothing may crash, hang or read outside its buffers, whatever the bytes. What compiles
// must be what the document shows: images that the simulator's own reading accepts, and every module under the
// id its element gives (a module without one under an id no element holds).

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

// What a compile made of the schematic image: images the simulator's own reading accepts, and every module under
// the id and with the counts its element gives (a module whose element gives no id under an id no element holds).
void vcheckCompiled(const VDSPCastorinNetlist& netlist, const VDSPCastorinPreset& presets,
                    const VDSPCastorinSchematic& image)
{
    const devsim::Bytes compiled(netlist.VgetData(), netlist.VgetData() + netlist.VgetSize());
    const devsim::Bytes slot(presets.VgetPresetData(0), presets.VgetPresetData(0) + VDSPCastorinPreset::slotSize);
    if (! devsim::checkNetlistImage(compiled).empty() || ! devsim::checkPresetImage(slot, &compiled).empty())
        std::abort();
    const auto document = vparseDocumentBytes(image.VgetData(), image.VgetLength(), nullptr);
    const auto* element = document == nullptr ? nullptr
                          : document->hasTagName("SCHEMATIC") ? document.get()
                                                              : document->getChildByName("SCHEMATIC");
    if (element == nullptr)
        std::abort();
    std::map<int64_t, std::vector<const juce::XmlElement*>> given;
    for (const auto* module : element->getChildWithTagNameIterator("COMPONENT"))
        given[vreadInt64Attribute(*module, "COMP_ID", 0)].push_back(module);
    for (uint32_t module = 0; module < vgetU16(compiled.data() + 0x06); ++module)
    {
        const auto* entry = compiled.data() + 0x40 + 8 * module;
        const auto holders = given.find(vgetU16(entry + 2));
        if (holders == given.end())
        {
            if (given.count(0) == 0)
                std::abort();
            continue;
        }
        if (holders->second.size() != 1)
            std::abort();
        const char* counts[] = { "NUM_IN", "NUM_OUT", "NUM_FRQ" };
        for (size_t count = 0; count < 3; ++count)
            if (entry[5 + count] != vreadInt64Attribute(*holders->second.front(), counts[count], 0))
                std::abort();
    }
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
    if (schematic->VcompileSchematic(nullptr, netlist, presets, controls, status, text))
        vcheckCompiled(netlist, presets, image);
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
