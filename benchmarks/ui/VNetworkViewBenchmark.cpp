// The network view on a large site: the display is open while 250 devices remembered from the known-devices
// file come back (offline, on the message thread) and 250 devices answer discovery at once (online, from a
// reporting thread through the proxy manager, as the service delivers them).
//
//   all_cards_ms:   from the first report until the display shows 500 cards
//   worst_stall_ms: the longest a 10 ms timer on the message thread waited beyond its period meanwhile
//   remove_ms:      "Remove All Offline Devices" on the 250 offline ones, with the layout that follows
//   scroll_ms:      one repaint of the scrolled panel (1200 x 800), the median of 20 scroll positions

#include "../support/VGUIBenchmarkSupport.h"
#include "VStallProbe.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "identities/VCastorinDeviceID.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/VProxyRegistration.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VScrollWindow.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VNetworkViewDisplay.h"
#include "ui/views/VNetworkViewPanel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace
{
constexpr int knownCount = 250;
constexpr int answeringCount = 250;

std::unique_ptr<VCastorinDeviceID> vrecord(int index)
{
    auto record = std::make_unique<VCastorinDeviceID>();
    record->VsetID(0x900000 + index);
    record->VsetName("Device " + juce::String(index));
    record->VsetModelName("CASTORIN_TP7");
    const uint8_t mac[6] { 0x02, 0x00, 0x00, 0x09, static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index) };
    const uint8_t address[4] { 10, 1, static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index) };
    record->VsetMAC(mac);
    record->VsetIP(address);
    return record;
}

bool vpumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }
    return true;
}

void BM_NetworkViewOnALargeSite(benchmark::State& state)
{
    VTestConfigHome home;
    VSystemSettings::getInstance().VinitDefaults();
    double allCards = 0.0, worstStall = 0.0, removal = 0.0, scroll = 0.0;
    for (auto _ : state)
    {
        auto& proxies = VCastorinDeviceProxyManager::VgetInstance();
        auto& physical = VPhysicalDeviceManager::VgetInstance();
        proxies.VaddAddedListener(&physical);
        proxies.VaddRemovedListener(&physical);
        {
            VNetworkViewDisplay display;
            VNetworkViewPanel panel;
            panel.VsetDisplay(&display);
            panel.setSize(1200, 800);

            std::vector<std::unique_ptr<VCastorinDeviceID>> records;
            for (int index = 0; index < knownCount + answeringCount; ++index)
                records.push_back(vrecord(index));

            VStallProbe probe;
            const double start = juce::Time::getMillisecondCounterHiRes();
            std::thread reporter([&] {
                for (int index = knownCount; index < knownCount + answeringCount; ++index)
                    proxies.VdeviceInfoReceived(records[static_cast<size_t>(index)]->VgetID(),
                                                *records[static_cast<size_t>(index)], true);
            });
            for (int index = 0; index < knownCount; ++index)
            {
                proxies.VdeviceInfoReceived(records[static_cast<size_t>(index)]->VgetID(),
                                            *records[static_cast<size_t>(index)], false);
                if (index % 25 == 0)
                    juce::MessageManager::getInstance()->runDispatchLoopUntil(1); // the known file is read in turns
            }
            const bool shown = vpumpUntil([&] { return display.VgetCards().size() == knownCount + answeringCount; },
                                          20000);
            allCards = juce::Time::getMillisecondCounterHiRes() - start;
            reporter.join();
            juce::MessageManager::getInstance()->runDispatchLoopUntil(30);
            worstStall = probe.worstStallMs;
            if (! shown)
            {
                state.SkipWithError("the cards did not all come");
                break;
            }

            // Scrolling: one repaint of the panel per position.
            std::vector<double> paints;
            juce::Image image(juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
            for (int step = 0; step < 20; ++step)
            {
                panel.VgetViewport()->setViewPosition(0, step * 400);
                const double before = juce::Time::getMillisecondCounterHiRes();
                {
                    juce::Graphics g(image);
                    panel.paintEntireComponent(g, false);
                }
                paints.push_back(juce::Time::getMillisecondCounterHiRes() - before);
            }
            std::sort(paints.begin(), paints.end());
            scroll = paints[paints.size() / 2];

            VScriptedMessageBoxes boxes;
            boxes.pressButton("Ok");
            const double removeStart = juce::Time::getMillisecondCounterHiRes();
            panel.buttonClicked(&panel.VgetRemoveOfflineButton());
            display.VupdateNow();
            removal = juce::Time::getMillisecondCounterHiRes() - removeStart;
            if (display.VgetCards().size() != answeringCount)
                state.SkipWithError("the offline devices were not all removed");
            panel.VsetDisplay(nullptr);
        }
        proxies.VremoveAddedListener(&physical);
        proxies.VremoveRemovedListener(&physical);
        VPhysicalDeviceManager::VdeleteInstance();
        VCastorinDeviceProxyManager::VdeleteInstance();
    }
    state.counters["all_cards_ms"] = allCards;
    state.counters["worst_stall_ms"] = worstStall;
    state.counters["remove_ms"] = removal;
    state.counters["scroll_ms"] = scroll;
}
BENCHMARK(BM_NetworkViewOnALargeSite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    return vrunGUIBenchmarks(
        argc, argv,
        [] {
            vregisterProxyClasses(VObjectFactory::VgetInstance());
            vregisterUIClasses(VObjectFactory::VgetInstance());
            VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
        },
        [] {
            VSingletonRegistry::VdeleteAllInstances();
            VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
        });
}
