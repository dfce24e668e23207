#include "VCompilerTestSupport.h"

#include "DevsimImageCheck.h"
#include "DevsimParameterStore.h"
#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "model/VDSPDownloadImages.h"

#include <algorithm>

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

TEST_F(VCompilerTest, TheSimulatorStoresAWrittenValueWhereTheCompiledIndexPlacesIt)
{
    auto schematic = vmakeGainChain(40);
    ASSERT_NE(schematic, nullptr);
    VDSPCastorinNetlist netlist;
    VDSPCastorinPreset presets;
    VDSPCastorin3rdPartyControlConfig controls;
    int32_t status = 0;
    juce::String text;
    ASSERT_TRUE(schematic->VcompileSchematic(nullptr, netlist, presets, controls, status, text)) << text;
    const devsim::Bytes image(netlist.VgetData(), netlist.VgetData() + netlist.VgetSize());
    ASSERT_GT(netlist.VgetParameterCount(), 2);

    // The first, a middle and the last parameter of the index: the simulator's reading of the index names each at
    // its place, and a value written to it shows there in the current values, and nowhere else.
    const auto index = devsim::parameterIndex(image);
    ASSERT_EQ(index.size(), static_cast<size_t>(netlist.VgetParameterCount()));
    for (const int32_t at : { 0, netlist.VgetParameterCount() / 2, netlist.VgetParameterCount() - 1 })
    {
        VDSPCastorinNetlist::ParameterEntry entry;
        ASSERT_TRUE(netlist.VgetParameterEntry(at, entry));
        const uint32_t key = uint32_t(entry.moduleType) << 24 | uint32_t(entry.channel) << 16
                             | uint32_t(entry.aux) << 8 | entry.parameter;
        ASSERT_EQ(netlist.VfindParameterIndex(entry.moduleCompID, key), at);
        EXPECT_EQ(index[static_cast<size_t>(at)], (devsim::ParameterName { entry.moduleCompID, key })) << at;
        devsim::ParameterStore store;
        store.write({ entry.moduleCompID, key }, 0x01020304u);
        const auto slot = store.currentValues(&image);
        ASSERT_EQ(slot.size(), devsim::presetSlotSize);
        const size_t offset = 0x1200 + 4 * static_cast<size_t>(at);
        EXPECT_EQ(devsim::Bytes(slot.begin() + static_cast<std::ptrdiff_t>(offset), slot.begin() + static_cast<std::ptrdiff_t>(offset + 4)),
                  (devsim::Bytes { 1, 2, 3, 4 })) << at;
        EXPECT_EQ(std::count(slot.begin(), slot.end(), uint8_t(0)), static_cast<std::ptrdiff_t>(slot.size() - 4)) << at;
    }

    // A parameter the netlist does not list shows nowhere; a netlist cut inside its index names only the entries
    // it holds whole, and one cut before it none.
    devsim::ParameterStore store;
    store.write({ 0xFFFF, 1 }, 7);
    const auto slot = store.currentValues(&image);
    EXPECT_EQ(std::count(slot.begin(), slot.end(), uint8_t(0)), static_cast<std::ptrdiff_t>(slot.size()));
    EXPECT_EQ(devsim::parameterIndex(devsim::Bytes(image.begin(), image.begin() + 0x9000 + 6 * 2 + 5)).size(), 2u);
    EXPECT_TRUE(devsim::parameterIndex(devsim::Bytes(image.begin(), image.begin() + 0x8FFF)).empty());
}
