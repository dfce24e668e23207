#!/usr/bin/env python3
"""Writes the panel documents the console embeds, from tables/panels.py:

    generate_panels.py [ROOT]     ROOT/panels/*.xml (device control and placeholder pages),
                                  ROOT/panels/modules, hardware and system/Vorlan_*.xml (the generic pages of the
                                  DSP modules, the processors' hardware and system pages and the CPU's touch
                                  page) and ROOT/templates/mini/*_Mini.xml (wall-panel pages); ROOT defaults to
                                  resources/

Each control page is written exactly as the console writes the page it holds, attribute for attribute, so that
a page read from it writes the same text again; values at their defaults are left out as the console leaves them
out. The wall-panel templates keep the form they were made in (their layout's definition id and each key's
name), which reads to the same page. Before writing, the generator checks that the pages it makes are the ones the committed
libraries name (the 3rd-party devices' CHILD_CONTAINER_TEMPLATE, the wall panels' templates) and that every
picture a page names is an embedded image (resources/images). The CTest PanelDocumentsAreTheGeneratorsOutput
compares a fresh run with what is committed.
"""

import os
import re
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from libxml import XML_DECLARATION  # noqa: E402
from tables import dsp, module_panels, panels  # noqa: E402
from tables.dsp_parameters import parameter_attributes  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "resources"))

CONTROL_PAGE_TYPE = 130020
TEMPLATE_PAGE_TYPE, TOUCH_PAGE_TYPE = 130021, 130013
PAGE_BACKGROUND = "transparentBlack"
# The colours every item and page writes: its body, border and text.
ITEM_COLOURS = [("COMP_COLOR", "black"), ("BORDER_COLOR", "darkslategrey"), ("TEXT_COLOR", "white")]

# Definition ids of the page items.
DIAL, VERTICAL_SLIDER, VERTICAL_METER, TOGGLE_BUTTON, LED, TEXT_DIAL, GRAPH, UP_DOWN_DIAL, ACTION_BUTTON = (
    112000, 112001, 112003, 112005, 112006, 112009, 112010, 112013, 112017)
LABEL, IMAGE = 112100, 112101
MINI_BUTTON, MINI_DIAL = 113000, 113001

# The look values of the dials and meters and the button types, as the controls store them.
DIAL_ROUND, DIAL_VERTICAL_SLIDER, DIAL_TEXT, DIAL_UP_DOWN = 1, 2, 4, 5
METER_VERTICAL = 1
BUTTON_PUSH, BUTTON_TOGGLE, BUTTON_IMAGE_PUSH, BUTTON_IMAGE_TOGGLE = 1, 4, 7, 8

# The order in which a 3rd-party control writes its settings.
IDENTITY_ORDER = ["IP", "PORT", "TRANSPORT", "TCP_KEEP", "PERIODIC_READ", "CHECK_SUM", "CHECK_SUM_START",
                  "CHECK_SUM_LENGTH", "WRITE_ENABLE", "READ_ENABLE", "STRING_FORMAT", "VALUE_FORMAT", "DSP_MAX",
                  "DSP_MIN", "DSP_DECIMAL", "DSP_UNIT", "START_TYPE", "START_RAW", "END_TYPE", "END_RAW",
                  "WRITE_RAW", "WRITE_VALUE_START", "WRITE_VALUE_LENGTH", "READ_RAW", "READ_RESULT_RAW",
                  "READ_RESULT_VALUE_START", "READ_RESULT_VALUE_LENGTH"]


class Problem(Exception):
    pass


def attribute(name, value):
    if value is True:
        value = "TRUE"
    return ' %s="%s"' % (name, escape(str(value), {'"': "&quot;", "'": "&apos;"}))


def attributes(pairs):
    return "".join(attribute(name, value) for name, value in pairs if value is not None and value is not False)


class PageWriter:
    """Collects the items of one page in display order and writes the page element."""

    def __init__(self, element, definition, name, width, height, background_image=None, written_form=True):
        self.element, self.definition, self.name = element, definition, name
        # Control pages are in the very form the console writes them; the wall-panel templates keep the form
        # they were made in (their layout's definition id, each key's name), which reads to the same page.
        self.written_form = written_form
        self.width, self.height, self.background_image = width, height, background_image
        self.items = []
        self.pictures = set()

    def item(self, definition, box, pairs, children=""):
        order = len(self.items)
        x, y, w, h = box
        head = [("DEF_ID", definition), ("COMP_ID", order + 1), ("DISPLAY_ORDER", order), ("X", x), ("Y", y),
                ("WIDTH", w), ("HEIGHT", h)] + (ITEM_COLOURS if self.written_form else [])
        self.items.append("\n<COMPONENT%s>%s\n</COMPONENT>" % (attributes(head + pairs), children))

    def label(self, box, text):
        self.item(LABEL, box, [("LABEL_TEXT", text)])

    def picture(self, box, image):
        self.pictures.add(image)
        self.item(IMAGE, box, [("IMAGE", image), ("SYS", True)])

    def text(self):
        self.pictures.discard(None)
        if self.background_image:
            self.pictures.add(self.background_image)
        if self.written_form:
            head = [("DEF_ID", self.definition), ("COMP_ID", 1), ("DISPLAY_ORDER", 0), ("X", 0), ("Y", 0),
                    ("WIDTH", 0), ("HEIGHT", 0)] + ITEM_COLOURS + [
                    ("CONTAINER_WIDTH", self.width), ("CONTAINER_HEIGHT", self.height), ("NAME", self.name)]
        else:
            head = [("DEF_ID", self.definition), ("DISPLAY_ORDER", 0), ("NAME", self.name),
                    ("CONTAINER_WIDTH", self.width), ("CONTAINER_HEIGHT", self.height)]
        head += [("BG_COLOR", PAGE_BACKGROUND), ("BG_IMAGE", self.background_image), ("SYS", True)]
        return "\n<%s%s>%s\n</%s>" % (self.element, attributes(head), "".join(self.items), self.element)


def document(xml_type, page):
    return "%s\n<VORLAN>\n<VORLAN_HEADER XML_TYPE=\"%d\"/>%s\n</VORLAN>\n" % (XML_DECLARATION, xml_type, page.text())


# --- device control pages ---------------------------------------------------------------------------------------

def identity(form_name, code, channel, writes):
    form = panels.FORMS[form_name]
    write, read, reply = form.commands(code, channel)
    low, high, decimals, unit = panels.value_range(form_name, code)
    start, length = form.value
    values = dict(form.shared)
    values.update(panels.FRAMING[form_name])
    values.update({"IP": panels.DEVICE_ADDRESS, "PORT": panels.DEVICE_PORT, "TRANSPORT": 0, "TCP_KEEP": True,
                   "WRITE_ENABLE": writes and write is not None, "READ_ENABLE": True,
                   "DSP_MAX": None if high == 1 else high, "DSP_MIN": None if low == 0 else low,
                   "DSP_DECIMAL": decimals or None, "DSP_UNIT": unit or None, "READ_RAW": read,
                   "READ_RESULT_RAW": reply, "READ_RESULT_VALUE_START": start, "READ_RESULT_VALUE_LENGTH": length})
    if values["WRITE_ENABLE"]:
        values.update({"WRITE_RAW": write, "WRITE_VALUE_START": start, "WRITE_VALUE_LENGTH": length})
    unknown = set(values) - set(IDENTITY_ORDER)
    if unknown:
        raise Problem("%s: settings the 3rd-party control does not have: %s" % (form_name, sorted(unknown)))
    pairs = [(name, values.get(name)) for name in IDENTITY_ORDER]
    return "\n<THIRD_PARTY_CONTROL%s>\n</THIRD_PARTY_CONTROL>" % attributes(pairs)


def control(page, definition, box, form_name, code, channel, description, kind_pairs, writes=True):
    pairs = [("THIRD_PARTY", True), ("CTRL_DESC", description), ("NON_CONTROLLABLE", not writes)] + kind_pairs
    page.item(definition, box, pairs, identity(form_name, code, channel, writes))


STRIP_WIDTH, MARGIN, TOP, ROW_HEIGHT, ROW_STRIPS = 80, 20, 80, 300, 16


def strip_rows(strips):
    """The strips in rows: a row holds at most 16, and the outputs start a row of their own."""
    rows = []
    for caption, controls in strips:
        kind = caption.split()[0]
        if not rows or len(rows[-1]) == ROW_STRIPS or rows[-1][0][0].split()[0] != kind:
            rows.append([])
        rows[-1].append((caption, controls))
    return rows


def control_page(spec):
    rows = strip_rows(spec.strips)
    widest = max((len(row) for row in rows), default=0)
    width = max(MARGIN * 2 + STRIP_WIDTH * widest, 600)
    height = TOP + ROW_HEIGHT * len(rows) + MARGIN if rows else 360
    page = PageWriter("TENORO_PANEL", CONTROL_PAGE_TYPE, spec.title, width, height)
    page.label((MARGIN, 20, 360, 30), spec.title)
    if spec.picture:
        # A badge sits at the right of the caption row; a device picture above the keys.
        badge = spec.picture.endswith("_Logo_png")
        page.picture((width - MARGIN - 160, 16, 160, 48) if badge else (MARGIN, TOP, 240, 120), spec.picture)
    for row_index, row in enumerate(rows):
        y = TOP + ROW_HEIGHT * row_index
        for index, (caption, controls) in enumerate(row):
            x = MARGIN + STRIP_WIDTH * index
            page.label((x, y, STRIP_WIDTH - 10, 20), caption)
            for kind, code, channel in controls:
                what = "%s %s" % (caption, code)
                if kind == "slider":
                    control(page, VERTICAL_SLIDER, (x, y + 30, 40, 200), spec.form, code, channel, what,
                            [("DIAL_TYPE", DIAL_VERTICAL_SLIDER)])
                elif kind == "meter":
                    control(page, VERTICAL_METER, (x + 46, y + 30, 16, 200), spec.form, code, channel, what,
                            [("METER_TYPE", METER_VERTICAL)], writes=False)
                elif kind == "mute":
                    control(page, TOGGLE_BUTTON, (x, y + 250, 60, 30), spec.form, code, channel, what,
                            [("BUTTON_TEXT", "Mute"), ("BUTTON_ON_TEXT", "Muted"),
                             ("BUTTON_TYPE", BUTTON_TOGGLE)])
                else:
                    raise Problem("%s: no strip control %s" % (spec.name, kind))
    row = TOP + (140 if spec.picture and not spec.picture.endswith("_Logo_png") else 0)
    for index, (caption, code, kind, off, on) in enumerate(spec.keys):
        x = MARGIN + 80 * index
        page.label((x, row + 80, 70, 20), caption)
        box = (x, row, 64, 64)
        if kind == "image push":
            page.pictures.add(off)
            control(page, ACTION_BUTTON, box, spec.form, code, 1, caption,
                    [("BUTTON_IMG_NAME", off), ("IMG_SYS", True), ("BUTTON_TYPE", BUTTON_IMAGE_PUSH)])
        elif kind == "image toggle":
            page.pictures.update((off, on))
            control(page, TOGGLE_BUTTON, box, spec.form, code, 1, caption,
                    [("BUTTON_IMG_NAME", off), ("BUTTON_ON_IMG_NAME", on), ("IMG_SYS", True), ("ON_IMG_SYS", True),
                     ("BUTTON_TYPE", BUTTON_IMAGE_TOGGLE)])
        elif kind == "toggle":
            control(page, TOGGLE_BUTTON, (x, row + 17, 64, 30), spec.form, code, 1, caption,
                    [("BUTTON_TEXT", "Open"), ("BUTTON_ON_TEXT", "Closed"), ("BUTTON_TYPE", BUTTON_TOGGLE)])
        elif kind == "updown":
            control(page, UP_DOWN_DIAL, (x, row + 12, 64, 40), spec.form, code, 1, caption,
                    [("DIAL_TYPE", DIAL_UP_DOWN)])
        elif kind == "dial":
            control(page, DIAL, box, spec.form, code, 1, caption, [("DIAL_TYPE", DIAL_ROUND)])
        else:
            raise Problem("%s: no key kind %s" % (spec.name, kind))
    return page


def placeholder_page(title, image, words):
    page = PageWriter("TENORO_PANEL", CONTROL_PAGE_TYPE, title, 440, 240)
    page.label((20, 20, 400, 30), title)
    page.picture((196, 80, 48, 48) if image == "NotApply_png" else (170, 70, 100, 100), image)
    page.label((20, 190, 400, 30), words)
    return page


# --- wall-panel pages -------------------------------------------------------------------------------------------

def wall_page(layout, picture):
    name, definition, width, places = panels.WALL_LAYOUTS[layout]
    page = PageWriter("MINI_PANEL", definition, name, width, 400, picture, written_form=False)
    captions = panels.WALL_CAPTIONS.get(layout)
    counts = {"key": 0, "knob": 0}
    for controller, (kind, box) in enumerate(places):
        counts[kind] += 1
        caption = captions[controller] if captions else "%s %d" % ("Switch" if kind == "key" else "Knob",
                                                                   counts[kind])
        page.item(MINI_BUTTON if kind == "key" else MINI_DIAL, box,
                  [("NAME", caption), ("NON_EDITABLE", True), ("CONTROLLER_ID", controller or None),
                   ("MINI_LABEL", caption)])
    return page



# --- module, hardware and system pages -------------------------------------------------------------------------
#
# A module's page is a template written for one channel: the parameters of the whole module in a row of cells at
# the top (with the response graph of a filter or equaliser beneath), then a strip of the per-channel parameters
# that the console repeats per input (or per output), the per-band parameters repeated per band, the per-output
# parameters repeated per output and the crosspoints of a matrix repeated per input and output. A parameter per
# channel and band is laid out along one of the two: a delay's first tap per channel, an equaliser's bands of
# the first channel. Every parameter
# gets the control its kind suggests: a fader for a gain or level, a knob for other values, a button for a
# switch, a selector for a choice, a meter, lamp or readout for what the device reports.

STRIDE, LEFT, GAP, CELL, CELLS_PER_LINE = 80, 180, 10, 170, 6
POLICY_NONE, POLICY_MODULE, POLICY_CHANNEL, POLICY_AUX, POLICY_AUX_CHANNEL0, POLICY_CHANNEL_AUX = range(6)
GEQ_BANDS = {10, 15, 31}

# control kind -> (definition, width, height)
CONTROL_KINDS = {
    "fader": (VERTICAL_SLIDER, 40, 150), "knob": (DIAL, 50, 50), "choice": (UP_DOWN_DIAL, 74, 26),
    "toggle": (TOGGLE_BUTTON, 74, 24), "action": (ACTION_BUTTON, 74, 24), "meter": (VERTICAL_METER, 16, 150),
    "led": (LED, 16, 16), "readout": (TEXT_DIAL, 74, 24),
}
# The kinds that show a text: as wide as a cell of the module row, where there is room.
TEXT_KINDS = {"choice", "toggle", "action", "readout"}


def control_kind(name, values):
    texts = values["texts"]
    if values["noread"] or values["modtype"] == 8:
        return "action"
    if values["modtype"] in (1, 9):  # reported by the device
        if texts and len(texts) == 2:
            return "led"
        return "meter" if values["unit"] == "dB" else "readout"
    if texts:
        return "toggle" if len(texts) == 2 else "choice"
    if values["unit"] == "dB" and ("Gain" in name or "Level" in name):
        return "fader"
    return "knob"


def kind_pairs(kind, name, texts):
    """The kind's own attributes; a toggle shows the parameter's two value texts, an action button its name."""
    if kind == "toggle":
        return [("BUTTON_TEXT", texts[0]), ("BUTTON_ON_TEXT", texts[1]), ("BUTTON_TYPE", BUTTON_TOGGLE)]
    if kind == "action":
        return [("BUTTON_TEXT", name), ("BUTTON_TYPE", BUTTON_PUSH)]
    if kind == "meter":
        return [("METER_TYPE", METER_VERTICAL)]
    dial_types = {"fader": DIAL_VERTICAL_SLIDER, "knob": DIAL_ROUND, "choice": DIAL_UP_DOWN, "readout": DIAL_TEXT}
    return [("DIAL_TYPE", dial_types[kind])] if kind in dial_types else []


class Parameter:
    def __init__(self, module_name, row):
        pid, name, kind, policy, overrides = row
        _, values = parameter_attributes(pid, name, kind, policy, overrides)
        self.module_name, self.ident, self.name, self.policy = module_name, pid, name, policy
        self.modtype = values["modtype"]
        self.texts = values["texts"]
        self.kind = control_kind(name, values)
        self.dynamic_maximum = module_panels.DYNAMIC_MAXIMA.get((module_name, pid))

    def identity(self, channel=0):
        pairs = [("MN", self.module_name), ("MT", self.modtype), ("C", channel), ("A", 0), ("P", self.ident)]
        return "\n<DSP_CONTROL%s>\n</DSP_CONTROL>" % attributes(pairs)


def repeat_pairs(per_input=False, per_output=False, per_band=False, vertical=False, x_offset=0, y_offset=0):
    """The dynamic attributes of a repeated item, in the order the console writes them."""
    pairs = [("PER_INPUT", per_input), ("PER_OUTPUT", per_output), ("PER_FREQUENCY", per_band)]
    if per_input or per_output or per_band:
        pairs.append(("CHANNEL_DIRECTION", "Vertical" if vertical else "Horizontal"))
    return pairs + [("MULTI_X_OFFSET", x_offset or None), ("MULTI_Y_OFFSET", y_offset or None)]


def place_control(page, parameter, x, y, repeat=(), use_aux=False, channel=0, in_cell=False):
    definition, width, height = CONTROL_KINDS[parameter.kind]
    if in_cell and parameter.kind in TEXT_KINDS:
        width = CELL - 10
    dynamic = []
    if parameter.dynamic_maximum:
        follows, offset = parameter.dynamic_maximum
        dynamic = [("DYN_MAX_OFFSET", offset or None), ("DYN_%s_MAX" % follows.upper(), True)]
    pairs = dynamic + list(repeat) + [("CTRL_DESC", parameter.name), ("USE_AUX", use_aux)]
    pairs += kind_pairs(parameter.kind, parameter.name, parameter.texts)
    page.item(definition, (x, y, width, height), pairs, parameter.identity(channel))
    return width, height


def place_graph(page, module_name, graphs, parameters, x, y):
    by_id = {parameter.ident: parameter for parameter in parameters}
    first_type, first_ids = graphs[0]
    first = by_id[first_ids.get("GAIN", first_ids.get("FREQ"))]
    children = first.identity()
    for graph_type, ids in graphs:
        unknown = [i for i in ids.values() if i not in by_id]
        if unknown:
            raise Problem("%s: the graph names parameters the module does not have: %s" % (module_name, unknown))
        pairs = [("GRAPH_TYPE", graph_type), ("GRAPH_MODULE_DEF_NAME", module_name)]
        pairs += [("GRAPH_%s_PARAM_ID" % quantity, ids[quantity])
                  for quantity in ("GAIN", "FREQ", "BAND", "SLOPE", "ANGLE", "BYPASS", "TYPE") if quantity in ids]
        pairs.append(("GRAPH_NUM_BAND", None if graph_type in (5, 6) else 1))
        children += "\n<GRAPH_CONTROL%s>\n</GRAPH_CONTROL>" % attributes(pairs)
    page.item(GRAPH, (x, y, 420, 200), [("CTRL_DESC", "Response")], children)
    return 200


def has_group(io, group, direction=None):
    return io is not None and any(g == group and (direction is None or d == direction) and labels
                                  for g, _, d, labels in io.points)


def channel_caption(pattern):
    """A caption that each copy forms from its channel or band: the pattern in DYNAMIC_LABEL_TEXT, the first
    copy's text in LABEL_TEXT."""
    first = "Band" if pattern == "#GEQFrequency" else re.sub("#[iof]", "1", pattern)
    return [("LABEL_TEXT", first), ("DYNAMIC_LABEL_TEXT", pattern)]


def strip_section(page, y, pattern, parameters, label_repeat, control_repeat, use_aux):
    """A caption repeated per channel (or band) and one row per parameter, its name at the left."""
    page.item(LABEL, (LEFT, y, 60, 20), label_repeat(60, 20) + channel_caption(pattern))
    y += 24
    for parameter in parameters:
        page.label((10, y, LEFT - 20, 20), parameter.name)
        _, width, height = CONTROL_KINDS[parameter.kind]
        place_control(page, parameter, LEFT, y, control_repeat(width, height), use_aux)
        y += height + GAP
    return y + GAP


def module_page(module):
    parameters = [Parameter(module.name, row) for row in module.params]
    title = module.desc
    page = PageWriter("EXPANABLE_PANEL", TEMPLATE_PAGE_TYPE, title, 0, 0)
    page.label((10, 10, 400, 24), title)
    y = 44
    banded = bool(module.bands or module.delays)

    whole = [q for q in parameters if q.policy in (POLICY_NONE, POLICY_MODULE)]
    taps_only = bool(module.delays) and not module.bands
    strips = [q for q in parameters if q.policy == POLICY_CHANNEL or (taps_only and q.policy == POLICY_CHANNEL_AUX)]
    bands = [q for q in parameters if banded and q.policy in (POLICY_AUX, POLICY_CHANNEL_AUX) and q not in strips]
    outputs = [q for q in parameters if q.policy == POLICY_AUX_CHANNEL0 or (q.policy == POLICY_AUX and not banded)]
    crosspoints = [q for q in parameters if q.policy == POLICY_CHANNEL_AUX and not banded]

    if not parameters:
        page.label((10, y, 400, 20), "This module has no adjustable parameters.")
        y += 30
    for line in range(0, len(whole), CELLS_PER_LINE):
        tallest = 0
        for index, parameter in enumerate(whole[line:line + CELLS_PER_LINE]):
            x = 10 + CELL * index
            page.label((x, y, CELL - 4, 20), parameter.name)
            tallest = max(tallest, place_control(page, parameter, x, y + 22, in_cell=True)[1])
        y += 22 + tallest + GAP * 2
    if module.name in module_panels.GRAPHS:
        y += place_graph(page, module.name, module_panels.GRAPHS[module.name], parameters, 10, y) + GAP * 2

    if strips:
        if has_group(module.io, 1, "in"):
            pattern = "Ch #i" if module.io.same else "In #i"
            per = dict(per_input=True)
        elif has_group(module.io, 1) or has_group(module.io, 2):
            pattern, per = "Out #o", dict(per_output=True)
        else:
            pattern, per = "", None
        if per is None:  # a block of fixed points: one strip
            for parameter in strips:
                page.label((10, y, LEFT - 20, 20), parameter.name)
                y += place_control(page, parameter, LEFT, y)[1] + GAP
            y += GAP
        else:
            y = strip_section(page, y, pattern, strips, lambda w, h: repeat_pairs(x_offset=STRIDE - w, **per),
                              lambda w, h: repeat_pairs(x_offset=STRIDE - w, **per), False)
    if bands:
        pattern = "#GEQFrequency" if set(module.bands or []) <= GEQ_BANDS and module.bands else "Band #f"
        y = strip_section(page, y, pattern, bands, lambda w, h: repeat_pairs(per_band=True, x_offset=STRIDE - w),
                          lambda w, h: repeat_pairs(per_band=True, x_offset=STRIDE - w), True)
    if outputs:
        y = strip_section(page, y, "Out #o", outputs,
                          lambda w, h: repeat_pairs(per_output=True, x_offset=STRIDE - w),
                          lambda w, h: repeat_pairs(per_output=True, x_offset=STRIDE - w), True)
    if crosspoints:
        # Inputs across, outputs down; each cell holds one control per crosspoint parameter.
        cell_height = sum(CONTROL_KINDS[q.kind][2] + 4 for q in crosspoints) + GAP
        page.item(LABEL, (LEFT, y, 60, 20), repeat_pairs(per_input=True, x_offset=STRIDE - 60) + channel_caption("In #i"))
        y += 24
        page.item(LABEL, (10, y, 60, 20), repeat_pairs(per_output=True, vertical=True, y_offset=cell_height - 20)
                  + channel_caption("Out #o"))
        offset = 0
        for parameter in crosspoints:
            _, width, height = CONTROL_KINDS[parameter.kind]
            place_control(page, parameter, LEFT, y + offset,
                          repeat_pairs(per_input=True, per_output=True, x_offset=STRIDE - width,
                                       y_offset=cell_height - height), True)
            offset += height + 4
        y += cell_height
    return page


def hardware_channels():
    """HW_PANEL_NAME -> the most hardware channels a device that names the page has."""
    counts = {}
    folder = os.path.join(ROOT, "libraries")
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            text = f.read()
        for definition in re.findall(r"<DEFINITION\b[^>]*>", text):
            panel = re.search(r'HW_PANEL_NAME="([^"]*)"', definition)
            channels = re.search(r'MAX_HW_CHNL="(\d+)"', definition)
            if panel:
                counts[panel.group(1)] = max(counts.get(panel.group(1), 1), int(channels.group(1)) if channels else 1)
    return counts


def library_module(name):
    for module in dsp.MODULES:
        if module.name == name:
            return module
    raise Problem("no module %s in the DSP library" % name)


def hardware_page(panel, channel_count):
    """A strip per hardware channel, each control on its own channel: the page is made for one model."""
    module = library_module(module_panels.HARDWARE_MODULE)
    parameters = [Parameter(module.name, row) for row in module.params]
    title = "Hardware (%d channels)" % channel_count
    page = PageWriter("EXPANABLE_PANEL", TEMPLATE_PAGE_TYPE, title, 0, 0)
    page.label((10, 10, 400, 24), title)
    y = 44
    for channel in range(channel_count):
        page.label((LEFT + STRIDE * channel, y, 60, 20), "In %d" % (channel + 1))
    y += 24
    for parameter in parameters:
        page.label((10, y, LEFT - 20, 20), parameter.name)
        for channel in range(channel_count):
            place_control(page, parameter, LEFT + STRIDE * channel, y, channel=channel)
        y += CONTROL_KINDS[parameter.kind][2] + GAP
    return page


def system_page(element, definition, title, module_name, ids, per_input):
    module = library_module(module_name)
    parameters = [Parameter(module.name, row) for row in module.params if row[0] in ids]
    page = PageWriter(element, definition, title, 0, 0)
    page.label((10, 10, 400, 24), title)
    y = 44
    whole = [q for q in parameters if not (per_input and q.policy == POLICY_CHANNEL)]
    for index, parameter in enumerate(whole):
        page.label((10 + CELL * index, y, CELL - 4, 20), parameter.name)
        place_control(page, parameter, 10 + CELL * index, y + 22, in_cell=True)
    y += 22 + max((CONTROL_KINDS[q.kind][2] for q in whole), default=0) + GAP * 2
    strips = [q for q in parameters if per_input and q.policy == POLICY_CHANNEL]
    if strips:
        strip_section(page, y, "In #i", strips, lambda w, h: repeat_pairs(per_input=True, x_offset=STRIDE - w),
                      lambda w, h: repeat_pairs(per_input=True, x_offset=STRIDE - w), False)
    return page


def size_to_items(page):
    """The page's size: 10 pixels beyond its rightmost and lowest items, as an expansion leaves it."""
    right = bottom = 0
    for item in page.items:
        box = [int(re.search(r' %s="(-?\d+)"' % name, item).group(1)) for name in ("X", "Y", "WIDTH", "HEIGHT")]
        right, bottom = max(right, box[0] + box[2]), max(bottom, box[1] + box[3])
    page.width, page.height = right + 10, bottom + 10
    return page


def template_pages():
    """(relative path, page) of every module, hardware, system and touch page."""
    pages = []
    for module in dsp.MODULES + module_panels.EXTRA_MODULES:
        if module.name not in module_panels.WITHOUT_PAGE:
            pages.append(("panels/modules/Vorlan_%s.xml" % module.name, size_to_items(module_page(module))))
    for panel, channel_count in sorted(hardware_channels().items()):
        pages.append(("panels/hardware/Vorlan_%s.xml" % panel, size_to_items(hardware_page(panel, channel_count))))
    for panel, title, module_name, ids, per_input in module_panels.SYSTEM_PAGES:
        pages.append(("panels/system/Vorlan_%s.xml" % panel,
                      size_to_items(system_page("EXPANABLE_PANEL", TEMPLATE_PAGE_TYPE, title, module_name, ids,
                                                per_input))))
    panel, title, module_name, ids = module_panels.TOUCH_PAGE
    touch = system_page("TOUCH_PANEL", TOUCH_PAGE_TYPE, title, module_name, ids, False)
    touch.width, touch.height = 800, 430  # the touch screen's own size
    pages.append(("panels/system/Vorlan_%s.xml" % panel, touch))
    return pages

# --- checks -----------------------------------------------------------------------------------------------------

def named_templates():
    """The page documents the committed libraries name, by kind."""
    folder = os.path.join(ROOT, "libraries")
    control, mini = set(), set()
    for name in ("Vorlan3rdPartyDeviceConf.xml", "VorlanTenoroDeviceComponentConf.xml",
                 "VorlanCastorinDeviceComponentConf.xml"):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for template in re.findall(r'CHILD_CONTAINER_TEMPLATE="([^"]*)"', f.read()):
                if template.endswith("_Mini.xml"):
                    mini.add(template)
                elif "Schematic" not in template:
                    control.add(template)
    return control, mini


def build():
    """(relative path, text) of every document, checked."""
    built, pictures = [], {}
    for spec in panels.control_pages():
        page = control_page(spec)
        built.append(("panels/%s.xml" % spec.name, document(3, page)))
        pictures[spec.name] = page.pictures
    for name, title, image, words in panels.PLACEHOLDERS:
        page = placeholder_page(title, image, words)
        built.append(("panels/%s.xml" % name, document(4, page)))
        pictures[name] = page.pictures
    for name, layout, picture in panels.WALL_PAGES:
        page = wall_page(layout, picture)
        built.append(("templates/mini/%s_Mini.xml" % name, document(6, page)))
        pictures[name] = page.pictures

    for path, page in template_pages():
        built.append((path, document(3, page)))

    control, mini = named_templates()
    made = {os.path.basename(path) for path, _ in built if not os.path.basename(path).startswith("Vorlan_")}
    for kind, named in (("control", control), ("wall-panel", mini)):
        ours = {m for m in made if m.endswith("_Mini.xml") == (kind == "wall-panel")}
        if named != ours:
            raise Problem("%s pages named by the libraries but not made: %s; made but not named: %s"
                          % (kind, sorted(named - ours), sorted(ours - named)))
    images = os.path.join(ROOT, "images")
    for name, names in sorted(pictures.items()):
        for image in sorted(names):
            if not image.endswith("_png") or not os.path.isfile(os.path.join(images, image[:-4] + ".png")):
                raise Problem("%s names the picture %s, which is not an embedded image" % (name, image))
    return built


def main(arguments):
    root = os.path.normpath(arguments[0]) if arguments else ROOT
    try:
        built = build()
    except Problem as problem:
        print("problem: %s" % problem, file=sys.stderr)
        return 1
    for path, text in built:
        target = os.path.join(root, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print("%d panel documents written under %s" % (len(built), root))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
