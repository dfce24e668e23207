#pragma once

#include <array>
#include <cstdint>

/*  The filter mathematics behind the response graph: the biquad sections of every band of one graph type
    (peaking, shelving, all-pass, and high- and low-pass cascades of orders 1 to 8 in the Butterworth,
    Linkwitz-Riley and Bessel families), their magnitude (dB) and phase sampled once per plot column over
    20 Hz to 20 kHz, and the clamped totals of the enabled types.

    Plain functions on caller-owned arrays; nothing here allocates. Message thread (they share no state). */

/** The band values one graph type is designed from, as the graph model holds them: per parameter kind (0 gain,
    1 frequency, 2 bandwidth, 3 slope, 4 angle, 5 bypass, 6 filter type) and band, the display value and the
    device's integer value. Gain, frequency, bandwidth and angle are read as display values; slope, bypass and
    filter type as integer values. */
struct VFilterBandValues
{
    static constexpr int32_t kindCount = 7;
    static constexpr int32_t maximumBandCount = 32;

    static constexpr int32_t gainKind = 0;
    static constexpr int32_t frequencyKind = 1;
    static constexpr int32_t bandwidthKind = 2;
    static constexpr int32_t slopeKind = 3;
    static constexpr int32_t angleKind = 4;
    static constexpr int32_t bypassKind = 5;
    static constexpr int32_t filterTypeKind = 6;

    std::array<std::array<double, maximumBandCount>, kindCount> display {};
    std::array<std::array<int32_t, maximumBandCount>, kindCount> integer {};
};

/** One section in normalised form (a0 = 1): (b0 + b1·z⁻¹ + b2·z⁻²) / (1 + a1·z⁻¹ + a2·z⁻²). */
struct VBiquadSection
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

/** A prototype group (p0, p1, p2, p3): the section (1 + p3·z⁻¹ + p2·z⁻²) / (1 − p1·z⁻¹ − p0·z⁻²), designed for a
    cut-off at a quarter of the sampling rate. */
struct VPrototypeGroup
{
    double p0 = 0.0, p1 = 0.0, p2 = 0.0, p3 = 0.0;
};

/** A prototype group moved to a band frequency: the section with unit b0, and the gain factor D2 / D1 that
    scales its numerator. */
struct VTransformedSection
{
    VBiquadSection section;
    double gainFactor = 1.0;
};

/** Every section one graph type evaluates, in cascade order. The high- and low-pass cascades are sampled at
    twice the rate of the other types (their ω per hertz is half as large). */
struct VFilterSections
{
    static constexpr int32_t capacity = VFilterBandValues::maximumBandCount;

    std::array<VBiquadSection, capacity> sections {};
    int32_t count = 0;
    bool doubleRate = false;
};

namespace VFilterResponse
{
    static constexpr int32_t graphTypeCount = 8;
    static constexpr int32_t highPassType = 5;
    static constexpr int32_t lowPassType = 6;
    static constexpr int32_t graphicEQType = 7;

    /** The 31 third-octave centres from 20 Hz to 20 kHz on which the graphic equaliser places its bands. */
    extern const std::array<double, 31> graphicEQCentres;

    /** Plot columns per decade of the sampling grid: floor(width / 3), at least 1. */
    int32_t vgetColumnsPerDecade(int32_t plotWidth) noexcept;

    /** The frequency of plot column i: 20 × 10^(i / columns per decade). */
    double vgetColumnFrequency(int32_t column, int32_t plotWidth) noexcept;

    /** The band count a graph type uses: 1 to 8 for the parametric EQ, 10 to 31 for the graphic EQ, 1 for the
        others. */
    int32_t vclampBandCount(int32_t graphType, int32_t bandCount) noexcept;

    /** Designs the sections of graph type 0 to 7 from its band values; bypassed bands, an unknown graph type and a
        high- or low-pass that is off give none. The graphic equaliser writes the centre it chose for each band
        into the band values' display frequencies. */
    VFilterSections vdesignFilterSections(int32_t graphType, int32_t bandCount, VFilterBandValues& bands) noexcept;

    /** Magnitude (dB) and phase (radians, sign reversed) of the sections at one frequency in hertz. */
    void vevaluateSections(const VFilterSections& sections, double frequency, double& magnitude,
                           double& phase) noexcept;
}

/** Moves one second-order prototype group to the band frequency (the low-pass prototype moved to 48000 − f and
    mirrored for a high-pass). */
VTransformedSection VtransformPrototypeSection(const VPrototypeGroup& group, bool highPass, double frequency) noexcept;

/** Fills one graph type's magnitude and phase for the plotWidth columns (either array may be null and is then
    not written): set to 0, then the sum of the type's sections at each column's frequency. Nothing happens for
    a width of 0 or less or a graph type outside 0 to 7. */
void computeFilterResponse(int32_t plotWidth, int32_t graphType, int32_t bandCount, VFilterBandValues& bands,
                           double* magnitude, double* phase) noexcept;

/** The arrays of every graph type, as the graph view holds them: may be null. */
using VResponseArrays = std::array<const double*, VFilterResponse::graphTypeCount>;

/** The totals of the enabled types: a copy of the one enabled type's arrays, else the column sums of every
    enabled type's arrays that exist (a type without an array adds nothing); then the magnitudes limited to
    [minimum, maximum] and the phases to ±3.1416. A null total is not written; nothing for a width of 0 or less. */
void VcomputeTotalResponse(int32_t plotWidth, const std::array<bool, VFilterResponse::graphTypeCount>& enabled,
                           const VResponseArrays& magnitudes, const VResponseArrays& phases, double maximum,
                           double minimum, double* totalMagnitude, double* totalPhase) noexcept;
