#!/usr/bin/env python3
"""Writes the panel documents the console embeds, from tables/panels.py:

    generate_panels.py [ROOT]     ROOT/panels/*.xml (device control and placeholder pages) and
                                  ROOT/templates/mini/*_Mini.xml (wall-panel pages); ROOT defaults to resources/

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
from tables import panels  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "resources"))

CONTROL_PAGE_TYPE = 130020
PAGE_BACKGROUND = "transparentBlack"
# The colours every item and page writes: its body, border and text.
ITEM_COLOURS = [("COMP_COLOR", "black"), ("BORDER_COLOR", "darkslategrey"), ("TEXT_COLOR", "white")]

# Definition ids of the page items.
DIAL, VERTICAL_SLIDER, VERTICAL_METER, TOGGLE_BUTTON, UP_DOWN_DIAL, ACTION_BUTTON = (
    112000, 112001, 112003, 112005, 112013, 112017)
LABEL, IMAGE = 112100, 112101
MINI_BUTTON, MINI_DIAL = 113000, 113001

# The look values of the dials and meters and the button types, as the controls store them.
DIAL_ROUND, DIAL_VERTICAL_SLIDER, DIAL_UP_DOWN = 1, 2, 5
METER_VERTICAL = 1
BUTTON_TOGGLE, BUTTON_IMAGE_PUSH, BUTTON_IMAGE_TOGGLE = 4, 7, 8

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

    control, mini = named_templates()
    made = {os.path.basename(path) for path, _ in built}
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
