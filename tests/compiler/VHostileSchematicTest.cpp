#include "VCompilerTestSupport.h"

#include "DevsimImageCheck.h"
#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "compiler/VUniqueIOBufferID.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "model/VDSPDownloadImages.h"
#include "model/VDSPImageBytes.h"

#include <limits>

// Schematic documents as a device, a cache file or another console may hand them over: read as the console reads
// them, then compiled. What the compiler cannot represent faithfully it refuses with a text; what it compiles must
// pass the simulator's own reading of the images.

namespace
{
/** What one hostile design changes in a chain of one channel: Input (1) -> Gain A (2) -> Gain B (3) -> Output (4). */
struct VChainEdits
{
    juce::String gainACounts = "NUM_IN=\"1\" NUM_OUT=\"1\"";
    juce::String gainAID = "2";
    juce::String extraInputWire;  // a second wire on the input's only output
    juce::String extraModule;     // appended after the output
    juce::String outputPoint = "<LA_IN DEF_ID=\"280000\"/>";
};

juce::String vwireText(const juce::String& source, const juce::String& destination, int32_t destinationIndex = 0)
{
    return "<LA_LNK DEF_ID=\"290000\" SRCID=\"" + source + "\" DSTID=\"" + destination + "\" DSTIDX=\""
           + juce::String(destinationIndex) + "\"/>";
}

juce::String vchainDocument(const VChainEdits& edits)
{
    const juce::String in = "<LA_IN DEF_ID=\"280000\"/>";
    const auto out = [](const juce::String& wires) { return "<LA_OUT DEF_ID=\"280000\" IO=\"1\">" + wires + "</LA_OUT>"; };
    return "<SCHEMATIC DEF_ID=\"130005\" NAME=\"Schematic\" MAX_MIPS=\"601500\" MAX_DM=\"43520\" MAX_PM=\"28000\" "
           "MAX_EM=\"8388608\" MAX_IO=\"32\" MAX_NETWORK_IO=\"16\">"
           "<COMPONENT DEF_ID=\"3\" COMP_ID=\"1\" NAME=\"Input\" NUM_OUT_IO=\"1\" NUM_OUT=\"1\">"
           + out(vwireText("1", edits.gainAID) + edits.extraInputWire) + "</COMPONENT>"
           "<COMPONENT DEF_ID=\"5\" COMP_ID=\"" + edits.gainAID + "\" NAME=\"Gain A\" NUM_IN_IO=\"1\" NUM_OUT_IO=\"1\" "
           + edits.gainACounts + ">" + in + out(vwireText(edits.gainAID, "3")) + "</COMPONENT>"
           "<COMPONENT DEF_ID=\"5\" COMP_ID=\"3\" NAME=\"Gain B\" NUM_IN_IO=\"1\" NUM_OUT_IO=\"1\" NUM_IN=\"1\" NUM_OUT=\"1\">"
           + in + out(vwireText("3", "4")) + "</COMPONENT>"
           "<COMPONENT DEF_ID=\"4\" COMP_ID=\"4\" NAME=\"Output\" NUM_IN_IO=\"1\" NUM_IN=\"1\">" + edits.outputPoint
           + "</COMPONENT>"
           + edits.extraModule + "</SCHEMATIC>";
}

struct VCompiled
{
    bool ok = false;
    juce::String text;
    VDSPCastorinNetlist netlist;
    VDSPCastorinPreset presets;
    VDSPCastorin3rdPartyControlConfig thirdParty;

    devsim::Bytes VgetImage() const { return { netlist.VgetData(), netlist.VgetData() + netlist.VgetSize() }; }
};

/** The buffer numbers that the module with that COMP_ID writes, read from the image's module table and records. */
std::vector<uint32_t> vwrittenBuffers(const devsim::Bytes& image, uint16_t compID)
{
    const auto* record = image.data() + 0x1000;
    for (uint32_t module = 0; module < vgetU16(image.data() + 0x06); ++module)
    {
        const uint32_t inputs = record[0], outputs = record[1];
        if (vgetU16(image.data() + 0x40 + 8 * module + 2) == compID)
        {
            std::vector<uint32_t> written;
            for (uint32_t output = 0; output < outputs; ++output)
                written.push_back(vgetU16(record + 2 + 2 * (inputs + output)) & 0x3FFFu);
            return written;
        }
        record += 2 + 2 * (inputs + outputs);
    }
    return {};
}

std::unique_ptr<VCompiled> vcompileDocument(VSchematicContainer& schematic, const juce::String& document)
{
    auto result = std::make_unique<VCompiled>();
    if (! schematic.VloadContainerXMLFromDataBuffer(document.toRawUTF8(), document.getNumBytesAsUTF8()))
    {
        result->text = "not read";
        return result;
    }
    int32_t status = 0;
    result->ok = schematic.VcompileSchematic(nullptr, result->netlist, result->presets, result->thirdParty, status,
                                             result->text);
    EXPECT_EQ(status, result->ok ? 0 : 2);
    return result;
}
} // namespace

TEST_F(VCompilerTest, HostileDesignsAreRefusedWithTheirFaultNamed)
{
    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    const juce::String huge = "2147483647";
    const auto counts = [](const juce::String& numIn, const juce::String& numOut, const juce::String& bands) {
        return "NUM_IN=\"" + numIn + "\" NUM_OUT=\"" + numOut + "\" NUM_FRQ=\"" + bands + "\"";
    };
    // A second module that holds Gain A's id, wired to a meter: the model renumbers it, but a wire naming 2 would
    // reach Gain A.
    const juce::String meter = "<COMPONENT DEF_ID=\"1\" COMP_ID=\"5\" NAME=\"Meter\" NUM_IN_IO=\"1\" NUM_IN=\"1\">"
                               "<LA_IN DEF_ID=\"280000\"/></COMPONENT>";
    const juce::String twin = "<COMPONENT DEF_ID=\"5\" COMP_ID=\"2\" NAME=\"Gain C\" NUM_IN_IO=\"1\" NUM_OUT_IO=\"1\" "
                              "NUM_IN=\"1\" NUM_OUT=\"1\"><LA_IN DEF_ID=\"280000\"/><LA_OUT DEF_ID=\"280000\" IO=\"1\">"
                              + vwireText("2", "5") + "</LA_OUT></COMPONENT>" + meter;
    struct Case
    {
        const char* what;
        VChainEdits edits;
        juce::String expected;
    };
    const Case cases[] = {
        { "every count at the 32-bit limit", { counts(huge, huge, huge) }, vgetMessage(64) + " Module Gain A NUM_IN " + huge },
        { "bands at the 32-bit limit", { counts("1", "1", huge) }, vgetMessage(64) + " Module Gain A NUM_FRQ " + huge },
        { "one channel more than a byte", { counts("1", "256", "0") }, vgetMessage(64) + " Module Gain A NUM_OUT 256" },
        { "a negative count", { counts("-1", "1", "0") }, vgetMessage(64) + " Module Gain A NUM_IN -1" },
        { "an id two modules hold", { .extraModule = twin }, "Module id used twice: 2 (Gain A, Gain C)" },
        { "an id beyond 16 bits", { .gainAID = "70000" }, "Module id out of range: Gain A 70000" },
        // Held by the input's output but naming Gain B's: the meter would read Gain B's buffer.
        { "a wire that names another source", { .extraInputWire = vwireText("3", "5"), .extraModule = meter },
          "Wire names another source: Input output 1" },
        { "an audio wire into a logic point", { .outputPoint = "<LA_IN DEF_ID=\"280001\"/>" },
          "Wire joins audio and logic points: Gain B -> Output" },
        // 65541 keeps 5 in its low bits: without a word it would feed the meter.
        { "a wire end beyond 16 bits", { .extraInputWire = vwireText("1", "65541"), .extraModule = meter },
          "Wire end id out of range: Input DSTID 65541" },
    };
    for (const auto& c : cases)
    {
        auto schematic = vmakeSchematic();
        const auto compiled = vcompileDocument(*schematic, vchainDocument(c.edits));
        EXPECT_FALSE(compiled->ok) << c.what;
        EXPECT_TRUE(compiled->text.startsWith(c.expected + "\n")) << c.what << ": " << compiled->text;
        EXPECT_EQ(vgetU16(compiled->netlist.VgetData() + 0x06), 0u) << c.what << ": nothing half-written";
    }

    // The faults belong to the document read: the same schematic emptied and read again from the chain unchanged
    // compiles.
    auto schematic = vmakeSchematic();
    ASSERT_FALSE(vcompileDocument(*schematic, vchainDocument({ .gainAID = "70000" }))->ok);
    schematic->VremoveAllChildren();
    const auto plain = vcompileDocument(*schematic, vchainDocument({}));
    ASSERT_TRUE(plain->ok) << plain->text;
    EXPECT_EQ(devsim::checkNetlistImage(plain->VgetImage()), "");
}

TEST_F(VCompilerTest, TheCostOfHugeCountsIsNeverLessThanTheCostOfSmallOnes)
{
    // The budget is summed in 64 bits: counts whose product wraps 32 bits must not make a module cheap.
    const auto usageOf = [](const juce::String& counts) {
        auto schematic = vmakeSchematic();
        const auto document = vchainDocument({ counts });
        EXPECT_TRUE(schematic->VloadContainerXMLFromDataBuffer(document.toRawUTF8(), document.getNumBytesAsUTF8()));
        const bool fits = schematic->VcalculateResourceUsage(false, 0);
        return std::make_pair(fits, schematic->VgetResourceUsage());
    };
    const auto [plainFits, plain] = usageOf("NUM_IN=\"1\" NUM_OUT=\"1\"");
    EXPECT_TRUE(plainFits);
    for (const char* counts : { "NUM_IN=\"2147483647\" NUM_OUT=\"2147483647\" NUM_FRQ=\"2147483647\"",
                                "NUM_IN=\"65536\" NUM_FRQ=\"65536\"", "NUM_IN=\"2\" NUM_FRQ=\"2147483647\"" })
    {
        const auto [fits, usage] = usageOf(counts);
        EXPECT_FALSE(fits) << counts;
        EXPECT_GT(usage.mips, plain.mips) << counts;
        EXPECT_GT(usage.dataMemory, plain.dataMemory) << counts;
    }
}

TEST_F(VCompilerTest, AWireToAModuleThatIsNotThereTakesNoBuffer)
{
    // The input's buffer is given back after Gain A, its last reader, so Gain B writes it again: 2, 3, 2.
    auto plainSchematic = vmakeSchematic();
    const auto plain = vcompileDocument(*plainSchematic, vchainDocument({}));
    ASSERT_TRUE(plain->ok) << plain->text;
    EXPECT_EQ(vgetU16(plain->netlist.VgetData() + 0x0C), 4u);

    struct Case
    {
        const char* what;
        VChainEdits edits;
    };
    const Case cases[] = {
        { "beside a wire to a module", { .extraInputWire = vwireText("1", "9") } },
        { "as the output's only wire", { .extraModule = "<COMPONENT DEF_ID=\"5\" COMP_ID=\"6\" NAME=\"Stray\" "
                                                        "NUM_IN_IO=\"1\" NUM_OUT_IO=\"1\" NUM_IN=\"1\" NUM_OUT=\"1\">"
                                                        "<LA_IN DEF_ID=\"280000\"/><LA_OUT DEF_ID=\"280000\" IO=\"1\">"
                                                        + vwireText("6", "9") + "</LA_OUT></COMPONENT>" } },
    };
    for (const auto& c : cases)
    {
        auto schematic = vmakeSchematic();
        const auto compiled = vcompileDocument(*schematic, vchainDocument(c.edits));
        ASSERT_TRUE(compiled->ok) << c.what << ": " << compiled->text;
        const auto image = compiled->VgetImage();
        EXPECT_EQ(devsim::checkNetlistImage(image), "") << c.what;
        EXPECT_EQ(vgetU16(image.data() + 0x0C), 4u) << c.what;
        EXPECT_EQ(vwrittenBuffers(image, 3), (std::vector<uint32_t> { 2 })) << c.what;
    }

    // An output whose only wire leads nowhere writes the discard buffer, as an unwired one does.
    auto stray = vmakeSchematic();
    const auto compiled = vcompileDocument(*stray, vchainDocument(cases[1].edits));
    ASSERT_TRUE(compiled->ok);
    EXPECT_EQ(vwrittenBuffers(compiled->VgetImage(), 6),
              (std::vector<uint32_t> { static_cast<uint32_t>(VUniqueIOBufferID::discardBuffer) }));
}

TEST_F(VCompilerTest, ADesignDeeperThanTheLevelByteHoldsIsRefused)
{
    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    // An input, n gains and an output lie on n + 2 levels; the netlist carries at most 255.
    for (const auto& [gains, fits] : { std::pair { 253, true }, std::pair { 254, false } })
    {
        auto schematic = vmakeGainChain(gains);
        ASSERT_NE(schematic, nullptr);
        schematic->VsetResourceLimits(100000000, 100000000, 100000000, 100000000, true, 32, 16);
        VCompiled compiled;
        int32_t status = 0;
        compiled.ok = schematic->VcompileSchematic(nullptr, compiled.netlist, compiled.presets, compiled.thirdParty,
                                                   status, compiled.text);
        EXPECT_EQ(compiled.ok, fits) << gains << ": " << compiled.text;
        if (fits)
            EXPECT_EQ(devsim::checkNetlistImage(compiled.VgetImage()), "") << gains;
        else
            EXPECT_EQ(compiled.text, vgetMessage(64) + " Levels 256\n");
    }
}

TEST(VUniqueIOBufferIDTest, NoProcessorFigureGivesANumberABufferWordCannotCarry)
{
    struct Case
    {
        int32_t maxIO, maxNetworkIO, reserved, capacity;
    };
    const Case cases[] = {
        { 32, 16, 2, 384 },
        { 0, 0, 0, VUniqueIOBufferID::minimumCapacity },
        { 4096, 0, 2, VUniqueIOBufferID::numberLimit - 2 },
        { std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 2, VUniqueIOBufferID::numberLimit - 2 },
        { 16, 0, 20000, 0 },
    };
    for (const auto& c : cases)
    {
        VUniqueIOBufferID allocator(c.maxIO, c.maxNetworkIO, c.reserved);
        EXPECT_EQ(allocator.VgetCapacity(), c.capacity) << c.maxIO << " " << c.maxNetworkIO << " " << c.reserved;
        int32_t highest = -1;
        for (int32_t number = allocator.VobtainID(); number >= 0; number = allocator.VobtainID())
            highest = number;
        EXPECT_LT(highest, VUniqueIOBufferID::numberLimit) << c.maxIO;
    }
}
