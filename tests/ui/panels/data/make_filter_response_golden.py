#!/usr/bin/python3
"""Writes the reference curves the filter response test compares against.

Run once by hand (python3 with numpy and scipy) and commit what it writes; the test itself needs neither:

    /usr/bin/python3 tests/ui/panels/data/make_filter_response_golden.py   (Debian's python3-scipy)

It writes, beside this script:
  filter-response-cases.csv   the band values of every case (one row per band)
  filter-response-golden.csv  magnitude (dB) and phase (radians, sign reversed) of every case per plot column,
                              from the graph's own design rules written out again here with numpy and evaluated
                              by scipy.signal.freqz
  butterworth-reference.csv   for the Butterworth and Linkwitz-Riley cases, the magnitude of the filter that
                              scipy.signal.butter designs for the same order at the cascades' rate, with the
                              cut-off the rounded constants actually give (effective_cutoff)
"""

import csv
import math
import os

import numpy as np
from scipy import signal

HERE = os.path.dirname(os.path.abspath(__file__))

# The devices' rounded constants, as the console uses them.
RAD_PER_HZ = 0.0001309
HALF_RAD_PER_HZ = 6.545e-05
QUARTER_RAD_PER_HZ = 3.273e-05
QUARTER_PI = 0.7854
HALF_PI = 1.5708
SINGLE_PI = float(np.float32(3.1416))
MIN_BANDWIDTH = float(np.float32(0.01))
CASCADE_RATE = 96000.0

BUTTERWORTH = [
    (0.5, [(0, 0, 0, 1)]),
    (0.29289321881345, [(-0.17157287525381, 0, 1, 2)]),
    (0.16666666666667, [(0, 0, 0, 0.99999355358615), (-0.33333333333333, 0, 1.00000644645541, 2.00000644641385)]),
    (0.09398085143379, [(-0.03956612989658, 0, 1.00022093312721, 2.0002209087228),
                        (-0.44646269217169, 0, 0.99977911567345, 1.9997790912772)]),
    (0.05278640450004, [(0, 0, 0, 0.99909115029337), (-0.10557280900008, 0, 1.00147283669477, 2.001472008539),
                        (-0.52786404500042, 0, 0.99943766799426, 1.99943684116763)]),
    (0.02958822363866, [(-0.017332380121, 0, 1.00547998758214, 2.0054699997854),
                        (-0.17157287525381, 0, 0.99999448865228, 1.99998454322776),
                        (-0.58879070648086, 0, 0.9945553603536, 1.99454545698684)]),
    (0.01656529381997, [(0, 0, 0, 1.0073742906477), (-0.05209508360169, 0, 1.00918143375029, 2.00912727891265),
                        (-0.23191411347962, 0, 0.99671821350378, 1.99666455600004),
                        (-0.63596380597559, 0, 0.98688714181414, 1.98683387443961)]),
    (0.00926728558409, [(-0.00970055653526, 0, 1.00014639027911, 2.00026829614123),
                        (-0.09201921045557, 0, 1.01573592035324, 2.01561191281211),
                        (-0.28570215445541, 0, 0.99985362335448, 1.99973173916826),
                        (-0.67351367771599, 0, 0.98450787035941, 1.98438805187841)]),
]

BESSEL = [
    (0.5, [(0, 0, 0, 1)]),
    (0.26794919243112, [(-0.07179676972449, 0, 1, 2)]),
    (0.14494659203348, [(0, 0.03007827187305, 0, 1.00000387857164),
                        (-0.16062275450442, -0.03490952675204, 0.9999961214434, 1.99999612142836)]),
    (0.07863751918265, [(-0.0222795566903, 0.05836254016518, 0.99999998669674, 2.0000000077272),
                        (-0.23480373352421, -0.07049567021299, 1.00000001330326, 1.99999999227281)]),
    (0.04271674025391, [(0, 0.03818330354992, 0, 0.99932690480944),
                        (-0.06016006273788, 0.04351669452695, 1.00108953360396, 2.00108908055799),
                        (-0.29545636012909, -0.10247915491313, 0.99958446768532, 1.99958401463258)]),
    (0.02321932371665, [(-0.01160061056321, 0.07528031736186, 1.00000634204414, 2.00001695033541),
                        (-0.1001958707308, 0.02504569644997, 1.00325914082033, 2.00324850500353),
                        (-0.3456200289754, -0.13054861015659, 0.99674512527084, 1.99673454466106)]),
    (0.01262600649202, [(0, 0.04194497687261, 0, 0.99362893173158),
                        (-0.03240015043829, 0.0671414669925, 1.01164767940731, 2.01160608144291),
                        (-0.13854757195486, 0.00588148495324, 1.00282009654651, 2.00277886316429),
                        (-0.38776582275944, -0.15514175112202, 0.99202691028051, 1.99198612366122)]),
    (0.00686731185442, [(-0.00766516845325, 0.08319248506883, 1.00021142677972, 2.00033343603152),
                        (-0.05695654049672, 0.05600881542157, 1.01574443759679, 2.01561979262407),
                        (-0.17416444795019, -0.01287740938279, 0.99978869164355, 1.99966667404518),
                        (-0.42370748844835, -0.17679082911154, 0.98449953476383, 1.98438009729923)]),
]

GEQ_CENTRES = [20, 25, 31.5, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600,
               2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000]


def band(gain=0.0, frequency=1000.0, bandwidth=1.0, slope=0, angle=0.0, bypass=0, filter_type=0):
    return dict(gain=gain, frequency=frequency, bandwidth=bandwidth, slope=slope, angle=angle, bypass=bypass,
                filter_type=filter_type)


def cases():
    """(name, plot width, graph type, band count, bands)."""
    w = 150
    out = [
        ("peaking_boost", w, 0, 1, [band(12, 1000, 1)]),
        ("peaking_two_bands", w, 0, 2, [band(-9, 200, 0.5), band(6, 5000, 2)]),
        ("peaking_zero_gain", w, 0, 1, [band(0, 1000, 1)]),
        ("peaking_bandwidth_limits", w, 0, 2, [band(6, 300, 6), band(-6, 3000, 0)]),
        ("peaking_frequency_limits", w, 0, 2, [band(6, 5, 1), band(6, 30000, 1)]),
        ("peaking_bypassed_band", w, 0, 2, [band(12, 1000, 1, bypass=1), band(-6, 100, 1)]),
        ("peaking_count_clamped", w, 0, 12, [band(3, 100 * (b + 1), 1) for b in range(8)]),
        ("high_shelf", w, 1, 1, [band(10, 2000, 1)]),
        ("low_shelf", w, 2, 1, [band(-8, 300, 1.5)]),
        ("allpass_first_order", w, 3, 1, [band(frequency=1000, angle=90)]),
        ("allpass_first_order_zero_angle", w, 3, 1, [band(frequency=1000, angle=0)]),
        ("allpass_second_order", w, 4, 1, [band(frequency=1000, bandwidth=1)]),
        ("allpass_second_order_narrow", w, 4, 1, [band(frequency=8000, bandwidth=0.1)]),
        ("lowpass_off", w, 6, 1, [band(frequency=1000, slope=3, filter_type=0)]),
        ("lowpass_bypassed", w, 6, 1, [band(frequency=1000, slope=3, filter_type=1, bypass=1)]),
        ("graphic_eq_10", w, 7, 10, [band(gain=(b % 5) * 3 - 6) for b in range(10)]),
        ("graphic_eq_15", w, 7, 15, [band(gain=(b % 4) * 2 - 3) for b in range(15)]),
        ("graphic_eq_31", 880, 7, 31, [band(gain=((b * 7) % 13) - 6) for b in range(31)]),
        ("graphic_eq_12", w, 7, 12, [band(gain=1) for b in range(12)]),
        ("peaking_narrow_plot", 2, 0, 1, [band(12, 1000, 1)]),
    ]
    for family, name in ((1, "butterworth"), (3, "bessel")):
        for slope in range(8):
            for graph_type, kind in ((5, "highpass"), (6, "lowpass")):
                out.append((f"{kind}_{name}_{slope + 1}", w, graph_type, 1,
                            [band(frequency=1000, slope=slope, filter_type=family)]))
    for slope in range(8):
        for graph_type, kind in ((5, "highpass"), (6, "lowpass")):
            out.append((f"{kind}_linkwitz_riley_slope{slope}", w, graph_type, 1,
                        [band(frequency=700, slope=slope, filter_type=2)]))
    return out


def column_frequencies(width):
    per_decade = max(1, width // 3)
    return np.array([20.0 * 10.0 ** (i / per_decade) for i in range(width)])


def alpha_for(high_pass, frequency):
    moved = 48000.0 - frequency if high_pass else frequency
    d = moved * QUARTER_RAD_PER_HZ
    return math.sin(QUARTER_PI - d) / math.sin(QUARTER_PI + d)


def cascade(row_index, table, high_pass, frequency):
    """Sections (b, a) of one prototype row moved to the band frequency by z^-1 -> (z^-1 - alpha)/(1 - alpha z^-1)."""
    gain, groups = table[row_index]
    alpha = alpha_for(high_pass, frequency)
    sign = -1.0 if high_pass else 1.0
    out = []
    groups = list(groups)
    if row_index % 2 == 0:
        p0, p1, p2, p3 = groups.pop(0)
        out.append(([(1 - p3 * alpha) * gain, sign * (p3 - alpha) * gain, 0.0], [1.0, sign * -alpha, 0.0]))
        gain = 1.0
    for p0, p1, p2, p3 in groups:
        # The substitution worked out numerically: numerator and denominator polynomials in z^-1, multiplied
        # through by (1 - alpha z^-1)^2, then normalised.
        one = np.array([1.0, -alpha])     # (1 - alpha z^-1)
        sub = np.array([-alpha, 1.0])     # (z^-1 - alpha)
        num = np.polymul(one, one) + p3 * np.polymul(sub, one) + p2 * np.polymul(sub, sub)
        den = np.polymul(one, one) - p1 * np.polymul(sub, one) - p0 * np.polymul(sub, sub)
        num = num / den[0]
        den = den / den[0]
        b = num * gain
        gain = 1.0
        out.append(([b[0], sign * b[1], b[2]], [1.0, sign * den[1], den[2]]))
    return out


def design(graph_type, count, bands):
    """Sections and whether they run at the cascades' doubled rate."""
    if graph_type in (5, 6):
        b0 = bands[0]
        if b0["bypass"] == 1 or b0["filter_type"] <= 0:
            return [], True
        slope = min(max(b0["slope"], 0), 7)
        f = min(max(b0["frequency"], 20.0), 20000.0)
        hp = graph_type == 5
        if b0["filter_type"] == 1:
            return cascade(slope, BUTTERWORTH, hp, f), True
        if b0["filter_type"] == 2:
            return cascade(slope >> 1, BUTTERWORTH, hp, f) * 2, True
        return cascade(slope, BESSEL, hp, f), True

    if graph_type == 0:
        count = min(max(count, 1), 8)
    elif graph_type == 7:
        count = min(max(count, 10), 31)
    else:
        count = 1
    sections = []
    for index in range(count):
        b = bands[index] if index < len(bands) else band(0, 0, 0)
        f = min(max(b["frequency"], 20.0), 20000.0)
        bw = min(max(b["bandwidth"], MIN_BANDWIDTH), 4.0)
        if graph_type == 7:
            if count == 10:
                f, bw = GEQ_CENTRES[3 * index + 2], 1.0
            elif count == 15:
                f, bw = GEQ_CENTRES[2 * index + 1], 0.66
            elif count == 31:
                f, bw = GEQ_CENTRES[index], 0.33
            else:
                f, bw = GEQ_CENTRES[0], 0.33
        if b["bypass"] == 1:
            continue
        g = b["gain"] if graph_type in (0, 1, 2, 7) else 0.0
        if graph_type == 3:
            a = b["angle"]
            f = 20000.0 if a <= 0 else min(max(f / math.tan(min(a, 180.0) * SINGLE_PI / 360.0), 20.0), 20000.0)
        A = 10.0 ** (g / 40.0)
        w0 = f * RAD_PER_HZ
        Q = 2.0 ** (bw / 2.0) / (2.0 ** bw - 1.0)
        beta = math.sin(w0) * math.sqrt(A) / Q
        c = math.cos(w0)
        if graph_type in (0, 7):
            K = math.tan(f * HALF_RAD_PER_HZ)
            V = A * A
            if V >= 1:
                S = 1 + K / Q + K * K
                bb = [(1 + V * K / Q + K * K) / S, 2 * (K * K - 1) / S, (1 - V * K / Q + K * K) / S]
                aa = [1.0, 2 * (K * K - 1) / S, (1 - K / Q + K * K) / S]
            else:
                S = 1 + K / (V * Q) + K * K
                bb = [(1 + K / Q + K * K) / S, 2 * (K * K - 1) / S, (1 - K / Q + K * K) / S]
                aa = [1.0, 2 * (K * K - 1) / S, (1 - K / (V * Q) + K * K) / S]
        elif graph_type == 1:
            bb = [A * ((A + 1) + (A - 1) * c + beta), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - beta)]
            aa = [(A + 1) - (A - 1) * c + beta, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - beta]
        elif graph_type == 2:
            bb = [A * ((A + 1) - (A - 1) * c + beta), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - beta)]
            aa = [(A + 1) + (A - 1) * c + beta, -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - beta]
        elif graph_type == 3:
            k = math.sin(w0) / math.tan((w0 + HALF_PI) * 0.5) - math.cos(w0)
            bb, aa = [k, 1.0, 0.0], [1.0, k, 0.0]
        else:
            r = f / 19200.0 + 0.001
            R = (1 - r) + r * math.log10(Q + 0.5) / 1.86
            R = min(max(R, 1 - r), 0.999999)
            bb, aa = [R * R, -2 * R * c, 1.0], [1.0, -2 * R * c, R * R]
        bb = [x / aa[0] for x in bb]
        aa = [x / aa[0] for x in aa]
        sections.append((bb, aa))
    return sections, False


def response(graph_type, count, bands, width):
    sections, double_rate = design(graph_type, count, bands)
    freqs = column_frequencies(width)
    omega = freqs * (HALF_RAD_PER_HZ if double_rate else RAD_PER_HZ)
    magnitude = np.zeros(width)
    phase = np.zeros(width)
    for b, a in sections:
        _, h = signal.freqz(b, a, worN=omega)
        magnitude += 20.0 * np.log10(np.abs(h))
        phase += -np.angle(h)
    return magnitude, phase


def effective_cutoff(high_pass, frequency):
    """The cut-off the moved prototype really has. The substitution's rounded constants (3.273e-05 for pi/96000,
    0.7854 for pi/4) give alpha = sin(0.7854 - d) / sin(0.7854 + d); the exact transform to a cut-off x (radians
    / 2) has alpha = (1 - tan x) / (1 + tan x). Near the mirror frequency of a high-pass the difference is a few
    hertz: 7 Hz below a 1 kHz high-pass."""
    alpha = alpha_for(high_pass, frequency)
    moved = math.atan((1.0 - alpha) / (1.0 + alpha)) * CASCADE_RATE / math.pi
    return 48000.0 - moved if high_pass else moved


def butterworth_reference(graph_type, bands, width):
    b0 = bands[0]
    order = b0["slope"] + 1
    passes = 1
    if b0["filter_type"] == 2:
        order = (b0["slope"] >> 1) + 1
        passes = 2
    cutoff = effective_cutoff(graph_type == 5, b0["frequency"])
    sos = signal.butter(order, cutoff, btype="highpass" if graph_type == 5 else "lowpass",
                        fs=CASCADE_RATE, output="sos")
    _, h = signal.sosfreqz(sos, worN=column_frequencies(width), fs=CASCADE_RATE)
    return passes * 20.0 * np.log10(np.abs(h))


def main():
    all_cases = cases()
    with open(os.path.join(HERE, "filter-response-cases.csv"), "w", newline="") as out:
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(["case", "width", "graph_type", "band_count", "band", "gain", "frequency", "bandwidth",
                         "slope", "angle", "bypass", "filter_type"])
        for name, width, graph_type, count, bands in all_cases:
            for index, b in enumerate(bands):
                writer.writerow([name, width, graph_type, count, index, repr(float(b["gain"])),
                                 repr(float(b["frequency"])), repr(float(b["bandwidth"])), b["slope"],
                                 repr(float(b["angle"])), b["bypass"], b["filter_type"]])
    with open(os.path.join(HERE, "filter-response-golden.csv"), "w", newline="") as out:
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(["case", "column", "magnitude_db", "phase"])
        for name, width, graph_type, count, bands in all_cases:
            magnitude, phase = response(graph_type, count, bands, width)
            for column in range(width):
                writer.writerow([name, column, f"{magnitude[column]:.12g}", f"{phase[column]:.12g}"])
    with open(os.path.join(HERE, "butterworth-reference.csv"), "w", newline="") as out:
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(["case", "column", "magnitude_db"])
        for name, width, graph_type, count, bands in all_cases:
            if graph_type in (5, 6) and bands[0]["filter_type"] in (1, 2) and bands[0]["bypass"] != 1:
                reference = butterworth_reference(graph_type, bands, width)
                for column in range(width):
                    writer.writerow([name, column, f"{reference[column]:.12g}"])


if __name__ == "__main__":
    main()
