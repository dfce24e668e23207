"""The small libraries: I/O point kinds, link kinds, editors, containers, wall panels, panel controls and
generic protocols."""

from libxml import definition

# Point type codes 0..13 with the names of their I/O point and link kinds, their descriptions and the
# image the console draws for pins of that kind (empty when it draws them itself).
POINT_KINDS = [
    (0, "LOCAL_AUDIO", "Local Audio", ""),
    (1, "LOCAL_LOGIC", "Local Logic", ""),
    (2, "NETWORK_AUDIO", "Network Audio", ""),
    (3, "NETWORK_LOGIC", "Network Logic", ""),
    (4, "SYSTEM_AUDIO", "System Audio", ""),
    (5, "SYSTEM_LOGIC", "System Logic", ""),
    (6, "LOCAL_CONTROL", "Local Control", ""),
    (7, "NETWORK_CONTROL", "Network Control", ""),
    (8, "SYSTEM_CONTROL", "System Control", ""),
    (9, "SYSTEM_ETHERNET", "System Ethernet", "NetworkInterface_png"),
    (10, "SYSTEM_RS232", "System RS-232", "RS232_png"),
    (11, "SYSTEM_RS485", "System RS-485", "RS485_png"),
    (12, "SYSTEM_POT", "System Potentiometer", "Pot_png"),
    (13, "SYSTEM_DANTE_CONNECTION_DETAIL", "System Dante Connection Detail", ""),
]


def _point_or_link(base_id, kind_id, word, base_rows):
    rows = []
    for offset, (name, desc) in enumerate(base_rows):
        rows.append((base_id + offset, name, desc, ""))
    for code, name, desc, image in POINT_KINDS:
        rows.append((kind_id + code, "%s_%s" % (name, word.upper()), "%s %s Point" % (desc, word)
                     if word == "IO" else "%s %s" % (desc, word), image))
    defs = []
    for order, (ident, name, desc, image) in enumerate(rows):
        defs.append(definition([
            ("ID", ident), ("NAME", name), ("DESC", desc), ("CATEGORY1", "HIDDEN"),
            ("DISPLAY_ORDER", order + 1), ("IMAGE", image), ("DRAG_CURSOR", ""),
        ]))
    return defs


def io_definitions():
    return _point_or_link(80000, 280000, "IO", [
        ("GENERIC_IO", "Generic IO"), ("DSP_IO", "DSP IO Point"), ("SYSTEM_IO", "System IO Point")])


def link_definitions():
    return _point_or_link(90000, 290000, "Link", [
        ("GENERIC_LINK", "Generic Link"), ("DSP_LINK", "DSP Link"), ("SYSTEM_LINK", "System Link")])


EDITORS = [
    (220000, "PROJECT_EDITOR", "Project Editor"),
    (220001, "SCHEMATIC_EDITOR", "DSP Schematic Editor"),
    (220002, "CASTORIN_DEVICE_EDITOR", "Castorin Device Editor"),
    (220003, "SYSTEM_EDITOR", "System View Editor"),
    (220004, "PC_PANEL_EDITOR", "PC Panel Editor"),
    (220005, "MINI_PANEL_EDITOR", "Wall Panel Editor"),
    (220006, "CASPANEL_PC_DEVICE_EDITOR", "PC Panel Device Editor"),
    (220007, "CASPANEL_MINI_DEVICE_EDITOR", "Wall Panel Device Editor"),
    (220008, "CASCONSOLE_CONTROL_PANEL", "Control Panel Page Editor"),
    (220009, "CASCONSOLE_CUSTOM_PAGE", "Custom Page Editor"),
    (220010, "CASPANEL_TOUCH_DEVICE_EDITOR", "Touch Panel Device Editor"),
    (220011, "TOUCH_PANEL_EDITOR", "Touch Panel Editor"),
    (220012, "CASTORIN_WEB_SERVER_EDITOR", "Web Server Editor"),
    (220013, "WEB_PANEL_EDITOR", "Web Panel Editor"),
    (220014, "THIRD_PARTY_CONTROL_EDITOR", "3rd Party Control Editor"),
    (220015, "SCHEDULER_EDITOR", "Scheduler Editor"),
    (220016, "SITE_MASTER_EDITOR", "Site Master Editor"),
]


def editor_definitions():
    return [definition([("ID", i), ("NAME", n), ("DESC", d), ("CATEGORY1", "HIDDEN")]) for i, n, d in EDITORS]


CONTAINERS = [
    (78100, "SYSTEM_PRESET_LIST", "Project Preset List"),
    (78101, "SYSTEM_PRESET_DATA", "Project Preset"),
    (130000, "GENERIC_CONTAINER", "Generic Container"),
    (130001, "PROJECT", "Project"),
    (130002, "CASTORIN_DEVICE", "Castorin Device"),
    (130003, "PC_DEVICE", "PC Panel Device"),
    (130004, "MINI_DEVICE", "Wall Panel Device"),
    (130005, "DSP_SCHEMATIC", "DSP Schematic"),
    (130006, "USER_SCHEMATIC", "User Schematic"),
    (130007, "PC_PANEL", "PC Panel Page"),
    (130008, "MINI_PANEL", "Wall Panel Page"),
    (130009, "CONTROL_PANEL", "Control Panel Page"),
    (130010, "CUSTOM_PAGE", "Custom Page"),
    (130011, "PANEL_APPLICATION", "Panel Application"),
    (130012, "TOUCH_DEVICE", "Touch Panel Device"),
    (130013, "TOUCH_PANEL", "Touch Panel Page"),
    (130014, "WEB_SERVER", "Web Server"),
    (130015, "WEB_PANEL", "Web Panel Page"),
    (130016, "THIRD_PARTY_CONTROL", "3rd Party Control"),
    (130017, "SCHEDULER", "Scheduler"),
    (130018, "SITE_MASTER_DEVICE", "Site Master Device"),
    (130019, "TENORO_CONTROL_DEVICE", "Tenoro Control Device"),
    (130020, "TENORO_CONTROL_PANEL", "Tenoro Control Panel Page"),
    (130021, "TENORO_EXPANABLE_PANEL", "Expandable Control Panel"),
    (215000, "CONTROL_DISPLAY", "Control Display"),
    (230000, "DSP_PRESET", "DSP Module Preset"),
    (230001, "DEVICE_SIGNATURE", "Device Signature"),
    (230002, "IMAGE_SIGNATURE", "Image Signature"),
    (230003, "3RD_PARTY_CONTROL_LIST", "3rd Party Control List"),
    (231000, "EDITING_ATTR", "Editing Attributes"),
    (231001, "CONTAINER_EDITING_ATTR", "Container Editing Attributes"),
    (231002, "DSP_EDITING_ATTR", "DSP Editing Attributes"),
]


def container_definitions():
    defs = []
    for order, (i, n, d) in enumerate(CONTAINERS):
        category = "PANEL" if i == 130010 else "HIDDEN"
        defs.append(definition([("ID", i), ("NAME", n), ("DESC", d), ("CATEGORY1", category),
                                ("MANUFACTURER", "Vorlan"), ("OEM", "OEM_ALL"), ("REGION", "All"),
                                ("DISPLAY_ORDER", order + 1)]))
    return defs


MINI_PANELS = [
    (210000, "GENERIC_MINI_PANEL", "Generic Wall Panel", 200, 400),
    (210001, "MINI_K1", "Wall Panel 1 Knob", 200, 400),
    (210002, "MINI_S4", "Wall Panel 4 Switches", 200, 400),
    (210003, "MINI_S4K1", "Wall Panel 4 Switches 1 Knob", 400, 400),
    (210004, "MINI_S8", "Wall Panel 8 Switches", 200, 400),
    (210005, "MINI_K4", "Wall Panel 4 Knobs", 200, 400),
]


def mini_panel_definitions():
    defs = []
    for order, (i, n, d, w, h) in enumerate(MINI_PANELS):
        defs.append(definition([("ID", i), ("NAME", n), ("DESC", d), ("CATEGORY1", "HIDDEN"),
                                ("MANUFACTURER", "Vorlan"), ("OEM", "OEM_ALL"), ("REGION", "All"),
                                ("DRAG_TYPE", "MINI_PANEL"), ("DISPLAY_ORDER", order + 1),
                                ("WIDTH", w), ("HEIGHT", h)]))
    return defs


# (ID, NAME, DESC, CATEGORY1, TEMPLATE, TENORO_ONLY); library 5 holds the first 34 rows, library 13 the
# four 3rd-party rows and library 14 the five generic rows.
CONTROLS = [
    (120000, "GENERIC_CONTROL", "Generic Control", "HIDDEN", None, False),
    (112000, "Dial", "Dial", "HIDDEN", "ControlDialTemplate", False),
    (112001, "VerticalSlider", "Vertical Slider", "HIDDEN", "ControlVerticalSliderTemplate", False),
    (112002, "HorizontalSlider", "Horizontal Slider", "HIDDEN", "ControlHorizontalSliderTemplate", False),
    (112003, "VerticalMeter", "Vertical Meter", "HIDDEN", "ControlVerticalMeterTemplate", False),
    (112004, "HorizontalMeter", "Horizontal Meter", "HIDDEN", "ControlHorizontalMeterTemplate", False),
    (112005, "ToggleButton", "On/OFF Red Button", "HIDDEN", "ControlToggleButtonTemplate", False),
    (112006, "Led", "Signal LED", "HIDDEN", "ControlLedTemplate", False),
    (112007, "VerticalPeakMeter", "Vertical Peak Hold Meter", "HIDDEN", "ControlVerticalPeakMeterTemplate", False),
    (112008, "HorizontalPeakMeter", "Horizontal Peak Hold Meter", "HIDDEN", "ControlHorizontalPeakMeterTemplate",
     False),
    (112009, "TextDial", "Text Dial", "HIDDEN", "ControlTextDialTemplate", False),
    (112010, "Graph", "Response Graph", "HIDDEN", "ControlGraphTemplate", True),
    (112011, "OptionDial", "Option Dial", "HIDDEN", "ControlOptionDialTemplate", False),
    (112012, "PresetButton", "Preset Button", "HIDDEN", "ControlPresetButtonTemplate", False),
    (112013, "UpDownDial", "Up/Down Button Dial", "HIDDEN", "ControlUpDownDialTemplate", False),
    (112014, "UpDownScaleDial", "Scaled Up/Down Dial", "HIDDEN", "ControlUpDownScaleDialTemplate", False),
    (112015, "PresetUpdateButton", "Update Preset Button", "HIDDEN", "ControlPresetUpdateButtonTemplate", False),
    (112016, "PageButton", "Control Page Button", "OTHERS", "ControlPageButtonTemplate", False),
    (112017, "ActionButton", "Action Button", "HIDDEN", "ControlActionButtonTemplate", False),
    (112018, "ToggleRoundButton", "On/Off Round Button", "HIDDEN", "ControlToggleRoundButtonTemplate", False),
    (112019, "ToggleColorButton", "On/Off Color Button", "HIDDEN", "ControlToggleColorButtonTemplate", False),
    (112020, "ActionRoundButton", "Round Action Button", "HIDDEN", "ControlActionRoundButtonTemplate", False),
    (112021, "CompactDial", "Compact Dial", "HIDDEN", "ControlTextDialTemplate", True),
    (112100, "Label", "Label", "DRAWING_ELEMENTS", "ControlLabelTemplate", False),
    (112101, "Image", "Image", "DRAWING_ELEMENTS", "ControlImageTemplate", False),
    (112102, "Rectangle", "Rectangle", "DRAWING_ELEMENTS", "SystemRectangleTemplate", False),
    (112103, "Line", "Line", "DRAWING_ELEMENTS", "SystemLineTemplate", True),
    (112104, "Ellispe", "Ellipse", "DRAWING_ELEMENTS", "SystemEllispeTemplate", True),
    (112105, "WebBrowser", "Embedded Web Browser", "OTHERS", "SystemWebBrowserTemplate", True),
    (113000, "MiniButton", "Wall Panel Control Button", "HIDDEN", "ControlMiniButtonTemplate", False),
    (113001, "MiniDial", "Wall Panel Control Dial", "HIDDEN", "ControlMiniDialTemplate", False),
    (113002, "VerticalTargetMeter", "Vertical Target Meter", "HIDDEN", "ControlVerticalTargetMeterTemplate", False),
    (114000, "ThirdPartyControl", "Third Party Controller", "HIDDEN", "VThirdPartyComponentTemplate", True),
    (114001, "SystemSchedule", "System Schedule", "HIDDEN", "VScheduleDetailComponentTemplate", True),
    (115000, "3rdPartyButton", "3rd Party Control Button", "3RD_PARTY_CONTROL", "ControlActionButtonTemplate", True),
    (115001, "3rdPartySlider", "3rd Party Control Slider", "3RD_PARTY_CONTROL", "ControlVerticalSliderTemplate", True),
    (115002, "3rdPartyMeter", "3rd Party Control Meter", "3RD_PARTY_CONTROL", "ControlVerticalMeterTemplate", True),
    (115003, "3rdPartyLED", "3rd Party Control LED", "3RD_PARTY_CONTROL", "ControlLedTemplate", True),
    (116000, "GenericPartyButton", "Generic Control Button", "SUPER_USER", "ControlActionButtonTemplate", True),
    (116001, "GenericSlider", "Generic Control Slider", "SUPER_USER", "ControlVerticalSliderTemplate", True),
    (116002, "GenericMeter", "Generic Control Meter", "SUPER_USER", "ControlVerticalMeterTemplate", True),
    (116003, "GenericLED", "Generic Control LED", "SUPER_USER", "ControlLedTemplate", True),
    (116004, "GenericPartyTextBox", "Generic Control TextBox", "SUPER_USER", "ControlTextBoxTemplate", True),
]

# Drag types: wall-panel controls only go onto wall-panel pages, the others onto panel pages.
def _control_drag_type(ident):
    if ident in (113000, 113001):
        return "MINI_CONTROL"
    if 115000 <= ident <= 115003:
        return "3RD_PARTY_CONTROL"
    if 116000 <= ident <= 116004:
        return "GENERIC_CONTROL"
    return "PANEL_CONTROL"


def _control_definitions(rows):
    defs = []
    for order, (i, n, d, category, template, tenoro_only) in enumerate(rows):
        defs.append(definition([
            ("ID", i), ("NAME", n), ("DESC", d), ("CATEGORY1", category),
            ("MANUFACTURER", "Vorlan"), ("OEM", "OEM_ALL"), ("REGION", "All"),
            ("DRAG_TYPE", _control_drag_type(i)), ("DISPLAY_ORDER", (order + 1) * 10),
            ("TEMPLATE", template), ("TENORO_ONLY", True if tenoro_only else None),
        ]))
    return defs


def control_definitions():
    return _control_definitions([r for r in CONTROLS if not (115000 <= r[0] <= 116004)])


def third_party_control_definitions():
    return _control_definitions([r for r in CONTROLS if 115000 <= r[0] <= 115003])


def generic_control_definitions():
    return _control_definitions([r for r in CONTROLS if 116000 <= r[0] <= 116004])


# Generic protocols: their ids, names and descriptions; tables/protocols.py gives each its transport, framing,
# parameters, tables and messages.
GENERIC_PROTOCOLS = [
    (2000001, "GENERIC_TCP_ASCII", "Generic ASCII Commands over TCP"),
    (2000002, "GENERIC_UDP_ASCII", "Generic ASCII Commands over UDP"),
    (2000003, "GENERIC_TCP_BINARY", "Generic Binary Commands over TCP"),
    (2000004, "GENERIC_UDP_BINARY", "Generic Binary Commands over UDP"),
    (2000005, "GENERIC_TCP_LINE", "Generic Line Commands over TCP (CR/LF Framed)"),
    (2000006, "GENERIC_TCP_STX_ETX", "Generic Binary Commands over TCP (STX/ETX Framed)"),
    (2000007, "GENERIC_UDP_KEY_VALUE", "Generic Key=Value Commands over UDP"),
    (2000008, "GENERIC_TCP_LENGTH_PREFIXED", "Generic Length-Prefixed Binary Commands over TCP"),
    (2000009, "VORLAN_KT_PROTOCOL", "KT/KW Processor Control Protocol"),
    (2000010, "GENERIC_SERIAL_THROUGH_BRIDGE", "Generic Serial Commands through a Serial-over-IP Bridge"),
]

PROTOCOL_ID = {name: ident for ident, name, _ in GENERIC_PROTOCOLS}


def generic_protocol_definitions():
    # The protocols in full: tables/protocols.py, which keeps the ids, names and descriptions above.
    from tables import protocols
    defs = protocols.generic_protocol_definitions()
    assert [(d.get("ID"), d.get("NAME"), d.get("DESC")) for d in defs] == [(str(i), n, d) for i, n, d in GENERIC_PROTOCOLS]
    return defs
