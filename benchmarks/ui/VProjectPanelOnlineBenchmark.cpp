#include "app/VClassRegistration.h"
#include "boxes/VMessageBoxPresenter.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "model/VProjectContainer.h"
#include "model/VSizableComponent.h"
#include "support/VTestWindowSystem.h"
#include "ui/editors/VProjectEditor.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VProjectEditorPanel.h"

#include "../proxy/VStallProbe.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>

// The project editor panel's ONLINE toggle over a project of many blocks (system components: no device to load,
// so no transfer runs): from the click until the panel shows the project ready, and the longest a 10 ms probe timer on
// the message thread waited beyond its period meanwhile (target under 50 ms), with the overlay, the progress
// bar and the editor's switch to run mode on screen when there is a display. Then back OFFLINE.
//   toggle_to_ready_ms: click to ready, including the 200 ms preparation delay;
//   worst_stall_ms: the probe's longest wait beyond its period.

namespace
{
// System components (speakers): blocks of the system view that no check refuses while unmapped.
constexpr int32_t vsystemComponentID = 70001;

/** Answers every box with its first button (Yes, Ok), at once. */
class VFirstButtonBoxes : public VMessageBoxPresenter
{
public:
    VFirstButtonBoxes() : previous(vsetMessageBoxPresenter(this)) {}
    ~VFirstButtonBoxes() override { vsetMessageBoxPresenter(previous); }
    bool VpresentModalBox(const VMessageBoxRequest& request, VMessageBoxAnswer& answer) override
    {
        answer.result = request.buttons.empty() ? 0 : request.buttons.front().result;
        return true;
    }
    bool VpresentNotice(const VMessageBoxRequest&) override { return true; }

private:
    VMessageBoxPresenter* previous = nullptr;
};

class VNoPolling : public VOnlineSwitchController::VPolling
{
public:
    void VsetPeriodicRead(bool) override {}
    void VcloseThirdPartyConnections() override {}
};

std::unique_ptr<VProjectContainer> vmakeProject(int32_t devices)
{
    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    project->VsetMinimumSize(6000, 4000);
    for (int32_t index = 0; index < devices; ++index)
    {
        auto device = vcreateObjectAs<VSizableComponent>(vsystemComponentID, project.get());
        device->VsetPosition(20 + 280 * (index % 20), 20 + 200 * (index / 20));
        VProjectEditor placing(project.get());
        placing.VaddComponentChecked(device.release());
    }
    project->VsetModifiedRecursive(false);
    return project;
}

void vpumpUntil(const std::function<bool()>& done, double timeoutMs)
{
    const double start = juce::Time::getMillisecondCounterHiRes();
    while (! done() && juce::Time::getMillisecondCounterHiRes() - start < timeoutMs)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
}

void BM_ProjectPanelOnlineToggle(benchmark::State& state)
{
    const auto project = vmakeProject(static_cast<int32_t>(state.range(0)));
    VFirstButtonBoxes boxes;
    VNoPolling polling;
    juce::Component host;
    host.setSize(1600, 1000);
    const bool onScreen = juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isNotEmpty()
                          && vshowAsWindow(host, { 0, 0, 1600, 1000 });
    VProjectEditorPanel panel(polling);
    host.addAndMakeVisible(panel);
    panel.VsetPanelBounds(0, 0, 1600, 1000);
    panel.VsetEditor(std::make_unique<VProjectEditor>(project.get()));

    double worstStall = 0.0, toggleToReady = 0.0;
    bool allReady = true;
    for (auto _ : state)
    {
        VStallProbe probe;
        const double start = juce::Time::getMillisecondCounterHiRes();
        panel.VtitleButtonActionHandler(VTitleBarButtonType::online);
        vpumpUntil([&] { return panel.VareDevicesReady() || ! panel.VisOnline(); }, 30000.0);
        const double elapsed = juce::Time::getMillisecondCounterHiRes() - start;
        allReady = allReady && panel.VareDevicesReady();
        state.SetIterationTime(elapsed / 1000.0);
        toggleToReady = std::max(toggleToReady, elapsed);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50); // the preset selector's notice
        worstStall = std::max(worstStall, probe.worstStallMs);

        panel.VtitleButtonActionHandler(VTitleBarButtonType::online); // OFFLINE, with the copy-back
        vpumpUntil([&] { return ! panel.VisOnline(); }, 5000.0);
    }
    if (onScreen)
        host.removeFromDesktop();
    state.counters["on_screen"] = onScreen ? 1.0 : 0.0;
    state.counters["blocks"] = static_cast<double>(state.range(0));
    state.counters["ready"] = allReady ? 1.0 : 0.0;
    state.counters["toggle_to_ready_ms"] = toggleToReady;
    state.counters["worst_stall_ms"] = worstStall;
}
BENCHMARK(BM_ProjectPanelOnlineToggle)->Arg(50)->Arg(200)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isNotEmpty())
        vstartTestWindowSystem();
    VLookAndFeel::VinstallDefault();
    vregisterAllClasses();
    VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
    vloadSharedGUIResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    VSingletonRegistry::VdeleteAllInstances();
    vreleaseSharedGUIResources();
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
    VLookAndFeel::VremoveDefault();
    return 0;
}
