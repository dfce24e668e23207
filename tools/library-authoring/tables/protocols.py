"""The generic protocols of library 15: each the control protocol of one class of 3rd-party equipment, written
as docs/device-protocol.md ("Generic protocols") describes. Between them they use every framing (datagram,
stop bytes with and without start bytes, fixed length, length field) and every checksum of the definition."""

from libxml import Element, definition


def key(ident, name, data_type, default):
    return Element("KEY_PARAM_ID", [("ID", ident), ("NAME", name), ("PARAM_ID_D_TYPE", data_type), ("DEFAULT", default)])


def device(ident, name, data_type, default):
    return Element("DEVICE_PARAM_ID", [("ID", ident), ("NAME", name), ("PARAM_ID_D_TYPE", data_type), ("DEFAULT", default)])


def value_table(ident, decimals, entries):
    return Element("VALUE_TABLE", [("TABLE_ID", ident), ("NUM_DECIMAL", decimals)],
                   [Element("ENTRY", [("DSP", d), ("UI", u), ("DS", s)]) for d, u, s in entries])


def string_table(ident, entries):
    return Element("STRING_TO_INT_TABLE", [("TABLE_ID", ident)],
                   [Element("ENTRY", [("STRING", s), ("INT", i)]) for s, i in entries])


def text(value):
    return Element("MSG_FIELD", [("FIELD_TYPE", "CONST"), ("TEXT", value)])


def hexa(value):
    return Element("MSG_FIELD", [("FIELD_TYPE", "CONST"), ("HEX", value)])


def field(kind, fmt="BINARY", index=None, size=None, endian=None, signed=None, decimals=None, table=None):
    return Element("MSG_FIELD", [("FIELD_TYPE", kind), ("INDEX", index), ("FORMAT", fmt), ("SIZE", size),
                                 ("ENDIAN", endian), ("SIGNED", signed), ("DECIMALS", decimals), ("TABLE", table)])


def msg(ident, name, fields, reply=None, lookup=None, length=None, arguments=None):
    children = list(arguments or []) + list(fields)
    return Element("MSG", [("ID", ident), ("NAME", name), ("LOOKUP_TABLE", lookup), ("REPLY_MSG_ID", reply),
                           ("FRAME_LENGTH", length)], children)


def argument(*overrides):
    return Element("MSG_ARG", [], [Element("ARG_KEY", [("INDEX", i), ("PARAM_ID_D_TYPE", t), ("VALUE", v)])
                                   for i, t, v in overrides])


def protocol(ident, name, desc, attributes, children):
    return definition([("ID", ident), ("NAME", name), ("DESC", desc)] + attributes, children)


U8, U16, I16, TEXT = 2, 3, 7, 12


def matrix_switcher():
    """Video matrix switchers: ASCII lines ended by CR over a kept TCP connection, no checksum; the command word
    (ROUTE, MUTE) is a key of the parameter, so an output's route and its mute are two parameters."""
    out = field("KEY", "DECIMAL", index=0)
    function = field("KEY", "TABLE", index=1, table=2)
    return protocol(2000001, "GENERIC_TCP_ASCII", "Generic ASCII Commands over TCP", [
        ("TRANSPORT", 0), ("REMOTE_PORT", 23), ("TCP_KEEP", True), ("FRAME_TYPE", 1), ("STOP_BYTES", "0D"),
        ("CHECKSUM_TYPE", 0), ("MAX_LENGTH", 64), ("REPLY_TIMEOUT", 1000)], [
        key(1, "Output", U8, "1"),
        key(2, "Function", U8, "1"),
        value_table(1, 0, [(0, 0, "Off"), (1, 1, "Input 1"), (2, 2, "Input 2"), (3, 3, "Input 3"), (4, 4, "Input 4")]),
        string_table(1, [("OFF", 0), ("ON", 1)]),
        string_table(2, [("ROUTE", 1), ("MUTE", 2)]),
        msg(1, "Route Input", [function, text(" "), out, text(" "), field("VALUE", "DECIMAL")], reply=3, lookup=1),
        msg(2, "Route Query", [function, text("? "), out], reply=3, lookup=1),
        msg(3, "Route Status", [text("= "), function, text(" "), out, text(" "), field("VALUE", "DECIMAL")], lookup=1),
        msg(4, "Mute Output", [function, text(" "), out, text(" "), field("VALUE", "TABLE", table=1)], reply=6),
        msg(5, "Mute Query", [function, text("? "), out], reply=6),
        msg(6, "Mute Status", [text("= "), function, text(" "), out, text(" "), field("VALUE", "TABLE", table=1)]),
    ])


def display_wall():
    """Displays and projectors: ASCII datagrams between ':' and CR, the byte sum in two hex digits, from a fixed
    local port; the display answers on the console's UDP server port."""
    display = field("DEVICE", "DECIMAL", index=0, size=2)
    function = field("KEY", "RAW", index=0, size=3)
    return protocol(2000002, "GENERIC_UDP_ASCII", "Generic ASCII Commands over UDP", [
        ("TRANSPORT", 1), ("REMOTE_PORT", 5000), ("LOCAL_UDP_PORT", 5002), ("UDP_SERVER_PORT", 5001),
        ("NEED_UDP_SERVER", True), ("FRAME_TYPE", 0), ("START_BYTES", "3A"), ("STOP_BYTES", "0D"),
        ("CHECKSUM_TYPE", 6), ("CHECKSUM_START", 1), ("MAX_LENGTH", 32)], [
        key(1, "Function", TEXT, "VOL"),
        device(1, "Display ID", U8, "1"),
        value_table(1, 0, [(0, 0, "Standby"), (1, 1, "On")]),
        msg(1, "Set", [display, text("S"), function, field("VALUE", "DECIMAL", size=3)], reply=3),
        msg(2, "Get", [display, text("G"), function], reply=3),
        msg(3, "Report", [display, text("R"), function, field("VALUE", "DECIMAL", size=3)]),
        msg(4, "Set Power", [display, text("S"), function, field("VALUE", "DECIMAL", size=3)], reply=3, lookup=1),
    ])


def power_amplifier():
    """Power amplifiers: binary frames of 8 bytes after the start byte A5, closed by the XOR of the bytes after it."""
    head = [field("DEVICE", index=0, size=1)]
    channel = [field("KEY", index=0, size=1), field("KEY", index=1, size=1)]
    level = field("VALUE", size=2, signed=True)
    return protocol(2000003, "GENERIC_TCP_BINARY", "Generic Binary Commands over TCP", [
        ("TRANSPORT", 0), ("REMOTE_PORT", 5010), ("TCP_KEEP", True), ("FRAME_TYPE", 2), ("FRAME_LENGTH", 8),
        ("START_BYTES", "A5"), ("CHECKSUM_TYPE", 2), ("CHECKSUM_START", 1), ("MAX_LENGTH", 16)], [
        key(1, "Channel", U8, "1"),
        key(2, "Parameter", U8, "1"),
        device(1, "Amplifier Address", U8, "1"),
        value_table(1, 0, [(0, 0, "Unmuted"), (1, 1, "Muted")]),
        msg(1, "Set Parameter", head + [hexa("10")] + channel + [level], reply=3),
        msg(2, "Get Parameter", head + [hexa("11")] + channel + [hexa("00 00")], reply=3),
        msg(3, "Parameter Reply", head + [hexa("90")] + channel + [level]),
        msg(4, "Set Mute", head + [hexa("10")] + channel + [level], reply=3, lookup=1),
    ])


def ptz_camera():
    """PTZ cameras: 7-byte datagrams after the sync byte FF, closed by the byte that makes the byte sum 0; a pan
    and tilt message carries the tilt parameter's value beside the pan value."""
    address = field("DEVICE", index=0, size=1)
    function = field("KEY", index=0, size=1)
    position = field("VALUE", size=2)
    return protocol(2000004, "GENERIC_UDP_BINARY", "Generic Binary Commands over UDP", [
        ("TRANSPORT", 1), ("REMOTE_PORT", 6000), ("UDP_SERVER_PORT", 6001), ("NEED_UDP_SERVER", True),
        ("FRAME_TYPE", 2), ("FRAME_LENGTH", 7), ("START_BYTES", "FF"), ("CHECKSUM_TYPE", 3), ("CHECKSUM_START", 1),
        ("MAX_LENGTH", 16)], [
        key(1, "Function", U8, "1"),
        device(1, "Camera Address", U8, "1"),
        value_table(1, 0, [(0, 0, "Wide"), (16384, 1, "Middle"), (32767, 2, "Tele")]),
        msg(1, "Set Position", [address, hexa("00"), function, position], reply=3),
        msg(2, "Query Position", [address, hexa("01"), function, hexa("00 00")], reply=3),
        msg(3, "Position Reply", [address, hexa("59"), function, position]),
        msg(4, "Set Zoom", [address, hexa("00"), function, position], reply=3, lookup=1),
        msg(5, "Pan Tilt", [address, hexa("02"), position, field("ARG", index=0, size=2)], length=8,
            arguments=[argument((0, U8, "2"))]),
    ])


def media_player():
    """Media players and streaming amplifiers: text lines ended by CR LF, one TCP connection per command, levels
    in dB with one decimal; the zone and the control word (LEVEL, TRANSPORT) name a parameter."""
    zone = field("KEY", "RAW", index=0)
    control = field("KEY", "TABLE", index=1, table=2)
    level = field("VALUE", "DECIMAL", decimals=1)
    return protocol(2000005, "GENERIC_TCP_LINE", "Generic Line Commands over TCP (CR/LF Framed)", [
        ("TRANSPORT", 0), ("REMOTE_PORT", 5020), ("TCP_KEEP", False), ("FRAME_TYPE", 1), ("STOP_BYTES", "0D 0A"),
        ("CHECKSUM_TYPE", 0), ("MAX_LENGTH", 128)], [
        key(1, "Zone", TEXT, "MAIN"),
        key(2, "Control", U8, "1"),
        string_table(1, [("PLAY", 1), ("PAUSE", 2), ("STOP", 3)]),
        string_table(2, [("LEVEL", 1), ("TRANSPORT", 2)]),
        msg(1, "Set Level", [text("SET "), zone, text(" "), control, text(" "), level], reply=3),
        msg(2, "Get", [text("GET "), zone, text(" "), control], reply=3),
        msg(3, "Level Report", [text("OK "), zone, text(" "), control, text(" "), level]),
        msg(4, "Transport", [text("SET "), zone, text(" "), control, text(" "), field("VALUE", "TABLE", table=1)], reply=5),
        msg(5, "Transport Report", [text("OK "), zone, text(" "), control, text(" "), field("VALUE", "TABLE", table=1)]),
    ])


def lighting_controller():
    """Lighting and dimmer controllers: ASCII hex payloads between STX and ETX, closed by a printable check
    character (byte sum modulo 96 plus 0x20), which can never be ETX."""
    circuit = field("KEY", "HEX", index=0, size=2)
    return protocol(2000006, "GENERIC_TCP_STX_ETX", "Generic Binary Commands over TCP (STX/ETX Framed)", [
        ("TRANSPORT", 0), ("REMOTE_PORT", 5030), ("TCP_KEEP", True), ("FRAME_TYPE", 1), ("START_BYTES", "02"),
        ("STOP_BYTES", "03"), ("CHECKSUM_TYPE", 7), ("CHECKSUM_START", 1), ("MAX_LENGTH", 32)], [
        key(1, "Circuit", U8, "1"),
        value_table(1, 0, [(0, 0, "Off"), (128, 1, "50 %"), (255, 2, "Full")]),
        msg(1, "Set Level", [text("L"), circuit, field("VALUE", "HEX", size=2)], reply=3, lookup=1),
        msg(2, "Query Level", [text("Q"), circuit], reply=3, lookup=1),
        msg(3, "Level", [text("l"), circuit, field("VALUE", "HEX", size=2)], lookup=1),
    ])


def paging_player():
    """Network paging and background-music players: one key=value pair per datagram after a mark ('!' set, '?'
    get, '@' value), the byte sum of the text appended; the player reports values to the console's UDP server
    port."""
    name = field("KEY", "RAW", index=0)
    return protocol(2000007, "GENERIC_UDP_KEY_VALUE", "Generic Key=Value Commands over UDP", [
        ("TRANSPORT", 1), ("REMOTE_PORT", 7000), ("UDP_SERVER_PORT", 7001), ("NEED_UDP_SERVER", True),
        ("FRAME_TYPE", 0), ("CHECKSUM_TYPE", 1), ("MAX_LENGTH", 64)], [
        key(1, "Key", TEXT, "volume"),
        msg(1, "Set", [text("!"), name, text("="), field("VALUE", "DECIMAL")], reply=3),
        msg(2, "Get", [text("?"), name], reply=3),
        msg(3, "Value", [text("@"), name, text("="), field("VALUE", "DECIMAL")]),
    ])


def conference_system():
    """Conference and mixing systems: binary frames after AA 55 with a 16-bit length of the payload, closed by a
    CRC-16/CCITT-FALSE over the whole frame."""
    unit = field("DEVICE", index=0, size=2)
    target = [field("KEY", index=0, size=2), field("KEY", index=1, size=1)]
    level = field("VALUE", size=4, signed=True)
    return protocol(2000008, "GENERIC_TCP_LENGTH_PREFIXED", "Generic Length-Prefixed Binary Commands over TCP", [
        ("TRANSPORT", 0), ("REMOTE_PORT", 5040), ("TCP_KEEP", True), ("FRAME_TYPE", 3), ("START_BYTES", "AA 55"),
        ("LENGTH_SIZE", 2), ("LENGTH_ADJUST", 0), ("CHECKSUM_TYPE", 5), ("CHECKSUM_START", 0), ("MAX_LENGTH", 64)], [
        key(1, "Channel", U16, "1"),
        key(2, "Control", U8, "1"),
        device(1, "Unit", U16, "1"),
        value_table(1, 0, [(0, 0, "Microphone Off"), (1, 1, "Microphone On")]),
        msg(1, "Write Control", [unit, hexa("01")] + target + [level], reply=3),
        msg(2, "Read Control", [unit, hexa("02")] + target, reply=3),
        msg(3, "Control Value", [unit, hexa("81")] + target + [level]),
        msg(4, "Microphone", [unit, hexa("01")] + target + [level], reply=3, lookup=1),
    ])


def kt_processor():
    """The KT/KW processors: ASCII commands ended by CR with the processors' check character (byte sum modulo 96
    plus 0x20) before it; gains in tenths of a dB, zero-padded."""
    unit = field("DEVICE", "DECIMAL", index=0, size=2)
    block = field("KEY", "DECIMAL", index=0, size=3)
    return protocol(2000009, "VORLAN_KT_PROTOCOL", "KT/KW Processor Control Protocol", [
        ("TRANSPORT", 0), ("REMOTE_PORT", 5050), ("TCP_KEEP", True), ("FRAME_TYPE", 1), ("STOP_BYTES", "0D"),
        ("CHECKSUM_TYPE", 7), ("CHECKSUM_START", 0), ("MAX_LENGTH", 32)], [
        key(1, "Block", U16, "1"),
        device(1, "Unit", U8, "1"),
        value_table(1, 1, [(-1000, 0, "-100.0"), (-200, 1, "-20.0"), (0, 2, "0.0"), (120, 3, "12.0")]),
        msg(1, "Write Gain", [text("W"), unit, block, field("VALUE", "DECIMAL", size=5)], reply=3),
        msg(2, "Read Gain", [text("R"), unit, block], reply=3),
        msg(3, "Gain", [text("A"), unit, block, field("VALUE", "DECIMAL", size=5)]),
    ])


def serial_bus_device():
    """RS-485 devices behind a serial-over-IP bridge: register frames of a fixed length with a CRC-16/MODBUS,
    carried on the bridge's TCP port; the read answer is one byte shorter and names no register."""
    slave = field("DEVICE", index=0, size=1)
    register = field("KEY", index=0, size=2)
    return protocol(2000010, "GENERIC_SERIAL_THROUGH_BRIDGE", "Generic Serial Commands through a Serial-over-IP Bridge", [
        ("TRANSPORT", 0), ("REMOTE_PORT", 4001), ("TCP_KEEP", True), ("FRAME_TYPE", 2), ("FRAME_LENGTH", 8),
        ("CHECKSUM_TYPE", 4), ("CHECKSUM_START", 0), ("MAX_LENGTH", 16), ("REPLY_TIMEOUT", 2000)], [
        key(1, "Register", U16, "0"),
        device(1, "Slave Address", U8, "1"),
        msg(1, "Write Register", [slave, hexa("06"), register, field("VALUE", size=2)], reply=3),
        msg(2, "Read Register", [slave, hexa("03"), register, hexa("00 01")], reply=4),
        msg(3, "Write Echo", [slave, hexa("06"), register, field("VALUE", size=2)]),
        msg(4, "Register Value", [slave, hexa("03 02"), field("VALUE", size=2)], length=7),
    ])


def generic_protocol_definitions():
    return [matrix_switcher(), display_wall(), power_amplifier(), ptz_camera(), media_player(), lighting_controller(),
            paging_player(), conference_system(), kt_processor(), serial_bus_device()]
