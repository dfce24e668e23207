#include "VCompilerTestSupport.h"

#include "DevsimImageCheck.h"
#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "compiler/VDSPDownloadImages.h"

// The device simulator reads the images with a codec of its own, written from docs/compiler.md; what the compiler
// makes must pass it, and a damaged image must not.

TEST_F(VCompilerTest, TheSimulatorsOwnReadingAcceptsCompiledImagesAndRefusesDamagedOnes)
{
    for (const int32_t gains : { 0, 40 })
    {
        auto schematic = gains == 0 ? vmakeSmallDesign() : vmakeGainChain(gains);
        ASSERT_NE(schematic, nullptr);
        VDSPCastorinNetlist netlist;
        VDSPCastorinPreset presets;
        VDSPCastorin3rdPartyControlConfig controls;
        presets.VenablePreset(0, "Day", true);
        presets.VenablePreset(12, "Evening", false);
        int32_t status = 0;
        juce::String text;
        ASSERT_TRUE(schematic->VcompileSchematic(nullptr, netlist, presets, controls, status, text)) << text;

        const devsim::Bytes image(netlist.VgetData(), netlist.VgetData() + netlist.VgetSize());
        EXPECT_EQ(devsim::checkNetlistImage(image), "");
        for (const int32_t id : { 0, 12 })
        {
            const devsim::Bytes slot(presets.VgetPresetData(id), presets.VgetPresetData(id) + VDSPCastorinPreset::slotSize);
            EXPECT_EQ(devsim::checkPresetImage(slot, &image), "") << id;
        }

        struct Damage
        {
            const char* what;
            size_t offset;
        };
        for (const auto& damage : { Damage { "a buffer word", 0x1003 }, Damage { "the parameter index", 0x9001 },
                                    Damage { "the module count", 0x0007 }, Damage { "the fill after the index", 0xF000 } })
        {
            auto damaged = image;
            damaged[damage.offset] ^= 0x40;
            EXPECT_NE(devsim::checkNetlistImage(damaged), "") << damage.what;
        }
        devsim::Bytes slot(presets.VgetPresetData(0), presets.VgetPresetData(0) + VDSPCastorinPreset::slotSize);
        slot[0x1200] ^= 1;
        EXPECT_EQ(devsim::checkPresetImage(slot, &image), "preset hash field");
        EXPECT_NE(devsim::checkNetlistImage(devsim::Bytes(65535)), "");
    }
}
