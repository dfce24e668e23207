"""Device processors and I/O boards.

Processors give the budget a schematic may use. I/O boards give a current-line device its points, all in
connectivity group 3: analog as system audio (type 4), logic as system logic (type 5), control as system
control (type 8), network audio as type 2, each in and out, Ethernet ports as type 9 and RS-232 ports as
type 10, both inout.

A board NAME is "CARD_" followed, as present, by the number of Ethernet ports, "A" analog inputs "x"
outputs, "L" logic, "N" network audio and "C" control likewise, and "R" with the number of RS-232 ports
(CARD_3_A8x8_L4x2_N16x16). Slot and option cards are named by function (CARD_ANALOG_IN_8).
"""

from collections import namedtuple

from libxml import IO, definition

PROCESSORS = [
    # NAME, DESC, MIPS, DM, PM, EM, network IO, logic IO, CPU module definition
    ("NO_PROCESSOR", "No DSP Processor", 0, 0, 0, 0, 0, 0, 0),
    ("CASTORIN_DSP_S", "Castorin DSP, Standard", 354000, 20480, 1100, 2097152, 0, 16, 65529),
    ("CASTORIN_DSP_M", "Castorin DSP, Extended", 412500, 20480, 4096, 2097152, 0, 16, 65529),
    ("CASTORIN_DSP_N", "Castorin DSP, Network", 412500, 20480, 4096, 2097152, 16, 16, 65529),
    ("CASTORIN_DSP_NP", "Castorin DSP, Network Extended", 471000, 43520, 8192, 8388608, 16, 16, 65529),
    ("KIV_DSP", "Kiv DSP", 530000, 43520, 16384, 8388608, 16, 16, 65529),
    ("YARL_DSP", "Yarl I/O Box DSP", 354000, 20480, 1100, 2097152, 16, 0, 65529),
    ("TONEMARK_DSP", "Tonemark DSP", 383000, 20480, 2048, 2097152, 16, 0, 65528),
    ("TENORO_DSP", "Tenoro DSP", 601500, 43520, 28000, 8388608, 16, 16, 65529),
]
PROCESSOR_BY_NAME = {row[0]: row for row in PROCESSORS}

HW_MOD_ID, SYS_MOD_ID, CPU_MOD_ID = 513, 511, 514
HW_MOD_DEF, SYS_MOD_DEF = 65531, 65530
MAX_IO = 16
MAX_RESERVED_IO = 2


def processor_definitions():
    defs = []
    for index, (name, desc, mips, dm, pm, em, net, logic, cpu_def) in enumerate(PROCESSORS):
        real = name != "NO_PROCESSOR"
        defs.append(definition([
            ("ID", 610000 + index), ("NAME", name), ("DESC", desc), ("CATEGORY1", "HIDDEN"),
            ("MAX_MIPS", mips), ("MAX_DM", dm), ("MAX_PM", pm), ("MAX_EM", em),
            ("SAMPLE_RATE_48K", True if real else None),
            ("MAX_IO", MAX_IO if real else 0), ("MAX_NETWORK_IO", net),
            ("MAX_RESERVED_IO", MAX_RESERVED_IO if real else 0), ("MAX_LOGIC_IO", logic),
            ("HW_MOD_ID", HW_MOD_ID if real else 0), ("HW_MOD_DEF", HW_MOD_DEF if real else 0),
            ("SYS_MOD_ID", SYS_MOD_ID if real else 0), ("SYS_MOD_DEF", SYS_MOD_DEF if real else 0),
            ("CPU_MOD_ID", CPU_MOD_ID if real else 0), ("CPU_MOD_DEF", cpu_def),
        ]))
    return defs


# ---- boards ---------------------------------------------------------------------------------------------

# Point counts of one board: Ethernet ports, (in, out) pairs of analog, logic, network audio and control,
# and RS-232 ports.
Board = namedtuple("Board", "eth analog logic network control rs232")


def board(eth=0, a=None, l=None, n=None, c=None, r=0):
    return Board(eth, a or (0, 0), l or (0, 0), n or (0, 0), c or (0, 0), r)


def board_name(b):
    parts = ["CARD"]
    if b.eth:
        parts.append(str(b.eth))
    for letter, (i, o) in (("A", b.analog), ("L", b.logic), ("N", b.network), ("C", b.control)):
        if i or o:
            parts.append("%s%dx%d" % (letter, i, o))
    if b.rs232:
        parts.append("R%d" % b.rs232)
    return "_".join(parts)


def board_description(b, what):
    parts = []
    if b.analog != (0, 0):
        parts.append("%dx%d Analog" % b.analog)
    if b.logic != (0, 0):
        parts.append("%dx%d Logic" % b.logic)
    if b.network != (0, 0):
        parts.append("%dx%d Network Audio" % b.network)
    if b.control != (0, 0):
        parts.append("%dx%d Control" % b.control)
    if b.eth:
        parts.append("%d Ethernet" % b.eth)
    if b.rs232:
        parts.append("%d RS-232" % b.rs232)
    return what + ": " + (", ".join(parts) if parts else "no points")


SYSTEM_AUDIO, NETWORK_AUDIO, SYSTEM_LOGIC, SYSTEM_CONTROL, ETHERNET, RS232 = 4, 2, 5, 8, 9, 10


# Label words that equal the default word the card component puts before a point's number.
CARD_DEFAULT_WORDS = {"Dante", "RS232"}


def board_io(b):
    io = IO()
    for point_type, direction, count, word in (
            (SYSTEM_AUDIO, "in", b.analog[0], "Analog"), (SYSTEM_AUDIO, "out", b.analog[1], "Analog"),
            (NETWORK_AUDIO, "in", b.network[0], "Dante"), (NETWORK_AUDIO, "out", b.network[1], "Dante"),
            (SYSTEM_LOGIC, "in", b.logic[0], "Logic In"), (SYSTEM_LOGIC, "out", b.logic[1], "Logic Out"),
            (SYSTEM_CONTROL, "in", b.control[0], "Control"), (SYSTEM_CONTROL, "out", b.control[1], "Control Out"),
            (ETHERNET, "inout", b.eth, "Ethernet"), (RS232, "inout", b.rs232, "RS232")):
        if not count:
            continue
        if word in CARD_DEFAULT_WORDS and count > 1:
            # The card component labels these points "<word> <n>" itself.
            io.points_unlabelled(3, point_type, direction, count)
        else:
            io.points_numbered(3, point_type, direction, count, word)
    return io


# Slot and option cards, in ID order from 600100.
SLOT_CARDS = [
    ("CARD_ANALOG_IN_8", "8 Channel Analog Input Card", board(a=(8, 0))),
    ("CARD_ANALOG_OUT_8", "8 Channel Analog Output Card", board(a=(0, 8))),
    ("CARD_LOGIC_INOUT_16", "16 Logic Input / 16 Logic Output Card", board(l=(16, 16))),
    ("CARD_DANTE_N16x16", "Dante Card 16x16", board(n=(16, 16))),
    ("CARD_ANALOG_IN_4", "4 Channel Analog Input Card", board(a=(4, 0))),
    ("CARD_ANALOG_OUT_4", "4 Channel Analog Output Card", board(a=(0, 4))),
    ("CARD_AES_IN_8", "8 Channel AES3 Input Card", board(a=(8, 0))),
    ("CARD_AES_OUT_8", "8 Channel AES3 Output Card", board(a=(0, 8))),
    ("CARD_LOGIC_IN_8", "8 Logic Input Card", board(l=(8, 0))),
    ("CARD_LOGIC_OUT_8", "8 Logic Output Card", board(l=(0, 8))),
    ("CARD_CONTROL_IN_8", "8 Control Voltage Input Card", board(c=(8, 0))),
    ("CARD_RS232_2", "2 Port RS-232 Card", board(r=2)),
    ("CARD_DANTE_N2x2", "Dante Card 2x2", board(n=(2, 2))),
    ("CARD_DANTE_N4x4", "Dante Card 4x4", board(n=(4, 4))),
    ("CARD_DANTE_N8x8", "Dante Card 8x8", board(n=(8, 8))),
    ("CARD_DANTE_N32x32", "Dante Card 32x32", board(n=(32, 32))),
    ("CARD_DANTE_N64x64", "Dante Card 64x64", board(n=(64, 64))),
]
SLOT_CARD_NAMES = {name for name, _, _ in SLOT_CARDS}

CUSTOM_MASTER = "CARD_CUSTOM_MASTER"
CUSTOM_IO = "CARD_CUSTOM_IO"


class BoardRegistry:
    """Collects the master boards the devices name, in the order they are first named."""

    def __init__(self):
        self.masters = []          # (name, Board)
        self.by_name = {}

    def master(self, b):
        name = board_name(b)
        if name in self.by_name:
            if self.by_name[name] != b:
                raise ValueError("two boards are named " + name)
        else:
            self.by_name[name] = b
            self.masters.append((name, b))
        return name

    def definitions(self, own_master_count=28):
        """The 125 board definitions: the custom boards and the first 28 masters from 600000, the slot
        and option cards from 600100, the other masters from 601000."""
        defs = []
        custom_master = IO().point(3, ETHERNET, "inout", "Ethernet")
        defs.append(definition([
            ("ID", 600000), ("NAME", CUSTOM_MASTER), ("DESC", "Custom Master Board"), ("CATEGORY1", "HIDDEN"),
            ("MANUFACTURER", "Vorlan"), ("OEM", "OEM_ALL"), ("REGION", "All"), ("DISPLAY_ORDER", 1),
            ("IOFIX", False), ("MASTER", True)], [custom_master.element()]))
        defs.append(definition([
            ("ID", 600001), ("NAME", CUSTOM_IO), ("DESC", "Custom I/O Card"), ("CATEGORY1", "HIDDEN"),
            ("MANUFACTURER", "Vorlan"), ("OEM", "OEM_ALL"), ("REGION", "All"), ("DISPLAY_ORDER", 2),
            ("IOFIX", False), ("MASTER", False)]))
        ids = [600002 + i for i in range(own_master_count)] + [601000 + i for i in range(200)]
        if len(self.masters) > len(ids):
            raise ValueError("too many master boards")
        for index, (name, b) in enumerate(self.masters):
            defs.append(self._definition(ids[index], name, board_description(b, "Master Board"), b, True,
                                         10 + index))
        for index, (name, desc, b) in enumerate(SLOT_CARDS):
            defs.append(self._definition(600100 + index, name, desc, b, False, 500 + index))
        return sorted(defs, key=lambda d: int(d.get("ID")))

    @staticmethod
    def _definition(ident, name, desc, b, master, order):
        return definition([
            ("ID", ident), ("NAME", name), ("DESC", desc), ("CATEGORY1", "HIDDEN"),
            ("MANUFACTURER", "Vorlan"), ("OEM", "OEM_ALL"), ("REGION", "All"), ("DISPLAY_ORDER", order),
            ("IOFIX", True), ("MASTER", master)], [board_io(b).element()])
