#include "../support/VGUIBenchmarkSupport.h"
#include "../support/VLibraryBenchmarkMain.h"
#include "core/util/VDocumentTextParser.h"
#include "model/VIO.h"
#include "model/VLink.h"
#include "model/VProjectContainer.h"
#include "model/VPropertyID.h"
#include "model/VSizableComponent.h"
#include "model/VSystemComponent.h"
#include "ui/editors/VProjectEditor.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/schematic/VGUILink.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

// What opening a project's system view costs: the project editor made over a project of many devices and every
// device block made by the factory with its pins, icon and status lines; beside it the same with one paint of
// the editor's visible area. Then the open of a saved site whose system view is full of wired blocks, from the
// file to the view shown, against the strict reader's parse of the same file.

namespace
{
// Processors, Dante devices, Tenoro processors and control devices, site masters: the blocks of every family.
constexpr int32_t vdeviceKinds[] = { 700000, 700004, 900001, 701001, 701003, 700070, 950000, 701005 };

std::unique_ptr<VProjectContainer> vmakeProject(int32_t devices)
{
    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    project->VsetMinimumSize(6000, 4000);
    for (int32_t index = 0; index < devices; ++index)
    {
        auto device = vcreateObjectAs<VSizableComponent>(vdeviceKinds[index % std::size(vdeviceKinds)], project.get());
        device->VsetPosition(20 + 280 * (index % 20), 20 + 200 * (index / 20));
        VProjectEditor placing(project.get()); // readies the device as a drop does
        placing.VaddComponentChecked(device.release());
    }
    return project;
}

// A site of amplifiers (8 inputs, 8 outputs) in the system view, each feeding inputs 1 to 5 of the next through
// cables with identifiers, so that every block has wires and cable labels beside it; saved once per size.
constexpr int32_t vamplifierID = 70002;
constexpr int32_t vamplifierChannels = 8;
constexpr int32_t vcablesPerAmplifier = 5;

juce::File vsavedWiredSite(int32_t amplifierCount)
{
    // The program's own folder, removed with the files when the program ends.
    static const struct VFolder
    {
        VFolder() { folder.createDirectory(); }
        ~VFolder() { folder.deleteRecursively(); }
        const juce::File folder = juce::File::createTempFile("wired-sites");
    } sites;
    const auto file = sites.folder.getChildFile("wired-site-" + juce::String(amplifierCount) + ".pjxml");
    if (file.existsAsFile())
        return file;

    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    project->VsetName("Wired site");
    juce::Array<VSystemComponent*> amplifiers;
    for (int32_t index = 0; index < amplifierCount; ++index)
    {
        auto amplifier = vcreateObjectAs<VSystemComponent>(vamplifierID, project.get());
        amplifier->VsetNumIn(vamplifierChannels);
        amplifier->VsetNumOut(vamplifierChannels);
        amplifier->VreConstructIOPointsFromDefinition();
        amplifier->VsetName("Amp " + juce::String(index + 1));
        amplifier->VsetBounds(100 + 250 * (index % 40), 100 + 200 * (index / 40), 100, 120);
        amplifiers.add(amplifier.get());
        project->VaddChild(amplifier.release());
    }
    for (int32_t index = 0; index < amplifierCount; ++index)
    {
        auto* from = amplifiers[index];
        auto* to = amplifiers[(index + 1) % amplifierCount];
        for (int32_t channel = 0; channel < vcablesPerAmplifier; ++channel)
            if (auto* cable = from->VgetOutputPoint(channel)->VcreateNewOutputLink(from->VgetCompID(), channel,
                                                                                   to->VgetCompID(), channel))
                cable->VsetPropertyValue(vpropertyCableID, "C-" + juce::String(index * 10 + channel));
    }
    project->VclearUndoBuffer();
    if (! project->VsaveProjectXML(file))
        return {};
    return file;
}

double vsecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/** The CPU time the calling thread has used, in seconds: on a loaded machine the wall times of the open and
    of its floor are stretched by different amounts, their CPU times are not. */
double vthreadSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1.0e-9 * static_cast<double>(now.tv_nsec);
}

/** The bytes the heap has handed out and not taken back, with the allocator's own share of each piece. */
double vheapBytesInUse()
{
    return static_cast<double>(mallinfo2().uordblks);
}

/** Merges the heap's small free pieces into the free space around them, keeping every page: what is measured next
    starts on the same heap whichever of the open and the floor ran before it. The one who ran before leaves its
    small pieces scattered over its memory, in the order they were freed, and the next allocations of those sizes
    take them from there: a parse after an open then runs on a heap that the open's code laid out, faster or
    slower with it, so the floor would move with the code it measures. (glibc merges them before any change of
    its settings; this one sets the limit of its small pieces' size to what it is already.) */
void vsettleHeap()
{
    ::mallopt(M_MXFAST, static_cast<int>(64 * sizeof(size_t) / 4));
}

/** The page faults the program has met that found their page in memory: those of memory touched the first time. */
double vminorPageFaults()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

// The open as the console does it: the file read into a project, then the system view made over it. Beside it
// in every iteration, taking turns at going first, the floor: the strict reader's parse of the same file. Each
// starts on a settled heap (vsettleHeap), not on the pieces the other left.
// x_reader_parse is the open's multiple of the floor in wall time, x_reader_parse_cpu in the thread's CPU time;
// both must stay flat as the site grows. longest_stretch_ms is the longest part of an open without a step at
// which the console lets the screen repaint (the file's parse, on a worker there, is left out), over every open
// of the size. Closing the project is not timed, nor is JUCE's scan of the font files, which the console makes
// at start-up.
//
// The timed opens run on a heap that one open of the site has grown already, as every later open of a console
// does. The first open of a size in a program pays the page faults of the memory its heap has never held, and
// the sizes do not pay alike: the first size pays for all of its memory, each larger one only for what it adds
// (at 2,000 blocks about 12 faults a block, at 4,000 and 8,000 about 6), so the first size would be measured
// against a harder heap than the others. That first open is not timed: first_open_x_reader_parse gives its
// multiple, in wall time, of a parse made under the same conditions as the open's own parse, on a heap that one
// parse of the file has grown already (the first parse of the first size pays for the tree's memory, which the
// open's parse after it finds held: measured against it, the open would be spared the floor's page faults).
// first_open_x_first_parse gives the multiple of that first parse, with those faults. view_bytes_per_block is
// what the views of one block (its pins, wires and cable labels with it) keep on the heap after the first open's
// rebuild, and first_open_faults_per_block the page faults of that open's first touches of memory, over the
// site's blocks; project_bytes_per_block and document_bytes_per_block the same for the project read and for the
// parsed file while the open holds it. later_open_faults_per_block shows that the timed opens touch no new
// memory. first_open_views_ms and views_ms time the rebuild of the view alone, in the first open and (the mean)
// in the timed ones: what the first open adds is the kernel's handing out of fresh memory to the views.
void BM_OpenAWiredSite(benchmark::State& state)
{
    const auto file = vsavedWiredSite(static_cast<int32_t>(state.range(0)));
    if (file == juce::File())
    {
        state.SkipWithError("the site could not be saved");
        return;
    }
    // The console has its fonts before any open: its menu bar makes the first typeface at start-up, and with it
    // JUCE scans every font file. Made here too, so that the first timed open does not pay for that scan.
    benchmark::DoNotOptimize(juce::Font(12.0f).getStringWidthFloat("ID:C-0"));
    double openSeconds = 0.0;
    double floorSeconds = 0.0;
    double openCPUSeconds = 0.0;
    double floorCPUSeconds = 0.0;
    int32_t wires = 0;
    double longestStretch = 0.0;
    double viewBytes = 0.0;
    double projectBytes = 0.0;
    double documentBytes = 0.0;
    double openFaults = 0.0;
    double viewSeconds = 0.0;
    double laterViewSeconds = 0.0;
    const auto parseFloor = [&] {
        vsettleHeap();
        const auto start = std::chrono::steady_clock::now();
        const auto cpuStart = vthreadSeconds();
        auto tree = vreadDocumentFile(file);
        floorCPUSeconds += vthreadSeconds() - cpuStart;
        floorSeconds += vsecondsSince(start);
        benchmark::DoNotOptimize(tree.get());
    };
    const auto open = [&](bool timed) {
        vsettleHeap();
        const auto faultsBefore = vminorPageFaults();
        const auto start = std::chrono::steady_clock::now();
        const auto cpuStart = vthreadSeconds();
        // One parse, then the project read from it, as the console's open does (its parse runs on a worker).
        juce::String reason;
        const auto heapBeforeDocument = vheapBytesInUse();
        const auto document = vreadDocumentFile(file, &reason);
        const auto heapBeforeProject = vheapBytesInUse();
        documentBytes = heapBeforeProject - heapBeforeDocument;
        // The longest stretch in which the console's open could not let the screen repaint: the time between two
        // of the steps of the project's reading and of the rebuild.
        auto lastStep = std::chrono::steady_clock::now();
        const auto step = [&] {
            longestStretch = std::max(longestStretch, vsecondsSince(lastStep));
            lastStep = std::chrono::steady_clock::now();
        };
        auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
        project->VsetLoadStepCallback([&](double) { step(); });
        if (document == nullptr || ! project->VloadProjectXML(file, document.get(), reason))
            state.SkipWithError("the open failed");
        project->VsetLoadStepCallback(nullptr);
        projectBytes = vheapBytesInUse() - heapBeforeProject;
        const auto viewsStart = std::chrono::steady_clock::now();
        step();
        auto editor = std::make_unique<VProjectEditor>(project.get());
        editor->setSize(1600, 1000);
        editor->VsetRebuildStepCallback([&](double) { step(); });
        const auto heapBeforeViews = vheapBytesInUse();
        editor->VrebuildFromModel();
        viewBytes = vheapBytesInUse() - heapBeforeViews;
        viewSeconds = vsecondsSince(viewsStart);
        openCPUSeconds += vthreadSeconds() - cpuStart;
        openFaults += vminorPageFaults() - faultsBefore;
        const double seconds = vsecondsSince(start);
        openSeconds += seconds;
        if (timed)
        {
            state.SetIterationTime(seconds);
            laterViewSeconds += viewSeconds;
        }
        wires = 0;
        for (auto* child : editor->getChildren())
            wires += dynamic_cast<VGUILink*>(child) != nullptr ? 1 : 0;
    };
    parseFloor();
    const double firstParseSeconds = floorSeconds;
    floorSeconds = 0.0;
    parseFloor();
    const auto faultsBeforeFirstOpen = vminorPageFaults();
    open(false);
    const double firstOpenFaults = vminorPageFaults() - faultsBeforeFirstOpen;
    const double firstOpenViewBytes = viewBytes;
    const double firstOpenProjectBytes = projectBytes;
    const double firstOpenDocumentBytes = documentBytes;
    const double firstOpenViewSeconds = viewSeconds;
    const double firstOpenMultiple = openSeconds / floorSeconds;
    const double firstOpenMultipleOfFirstParse = openSeconds / firstParseSeconds;
    openSeconds = floorSeconds = openCPUSeconds = floorCPUSeconds = 0.0;
    openFaults = 0.0;
    int64_t iteration = 0;
    for (auto _ : state)
    {
        if (iteration++ % 2 == 0)
        {
            parseFloor();
            open(true);
        }
        else
        {
            open(true);
            parseFloor();
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["reader_parse_ms"] = 1000.0 * floorSeconds / iterations;
    state.counters["x_reader_parse"] = openSeconds / floorSeconds;
    state.counters["x_reader_parse_cpu"] = openCPUSeconds / floorCPUSeconds;
    state.counters["wires"] = wires;
    state.counters["longest_stretch_ms"] = 1000.0 * longestStretch;
    state.counters["first_open_x_reader_parse"] = firstOpenMultiple;
    state.counters["first_open_x_first_parse"] = firstOpenMultipleOfFirstParse;
    const auto blocks = static_cast<double>(state.range(0));
    state.counters["view_bytes_per_block"] = firstOpenViewBytes / blocks;
    state.counters["later_open_faults_per_block"] = openFaults / iterations / blocks;
    state.counters["views_ms"] = 1000.0 * laterViewSeconds / iterations;
    state.counters["first_open_views_ms"] = 1000.0 * firstOpenViewSeconds;
    state.counters["project_bytes_per_block"] = firstOpenProjectBytes / blocks;
    state.counters["document_bytes_per_block"] = firstOpenDocumentBytes / blocks;
    state.counters["first_open_faults_per_block"] = firstOpenFaults / blocks;
    state.SetComplexityN(state.range(0));
}

void BM_OpenAProjectView(benchmark::State& state)
{
    const auto project = vmakeProject(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
    {
        auto editor = std::make_unique<VProjectEditor>(project.get());
        editor->setSize(1600, 1000);
        editor->VrebuildFromModel();
        benchmark::DoNotOptimize(editor->VgetChildCount());
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_OpenAndPaintAProjectView(benchmark::State& state)
{
    const auto project = vmakeProject(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
    {
        auto editor = std::make_unique<VProjectEditor>(project.get());
        editor->setSize(1600, 1000);
        editor->VrebuildFromModel();
        const auto image = editor->createComponentSnapshot(editor->getLocalBounds(), true);
        benchmark::DoNotOptimize(image.getWidth());
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_OpenAProjectView)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndPaintAProjectView)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAWiredSite)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv)
{
    return vrunGUIBenchmarksWithTheLibraries(argc, argv);
}
