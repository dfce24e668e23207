#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VObjectDefinitionLibrary.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VXmlEnvelope.h"
#include "model/VConnectivityPropertyIDs.h"
#include "model/VDocumentTextParser.h"
#include "model/VIO.h"
#include "model/VModelPointRegistration.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "model/VSystemComponent.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

// Saving and opening a synthetic site: 2,000 system components joined by 10,000 cables, spread over 20
// documents of 100 amplifiers (8 inputs, 8 outputs) with 500 cables each; every amplifier's outputs 1 to 5 feed
// the same inputs of the next one. Beside them, the floor: the time JUCE's XmlDocument alone takes to parse the
// same file, and the strict text check with that parse (vparseDocumentText), which the project's reader uses.
//
// Documents live inside project devices, whose classes belong to the device subsystem; until it exists a small
// stand-in device here holds each document (written as CASTORIN_DEVICE, read back by the factory).
//
// Each benchmark reports its peak resident memory (the high-water mark, reset before it runs) and how far that
// rose above the resident memory it started with. Run with --benchmark_repetitions=5 for medians.

namespace
{
constexpr int32_t vdocumentCount = 20;
constexpr int32_t vcomponentsPerDocument = 100;
constexpr int32_t vcablesPerComponent = 5;
constexpr int32_t vamplifierID = 70002;
constexpr int32_t vchannels = 8;

/** A document of the site: an undoable document of system components, written as a DOCUMENT element. */
class VSiteDocument : public VDocumentContainer
{
public:
    VSiteDocument() { VsetChildElementNames({ "COMPONENT" }); }
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override
    {
        return vwriteToStream(stream, "\n<DOCUMENT") && VDocumentContainer::VwriteXML(stream, full, a, b)
               && vwriteToStream(stream, "\n</DOCUMENT>");
    }
};

/** The stand-in of a project device: a block of the system view that holds one document. */
class VSiteDevice : public VConnectivityComponent, public VBaseContainer
{
public:
    VSiteDevice() { VsetChildElementNames({ "DOCUMENT" }); }
    ~VSiteDevice() override { VdeleteAllChildren(); }
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override
    {
        return vwriteToStream(stream, "\n<CASTORIN_DEVICE") && VConnectivityComponent::VwriteXML(stream, full, a, b)
               && vwriteToStream(stream, "\n</CASTORIN_DEVICE>");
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
    factory.VregisterCreator(VObjectClass::VCastorinDSPDevice, [](void*) -> VBaseObject* { return new VSiteDevice(); });
    factory.VregisterCreator(VObjectClass::VControlPanelPCContainer,
                             [](void*) -> VBaseObject* { return new VSiteDocument(); });

    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    const std::pair<VDefinitionLibraryManager::LibraryIndex, const char*> libraries[] = {
        { VDefinitionLibraryManager::ioLibrary, "VorlanIOConf_xml" },
        { VDefinitionLibraryManager::linkLibrary, "VorlanLinkConf_xml" },
        { VDefinitionLibraryManager::systemComponentLibrary, "VorlanSystemComponentConf_xml" },
    };
    for (const auto& [library, resourceName] : libraries)
        definitions.VgetLibrary(library)->VloadLibraryXMLText(VObjectDefinitionLibrary::VreadResourceText(resourceName),
                                                              resourceName);
}

std::unique_ptr<VProjectContainer> vmakeProject()
{
    return std::unique_ptr<VProjectContainer>(
        dynamic_cast<VProjectContainer*>(VBaseObject::VcreateObject(130001, nullptr, nullptr)));
}

std::unique_ptr<VProjectContainer> vbuildSite()
{
    auto project = vmakeProject();
    project->VsetName("Synthetic site");
    for (int32_t documentIndex = 0; documentIndex < vdocumentCount; ++documentIndex)
    {
        auto* device = dynamic_cast<VSiteDevice*>(VBaseObject::VcreateObject(700000, project.get(), nullptr));
        device->VsetName("Device " + juce::String(documentIndex + 1));
        device->VsetBounds(100 + 150 * documentIndex, 50, 120, 60);
        project->VaddChild(device);

        auto* document = dynamic_cast<VSiteDocument*>(VBaseObject::VcreateObject(130003, device, nullptr));
        document->VsetName("Document " + juce::String(documentIndex + 1));
        device->VaddChild(document);

        juce::Array<VSystemComponent*> amplifiers;
        for (int32_t index = 0; index < vcomponentsPerDocument; ++index)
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
        for (int32_t index = 0; index < vcomponentsPerDocument; ++index)
        {
            auto* from = amplifiers[index];
            auto* to = amplifiers[(index + 1) % vcomponentsPerDocument];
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

juce::File vsiteFile()
{
    return juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("tenoro-benchmark-site.pjxml");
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

/** A value of /proc/self/status in kilobytes ("VmHWM", "VmRSS"); 0 when it cannot be read. */
double vstatusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1));
    return 0.0;
}

/** Resets the high-water mark of the resident memory, so the next reading is this benchmark's own peak. */
double vresetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
    return vstatusKilobytes("VmRSS");
}

void vreportMemory(benchmark::State& state, double residentAtStart)
{
    const double peak = vstatusKilobytes("VmHWM");
    state.counters["peak_MB"] = peak / 1024.0;
    state.counters["rise_MB"] = (peak - residentAtStart) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(vsavedSite().getSize()) / (1024.0 * 1024.0);
}

void VProjectFileSave(benchmark::State& state)
{
    vsetUp();
    const auto site = vbuildSite();
    const auto target = vsiteFile().getSiblingFile("tenoro-benchmark-save.pjxml");
    const double residentAtStart = vresetPeakMemory();
    for (auto _ : state)
        if (! site->VsaveProjectXML(target))
            state.SkipWithError("the save failed");
    vreportMemory(state, residentAtStart);
    for (int backup = 1; backup <= 3; ++backup)
        vgetBackupFile(target, backup).deleteFile();
    target.deleteFile();
}

void VProjectFileOpen(benchmark::State& state)
{
    const auto& file = vsavedSite();
    const double residentAtStart = vresetPeakMemory();
    for (auto _ : state)
    {
        auto project = vmakeProject();
        if (! project->VloadProjectXML(file))
            state.SkipWithError("the open failed");
        // Closing the project is not part of opening it.
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    vreportMemory(state, residentAtStart);
}

void VProjectFileJuceParseFloor(benchmark::State& state)
{
    const auto& file = vsavedSite();
    const double residentAtStart = vresetPeakMemory();
    for (auto _ : state)
    {
        auto root = juce::XmlDocument(file.loadFileAsString()).getDocumentElement();
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    vreportMemory(state, residentAtStart);
}

void VProjectFileCheckedParse(benchmark::State& state)
{
    const auto& file = vsavedSite();
    const double residentAtStart = vresetPeakMemory();
    for (auto _ : state)
    {
        auto root = vparseDocumentText(file.loadFileAsString());
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    vreportMemory(state, residentAtStart);
}
} // namespace

BENCHMARK(VProjectFileSave)->Unit(benchmark::kMillisecond);
BENCHMARK(VProjectFileOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(VProjectFileJuceParseFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(VProjectFileCheckedParse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
