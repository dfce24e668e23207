#include "ui/panels/VFilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The reference curves were written once by data/make_filter_response_golden.py (numpy and scipy), which
// designs every case again from the graph's own rules and evaluates it with scipy.signal.freqz; the
// Butterworth reference is scipy.signal.butter's design of the same order and cut-off.

namespace
{
constexpr double pi = 3.14159265358979323846;

struct VResponseCase
{
    int32_t width = 0;
    int32_t graphType = 0;
    int32_t bandCount = 0;
    VFilterBandValues bands;
};

std::vector<std::vector<std::string>> vreadCsv(const std::string& name)
{
    std::ifstream in(std::string(TENORO_SOURCE_DIR) + "/tests/ui/panels/data/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line))
    {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, ','))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

std::map<std::string, VResponseCase> vreadCases()
{
    std::map<std::string, VResponseCase> cases;
    for (const auto& row : vreadCsv("filter-response-cases.csv"))
    {
        auto& entry = cases[row[0]];
        entry.width = std::stoi(row[1]);
        entry.graphType = std::stoi(row[2]);
        entry.bandCount = std::stoi(row[3]);
        const auto band = static_cast<size_t>(std::stoi(row[4]));
        entry.bands.display[VFilterBandValues::gainKind][band] = std::stod(row[5]);
        entry.bands.display[VFilterBandValues::frequencyKind][band] = std::stod(row[6]);
        entry.bands.display[VFilterBandValues::bandwidthKind][band] = std::stod(row[7]);
        entry.bands.integer[VFilterBandValues::slopeKind][band] = std::stoi(row[8]);
        entry.bands.display[VFilterBandValues::angleKind][band] = std::stod(row[9]);
        entry.bands.integer[VFilterBandValues::bypassKind][band] = std::stoi(row[10]);
        entry.bands.integer[VFilterBandValues::filterTypeKind][band] = std::stoi(row[11]);
    }
    return cases;
}

struct VCurves
{
    std::vector<double> magnitude, phase;
};

VCurves vcompute(VResponseCase entry)
{
    VCurves curves { std::vector<double>(static_cast<size_t>(entry.width), -1.0),
                     std::vector<double>(static_cast<size_t>(entry.width), -1.0) };
    computeFilterResponse(entry.width, entry.graphType, entry.bandCount, entry.bands, curves.magnitude.data(),
                          curves.phase.data());
    return curves;
}

/** The response of one design at one frequency. */
double vmagnitudeAt(int32_t graphType, VFilterBandValues bands, double frequency, int32_t bandCount = 1)
{
    double magnitude = 0.0, phase = 0.0;
    VFilterResponse::vevaluateSections(VFilterResponse::vdesignFilterSections(graphType, bandCount, bands), frequency,
                                       magnitude, phase);
    return magnitude;
}

/** The cut-off a high-pass at the frequency really has: the moving substitution keeps its rounded constants
    (3.273e-05 for π/96000, 0.7854 for π/4), which near the mirror frequency of 48 kHz shift the cut-off by a few
    hertz (7 Hz below a 1 kHz high-pass). The exact transform to a cut-off x (half radians) has
    α = (1 − tan x) / (1 + tan x). */
double veffectiveHighPassCutoff(double frequency)
{
    const double d = (48000.0 - frequency) * 3.273e-05;
    const double alpha = std::sin(0.7854 - d) / std::sin(0.7854 + d);
    return 48000.0 - std::atan((1.0 - alpha) / (1.0 + alpha)) * 96000.0 / pi;
}

VFilterBandValues vband(double gain, double frequency, double bandwidth, int32_t slope = 0, int32_t family = 0)
{
    VFilterBandValues bands;
    bands.display[VFilterBandValues::gainKind][0] = gain;
    bands.display[VFilterBandValues::frequencyKind][0] = frequency;
    bands.display[VFilterBandValues::bandwidthKind][0] = bandwidth;
    bands.integer[VFilterBandValues::slopeKind][0] = slope;
    bands.integer[VFilterBandValues::filterTypeKind][0] = family;
    return bands;
}
} // namespace

TEST(VFilterResponseTest, EveryCaseMatchesItsReferenceCurves)
{
    const auto cases = vreadCases();
    std::map<std::string, VCurves> computed;
    for (const auto& [name, entry] : cases)
        computed[name] = vcompute(entry);

    size_t compared = 0;
    for (const auto& row : vreadCsv("filter-response-golden.csv"))
    {
        const auto& curves = computed.at(row[0]);
        const auto column = static_cast<size_t>(std::stoi(row[1]));
        const double magnitude = std::stod(row[2]);
        const double phase = std::stod(row[3]);
        // Deep in a stop band the two evaluations part at the last digits of a tiny ratio.
        EXPECT_NEAR(curves.magnitude[column], magnitude, 1e-6 + 1e-9 * std::abs(magnitude)) << row[0] << " " << column;
        EXPECT_NEAR(std::remainder(curves.phase[column] - phase, 2.0 * pi), 0.0, 1e-6) << row[0] << " " << column;
        ++compared;
    }
    EXPECT_GT(compared, 10000u);
}

TEST(VFilterResponseTest, ButterworthAndLinkwitzRileyFollowScipysButterworthDesign)
{
    const auto cases = vreadCases();
    std::map<std::string, VCurves> computed;
    for (const auto& [name, entry] : cases)
        computed[name] = vcompute(entry);

    std::set<std::string> seen;
    for (const auto& row : vreadCsv("butterworth-reference.csv"))
    {
        const double reference = std::stod(row[2]);
        // The prototype tables carry their coefficients to 14 digits; far down the stop band that is no longer
        // 0.05 dB of the ideal design, and the graph does not show it (its floor is at most 80 dB down).
        if (reference < -80.0)
            continue;
        const auto column = static_cast<size_t>(std::stoi(row[1]));
        EXPECT_NEAR(computed.at(row[0]).magnitude[column], reference, 0.05) << row[0] << " " << column;
        seen.insert(row[0]);
    }
    EXPECT_EQ(seen.size(), 32u); // orders 1-8 Butterworth and slopes 0-7 Linkwitz-Riley, high- and low-pass
}

TEST(VFilterResponseTest, EachFilterKindMeetsItsDefiningLevel)
{
    struct Case
    {
        const char* what;
        int32_t graphType;
        VFilterBandValues bands;
        double frequency;
        double expectedDb;
        double tolerance;
    };
    const Case cases[] = {
        { "peaking boost at its centre", 0, vband(12.0, 1000.0, 1.0), 1000.0, 12.0, 1e-9 },
        { "peaking cut at its centre", 0, vband(-9.0, 250.0, 0.3), 250.0, -9.0, 1e-9 },
        { "peaking of 0 dB", 0, vband(0.0, 1000.0, 1.0), 3000.0, 0.0, 1e-12 },
        { "high shelf at its corner", 1, vband(10.0, 2000.0, 1.0), 2000.0, 5.0, 1e-9 },
        { "low shelf at its corner", 2, vband(-8.0, 300.0, 1.5), 300.0, -4.0, 1e-9 },
        { "Linkwitz-Riley low-pass 4 at its cut-off", 6, vband(0, 1000.0, 0, 3, 2), 1000.0, -6.02, 0.01 },
        { "Linkwitz-Riley high-pass 8 at its cut-off", 5, vband(0, 700.0, 0, 7, 2), veffectiveHighPassCutoff(700.0),
          -6.02, 0.01 },
        { "Linkwitz-Riley high-pass 2 at its cut-off", 5, vband(0, 3000.0, 0, 0, 2), veffectiveHighPassCutoff(3000.0),
          -6.02, 0.01 },
        { "Butterworth low-pass 5 at its cut-off", 6, vband(0, 1000.0, 0, 4, 1), 1000.0, -3.01, 0.01 },
    };
    for (const auto& entry : cases)
        EXPECT_NEAR(vmagnitudeAt(entry.graphType, entry.bands, entry.frequency), entry.expectedDb, entry.tolerance)
            << entry.what;
}

TEST(VFilterResponseTest, AllPassesKeepUnitMagnitudeEverywhere)
{
    VFilterBandValues firstOrder = vband(0, 1000.0, 1.0);
    firstOrder.display[VFilterBandValues::angleKind][0] = 90.0;
    const VFilterBandValues secondOrder = vband(0, 1000.0, 0.2);
    for (const auto& [graphType, bands] : { std::pair { 3, firstOrder }, std::pair { 4, secondOrder } })
        for (int32_t column = 0; column < 300; ++column)
            EXPECT_NEAR(vmagnitudeAt(graphType, bands, VFilterResponse::vgetColumnFrequency(column, 300)), 0.0, 1e-9)
                << graphType << " " << column;
}

TEST(VFilterResponseTest, BesselStopBandFallsSixDecibelsPerOctavePerOrder)
{
    // Well past the cut-off and well below the rate's warping, an octave lowers the level by 6N dB.
    for (int32_t slope = 0; slope < 8; ++slope)
    {
        const auto bands = vband(0, 100.0, 0, slope, 3);
        const double drop = vmagnitudeAt(6, bands, 2000.0) - vmagnitudeAt(6, bands, 4000.0);
        EXPECT_NEAR(drop, 6.02 * (slope + 1), 0.06 * (slope + 1)) << "order " << slope + 1;
    }
}

TEST(VFilterResponseTest, CascadesEvaluateTheSectionsOfTheirFamilyAndOrder)
{
    struct Case
    {
        int32_t slope, family, sections;
    };
    const Case cases[] = {
        { 0, 1, 1 }, { 1, 1, 1 }, { 2, 1, 2 }, { 7, 1, 4 }, // Butterworth
        { 0, 2, 2 }, { 1, 2, 2 }, { 4, 2, 4 }, { 7, 2, 4 }, // Linkwitz-Riley: always two passes
        { 2, 3, 2 }, { 7, 3, 4 },                           // Bessel
        { 3, 0, 0 }, { 3, -1, 0 },                          // off
        { 9, 1, 4 }, { -3, 1, 1 },                          // a slope beyond the tables is held to them
    };
    for (const auto& entry : cases)
    {
        auto bands = vband(0, 1000.0, 0, entry.slope, entry.family);
        EXPECT_EQ(VFilterResponse::vdesignFilterSections(6, 1, bands).count, entry.sections)
            << "slope " << entry.slope << " family " << entry.family;
    }
    auto bypassed = vband(0, 1000.0, 0, 3, 1);
    bypassed.integer[VFilterBandValues::bypassKind][0] = 1;
    EXPECT_EQ(VFilterResponse::vdesignFilterSections(5, 1, bypassed).count, 0);
}

TEST(VFilterResponseTest, HighPassIsTheMirroredLowPassPrototype)
{
    const VPrototypeGroup group { -0.17157287525381, 0, 1, 2 };
    const auto lowPass = VtransformPrototypeSection(group, false, 48000.0 - 1500.0);
    const auto highPass = VtransformPrototypeSection(group, true, 1500.0);
    EXPECT_DOUBLE_EQ(highPass.gainFactor, lowPass.gainFactor);
    EXPECT_DOUBLE_EQ(highPass.section.b1, -lowPass.section.b1);
    EXPECT_DOUBLE_EQ(highPass.section.a1, -lowPass.section.a1);
    EXPECT_DOUBLE_EQ(highPass.section.b2, lowPass.section.b2);
    EXPECT_DOUBLE_EQ(highPass.section.a2, lowPass.section.a2);
}

TEST(VFilterResponseTest, GraphicEqualiserPlacesItsBandsOnTheThirdOctaveCentres)
{
    struct Case
    {
        int32_t bandCount;
        std::vector<double> centres;
    };
    const std::vector<double> octaves { 31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000 };
    const Case cases[] = {
        { 10, octaves },
        { 15, { 25, 40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500, 4000, 6300, 10000, 16000 } },
        { 31, { VFilterResponse::graphicEQCentres.begin(), VFilterResponse::graphicEQCentres.end() } },
        { 12, std::vector<double>(12, 20.0) },
        { 4, octaves }, // held to ten bands
    };
    for (const auto& entry : cases)
    {
        VFilterBandValues bands;
        bands.display[VFilterBandValues::frequencyKind].fill(777.0);
        const auto sections = VFilterResponse::vdesignFilterSections(7, entry.bandCount, bands);
        const auto used = static_cast<int32_t>(entry.centres.size());
        EXPECT_EQ(sections.count, used) << entry.bandCount;
        for (int32_t band = 0; band < used; ++band)
            EXPECT_DOUBLE_EQ(bands.display[VFilterBandValues::frequencyKind][static_cast<size_t>(band)],
                             entry.centres[static_cast<size_t>(band)])
                << entry.bandCount << " band " << band;
        EXPECT_DOUBLE_EQ(bands.display[VFilterBandValues::frequencyKind][static_cast<size_t>(used)], 777.0);
    }
}

TEST(VFilterResponseTest, SamplingGridHasAtLeastOneColumnPerDecade)
{
    EXPECT_EQ(VFilterResponse::vgetColumnsPerDecade(400), 133);
    EXPECT_NEAR(VFilterResponse::vgetColumnFrequency(399, 400), 20000.0, 1e-9);
    EXPECT_DOUBLE_EQ(VFilterResponse::vgetColumnFrequency(0, 400), 20.0);
    // 401 / 3 rounds down, so the last column lies above 20 kHz.
    EXPECT_GT(VFilterResponse::vgetColumnFrequency(400, 401), 20100.0);
    for (const int32_t narrow : { 1, 2 })
    {
        EXPECT_EQ(VFilterResponse::vgetColumnsPerDecade(narrow), 1) << narrow;
        VResponseCase entry { narrow, 0, 1, vband(12.0, 1000.0, 1.0) };
        for (const double value : vcompute(entry).magnitude)
            EXPECT_TRUE(std::isfinite(value)) << narrow;
    }
}

TEST(VFilterResponseTest, ValuesOutsideTheirRangesAreHeldToThem)
{
    struct Case
    {
        const char* what;
        int32_t graphType;
        VFilterBandValues given, heldTo;
    };
    auto angled = [](double frequency, double angle)
    {
        auto bands = vband(0, frequency, 1.0);
        bands.display[VFilterBandValues::angleKind][0] = angle;
        return bands;
    };
    const Case cases[] = {
        { "bandwidth of 6 octaves", 0, vband(6.0, 300.0, 6.0), vband(6.0, 300.0, 4.0) },
        { "bandwidth of 0", 0, vband(6.0, 300.0, 0.0), vband(6.0, 300.0, static_cast<double>(0.01f)) },
        { "frequency of 5 Hz", 1, vband(6.0, 5.0, 1.0), vband(6.0, 20.0, 1.0) },
        { "frequency of 30 kHz", 2, vband(6.0, 30000.0, 1.0), vband(6.0, 20000.0, 1.0) },
        // the all-pass angle: 0 or less breaks at 20 kHz, 180 or more at 20 Hz
        { "angle of 0", 3, angled(1000.0, 0.0), angled(20000.0, 1e-3) },
        { "angle below 0", 3, angled(1000.0, -30.0), angled(20000.0, 1e-3) },
        { "angle of 180", 3, angled(1000.0, 180.0), angled(20.0, 179.999) },
        { "angle beyond 180", 3, angled(1000.0, 250.0), angled(20.0, 179.999) },
    };
    for (auto entry : cases)
    {
        const auto given = VFilterResponse::vdesignFilterSections(entry.graphType, 1, entry.given);
        const auto heldTo = VFilterResponse::vdesignFilterSections(entry.graphType, 1, entry.heldTo);
        ASSERT_EQ(given.count, 1) << entry.what;
        for (const auto& [value, expected] : { std::pair { given.sections[0].b0, heldTo.sections[0].b0 },
                                               std::pair { given.sections[0].b1, heldTo.sections[0].b1 },
                                               std::pair { given.sections[0].a1, heldTo.sections[0].a1 },
                                               std::pair { given.sections[0].a2, heldTo.sections[0].a2 } })
        {
            EXPECT_TRUE(std::isfinite(value)) << entry.what;
            EXPECT_NEAR(value, expected, 1e-9) << entry.what;
        }
    }
}

TEST(VFilterResponseTest, ResponseWritesOnlyTheArraysGivenAndOnlyForAPlot)
{
    std::vector<double> magnitude(8, -1.0), phase(8, -1.0);
    auto bands = vband(12.0, 1000.0, 1.0);
    computeFilterResponse(0, 0, 1, bands, magnitude.data(), phase.data());
    computeFilterResponse(-4, 0, 1, bands, magnitude.data(), phase.data());
    computeFilterResponse(8, 8, 1, bands, magnitude.data(), phase.data());
    EXPECT_EQ(magnitude, std::vector<double>(8, -1.0));
    EXPECT_EQ(phase, std::vector<double>(8, -1.0));

    computeFilterResponse(8, 0, 1, bands, magnitude.data(), nullptr);
    EXPECT_GT(magnitude[7], 0.0);
    EXPECT_EQ(phase, std::vector<double>(8, -1.0));
    computeFilterResponse(8, 0, 1, bands, nullptr, phase.data());
    EXPECT_NE(phase[7], -1.0);

    // A bypassed band leaves the type flat: the arrays are cleared.
    bands.integer[VFilterBandValues::bypassKind][0] = 1;
    computeFilterResponse(8, 0, 1, bands, magnitude.data(), phase.data());
    EXPECT_EQ(magnitude, std::vector<double>(8, 0.0));
    EXPECT_EQ(phase, std::vector<double>(8, 0.0));
}

TEST(VFilterResponseTest, TotalsAddTheEnabledTypesAndHoldThemToTheRange)
{
    constexpr int32_t width = 3;
    const double thirty[width] = { 30.0, -30.0, 1.0 };
    const double phaseA[width] = { 3.0, -3.0, 0.5 };
    const double phaseB[width] = { 3.0, -3.0, 0.25 };
    const double limit = static_cast<double>(3.1416f);
    struct Case
    {
        const char* what;
        std::array<bool, 8> enabled;
        VResponseArrays magnitudes, phases;
        std::array<double, width> magnitude, phase;
    };
    const Case cases[] = {
        { "one type is taken as it is", { true }, { thirty }, { phaseA }, { 30.0, -30.0, 1.0 }, { 3.0, -3.0, 0.5 } },
        { "two types of 30 dB show the maximum", { true, false, true }, { thirty, nullptr, thirty },
          { phaseA, nullptr, phaseB }, { 40.0, -40.0, 2.0 }, { limit, -limit, 0.75 } },
        { "a disabled type adds nothing", { true, false }, { thirty, thirty }, { phaseA, phaseB },
          { 30.0, -30.0, 1.0 }, { 3.0, -3.0, 0.5 } },
        { "an enabled type without arrays adds nothing", { true, true }, { nullptr, thirty }, { nullptr, phaseB },
          { 30.0, -30.0, 1.0 }, { 3.0, -3.0, 0.25 } },
        { "the one enabled type has no arrays yet", { false, true }, { thirty, nullptr }, { phaseA, nullptr },
          { 0.0, 0.0, 0.0 }, { 0.0, 0.0, 0.0 } },
        { "nothing enabled", {}, { thirty }, { phaseA }, { 0.0, 0.0, 0.0 }, { 0.0, 0.0, 0.0 } },
    };
    for (const auto& entry : cases)
    {
        std::array<double, width> magnitude { 9, 9, 9 }, phase { 9, 9, 9 };
        VcomputeTotalResponse(width, entry.enabled, entry.magnitudes, entry.phases, 40.0, -40.0, magnitude.data(),
                              phase.data());
        EXPECT_EQ(magnitude, entry.magnitude) << entry.what;
        EXPECT_EQ(phase, entry.phase) << entry.what;
    }

    std::array<double, width> untouched { 9, 9, 9 };
    VcomputeTotalResponse(0, { true }, { thirty }, { phaseA }, 40.0, -40.0, untouched.data(), untouched.data());
    EXPECT_EQ(untouched, (std::array<double, width> { 9, 9, 9 }));
    VcomputeTotalResponse(width, { true }, { thirty }, { phaseA }, 40.0, -40.0, nullptr, untouched.data());
    EXPECT_EQ(untouched, (std::array<double, width> { 3.0, -3.0, 0.5 }));
}
