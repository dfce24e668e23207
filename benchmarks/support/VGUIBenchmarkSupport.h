#pragma once

#include "identities/VDSPCastorinParameterID.h"
#include "ui/kit/VSharedGUIResources.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What the benchmark programs of the views share: their main and a page of bound control views. Message thread.

/** The worst of a benchmark's repetitions: ComputeStatistics("max", vworstRepetition) beside the mean. Its row
    is the worst only for times and for counters that grow with the cost (a rate of items per second would show
    its best repetition there): benchmarks using it report costs. */
inline double vworstRepetition(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

/** The wall time of each round of a benchmark loop on its own: a repetition's time is the mean of its rounds,
    which hides one slow round among twenty. Vreport puts the slowest as "worst_round_ms" into the repetition's
    counters, so that the "max" row shows the slowest round of all repetitions and the "median" row the median of
    their slowest rounds. */
class VRoundTimer
{
public:
    void VstartRound() noexcept { started = std::chrono::steady_clock::now(); }

    void VendRound() noexcept
    {
        const std::chrono::duration<double, std::milli> round = std::chrono::steady_clock::now() - started;
        worst = std::max(worst, round.count());
    }

    void Vreport(benchmark::State& state) const { state.counters["worst_round_ms"] = worst; }

private:
    std::chrono::steady_clock::time_point started;
    double worst = 0.0;
};

/** The main of a views benchmark program: JUCE's GUI side up and the shared images loaded, then setUp (the
    classes and libraries the program needs), the benchmarks the command line names, tearDown (what must go before
    the images: clipboards, singletons, libraries), the images released. 1 for an argument it does not know. */
inline int vrunGUIBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {},
                             const std::function<void()>& tearDown = {})
{
    juce::ScopedJuceInitialiser_GUI juce;
    vloadSharedGUIResources();
    if (setUp)
        setUp();
    int result = 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        result = 1;
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tearDown)
        tearDown();
    vreleaseSharedGUIResources();
    return result;
}

/** A 1600 x 1000 page of count control views of one kind, each bound to parameter 1 of its own device (the index
    + 1) and shown as at run time. The attributes of control index come from the given function (its
    COMPONENT element: place, size, range, style). Owns the controls and their views; the views go first. */
template <typename Control, typename View>
struct VBoundControlPage
{
    VBoundControlPage(int32_t count, const std::function<juce::String(int32_t index)>& element)
    {
        page.setSize(1600, 1000);
        for (int32_t index = 0; index < count; ++index)
        {
            auto control = std::make_unique<Control>();
            control->VobjectInitialize();
            const auto attributes = juce::parseXML(element(index));
            control->VloadXMLAttribute(attributes.get());
            auto identity = std::make_unique<VDSPCastorinParameterID>();
            identity->VsetDevicePhysicalID(index + 1);
            identity->VsetParam(1);
            control->VappendParameterID(std::move(identity));
            auto view = std::make_unique<View>(control.get());
            view->VobjectInitialize();
            page.addAndMakeVisible(view.get());
            view->VshowInDisplay();
            view->VsetDisplayMode(1, true);
            controls.push_back(std::move(control));
            views.push_back(std::move(view));
        }
    }

    ~VBoundControlPage()
    {
        views.clear();
        controls.clear();
    }

    /** Every control takes its value and its view is told, as the proxies' reports do at run time. */
    template <typename Value>
    void VshowValues(Value&& value)
    {
        for (size_t index = 0; index < controls.size(); ++index)
        {
            controls[index]->VupdateNetworkDSPValue(value(index));
            views[index]->VcontrolValueChanged(controls[index].get());
        }
    }

    juce::Component page;
    std::vector<std::unique_ptr<Control>> controls;
    std::vector<std::unique_ptr<View>> views;
};
