#include "VCompilerTestSupport.h"

#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "identities/VDSPCastorinParameterID.h"
#include "model/VDSPDownloadImages.h"
#include "model/VDSPImageBytes.h"
#include "model/VIO.h"
#include "model/VLink.h"

namespace
{
struct Compiled
{
    bool ok = false;
    int32_t status = 0;
    juce::String text;
    VDSPCastorinNetlist netlist;
    VDSPCastorinPreset presets;
    VDSPCastorin3rdPartyControlConfig thirdParty;
};

std::unique_ptr<Compiled> vcompile(VSchematicContainer& schematic)
{
    auto result = std::make_unique<Compiled>();
    result->ok = schematic.VcompileSchematic(nullptr, result->netlist, result->presets, result->thirdParty,
                                             result->status, result->text);
    return result;
}
} // namespace

TEST_F(VCompilerTest, AChainCompilesInLevelOrderWithBuffersReusedAfterTheirLastReader)
{
    auto schematic = vmakeGainChain(3);
    ASSERT_NE(schematic, nullptr);
    const auto compiled = vcompile(*schematic);
    ASSERT_TRUE(compiled->ok) << compiled->text;
    EXPECT_EQ(compiled->status, 0);

    const auto* data = compiled->netlist.VgetData();
    EXPECT_EQ(juce::String(reinterpret_cast<const char*>(data), 4), "TNL1");
    ASSERT_EQ(vgetU16(data + 0x06), 5u);
    EXPECT_EQ(data[0x11], 5); // five levels, one per module

    // The module table runs input, gain 1..3, output; levels count up.
    for (uint32_t module = 0; module < 5; ++module)
        EXPECT_EQ(data[0x40 + 8 * module + 4], module);
    EXPECT_EQ(vgetU16(data + 0x40), 3u);
    EXPECT_EQ(vgetU16(data + 0x40 + 4 * 8), 4u);

    // A module never writes the buffer it reads, and a freed buffer is reused two steps later: 2, 3, 2, 3.
    const auto* buffers = data + 0x1000;
    std::vector<uint32_t> written;
    for (int32_t module = 0; module < 5; ++module)
    {
        const int32_t inputs = buffers[0];
        const int32_t outputs = buffers[1];
        buffers += 2;
        for (int32_t input = 0; input < inputs; ++input, buffers += 2)
            EXPECT_EQ(vgetU16(buffers), written.empty() ? 0u : written.back());
        for (int32_t output = 0; output < outputs; ++output, buffers += 2)
            written.push_back(vgetU16(buffers));
    }
    EXPECT_EQ(written, (std::vector<uint32_t> { 2, 3, 2, 3 }));
}

TEST_F(VCompilerTest, AFeedbackLoopIsRefusedNamingItsModules)
{
    auto schematic = vmakeSchematic();
    auto* input = vaddModule(*schematic, 3, 0, 1, "Input");
    auto* mixer = vaddModule(*schematic, 11, 2, 1, "Mixer");
    auto* delay = vaddModule(*schematic, 1001, 1, 1, "Delay");
    auto* clean = vaddModule(*schematic, 5, 1, 1, "Clean");
    ASSERT_TRUE(vwire(*input, 0, *mixer, 0));
    ASSERT_TRUE(vwire(*mixer, 0, *delay, 0));
    ASSERT_TRUE(vwire(*delay, 0, *mixer, 1));
    ASSERT_TRUE(vwire(*input, 0, *clean, 0));

    // The editor's walk sees the loop too: downstream of the delay lies the mixer again.
    EXPECT_FALSE(mixer->VcheckFeedbackLoop(delay, 0, 77));
    EXPECT_TRUE(clean->VcheckFeedbackLoop(input, 0, 78));

    juce::StringArray logged;
    VDebugLog::VScopedSink sink([&logged](VDebugLogLevel, const juce::String& text) { logged.add(text); });
    const auto compiled = vcompile(*schematic);
    EXPECT_FALSE(compiled->ok);
    EXPECT_TRUE(logged.joinIntoString("\n").contains("VSchematicContainer::VcompileSchematic: Feedback loop"));
    EXPECT_EQ(compiled->status, 2);
    EXPECT_TRUE(compiled->text.contains("Feedback loop between modules: Mixer, Delay")) << compiled->text;
    EXPECT_FALSE(compiled->text.contains("Clean"));
    EXPECT_FALSE(compiled->text.contains("Input"));
}

TEST_F(VCompilerTest, ADesignOverItsBudgetFailsWithTheBudgetMessages)
{
    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    struct Case
    {
        const char* what;
        int32_t gains;
        int32_t maxMIPS;
        int32_t message;
    };
    const Case cases[] = {
        { "MIPS over the processor's", 20, 3000, 64 },
        { "more modules than the netlist block holds", 503, 100000000, 64 },
    };
    for (const auto& c : cases)
    {
        auto schematic = vmakeGainChain(c.gains);
        ASSERT_NE(schematic, nullptr) << c.what;
        schematic->VsetResourceLimits(c.maxMIPS, 100000000, 100000000, 100000000, true, 32, 16);
        const auto compiled = vcompile(*schematic);
        EXPECT_FALSE(compiled->ok) << c.what;
        EXPECT_EQ(compiled->status, 2) << c.what;
        EXPECT_TRUE(compiled->text.startsWith(vgetMessage(c.message))) << c.what << ": " << compiled->text;
        EXPECT_EQ(vgetU16(compiled->netlist.VgetData() + 0x06), 0u) << c.what << ": nothing half-written";
    }

    // Too many parameters: a 32 x 32 matrix mixer holds 32 x 32 crosspoint gains and mutes, and more.
    auto schematic = vmakeSchematic();
    for (int32_t index = 0; index < 3; ++index)
        ASSERT_NE(vaddModule(*schematic, 11, 32, 32), nullptr);
    schematic->VsetResourceLimits(100000000, 100000000, 100000000, 100000000, true, 32, 16);
    const auto compiled = vcompile(*schematic);
    EXPECT_FALSE(compiled->ok);
    EXPECT_TRUE(compiled->text.startsWith(vgetMessage(65))) << compiled->text;

    // Too many meters: 17 RMS meters of 32 channels read 544 meters, within the parameter limit.
    auto meters = vmakeSchematic();
    for (int32_t index = 0; index < 17; ++index)
        ASSERT_NE(vaddModule(*meters, 1, 32, 0), nullptr);
    meters->VsetResourceLimits(100000000, 100000000, 100000000, 100000000, true, 32, 16);
    const auto metered = vcompile(*meters);
    EXPECT_FALSE(metered->ok);
    EXPECT_EQ(metered->text, vgetMessage(66) + "544\n");
}

TEST_F(VCompilerTest, CompilingTwiceGivesTheSameBytesAndHashes)
{
    auto schematic = vmakeSmallDesign();
    ASSERT_NE(schematic, nullptr);
    auto first = std::make_unique<Compiled>();
    auto second = std::make_unique<Compiled>();
    for (auto* result : { first.get(), second.get() })
    {
        result->presets.VenablePreset(0, "Day", true);
        result->presets.VenablePreset(5, "Night", false);
        result->ok = schematic->VcompileSchematic(nullptr, result->netlist, result->presets, result->thirdParty,
                                                  result->status, result->text);
        ASSERT_TRUE(result->ok) << result->text;
    }
    EXPECT_EQ(std::memcmp(first->netlist.VgetData(), second->netlist.VgetData(), VDSPCastorinNetlist::imageSize), 0);
    EXPECT_EQ(first->netlist.VgetHash(), second->netlist.VgetHash());
    EXPECT_EQ(first->netlist.VgetHash().length(), 32);
    for (int32_t id : { 0, 5 })
    {
        EXPECT_EQ(first->presets.VgetHash(id), second->presets.VgetHash(id));
        EXPECT_EQ(std::memcmp(first->presets.VgetPresetData(id), second->presets.VgetPresetData(id),
                              VDSPCastorinPreset::slotSize),
                  0);
    }
    EXPECT_NE(first->presets.VgetHash(0), first->presets.VgetHash(5)); // names and flags differ
    EXPECT_EQ(first->thirdParty.VgetHash(), second->thirdParty.VgetHash());

    // Any change of the design changes the hash, also one outside the netlist block.
    auto* gain = schematic->VgetModules()[1];
    auto* link = gain->VgetOutputPoint(1)->VgetOutputLinks()[0];
    gain->VgetOutputPoint(1)->VdeleteOutputLink(link);
    auto third = vcompile(*schematic);
    ASSERT_TRUE(third->ok) << third->text;
    EXPECT_NE(third->netlist.VgetHash(), first->netlist.VgetHash());
}

TEST_F(VCompilerTest, PresetValuesComeFromThePresetThenTheCurrentValueThenTheDefault)
{
    auto schematic = vmakeSmallDesign();
    ASSERT_NE(schematic, nullptr);
    auto* gain = schematic->VgetModules()[1];
    const uint32_t gainOfChannel1 = 0x00010000u; // MT 0, C 1, A 0, P 0
    ASSERT_TRUE(gain->VsetCurrentValue(gainOfChannel1, -6000));
    ASSERT_TRUE(gain->VsetPresetValue(3, 0x00000000u, -12000));

    auto compiled = std::make_unique<Compiled>();
    compiled->presets.VenablePreset(3, "Speech", false);
    ASSERT_TRUE(schematic->VcompileSchematic(nullptr, compiled->netlist, compiled->presets, compiled->thirdParty,
                                             compiled->status, compiled->text))
        << compiled->text;

    const int32_t channel0 = compiled->netlist.VfindParameterIndex(gain->VgetCompID(), 0x00000000u);
    const int32_t channel1 = compiled->netlist.VfindParameterIndex(gain->VgetCompID(), gainOfChannel1);
    ASSERT_GE(channel0, 0);
    ASSERT_GE(channel1, 0);
    int32_t value = 0;
    EXPECT_TRUE(compiled->presets.VgetPresetDataValue(3, channel0, value));
    EXPECT_EQ(value, -12000);
    EXPECT_TRUE(compiled->presets.VgetPresetDataValue(3, channel1, value));
    EXPECT_EQ(value, -6000);
    EXPECT_FALSE(compiled->presets.VgetPresetDataValue(3, compiled->netlist.VgetParameterCount(), value));
    EXPECT_FALSE(compiled->presets.VgetPresetDataValue(4, channel0, value)); // a slot no one enabled

    VDSPCastorinParameterID identity;
    ASSERT_TRUE(compiled->netlist.VobtainParamIDFromIndex(channel1, identity));
    EXPECT_EQ(identity.VgetModuleID(), gain->VgetCompID());
    EXPECT_EQ(identity.VgetModuleName(), "Level__0");
    EXPECT_EQ(identity.VgetChannel(), 1);
}

TEST_F(VCompilerTest, AModuleTheModelDoesNotSupportIsReportedByNameAndMarkedInvalid)
{
    auto schematic = vmakeSmallDesign();
    ASSERT_NE(schematic, nullptr);
    auto* logicAnd = vaddModule(*schematic, 512, 2, 1);
    ASSERT_NE(logicAnd, nullptr);
    vaddModule(*schematic, 512, 2, 1);

    // A Yarl I/O box: no logic I/O, so its model is excluded from the logic modules.
    auto device = vcreateObjectAs<VBaseObject>(700053, nullptr);
    ASSERT_NE(device, nullptr);
    juce::String text;
    EXPECT_FALSE(schematic->VvalidateDSPModules(device.get(), text));
    EXPECT_EQ(text, vgetMessage(122) + "\"AND\"" + vgetMessage(123) + "\"YARL_Y0404\"\n"); // once per module type
    EXPECT_FALSE(logicAnd->VisValid());
    EXPECT_TRUE(schematic->VgetModules()[1]->VisValid());

    const auto written = [&schematic] {
        juce::MemoryOutputStream stream;
        schematic->VwriteXML(stream, true, 0, 0);
        return stream.toString();
    }();
    EXPECT_TRUE(written.contains("INVALID=\"TRUE\""));
}

TEST_F(VCompilerTest, IOModulesMayNotHaveMoreChannelsThanTheProcessorInEitherDirection)
{
    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    struct Case
    {
        int32_t inputs, outputs, networkInputs, maxIO, maxNetworkIO;
        bool fits;
    };
    const Case cases[] = {
        { 16, 16, 0, 16, 0, true },   // a 16 x 16 model: the limit counts one direction
        { 16, 17, 0, 16, 0, false },
        { 4, 4, 16, 8, 16, true },
        { 4, 4, 8, 8, 0, false },     // network channels on a processor without network audio
    };
    for (const auto& c : cases)
    {
        auto schematic = vmakeSchematic();
        vaddModule(*schematic, 3, 0, c.inputs);
        vaddModule(*schematic, 4, c.outputs, 0);
        if (c.networkInputs > 0)
            vaddModule(*schematic, 63, 0, c.networkInputs);
        schematic->VsetResourceLimits(100000000, 100000000, 100000000, 100000000, true, c.maxIO, c.maxNetworkIO);
        const auto compiled = vcompile(*schematic);
        EXPECT_EQ(compiled->ok, c.fits) << c.inputs << " " << c.outputs << " " << c.networkInputs << ": " << compiled->text;
    }
}
