#include "ui/panels/VFilterResponse.h"

#include <benchmark/benchmark.h>

#include <vector>

// One handle event of the response graph recomputes the dragged type and the totals, at the plot width of an
// 1030-pixel view (W = 880): a 31-band graphic equaliser on its own, and one filter of an 8th-order
// Linkwitz-Riley high- and low-pass pair. Meant to stay well under 2 ms.

namespace
{
constexpr int32_t plotWidth = 880;

struct VGraphArrays
{
    std::vector<std::vector<double>> magnitude = std::vector<std::vector<double>>(8, std::vector<double>(plotWidth));
    std::vector<std::vector<double>> phase = std::vector<std::vector<double>>(8, std::vector<double>(plotWidth));
    std::vector<double> totalMagnitude = std::vector<double>(plotWidth);
    std::vector<double> totalPhase = std::vector<double>(plotWidth);
    std::array<bool, 8> enabled {};

    void vhandleEvent(int32_t graphType, int32_t bandCount, VFilterBandValues& bands)
    {
        const auto type = static_cast<size_t>(graphType);
        computeFilterResponse(plotWidth, graphType, bandCount, bands, magnitude[type].data(), phase[type].data());
        VResponseArrays magnitudes {}, phases {};
        for (size_t i = 0; i < 8; ++i)
        {
            magnitudes[i] = magnitude[i].data();
            phases[i] = phase[i].data();
        }
        VcomputeTotalResponse(plotWidth, enabled, magnitudes, phases, 40.0, -40.0, totalMagnitude.data(),
                              totalPhase.data());
        benchmark::DoNotOptimize(totalMagnitude.data());
        benchmark::DoNotOptimize(totalPhase.data());
    }
};

void BM_GraphicEqualiser31BandsHandleEvent(benchmark::State& state)
{
    VGraphArrays arrays;
    arrays.enabled[VFilterResponse::graphicEQType] = true;
    VFilterBandValues bands;
    for (size_t band = 0; band < 31; ++band)
        bands.display[VFilterBandValues::gainKind][band] = static_cast<double>(band % 13) - 6.0;
    for (auto _ : state)
        arrays.vhandleEvent(VFilterResponse::graphicEQType, 31, bands);
}
BENCHMARK(BM_GraphicEqualiser31BandsHandleEvent)->Unit(benchmark::kMicrosecond);

void BM_LinkwitzRileyPairHandleEvent(benchmark::State& state)
{
    VGraphArrays arrays;
    arrays.enabled[VFilterResponse::highPassType] = true;
    arrays.enabled[VFilterResponse::lowPassType] = true;
    VFilterBandValues highPass, lowPass;
    for (auto* bands : { &highPass, &lowPass })
    {
        bands->integer[VFilterBandValues::slopeKind][0] = 7;
        bands->integer[VFilterBandValues::filterTypeKind][0] = 2;
    }
    highPass.display[VFilterBandValues::frequencyKind][0] = 80.0;
    lowPass.display[VFilterBandValues::frequencyKind][0] = 2500.0;
    arrays.vhandleEvent(VFilterResponse::highPassType, 1, highPass);
    for (auto _ : state)
        arrays.vhandleEvent(VFilterResponse::lowPassType, 1, lowPass);
}
BENCHMARK(BM_LinkwitzRileyPairHandleEvent)->Unit(benchmark::kMicrosecond);
} // namespace
