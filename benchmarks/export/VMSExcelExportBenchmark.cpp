#include "../support/VBenchmarkDataFolder.h"
#include "export/xlsx/VMSExcelBOMDocWriter.h"
#include "export/xlsx/VMSExcelDocWriter.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <vector>

// The cost of the spreadsheet exports at the size of a large site: a bill of materials of 2,000 components
// with 8 cabled inputs each (16,000 equipment and 16,000 cable rows, the template unzipped, the parts written
// and the folder zipped at level 9), and the shared-string table alone, 200,000 look-ups over 20,000 texts.
// The exports write through a data folder of their own under a private config home, removed at the end.

namespace
{
void BM_BillOfMaterialsExport(benchmark::State& state)
{
    const int componentCount = static_cast<int>(state.range(0));
    constexpr int inputsPerComponent = 8;
    const auto target = vbenchmarkDataFolder().home.getChildFile("Large.xlsx");
    int64_t workbookBytes = 0;
    for (auto _ : state)
    {
        if (! VMSExcelBOMDocWriter::VprepareBOMTempDocument("Large Site", "ACME", "Ann"))
        {
            state.SkipWithError("prepare failed");
            return;
        }
        int cable = 0;
        for (int component = 1; component <= componentCount; ++component)
            for (int input = 1; input <= inputsPerComponent; ++input)
            {
                const bool first = input == 1;
                ++cable;
                VMSExcelBOMDocWriter::VaddEquipmentRow(first ? juce::String(component) : " ",
                                                       first ? "Device " + juce::String(component) : " ",
                                                       first ? "ACME" : " ", first ? "Model " + juce::String(component % 40) : " ",
                                                       "Input " + juce::String(input) + " (Mic)",
                                                       "Cable " + juce::String(cable));
                VMSExcelBOMDocWriter::VaddCableRow(cable, "XLR", "C-" + juce::String(cable), juce::String(input * 5) + " m",
                                                   "Stage " + juce::String(component % 12));
            }
        if (! VMSExcelBOMDocWriter::VgenerateBOMExcelFile(target.getFullPathName()))
        {
            state.SkipWithError("generate failed");
            return;
        }
        workbookBytes = target.getSize();
    }
    state.counters["rows"] = 2.0 * componentCount * inputsPerComponent;
    state.counters["workbook_bytes"] = static_cast<double>(workbookBytes);
    target.deleteFile();
}
BENCHMARK(BM_BillOfMaterialsExport)->Arg(2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_SharedStringLookups(benchmark::State& state)
{
    constexpr int textCount = 20000;
    constexpr int lookupCount = 200000;
    std::vector<juce::String> texts;
    texts.reserve(textCount);
    for (int index = 0; index < textCount; ++index)
        texts.push_back("Input " + juce::String(index % 64) + " of device " + juce::String(index));
    int64_t sum = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        VMSExcelDocWriter::VprepareTempDocument(VMSExcelBOMDocWriter::templateName, VMSExcelBOMDocWriter::tempFolderName);
        state.ResumeTiming();
        for (int lookup = 0; lookup < lookupCount; ++lookup)
            sum += VMSExcelDocWriter::VgetSharedStringIndex(texts[static_cast<size_t>((lookup * 7919) % textCount)]);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["unique"] = VMSExcelDocWriter::VgetUniqueCount();
    state.SetItemsProcessed(state.iterations() * lookupCount);
}
BENCHMARK(BM_SharedStringLookups)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
