#include "VCompilerTestSupport.h"

#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "model/VDSPDownloadImages.h"
#include "model/VDSPImageBytes.h"
#include "model/VDSPImageCache.h"

namespace
{
constexpr int64_t vdeviceID = 0x0012AB34CD56EF78LL;

/** A fresh folder for the cache files of one test, removed afterwards. */
struct VCacheFolder
{
    VCacheFolder() : folder(juce::File::createTempFile("cache")) { folder.createDirectory(); }
    ~VCacheFolder() { folder.deleteRecursively(); }
    juce::File file(const char* suffix) const { return VDSPImageCache::VgetCacheFile(folder, vdeviceID, suffix); }
    juce::File folder;
};

void vwriteBytes(const juce::File& file, const juce::MemoryBlock& bytes)
{
    // replaceWithData deletes the file for no bytes; an empty file is what the case means.
    if (bytes.isEmpty())
        ASSERT_TRUE(file.deleteFile() && file.create() && file.getSize() == 0);
    else
        ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
}
} // namespace

TEST_F(VCompilerTest, CompiledImagesRoundTripThroughTheirCacheFiles)
{
    auto schematic = vmakeSmallDesign();
    ASSERT_NE(schematic, nullptr);
    VDSPCastorinNetlist netlist;
    VDSPCastorinPreset presets;
    VDSPCastorin3rdPartyControlConfig thirdParty;
    presets.VenablePreset(0, "Day", true);
    presets.VenablePreset(69, "Last", false);
    int32_t status = 0;
    juce::String text;
    ASSERT_TRUE(schematic->VcompileSchematic(nullptr, netlist, presets, thirdParty, status, text)) << text;

    const VCacheFolder cache;
    netlist.VsetDeviceID(vdeviceID);
    presets.VsetDeviceID(vdeviceID);
    thirdParty.VsetDeviceID(vdeviceID);
    ASSERT_TRUE(netlist.VwriteToCacheFile(cache.folder));
    ASSERT_TRUE(presets.VwriteToCacheFile(cache.folder));
    ASSERT_TRUE(thirdParty.VwriteToCacheFile(cache.folder));
    EXPECT_EQ(cache.file(VDSPImageCache::netlistSuffix).getFileName(), "0012AB34CD56EF78_Netlist.dat");
    EXPECT_EQ(cache.file(VDSPImageCache::presetSuffix).getSize(), 70 + 2 * 0x5200);

    VDSPCastorinNetlist readNetlist;
    VDSPCastorinPreset readPresets;
    VDSPCastorin3rdPartyControlConfig readThirdParty;
    readNetlist.VsetDeviceID(vdeviceID);
    readPresets.VsetDeviceID(vdeviceID);
    readThirdParty.VsetDeviceID(vdeviceID);
    ASSERT_TRUE(readNetlist.VloadFromCacheFile(cache.folder));
    ASSERT_TRUE(readPresets.VloadFromCacheFile(cache.folder));
    ASSERT_TRUE(readThirdParty.VloadFromCacheFile(cache.folder));

    EXPECT_EQ(std::memcmp(readNetlist.VgetData(), netlist.VgetData(), VDSPCastorinNetlist::imageSize), 0);
    EXPECT_EQ(readNetlist.VgetHash(), netlist.VgetHash());
    EXPECT_EQ(readNetlist.VgetParameterCount(), netlist.VgetParameterCount());
    for (int32_t id = 0; id < VDSPCastorinPreset::slotCount; ++id)
    {
        ASSERT_EQ(readPresets.VhasPreset(id), presets.VhasPreset(id)) << id;
        EXPECT_EQ(readPresets.VgetHash(id), presets.VgetHash(id)) << id;
    }
    EXPECT_EQ(readThirdParty.VgetHash(), thirdParty.VgetHash());
    // No temporary file of the safe save stays behind.
    EXPECT_EQ(cache.folder.getNumberOfChildFiles(juce::File::findFiles, "temp_*"), 0);
}

TEST_F(VCompilerTest, CacheFilesOfTheWrongSizeOrFormAreNotUsed)
{
    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    const VCacheFolder cache;

    juce::MemoryBlock goodNetlist(VDSPCastorinNetlist::imageSize, true);
    juce::MemoryBlock tooManyModules = goodNetlist;
    vputU16(static_cast<uint8_t*>(tooManyModules.getData()) + 6, 505);
    juce::MemoryBlock tooManyParameters = goodNetlist;
    vputU16(static_cast<uint8_t*>(tooManyParameters.getData()) + 8, 4095);

    juce::MemoryBlock presetMask(70);
    presetMask.fillWith(0xFF);
    juce::MemoryBlock oneSlotPromised = presetMask;
    static_cast<uint8_t*>(oneSlotPromised.getData())[3] = 0x00;
    juce::MemoryBlock badPresenceByte = presetMask;
    static_cast<uint8_t*>(badPresenceByte.getData())[3] = 0x01;

    juce::MemoryBlock miniPanel(8 + 0x3C00, true);
    vputU32(static_cast<uint8_t*>(miniPanel.getData()), 0x3C01);
    juce::MemoryBlock thirdParty(8192, true);
    static_cast<uint8_t*>(thirdParty.getData())[0] = 101;

    struct Case
    {
        const char* what;
        const char* suffix;
        juce::MemoryBlock bytes;
    };
    const Case cases[] = {
        { "a netlist one byte short", VDSPImageCache::netlistSuffix, juce::MemoryBlock(65535, true) },
        { "a netlist one byte long", VDSPImageCache::netlistSuffix, juce::MemoryBlock(65537, true) },
        { "a netlist with more modules than fit", VDSPImageCache::netlistSuffix, tooManyModules },
        { "a netlist with more parameters than fit", VDSPImageCache::netlistSuffix, tooManyParameters },
        { "presets that promise a slot they lack", VDSPImageCache::presetSuffix, oneSlotPromised },
        { "presets with an unknown presence byte", VDSPImageCache::presetSuffix, badPresenceByte },
        { "presets shorter than the presence bytes", VDSPImageCache::presetSuffix, juce::MemoryBlock(69, true) },
        { "a mini panel used beyond its image", VDSPImageCache::miniPanelSuffix, miniPanel },
        { "a mini panel of the image size alone", VDSPImageCache::miniPanelSuffix, juce::MemoryBlock(0x3C00, true) },
        { "a 3rd-party image counting 101 entries", VDSPImageCache::thirdPartySuffix, thirdParty },
        { "an empty schematic", VDSPImageCache::schematicSuffix, juce::MemoryBlock() },
        { "an empty panel", VDSPImageCache::panelSuffix, juce::MemoryBlock() },
    };
    for (const auto& c : cases)
    {
        vwriteBytes(cache.file(c.suffix), c.bytes);
        VDSPCastorinNetlist netlist;
        VDSPCastorinPreset presets;
        VCastorinMiniPanelConfig panel;
        VDSPCastorin3rdPartyControlConfig controls;
        VDSPCastorinSchematic schematic;
        VCastorinPanelConfig panelFile;
        netlist.VsetDeviceID(vdeviceID);
        presets.VsetDeviceID(vdeviceID);
        panel.VsetDeviceID(vdeviceID);
        controls.VsetDeviceID(vdeviceID);
        schematic.VsetDeviceID(vdeviceID);
        panelFile.VsetDeviceID(vdeviceID);
        netlist.VgetData()[0] = 0x42;
        const bool loaded = netlist.VloadFromCacheFile(cache.folder) || presets.VloadFromCacheFile(cache.folder)
                            || panel.VloadFromCacheFile(cache.folder) || controls.VloadFromCacheFile(cache.folder)
                            || schematic.VloadFromCacheFile(cache.folder) || panelFile.VloadFromCacheFile(cache.folder);
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_EQ(netlist.VgetData()[0], 0x42) << c.what << ": the image is left as it was";
        EXPECT_EQ(panel.usedLength, 0) << c.what;
        cache.file(c.suffix).deleteFile();
    }

    // A missing file and a folder in the file's place are not read either.
    VDSPCastorinNetlist netlist;
    netlist.VsetDeviceID(vdeviceID);
    EXPECT_FALSE(netlist.VloadFromCacheFile(cache.folder));
    ASSERT_TRUE(cache.file(VDSPImageCache::netlistSuffix).createDirectory());
    EXPECT_FALSE(netlist.VloadFromCacheFile(cache.folder));
}

TEST_F(VCompilerTest, PanelImagesCountTheirEntriesAndHashTheUsedPart)
{
    VCastorinMiniPanelConfig panel;
    EXPECT_EQ(panel.VgetData()[0], 0xFF);
    for (int32_t entry = 0; entry < 240; ++entry)
        ASSERT_NE(panel.VappendEntry(), nullptr) << entry;
    EXPECT_EQ(panel.VappendEntry(), nullptr); // full
    EXPECT_EQ(panel.usedLength, 0x3C00);
    EXPECT_EQ(panel.secondCounter, 0x3C00);

    VCastorinMiniPanelConfig one;
    one.VappendEntry()[0] = 0x11;
    juce::MemoryBlock firstKilobyte(one.VgetData(), 1024);
    EXPECT_EQ(one.VgenerateHash(), VDSPImageCache::VhashText(firstKilobyte.getData(), 1024));

    VCastorinPanelImageConfig images;
    juce::MemoryBlock page(16, true);
    EXPECT_EQ(images.VaddImage(&page), "PanelImage_1");
    EXPECT_EQ(images.VaddImage(nullptr), "PanelImage_2");
    page.fillWith(0x5A); // the list holds a copy of the bytes as they were added
    ASSERT_NE(images.VgetImage(0), nullptr);
    EXPECT_NE(images.VgetImage(0), &page);
    EXPECT_EQ(*images.VgetImage(0), juce::MemoryBlock(16, true));
    EXPECT_EQ(images.VgetImage(1), nullptr);

    VCastorinNetworkConfig network;
    network.control.address = { 192, 0, 2, 10 };
    network.dante[1].dhcp = true;
    const auto bytes = network.VgetBytes();
    ASSERT_EQ(bytes.getSize(), VCastorinNetworkConfig::imageSize);
    EXPECT_EQ(static_cast<const uint8_t*>(bytes.getData())[0], 192);
    EXPECT_EQ(static_cast<const uint8_t*>(bytes.getData())[38], 1);

    VDSPCastorin3rdPartyControlConfig controls;
    EXPECT_TRUE(controls.VappendEntry(juce::String::repeatedString("n", 32), 7, 0x00010203u, 3, 1, 100, -100));
    EXPECT_FALSE(controls.VappendEntry(juce::String::repeatedString("n", 33), 7, 0, 3, 1, 100, -100)); // refused, not cut
    EXPECT_EQ(controls.VgetCount(), 1);
}

TEST_F(VCompilerTest, FirmwareFilesAreReadWholeAndCheckedAgainstTheBootID)
{
    const auto folder = juce::File::createTempFile("firmware");
    ASSERT_TRUE(folder.createDirectory());
    const auto empty = folder.getChildFile("empty.bin");
    const auto image = folder.getChildFile("image.bin");
    ASSERT_TRUE(empty.create()); // replaceWithData would delete a file of no bytes
    const uint8_t bytes[] = { 0x20, 0x21, 0x00, 0x01 };
    ASSERT_TRUE(image.replaceWithData(bytes, sizeof(bytes)));

    VCastorinFirmware firmware;
    juce::String message;
    EXPECT_FALSE(firmware.VloadFirmwareFile(1, empty, message));
    EXPECT_EQ(message, vgetMessage(211));
    message.clear();
    EXPECT_TRUE(firmware.VloadFirmwareFile(1, folder.getChildFile("missing.bin"), message));
    EXPECT_EQ(firmware.VgetLength(), 0u);
    EXPECT_TRUE(firmware.VloadFirmwareFile(2, image, message));
    EXPECT_EQ(firmware.VgetLength(), 4u);
    EXPECT_EQ(firmware.VgetType(), 2);
    EXPECT_TRUE(firmware.VcheckFirmwareModel(0x2021, message));
    EXPECT_FALSE(firmware.VcheckFirmwareModel(0x202A, message));
    EXPECT_TRUE(message.startsWith(vgetMessage(213)));
    folder.deleteRecursively();
}

TEST_F(VCompilerTest, AFirmwareReadToldToStopEndsBetweenTwoChunksWithNothing)
{
    const auto folder = juce::File::createTempFile("firmware");
    ASSERT_TRUE(folder.createDirectory());
    const auto image = folder.getChildFile("large.img");
    juce::MemoryBlock content(static_cast<size_t>(VCastorinFirmware::readChunkSize) * 3 + 17);
    for (size_t i = 0; i < content.getSize(); ++i)
        content[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(image.replaceWithData(content.getData(), content.getSize()));

    VCastorinFirmware firmware;
    juce::String message;
    int asked = 0;
    EXPECT_TRUE(firmware.VloadFirmwareFile(1, image, message, [&asked] { return ++asked > 4; }));
    EXPECT_EQ(asked, 4); // once before each of the four chunks
    EXPECT_EQ(firmware.VgetData(), content);

    asked = 0;
    EXPECT_FALSE(firmware.VloadFirmwareFile(1, image, message, [&asked] { return ++asked > 1; }));
    EXPECT_EQ(asked, 2); // the first chunk was read, the second never asked for
    EXPECT_EQ(firmware.VgetLength(), 0u);
    EXPECT_TRUE(message.isEmpty());
    folder.deleteRecursively();
}
