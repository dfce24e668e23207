"""Parameter kinds of the DSP module library.

A raw value is a signed 32-bit integer; the value shown is raw / 10^PRECISION. Each kind below fixes the
range, step, unit, precision and the other attributes of one family of parameters; a parameter is written
from a kind and the overrides of its row (see dsp.py).

Conventions (raw units):
- gains and levels in dB with PRECISION 3 and a 0.1 dB step (raw 100); the gain floor -100 dB means off;
- frequencies in Hz with PRECISION 3 and a 1 Hz step (raw 1000), 20 Hz to 20 kHz;
- bandwidths in octaves with PRECISION 3 and a 0.01 octave step;
- attack times in ms with PRECISION 1 (0.1 ms steps), release and hold times in whole ms;
- delays in ms with PRECISION 2 (10 microsecond steps), up to the length of the module;
- control values in percent with PRECISION 1;
- switches and choices are 0-based indexes with value texts (MAP_STR), step 1.
"""

ON_OFF = ["OFF", "ON"]
NORMAL_INVERTED = ["Normal", "Inverted"]
FILTER_TYPES = ["None", "Butter", "Link R", "Bessel"]
SLOPES_24 = ["6 dB/Oct", "12 dB/Oct", "18 dB/Oct", "24 dB/Oct"]
SLOPES_48 = SLOPES_24 + ["30 dB/Oct", "36 dB/Oct", "42 dB/Oct", "48 dB/Oct"]
SENSITIVITIES = ["Low", "Medium", "High"]
FEEDBACK_TYPES = ["Off", "Fixed", "Dynamic"]
RAMP_TYPES = ["Linear", "Logarithmic"]
RATIOS = ["%d:1" % n for n in range(1, 41)]
EXPANDER_RATIOS = ["1:%d" % n for n in range(1, 41)]

# THIRD_STRING_TYPE of the choice lists that 3rd-party controls know.
STRING_TYPE = {id(FILTER_TYPES): 1, id(SLOPES_24): 2, id(SLOPES_48): 2, id(SENSITIVITIES): 3,
               id(FEEDBACK_TYPES): 4, id(RAMP_TYPES): 5}

DUPLICATE_POLICIES = ["NONE", "MODULE", "CHANNEL", "AUX", "AUX_CHNL0", "CHANNEL_AUX"]

MINI_CONTROL = {"dial": "MINI_CONTROL_DIAL", "button": "MINI_CONTROL_BUTTON", "both": "MINI_CONTROL_DIAL_BUTTON"}


def db(value):
    """dB to raw at PRECISION 3."""
    return int(round(value * 1000))


def hz(value):
    return int(round(value * 1000))


class Kind:
    def __init__(self, lo, hi, default, step, unit="", precision=0, modtype=0, noread=False, texts=None,
                 mini=None, third=3, toggle=False, inc=False):
        self.values = dict(lo=lo, hi=hi, default=default, step=step, unit=unit, precision=precision,
                           modtype=modtype, noread=noread, texts=texts, mini=mini, third=third, toggle=toggle,
                           inc=inc)

    def but(self, **changes):
        k = Kind(0, 0, 0, 1)
        k.values = dict(self.values)
        for key, value in changes.items():
            if key not in k.values:
                raise KeyError(key)
            k.values[key] = value
        return k


def choice(texts, default=0, **more):
    """A choice parameter over the given value texts."""
    two_state = len(texts) == 2
    params = dict(lo=0, hi=len(texts) - 1, default=default, step=1, texts=texts,
                  third=1 if two_state else (2 if id(texts) in STRING_TYPE else 3),
                  toggle=two_state, mini="button" if two_state else "both")
    params.update(more)
    k = Kind(0, 0, 0, 1)
    k.values.update(params)
    return k


GAIN = Kind(db(-100), db(15), 0, 100, "dB", 3, mini="dial", inc=True)
LEVEL_EQ = Kind(db(-30), db(15), 0, 100, "dB", 3, mini="dial", inc=True)
LEVEL_GEQ = Kind(db(-15), db(15), 0, 100, "dB", 3, mini="dial", inc=True)
THRESHOLD = Kind(db(-60), db(20), 0, 100, "dB", 3, mini="dial", inc=True)
DEPTH = Kind(db(-80), 0, db(-20), 100, "dB", 3, mini="dial", inc=True)
FREQUENCY = Kind(hz(20), hz(20000), hz(1000), 1000, "Hz", 3, mini="dial", inc=True)
BANDWIDTH = Kind(20, 4000, 1000, 10, "Oct", 3, inc=True)
ATTACK = Kind(1, 2000, 50, 1, "ms", 1, inc=True)
RELEASE = Kind(5, 5000, 200, 1, "ms", 0, inc=True)
HOLD = Kind(0, 10000, 100, 1, "ms", 0, inc=True)
SECONDS = Kind(1, 600, 100, 1, "s", 1, inc=True)
PERCENT = Kind(0, 100, 50, 1, "%", 0, mini="dial", inc=True)
CONTROL_VALUE = Kind(0, 1000, 0, 1, "%", 1, mini="dial", inc=True)
COUNT = Kind(0, 1000, 0, 1, "", 0, inc=True)

MUTE = choice(ON_OFF)
SWITCH = choice(ON_OFF)
POLARITY = choice(NORMAL_INVERTED)
RATIO = choice(RATIOS, 3, third=3, mini=None)
EXPANDER_RATIO = choice(EXPANDER_RATIOS, 1, third=3, mini=None)
FILTER_TYPE = choice(FILTER_TYPES, 1, mini=None)
SLOPE_24 = choice(SLOPES_24, 1, mini=None)
SLOPE_48 = choice(SLOPES_48, 3, mini=None)
SENSITIVITY = choice(SENSITIVITIES, 1, mini=None)

# Values the device reports: read from the DSP, never written.
METER = Kind(-1000, 200, -1000, 1, "dB", 1, modtype=1, third=3)
REDUCTION_METER = Kind(-600, 0, 0, 1, "dB", 1, modtype=1, third=3)
STATE = choice(ON_OFF, modtype=1, toggle=False, mini=None)
# One-shot commands: carried out by the device, not recalled at boot or with presets, not read back.
ACTION = choice(ON_OFF, modtype=8, noread=True)


def parameter_attributes(pid, name, kind, policy, overrides):
    v = dict(kind.values)
    for key, value in overrides.items():
        if key not in v:
            raise KeyError("%s: unknown parameter field %s" % (name, key))
        v[key] = value
    attrs = [("ID", pid), ("NAME", name), ("DESC", name),
             ("D_MAX", v["hi"]), ("D_MIN", v["lo"]), ("DEFAULT", v["default"]), ("D_STEP", v["step"]),
             ("UNIT", v["unit"]), ("PRECISION", v["precision"]), ("MODTYPE", v["modtype"])]
    if v["noread"]:
        attrs.append(("NOREAD", True))
    texts = v["texts"]
    if texts:
        attrs.append(("MAP_STR", True))
    attrs.append(("DUPLICATE_POLICY", DUPLICATE_POLICIES[policy] if isinstance(policy, int) else policy))
    if v["mini"] and v["modtype"] != 1:
        attrs.append(("MINI_CONTROL_TYPE", MINI_CONTROL[v["mini"]]))
    if texts:
        for index, text in enumerate(texts):
            attrs.append(("STR_%d" % index, text))
    third = v["third"]
    attrs.append(("THIRD_TYPE", third))
    attrs.append(("THIRD_STRING_TYPE", STRING_TYPE.get(id(texts), 0) if texts and third == 2 else 0))
    if v["toggle"] and v["modtype"] != 1:
        attrs.append(("THIRD_TOGGLE", True))
    if v["inc"] and v["modtype"] != 1:
        attrs.append(("THIRD_INC", True))
    return attrs, v
