"""The 3rd-party device library: devices of other makers and generic Dante devices.

Every 3rd-party definition boots as the generic Dante device model (BOOT_ID 0x4001) and has no DSP
processor of the console's own. The models named by the device control panels the console carries (Ashly,
Attero Tech, Bose, NEC, Powersoft, Tascam, Yamaha) are listed under their model names; for the other
makers the catalogue lists device kinds with generic descriptions, and the generic devices stand for any
Dante product of their kind. Channel counts are catalogue values for placing and wiring the devices; no
command set of any product is described here (control pages are made by the user with 3rd-party control
elements, or come with the device control panel documents).
"""

from tables.devices import Model
from tables.hardware import board

GENERIC_DANTE_PANEL = "GenericDante.xml"
CONFIGURABLE_DANTE_PANEL = "GenericConfigurableDante.xml"
NO_CONTROL_PANEL = "ControlNotAvailable.xml"
PENDING_PANEL = "WorkInProgress.xml"

MAKER_ICONS = {
    "Ashly": "device_ashley_png", "Attero Tech": "device_atterotech_png",
    "Audio-Technica": "device_audiotechnica_png", "Bose": "device_bose_png", "Danley": "device_danley_png",
    "Lectrosonics": "device_lectrosonics_png", "McCauley": "device_mccauley_png", "NEC": "device_nec_png",
    "Powersoft": "device_powersoft_png", "RCF": "device_rcf_png", "RDL": "device_rdl_png",
    "Stewart Audio": "device_stewartaudio_png", "Tascam": "device_tascam_png", "Yamaha": "device_yamaha_png",
    "Yorkville": "device_yorkville_png", "Generic": "device_generic_png",
}


def eth1(a=None, n=None, r=0, l=None, eth=1):
    return board(eth, a=a, n=n, r=r, l=l)


# Models named by the device control panels. Their panel document is named after the model.
NAMED = [
    ("Ashly", [
        ("ASHLY_NE800", "NE800 Network Amplifier, 2 Ch", "AMPLIFIER", eth1(a=(2, 2))),
        ("ASHLY_NE1600", "NE1600 Network Amplifier, 2 Ch", "AMPLIFIER", eth1(a=(2, 2))),
        ("ASHLY_NE2400", "NE2400 Network Amplifier, 2 Ch", "AMPLIFIER", eth1(a=(2, 2))),
        ("ASHLY_NE4250", "NE4250 Network Amplifier, 4 Ch", "AMPLIFIER", eth1(a=(4, 4))),
        ("ASHLY_NE4400", "NE4400 Network Amplifier, 4 Ch", "AMPLIFIER", eth1(a=(4, 4))),
        ("ASHLY_NE4800", "NE4800 Network Amplifier, 4 Ch", "AMPLIFIER", eth1(a=(4, 4))),
        ("ASHLY_NE8250", "NE8250 Network Amplifier, 8 Ch", "AMPLIFIER", eth1(a=(8, 8))),
        ("ASHLY_NE8800", "NE8800 Network Amplifier, 8 Ch", "AMPLIFIER", eth1(a=(8, 8))),
    ]),
    ("Attero Tech", [
        ("ATTEROTECH_UND3IO", "unD3IO Dante Interface", "DANTE_INTERFACE", eth1(a=(2, 1), n=(1, 2))),
        ("ATTEROTECH_UND4I", "unD4I Dante Input Interface", "DANTE_INTERFACE", eth1(a=(4, 0), n=(0, 4))),
        ("ATTEROTECH_UNDIO2X2", "unDIO2x2 Dante Interface", "DANTE_INTERFACE", eth1(a=(2, 2), n=(2, 2))),
        ("ATTEROTECH_UNDX2IO", "unDX2IO Dante Interface", "DANTE_INTERFACE", eth1(a=(2, 2), n=(2, 2))),
    ]),
    ("Bose", [
        ("BOSE_ESP880", "ESP-880 Processor", "PROCESSOR", eth1(a=(8, 8), r=1)),
        ("BOSE_ESP1240", "ESP-1240 Processor", "PROCESSOR", eth1(a=(12, 4), r=1)),
        ("BOSE_ESP1600", "ESP-1600 Processor", "PROCESSOR", eth1(a=(16, 0), r=1)),
        ("BOSE_ESP4120", "ESP-4120 Processor", "PROCESSOR", eth1(a=(4, 12), r=1)),
    ]),
    ("NEC", [("NEC_NP_V300X", "NP-V300X Projector", "MEDIA_CENTER", eth1(r=1))]),
    ("Powersoft", [
        ("POWERSOFT_X4", "X4 Amplifier, 4 Ch", "AMPLIFIER", eth1(a=(4, 4), n=(4, 0), eth=2)),
        ("POWERSOFT_X8", "X8 Amplifier, 8 Ch", "AMPLIFIER", eth1(a=(8, 8), n=(8, 0), eth=2)),
    ]),
    ("Tascam", [("TASCAM_CD_500B", "CD-500B CD Player", "MEDIA_CENTER", board(a=(0, 2), r=1))]),
    ("Yamaha", [
        ("YAMAHA_MTX3", "MTX3 Matrix Processor", "PROCESSOR", eth1(a=(8, 8), n=(16, 16))),
        ("YAMAHA_XMV_4", "XMV4 Amplifier, 4 Ch", "AMPLIFIER", eth1(a=(0, 4), n=(4, 0))),
        ("YAMAHA_XMV_8", "XMV8 Amplifier, 8 Ch", "AMPLIFIER", eth1(a=(0, 8), n=(8, 0))),
    ]),
]

# Other makers: device kinds with generic descriptions.
MAKER_KINDS = [
    ("Audio-Technica", "AUDIOTECHNICA", [
        ("CEILING_MIC", "Dante Ceiling Array Microphone", "MIC", eth1(n=(0, 1))),
        ("BOUNDARY_MIC", "Dante Boundary Microphone", "MIC", eth1(n=(0, 1))),
        ("GOOSENECK_MIC", "Dante Gooseneck Microphone", "MIC", eth1(n=(0, 1))),
        ("WIRELESS_2", "Dante Wireless Receiver, 2 Ch", "MIC", eth1(a=(0, 2), n=(0, 2))),
    ]),
    ("Danley", "DANLEY", [
        ("SPEAKER_S", "Dante Powered Loudspeaker, Compact", "SPEAKER", eth1(n=(1, 0))),
        ("SPEAKER_M", "Dante Powered Loudspeaker, Medium", "SPEAKER", eth1(n=(1, 0))),
        ("SPEAKER_L", "Dante Powered Loudspeaker, Large", "SPEAKER", eth1(n=(1, 0))),
        ("SUB", "Dante Powered Subwoofer", "SPEAKER", eth1(n=(1, 0))),
    ]),
    ("Lectrosonics", "LECTROSONICS", [
        ("WIRELESS_2", "Dante Wireless Receiver, 2 Ch", "MIC", eth1(a=(0, 2), n=(0, 2))),
        ("WIRELESS_4", "Dante Wireless Receiver, 4 Ch", "MIC", eth1(a=(0, 4), n=(0, 4))),
        ("WIRELESS_8", "Dante Wireless Receiver, 8 Ch", "MIC", eth1(n=(0, 8))),
    ]),
    ("McCauley", "MCCAULEY", [
        ("SPEAKER_S", "Dante Powered Loudspeaker, Compact", "SPEAKER", eth1(n=(1, 0))),
        ("SPEAKER_L", "Dante Powered Loudspeaker, Large", "SPEAKER", eth1(n=(1, 0))),
        ("SUB", "Dante Powered Subwoofer", "SPEAKER", eth1(n=(1, 0))),
    ]),
    ("RCF", "RCF", [
        ("SPEAKER", "Dante Powered Loudspeaker", "SPEAKER", eth1(n=(1, 0))),
        ("SUB", "Dante Powered Subwoofer", "SPEAKER", eth1(n=(1, 0))),
        ("AMP_4", "Dante Amplifier, 4 Ch", "AMPLIFIER", eth1(a=(0, 4), n=(4, 0))),
    ]),
    ("RDL", "RDL", [
        ("AI_2", "Dante Analog Input Adapter, 2 Ch", "DANTE_INTERFACE", eth1(a=(2, 0), n=(0, 2))),
        ("AO_2", "Dante Analog Output Adapter, 2 Ch", "DANTE_INTERFACE", eth1(a=(0, 2), n=(2, 0))),
        ("MIC_1", "Dante Microphone Input Adapter, 1 Ch", "DANTE_INTERFACE", eth1(a=(1, 0), n=(0, 1))),
        ("WALL_2X2", "Dante Wall Plate, 2x2", "DANTE_INTERFACE", eth1(a=(2, 2), n=(2, 2))),
        ("USB_2X2", "Dante USB Audio Adapter, 2x2", "DANTE_INTERFACE", eth1(n=(2, 2))),
        ("BT_2", "Dante Bluetooth Receiver", "DANTE_INTERFACE", eth1(n=(0, 2))),
    ]),
    ("Stewart Audio", "STEWARTAUDIO", [
        ("AMP_2", "Dante Amplifier, 2 Ch", "AMPLIFIER", eth1(a=(0, 2), n=(2, 0))),
        ("AMP_4", "Dante Amplifier, 4 Ch", "AMPLIFIER", eth1(a=(0, 4), n=(4, 0))),
        ("POE_AMP_2", "Dante PoE Amplifier, 2 Ch", "AMPLIFIER", eth1(a=(0, 2), n=(2, 0))),
    ]),
    ("Yorkville", "YORKVILLE", [
        ("SPEAKER", "Dante Powered Loudspeaker", "SPEAKER", eth1(n=(1, 0))),
        ("AMP_4", "Dante Amplifier, 4 Ch", "AMPLIFIER", eth1(a=(0, 4), n=(4, 0))),
    ]),
]


def generic_rows():
    """Generic devices by kind; (NAME suffix, DESC, kind, board, Dante option cards)."""
    rows = []

    def add(suffix, desc, kind, spec, cards=None):
        rows.append((suffix, desc, kind, spec, cards))

    # Analog and digital adapters, wall plates.
    for n in (1, 2, 4, 8):
        add("AI_%d" % n, "Dante Analog Input Adapter, %d Ch" % n, "DANTE_INTERFACE", eth1(a=(n, 0), n=(0, n)))
    for n in (1, 2, 4, 8, 16):
        add("AO_%d" % n, "Dante Analog Output Adapter, %d Ch" % n, "DANTE_INTERFACE", eth1(a=(0, n), n=(n, 0)))
    for n in (2, 4, 8):
        add("AIO_%dX%d" % (n, n), "Dante Analog I/O Adapter, %dx%d" % (n, n), "DANTE_INTERFACE",
            eth1(a=(n, n), n=(n, n)))
    add("MIC_PRE_1", "Dante Microphone Preamp Adapter, 1 Ch", "DANTE_INTERFACE", eth1(a=(1, 0), n=(0, 1)))
    add("MIC_PRE_4", "Dante Microphone Preamp Adapter, 4 Ch", "DANTE_INTERFACE", eth1(a=(4, 0), n=(0, 4)))
    add("AES_2X2", "Dante AES3 Adapter, 2x2", "DANTE_INTERFACE", eth1(a=(2, 2), n=(2, 2)))
    add("AES_8X8", "Dante AES3 Adapter, 8x8", "DANTE_INTERFACE", eth1(a=(8, 8), n=(8, 8)))
    add("USB_2X2", "Dante USB Audio Adapter, 2x2", "DANTE_INTERFACE", eth1(n=(2, 2)))
    add("USB_64X64", "Dante USB Audio Interface, 64x64", "DANTE_INTERFACE", eth1(n=(64, 64)))
    add("BT_2", "Dante Bluetooth Receiver", "DANTE_INTERFACE", eth1(n=(0, 2)))
    add("HDMI_8", "Dante HDMI Audio Extractor, 8 Ch", "DANTE_INTERFACE", eth1(n=(0, 8)))
    add("MADI_64X64", "Dante MADI Bridge, 64x64", "DANTE_INTERFACE", eth1(n=(64, 64), eth=2))
    add("PCIE_64X64", "Dante PCIe Card, 64x64", "DANTE_INTERFACE", eth1(n=(64, 64), eth=2))
    add("VIRTUAL_64X64", "Dante Virtual Soundcard, 64x64", "DANTE_INTERFACE", eth1(n=(64, 64)))
    add("VIRTUAL_8X8", "Dante Virtual Soundcard, 8x8", "DANTE_INTERFACE", eth1(n=(8, 8)))
    add("WALL_1I", "Dante Wall Plate, 1 Input", "DANTE_INTERFACE", eth1(a=(1, 0), n=(0, 1)))
    add("WALL_2I", "Dante Wall Plate, 2 Inputs", "DANTE_INTERFACE", eth1(a=(2, 0), n=(0, 2)))
    add("WALL_2O", "Dante Wall Plate, 2 Outputs", "DANTE_INTERFACE", eth1(a=(0, 2), n=(2, 0)))
    add("WALL_2X2", "Dante Wall Plate, 2x2", "DANTE_INTERFACE", eth1(a=(2, 2), n=(2, 2)))
    add("WALL_4I", "Dante Wall Plate, 4 Inputs", "DANTE_INTERFACE", eth1(a=(4, 0), n=(0, 4)))
    add("WALL_4O", "Dante Wall Plate, 4 Outputs", "DANTE_INTERFACE", eth1(a=(0, 4), n=(4, 0)))

    # Amplifiers with Dante inputs: speaker outputs are the analog outputs.
    for n in (1, 2, 4, 8, 16):
        for power, tag in (("PoE", "POE"), ("500 W", "500"), ("1000 W", "1K")):
            add("DANTE_AMP_%d_%s" % (n, tag), "Dante Amplifier, %d Ch, %s" % (n, power), "AMPLIFIER",
                eth1(a=(0, n), n=(n, 0)))
    for n in (2, 4, 8):
        add("DANTE_AMP_70V_%d" % n, "Dante 70/100 V Line Amplifier, %d Ch" % n, "AMPLIFIER", eth1(a=(0, n), n=(n, 0)))
    # Analog amplifiers that take an optional Dante card (16 models).
    option = {2: ["CARD_DANTE_N2x2"], 4: ["CARD_DANTE_N4x4"], 8: ["CARD_DANTE_N8x8", "CARD_DANTE_N16x16"]}
    for n in (2, 4, 8):
        for power, tag in (("250 W", "250"), ("500 W", "500"), ("1000 W", "1K")):
            add("AMP_%d_%s" % (n, tag), "Power Amplifier, %d Ch, %s, Dante Option" % (n, power), "AMPLIFIER",
                eth1(a=(n, n)), option[n])
    for n in (2, 4):
        add("LINE_AMP_%d" % n, "70/100 V Line Amplifier, %d Ch, Dante Option" % n, "AMPLIFIER", eth1(a=(n, n)),
            option[n])
    add("COMPACT_AMP_2", "Compact Amplifier, 2 Ch, 120 W, Dante Option", "AMPLIFIER", eth1(a=(2, 2)), option[2])
    add("INSTALL_AMP_4", "Installation Amplifier, 4 Ch, 150 W, Dante Option", "AMPLIFIER", eth1(a=(4, 4)), option[4])
    add("INSTALL_AMP_8", "Installation Amplifier, 8 Ch, 150 W, Dante Option", "AMPLIFIER", eth1(a=(8, 8)), option[8])
    add("MIXER_AMP_4", "Mixer Amplifier, 4 Zones, Dante Option", "AMPLIFIER", eth1(a=(4, 4)),
        ["CARD_DANTE_N4x4", "CARD_DANTE_N8x8"])
    add("MIXER_AMP_8", "Mixer Amplifier, 8 Zones, Dante Option", "AMPLIFIER", eth1(a=(8, 8)),
        ["CARD_DANTE_N8x8", "CARD_DANTE_N16x16"])

    # Loudspeakers.
    for tag, words in (("CEILING_S", "Ceiling, Small"), ("CEILING_L", "Ceiling, Large"),
                       ("CEILING_SUB", "Ceiling Subwoofer"), ("PENDANT", "Pendant"), ("WALL", "Wall Mount"),
                       ("SURFACE", "Surface Mount"), ("COLUMN", "Column Array"), ("HORN", "Horn"),
                       ("POINT_S", "Point Source, Compact"), ("POINT_L", "Point Source, Large"),
                       ("LINE_ARRAY", "Line Array Element"), ("SUB", "Subwoofer"), ("MONITOR", "Stage Monitor"),
                       ("STUDIO", "Studio Monitor"), ("BOLLARD", "Outdoor Bollard"), ("PROJECTOR", "Sound Projector")):
        add("SPEAKER_%s" % tag, "Dante Loudspeaker, %s" % words, "SPEAKER", eth1(n=(1, 0)))
    for tag, words in (("STEREO", "Stereo Pair"), ("SOUNDBAR", "Sound Bar"), ("CEILING_STEREO", "Ceiling, Stereo"),
                       ("OUTDOOR", "Outdoor, Stereo")):
        add("SPEAKER_%s" % tag, "Dante Loudspeaker, %s" % words, "SPEAKER", eth1(n=(2, 0)))

    # Microphones.
    for tag, words, n in (("CEILING", "Ceiling Microphone", 1), ("CEILING_ARRAY", "Ceiling Array Microphone, 4 Lobes", 4),
                          ("CEILING_ARRAY_8", "Ceiling Array Microphone, 8 Lobes", 8),
                          ("BOUNDARY", "Boundary Microphone", 1), ("GOOSENECK", "Gooseneck Microphone", 1),
                          ("TABLE_ARRAY", "Table Array Microphone", 4),
                          ("BEAMFORMING_BAR", "Beamforming Microphone Bar", 8)):
        add("MIC_%s" % tag, "Dante %s" % words, "MIC", eth1(n=(0, n)))
    add("WIRELESS_1", "Dante Wireless Microphone Receiver, 1 Ch", "MIC", eth1(n=(0, 1)))
    add("WIRELESS_2", "Dante Wireless Microphone Receiver, 2 Ch", "MIC", eth1(a=(0, 2), n=(0, 2)))
    add("WIRELESS_4", "Dante Wireless Microphone Receiver, 4 Ch", "MIC", eth1(a=(0, 4), n=(0, 4)))
    add("WIRELESS_8", "Dante Wireless Microphone Receiver, 8 Ch", "MIC", eth1(n=(0, 8)))
    add("HANDHELD_BASE", "Dante Handheld Microphone Base Station", "MIC", eth1(n=(0, 2)))

    # Mixing devices: their own analog I/O stays local; the network channels are what the design wires.
    add("MIXER_COMPACT", "Compact Digital Mixer, Dante 8x8", "MIXING_DEVICE", eth1(n=(8, 8)))
    add("MIXER_32", "Digital Mixer, Dante 32x32", "MIXING_DEVICE", eth1(n=(32, 32)))
    add("MIXER_64", "Digital Mixing Console, Dante 64x64", "MIXING_DEVICE", eth1(n=(64, 64)))
    add("MIXER_64_REDUNDANT", "Digital Mixing Console, Redundant Dante 64x64", "MIXING_DEVICE",
        eth1(n=(64, 64), eth=2))
    add("STAGEBOX_8", "Dante Stage Box, 8 Inputs", "MIXING_DEVICE", eth1(a=(8, 0), n=(0, 8)))
    add("STAGEBOX_8X8", "Dante Stage Box, 8x8", "MIXING_DEVICE", eth1(a=(8, 8), n=(8, 8)))
    add("PERSONAL_MONITOR", "Dante Personal Monitor Mixer", "MIXING_DEVICE", eth1(n=(8, 8)))

    # Media devices.
    add("RECORDER_32", "Dante Multitrack Recorder, 32x32", "MEDIA_CENTER", eth1(n=(32, 32)))
    add("RECORDER_64", "Dante Multitrack Recorder, 64x64", "MEDIA_CENTER", eth1(n=(64, 64)))
    add("PLAYER", "Dante Network Media Player", "MEDIA_CENTER", eth1(a=(0, 2), n=(0, 2)))
    add("MESSAGE_PLAYER", "Dante Message Player", "MEDIA_CENTER", eth1(a=(0, 2), n=(0, 2)))
    add("BGM_SOURCE", "Dante Background Music Source", "MEDIA_CENTER", eth1(n=(0, 2)))
    add("STREAM_ENCODER", "Dante Audio Streaming Encoder", "MEDIA_CENTER", eth1(n=(2, 0)))
    add("STREAM_DECODER", "Dante Audio Streaming Decoder", "MEDIA_CENTER", eth1(n=(0, 2)))
    add("CD_PLAYER", "Rack CD Player", "MEDIA_CENTER", board(a=(0, 2), r=1))
    add("TUNER", "Rack FM Tuner", "MEDIA_CENTER", board(a=(0, 2), r=1))
    add("MEDIA_PLAYER", "Rack Media Player", "MEDIA_CENTER", board(a=(0, 2), r=1))
    add("VIDEO_CONFERENCE", "Video Conference Codec", "MEDIA_CENTER", eth1(a=(2, 2), n=(2, 2)))

    # Control and paging.
    add("PAGING_1", "Dante Paging Station, 1 Zone", "CONTROL", eth1(n=(0, 1)))
    add("PAGING_8", "Dante Paging Station, 8 Zones", "CONTROL", eth1(n=(0, 1)))
    add("PAGING_16", "Dante Paging Station, 16 Zones", "CONTROL", eth1(n=(0, 1)))
    add("INTERCOM", "Dante Intercom Station", "CONTROL", eth1(n=(1, 1)))
    add("INTERCOM_2", "Dante Intercom Station, 2 Channels", "CONTROL", eth1(n=(2, 2)))
    add("SERIAL_BRIDGE", "Serial-over-IP Bridge", "CONTROL", eth1(r=1))
    add("IR_BRIDGE", "Network Infrared Bridge", "CONTROL", eth1())
    add("WALL_CONTROLLER", "Network Wall Controller", "CONTROL", eth1())

    # Network equipment.
    for ports in (8, 16, 24, 48):
        add("SWITCH_%d" % ports, "Managed Network Switch, %d Ports" % ports, "NETWORK", board(ports))
    for ports in (8, 24, 48):
        add("SWITCH_POE_%d" % ports, "Managed PoE Network Switch, %d Ports" % ports, "NETWORK", board(ports))

    # Special purpose.
    add("CLOCK_MASTER", "Dante Clock Master", "SPECIAL_PURPOSE", eth1())
    add("HEADPHONE_AMP", "Dante Headphone Monitor", "SPECIAL_PURPOSE", eth1(a=(0, 2), n=(2, 0)))
    add("LOOP_DRIVER", "Dante Induction Loop Driver", "SPECIAL_PURPOSE", eth1(a=(0, 1), n=(1, 0)))
    add("EVAC_INTERFACE", "Dante Voice Evacuation Interface", "SPECIAL_PURPOSE", eth1(a=(2, 0), n=(0, 2)))
    add("TEST_SET", "Dante Audio Test Set", "SPECIAL_PURPOSE", eth1(n=(2, 2)))
    add("SIGNAL_GENERATOR", "Dante Signal Generator", "SPECIAL_PURPOSE", eth1(n=(0, 2)))
    add("AMBIENT_SENSOR", "Dante Ambient Noise Sensor", "SPECIAL_PURPOSE", eth1(n=(0, 1)))
    add("INTERPRETATION", "Dante Interpretation Unit", "SPECIAL_PURPOSE", eth1(n=(8, 8)))

    # Processors.
    add("DSP_4X4", "Dante DSP Processor, 4x4", "PROCESSOR", eth1(a=(4, 4), n=(4, 4)))
    add("DSP_8X8", "Dante DSP Processor, 8x8", "PROCESSOR", eth1(a=(8, 8), n=(8, 8)))
    add("DSP_8X8_N16", "Dante DSP Processor, 8x8, Dante 16x16", "PROCESSOR", eth1(a=(8, 8), n=(16, 16)))
    add("DSP_N32", "Dante DSP Processor, Dante 32x32", "PROCESSOR", eth1(n=(32, 32)))
    add("DSP_N64", "Dante DSP Processor, Dante 64x64", "PROCESSOR", eth1(n=(64, 64)))
    return rows


def third_party_models():
    """The 202 definitions of the 3rd-party document, in ID order."""
    models = []
    # KT/KW processors come first (IDs 900001-900006); see devices.kt_kw_models.
    ident = 950000
    for maker, rows in NAMED:
        for name, desc, kind, spec in rows:
            dante = spec.network != (0, 0)
            models.append(Model(ident, name, desc, "dante", kind, "GENERIC_DANTE_MODEL", spec, "NO_PROCESSOR",
                                "%s.xml" % name, manufacturer=maker, image=MAKER_ICONS[maker], legacy=False,
                                third_party=True, control_mapping=True, dante=dante))
            ident += 1
        ident = (ident // 1000 + 1) * 1000
    for maker, prefix, rows in MAKER_KINDS:
        for suffix, desc, kind, spec in rows:
            models.append(Model(ident, "%s_%s" % (prefix, suffix), desc, "dante", kind, "GENERIC_DANTE_MODEL", spec,
                                "NO_PROCESSOR", PENDING_PANEL, manufacturer=maker, image=MAKER_ICONS[maker],
                                legacy=False, third_party=True, dante=True))
            ident += 1
        ident = (ident // 1000 + 1) * 1000
    ident = 990000
    models.append(Model(ident, "GENERIC_DANTE", "Generic Dante Device", "dante", "DANTE_INTERFACE",
                        "GENERIC_DANTE_MODEL", None, "NO_PROCESSOR", GENERIC_DANTE_PANEL, manufacturer="Generic",
                        image="device_dante_png", legacy=False, third_party=True, dante=True))
    models.append(Model(ident + 1, "GENERIC_CONFIGURABLE_DANTE", "Generic Configurable Dante Device", "dante",
                        "DANTE_INTERFACE", "GENERIC_DANTE_MODEL", None, "NO_PROCESSOR", CONFIGURABLE_DANTE_PANEL,
                        manufacturer="Generic", image="device_dante_png", legacy=False, third_party=True,
                        dante=True))
    rows = generic_rows()
    ident = 1000000
    for suffix, desc, kind, spec, cards in rows:
        dante = spec.network != (0, 0) or bool(cards)
        panel = GENERIC_DANTE_PANEL if spec.network != (0, 0) else NO_CONTROL_PANEL
        models.append(Model(ident, "GENERIC_%s" % suffix, desc, "dante", kind, "GENERIC_DANTE_MODEL", spec,
                            "NO_PROCESSOR", panel, manufacturer="Generic", image="device_generic_png", legacy=False,
                            third_party=True, dante=dante, dante_cards=cards))
        ident += 1
    # The modular frame is the card-based definition of this document; it closes the ID range.
    models.append(Model(1002000, "GENERIC_MODULAR_IO_FRAME", "Modular Dante I/O Frame, 8 Card Slots", "dante",
                        "DANTE_INTERFACE", "GENERIC_DANTE_MODEL", board(2, r=2), "NO_PROCESSOR", GENERIC_DANTE_PANEL,
                        manufacturer="Generic", image="device_generic_png", legacy=False, third_party=True,
                        dante=True, card_based=True))
    return models
