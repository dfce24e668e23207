#include "core/definitions/VDSPDefinitionLibrary.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VIOBoardDefinitionLibrary.h"
#include "core/resources/VNamedResource.h"
#include "core/util/VDocumentTextParser.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <chrono>
#include <memory>

// The cost of reading a library document of a few hundred definitions, which every start-up pays once per
// embedded document. The documents are made here in the form of the embedded ones: DSP modules with points,
// costs, band counts and parameters with value texts, and I/O boards with up to 64 labelled points. The last
// case reads the 17 embedded documents themselves, as the start-up does.

namespace
{
juce::String vwrapLibrary(const juce::String& definitions)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n"
           "  <VORLAN_HEADER XML_TYPE=\"4\" XML_MOD_TIME=\"2016-03-01\"></VORLAN_HEADER>\n  <LIBRARY>\n"
           + definitions + "  </LIBRARY>\n</VORLAN>\n";
}

juce::String vmakeModuleDocument(int moduleCount)
{
    juce::String definitions;
    for (int module = 1; module <= moduleCount; ++module)
    {
        definitions << "    <DEFINITION ID=\"" << module << "\" NAME=\"Mod" << juce::String(module).paddedLeft('_', 5)
                    << "\" DESC=\"Module " << module << "\" CATEGORY1=\"DYNAMICS\" MANUFACTURER=\"Maker\""
                    << " OEM=\"ALL\" REGION=\"All\" IMAGE=\"module.png\" DRAG_TYPE=\"DSP_MODULE\" DISPLAY_ORDER=\""
                    << module << "\" IS_MULTI_CHANNEL=\"TRUE\" ALLOW_ADD_USER=\"TRUE\" EXCLUDED_MODEL=\"(A)(B)\">\n"
                    << "      <DSP_IO GROUP_1_TYPE_0_IN=\"1\" GROUP_2_TYPE_0_OUT=\"1\" GROUP_0_TYPE_1_IN=\"1\""
                    << " GROUP_0_TYPE_1_IN_0=\"Bypass\" IN_1=\"TRUE\" IN_2=\"TRUE\" IN_4=\"TRUE\" IN_8=\"TRUE\""
                    << " IN_16=\"TRUE\" IN_32=\"TRUE\"/>\n"
                    << "      <DSP_MIPS MIPS_BASE=\"2771\" MIPS_FIRST_CH=\"0\" MIPS_ADD_CH=\"2771\" DM_BASE=\"6\""
                    << " DM_FIRST_CH=\"13\" DM_ADD_CH=\"13\" PM_BASE=\"0\" PM_FIRST_CH=\"0\" PM_ADD_CH=\"0\""
                    << " EM_BASE=\"0\" EM_FIRST_CH=\"0\" EM_ADD_CH=\"0\"/>\n"
                    << "      <DSP_FREQUENCY FRQ_1=\"TRUE\" FRQ_2=\"TRUE\" FRQ_4=\"TRUE\" FRQ_8=\"TRUE\"/>\n";
        for (int parameter = 0; parameter < 5; ++parameter)
            definitions << "      <DSP_PARAMETER ID=\"" << parameter << "\" NAME=\"Parameter " << parameter
                        << "\" D_MAX=\"15000\" D_MIN=\"-100000\" DEFAULT=\"0\" D_STEP=\"100\" UNIT=\"dB\""
                        << " PRECISION=\"3\" MODTYPE=\"0\" DUPLICATE_POLICY=\"CHANNEL\" THIRD_TYPE=\"3\"/>\n";
        definitions << "      <DSP_PARAMETER ID=\"61\" NAME=\"Ratio\" D_MAX=\"7\" D_MIN=\"0\" MAP_STR=\"TRUE\"";
        for (int text = 0; text < 8; ++text)
            definitions << " STR_" << text << "=\"" << (text + 1) << ":1\"";
        definitions << "/>\n    </DEFINITION>\n";
    }
    return vwrapLibrary(definitions);
}

juce::String vmakeBoardDocument(int boardCount)
{
    juce::String definitions;
    for (int board = 0; board < boardCount; ++board)
    {
        definitions << "    <DEFINITION ID=\"" << (600000 + board) << "\" NAME=\"CARD_" << board
                    << "_A32x32\" DESC=\"Board " << board << "\" IOFIX=\"TRUE\" MASTER=\"TRUE\">\n      <DSP_IO"
                    << " GROUP_3_TYPE_4_IN=\"32\" GROUP_3_TYPE_4_OUT=\"32\"";
        for (int point = 0; point < 32; ++point)
            definitions << " GROUP_3_TYPE_4_IN_" << point << "=\"Analog " << (point + 1) << "\""
                        << " GROUP_3_TYPE_4_OUT_" << point << "=\"Analog " << (point + 1) << "\"";
        definitions << "/>\n    </DEFINITION>\n";
    }
    return vwrapLibrary(definitions);
}

template <typename Library>
void vloadDocument(benchmark::State& state, const juce::String& document)
{
    Library library;
    for (auto _ : state)
    {
        const bool loaded = library.VloadLibraryXMLText(document, "benchmark");
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        library.VclearDefinitions();
        state.ResumeTiming();
    }
    state.counters["definitions"] = static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document.getNumBytesAsUTF8()));
}

void BM_LoadDSPModuleLibrary(benchmark::State& state)
{
    vloadDocument<VDSPDefinitionLibrary>(state, vmakeModuleDocument(static_cast<int>(state.range(0))));
}

void BM_LoadIOBoardLibrary(benchmark::State& state)
{
    vloadDocument<VIOBoardDefinitionLibrary>(state, vmakeBoardDocument(static_cast<int>(state.range(0))));
}

// The protocol definition class belongs to the network subsystem, which this program does not link; the
// stand-in reads the base fields, which are all the library keeps of the embedded protocol document.
class VBaseFieldsProtocolDefinition : public VObjectDefinition
{
};

std::unique_ptr<VObjectDefinition> vmakeBaseFieldsProtocol()
{
    return std::make_unique<VBaseFieldsProtocolDefinition>();
}

constexpr const char* vembeddedResourceNames[] = {
    "VorlanIOConf_xml", "VorlanLinkConf_xml", "VorlanDeviceModelComponentConf_xml",
    "VorlanDeviceProcessorConf_xml", "VorlanIOBoardConf_xml", "VorlanControlComponentConf_xml",
    "VorlanContainerConf_xml", "VorlanEditorConf_xml", "VorlanMiniPanelConf_xml", "VorlanDSPComponentConf_xml",
    "VorlanSystemComponentConf_xml", "VorlanCastorinDeviceComponentConf_xml",
    "VorlanTenoroDeviceComponentConf_xml", "Vorlan3rdPartyDeviceConf_xml",
    "Vorlan3rdPartyControlComponentConf_xml", "VorlanGenericControlComponentConf_xml",
    "VorlanGenericProtocolConf_xml"
};

/** The console's reader alone over the 17 embedded documents' bytes: the floor under the library load. */
void vparseEmbeddedDocumentsWithTheReader()
{
    for (const auto* resourceName : vembeddedResourceNames)
    {
        int32_t size = 0;
        const char* bytes = vgetNamedResource(resourceName, size);
        auto root = vparseDocumentBytes(bytes, static_cast<size_t>(juce::jmax(0, size)));
        benchmark::DoNotOptimize(root);
    }
}

double vsecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The load of the 17 embedded documents, timed against the reader's own parse of them in the same iterations
// (taking turns at going first, so that both see the same machine load): x_reader_parse is the load's multiple.
void BM_LoadAllEmbeddedLibraries(benchmark::State& state)
{
    VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(vmakeBaseFieldsProtocol);
    auto& manager = VDefinitionLibraryManager::VgetInstance();
    manager.VunloadAllLibraries();
    int64_t definitionCount = 0;
    double loadSeconds = 0.0;
    double parseSeconds = 0.0;
    int64_t iteration = 0;
    for (auto _ : state)
    {
        const bool parseFirst = iteration++ % 2 == 0;
        auto start = std::chrono::steady_clock::now();
        if (parseFirst)
        {
            vparseEmbeddedDocumentsWithTheReader();
            parseSeconds += vsecondsSince(start);
            start = std::chrono::steady_clock::now();
        }
        const bool loaded = manager.VloadAllLibraries();
        const double seconds = vsecondsSince(start);
        loadSeconds += seconds;
        state.SetIterationTime(seconds);
        if (! loaded)
        {
            state.SkipWithError("an embedded library document failed to load");
            break;
        }
        if (! parseFirst)
        {
            start = std::chrono::steady_clock::now();
            vparseEmbeddedDocumentsWithTheReader();
            parseSeconds += vsecondsSince(start);
        }
        definitionCount = 0;
        for (int32_t library = 0; library < VDefinitionLibraryManager::libraryCount; ++library)
            definitionCount += manager.VgetDefinitionList(library).size();
        manager.VunloadAllLibraries();
    }
    state.counters["definitions"] = static_cast<double>(definitionCount);
    state.counters["reader_parse_ms"] = 1000.0 * parseSeconds / static_cast<double>(state.iterations());
    state.counters["x_reader_parse"] = loadSeconds / parseSeconds;
    VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(nullptr);
}

// The parse alone of the 17 embedded documents by JUCE's own parser.
void BM_ParseAllEmbeddedDocumentsOnly(benchmark::State& state)
{
    for (auto _ : state)
        for (const auto* resourceName : vembeddedResourceNames)
        {
            auto root = juce::parseXML(VObjectDefinitionLibrary::VreadResourceText(resourceName));
            benchmark::DoNotOptimize(root);
        }
}

// The console's reader alone over the same documents, the floor under BM_LoadAllEmbeddedLibraries.
void BM_ReadAllEmbeddedDocumentsWithTheReader(benchmark::State& state)
{
    for (auto _ : state)
        vparseEmbeddedDocumentsWithTheReader();
}

// The console's reader alone over the synthetic documents, the floors under BM_LoadDSPModuleLibrary and
// BM_LoadIOBoardLibrary.
void vreadDocumentWithTheReader(benchmark::State& state, const juce::String& document)
{
    for (auto _ : state)
    {
        auto root = vparseDocumentText(document);
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadModuleDocumentWithTheReader(benchmark::State& state)
{
    vreadDocumentWithTheReader(state, vmakeModuleDocument(static_cast<int>(state.range(0))));
}

void BM_ReadBoardDocumentWithTheReader(benchmark::State& state)
{
    vreadDocumentWithTheReader(state, vmakeBoardDocument(static_cast<int>(state.range(0))));
}

void BM_ParseModuleDocumentOnly(benchmark::State& state)
{
    const auto document = vmakeModuleDocument(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        auto root = juce::parseXML(document);
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_LoadDSPModuleLibrary)->Arg(100)->Arg(300)->Arg(900)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIOBoardLibrary)->Arg(125)->Arg(300)->Arg(750)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseModuleDocumentOnly)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadModuleDocumentWithTheReader)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBoardDocumentWithTheReader)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllEmbeddedLibraries)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAllEmbeddedDocumentsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllEmbeddedDocumentsWithTheReader)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
