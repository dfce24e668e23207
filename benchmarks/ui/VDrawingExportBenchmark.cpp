#include "../support/VCabledAmplifierSite.h"
#include "../support/VGUIBenchmarkSupport.h"
#include "../support/VLibraryBenchmarkMain.h"
#include "export/dxf/VDXFDocWriter.h"
#include "model/VProjectContainer.h"
#include "ui/dialogs/console/VConsoleProjectPrintDialog.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What a design drawing export costs: one DXF file of 20 documents of 500 blocks and about 2,000 cables each,
// every block carrying its picture (each picture's bytes looked up and decoded once per save, however often it
// is used), and JPEG images of a 3000 x 2000 and a 10000 x 6000 document, rendered as the export renders them and
// encoded, with the process's peak resident memory while each is made.

namespace
{
// The peak resident set size since the last reset, in MB (Linux's VmHWM; "5" to clear_refs starts it again).
double vpeakResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void vresetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// How often the writer asked for each picture's bytes during a save (a pointer into the embedded data; the
// decoding goes through the image cache).
std::map<std::string, int> vlookups;
VDXFDocWriter::ResourceLookup vbuiltInLookup = nullptr;

const char* vcountingLookup(const char* name, int32_t& size)
{
    ++vlookups[name];
    return vbuiltInLookup(name, size);
}

void BM_OneDXFOfTwentyDocuments(benchmark::State& state)
{
    std::vector<std::unique_ptr<VProjectContainer>> documents;
    juce::Array<VBaseObject*> list;
    int32_t cables = 0;
    for (int i = 0; i < 20; ++i)
    {
        documents.push_back(vmakeCabledAmplifierSite(500, 4, &cables));
        list.add(documents.back().get());
    }
    const auto target = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getChildFile("tenoro-drawing-benchmark-" + juce::Uuid().toString())
                            .getChildFile("Site.dxf");
    vbuiltInLookup = VDXFDocWriter::VsetResourceLookup(vcountingLookup);
    int64_t bytes = 0;
    int pictureLookups = 0, pictures = 0;
    for (auto _ : state)
    {
        vlookups.clear();
        const bool saved = VDXFDocWriter::VsaveDXF(list, target);
        if (! saved)
            state.SkipWithError("the drawing was not saved");
        bytes = target.getSize();
        pictures = 0;
        pictureLookups = 0;
        for (const auto& [name, count] : vlookups)
            if (juce::String(name).endsWith("_png"))
            {
                ++pictures;
                pictureLookups += count;
            }
    }
    VDXFDocWriter::VsetResourceLookup(vbuiltInLookup);
    target.getParentDirectory().deleteRecursively();
    state.counters["documents"] = 20;
    state.counters["blocks_per_document"] = 500;
    state.counters["cables_per_document"] = cables;
    state.counters["pictures"] = pictures;
    state.counters["picture_byte_lookups"] = pictureLookups;
    state.counters["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_JPEGOfADocument(benchmark::State& state)
{
    const auto width = static_cast<int32_t>(state.range(0));
    const auto height = static_cast<int32_t>(state.range(1));
    int32_t cables = 0;
    auto document = vmakeCabledAmplifierSite(200, 4, &cables);
    document->VsetMinimumSize(width, height);
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getChildFile("tenoro-jpeg-benchmark-" + juce::Uuid().toString());
    folder.createDirectory();
    const auto target = folder.getChildFile("Drawing.jpg");
    double peak = 0.0, before = 0.0;
    int64_t bytes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        vresetPeakResident();
        before = vpeakResidentMB();
        state.ResumeTiming();
        auto image = VConsoleProjectPrintScreen::VrenderDrawing(document.get());
        if (! image.isValid())
            state.SkipWithError("the drawing was not rendered");
        {
            juce::FileOutputStream stream(target);
            stream.setPosition(0);
            stream.truncate();
            juce::JPEGImageFormat().writeImageToStream(image, stream);
        }
        image = {};
        state.PauseTiming();
        peak = vpeakResidentMB();
        bytes = target.getSize();
        state.ResumeTiming();
    }
    folder.deleteRecursively();
    state.counters["peak_resident_MB"] = peak;
    state.counters["resident_before_MB"] = before;
    state.counters["jpeg_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
} // namespace

BENCHMARK(BM_OneDXFOfTwentyDocuments)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JPEGOfADocument)->Args({ 3000, 2000 })->Args({ 10000, 6000 })->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    return vrunGUIBenchmarksWithTheLibraries(argc, argv);
}
