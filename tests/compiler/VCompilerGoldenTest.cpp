#include "VCompilerTestSupport.h"

#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "model/VDSPDownloadImages.h"
#include "model/VDSPImageBytes.h"

// The golden bytes of docs/compiler.md: the small design (analog input, gain and analog output of two channels,
// chained; channel 2's gain at -6 dB) and preset slot 0 ("Day", no mute) as the compiler makes them. The device
// simulator reads the same layout: a change here is a change of the contract, and of the document.

namespace
{
juce::String vhex(const uint8_t* bytes, size_t size)
{
    juce::String text;
    for (size_t index = 0; index < size; ++index)
        text << (index == 0 ? "" : " ") << juce::String::toHexString(bytes[index]).paddedLeft('0', 2);
    return text;
}

bool vallEqual(const uint8_t* bytes, size_t from, size_t to, uint8_t value)
{
    for (size_t index = from; index < to; ++index)
        if (bytes[index] != value)
            return false;
    return true;
}
} // namespace

TEST_F(VCompilerTest, TheSmallDesignCompilesIntoTheGoldenNetlistAndPresetSlot)
{
    auto schematic = vmakeSmallDesign();
    ASSERT_NE(schematic, nullptr);
    auto* gain = schematic->VgetModules()[1];
    ASSERT_TRUE(gain->VsetCurrentValue(0x00010000u, -6000));

    VDSPCastorinNetlist netlist;
    VDSPCastorinPreset presets;
    VDSPCastorin3rdPartyControlConfig thirdParty;
    presets.VenablePreset(0, "Day", true);
    int32_t status = 0;
    juce::String text;
    ASSERT_TRUE(schematic->VcompileSchematic(nullptr, netlist, presets, thirdParty, status, text)) << text;

    const auto* data = netlist.VgetData();
    ASSERT_EQ(netlist.VgetParameterCount(), 18);
    EXPECT_EQ(vhex(data, 0x40),
              "54 4e 4c 31 00 01 00 03 00 12 00 04 00 06 00 02 00 03 00 16 00 00 04 9d 00 00 00 34 00 00 00 00 "
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 e7 bd 7a f9 d4 09 46 1e 49 d9 98 e2 40 01 f0 ce");
    EXPECT_EQ(vhex(data + 0x40, 24), "00 03 00 01 00 00 02 00 00 05 00 02 01 02 02 00 00 04 00 03 02 02 00 00");
    EXPECT_EQ(vhex(data + 0x1000, 22), "00 02 00 02 00 03 02 02 00 02 00 03 00 04 00 05 02 00 00 04 00 05");
    EXPECT_EQ(vhex(data + 0x9000, 6 * 18),
              "00 01 00 00 00 00 00 01 00 01 00 00 00 01 00 00 00 01 00 01 00 01 00 01 00 01 00 00 00 02 00 01 "
              "00 01 00 02 00 01 01 00 00 05 00 01 01 01 00 05 00 02 00 00 00 00 00 02 00 01 00 00 00 03 00 00 "
              "00 00 00 03 00 01 00 00 00 03 00 00 00 01 00 03 00 01 00 01 00 03 00 00 00 02 00 03 00 01 00 02 "
              "00 03 01 00 00 03 00 03 01 01 00 03");
    EXPECT_TRUE(vallEqual(data, 0x40 + 24, 0x1000, 0));
    EXPECT_TRUE(vallEqual(data, 0x1000 + 22, 0x9000, 0));
    EXPECT_TRUE(vallEqual(data, 0x9000 + 6 * 18, VDSPCastorinNetlist::imageSize, 0));
    EXPECT_EQ(netlist.VgetHash(), "04dae155cc32cf169fbe66ca11281ef2");

    const auto* slot = presets.VgetPresetData(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(vhex(slot, 0x36),
              "00 01 44 61 79 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 12 39 63 34 63 63 32 63 62 64 30 "
              "34 32 36 31 66 62 33 66 33 34 61 36 31 61 35 37 33 39 35 64 32 36");
    EXPECT_EQ(vhex(slot + 0x1200, 4 * 18),
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ff ff fc 18 ff ff fc 18 "
              "00 00 00 00 ff ff e8 90 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              "ff ff fc 18 ff ff fc 18");
    EXPECT_TRUE(vallEqual(slot, 0x36, 0x1200, 0xFF));
    EXPECT_TRUE(vallEqual(slot, 0x1200 + 4 * 18, VDSPCastorinPreset::slotSize, 0xFF));
    EXPECT_EQ(presets.VgetHash(0), "9c4cc2cbd04261fb3f34a61a57395d26");
    EXPECT_EQ(VDSPCastorinPreset::VcomputeSlotHash(slot), presets.VgetHash(0)); // the field does not hash itself
}
