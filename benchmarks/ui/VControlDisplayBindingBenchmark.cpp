// A run-time page of 500 dial controls shown by the page display and bound to the mapped device at once
// (VControlDisplay::VsetControlBinding), against the recording services and virtual clock of the proxy tests.
// Every control points its identities at the device and obtains its proxies; between the repetitions the page
// goes back offline and the manager purges, so every repetition makes all 1,000 proxies again ("bind_fresh"),
// and once more with the proxies kept from the last binding ("bind_existing", the page shown again). Target
// 50 ms for the page.

#include "VProxyBenchmarkMain.h"

#include "core/util/VDocumentTextParser.h"
#include "model/VControlPanelContainer.h"
#include "net/VFakeClock.h"
#include "panels/VControlBaseComponent.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VFakeDSPProxyServices.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VControlDisplay.h"
#include "ui/kit/VSharedGUIResources.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
constexpr int controlCount = 500;
constexpr int identitiesPerControl = 2;
constexpr uint32_t deviceKeyLow = 0x0A000001;
constexpr int32_t dialID = 112000;
constexpr int32_t pcPageID = 130003;

/** A 2,000 x 1,000 page of 500 dials, each on two channels of its own Gain module, shown by a display. */
struct VRunTimePage
{
    VRunTimePage()
    {
        page = vcreateObjectAs<VControlPanelContainer>(pcPageID, nullptr);
        if (page == nullptr)
            return;
        page->VsetContainerSize(2000, 1000);
        for (int index = 0; index < controlCount; ++index)
        {
            juce::String text = "<COMPONENT DEF_ID=\"112000\" X=\"" + juce::String(80 * (index % 25)) + "\" Y=\""
                                + juce::String(50 * (index / 25)) + "\" WIDTH=\"70\" HEIGHT=\"40\">";
            for (int channel = 0; channel < identitiesPerControl; ++channel)
                text += "<DSP_CONTROL MN=\"Level__0\" MID=\"" + juce::String(index + 1)
                        + "\" DEVICE_PERM_ID=\"1\" DEVICE_PHYSICAL_ID=\"1\" MT=\"0\" C=\"" + juce::String(channel)
                        + "\" A=\"0\" P=\"0\"/>";
            text += "</COMPONENT>";
            const auto element = vparseDocumentText(text);
            auto control = vcreateObjectAs<VControlBaseComponent>(dialID, page.get());
            if (element == nullptr || control == nullptr || ! control->VloadXML(element.get()))
                continue;
            control->VsetDSPProxyManager(manager.get());
            if (page->VaddChild(control.get()))
                control.release();
        }
        display = std::make_unique<VControlDisplay>(page.get());
        display->VrebuildFromModel();
    }

    ~VRunTimePage()
    {
        if (display != nullptr)
            display->VremoveAllComponents();
        display.reset();
        page.reset();
        manager->VtimerTick();
        services.VjoinAll();
        manager.reset();
    }

    VFakeClock clock;
    VFakeDSPProxyServices services { clock };
    std::unique_ptr<VDSPProxyManager> manager = std::make_unique<VDSPProxyManager>(services, clock);
    std::unique_ptr<VControlPanelContainer> page;
    std::unique_ptr<VControlDisplay> display;
};

void BM_ARunTimePageOfFivehundredControlsIsBound(benchmark::State& state)
{
    const bool keepProxies = state.range(0) != 0;
    VRunTimePage page;
    if (page.display == nullptr || page.page->VgetChildCount() != controlCount
        || page.display->VgetChildCount() != controlCount)
    {
        state.SkipWithError("the page did not build");
        return;
    }
    if (keepProxies)
        page.display->VsetControlBinding(deviceKeyLow, 0, nullptr);
    for (auto _ : state)
    {
        if (! keepProxies)
        {
            page.display->VsetControlBinding(0, 0, nullptr);
            page.manager->VtimerTick(); // the purge of the proxies without users
        }
        const auto start = std::chrono::steady_clock::now();
        page.display->VsetControlBinding(deviceKeyLow, 0, nullptr);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["proxies"] = page.manager->VgetProxyCount();
}
BENCHMARK(BM_ARunTimePageOfFivehundredControlsIsBound)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Name("BM_ARunTimePageOfFivehundredControlsIsBound/bind_fresh");
BENCHMARK(BM_ARunTimePageOfFivehundredControlsIsBound)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Name("BM_ARunTimePageOfFivehundredControlsIsBound/bind_existing");
} // namespace

int main(int argc, char** argv)
{
    vregisterBoundPanelClasses();
    vregisterUIClasses(VObjectFactory::VgetInstance());
    return vrunProxyBenchmarks(argc, argv, [] {});
}
