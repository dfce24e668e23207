#include "VCompilerTestSupport.h"

#include "compiler/VCurrentValueImage.h"
#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "model/VDSPDownloadImages.h"

#include <vector>

// The current values a processor reports have a preset slot's layout: the golden small design's slot 0 read
// back as current values against its netlist.

class VCurrentValueImageTest : public VCompilerTest
{
protected:
    VDSPCastorinNetlist netlist;
    VDSPCastorinPreset presets;
    std::vector<uint8_t> image;

    bool Vcompile()
    {
        auto schematic = vmakeSmallDesign();
        if (schematic == nullptr || ! schematic->VgetModules()[1]->VsetCurrentValue(0x00010000u, -6000))
            return false;
        VDSPCastorin3rdPartyControlConfig thirdParty;
        presets.VenablePreset(0, "Day", true);
        int32_t status = 0;
        juce::String text;
        if (! schematic->VcompileSchematic(nullptr, netlist, presets, thirdParty, status, text))
            return false;
        const auto* slot = presets.VgetPresetData(0);
        image.assign(slot, slot + VDSPCastorinPreset::slotSize);
        return true;
    }
};

TEST_F(VCurrentValueImageTest, TheGoldenSlotReadsAsOneValuePerParameterInIndexOrder)
{
    ASSERT_TRUE(Vcompile());
    VCurrentValueImage::VEntries entries;
    ASSERT_TRUE(VCurrentValueImage::Vdecode(image.data(), image.size(), netlist, entries));
    ASSERT_EQ(entries.size(), 18u);

    // The parameter index of docs/compiler.md: module, MT C A P; the meters' default and channel 2's gain.
    const struct { size_t index; uint16_t module; uint32_t key; int32_t value; } expected[] = {
        { 0, 1, 0x00000000, 0 },       { 6, 1, 0x01000005, -1000 }, { 7, 1, 0x01010005, -1000 },
        { 8, 2, 0x00000000, 0 },       { 9, 2, 0x00010000, -6000 }, { 16, 3, 0x01000003, -1000 },
        { 17, 3, 0x01010003, -1000 },
    };
    for (const auto& entry : expected)
    {
        const auto& decoded = entries[entry.index];
        EXPECT_EQ(decoded.parameter.VgetModuleID(), entry.module) << entry.index;
        EXPECT_EQ(decoded.parameter.VgetKey32(), entry.key) << entry.index;
        EXPECT_EQ(decoded.value, entry.value) << entry.index;
    }
}

TEST_F(VCurrentValueImageTest, AShortOrUnusedCurrentValueImageIsRefusedWhole)
{
    ASSERT_TRUE(Vcompile());
    auto unused = image;
    unused[0] = 0xFF;
    const VDSPCastorinNetlist empty;
    const struct { const char* name; const uint8_t* image; size_t size; const VDSPCastorinNetlist& netlist; } cases[] = {
        { "one byte short", image.data(), image.size() - 1, netlist },
        { "no image", nullptr, image.size(), netlist },
        { "slot not in use", unused.data(), unused.size(), netlist },
        { "a netlist without parameters", image.data(), image.size(), empty },
    };
    for (const auto& testCase : cases)
    {
        VCurrentValueImage::VEntries entries;
        entries.emplace_back(); // what a refused read leaves: nothing
        EXPECT_FALSE(VCurrentValueImage::Vdecode(testCase.image, testCase.size, testCase.netlist, entries))
            << testCase.name;
        EXPECT_TRUE(entries.empty()) << testCase.name;
    }
}
