"""The generic control pages of the DSP modules, the processors' hardware and system pages and the touch page of
the processor's CPU.

Every module of the DSP library (tables/dsp.py) that the user places in a schematic has a page named after its
definition NAME; its parameters come from the library's own rows. Six pages belong to module kinds that the
library does not hold: their rows are here, in the library's form. The hardware pages are named by the devices'
HW_PANEL_NAME (the committed device libraries) and laid out for the channel count those devices give.
"""

from tables.dsp import LOGIC, MODULE, Module, channels, fixed, inputs_only, many_to_one, p
from tables.dsp_parameters import ACTION, GAIN, METER, MUTE, PERCENT, STATE, SWITCH

# Module kinds without a library row; the pages show their parameters all the same.
EXTRA_MODULES = [
    Module(0, "FaderM_0", "Fader Mixer", "MIXERS", [
        p(0, "Gain", GAIN), p(1, "Mute", MUTE), p(2, "Meter", METER),
        p(3, "Master Gain", GAIN, MODULE), p(4, "Master Mute", MUTE, MODULE),
    ], many_to_one("Input", ["Output"], list(range(2, 17)))),
    Module(0, "LSTATE_0", "Logic State", "LOGICS", [p(0, "State", STATE)],
           inputs_only("Input", list(range(1, 17)), LOGIC)),
    Module(0, "LcrPan_0", "LCR Panner", "MIXERS", [
        p(0, "Gain", GAIN, MODULE), p(1, "Mute", MUTE, MODULE),
        p(2, "L/R Pan", PERCENT, MODULE), p(3, "Center Pan", PERCENT, MODULE),
    ], fixed((0, "in", ["Input"]), (0, "out", ["Left", "Center", "Right"]))),
    Module(0, "LrPan__0", "LR Panner", "MIXERS", [
        p(0, "Gain", GAIN, MODULE), p(1, "Mute", MUTE, MODULE), p(2, "Pan", PERCENT, MODULE),
    ], fixed((0, "in", ["Input"]), (0, "out", ["Left", "Right"]))),
    Module(0, "MuteM__0", "Multi-Channel Mute", "SIGNALS", [p(0, "Mute", MUTE), p(1, "Mute All", MUTE, MODULE)],
           channels()),
    Module(0, "TFF____0", "Toggle FlipFlop", "LOGICS", [
        p(0, "State", STATE, MODULE), p(1, "Reset", ACTION, MODULE),
    ], fixed((LOGIC, "in", ["Toggle"]), (LOGIC, "out", ["Q"]))),
]

# The library's modules without a page of their own: placeholders and the processor's built-in blocks, whose
# controls are on the hardware, system and CPU pages.
WITHOUT_PAGE = {"GENERIC0", "DSP_IN_0", "DSP_OUT0", "USERDSP0", "ANALOG_0", "SYSTEM_0", "CPU____0", "CPUTM__0"}

# The processor's built-in blocks by definition NAME.
HARDWARE_MODULE, SYSTEM_MODULE, CPU_MODULE = "ANALOG_0", "SYSTEM_0", "CPU____0"

# The system pages: (panel name, title, module, parameter ids, per input). The CPU page is a touch page.
SYSTEM_PAGES = [
    ("Castorin_SYS", "System", SYSTEM_MODULE, [5, 9], True),
    ("SystemPresetPanel", "System Presets", CPU_MODULE, [0, 6], False),
    ("DeviceResource", "Device Resources", SYSTEM_MODULE, [9], False),
]
TOUCH_PAGE = ("Castorin_CPU", "Presets", CPU_MODULE, [0, 6])

# The response graphs of the filter and equaliser pages: (graph type, {quantity: parameter id}) per graph; the
# quantities are those of the graph's type, the band count follows the module's.
GRAPHS = {
    "PEQ____0": [(0, {"GAIN": 0, "FREQ": 1, "BAND": 2, "BYPASS": 3})],
    "HSF____0": [(1, {"GAIN": 0, "FREQ": 1, "BAND": 2, "BYPASS": 61})],
    "LSF____0": [(2, {"GAIN": 0, "FREQ": 1, "BAND": 2, "BYPASS": 61})],
    "APF1___0": [(3, {"FREQ": 0, "ANGLE": 1, "BYPASS": 2})],
    "APF2___0": [(4, {"FREQ": 0, "BAND": 1, "BYPASS": 2})],
    "HPF24__0": [(5, {"FREQ": 1, "SLOPE": 2, "BYPASS": 61, "TYPE": 0})],
    "HPF48__0": [(5, {"FREQ": 1, "SLOPE": 2, "BYPASS": 61, "TYPE": 0})],
    "LPF24__0": [(6, {"FREQ": 1, "SLOPE": 2, "BYPASS": 61, "TYPE": 0})],
    "LPF48__0": [(6, {"FREQ": 1, "SLOPE": 2, "BYPASS": 61, "TYPE": 0})],
    "GEQ____0": [(7, {"GAIN": 0, "BYPASS": 1})],
    "AGEQ___0": [(7, {"GAIN": 0, "BYPASS": 1})],
}

# Selectors whose last choice is the module's last input or output: (module, parameter id) -> (the count it
# follows, the choices before the first channel).
DYNAMIC_MAXIMA = {
    ("Router_0", 0): ("input", 1),   # "None", then the inputs
    ("OutSel_0", 0): ("output", 1),  # "None", then the outputs
    ("LRADIO_0", 0): ("output", 0),  # one button per output
}
