"""The DSP module library: 102 module kinds with their parameters, points, costs and flags.

The rows (ID, NAME, DESC, category, parameter IDs and names in document order, band and delay lists,
the physical and network I/O flags, the single-MIPS group of the AEC) are the catalogue's fixed data;
ranges, defaults, points and costs are authored here.

Costs: an instance with n channel units costs BASE + FIRST_CH + (n - 1) * ADD_CH of each resource (MIPS,
DM data memory, PM program memory, EM external memory). The unit of MIPS is the processors' MAX_MIPS
unit, in which one biquad section of one channel costs 520. The channel units n of a module with bands are
its channels times its bands (a 16-channel 8-band loudspeaker manager counts 128). A mid-size processor
(412500) runs a 16 x 16 design with input EQ, dynamics, a matrix, delays and loudspeaker management; two
16-channel loudspeaker managers with feedback suppression on eight microphones exceed it.
"""

from libxml import Element, IO, definition
from tables.dsp_parameters import (
    ACTION, ATTACK, BANDWIDTH, CONTROL_VALUE, COUNT, DEPTH, EXPANDER_RATIO, FEEDBACK_TYPES, FILTER_TYPE,
    FREQUENCY, GAIN, HOLD, Kind, LEVEL_EQ, LEVEL_GEQ, METER, MUTE, NORMAL_INVERTED, PERCENT,
    POLARITY, RAMP_TYPES, RATIO, REDUCTION_METER, RELEASE, SECONDS, SENSITIVITY, SLOPE_24, SLOPE_48, STATE,
    SWITCH, THRESHOLD, choice, db, hz, parameter_attributes)

MODULE, CHANNEL, AUX, AUX_CHNL0, CHANNEL_AUX = 1, 2, 3, 4, 5

# Point types of a schematic.
AUDIO, LOGIC, CONTROL = 0, 1, 6

UP_TO_32 = list(range(1, 17)) + [24, 32]
UP_TO_16 = list(range(1, 17))
UP_TO_8 = list(range(1, 9))
TWO_TO_32 = list(range(2, 17)) + [24, 32]
TWO_TO_16 = list(range(2, 17))
TWO_TO_8 = list(range(2, 9))


def p(pid, name, kind, policy=CHANNEL, **overrides):
    return (pid, name, kind, policy, overrides)


# ---- points -------------------------------------------------------------------------------------------

def channels(in_label="Input", out_label="Output", counts=UP_TO_32, point_type=AUDIO):
    """One input and one output per channel, the same number of each."""
    return (IO(same_input_output=True).point(1, point_type, "in", in_label)
            .point(2, point_type, "out", out_label).input_choices(counts).output_choices(counts))


def channels_with(extra_group0, in_label="Input", out_label="Output", counts=UP_TO_32):
    io = channels(in_label, out_label, counts)
    for point_type, direction, labels in extra_group0:
        io.point(0, point_type, direction, *labels)
    return io


def inputs_only(label, counts, point_type=AUDIO):
    return IO().point(1, point_type, "in", label).input_choices(counts)


def outputs_only(label, counts, point_type=AUDIO):
    return IO().point(2, point_type, "out", label).output_choices(counts)


def many_to_one(in_label, out_labels, counts, point_type=AUDIO, out_type=None):
    io = IO().point(1, point_type, "in", in_label).input_choices(counts)
    return io.point(0, point_type if out_type is None else out_type, "out", *out_labels)


def fixed(*points):
    io = IO()
    for point_type, direction, labels in points:
        io.point(0, point_type, direction, *labels)
    return io


def automixer():
    return (IO().point(1, AUDIO, "in", "Input").point(1, AUDIO, "out", "Direct Out")
            .point(0, AUDIO, "out", "Mix Out").input_choices(TWO_TO_32))


def matrix(counts=UP_TO_32):
    return (IO(same_input_output=False).point(1, AUDIO, "in", "Input").point(2, AUDIO, "out", "Output")
            .input_choices(counts).output_choices(counts))


# ---- module rows ----------------------------------------------------------------------------------------

class Module:
    def __init__(self, ident, name, desc, category, params, io=None, mips=(0, 0, 0), dm=(0, 0, 0),
                 pm=(0, 0, 0), em=(0, 0, 0), bands=None, delays=None, hidden=False, **flags):
        self.ident, self.name, self.desc, self.category = ident, name, desc, category
        self.params, self.io = params, io
        self.costs = (mips, dm, pm, em)
        self.bands, self.delays, self.hidden = bands, delays, hidden
        self.flags = flags


M = Module

DELAY_LENGTHS_MS = {1001: 10, 1002: 50, 1003: 100, 1004: 500, 1005: 1000, 1006: 2000}
SAMPLES_PER_MS = 48


def delay_module(ident, name, desc, length_ms):
    samples = length_ms * SAMPLES_PER_MS
    return M(ident, name, desc, "DELAYS", [
        p(0, "Delay", Kind(0, length_ms * 100, 0, 1, "ms", 2, mini="dial", inc=True), CHANNEL_AUX),
        p(61, "Bypass", SWITCH, MODULE),
    ], channels(counts=UP_TO_16), mips=(60, 90, 90), dm=(6, 4, 4), em=(0, samples, samples),
        delays=list(range(1, 9)), IS_USE_AUX=True)


def logic_gate(ident, name, desc):
    return M(ident, name, desc, "LOGICS", [], many_to_one("Input", ["Output"], TWO_TO_8, LOGIC),
             mips=(8, 6, 2), dm=(2, 1, 1))


def button(ident, name, desc, params):
    return M(ident, name, desc, "LOGICS", params, outputs_only("Output", UP_TO_16, LOGIC),
             mips=(10, 6, 3), dm=(2, 2, 1), IS_SIGNAL_SOURCE=True)


INPUT_PARAMS = [p(0, "Gain", GAIN), p(1, "Mute", MUTE), p(2, "Polarity", POLARITY), p(5, "Meter", METER)]
OUTPUT_PARAMS = [p(0, "Gain", GAIN), p(1, "Mute", MUTE), p(2, "Polarity", POLARITY), p(3, "Meter", METER)]

COMPRESSOR_PARAMS = [
    p(0, "Threshold", THRESHOLD, MODULE, default=db(-10)),
    p(1, "Attack Time", ATTACK, MODULE),
    p(2, "Release Time", RELEASE, MODULE),
    p(3, "Ratio", RATIO, MODULE),
    p(4, "Meter", REDUCTION_METER),
]
EXPANDER_PARAMS = [
    p(0, "Threshold", THRESHOLD, MODULE, default=db(-40)),
    p(1, "Attack Time", ATTACK, MODULE, default=10),
    p(2, "Release Time", RELEASE, MODULE),
    p(3, "Ratio", EXPANDER_RATIO, MODULE),
    p(4, "Meter", REDUCTION_METER),
    p(61, "Bypass", SWITCH, MODULE),
]
FILTER_PARAMS_24 = lambda f: [p(0, "Type", FILTER_TYPE, MODULE), p(1, "Frequency", FREQUENCY, MODULE, default=hz(f)),
                              p(2, "Slope", SLOPE_24, MODULE), p(61, "Bypass", SWITCH, MODULE)]
FILTER_PARAMS_48 = lambda f: [p(0, "Type", FILTER_TYPE, MODULE), p(1, "Frequency", FREQUENCY, MODULE, default=hz(f)),
                              p(2, "Slope", SLOPE_48, MODULE), p(61, "Bypass", SWITCH, MODULE)]

AUTOMIX_CHANNEL = [
    ("Input Gain", GAIN, {}), ("Input Mute", MUTE, {}), ("Manual ON", SWITCH, {}),
    ("Direct Output Mode", choice(["Pre Gate", "Post Gate"], 1, mini=None), {}),
    ("Priority", Kind(0, 10, 0, 1, "", 0, inc=True), {}),
]

ANC_COMMON = [
    p(0, "Max Gain", Kind(0, db(20), db(10), 100, "dB", 3, mini="dial", inc=True), MODULE),
    p(1, "Min Gain", Kind(db(-20), 0, db(-10), 100, "dB", 3, mini="dial", inc=True), MODULE),
    p(2, "Gain-Sense Ratio", Kind(1, 30, 10, 1, "", 1, inc=True), MODULE),
    p(3, "Speed", choice(["Slow", "Medium", "Fast"], 1, mini=None), MODULE),
    p(4, "Gap Threshold", THRESHOLD, MODULE, lo=db(-60), hi=0, default=db(-30)),
    p(5, "Gap Time", Kind(50, 2000, 300, 1, "ms", 0, inc=True), MODULE),
    p(6, "Gap Interval", Kind(1, 60, 5, 1, "s", 0, inc=True), MODULE),
    p(7, "Averaging Count", Kind(1, 32, 4, 1, "", 0, inc=True), MODULE),
    p(8, "Ambient Level", METER, MODULE, modtype=9),
]

THD_STATUS = choice(["Idle", "Running", "Pass", "Fail"], modtype=1, mini=None)
THD_THRESHOLD = Kind(0, 10000, 100, 1, "%", 2, inc=True)

CONTROL_POLARITY = choice(NORMAL_INVERTED, mini=None)


def selection_texts(word, count):
    return ["None"] + ["%s %d" % (word, i) for i in range(1, count + 1)]


MODULES = [
    # ---- AUDIO_METERS, SIGNALS -------------------------------------------------------------------------
    M(1, "RMSMtr_0", "RMS Meter", "AUDIO_METERS", [p(0, "Meter", METER)], inputs_only("Input", UP_TO_32),
      mips=(40, 90, 90), dm=(4, 3, 3)),
    M(5, "Level__0", "Gain", "SIGNALS", [p(0, "Gain", GAIN)], channels(), mips=(161, 0, 120), dm=(6, 5, 5)),
    M(6, "Mute___0", "Mute", "SIGNALS", [p(0, "Mute", MUTE)], channels(), mips=(80, 0, 60), dm=(4, 2, 2)),
    M(7, "Pol____0", "Polarity", "SIGNALS", [p(0, "Invert", POLARITY)], channels(), mips=(80, 0, 60),
      dm=(4, 2, 2)),
    M(120, "Trim___0", "Gain (Relative)", "SIGNALS", [
        p(0, "Gain", GAIN), p(1, "Mute", MUTE),
        p(2, "Gain Step", Kind(100, db(12), db(1), 100, "dB", 3, inc=True), MODULE),
        p(3, "Increment", ACTION, MODULE), p(4, "Decrement", ACTION, MODULE),
        p(5, "Max Gain", GAIN, MODULE), p(6, "Min Gain", GAIN, MODULE, default=db(-60)),
    ], channels(), mips=(180, 0, 130), dm=(8, 6, 6)),

    # ---- DYNAMICS ----------------------------------------------------------------------------------------
    M(9, "Comp___0", "Compressor", "DYNAMICS", COMPRESSOR_PARAMS + [p(61, "Bypass", SWITCH, MODULE)],
      channels(), mips=(2771, 0, 2771), dm=(6, 13, 13)),
    M(10, "Expand_0", "Expander", "DYNAMICS", EXPANDER_PARAMS, channels(), mips=(2650, 0, 2650), dm=(6, 13, 13)),
    M(31, "Ducker_0", "Ducker", "DYNAMICS", [
        p(0, "Threshold", THRESHOLD, MODULE, default=db(-30)),
        p(1, "Depth", DEPTH, MODULE),
        p(2, "Attack Time", ATTACK, MODULE, default=100),
        p(3, "Hold Time", HOLD, MODULE, default=500),
        p(4, "Release Time", RELEASE, MODULE, default=1000),
        p(5, "Attenuation", REDUCTION_METER, MODULE, lo=-800),
    ], channels_with([(AUDIO, "in", ["Duck Input"])]), mips=(2900, 0, 2400), dm=(8, 14, 14)),
    M(34, "Limit__0", "Peak Limiter", "DYNAMICS", [
        p(0, "Threshold", THRESHOLD, MODULE),
        p(1, "Release Time", RELEASE, MODULE, default=100),
        p(2, "Meter", REDUCTION_METER),
        p(61, "Bypass", SWITCH, MODULE),
    ], channels(), mips=(1800, 0, 1800), dm=(6, 10, 10)),
    M(51, "AGC____0", "Auto Gain Control", "DYNAMICS", [
        p(0, "Target Output Level", THRESHOLD, MODULE, lo=db(-40), hi=0, default=db(-20)),
        p(1, "Detection Threshold", THRESHOLD, MODULE, lo=db(-80), hi=db(-20), default=db(-50)),
        p(2, "Response Time", Kind(10, 10000, 1000, 1, "ms", 0, inc=True), MODULE),
        p(3, "Recovery Time", Kind(100, 30000, 3000, 1, "ms", 0, inc=True), MODULE),
        p(4, "Ratio", RATIO, MODULE, default=1),
        p(5, "Contour", SWITCH, MODULE, default=1),
        p(6, "Noise Threshold", THRESHOLD, MODULE, lo=db(-90), hi=db(-30), default=db(-60)),
        p(7, "Leakage Enable", SWITCH, MODULE),
        p(8, "Leakage Time", Kind(1, 600, 30, 1, "s", 0, inc=True), MODULE),
        p(9, "Active Ratio", Kind(db(-30), db(30), 0, 100, "dB", 3, modtype=1)),
        p(10, "In Meter", METER),
        p(11, "Out Meter", METER),
    ], channels(counts=UP_TO_16), mips=(4200, 0, 4200), dm=(10, 24, 24), pm=(120, 0, 0)),
    M(70, "SPLGS__0", "ANC- Gap Sensing", "DYNAMICS", ANC_COMMON + [
        p(9, "Update Gain", ACTION, MODULE),
        p(10, "Acquire Threshold", THRESHOLD, MODULE, lo=db(-60), hi=0, default=db(-40)),
        p(11, "Gain", Kind(db(-20), db(20), 0, 100, "dB", 3, modtype=9), MODULE),
        p(12, "Sense Input Level", METER, MODULE),
    ], channels_with([(AUDIO, "in", ["Sense In"])], counts=UP_TO_8), mips=(5200, 3100, 1200), dm=(40, 20, 12),
        pm=(150, 0, 0)),
    M(77, "NG_____0", "Noise Gate", "DYNAMICS", [
        p(0, "Threshold", THRESHOLD, MODULE, lo=db(-90), hi=0, default=db(-60)),
        p(1, "Attack Time", ATTACK, MODULE, default=10),
        p(2, "Release Time", RELEASE, MODULE),
        p(3, "Depth", DEPTH, MODULE, default=db(-60)),
        p(4, "Hold Time", HOLD, MODULE),
    ], channels(), mips=(2400, 0, 2400), dm=(6, 12, 12)),
    M(113, "SCComp_0", "Side Chain Compressor", "DYNAMICS", COMPRESSOR_PARAMS + [
        p(5, "Knee Span", Kind(0, db(20), db(6), 100, "dB", 3, inc=True), MODULE),
        p(61, "Bypass", SWITCH, MODULE),
    ], channels_with([(AUDIO, "in", ["Side Chain"])]), mips=(3000, 0, 2771), dm=(8, 13, 13)),
    M(114, "SCExp__0", "Side Chain Expander", "DYNAMICS", EXPANDER_PARAMS,
      channels_with([(AUDIO, "in", ["Side Chain"])]), mips=(2900, 0, 2650), dm=(8, 13, 13)),

    # ---- MIXERS ------------------------------------------------------------------------------------------
    M(11, "MatrixM0", "Matrix Mixer", "MIXERS", [
        p(0, "Input Gain", GAIN), p(1, "Input Mute", MUTE),
        p(2, "Output Gain", GAIN, AUX_CHNL0), p(3, "Output Mute", MUTE, AUX_CHNL0),
        p(4, "Gain", GAIN, CHANNEL_AUX), p(5, "Mute", MUTE, CHANNEL_AUX, default=1),
    ], matrix(), mips=(300, 200, 1100), dm=(8, 12, 12), IS_USE_AUX=True),
    M(39, "Router_0", "Input Selector", "MIXERS", [
        p(0, "Connect", choice(selection_texts("Input", 32), 1), MODULE),
    ], many_to_one("Input", ["Output"], TWO_TO_32), mips=(60, 40, 30), dm=(4, 2, 2)),
    M(41, "GATEAM_0", "Gating Auto Mixer", "MIXERS", [
        p(0, "Output Gain", GAIN, MODULE), p(1, "Output Mute", MUTE, MODULE),
        p(2, "Hold Time", HOLD, MODULE, default=500),
        p(3, "Off Gain", DEPTH, MODULE),
        p(4, "Mic ON Mode", choice(["Last Mic Off", "Last Mic On"], 1), MODULE),
        p(5, "NOM Limits", Kind(1, 32, 4, 1, "", 0, inc=True), MODULE),
        p(6, "NOMA", SWITCH, MODULE, default=1),
        p(7, "NOM", COUNT, MODULE, hi=32, modtype=1),
    ] + [p(8 + i, n, k, CHANNEL, **o) for i, (n, k, o) in enumerate(AUTOMIX_CHANNEL)] + [
        p(13, "Sensitivity", SENSITIVITY),
        p(14, "Meter", METER),
        p(15, "Auto Gain", REDUCTION_METER, lo=-800),
    ], automixer(), mips=(1200, 1500, 1500), dm=(20, 18, 18), pm=(150, 0, 0)),
    M(42, "GAINSAM0", "Gain Sharing Auto Mixer", "MIXERS", [
        p(0, "Output Gain", GAIN, MODULE), p(1, "Output Mute", MUTE, MODULE),
        p(2, "Response Time", Kind(10, 5000, 100, 1, "ms", 0, inc=True), MODULE),
        p(3, "Slope", Kind(10, 30, 20, 1, "", 1, inc=True), MODULE),
    ] + [p(4 + i, n, k, CHANNEL, **o) for i, (n, k, o) in enumerate(AUTOMIX_CHANNEL)] + [
        p(9, "Meter", METER),
        p(10, "Auto Gain", REDUCTION_METER, lo=-800),
    ], automixer(), mips=(1000, 1300, 1300), dm=(16, 16, 16), pm=(120, 0, 0)),
    M(58, "LrMix__0", "LR Mixer", "MIXERS", [
        p(0, "Left Gain", GAIN, MODULE), p(1, "Left Mute", MUTE, MODULE),
        p(2, "Right Gain", GAIN, MODULE), p(3, "Right Mute", MUTE, MODULE),
        p(4, "Input Gain", GAIN), p(5, "Input Mute", MUTE), p(6, "Polarity", POLARITY),
        p(7, "Right Ratio", PERCENT),
    ], many_to_one("Input", ["Left", "Right"], UP_TO_32), mips=(200, 300, 300), dm=(8, 8, 8)),
    M(59, "LcrMix_0", "LCR Mixer", "MIXERS", [
        p(0, "Left Gain", GAIN, MODULE), p(1, "Left Mute", MUTE, MODULE),
        p(2, "Center Gain", GAIN, MODULE), p(3, "Center Mute", MUTE, MODULE),
        p(4, "Right Gain", GAIN, MODULE), p(5, "Right Mute", MUTE, MODULE),
        p(6, "Input Gain", GAIN), p(7, "Input Mute", MUTE), p(8, "Polarity", POLARITY),
        p(9, "Center Pan", PERCENT), p(10, "L/R Pan", PERCENT),
    ], many_to_one("Input", ["Left", "Center", "Right"], UP_TO_32), mips=(280, 420, 420), dm=(10, 10, 10)),
    M(60, "PriSel_0", "Priority Selector", "MIXERS", [
        p(0, "Threshold Enable", SWITCH, MODULE, default=1),
        p(1, "Threshold", THRESHOLD, MODULE, default=db(-40)),
        p(2, "Hold Time", HOLD, MODULE, default=1000),
        p(3, "Mute", MUTE, MODULE),
        p(4, "Channel Selected", COUNT, MODULE, hi=16, modtype=9),
        p(5, "ON/OFF", SWITCH, default=1),
        p(6, "Priority", Kind(1, 16, 1, 1, "", 0, inc=True)),
        p(7, "Signal", STATE),
    ], many_to_one("Input", ["Output"], TWO_TO_16), mips=(400, 350, 350), dm=(10, 8, 8)),
    M(62, "Summer_0", "Summer", "MIXERS", [], many_to_one("Input", ["Sum"], TWO_TO_32),
      mips=(40, 60, 60), dm=(4, 1, 1)),
    M(79, "OutSel_0", "Output Selector", "MIXERS", [
        p(0, "Output", choice(selection_texts("Output", 32), 1), MODULE),
    ], IO().point(0, AUDIO, "in", "Input").point(2, AUDIO, "out", "Output").output_choices(TWO_TO_32),
        mips=(60, 40, 30), dm=(4, 2, 2)),
    M(112, "MM_IOP_0", "Mono Mixer", "MIXERS", [
        p(0, "Input Gain", GAIN), p(1, "Input Mute", MUTE), p(2, "Input Polarity", POLARITY),
        p(3, "Output Gain", GAIN, MODULE), p(4, "Output Mute", MUTE, MODULE),
        p(5, "Output Polarity", POLARITY, MODULE),
        p(6, "Gain", GAIN), p(7, "Mute", MUTE),
    ], many_to_one("Input", ["Output"], TWO_TO_32), mips=(220, 260, 260), dm=(8, 9, 9)),

    # ---- EQUALIZERS --------------------------------------------------------------------------------------
    M(12, "GEQ____0", "Graphic Equalizer", "EQUALIZERS", [
        p(0, "EQ Level", LEVEL_GEQ, AUX), p(1, "ByPass", SWITCH, AUX), p(61, "Module Bypass", SWITCH, MODULE),
    ], channels(counts=UP_TO_16), mips=(50, 520, 520), dm=(6, 21, 21), bands=[10, 15, 31],
        IS_USE_AUX=True, IS_MULTI_FREQUENCY=True),
    M(13, "PEQ____0", "Parametric Equalizer", "EQUALIZERS", [
        p(0, "EQ Level", LEVEL_EQ, AUX), p(1, "Frequency", FREQUENCY, AUX), p(2, "Bandwidth", BANDWIDTH, AUX),
        p(3, "ByPass", SWITCH, AUX), p(61, "Module Bypass", SWITCH, MODULE),
    ], channels(), mips=(50, 520, 520), dm=(6, 21, 21), bands=list(range(1, 9)),
        IS_USE_AUX=True, IS_MULTI_FREQUENCY=True),
    M(14, "HSF____0", "High Shelf Filter", "EQUALIZERS", [
        p(0, "EQ Level", LEVEL_EQ, MODULE), p(1, "Frequency", FREQUENCY, MODULE, default=hz(8000)),
        p(2, "Bandwidth", BANDWIDTH, MODULE), p(61, "ByPass", SWITCH, MODULE),
    ], channels(), mips=(50, 520, 520), dm=(6, 21, 21)),
    M(15, "LSF____0", "Low Shelf Filter", "EQUALIZERS", [
        p(0, "EQ Level", LEVEL_EQ, MODULE), p(1, "Frequency", FREQUENCY, MODULE, default=hz(100)),
        p(2, "Bandwidth", BANDWIDTH, MODULE), p(61, "ByPass", SWITCH, MODULE),
    ], channels(), mips=(50, 520, 520), dm=(6, 21, 21)),
    M(16, "APF1___0", "All Pass Filter: First Order", "EQUALIZERS", [
        p(0, "Frequency", FREQUENCY, MODULE),
        p(1, "Degree", Kind(0, 180, 90, 1, "Deg", 0, inc=True), MODULE),
        p(2, "Bypass", SWITCH, MODULE),
    ], channels(), mips=(40, 300, 300), dm=(6, 12, 12)),
    M(17, "APF2___0", "All Pass Filter: Second Order", "EQUALIZERS", [
        p(0, "Frequency", FREQUENCY, MODULE), p(1, "Bandwidth", BANDWIDTH, MODULE),
        p(2, "Bypass", SWITCH, MODULE),
    ], channels(), mips=(50, 520, 520), dm=(6, 21, 21)),
    M(111, "LSMGT__0", "Loudspeaker Management", "EQUALIZERS", [
        p(0, "Delay Bypass", SWITCH), p(1, "HPF Bypass", SWITCH), p(2, "LPF Bypass", SWITCH),
        p(3, "PEQ Bypass", SWITCH), p(4, "Compressor Bypass", SWITCH), p(5, "Main Bypass", SWITCH, MODULE),
        p(7, "Delay", Kind(0, 10000, 0, 1, "ms", 2, mini="dial", inc=True)),
        p(8, "HPF Type", FILTER_TYPE), p(9, "HPF Frequency", FREQUENCY, default=hz(40)),
        p(10, "HPF Slope", SLOPE_48),
        p(11, "LPF Type", FILTER_TYPE), p(12, "LPF Frequency", FREQUENCY, default=hz(20000)),
        p(13, "LPF Slope", SLOPE_48),
        p(14, "PEQ Level", LEVEL_EQ, CHANNEL_AUX), p(15, "PEQ Frequency", FREQUENCY, CHANNEL_AUX),
        p(16, "PEQ Bandwidth", BANDWIDTH, CHANNEL_AUX),
        p(17, "Polarity", POLARITY), p(18, "Gain", GAIN),
        p(19, "Threshold", THRESHOLD), p(20, "Attack Time", ATTACK), p(21, "Release Time", RELEASE),
        p(22, "Ratio", RATIO), p(23, "Meter", METER), p(24, "Mute", MUTE),
    ], channels(counts=UP_TO_16), mips=(4000, 1100, 1100), dm=(20, 8, 8), em=(0, 600, 600), pm=(100, 0, 0),
        bands=[8], IS_USE_AUX=True, IS_MULTI_FREQUENCY=True),

    # ---- FILTERS -----------------------------------------------------------------------------------------
    M(18, "HPF24__0", "High Pass Filter: 6-24 dB/Oct", "FILTERS", FILTER_PARAMS_24(100), channels(),
      mips=(50, 1040, 1040), dm=(6, 24, 24)),
    M(19, "LPF24__0", "Low Pass Filter: 6-24 dB/Oct", "FILTERS", FILTER_PARAMS_24(10000), channels(),
      mips=(50, 1040, 1040), dm=(6, 24, 24)),
    M(20, "HPF48__0", "High Pass Filter: 6-48 dB/Oct", "FILTERS", FILTER_PARAMS_48(100), channels(),
      mips=(50, 2080, 2080), dm=(6, 44, 44)),
    M(21, "LPF48__0", "Low Pass Filter: 6-48 dB/Oct", "FILTERS", FILTER_PARAMS_48(10000), channels(),
      mips=(50, 2080, 2080), dm=(6, 44, 44)),
    M(32, "AFS____0", "Auto Feedback Suppression", "FILTERS", [
        p(0, "Threshold", THRESHOLD, MODULE, lo=db(-60), hi=0, default=db(-20)),
        p(1, "Sensitivity", SENSITIVITY, MODULE),
        p(2, "Max. Depth", DEPTH, MODULE, lo=db(-30), default=db(-12)),
        p(3, "Notch Depth Step Size", Kind(500, 6000, 3000, 500, "dB", 3, inc=True), MODULE),
        p(4, "Def. Bandwidth", BANDWIDTH, MODULE, lo=10, hi=1000, default=100),
        p(5, "Recycle Enable", SWITCH, MODULE, default=1),
        p(6, "Recycle Delay", Kind(1, 3600, 600, 1, "s", 0, inc=True), MODULE),
        p(7, "Type", choice(FEEDBACK_TYPES, 2, mini=None), AUX),
        p(8, "Level", LEVEL_EQ, AUX, hi=0, modtype=9),
        p(9, "Frequency", FREQUENCY, AUX, modtype=9),
        p(10, "Bandwidth", BANDWIDTH, AUX, lo=10, hi=1000, default=100, modtype=9),
        p(11, "Level - Fixed", LEVEL_EQ, AUX, hi=0),
        p(12, "Frequency - Fixed", FREQUENCY, AUX),
        p(13, "Bandwidth - Fixed", BANDWIDTH, AUX, lo=10, hi=1000, default=100),
        p(62, "Bypass", SWITCH, MODULE),
    ], channels(counts=UP_TO_8), mips=(12000, 1500, 1500), dm=(60, 40, 40), pm=(200, 0, 0), bands=[8],
        IS_USE_AUX=True, IS_MULTI_FREQUENCY=True),

    # ---- GENERATORS --------------------------------------------------------------------------------------
    M(27, "Sine___0", "Sine Tone", "GENERATORS", [
        p(0, "Gain", GAIN, MODULE, default=db(-20)), p(1, "Mute", MUTE, MODULE, default=1),
        p(2, "Frequency", FREQUENCY, MODULE),
    ], outputs_only("Output", UP_TO_8), mips=(300, 20, 20), dm=(6, 2, 2), IS_SIGNAL_SOURCE=True),
    M(28, "Sweep__0", "Sine Sweep", "GENERATORS", [
        p(0, "Gain", GAIN, MODULE, default=db(-20)), p(1, "Mute", MUTE, MODULE, default=1),
        p(2, "Begin Frequency", FREQUENCY, MODULE, default=hz(20)),
        p(3, "End Frequency", FREQUENCY, MODULE, default=hz(20000)),
        p(4, "Sweep Time", SECONDS, MODULE),
        p(5, "Repeat", SWITCH, MODULE, default=1),
        p(6, "ReStart", ACTION, MODULE),
    ], outputs_only("Output", UP_TO_8), mips=(400, 20, 20), dm=(8, 2, 2), IS_SIGNAL_SOURCE=True),
    M(29, "White__0", "White Noise", "GENERATORS", [
        p(0, "Gain", GAIN, MODULE, default=db(-20)), p(1, "Mute", MUTE, MODULE, default=1),
    ], outputs_only("Output", UP_TO_8), mips=(250, 20, 20), dm=(6, 2, 2), IS_SIGNAL_SOURCE=True),
    M(30, "Pink___0", "Pink Noise", "GENERATORS", [
        p(0, "Gain", GAIN, MODULE, default=db(-20)), p(1, "Mute", MUTE, MODULE, default=1),
    ], outputs_only("Output", UP_TO_8), mips=(600, 20, 20), dm=(10, 2, 2), IS_SIGNAL_SOURCE=True),

    # ---- OTHERS ------------------------------------------------------------------------------------------
    M(55, "CANEC480", "AEC", "OTHERS", [
        p(0, "EC Enable", SWITCH, default=1), p(1, "NR Enable", SWITCH, default=1),
        p(2, "DCF Enable", SWITCH, default=1),
        p(3, "NR Level", choice(["Low", "Medium", "High"], 1, mini=None)),
        p(4, "DTER Level", choice(["Low", "Medium", "High"], 1, mini=None)),
        p(5, "CNG Enable", SWITCH, default=1),
        p(6, "CNG Level", THRESHOLD, lo=db(-90), hi=db(-40), default=db(-70)),
        p(7, "Delay", Kind(0, 500, 0, 1, "ms", 0, inc=True), MODULE),
        p(8, "Reset", ACTION, MODULE),
    ], IO().point(1, AUDIO, "in", "Mic In").point(1, AUDIO, "out", "Output").point(0, AUDIO, "in", "Reference")
        .input_choices([1, 2, 4, 8]),
        mips=(60000, 25000, 25000), dm=(600, 420, 420), pm=(400, 0, 0), em=(0, 96000, 96000),
        SINGLE_MIPS=True, SINGLE_MIPS_GROUP=55, LIMITED_OBJ=True, LIMITED_OBJ_COUNT=1),

    # ---- CONTROLS ----------------------------------------------------------------------------------------
    M(86, "VCA____0", "Voltage Controlled Amp", "CONTROLS", [
        p(0, "Max Gain", GAIN, MODULE), p(1, "Mute", MUTE, MODULE),
    ], channels_with([(CONTROL, "in", ["Control"])]), mips=(170, 0, 130), dm=(6, 5, 5)),
    M(87, "CFADER_0", "Control Fader", "CONTROLS", [p(0, "Level", CONTROL_VALUE, MODULE)],
      fixed((CONTROL, "out", ["Control Out"])), mips=(10, 0, 0), dm=(2, 0, 0), IS_SIGNAL_SOURCE=True),
    M(93, "CRAMP__0", "Control Ramp", "CONTROLS", [
        p(0, "Threshold", CONTROL_VALUE, MODULE, default=500),
        p(1, "Up Rate", Kind(1, 1000, 100, 1, "%/s", 0, inc=True), MODULE),
        p(2, "Down Rate", Kind(1, 1000, 100, 1, "%/s", 0, inc=True), MODULE),
        p(3, "Ramp Type", choice(RAMP_TYPES, 0, mini=None), MODULE),
    ], fixed((CONTROL, "in", ["Control In"]), (CONTROL, "out", ["Control Out"])), mips=(20, 0, 0), dm=(4, 0, 0)),
    M(94, "CINVERT0", "Control Inverter", "CONTROLS", [],
      channels("Control In", "Control Out", UP_TO_8, CONTROL), mips=(6, 4, 4), dm=(2, 1, 1)),
    M(96, "CRDET__0", "Control Range Detector", "CONTROLS", [
        p(0, "Range High Value", CONTROL_VALUE, MODULE, default=800),
        p(1, "Range Low Value", CONTROL_VALUE, MODULE, default=200),
        p(2, "In Range Output Level", CONTROL_VALUE, MODULE, default=1000),
        p(3, "Out of Range Output Level", CONTROL_VALUE, MODULE, default=0),
    ], fixed((CONTROL, "in", ["Control In"]), (CONTROL, "out", ["Control Out"])), mips=(12, 0, 0), dm=(4, 0, 0)),
    M(99, "CMETER_0", "Control Meter", "CONTROLS", [p(0, "Meter", CONTROL_VALUE, MODULE, modtype=1)],
      fixed((CONTROL, "in", ["Control In"])), mips=(6, 0, 0), dm=(2, 0, 0)),
    M(100, "CAUDCV_0", "Audio Signal to Control", "CONTROLS", [
        p(1, "Linear/Log Mode", choice(["Linear", "Log"], 1, mini=None), MODULE),
        p(2, "Response Time", Kind(10, 5000, 100, 1, "ms", 0, inc=True), MODULE),
        p(3, "Audio Range High", THRESHOLD, MODULE),
        p(4, "Audio Range Low", THRESHOLD, MODULE, default=db(-60)),
    ], IO().point(1, AUDIO, "in", "Audio In")
        .point(2, CONTROL, "out", "Control Out").input_choices(UP_TO_8).output_choices(UP_TO_8),
        mips=(120, 0, 90), dm=(6, 4, 4)),
    M(103, "LOGMUTE0", "Logic Controlled Mute", "CONTROLS", [],
      channels_with([(LOGIC, "in", ["Mute"])]), mips=(80, 0, 60), dm=(4, 2, 2)),
    M(104, "CTOLOG_0", "Control to Logic", "CONTROLS", [
        p(0, "Threshold ON", CONTROL_VALUE, MODULE, default=600),
        p(1, "Threshold OFF", CONTROL_VALUE, MODULE, default=400),
        p(2, "Output Polarity", CONTROL_POLARITY, MODULE),
    ], fixed((CONTROL, "in", ["Control In"]), (LOGIC, "out", ["Logic Out"])), mips=(8, 0, 0), dm=(3, 0, 0)),
    M(105, "LOGTOC_0", "Logic to Control", "CONTROLS", [
        p(0, "ON Value", CONTROL_VALUE, MODULE, default=1000),
        p(1, "OFF Value", CONTROL_VALUE, MODULE, default=0),
    ], fixed((LOGIC, "in", ["Logic In"]), (CONTROL, "out", ["Control Out"])), mips=(8, 0, 0), dm=(3, 0, 0)),

    # ---- measurement modules (category HIDDEN) ------------------------------------------------------------
    M(107, "NoiseM_0", "Noise Meter", "HIDDEN", [
        p(0, "RMS", METER, MODULE), p(1, "Threshold", THRESHOLD, MODULE, lo=db(-100), default=db(-40)),
        p(2, "Reset", ACTION, MODULE), p(3, "In Meter", METER, MODULE), p(4, "Over Limit", STATE, MODULE),
    ], fixed((AUDIO, "in", ["Input"])), mips=(900, 0, 0), dm=(20, 0, 0), pm=(100, 0, 0), LIMITED_OBJ=True,
        LIMITED_OBJ_COUNT=1),
    M(108, "THDF___0", "Total Harmonic Frequency Distortion", "HIDDEN", [
        p(0, "Frequency Low", FREQUENCY, MODULE, default=hz(20)),
        p(1, "Frequency High", FREQUENCY, MODULE, default=hz(20000)),
        p(2, "Frequency Step", choice(["1/1 Oct", "1/3 Oct", "1/6 Oct", "1/12 Oct"], 1, mini=None), MODULE),
        p(3, "Threshold", THD_THRESHOLD, MODULE),
        p(4, "Start", ACTION, MODULE), p(5, "Status", THD_STATUS, MODULE),
        p(6, "# of Pass", COUNT, MODULE, modtype=1),
    ], fixed((AUDIO, "in", ["Input"]), (AUDIO, "out", ["Test Signal"])), mips=(6000, 0, 0), dm=(200, 0, 0),
        pm=(250, 0, 0), LIMITED_OBJ=True, LIMITED_OBJ_COUNT=1),
    M(109, "THDA___0", "Total Harmonic Amplitude Distortion", "HIDDEN", [
        p(0, "Amplitude Low", THRESHOLD, MODULE, default=db(-40)),
        p(1, "Amplitude High", THRESHOLD, MODULE, default=0),
        p(2, "Amplitude Step", Kind(db(1), db(20), db(6), 1000, "dB", 3, inc=True), MODULE),
        p(3, "Threshold", THD_THRESHOLD, MODULE),
        p(4, "Start", ACTION, MODULE), p(5, "Status", THD_STATUS, MODULE),
        p(6, "# of Pass", COUNT, MODULE, modtype=1),
    ], fixed((AUDIO, "in", ["Input"]), (AUDIO, "out", ["Test Signal"])), mips=(6000, 0, 0), dm=(200, 0, 0),
        pm=(250, 0, 0), LIMITED_OBJ=True, LIMITED_OBJ_COUNT=1),

    # ---- DELAYS ------------------------------------------------------------------------------------------
    delay_module(1001, "D10ms__0", "Delay 10ms", 10),
    delay_module(1002, "D50ms__0", "Delay 50ms", 50),
    delay_module(1003, "D100ms_0", "Delay 100ms", 100),
    delay_module(1004, "D500ms_0", "Delay 500ms", 500),
    delay_module(1005, "D1s____0", "Delay 1s", 1000),
    delay_module(1006, "D2s____0", "Delay 2s", 2000),

    # ---- LOGICS ------------------------------------------------------------------------------------------
    logic_gate(512, "AND____0", "AND"),
    logic_gate(513, "OR_____0", "OR"),
    M(514, "NOT____0", "NOT", "LOGICS", [], channels(counts=UP_TO_8, point_type=LOGIC), mips=(6, 4, 4),
      dm=(2, 1, 1)),
    logic_gate(515, "NAND___0", "NAND"),
    logic_gate(516, "NOR____0", "NOR"),
    logic_gate(517, "XOR____0", "XOR"),
    logic_gate(518, "XNOR___0", "XNOR"),
    M(519, "SRFF___0", "SR-FlipFlop", "LOGICS", [p(0, "State", STATE, MODULE, modtype=9)],
      fixed((LOGIC, "in", ["Set", "Reset"]), (LOGIC, "out", ["Q"])), mips=(10, 0, 0), dm=(3, 0, 0)),
    M(522, "LDELAY_0", "Delay", "LOGICS", [
        p(0, "On Time", Kind(0, 60000, 0, 1, "ms", 0, inc=True), MODULE),
        p(1, "Off Time", Kind(0, 60000, 0, 1, "ms", 0, inc=True), MODULE),
        p(2, "Bypass", SWITCH, MODULE), p(3, "State", STATE),
    ], channels(counts=UP_TO_8, point_type=LOGIC), mips=(20, 12, 12), dm=(4, 3, 3)),
    M(523, "LMETER_0", "Indicator", "LOGICS", [p(0, "State", STATE)], inputs_only("Input", UP_TO_16, LOGIC),
      mips=(6, 3, 3), dm=(2, 1, 1)),
    M(525, "LMUX___0", "Multiplexer", "LOGICS", [p(0, "Channel Selected", COUNT, MODULE, hi=8, modtype=9)],
      many_to_one("Input", ["Output"], TWO_TO_8, LOGIC), mips=(12, 6, 6), dm=(3, 1, 1)),
    M(526, "LDEMUX_0", "De-Multiplexer", "LOGICS", [p(0, "Channel Selected", COUNT, MODULE, hi=8, modtype=9)],
      IO().point(0, LOGIC, "in", "Input").point(2, LOGIC, "out", "Output").output_choices(TWO_TO_8),
      mips=(12, 6, 6), dm=(3, 1, 1)),
    M(527, "LDECODE0", "Decoder", "LOGICS", [p(0, "Decoded Selected", COUNT, MODULE, hi=8, modtype=9)],
      IO().point(0, LOGIC, "in", "Bit 0", "Bit 1", "Bit 2").point(2, LOGIC, "out", "Output")
      .output_choices(TWO_TO_8), mips=(14, 6, 6), dm=(3, 1, 1)),
    M(528, "LENCODE0", "Encoder", "LOGICS", [p(0, "Encoded Selected", COUNT, MODULE, hi=8, modtype=9)],
      IO().point(1, LOGIC, "in", "Input").point(0, LOGIC, "out", "Bit 0", "Bit 1", "Bit 2")
      .input_choices(TWO_TO_8), mips=(14, 6, 6), dm=(3, 1, 1)),
    M(529, "LCOUNT_0", "Counter", "LOGICS", [
        p(0, "Threshold", COUNT, MODULE, lo=1, default=10),
        p(1, "Force Trigger", ACTION, MODULE), p(2, "Reset", ACTION, MODULE),
        p(3, "State", STATE, MODULE), p(4, "Count", COUNT, MODULE, modtype=9),
    ], fixed((LOGIC, "in", ["Count", "Reset"]), (LOGIC, "out", ["Output"])), mips=(16, 0, 0), dm=(4, 0, 0)),
    M(530, "LDELAYH0", "Delay Hold", "LOGICS", [
        p(0, "Delay Time", Kind(0, 60000, 1000, 1, "ms", 0, inc=True), MODULE),
        p(1, "Hold Time", Kind(0, 60000, 1000, 1, "ms", 0, inc=True), MODULE),
        p(2, "Loop Mode", SWITCH, MODULE), p(3, "Allow Trigger", SWITCH, MODULE, default=1),
        p(4, "Force Trigger", ACTION, MODULE), p(5, "Reset", ACTION, MODULE),
        p(6, "Delay State", STATE, MODULE), p(7, "Hold State", STATE, MODULE),
    ], fixed((LOGIC, "in", ["Trigger"]), (LOGIC, "out", ["Output"])), mips=(24, 0, 0), dm=(5, 0, 0)),
    button(531, "LLATCH_0", "Latch Button", [p(0, "ON", SWITCH), p(1, "Inverse", SWITCH, MODULE)]),
    button(532, "LMOMENT0", "Momentary Button", [p(0, "ON", SWITCH, modtype=8), p(1, "Inverse", SWITCH, MODULE)]),
    button(533, "LRADIO_0", "Radio Button", [
        p(0, "Button", choice(["Button %d" % i for i in range(1, 17)], 0), MODULE),
        p(1, "Inverse", SWITCH, MODULE)]),
    button(534, "LMOHOLD0", "Momentary Button (with Hold Time)", [
        p(0, "ON", SWITCH, modtype=8), p(1, "Inverse", SWITCH, MODULE),
        p(2, "Hold Time", HOLD, MODULE, default=500)]),

    # ---- modules hidden by HIDDEN="TRUE" -------------------------------------------------------------------
    M(66000, "GENERIC0", "Generic DSP Component 1", "OTHERS", [], None, mips=(1, 0, 0), dm=(1, 0, 0),
      hidden=True, ALLOW_ADD_USER=False),
    M(65534, "DSP_IN_0", "User DSP Input", "OTHRES", [], outputs_only("Input", UP_TO_32), mips=(1, 0, 0),
      dm=(1, 0, 0), hidden=True, USER_DEFINED=True, ALLOW_ADD_USER=False, IS_SIGNAL_SOURCE=True),
    M(65533, "DSP_OUT0", "User DSP Output", "OTHRES", [], inputs_only("Output", UP_TO_32), mips=(1, 0, 0),
      dm=(1, 0, 0), hidden=True, USER_DEFINED=True, ALLOW_ADD_USER=False, IS_SIGNAL_OUTPUT=True),
    M(65532, "USERDSP0", "User DSP Component", "OTHRES", [], channels(), mips=(1, 0, 0), dm=(1, 0, 0),
      hidden=True, USER_DEFINED=True, ALLOW_ADD_USER=False),
    M(65531, "ANALOG_0", "Device Hardware Component", "OTHRES", [
        p(0, "Phantom Power", SWITCH, modtype=4),
        p(1, "Mic Enable", choice(["Line", "Mic"], 0), modtype=3),
        p(2, "Input Select", choice(["Analog", "Digital"], 0, mini=None), modtype=4),
    ], None, mips=(1, 0, 0), dm=(1, 0, 0), hidden=True, USER_DEFINED=True, ALLOW_ADD_USER=False),
    M(65530, "SYSTEM_0", "Device System Component", "OTHRES", [
        p(5, "Mic Gain", Kind(0, db(60), 0, 1000, "dB", 3, modtype=3, mini="dial", inc=True)),
        p(9, "System MIPs", Kind(0, 1000, 0, 1, "%", 1, modtype=1), MODULE),
    ], None, mips=(1, 0, 0), dm=(1, 0, 0), hidden=True, USER_DEFINED=True, ALLOW_ADD_USER=False),
    M(65529, "CPU____0", "Device CPU Component", "OTHRES", [
        p(0, "Preset Number", Kind(0, 69, 0, 1, "", 0, modtype=7, mini="both", inc=True), MODULE),
        p(6, "Update Preset", ACTION, MODULE),
    ], None, mips=(1, 0, 0), dm=(1, 0, 0), hidden=True, USER_DEFINED=True, ALLOW_ADD_USER=False),
    M(65528, "CPUTM__0", "Tonemark CPU Component", "OTHRES", [
        p(0, "Preset Number", Kind(0, 69, 0, 1, "", 0, modtype=6, mini="both", inc=True), MODULE),
        p(1, "Input", GAIN, modtype=6),
        p(2, "Aux", GAIN, modtype=6, default=db(-100)),
        p(3, "Mic Cal.", Kind(db(-20), db(20), 0, 100, "dB", 3, modtype=6, inc=True)),
        p(4, "Mic In", SWITCH, modtype=6),
        p(5, "Mute", MUTE, modtype=6),
        p(6, "Update Preset", ACTION, MODULE),
    ], None, mips=(1, 0, 0), dm=(1, 0, 0), hidden=True, USER_DEFINED=True, ALLOW_ADD_USER=False),
    M(3, "InAnlg_0", "Input", "HIDDEN", INPUT_PARAMS, outputs_only("Input", UP_TO_16), mips=(250, 0, 200),
      dm=(6, 6, 6), hidden=True, IS_PHYSICAL_IO=True, ALLOW_ADD_USER=False, IS_SIGNAL_SOURCE=True),
    M(4, "OutAnlg0", "Output", "HIDDEN", OUTPUT_PARAMS, inputs_only("Output", UP_TO_16), mips=(250, 0, 200),
      dm=(6, 6, 6), hidden=True, IS_PHYSICAL_IO=True, ALLOW_ADD_USER=False, IS_SIGNAL_OUTPUT=True),
    M(36, "ADCNG__0", "ADC Noise Gate", "DYNAMICS", [
        p(0, "Threshold", THRESHOLD, MODULE, lo=db(-90), hi=db(-30), default=db(-70)),
    ], channels(counts=UP_TO_16), mips=(300, 0, 300), dm=(4, 4, 4), hidden=True, ALLOW_ADD_USER=False),
    M(63, "InNet__0", "Network Input", "IHIDDENOS", INPUT_PARAMS, outputs_only("Network In", UP_TO_16),
      mips=(250, 0, 200), dm=(6, 6, 6), hidden=True, IS_NETWORK_IO=True, IS_PHYSICAL_IO=True,
      ALLOW_ADD_USER=False, IS_SIGNAL_SOURCE=True),
    M(64, "OutNet_0", "Network Output", "HIDDEN", OUTPUT_PARAMS, inputs_only("Network Out", UP_TO_16),
      mips=(250, 0, 200), dm=(6, 6, 6), hidden=True, IS_NETWORK_IO=True, IS_PHYSICAL_IO=True,
      ALLOW_ADD_USER=False, IS_SIGNAL_OUTPUT=True),
    M(68, "DOLBYIN0", "Dolby Input Module", "OTHERS", [
        p(0, "Source of Input", choice(["Auto", "Analog", "AES", "S/PDIF"], 0, mini=None), MODULE, modtype=2),
        p(1, "Analog Operating Mode", choice(["Pass Through", "Decode Movie", "Decode Music", "Decode Matrix"], 0,
                                             mini=None), MODULE, modtype=2),
        p(2, "AES Operating Mode", choice(["Pass Through", "Decode Movie", "Decode Music", "Decode Matrix"], 0,
                                          mini=None), MODULE, modtype=2),
        p(3, "SPDIF Operating Mode", choice(["Pass Through", "Decode Movie", "Decode Music", "Decode Matrix"], 0,
                                            mini=None), MODULE, modtype=2),
        p(6, "Channel Configuration", choice(["2/0", "3/0", "2/2", "3/2", "3/2 + LFE"], 4, mini=None), MODULE,
          modtype=2),
        p(7, "Centre Channel Width", Kind(0, 7, 3, 1, "", 0, modtype=2, inc=True), MODULE),
        p(11, "PCM Scale", PERCENT, MODULE, default=100, modtype=2),
        p(15, "Decode Mode", choice(["Auto", "Stereo", "Multichannel"], 0, mini=None), MODULE, modtype=2),
        p(16, "Surround Delay (Movie)", Kind(0, 15, 10, 1, "ms", 0, modtype=2, inc=True), MODULE),
        p(17, "Surround Delay (Music)", Kind(0, 15, 0, 1, "ms", 0, modtype=2, inc=True), MODULE),
        p(4, "PL2x Post Processing", SWITCH, MODULE, modtype=2),
        p(23, "PCM Scale", PERCENT, MODULE, default=100, modtype=2),
        p(24, "Compression Mode", choice(["Off", "Line", "RF"], 1, mini=None), MODULE, modtype=2),
        p(29, "Channel Configuration", choice(["2/0", "3/0", "2/2", "3/2", "3/2 + LFE"], 4, mini=None), MODULE,
          modtype=2),
    ], fixed((AUDIO, "out", ["Left", "Right", "Center", "LFE", "Left Surround", "Right Surround"])),
        mips=(200, 0, 0), dm=(10, 0, 0), pm=(300, 0, 0), hidden=True, IS_PHYSICAL_IO=True,
        ALLOW_ADD_USER=False, IS_SIGNAL_SOURCE=True, LIMITED_OBJ=True, LIMITED_OBJ_COUNT=1),
    M(71, "SPLCS__0", "ANC - Continuous Sensing", "HIDDEN", ANC_COMMON + [
        p(9, "Gain", Kind(db(-20), db(20), 0, 100, "dB", 3, modtype=9), MODULE),
        p(10, "Sense Input Level", METER, MODULE),
        p(11, "Force Gap Now", ACTION, MODULE),
    ], channels_with([(AUDIO, "in", ["Sense In"])], counts=UP_TO_8), mips=(5600, 3100, 1200), dm=(40, 20, 12),
        pm=(150, 0, 0), hidden=True),
    M(73, "InLog__0", "Logic Input", "HIDDEN", [p(0, "Enable", SWITCH, default=1), p(1, "Polarity", POLARITY)],
      outputs_only("Logic In", UP_TO_16, LOGIC), mips=(10, 0, 6), dm=(2, 1, 1), hidden=True,
      IS_PHYSICAL_IO=True, ALLOW_ADD_USER=False, IS_SIGNAL_SOURCE=True),
    M(74, "OutLog_0", "Logic Output", "HIDDEN", [p(0, "Enable", SWITCH, default=1), p(1, "Polarity", POLARITY)],
      inputs_only("Logic Out", UP_TO_16, LOGIC), mips=(10, 0, 6), dm=(2, 1, 1), hidden=True,
      IS_PHYSICAL_IO=True, ALLOW_ADD_USER=False, IS_SIGNAL_OUTPUT=True),
    M(75, "AGEQ___0", "Auto Graphic Equalizer", "EQUALIZERS", [
        p(0, "EQ Level", LEVEL_GEQ, AUX, modtype=5), p(1, "ByPass", SWITCH, MODULE),
        p(2, "Calibration", ACTION, MODULE),
    ], channels(counts=UP_TO_8), mips=(900, 520, 520), dm=(12, 21, 21), bands=[31], hidden=True,
        IS_USE_AUX=True, IS_MULTI_FREQUENCY=True),
    M(76, "AGEQCAL0", "AGEQ Calibrator", "EQUALIZERS", [
        p(0, "Precision", choice(["Low", "Medium", "High"], 1, mini=None), MODULE),
        p(1, "Status", choice(["Idle", "Measuring", "Done", "Error"], modtype=1, mini=None), MODULE),
        p(2, "Gain", Kind(db(-20), db(20), 0, 100, "dB", 3, modtype=9), MODULE),
        p(4, "Pink Noise Level", GAIN, MODULE, default=db(-20)),
        p(5, "Pink Noise Mute", MUTE, MODULE, default=1),
    ], fixed((AUDIO, "in", ["Measurement Mic"]), (AUDIO, "out", ["Pink Noise"])), mips=(3000, 0, 0),
        dm=(120, 0, 0), pm=(200, 0, 0), bands=[31], hidden=True, IS_USE_AUX=True, IS_MULTI_FREQUENCY=True,
        LIMITED_OBJ=True, LIMITED_OBJ_COUNT=1),
    M(95, "CTHDET_0", "Control Threshold Detector", "CONTROLS", [
        p(0, "Threshold ON", CONTROL_VALUE, MODULE, default=600),
        p(1, "Threshold OFF", CONTROL_VALUE, MODULE, default=400),
        p(2, "Output Polarity", CONTROL_POLARITY, MODULE),
    ], fixed((CONTROL, "in", ["Control In"]), (CONTROL, "out", ["Control Out"])), mips=(8, 0, 0), dm=(3, 0, 0),
        hidden=True),
    M(110, "NoiseS_0", "Noise Spectrum", "HIDDEN", [
        p(0, "Freq. Low", FREQUENCY, MODULE, default=hz(20)),
        p(1, "Freq. Hi", FREQUENCY, MODULE, default=hz(20000)),
        p(2, "Threshold", THRESHOLD, MODULE, lo=db(-100), default=db(-40)),
        p(3, "Start", ACTION, MODULE), p(4, "Over Limit", STATE, MODULE),
        p(5, "Number of Round", Kind(1, 100, 10, 1, "", 0, inc=True), MODULE),
    ], fixed((AUDIO, "in", ["Input"])), mips=(8000, 0, 0), dm=(400, 0, 0), pm=(250, 0, 0), hidden=True,
        LIMITED_OBJ=True, LIMITED_OBJ_COUNT=1),
    M(535, "SRFFP__0", "SR-FlipFlop(Persistent)", "LOGICS", [p(0, "State", STATE, MODULE, modtype=5)],
      fixed((LOGIC, "in", ["Set", "Reset"]), (LOGIC, "out", ["Q"])), mips=(10, 0, 0), dm=(3, 0, 0), hidden=True),
]

CATEGORY_ORDER = ["SIGNALS", "AUDIO_METERS", "DELAYS", "EQUALIZERS", "FILTERS", "MIXERS", "DYNAMICS",
                  "GENERATORS", "LOGICS", "CONTROLS", "OTHERS", "HIDDEN", "OTHRES", "IHIDDENOS"]

FLAG_ORDER = ["OBSOLETE", "IS_SIGNAL_SOURCE", "IS_SIGNAL_OUTPUT", "IS_USE_AUX", "IS_MULTI_CHANNEL",
              "IS_MULTI_FREQUENCY", "USER_DEFINED", "SINGLE_MIPS", "SINGLE_MIPS_GROUP", "IS_PHYSICAL_IO",
              "IS_NETWORK_IO", "ALLOW_ADD_USER"]


def module_definitions(model_lists):
    """The DEFINITION elements; model_lists maps a module ID to ("SUPPORTED_MODEL" or "EXCLUDED_MODEL",
    token text)."""
    defs = []
    order_in_category = {}
    for m in MODULES:
        order_in_category[m.category] = order_in_category.get(m.category, 0) + 1
        display_order = (CATEGORY_ORDER.index(m.category) + 1) * 100 + order_in_category[m.category]
        flags = dict(m.flags)
        io = m.io.element() if m.io is not None else None
        multi = m.io is not None and (len(m.io.inputs) > 1 or len(m.io.outputs) > 1)
        flags.setdefault("IS_MULTI_CHANNEL", multi)
        flags.setdefault("ALLOW_ADD_USER", True)
        limited = flags.pop("LIMITED_OBJ", None)
        limited_count = flags.pop("LIMITED_OBJ_COUNT", None)
        attrs = [("ID", m.ident), ("NAME", m.name), ("HIDDEN", True if m.hidden else None), ("DESC", m.desc),
                 ("CATEGORY1", m.category), ("MANUFACTURER", "Vorlan"), ("OEM", "OEM_ALL"), ("REGION", "All"),
                 ("DRAG_TYPE", "DSP_MODULE"), ("DISPLAY_ORDER", display_order),
                 ("LIMITED_OBJ", limited), ("LIMITED_OBJ_COUNT", limited_count)]
        if m.ident in model_lists:
            attrs.append(model_lists[m.ident])
        for flag in FLAG_ORDER:
            value = flags.pop(flag, None)
            if value is None or value is False:
                continue
            attrs.append((flag, value))
        if flags:
            raise ValueError("module %d: unknown flags %s" % (m.ident, sorted(flags)))
        children = []
        if io is not None:
            children.append(io)
        (mb, mf, ma), (db_, df, da), (pb, pf, pa), (eb, ef, ea) = m.costs
        children.append(Element("DSP_MIPS", [
            ("MIPS_BASE", mb), ("MIPS_FIRST_CH", mf), ("MIPS_ADD_CH", ma),
            ("DM_BASE", db_), ("DM_FIRST_CH", df), ("DM_ADD_CH", da),
            ("PM_BASE", pb), ("PM_FIRST_CH", pf), ("PM_ADD_CH", pa),
            ("EM_BASE", eb), ("EM_FIRST_CH", ef), ("EM_ADD_CH", ea)]))
        if m.bands:
            children.append(Element("DSP_FREQUENCY", [("FRQ_%d" % b, True) for b in m.bands]))
        if m.delays:
            children.append(Element("DSP_DELAY", [("DELAY_%d" % d, True) for d in m.delays]))
        for pid, name, kind, policy, overrides in m.params:
            attrs_p, _ = parameter_attributes(pid, name, kind, policy, overrides)
            children.append(Element("DSP_PARAMETER", attrs_p))
        defs.append(definition(attrs, children))
    return defs
