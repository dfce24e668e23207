"""The panel documents the console carries: the device control pages of the 3rd-party and generic Dante
devices and of the KT and KW processors, the two placeholder pages, and the wall-panel pages.

A device control page is a strip of controls per channel (a caption, a level slider, a mute key and, for an
amplifier, its output meter) or the keys of a player or a projector, each control driving one value of the
device through a 3rd-party control. Every device class speaks one command form (docs/device-protocol.md,
"3rd-party devices"): the framing, checksum and value coding of that form, with a command code that names the
value and a channel code that names the channel. The first channel's level uses the form's own example
commands, the ones tools/devsim's device of that form answers (--thirdparty layout=...).

The device address is left at 0.0.0.0, which the console never sends to: the installer types the device's
address and port into the page's controls once the device is placed.
"""

from tables.devices import KT_KW
from tables.third_party import NAMED

DEVICE_ADDRESS = "0.0.0.0"
DEVICE_PORT = 5000


class Form:
    """A command form: the identity attributes every control of the form shares, in the order the console writes
    them, and how a command code and a channel code make the write, read and reply texts."""

    def __init__(self, name, shared, value, texts, first_channel, channel_text):
        self.name = name
        self.shared = shared            # [(attribute, value)] before the value range
        self.value = value              # (start, length) of the value in write and reply
        self.texts = texts              # code -> (write, read, reply) with "{c}" for the channel
        self.first_channel = first_channel
        self.channel_text = channel_text

    def commands(self, code, channel):
        channel_text = self.channel_text(self.first_channel + channel - 1)
        return tuple(None if text is None else text.format(c=channel_text) for text in self.texts[code])


def base96_digit(n):
    return "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n - 1]


FORMS = {
    # Power amplifiers: STX frames of hex bytes, command and channel, a 16-bit value, a sum after the start byte.
    "amplifier": Form("amplifier", [("CHECK_SUM", 2), ("CHECK_SUM_START", 6), ("CHECK_SUM_LENGTH", 1),
                                    ("STRING_FORMAT", 1), ("VALUE_FORMAT", 3)], (4, 2), {
        "level": ("20 {c} 00 00 00", "10 {c} 00 00 00", "90 {c} 00 00 00"),
        "mute": ("21 {c} 00 00 00", "11 {c} 00 00 00", "91 {c} 00 00 00"),
        "meter": (None, "12 {c} 00 00 00", "92 {c} 00 00 00"),
    }, 1, lambda n: "%02X" % (n if n < 2 else n + 2)),  # channel codes skip 02 and 03, the frame's own bytes
    # Dante interfaces: comma-separated decimal bytes, command and channel, a signed 8-bit gain, ended by 0x0F.
    "mixer": Form("mixer", [("STRING_FORMAT", 4), ("VALUE_FORMAT", 4)], (3, 1), {
        "level": ("200,{c},0", "100,{c},0", "228,{c},0"),
        "mute": ("201,{c},0", "101,{c},0", "229,{c},0"),
        "output level": ("202,{c},0", "102,{c},0", "230,{c},0"),
        "output mute": ("203,{c},0", "103,{c},0", "231,{c},0"),
    }, 2, lambda n: "%d" % n),
    # Signal processors: comma-separated hex frames without an end byte, a signed 32-bit value, a 16-bit sum.
    "matrix": Form("matrix", [("CHECK_SUM", 1), ("CHECK_SUM_START", 8), ("CHECK_SUM_LENGTH", 2),
                              ("STRING_FORMAT", 2), ("VALUE_FORMAT", 2)], (4, 4), {
        "level": ("A5,21,{c},00,00,00,00,00,00", "A5,11,{c},00,00,00,00,00,00", "A5,91,{c},00,00,00,00,00,00"),
        "mute": ("A5,22,{c},00,00,00,00,00,00", "A5,12,{c},00,00,00,00,00,00", "A5,92,{c},00,00,00,00,00,00"),
        "output level": ("A5,23,{c},00,00,00,00,00,00", "A5,13,{c},00,00,00,00,00,00",
                         "A5,93,{c},00,00,00,00,00,00"),
        "output mute": ("A5,24,{c},00,00,00,00,00,00", "A5,14,{c},00,00,00,00,00,00",
                        "A5,94,{c},00,00,00,00,00,00"),
    }, 3, lambda n: "%02X" % n),
    # The KT and KW processors: ASCII, a channel character, three base-96 digits, their own checksum, CR.
    "processor": Form("processor", [("CHECK_SUM", 3), ("CHECK_SUM_START", -1), ("CHECK_SUM_LENGTH", 1),
                                    ("STRING_FORMAT", 0), ("VALUE_FORMAT", 5)], (3, 3), {
        "level": ("S{c}   ?", "GV{c}?", "V{c}   ?"),
        "mute": ("M{c}   ?", "GM{c}?", "N{c}   ?"),
        "output level": ("O{c}   ?", "GO{c}?", "P{c}   ?"),
        "output mute": ("Q{c}   ?", "GQ{c}?", "R{c}   ?"),
    }, 1, base96_digit),
    # Players and projectors: ASCII, a three-letter command, "=", three decimal digits, CR.
    "projector": Form("projector", [("STRING_FORMAT", 0), ("VALUE_FORMAT", 1)], (5, 3), {
        code: ("%s=000" % code, "%s?" % code, "%s=000" % code)
        for code in ("VOL", "PWR", "INP", "SHU", "ZIN", "ZOU", "PLY", "PAU", "STP", "NXT", "PRV", "MUT")
    }, 1, lambda n: ""),
}

# Framing attributes that follow the value range, per form.
FRAMING = {
    "amplifier": [("START_TYPE", 1), ("START_RAW", 2), ("END_TYPE", 4), ("END_RAW", 3)],
    "mixer": [("END_TYPE", 2)],
    "matrix": [],
    "processor": [("END_TYPE", 1)],
    "projector": [("END_TYPE", 1)],
}

# Value ranges (DSP_MIN, DSP_MAX, DSP_DECIMAL, DSP_UNIT) per form and kind of value.
RANGES = {
    ("amplifier", "level"): (0, 1000, 1, "%"),
    ("amplifier", "meter"): (0, 1000, 1, "%"),
    ("mixer", "level"): (-60, 12, 0, "dB"),
    ("matrix", "level"): (-1000, 120, 1, "dB"),
    ("processor", "level"): (0, 1000, 1, "%"),
    ("projector", "VOL"): (0, 63, 0, ""),
    ("projector", "INP"): (1, 4, 0, ""),
}


def value_range(form, code):
    key = code.replace("output ", "")
    return RANGES.get((form, key), (0, 1, 0, ""))


# --- the device control pages ---------------------------------------------------------------------------------

class Page:
    """One device control page: a caption, an optional picture and the pieces that make its controls."""

    def __init__(self, name, title, form, picture=None):
        self.name = name
        self.title = title
        self.form = form
        self.picture = picture
        self.strips = []    # (caption, [(control kind, command code)]) per channel strip
        self.keys = []      # (caption, command code, key kind, off picture, on picture) of a key row

    def strip(self, caption, controls):
        self.strips.append((caption, controls))


def channel_strips(page, count, controls, caption="Ch %d"):
    for channel in range(1, count + 1):
        page.strip(caption % channel, [(kind, code, channel) for kind, code in controls])


def maker_pages():
    boards = {name: spec for _, rows in NAMED for name, _, _, spec in rows}
    descs = {name: desc for _, rows in NAMED for name, desc, _, _ in rows}
    pages = []
    for name, spec in boards.items():
        title = descs[name]
        if name.startswith(("ASHLY_", "POWERSOFT_", "YAMAHA_XMV")):
            picture = "TP_Powersoft_Logo_png" if name.startswith("POWERSOFT_") else None
            page = Page(name, title, "amplifier", picture)
            channels = max(spec.analog[1], spec.network[0])
            channel_strips(page, channels, [("slider", "level"), ("meter", "meter"), ("mute", "mute")])
        elif name.startswith("ATTEROTECH_"):
            page = Page(name, title, "mixer")
            inputs, outputs = spec.analog
            channel_strips(page, inputs, [("slider", "level"), ("mute", "mute")], "In %d")
            channel_strips(page, outputs, [("slider", "output level"), ("mute", "output mute")], "Out %d")
        elif name.startswith(("BOSE_", "YAMAHA_MTX")):
            picture = "TC_Bose_Logo_png" if name.startswith("BOSE_") else None
            page = Page(name, title, "matrix", picture)
            inputs, outputs = spec.analog
            channel_strips(page, inputs, [("slider", "level"), ("mute", "mute")], "In %d")
            channel_strips(page, outputs, [("slider", "output level"), ("mute", "output mute")], "Out %d")
        elif name == "NEC_NP_V300X":
            page = Page(name, title, "projector", "TP_NECProjector_png")
            page.keys = [("Power", "PWR", "image toggle", "TP_PowerOff_png", "TP_PowerOn_png"),
                         ("Shutter", "SHU", "toggle", None, None),
                         ("Zoom in", "ZIN", "image push", "TP_ZoomIn_png", None),
                         ("Zoom out", "ZOU", "image push", "TP_ZoomOut_png", None),
                         ("Input", "INP", "updown", None, None),
                         ("Volume", "VOL", "dial", None, None)]
        elif name == "TASCAM_CD_500B":
            page = Page(name, title, "projector", "TP_TascamDevice_png")
            page.keys = [("Previous", "PRV", "image push", "TP_PreviousTrack_png", None),
                         ("Play", "PLY", "image toggle", "TP_PlayDisabled_png", "TP_PlayEnabled_png"),
                         ("Pause", "PAU", "image toggle", "TP_PauseDisabled_png", "TP_PauseEnabled_png"),
                         ("Stop", "STP", "image toggle", "TP_StopDisabled_png", "TP_StopEnabled_png"),
                         ("Next", "NXT", "image push", "TP_NextTrack_png", None),
                         ("Mute", "MUT", "image toggle", "TP_Mute_png", "UnmuteIcon_png"),
                         ("Volume", "VOL", "dial", None, None)]
        else:
            raise ValueError("no page for " + name)
        pages.append(page)
    return pages


def dante_pages():
    plain = Page("GenericDante", "Dante Device", "mixer")
    channel_strips(plain, 8, [("slider", "level"), ("mute", "mute")])
    configurable = Page("GenericConfigurableDante", "Configurable Dante Device", "mixer")
    channel_strips(configurable, 8, [("slider", "level"), ("mute", "mute")], "In %d")
    channel_strips(configurable, 8, [("slider", "output level"), ("mute", "output mute")], "Out %d")
    return [plain, configurable]


def processor_pages():
    pages = []
    for _, series, number, analog, _ in KT_KW:
        page = Page("VORLAN_%s_%s" % (series, number), "%s%s Processor" % (series, number), "processor")
        channel_strips(page, analog[0], [("slider", "level"), ("mute", "mute")], "In %d")
        channel_strips(page, analog[1], [("slider", "output level"), ("mute", "output mute")], "Out %d")
        pages.append(page)
    return pages


def control_pages():
    return maker_pages() + dante_pages() + processor_pages()


# The placeholder pages: a notice picture and its words.
PLACEHOLDERS = [
    ("ControlNotAvailable", "Control Not Available", "NotApply_png",
     "This device has no control page: it is placed and wired in the design only."),
    ("WorkInProgress", "Control Page in Preparation", "PleaseWait_png",
     "The control page of this device is not available yet."),
]


# --- the wall-panel pages ---------------------------------------------------------------------------------------

# (kind, caption) of each key or knob and its place (x, y, width, height) on a page, per layout.
def _keys(count, column_x=40, width=120, top=40, pitch=80, height=60):
    return [("key", (column_x, top + pitch * i, width, height)) for i in range(count)]


WALL_LAYOUTS = {
    "K1": ("Wall Panel K1", 210001, 200, [("knob", (50, 150, 100, 100))]),
    "S4": ("Wall Panel S4", 210002, 200, _keys(4)),
    "S4K1": ("Wall Panel S4K1", 210003, 400, _keys(4) + [("knob", (230, 140, 120, 120))]),
    "S8": ("Wall Panel S8", 210004, 200, _keys(4, 20, 75) + _keys(4, 105, 75)),
    "K4": ("Wall Panel K4", 210005, 200, [("knob", (15, 60, 80, 80)), ("knob", (105, 60, 80, 80)),
                                          ("knob", (15, 220, 80, 80)), ("knob", (105, 220, 80, 80))]),
    "TM_RC": ("Remote Control Panel", 210000, 200,
              [("knob", (50, 30, 100, 100))] + _keys(4, 40, 120, 160, 55, 45)),
}

# Captions of the remote control panel, whose keys choose sources and whose knob sets the volume.
WALL_CAPTIONS = {"TM_RC": ["Volume", "Source 1", "Source 2", "Source 3", "Source 4"]}

# Wall-panel pages: (document name, layout, picture). Each names the picture of its own line and layout.
WALL_PAGES = [("%s_WP_%s" % (line, layout), layout, "%s_WP_%s_Panel_png" % (line, layout))
              for line in ("CASTORIN", "KIV") for layout in ("K1", "S4", "S4K1", "S8", "K4")] + [
    ("ALDENVOX_WP_S4", "S4", "ALDENVOX_WP_S4_Panel_png"),
    ("ESTAVIQ_TM_RC", "TM_RC", "ESTAVIQ_TM_RC_Panel_png"),
]
