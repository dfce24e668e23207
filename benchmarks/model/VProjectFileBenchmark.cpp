#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VObjectDefinitionLibrary.h"
#include "core/object/VObjectFactory.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VDevicesRegistration.h"
#include "devices/VTenoroBaseDevice.h"
#include "model/VConnectivityPropertyIDs.h"
#include "model/VDocumentContainer.h"
#include "model/VIO.h"
#include "model/VModelPointRegistration.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "model/VSystemComponent.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <new>
#include <unistd.h>

// Saving and opening a synthetic site: 2,000 system components joined by 10,000 cables, spread over 20
// documents of 100 amplifiers (8 inputs, 8 outputs) with 500 cables each; every amplifier's outputs 1 to 5 feed
// the same inputs of the next one.
//
// The open is measured against its floor, the time JUCE's XmlDocument alone takes to parse the same file: each
// iteration times the floor, the reader's own parse (vreadDocumentFile: the file's bytes through expat into the
// same tree) and the open one after the other, so that all three see the same machine load, and reports them with
// the open's multiples of the floor (x_floor) and of the reader's own parse (x_reader_parse). Closing the project
// and freeing a parsed tree are not timed.
//
// Memory: the peak of the heap that objects, strings and XML elements take (everything allocated through
// operator new, which this program counts) above what was in use before, during a save and during an open. The
// file's read buffer and the save's stream buffer come from malloc and are not counted: about the file's size
// on top. Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.
//
// The documents live inside real project devices: the even ones are the schematics of processors
// (CASTORIN_DEVICE), the odd ones the pages of PC panels (CASPANEL_PC_DEVICE). The schematic's own class comes
// with the DSP compiler; until then a document of the same element stands in for it. No message manager runs,
// so the change messages the model posts are dropped at once.

// --- the heap count ----------------------------------------------------------------------------------------

namespace
{
std::atomic<int64_t> vheapInUse { 0 };
std::atomic<int64_t> vheapPeak { 0 };

// Every block carries its size in front of it, in a header that keeps the default alignment of new.
constexpr size_t vheapHeader = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

void* vcountedAllocate(size_t size) noexcept
{
    auto* block = static_cast<char*>(std::malloc(size + vheapHeader));
    if (block == nullptr)
        return nullptr;
    *reinterpret_cast<size_t*>(block) = size;
    const auto inUse = vheapInUse.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed)
                       + static_cast<int64_t>(size);
    auto peak = vheapPeak.load(std::memory_order_relaxed);
    while (inUse > peak && ! vheapPeak.compare_exchange_weak(peak, inUse, std::memory_order_relaxed))
    {
    }
    return block + vheapHeader;
}

void vcountedFree(void* pointer) noexcept
{
    if (pointer == nullptr)
        return;
    auto* block = static_cast<char*>(pointer) - vheapHeader;
    vheapInUse.fetch_sub(static_cast<int64_t>(*reinterpret_cast<size_t*>(block)), std::memory_order_relaxed);
    std::free(block);
}

/** Starts a new peak from what is in use now; answers that. */
int64_t vresetHeapPeak() noexcept
{
    const auto inUse = vheapInUse.load();
    vheapPeak.store(inUse);
    return inUse;
}
} // namespace

void* operator new(size_t size)
{
    if (auto* block = vcountedAllocate(size))
        return block;
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return vcountedAllocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return vcountedAllocate(size);
}
void operator delete(void* pointer) noexcept
{
    vcountedFree(pointer);
}
void operator delete[](void* pointer) noexcept
{
    vcountedFree(pointer);
}
void operator delete(void* pointer, size_t) noexcept
{
    vcountedFree(pointer);
}
void operator delete[](void* pointer, size_t) noexcept
{
    vcountedFree(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    vcountedFree(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    vcountedFree(pointer);
}


namespace
{
constexpr int32_t vdocumentCount = 20;
constexpr int32_t vcomponentsPerDocument = 100;
constexpr int32_t vcablesPerComponent = 5;
constexpr int32_t vamplifierID = 70002;
constexpr int32_t vchannels = 8;

constexpr int32_t vprocessorID = 700000;
constexpr int32_t vpcPanelID = 700100;
constexpr int32_t vpcPageID = 130007;

/** The schematic's stand-in: an undoable document of system components, written as a SCHEMATIC element. */
class VSiteSchematic : public VDocumentContainer
{
public:
    VSiteSchematic() { VsetChildElementNames({ "COMPONENT" }); }
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override
    {
        return vwriteToStream(stream, "\n<SCHEMATIC") && VDocumentContainer::VwriteXML(stream, full, a, b)
               && vwriteToStream(stream, "\n</SCHEMATIC>");
    }
};

void vsetUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterModelPointClasses(factory);
    vregisterDevicesClasses(factory);
    factory.VregisterCreator(VObjectClass::VSchematicContainer, [](void*) -> VBaseObject* { return new VSiteSchematic(); });

    // Every library but the generic protocols, which need the network subsystem's class.
    VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
}

std::unique_ptr<VProjectContainer> vmakeProject()
{
    return std::unique_ptr<VProjectContainer>(
        dynamic_cast<VProjectContainer*>(VBaseObject::VcreateObject(130001, nullptr, nullptr)));
}

std::unique_ptr<VProjectContainer> vbuildSite(int32_t documentCount = vdocumentCount,
                                              int32_t componentsPerDocument = vcomponentsPerDocument)
{
    auto project = vmakeProject();
    project->VsetName("Synthetic site");
    for (int32_t documentIndex = 0; documentIndex < documentCount; ++documentIndex)
    {
        const bool processor = documentIndex % 2 == 0;
        auto* device = dynamic_cast<VTenoroBaseDevice*>(
            VBaseObject::VcreateObject(processor ? vprocessorID : vpcPanelID, project.get(), nullptr));
        device->VsetName("Device " + juce::String(documentIndex + 1));
        device->VsetBounds(100 + 150 * documentIndex, 50, 120, 60);
        device->VreConstructIOPointsFromDefinition();
        project->VaddChild(device);

        auto* document = dynamic_cast<VUndoableContainer*>(
            VBaseObject::VcreateObject(processor ? VTypeID::schematic : vpcPageID, device, nullptr));
        document->VsetName("Document " + juce::String(documentIndex + 1));
        document->VstoreContainerSize(3000, 2000);
        device->VaddChild(document);

        juce::Array<VSystemComponent*> amplifiers;
        for (int32_t index = 0; index < componentsPerDocument; ++index)
        {
            auto* amplifier = dynamic_cast<VSystemComponent*>(
                VBaseObject::VcreateObject(vamplifierID, document, nullptr));
            amplifier->VsetNumIn(vchannels);
            amplifier->VsetNumOut(vchannels);
            amplifier->VreConstructIOPointsFromDefinition();
            amplifier->VsetName("Amp " + juce::String(index + 1));
            amplifier->VsetBounds(100 + 150 * (index % 10), 100 + 150 * (index / 10), 100, 120);
            document->VaddChild(amplifier);
            amplifiers.add(amplifier);
        }
        for (int32_t index = 0; index < componentsPerDocument; ++index)
        {
            auto* from = amplifiers[index];
            auto* to = amplifiers[(index + 1) % componentsPerDocument];
            for (int32_t channel = 0; channel < vcablesPerComponent; ++channel)
                if (auto* cable = from->VgetOutputPoint(channel)->VcreateNewOutputLink(
                        from->VgetCompID(), channel, to->VgetCompID(), channel))
                    cable->VsetPropertyValue(vpropertyCableID, "C-" + juce::String(index * 10 + channel));
        }
        document->VclearUndoBuffer();
    }
    project->VsetModifiedRecursive(false);
    return project;
}

/** The program's own folder in the temporary folder, removed with everything in it (the files and their
    backups) when the program ends. */
class VBenchmarkFolder
{
public:
    VBenchmarkFolder()
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("tenoro-project-file-benchmark-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
    }
    ~VBenchmarkFolder() { folder.deleteRecursively(); }

    const juce::File folder;
};

juce::File vsiteFile()
{
    static const VBenchmarkFolder benchmarkFolder;
    return benchmarkFolder.folder.getChildFile("tenoro-benchmark-site.pjxml");
}

/** The site's file, written once. */
const juce::File& vsavedSite()
{
    static const juce::File file = [] {
        vsetUp();
        const auto site = vbuildSite();
        const auto target = vsiteFile();
        if (! site->VsaveProjectXML(target))
            std::fprintf(stderr, "the synthetic site could not be saved\n");
        return target;
    }();
    return file;
}

double vmegabytes(int64_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

double vsecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/** The floor under the save: the project's own document as an element tree (read once from the saved site),
    written with JUCE's writer to a new file beside the target, synced, renamed over the target, and the folder
    synced, as the save syncs. False when a step failed. */
bool vwriteFloor(const juce::XmlElement& tree, const juce::File& target)
{
    const auto written = target.getSiblingFile(target.getFileName() + ".floor");
    {
        juce::FileOutputStream stream(written, 32768);
        if (stream.failedToOpen() || ! stream.setPosition(0) || ! stream.truncate().wasOk())
            return false;
        tree.writeTo(stream);
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    const int descriptor = ::open(written.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
    if (descriptor >= 0)
        ::close(descriptor);
    if (! synced || ::rename(written.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        return false;
    const int folder = ::open(target.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool folderSynced = folder >= 0 && ::fsync(folder) == 0;
    if (folder >= 0)
        ::close(folder);
    return folderSynced;
}

/** The tree the floor writes: the saved site's file as the reader gives it. */
const juce::XmlElement& vsiteTree()
{
    static const std::unique_ptr<juce::XmlElement> tree = vreadDocumentFile(vsavedSite());
    return *tree;
}

// The save, timed against its floor (vwriteFloor) in the same iterations, taking turns at going first, so that
// both see the same machine load: x_floor is the save's multiple of the floor.
void VProjectFileSave(benchmark::State& state)
{
    vsetUp();
    const auto& tree = vsiteTree();
    const auto site = vbuildSite();
    const auto target = vsiteFile().getSiblingFile("tenoro-benchmark-save.pjxml");
    const auto floorTarget = vsiteFile().getSiblingFile("tenoro-benchmark-floor.pjxml");
    double saveSeconds = 0.0;
    double floorSeconds = 0.0;
    int64_t heapPeak = 0;
    const auto save = [&] {
        const auto inUseBefore = vresetHeapPeak();
        const auto start = std::chrono::steady_clock::now();
        if (! site->VsaveProjectXML(target))
            state.SkipWithError("the save failed");
        const double seconds = vsecondsSince(start);
        saveSeconds += seconds;
        heapPeak = std::max(heapPeak, vheapPeak.load() - inUseBefore);
        state.SetIterationTime(seconds);
    };
    const auto floor = [&] {
        const auto start = std::chrono::steady_clock::now();
        if (! vwriteFloor(tree, floorTarget))
            state.SkipWithError("the floor's write failed");
        floorSeconds += vsecondsSince(start);
    };
    int64_t iteration = 0;
    for (auto _ : state)
    {
        if (iteration++ % 2 == 0)
        {
            save();
            floor();
        }
        else
        {
            floor();
            save();
        }
    }
    state.counters["floor_ms"] = 1000.0 * floorSeconds / static_cast<double>(state.iterations());
    state.counters["x_floor"] = saveSeconds / floorSeconds;
    state.counters["heap_peak_MB"] = vmegabytes(heapPeak);
    state.counters["file_MB"] = vmegabytes(target.getSize());
    state.counters["floor_file_MB"] = vmegabytes(floorTarget.getSize());
}

// The floor alone: the same tree through JUCE's writer, with the save's syncs.
void VProjectFileSaveFloor(benchmark::State& state)
{
    const auto& tree = vsiteTree();
    const auto target = vsiteFile().getSiblingFile("tenoro-benchmark-floor.pjxml");
    for (auto _ : state)
        if (! vwriteFloor(tree, target))
            state.SkipWithError("the floor's write failed");
    state.counters["file_MB"] = vmegabytes(target.getSize());
}

void VProjectFileOpen(benchmark::State& state)
{
    const auto& file = vsavedSite();
    double floorSeconds = 0.0;
    double checkedSeconds = 0.0;
    double openSeconds = 0.0;
    int64_t openPeak = 0;

    const auto parseFloor = [&] {
        const auto start = std::chrono::steady_clock::now();
        auto tree = juce::XmlDocument(file.loadFileAsString()).getDocumentElement();
        floorSeconds += vsecondsSince(start);
        benchmark::DoNotOptimize(tree.get());
    };
    const auto parseChecked = [&] {
        const auto start = std::chrono::steady_clock::now();
        auto tree = vreadDocumentFile(file);
        checkedSeconds += vsecondsSince(start);
        benchmark::DoNotOptimize(tree.get());
    };
    const auto open = [&](benchmark::State& timedState) {
        const auto inUseBefore = vresetHeapPeak();
        const auto start = std::chrono::steady_clock::now();
        auto project = vmakeProject();
        if (! project->VloadProjectXML(file))
            timedState.SkipWithError("the open failed");
        const double seconds = vsecondsSince(start);
        openSeconds += seconds;
        openPeak = std::max(openPeak, vheapPeak.load() - inUseBefore);
        timedState.SetIterationTime(seconds);
    };

    // The heap's state after the previous step changes how fast the next one allocates, so the three take turns
    // at going first (freeing what they built is never timed).
    int64_t iteration = 0;
    for (auto _ : state)
    {
        switch (iteration++ % 3)
        {
            case 0: parseFloor(); parseChecked(); open(state); break;
            case 1: parseChecked(); open(state); parseFloor(); break;
            default: open(state); parseFloor(); parseChecked(); break;
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = 1000.0 * floorSeconds / iterations;
    state.counters["checked_parse_ms"] = 1000.0 * checkedSeconds / iterations;
    state.counters["x_floor"] = openSeconds / floorSeconds;
    state.counters["x_reader_parse"] = openSeconds / checkedSeconds;
    state.counters["heap_peak_MB"] = vmegabytes(openPeak);
    state.counters["file_MB"] = vmegabytes(file.getSize());
}

// Growth inside one document: a project of one device whose document holds n amplifiers wired as above. Only
// the open is timed; it must grow linearly with n.
void VProjectFileOpenOneDocument(benchmark::State& state)
{
    vsetUp();
    const auto componentCount = static_cast<int32_t>(state.range(0));
    const auto file = vsiteFile().getSiblingFile("tenoro-benchmark-document-" + juce::String(componentCount) + ".pjxml");
    if (! vbuildSite(1, componentCount)->VsaveProjectXML(file))
        state.SkipWithError("the site could not be saved");
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        auto project = vmakeProject();
        if (! project->VloadProjectXML(file))
            state.SkipWithError("the open failed");
        state.SetIterationTime(vsecondsSince(start));
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(VProjectFileOpenOneDocument)
    ->RangeMultiplier(2)
    ->Range(500, 4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(VProjectFileSave)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(VProjectFileSaveFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(VProjectFileOpen)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
