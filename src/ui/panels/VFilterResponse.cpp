#include "ui/panels/VFilterResponse.h"

#include <algorithm>
#include <cmath>

namespace
{
// The filter mathematics keeps the devices' rounded constants: the curves must match what the processors
// compute, so none of these is replaced by the exact expression it approximates.
constexpr double radiansPerHertz = 0.0001309;      // 2π / 48000, as the devices round it
constexpr double halfRadiansPerHertz = 6.545e-05;  // π / 48000
constexpr double quarterRadiansPerHertz = 3.273e-05; // π / 96000
constexpr double quarterPi = 0.7854;
constexpr double halfPi = 1.5708;
constexpr double singlePi = static_cast<double>(3.1416f);
constexpr double minimumBandwidth = static_cast<double>(0.01f);
constexpr double maximumBandwidth = 4.0;
constexpr double minimumFrequency = 20.0;
constexpr double maximumFrequency = 20000.0;
// The high-pass is the low-pass moved to the mirror frequency of the doubled-rate cascade.
constexpr double highPassMirrorFrequency = 48000.0;

struct VPrototypeRow
{
    double gain;
    int32_t groupCount;
    std::array<VPrototypeGroup, 4> groups;
};

// Rows 0-7 are orders 1-8. An even row starts with a first-order group, whose p1 is not used.
const std::array<VPrototypeRow, 8> butterworthRows { {
    { 0.5, 1, { { { 0, 0, 0, 1 } } } },
    { 0.29289321881345, 1, { { { -0.17157287525381, 0, 1, 2 } } } },
    { 0.16666666666667, 2, { { { 0, 0, 0, 0.99999355358615 },
                               { -0.33333333333333, 0, 1.00000644645541, 2.00000644641385 } } } },
    { 0.09398085143379, 2, { { { -0.03956612989658, 0, 1.00022093312721, 2.0002209087228 },
                               { -0.44646269217169, 0, 0.99977911567345, 1.9997790912772 } } } },
    { 0.05278640450004, 3, { { { 0, 0, 0, 0.99909115029337 },
                               { -0.10557280900008, 0, 1.00147283669477, 2.001472008539 },
                               { -0.52786404500042, 0, 0.99943766799426, 1.99943684116763 } } } },
    { 0.02958822363866, 3, { { { -0.017332380121, 0, 1.00547998758214, 2.0054699997854 },
                               { -0.17157287525381, 0, 0.99999448865228, 1.99998454322776 },
                               { -0.58879070648086, 0, 0.9945553603536, 1.99454545698684 } } } },
    { 0.01656529381997, 4, { { { 0, 0, 0, 1.0073742906477 },
                               { -0.05209508360169, 0, 1.00918143375029, 2.00912727891265 },
                               { -0.23191411347962, 0, 0.99671821350378, 1.99666455600004 },
                               { -0.63596380597559, 0, 0.98688714181414, 1.98683387443961 } } } },
    { 0.00926728558409, 4, { { { -0.00970055653526, 0, 1.00014639027911, 2.00026829614123 },
                               { -0.09201921045557, 0, 1.01573592035324, 2.01561191281211 },
                               { -0.28570215445541, 0, 0.99985362335448, 1.99973173916826 },
                               { -0.67351367771599, 0, 0.98450787035941, 1.98438805187841 } } } },
} };

const std::array<VPrototypeRow, 8> besselRows { {
    { 0.5, 1, { { { 0, 0, 0, 1 } } } },
    { 0.26794919243112, 1, { { { -0.07179676972449, 0, 1, 2 } } } },
    { 0.14494659203348, 2, { { { 0, 0.03007827187305, 0, 1.00000387857164 },
                               { -0.16062275450442, -0.03490952675204, 0.9999961214434, 1.99999612142836 } } } },
    { 0.07863751918265, 2, { { { -0.0222795566903, 0.05836254016518, 0.99999998669674, 2.0000000077272 },
                               { -0.23480373352421, -0.07049567021299, 1.00000001330326, 1.99999999227281 } } } },
    { 0.04271674025391, 3, { { { 0, 0.03818330354992, 0, 0.99932690480944 },
                               { -0.06016006273788, 0.04351669452695, 1.00108953360396, 2.00108908055799 },
                               { -0.29545636012909, -0.10247915491313, 0.99958446768532, 1.99958401463258 } } } },
    { 0.02321932371665, 3, { { { -0.01160061056321, 0.07528031736186, 1.00000634204414, 2.00001695033541 },
                               { -0.1001958707308, 0.02504569644997, 1.00325914082033, 2.00324850500353 },
                               { -0.3456200289754, -0.13054861015659, 0.99674512527084, 1.99673454466106 } } } },
    { 0.01262600649202, 4, { { { 0, 0.04194497687261, 0, 0.99362893173158 },
                               { -0.03240015043829, 0.0671414669925, 1.01164767940731, 2.01160608144291 },
                               { -0.13854757195486, 0.00588148495324, 1.00282009654651, 2.00277886316429 },
                               { -0.38776582275944, -0.15514175112202, 0.99202691028051, 1.99198612366122 } } } },
    { 0.00686731185442, 4, { { { -0.00766516845325, 0.08319248506883, 1.00021142677972, 2.00033343603152 },
                               { -0.05695654049672, 0.05600881542157, 1.01574443759679, 2.01561979262407 },
                               { -0.17416444795019, -0.01287740938279, 0.99978869164355, 1.99966667404518 },
                               { -0.42370748844835, -0.17679082911154, 0.98449953476383, 1.98438009729923 } } } },
} };

constexpr int32_t filterFamilyButterworth = 1;
constexpr int32_t filterFamilyLinkwitzRiley = 2;
constexpr int32_t bypassOn = 1;

double vclampFrequency(double frequency) noexcept
{
    return std::clamp(frequency, minimumFrequency, maximumFrequency);
}

/** The coefficient of the all-pass substitution z⁻¹ → (z⁻¹ − α) / (1 − α·z⁻¹) that moves a prototype's quarter-rate
    cut-off to the band frequency. */
double vsubstitutionCoefficient(bool highPass, double frequency) noexcept
{
    const double movedTo = highPass ? highPassMirrorFrequency - frequency : frequency;
    const double d = movedTo * quarterRadiansPerHertz;
    return std::sin(quarterPi - d) / std::sin(quarterPi + d);
}

void vappend(VFilterSections& sections, const VBiquadSection& section) noexcept
{
    if (sections.count < VFilterSections::capacity)
        sections.sections[static_cast<size_t>(sections.count++)] = section;
}

/** One prototype row moved to the band frequency: a first-order section first for an even row (odd order), then
    the second-order sections. The row's gain goes to the first section. */
void vappendCascade(VFilterSections& sections, const VPrototypeRow& row, int32_t rowIndex, bool highPass,
                    double frequency) noexcept
{
    const double mirror = highPass ? -1.0 : 1.0;
    int32_t group = 0;
    double gain = row.gain;
    if (rowIndex % 2 == 0)
    {
        const auto& first = row.groups[0];
        const double alpha = vsubstitutionCoefficient(highPass, frequency);
        VBiquadSection section;
        section.b0 = (1.0 - first.p3 * alpha) * gain;
        section.b1 = mirror * (first.p3 - alpha) * gain;
        section.b2 = 0.0;
        section.a1 = mirror * -alpha;
        section.a2 = 0.0;
        vappend(sections, section);
        group = 1;
        gain = 1.0;
    }
    for (; group < row.groupCount; ++group)
    {
        const auto moved = VtransformPrototypeSection(row.groups[static_cast<size_t>(group)], highPass, frequency);
        const double scale = moved.gainFactor * gain;
        VBiquadSection section = moved.section;
        section.b0 = scale;
        section.b1 *= scale;
        section.b2 *= scale;
        vappend(sections, section);
        gain = 1.0;
    }
}

void vdesignCascade(VFilterSections& sections, int32_t graphType, const VFilterBandValues& bands) noexcept
{
    sections.doubleRate = true;
    if (bands.integer[VFilterBandValues::bypassKind][0] == bypassOn)
        return;
    const int32_t family = bands.integer[VFilterBandValues::filterTypeKind][0];
    if (family <= 0)
        return;
    // The slope comes from the device: an index outside the tables is held to the orders they have.
    const int32_t slope = std::clamp(bands.integer[VFilterBandValues::slopeKind][0], 0, 7);
    const bool highPass = graphType == VFilterResponse::highPassType;
    const double frequency = vclampFrequency(bands.display[VFilterBandValues::frequencyKind][0]);

    if (family == filterFamilyButterworth)
    {
        vappendCascade(sections, butterworthRows[static_cast<size_t>(slope)], slope, highPass, frequency);
    }
    else if (family == filterFamilyLinkwitzRiley)
    {
        const int32_t row = slope >> 1;
        vappendCascade(sections, butterworthRows[static_cast<size_t>(row)], row, highPass, frequency);
        vappendCascade(sections, butterworthRows[static_cast<size_t>(row)], row, highPass, frequency);
    }
    else
    {
        vappendCascade(sections, besselRows[static_cast<size_t>(slope)], slope, highPass, frequency);
    }
}

/** The first-order all-pass's break frequency: the one at which it shifts the phase at the band frequency by the
    angle (degrees). An angle of 0 or less puts it at 20 kHz, one of 180 or more (no positive tangent) at 20 Hz. */
double vallPassBreakFrequency(double frequency, double angle) noexcept
{
    if (!(angle > 0.0))
        return maximumFrequency;
    const double tangent = std::tan(std::min(angle, 180.0) * singlePi / 360.0);
    if (!(tangent > 0.0) || !std::isfinite(tangent))
        return minimumFrequency;
    return vclampFrequency(frequency / tangent);
}

VBiquadSection vdesignBand(int32_t graphType, double gain, double frequency, double bandwidth, double angle) noexcept
{
    if (graphType == 3)
        frequency = vallPassBreakFrequency(frequency, angle);

    const double amplitude = std::pow(10.0, gain / 40.0);
    const double w0 = frequency * radiansPerHertz;
    const double q = std::pow(2.0, bandwidth / 2.0) / (std::pow(2.0, bandwidth) - 1.0);
    const double beta = std::sin(w0) * std::sqrt(amplitude) / q;

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
    switch (graphType)
    {
        case 0:
        case VFilterResponse::graphicEQType:
        {
            const double k = std::tan(frequency * halfRadiansPerHertz);
            const double v = amplitude * amplitude;
            const double k2 = k * k;
            if (v >= 1.0)
            {
                const double s = 1.0 + k / q + k2;
                b0 = (1.0 + v * k / q + k2) / s;
                b1 = 2.0 * (k2 - 1.0) / s;
                b2 = (1.0 - v * k / q + k2) / s;
                a1 = 2.0 * (k2 - 1.0) / s;
                a2 = (1.0 - k / q + k2) / s;
            }
            else
            {
                const double s = 1.0 + k / (v * q) + k2;
                b0 = (1.0 + k / q + k2) / s;
                b1 = 2.0 * (k2 - 1.0) / s;
                b2 = (1.0 - k / q + k2) / s;
                a1 = 2.0 * (k2 - 1.0) / s;
                a2 = (1.0 - k / (v * q) + k2) / s;
            }
            break;
        }
        case 1:
        {
            const double c = std::cos(w0);
            const double a = amplitude;
            b0 = a * ((a + 1.0) + (a - 1.0) * c + beta);
            b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * c);
            b2 = a * ((a + 1.0) + (a - 1.0) * c - beta);
            a0 = (a + 1.0) - (a - 1.0) * c + beta;
            a1 = 2.0 * ((a - 1.0) - (a + 1.0) * c);
            a2 = (a + 1.0) - (a - 1.0) * c - beta;
            break;
        }
        case 2:
        {
            const double c = std::cos(w0);
            const double a = amplitude;
            b0 = a * ((a + 1.0) - (a - 1.0) * c + beta);
            b1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * c);
            b2 = a * ((a + 1.0) - (a - 1.0) * c - beta);
            a0 = (a + 1.0) + (a - 1.0) * c + beta;
            a1 = -2.0 * ((a - 1.0) + (a + 1.0) * c);
            a2 = (a + 1.0) + (a - 1.0) * c - beta;
            break;
        }
        case 3:
        {
            const double k = std::sin(w0) / std::tan((w0 + halfPi) * 0.5) - std::cos(w0);
            b0 = k;
            b1 = 1.0;
            a1 = k;
            break;
        }
        case 4:
        {
            const double r = frequency / 19200.0 + 0.001;
            double radius = (1.0 - r) + r * std::log10(q + 0.5) / 1.86;
            radius = std::min(std::max(radius, 1.0 - r), 0.999999);
            b0 = radius * radius;
            b1 = -2.0 * radius * std::cos(w0);
            b2 = 1.0;
            a1 = -2.0 * radius * std::cos(w0);
            a2 = radius * radius;
            break;
        }
        default:
            break;
    }

    VBiquadSection section;
    section.b0 = b0 / a0;
    section.b1 = b1 / a0;
    section.b2 = b2 / a0;
    section.a1 = a1 / a0;
    section.a2 = a2 / a0;
    return section;
}

bool vhasGain(int32_t graphType) noexcept { return graphType <= 2 || graphType == VFilterResponse::graphicEQType; }

/** The graphic equaliser's bands: ten on every third centre from 31.5 Hz (an octave apart), fifteen on every
    second from 25 Hz, thirty-one on each; any other count stacks them on 20 Hz. */
void vplaceGraphicEQBand(int32_t bandCount, int32_t band, double& centre, double& bandwidth) noexcept
{
    int32_t index = 0;
    bandwidth = 0.33;
    if (bandCount == 10)
    {
        index = 3 * band + 2;
        bandwidth = 1.0;
    }
    else if (bandCount == 15)
    {
        index = 2 * band + 1;
        bandwidth = 0.66;
    }
    else if (bandCount == 31)
    {
        index = band;
    }
    centre = VFilterResponse::graphicEQCentres[static_cast<size_t>(index)];
}
} // namespace

namespace VFilterResponse
{
const std::array<double, 31> graphicEQCentres { 20,   25,   31.5, 40,   50,   63,    80,    100,   125,   160,  200,
                                                250,  315,  400,  500,  630,  800,   1000,  1250,  1600,  2000, 2500,
                                                3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000 };

int32_t vgetColumnsPerDecade(int32_t plotWidth) noexcept
{
    // Narrower than three columns there would be none per decade.
    return std::max(1, plotWidth / 3);
}

double vgetColumnFrequency(int32_t column, int32_t plotWidth) noexcept
{
    return 20.0 * std::pow(10.0, static_cast<double>(column) / static_cast<double>(vgetColumnsPerDecade(plotWidth)));
}

int32_t vclampBandCount(int32_t graphType, int32_t bandCount) noexcept
{
    if (graphType == 0)
        return std::clamp(bandCount, 1, 8);
    if (graphType == graphicEQType)
        return std::clamp(bandCount, 10, 31);
    return 1;
}

VFilterSections vdesignFilterSections(int32_t graphType, int32_t bandCount, VFilterBandValues& bands) noexcept
{
    VFilterSections sections;
    if (graphType < 0 || graphType >= graphTypeCount)
        return sections;
    if (graphType == highPassType || graphType == lowPassType)
    {
        vdesignCascade(sections, graphType, bands);
        return sections;
    }

    const int32_t count = vclampBandCount(graphType, bandCount);
    for (int32_t band = 0; band < count; ++band)
    {
        const auto index = static_cast<size_t>(band);
        double frequency = vclampFrequency(bands.display[VFilterBandValues::frequencyKind][index]);
        double bandwidth =
            std::clamp(bands.display[VFilterBandValues::bandwidthKind][index], minimumBandwidth, maximumBandwidth);
        if (graphType == graphicEQType)
        {
            vplaceGraphicEQBand(count, band, frequency, bandwidth);
            bands.display[VFilterBandValues::frequencyKind][index] = frequency;
        }
        if (bands.integer[VFilterBandValues::bypassKind][index] == bypassOn)
            continue;
        const double gain = vhasGain(graphType) ? bands.display[VFilterBandValues::gainKind][index] : 0.0;
        const double angle = bands.display[VFilterBandValues::angleKind][index];
        vappend(sections, vdesignBand(graphType, gain, frequency, bandwidth, angle));
    }
    return sections;
}

void vevaluateSections(const VFilterSections& sections, double frequency, double& magnitude, double& phase) noexcept
{
    magnitude = 0.0;
    phase = 0.0;
    if (sections.count == 0)
        return;
    const double omega = frequency * (sections.doubleRate ? halfRadiansPerHertz : radiansPerHertz);
    const double c = std::cos(omega);
    const double s = std::sin(omega);
    const double c2 = c * c - s * s;
    const double s2 = 2.0 * s * c;
    // The sections' squared magnitudes multiply, so that a 31-band curve takes one logarithm per column; the
    // phases are summed section by section, each in (-pi, pi], as the curve shows them.
    double squaredMagnitude = 1.0;
    for (int32_t i = 0; i < sections.count; ++i)
    {
        const auto& section = sections.sections[static_cast<size_t>(i)];
        const double nr = section.b0 * c2 + section.b1 * c + section.b2;
        const double ni = -(section.b0 * s2 + section.b1 * s);
        const double dr = c2 + section.a1 * c + section.a2;
        const double di = -(s2 + section.a1 * s);
        squaredMagnitude *= (nr * nr + ni * ni) / (dr * dr + di * di);
        phase += std::atan2(ni * dr - nr * di, nr * dr + ni * di);
    }
    magnitude = 10.0 * std::log10(squaredMagnitude);
}
} // namespace VFilterResponse

VTransformedSection VtransformPrototypeSection(const VPrototypeGroup& group, bool highPass, double frequency) noexcept
{
    const double alpha = vsubstitutionCoefficient(highPass, frequency);
    const double alpha2 = alpha * alpha;
    const double d1 = 1.0 + group.p1 * alpha - group.p0 * alpha2;
    const double d2 = 1.0 - group.p3 * alpha + group.p2 * alpha2;
    const double mirror = highPass ? -1.0 : 1.0;

    VTransformedSection moved;
    moved.section.b0 = 1.0;
    moved.section.b1 = mirror * (group.p3 - 2.0 * alpha + group.p3 * alpha2 - 2.0 * group.p2 * alpha) / d2;
    moved.section.b2 = (alpha2 - group.p3 * alpha + group.p2) / d2;
    moved.section.a1 = mirror * -(2.0 * alpha + group.p1 + group.p1 * alpha2 - 2.0 * group.p0 * alpha) / d1;
    moved.section.a2 = (alpha2 + group.p1 * alpha - group.p0) / d1;
    moved.gainFactor = d2 / d1;
    return moved;
}

void computeFilterResponse(int32_t plotWidth, int32_t graphType, int32_t bandCount, VFilterBandValues& bands,
                           double* magnitude, double* phase) noexcept
{
    if (plotWidth <= 0 || graphType < 0 || graphType >= VFilterResponse::graphTypeCount)
        return;
    const auto columns = static_cast<size_t>(plotWidth);
    if (magnitude != nullptr)
        std::fill(magnitude, magnitude + columns, 0.0);
    if (phase != nullptr)
        std::fill(phase, phase + columns, 0.0);

    const auto sections = VFilterResponse::vdesignFilterSections(graphType, bandCount, bands);
    if (sections.count == 0 || (magnitude == nullptr && phase == nullptr))
        return;
    for (size_t column = 0; column < columns; ++column)
    {
        double columnMagnitude = 0.0;
        double columnPhase = 0.0;
        VFilterResponse::vevaluateSections(
            sections, VFilterResponse::vgetColumnFrequency(static_cast<int32_t>(column), plotWidth), columnMagnitude,
            columnPhase);
        if (magnitude != nullptr)
            magnitude[column] = columnMagnitude;
        if (phase != nullptr)
            phase[column] = columnPhase;
    }
}

void VcomputeTotalResponse(int32_t plotWidth, const std::array<bool, VFilterResponse::graphTypeCount>& enabled,
                           const VResponseArrays& magnitudes, const VResponseArrays& phases, double maximum,
                           double minimum, double* totalMagnitude, double* totalPhase) noexcept
{
    if (plotWidth <= 0)
        return;
    const auto columns = static_cast<size_t>(plotWidth);
    // Summing from zero also copies the one enabled type exactly (0 + x is x).
    const auto sum = [&](const VResponseArrays& arrays, double* total)
    {
        if (total == nullptr)
            return;
        std::fill(total, total + columns, 0.0);
        for (size_t type = 0; type < enabled.size(); ++type)
        {
            if (!enabled[type] || arrays[type] == nullptr)
                continue;
            const double* values = arrays[type];
            for (size_t column = 0; column < columns; ++column)
                total[column] += values[column];
        }
    };
    sum(magnitudes, totalMagnitude);
    sum(phases, totalPhase);

    if (totalMagnitude != nullptr)
    {
        for (size_t column = 0; column < columns; ++column)
        {
            double& value = totalMagnitude[column];
            if (value > maximum)
                value = maximum;
            if (value < minimum)
                value = minimum;
        }
    }
    if (totalPhase != nullptr)
        for (size_t column = 0; column < columns; ++column)
            totalPhase[column] = std::clamp(totalPhase[column], -singlePi, singlePi);
}
