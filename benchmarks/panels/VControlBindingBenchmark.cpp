// The panel controls of a large page bound live: 500 controls with 4 parameter identities each (2,000 DSP
// parameter proxies), against the recording services and virtual clock of the proxy tests.
//   1. binding: every control obtains its proxies from the manager (made on the first request), target 50 ms
//      for the 500 controls; between the repetitions the controls let go and the manager purges, so that
//      every repetition makes all 2,000 proxies again ("bind_fresh") - and once more with the proxies kept
//      ("bind_existing", the page shown again);
//   2. one device value for each of the 2,000 proxies, until every control has taken every value that reached
//      it on the message loop (the manager's change delivery holds none back, and each control has told its views
//      at least once: the changes of one delivery reach a control's views once), target 20 ms.

#include "VProxyBenchmarkMain.h"

#include "core/util/VDocumentTextParser.h"
#include "net/VFakeClock.h"
#include "panels/VControlComponentListener.h"
#include "panels/VControlMiniDialComponent.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VFakeDSPProxyServices.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
constexpr int controlCount = 500;
constexpr int identitiesPerControl = 4;
constexpr int deviceCount = 10;

/** Counts what the controls told their views. */
class VCountingView : public VControlComponentListener
{
public:
    void VcontrolEnabledChanged(VControlBaseComponent*, bool) override {}
    void VcontrolValueChanged(VControlBaseComponent*) override { ++values; }
    int64_t values = 0;
};

/** A page of dials on the Gain module's level parameter, each on its own module and channels of a device. */
struct VLivePage
{
    VLivePage()
    {
        for (int index = 0; index < controlCount; ++index)
        {
            juce::String text = "<COMPONENT DEF_ID=\"113001\">";
            for (int channel = 0; channel < identitiesPerControl; ++channel)
                text += "<DSP_CONTROL MN=\"Level__0\" MID=\"" + juce::String(index + 1) + "\" DEVICE_PERM_ID=\"1\""
                        " DEVICE_PHYSICAL_ID=\"" + juce::String(1 + index % deviceCount) + "\" MT=\"0\" C=\""
                        + juce::String(channel) + "\" A=\"0\" P=\"0\"/>";
            text += "</COMPONENT>";
            const auto element = vparseDocumentText(text);
            auto control = vcreateObjectAs<VControlMiniDialComponent>(113001, nullptr);
            if (element == nullptr || control == nullptr || ! control->VloadXML(element.get()))
                continue;
            control->VsetDSPProxyManager(manager.get());
            control->VaddControlListener(&view);
            controls.push_back(std::move(control));
        }
    }

    ~VLivePage()
    {
        controls.clear();
        manager->VtimerTick();
        services.VjoinAll();
        manager.reset();
    }

    bool vbindAll()
    {
        bool bound = true;
        for (auto& control : controls)
            bound = control->vremapAllDSPProxy() && bound;
        return bound;
    }

    void vreleaseAll()
    {
        for (auto& control : controls)
            control->VreleaseDSPProxies();
    }

    VFakeClock clock;
    VFakeDSPProxyServices services { clock };
    std::unique_ptr<VDSPProxyManager> manager = std::make_unique<VDSPProxyManager>(services, clock);
    VCountingView view;
    std::vector<std::unique_ptr<VControlMiniDialComponent>> controls;
};

double vsecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BindFivehundredControls(benchmark::State& state)
{
    const bool keepProxies = state.range(0) != 0;
    VLivePage page;
    if (static_cast<int>(page.controls.size()) != controlCount)
    {
        state.SkipWithError("the controls did not read");
        return;
    }
    if (keepProxies && ! page.vbindAll())
        state.SkipWithError("a control got no proxy");
    int leftAfterPurge = 0;
    for (auto _ : state)
    {
        if (! keepProxies)
        {
            page.vreleaseAll();
            page.manager->VtimerTick(); // the purge of the proxies without users
            leftAfterPurge = page.manager->VgetProxyCount();
        }
        const auto start = std::chrono::steady_clock::now();
        const bool bound = page.vbindAll();
        state.SetIterationTime(vsecondsSince(start));
        if (! bound)
        {
            state.SkipWithError("a control got no proxy");
            break;
        }
    }
    state.counters["proxies"] = page.manager->VgetProxyCount();
    state.counters["left_after_purge"] = leftAfterPurge;
}
BENCHMARK(BM_BindFivehundredControls)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Name("BM_BindFivehundredControls/bind_fresh");
BENCHMARK(BM_BindFivehundredControls)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Name("BM_BindFivehundredControls/bind_existing");

void BM_OneChangePerProxyReachesTheControls(benchmark::State& state)
{
    VLivePage page;
    if (static_cast<int>(page.controls.size()) != controlCount || ! page.vbindAll())
    {
        state.SkipWithError("the page did not bind");
        return;
    }
    std::vector<VDSPProxy*> proxies;
    for (auto& control : page.controls)
        for (auto* proxy : control->VgetDSPProxies())
        {
            proxy->VsetProxyOnline(true);
            proxies.push_back(proxy);
        }
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    int round = 0;
    int64_t notices = 0;
    for (auto _ : state)
    {
        ++round;
        const auto before = page.view.values;
        const auto start = std::chrono::steady_clock::now();
        int value = round * 10;
        for (auto* proxy : proxies)
        {
            proxy->VvalueFromDevice(juce::var(++value)); // every proxy's value differs from the last one shown
            proxy->VsetValueInitialised();
        }
        const auto& delivery = page.manager->VgetChangeDelivery();
        const auto allTaken = [&] {
            return delivery.VgetQueuedCount() == 0 && page.view.values >= before + controlCount;
        };
        while (! allTaken() && vsecondsSince(start) < 5.0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        state.SetIterationTime(vsecondsSince(start));
        notices = page.view.values - before;
        if (! allTaken())
        {
            state.SkipWithError("not every change reached its control");
            break;
        }
    }
    state.counters["proxies"] = static_cast<double>(proxies.size());
    state.counters["view_notices"] = static_cast<double>(notices);
}
BENCHMARK(BM_OneChangePerProxyReachesTheControls)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    vregisterBoundPanelClasses();
    return vrunProxyBenchmarks(argc, argv);
}
