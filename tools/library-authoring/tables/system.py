"""System components: the generic blocks of a project's system view, the drawing elements, the Ethernet
switch and the 50 speakers, amplifiers, mixers and accessories of the Estaviq edition.

Their points use groups 0 (once), 1 (per input channel) and 2 (per output channel) with the system point
types 2 (network audio), 4 (system audio), 5 (system logic) and 9 (Ethernet).
"""

from libxml import IO, definition

NET, AUDIO, LOGIC, ETHERNET = 2, 4, 5, 9
UP_TO_16 = list(range(1, 17))
AMP_CHANNELS = [1, 2, 4, 8]


def io_empty():
    return IO()


def fixed(*points):
    io = IO()
    for group, t, d, labels in points:
        io.point(group, t, d, *labels)
    return io


GENERIC = [
    # ID, NAME, DESC, category, image, points (None: no DSP_IO)
    (70000, "SYSTEM_GENERIC", "Generic System Component", "HIDDEN", "", None),
    (70001, "SYSTEM_SPEAKER", "Speaker", "HIDDEN", "Speaker_Symbol_png", fixed((0, AUDIO, "in", ["Input"]))),
    (70002, "SYSTEM_AMPLIFIER", "Amplifier", "HIDDEN", "Amplifier_Symbol_png",
     IO(same_input_output=True).point(1, AUDIO, "in", "Input").point(2, AUDIO, "out", "Output")
     .input_choices(AMP_CHANNELS).output_choices(AMP_CHANNELS)),
    (70003, "SYSTEM_CD", "CD Player", "HIDDEN", "Audio_Symbol_png", fixed((0, AUDIO, "out", ["Left", "Right"]))),
    (70004, "SYSTEM_MIC", "Mic", "HIDDEN", "Mic_Symbol_png", fixed((0, AUDIO, "out", ["Output"]))),
    (70005, "SYSTEM_AUDIO_SOURCE", "Audio Source", "HIDDEN", "Audio_Symbol_png",
     IO().point(2, AUDIO, "out", "Output").output_choices(UP_TO_16)),
    (70006, "SYSTEM_LOGIC_SOURCE", "Logic Source", "HIDDEN", "Logic_Symbol_png",
     IO().point(2, LOGIC, "out", "Logic Out").output_choices(UP_TO_16)),
    (70007, "SYSTEM_LOGIC_DEST", "Logic Element", "HIDDEN", "Logic_Symbol_png",
     IO().point(1, LOGIC, "in", "Logic In").input_choices(UP_TO_16)),
    (70008, "SYSTEM_AUDIO_GENERIC", "Audio Component", "HIDDEN", "Audio_Symbol_png",
     IO().point(1, AUDIO, "in", "Input").point(2, AUDIO, "out", "Output").input_choices(UP_TO_16)
     .output_choices(UP_TO_16)),
    (70009, "SYSTEM_AUDIO_DEST", "Audio Destination", "HIDDEN", "Audio_Symbol_png",
     IO().point(1, AUDIO, "in", "Input").input_choices(UP_TO_16)),
    (70010, "SYSTEM_LABEL", "Label", "DRAWING_ELEMENTS", "", io_empty()),
    (70011, "SYSTEM_RECTANGLE", "Rectangle", "DRAWING_ELEMENTS", "", io_empty()),
    (70012, "SYSTEM_PROJECT_DATA", "System Project Data", "HIDDEN", "", io_empty()),
    (70013, "SYSTEM_DANTE_TRANSMITTER", "Dante Virtual Transmitter", "HIDDEN", "Dante_Symbol_png",
     IO().point(2, NET, "out", "Dante Out").output_choices(UP_TO_16 + [32, 64])),
    (70014, "SYSTEM_DANTE_RECEIVER", "Dante Virtual Receiver", "HIDDEN", "Dante_Symbol_png",
     IO().point(1, NET, "in", "Dante In").input_choices(UP_TO_16 + [32, 64])),
    (70015, "SYSTEM_IMAGE", "Image", "DRAWING_ELEMENTS", "", io_empty()),
    (70016, "SYSTEM_LINE", "Line", "DRAWING_ELEMENTS", "", io_empty()),
    (70017, "SYSTEM_ELLIPSE", "Ellipse", "DRAWING_ELEMENTS", "", io_empty()),
    (70018, "SYSTEM_LOGIC_COMPONENT", "Logic Component", "HIDDEN", "Logic_Symbol_png",
     IO().point(1, LOGIC, "in", "Logic In").point(2, LOGIC, "out", "Logic Out").input_choices(UP_TO_16)
     .output_choices(UP_TO_16)),
    (70019, "SYSTEM_DANTE_IO_TRANSMITTER", "Dante IO Transmitter", "HIDDEN", "Dante_Symbol_png",
     IO().point(1, AUDIO, "in", "Audio In").point(1, NET, "out", "Dante Out").input_choices([1, 2, 4, 8, 16])),
    (70020, "SYSTEM_DANTE_IO_RECEIVER", "Dante IO Receiver", "HIDDEN", "Dante_Symbol_png",
     IO().point(2, NET, "in", "Dante In").point(2, AUDIO, "out", "Audio Out").output_choices([1, 2, 4, 8, 16])),
]

SWITCH = (78000, "SYSTEM_ETHERNET_SWITCH", "Ethernet Switch", "OTHERS", "Network_Symbol_png",
          IO().point(1, ETHERNET, "inout", "Port").input_choices([4, 5, 8, 16, 24, 48]))

OEM_FIRM = "Estaviq"


def oem_rows():
    """The 50 components of the Estaviq edition: (ID, NAME, DESC, kind, image, points)."""
    rows = []
    speakers = [("CS4", "Ceiling Speaker 4 inch"), ("CS6", "Ceiling Speaker 6 inch"), ("CS8", "Ceiling Speaker 8 inch"),
                ("PS6", "Pendant Speaker 6 inch"), ("WS5", "Wall Speaker 5 inch"), ("WS8", "Wall Speaker 8 inch"),
                ("CA8", "Column Speaker 8 x 3 inch"), ("CA16", "Column Speaker 16 x 3 inch"), ("HS20", "Horn Speaker 20 W"),
                ("HS40", "Horn Speaker 40 W"), ("PR10", "Projector Speaker 10 W"), ("GS6", "Garden Speaker 6 inch"),
                ("BX10", "Box Speaker 10 inch"), ("BX12", "Box Speaker 12 inch"), ("SW12", "Subwoofer 12 inch")]
    for i, (code, desc) in enumerate(speakers):
        rows.append((75000 + i, "ESTAVIQ_%s" % code, "Estaviq %s %s" % (code, desc), "SPEAKER", "Speaker_Symbol_png",
                     fixed((0, AUDIO, "in", ["Input"]))))
    amps = [(1, 120), (1, 240), (1, 480), (2, 60), (2, 120), (2, 240), (2, 480), (4, 60), (4, 120), (4, 240),
            (4, 480), (8, 60), (8, 120), (8, 240), (2, 1000), (4, 1000), (1, 60), (2, 30), (4, 30), (8, 30)]
    for i, (channels, watts) in enumerate(amps):
        code = "PA%d%03d" % (channels, watts // 10)
        io = fixed((1, AUDIO, "in", ["Input"]), (2, AUDIO, "out", ["Output"]))
        io.input_choices([channels]).output_choices([channels])
        rows.append((76000 + i, "ESTAVIQ_%s" % code, "Estaviq %s Power Amplifier %d x %d W" % (code, channels, watts),
                     "AMPLIFIER", "Amplifier_Symbol_png", io))
    mixers = [(4, 2, 60), (6, 2, 120), (6, 2, 240), (8, 2, 120), (8, 2, 240), (8, 4, 0), (12, 4, 0), (4, 1, 30),
              (6, 1, 60), (8, 8, 0)]
    for i, (ins, outs, watts) in enumerate(mixers):
        if watts:
            code, desc = "MA%d%02d" % (ins, watts // 10), "Mixer Amplifier %d Inputs %d W" % (ins, watts)
        else:
            code, desc = "MX%d%d" % (ins, outs), "Mixer %d x %d" % (ins, outs)
        io = fixed((0, AUDIO, "in", ["Input %d" % n for n in range(1, ins + 1)]),
                   (0, AUDIO, "out", ["Output %d" % n for n in range(1, outs + 1)] if outs > 1 else ["Output"]),
                   (0, LOGIC, "in", ["Paging Priority"]))
        rows.append((76020 + i, "ESTAVIQ_%s" % code, "Estaviq %s %s" % (code, desc), "MIXING_DEVICE",
                     "Audio_Symbol_png", io))
    accessories = [
        ("VC10", "Volume Controller 10 W", fixed((0, AUDIO, "in", ["Input"]), (0, AUDIO, "out", ["Output"]))),
        ("PM1", "Paging Microphone, 1 Zone", fixed((0, AUDIO, "out", ["Output"]), (0, LOGIC, "out", ["Talk"]))),
        ("PM8", "Paging Microphone, 8 Zones", fixed((0, AUDIO, "out", ["Output"]),
                                                    (0, LOGIC, "out", ["Zone %d" % n for n in range(1, 9)]))),
        ("WP2", "Wall Input Plate, 2 Ch", fixed((0, AUDIO, "out", ["Left", "Right"]))),
        ("ZS8", "Zone Selector, 8 Zones", fixed((0, AUDIO, "in", ["Input"]),
                                                (0, AUDIO, "out", ["Zone %d" % n for n in range(1, 9)]),
                                                (0, ETHERNET, "inout", ["Ethernet"]))),
    ]
    for i, (code, desc, io) in enumerate(accessories):
        rows.append((77000 + i, "ESTAVIQ_%s" % code, "Estaviq %s %s" % (code, desc), "CONTROL",
                     "Audio_Symbol_png" if i != 1 and i != 2 else "Mic_Symbol_png", io))
    return rows


def system_component_definitions():
    defs = []
    order = 0
    for ident, name, desc, category, image, io in GENERIC + [SWITCH]:
        order += 1
        attrs = [("ID", ident), ("NAME", name), ("DESC", desc), ("CATEGORY1", category),
                 ("CATEGORY2", "NETWORK" if ident == 78000 else None),
                 ("MANUFACTURER", "Vorlan"), ("OEM", "OEM_ALL"), ("REGION", "All"),
                 ("IMAGE", image or None), ("DRAG_TYPE", "SYSTEM_COMPONENT"), ("DISPLAY_ORDER", order * 10)]
        if ident == 70012:
            attrs += [("LIMITED_OBJ", True), ("LIMITED_OBJ_COUNT", 1)]
        defs.append(definition(attrs, [io.element()] if io is not None else []))
    for ident, name, desc, kind, image, io in oem_rows():
        order += 1
        defs.append(definition([
            ("ID", ident), ("NAME", name), ("DESC", desc), ("CATEGORY1", OEM_FIRM), ("CATEGORY2", kind),
            ("MANUFACTURER", OEM_FIRM), ("OEM", OEM_FIRM), ("REGION", "All"), ("IMAGE", image),
            ("DRAG_TYPE", "SYSTEM_COMPONENT"), ("DISPLAY_ORDER", order * 10)], [io.element()]))
    return sorted(defs, key=lambda d: int(d.get("ID")))
