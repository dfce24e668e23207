// Start-up with a known-devices file of 500 records: the physical-device manager reads "Devices.xml", the proxy
// managers re-create every device as an offline proxy and each gets its physical device; the file is not written
// back (file_writes counts any write). Reported: the time of the whole start-up step, median of the repetitions.

#include "VProxyBenchmarkMain.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/VProxyRegistration.h"
#include "support/VTestConfigHome.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
constexpr int vrecordCount = 500;

/** 500 records of the family's panels (touch, PC, mini in turn) and serial bridges, as a console writes them. */
juce::String vknownDevicesText()
{
    const char* models[] { "CASTORIN_TP7", "CASTORIN_PC_LITE", "CASTORIN_WP_K1" };
    juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VORLAN>\n<VORLAN_HEADER XML_TYPE=\"4\" "
                        "XML_CONSOLE_APP=\"TenoroConsole\" XML_APP_VERSION=\"1.5.0\" XML_OEM_ID=\"0\"/>\n<DEVICES>";
    for (int index = 0; index < vrecordCount; ++index)
    {
        const auto id = juce::String(0x020000010000LL + index);
        const auto mac = juce::String::formatted("02-00-00-01-%02x-%02x", (index >> 8) & 0xff, index & 0xff);
        if (index % 10 == 9)
            text << "\n<DEVICE_IP232 ID=\"" << id << "\" NAME=\"Bridge " << index << "\" IP232_VER=\"1.0\" BAUDRATE=\"9600\">"
                 << "\n</DEVICE_IP232>";
        else
            text << "\n<DEVICE_CASTORIN ID=\"" << id << "\" NAME=\"Device " << index << "\" MODEL_NAME=\""
                 << models[index % 3] << "\" VERSION=\"1.0.0\" MAC=\"" << mac << "\" IP=\"10.0." << (index / 250) << "."
                 << (index % 250 + 1) << "\" DHCP=\"FALSE\">\n</DEVICE_CASTORIN>";
    }
    return text + "\n</DEVICES>\n</VORLAN>\n";
}

/** Everything a start-up made goes, as at the console's shutdown, so that the next repetition starts afresh. */
void vdeleteManagers()
{
    VSingletonRegistry::VdeleteAllInstances();
}

void BM_StartupWith500KnownDevices(benchmark::State& state)
{
    const VTestConfigHome home;
    if (! home.isValid())
    {
        state.SkipWithError("no private config home");
        return;
    }
    VSystemSettings::getInstance().VinitSettings();
    const auto file = VSystemSettings::getInstance().VgetDataFile("Devices.xml");
    const auto text = vknownDevicesText();

    int32_t devices = 0, saves = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        file.replaceWithText(text);
        state.ResumeTiming();

        auto& manager = VPhysicalDeviceManager::VgetInstance();
        manager.VregisterWithProxyManagers();
        manager.VflushDeviceList();

        state.PauseTiming();
        devices = manager.VgetDeviceCount();
        saves = manager.VgetSaveCount();
        vdeleteManagers();
        state.ResumeTiming();
    }
    state.counters["records"] = vrecordCount;
    state.counters["devices"] = devices;
    state.counters["file_writes"] = saves;
}
BENCHMARK(BM_StartupWith500KnownDevices)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char** argv)
{
    return vrunProxyBenchmarks(argc, argv);
}
