#!/usr/bin/env python3
"""Checks the 17 definition library documents under resources/libraries/.

Run by hand:  python3 tools/library-authoring/validate_libraries.py [folder] [--resources]

It reads the committed XML (not the generator's tables) and checks what the console's library loader and
its users rely on: the envelope, the counts and ID ranges of each library, unique IDs, NAMEs and boot IDs,
every cross-reference between documents, the DSP parameters (defaults inside the range and on the step,
value texts of choices), the DSP costs (positive for every channel and band choice; a realistic design
fits a mid-size processor and an oversized one does not), the I/O data of modules, components, devices
and boards, and the names of the other resources the documents name. It also runs xmllint --noout on
every file when xmllint is installed. With --resources it prints the resource names the documents
reference. The exit status is 0 when every check passes.
"""

import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_FOLDER = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "libraries"))

# Load order of the library manager; the Tenoro and 3rd-party documents feed one library.
DOCUMENTS = [
    "VorlanIOConf", "VorlanLinkConf", "VorlanDeviceModelComponentConf", "VorlanDeviceProcessorConf",
    "VorlanIOBoardConf", "VorlanControlComponentConf", "VorlanContainerConf", "VorlanEditorConf",
    "VorlanMiniPanelConf", "VorlanDSPComponentConf", "VorlanSystemComponentConf",
    "VorlanCastorinDeviceComponentConf", "VorlanTenoroDeviceComponentConf", "Vorlan3rdPartyDeviceConf",
    "Vorlan3rdPartyControlComponentConf", "VorlanGenericControlComponentConf", "VorlanGenericProtocolConf",
]
LIBRARY_OF = {name: name for name in DOCUMENTS}
LIBRARY_OF["Vorlan3rdPartyDeviceConf"] = "VorlanTenoroDeviceComponentConf"


def ranges(*spans):
    ids = set()
    for span in spans:
        if isinstance(span, int):
            ids.add(span)
        else:
            ids.update(range(span[0], span[1] + 1))
    return ids


# Expected count and allowed IDs per document.
EXPECTED = {
    "VorlanIOConf": (17, ranges((80000, 80002), (280000, 280013))),
    "VorlanLinkConf": (17, ranges((90000, 90002), (290000, 290013))),
    "VorlanDeviceModelComponentConf": (66, ranges((240000, 240033), (243000, 243019), 245000, 245001,
                                                  (320000, 320009))),
    "VorlanDeviceProcessorConf": (9, ranges((610000, 610008))),
    "VorlanIOBoardConf": (125, ranges((600000, 600029), (600100, 600116), (601000, 601077))),
    "VorlanControlComponentConf": (34, ranges((112000, 112021), (112100, 112105), (113000, 113002), 114000,
                                              114001, 120000)),
    "VorlanContainerConf": (32, ranges(78100, 78101, (130000, 130021), 215000, (230000, 230003),
                                       (231000, 231002))),
    "VorlanEditorConf": (17, ranges((220000, 220016))),
    "VorlanMiniPanelConf": (6, ranges((210000, 210005))),
    "VorlanDSPComponentConf": (102, ranges((1, 1006), (65528, 65534), 66000)),
    "VorlanSystemComponentConf": (72, ranges((70000, 70020), (75000, 75014), (76000, 76029), (77000, 77004), 78000)),
    "VorlanCastorinDeviceComponentConf": (174, ranges((200000, 200198))),
    "VorlanTenoroDeviceComponentConf": (184, ranges((700000, 702000))),
    "Vorlan3rdPartyDeviceConf": (202, ranges((900001, 1002000))),
    "Vorlan3rdPartyControlComponentConf": (4, ranges((115000, 115003))),
    "VorlanGenericControlComponentConf": (5, ranges((116000, 116004))),
    "VorlanGenericProtocolConf": (10, ranges((2000000, 2000010))),
}

# Device classes the object factory builds from current-line definitions.
FACTORY_DEVICE_IDS = ranges(
    (700000, 700039), (700050, 700056), (700071, 700075), (700150, 700163), (700202, 700209), (700250, 700256),
    700270, 700300, (700352, 700360), (700402, 700407), (700453, 700479), 700481, 700500, 700550,
    (700110, 700114), (700173, 700177), 700210, (700362, 700366), 700408, 700480,
    700104, 700172, 700211, 700303, 700361, 700409, 700452,
    (700100, 700103), 700170, 700171, 700200, 700201, 700301, 700302, 700350, 700351, 700400, 700401, 700450,
    700451, 701000, 700070, 700164, (700057, 700059), 701002, 701001, 701008, 700165, 701003, 701005, 701004,
    701006, 701007, 702000)
# The factory id of a Castorin-family processor that was withdrawn before the current line; only the legacy
# list describes it.
FACTORY_IDS_WITHOUT_DEFINITION = {700270}

# DSP module IDs the factory builds as schematic modules.
FACTORY_DSP_IDS = ranges(3, 4, 63, 64, 73, 74, 1, 2, (5, 34), 36, 39, 41, 42, 51, (53, 60), 62, 68, 70, 71,
                         (75, 77), 79, 86, 87, (93, 96), 99, 100, (103, 105), (107, 114), 120, (512, 523),
                         (525, 535), (1001, 1006), (65528, 65531))
# Modules the factory builds although the library has no definition for them.
FACTORY_DSP_WITHOUT_DEFINITION = {2, 8, 22, 23, 24, 25, 26, 33, 53, 54, 56, 57, 520, 521}

# Parameter count of every module with parameters (modules not listed have none).
PARAMETER_COUNTS = {
    65531: 3, 65530: 2, 65529: 2, 65528: 7, 1: 1, 3: 4, 4: 4, 5: 1, 6: 1, 7: 1, 9: 6, 10: 6, 11: 6, 12: 3, 13: 5,
    14: 4, 15: 4, 16: 3, 17: 3, 18: 4, 19: 4, 20: 4, 21: 4, 27: 3, 28: 7, 29: 2, 30: 2, 31: 6, 32: 15, 34: 4,
    36: 1, 39: 1, 41: 16, 42: 11, 51: 12, 55: 9, 58: 8, 59: 11, 60: 8, 63: 4, 64: 4, 68: 14, 70: 13, 71: 12,
    73: 2, 74: 2, 75: 3, 76: 5, 77: 5, 79: 1, 86: 2, 87: 1, 93: 4, 95: 3, 96: 4, 99: 1, 100: 4, 104: 3, 105: 2,
    107: 5, 108: 7, 109: 7, 110: 6, 111: 24, 112: 8, 113: 7, 114: 6, 120: 7, 1001: 2, 1002: 2, 1003: 2, 1004: 2,
    1005: 2, 1006: 2, 519: 1, 522: 4, 523: 1, 525: 1, 526: 1, 527: 1, 528: 1, 529: 5, 530: 8, 531: 2, 532: 2,
    533: 2, 534: 3, 535: 1,
}
BAND_COUNTS = {12: [10, 15, 31], 13: list(range(1, 9)), 111: [8], 32: [8], 75: [31], 76: [31]}
DELAY_MODULES = set(range(1001, 1007))
PHYSICAL_IO_MODULES = {3, 4, 68, 73, 74, 63, 64}
NETWORK_IO_MODULES = {63, 64}

DUPLICATE_POLICIES = {"NONE", "MODULE", "CHANNEL", "AUX", "AUX_CHNL0", "CHANNEL_AUX"}
MINI_CONTROL_TYPES = {"MINI_CONTROL_DIAL", "MINI_CONTROL_BUTTON", "MINI_CONTROL_DIAL_BUTTON"}
COMPILE_TYPES = {"CASTORIN_DSP": 128, "CASTORIN_MINI": 18, "CASTORIN_PC": 8, "CASTORIN_TOUCH": 7,
                 "CASTORIN_SITE_MANAGER": 2, "TENORO_CONTROL": 2, None: 9}
FIRMWARE_TYPES = {"Castorin_img", "Castorin_zip", "Android_zip"}
DIMENSION = re.compile(r"^GROUP_([0-3])_TYPE_(\d+)_(IN|OUT|INOUT)$")
LABEL = re.compile(r"^GROUP_([0-3])_TYPE_(\d+)_(IN|OUT|INOUT)_(\d+)$")
BOARD_NAME = re.compile(r"^CARD(?:_(\d+))?(?:_A(\d+)x(\d+))?(?:_L(\d+)x(\d+))?(?:_N(\d+)x(\d+))?(?:_C(\d+)x(\d+))?"
                        r"(?:_R(\d+))?$")


class Report:
    def __init__(self):
        self.errors = []

    def fail(self, where, message):
        self.errors.append("%s: %s" % (where, message))

    def check(self, condition, where, message):
        if not condition:
            self.fail(where, message)
        return condition


def atoi(text):
    """The loader's integer reading: white space, an optional sign, digits; 0 without digits."""
    if text is None:
        return 0
    m = re.match(r"\s*([+-]?)(\d+)", text)
    if not m:
        return 0
    return int(m.group(1) + m.group(2))


def flag(element, name):
    return element.get(name) == "TRUE"


def hex_boot(text):
    digits = "".join(c for c in (text or "") if c in "0123456789abcdefABCDEF")
    # The loader skips everything but hexadecimal digits; an "0x" prefix gives a leading 0 digit.
    return int(digits, 16) & 0xFFFF if digits else 0


def hash64(name):
    h = 0
    for c in name:
        h = (101 * h + ord(c)) & 0xFFFFFFFFFFFFFFFF
    return h


def hash32(name):
    h = 0
    for b in name.encode("utf-8"):
        if b >= 128:
            b -= 256
        h = (31 * h + b) & 0xFFFFFFFF
    return h


def sanitize(name):
    return name.replace("-", "_").replace(".", "_")


def tokens(text):
    return [t for t in re.split(r"[ \t\r\n]", text or "")]


def model_tokens(text):
    return re.findall(r"\(([^()]*)\)", text or "")


def io_data(element):
    """The connectivity data of a definition: counts per (group, type, direction), labels, choices."""
    counts, labels, inputs, outputs = {}, {}, [], []
    for io in element:
        if io.tag.upper() != "DSP_IO":
            continue
        for name, value in io.attrib.items():
            m = DIMENSION.match(name)
            if m:
                n = atoi(value)
                if n > 0:
                    counts.setdefault((int(m.group(1)), int(m.group(2)), m.group(3)), n)
                continue
            m = LABEL.match(name)
            if m:
                labels[(int(m.group(1)), int(m.group(2)), m.group(3), int(m.group(4)))] = value
                continue
            m = re.match(r"^(IN|OUT)_(\d+)$", name)
            if m and value == "TRUE":
                (inputs if m.group(1) == "IN" else outputs).append(int(m.group(2)))
    return counts, labels, sorted(inputs), sorted(outputs)


def load(folder, report):
    docs = {}
    for name in DOCUMENTS:
        path = os.path.join(folder, name + ".xml")
        where = name + ".xml"
        if not report.check(os.path.isfile(path), where, "missing"):
            continue
        data = open(path, "rb").read()
        report.check(data.startswith(b'<?xml version="1.0" encoding="utf-8" ?>'), where,
                     "does not begin with the XML declaration of the envelope")
        report.check(b"\x00" not in data, where, "holds a zero byte")
        try:
            data.decode("utf-8")
        except UnicodeDecodeError as e:
            report.fail(where, "not UTF-8: %s" % e)
        try:
            root = ET.fromstring(data)
        except ET.ParseError as e:
            report.fail(where, "not well-formed: %s" % e)
            continue
        report.check(root.tag == "VORLAN", where, "root is %s, not VORLAN" % root.tag)
        children = list(root)
        if report.check(children and children[0].tag == "VORLAN_HEADER", where, "VORLAN_HEADER is not the first child"):
            header = children[0]
            report.check(header.get("XML_TYPE") == "4", where, "XML_TYPE is %s, not 4" % header.get("XML_TYPE"))
            report.check(bool(header.get("XML_MOD_TIME")), where, "XML_MOD_TIME missing")
        libraries = [c for c in children if c.tag == "LIBRARY"]
        report.check(len(libraries) == 1, where, "%d LIBRARY elements" % len(libraries))
        definitions = []
        for library in libraries:
            for child in library:
                report.check(child.tag == "DEFINITION", where, "unexpected %s in LIBRARY" % child.tag)
                if child.tag == "DEFINITION":
                    definitions.append(child)
        docs[name] = definitions
    return docs


def check_counts_and_uniqueness(docs, report):
    libraries = {}
    for name, defs in docs.items():
        count, allowed = EXPECTED[name]
        where = name + ".xml"
        report.check(len(defs) == count, where, "%d definitions, expected %d" % (len(defs), count))
        for d in defs:
            ident = atoi(d.get("ID"))
            report.check(ident != 0 and d.get("ID") == str(ident), where, "bad ID %r" % d.get("ID"))
            report.check(ident in allowed, where, "ID %d outside the library's ranges" % ident)
            report.check(bool(d.get("NAME")), where, "ID %d has no NAME" % ident)
        libraries.setdefault(LIBRARY_OF[name], []).extend(defs)
    # A name lookup searches every library; a NAME that two libraries hold finds only one of them. The only
    # NAMEs shared on purpose are the four single-model families named after their current-line model.
    owners = {}
    for library, defs in libraries.items():
        for d in defs:
            owners.setdefault(hash64(d.get("NAME", "")), set()).add(library)
    shared = {"VorlanDeviceModelComponentConf", "VorlanTenoroDeviceComponentConf"}
    for library, defs in libraries.items():
        for d in defs:
            holders = owners[hash64(d.get("NAME", ""))]
            report.check(len(holders) == 1 or holders == shared, library,
                         "NAME %s is also held by %s" % (d.get("NAME"), sorted(holders - {library})))
    for library, defs in libraries.items():
        seen_ids, seen_names = {}, {}
        for d in defs:
            ident = atoi(d.get("ID"))
            report.check(ident not in seen_ids, library, "duplicate ID %d" % ident)
            seen_ids[ident] = d
            key = hash64(d.get("NAME", ""))
            report.check(key not in seen_names, library, "duplicate NAME (or NAME hash) %s" % d.get("NAME"))
            seen_names[key] = d
    return libraries


class Index:
    def __init__(self, docs):
        self.docs = docs
        self.by_name = {}
        for name in DOCUMENTS:
            for d in docs.get(name, []):
                self.by_name.setdefault(d.get("NAME"), (name, d))
        self.processors = {d.get("NAME"): d for d in docs.get("VorlanDeviceProcessorConf", [])}
        self.boards = {d.get("NAME"): d for d in docs.get("VorlanIOBoardConf", [])}
        self.modules = {atoi(d.get("ID")): d for d in docs.get("VorlanDSPComponentConf", [])}
        self.models_by_boot = {}
        for d in docs.get("VorlanDeviceModelComponentConf", []):
            self.models_by_boot.setdefault(hex_boot(d.get("BOOT_ID")), d)
        self.protocols = {atoi(d.get("ID")) for d in docs.get("VorlanGenericProtocolConf", [])}
        self.devices = docs.get("VorlanTenoroDeviceComponentConf", []) + docs.get("Vorlan3rdPartyDeviceConf", [])
        self.legacy = docs.get("VorlanCastorinDeviceComponentConf", [])
        self.physical_models = {d.get("PHYSICAL_MODEL") for d in self.devices + self.legacy}
        self.device_names = {d.get("NAME") for d in self.devices + self.legacy}


def check_small_libraries(docs, report):
    io_names = [d.get("NAME") for d in docs.get("VorlanIOConf", [])]
    link_names = [d.get("NAME") for d in docs.get("VorlanLinkConf", [])]
    report.check([n.replace("_IO", "_LINK") if n.endswith("_IO") else n for n in io_names] == link_names,
                 "VorlanLinkConf.xml", "link kinds do not follow the I/O kinds")
    for d in docs.get("VorlanEditorConf", []) + docs.get("VorlanContainerConf", []):
        expected = "PANEL" if d.get("ID") == "130010" else "HIDDEN"
        report.check(d.get("CATEGORY1") == expected, d.get("NAME"), "CATEGORY1 %s" % d.get("CATEGORY1"))
    for d in docs.get("VorlanMiniPanelConf", []):
        report.check(atoi(d.get("WIDTH")) > 0 and atoi(d.get("HEIGHT")) > 0, d.get("NAME"), "no size")
    tenoro_only = {112010, 112021, 112103, 112104, 112105, 114000, 114001} | ranges((115000, 116004))
    for name in ("VorlanControlComponentConf", "Vorlan3rdPartyControlComponentConf",
                 "VorlanGenericControlComponentConf"):
        for d in docs.get(name, []):
            ident = atoi(d.get("ID"))
            report.check(flag(d, "TENORO_ONLY") == (ident in tenoro_only), d.get("NAME"), "TENORO_ONLY wrong")
            report.check(ident == 120000 or bool(d.get("TEMPLATE")), d.get("NAME"), "no TEMPLATE")


def check_connectivity(where, counts, labels, inputs, outputs, groups, types, max_count, report, max_choice=128):
    for (g, t, d), n in counts.items():
        report.check(g in groups, where, "point group %d not used by this kind" % g)
        report.check(t in types, where, "point type %d not used by this kind" % t)
        report.check(n <= max_count, where, "%d points in one dimension" % n)
    for (g, t, d, i), text in labels.items():
        report.check((g, t, d) in counts and i < counts[(g, t, d)], where,
                     "label GROUP_%d_TYPE_%d_%s_%d has no point" % (g, t, d, i))
    for n in inputs + outputs:
        report.check(1 <= n <= max_choice, where, "channel choice %d" % n)
    if any(g == 1 for g, _, _ in counts):
        report.check(bool(inputs), where, "group 1 points but no input channel choice")
    if any(g == 2 for g, _, _ in counts):
        report.check(bool(outputs), where, "group 2 points but no output channel choice")


def module_cost(d, n):
    mips = d.find("DSP_MIPS")
    if mips is None:
        return None
    total = []
    for resource in ("MIPS", "DM", "PM", "EM"):
        base, first, add = (atoi(mips.get("%s_%s" % (resource, k))) for k in ("BASE", "FIRST_CH", "ADD_CH"))
        total.append(base + first + (n - 1) * add if n > 1 else base + first)
    return total


def check_dsp(index, report):
    total_parameters = 0
    names = set()
    for ident, d in index.modules.items():
        where = "DSP %d %s" % (ident, d.get("NAME"))
        report.check(len(d.get("NAME", "")) == 8, where, "NAME is not 8 characters")
        names.add(d.get("NAME"))
        params = d.findall("DSP_PARAMETER")
        total_parameters += len(params)
        report.check(len(params) == PARAMETER_COUNTS.get(ident, 0), where,
                     "%d parameters, expected %d" % (len(params), PARAMETER_COUNTS.get(ident, 0)))
        seen = set()
        for p in params:
            check_parameter(where, p, seen, report)
        bands = []
        for f in d.findall("DSP_FREQUENCY"):
            bands += [k for k in range(1, 33) if f.get("FRQ_%d" % k) == "TRUE"]
        delays = []
        for f in d.findall("DSP_DELAY"):
            delays += [k for k in range(1, 9) if f.get("DELAY_%d" % k) == "TRUE"]
        report.check(bands == BAND_COUNTS.get(ident, []), where, "band counts %s" % bands)
        report.check(delays == (list(range(1, 9)) if ident in DELAY_MODULES else []), where, "delay counts %s" % delays)
        report.check(flag(d, "IS_MULTI_FREQUENCY") == bool(bands), where, "IS_MULTI_FREQUENCY does not match bands")
        report.check(flag(d, "IS_PHYSICAL_IO") == (ident in PHYSICAL_IO_MODULES), where, "IS_PHYSICAL_IO wrong")
        report.check(flag(d, "IS_NETWORK_IO") == (ident in NETWORK_IO_MODULES), where, "IS_NETWORK_IO wrong")
        counts, labels, inputs, outputs = io_data(d)
        check_connectivity(where, counts, labels, inputs, outputs, {0, 1, 2}, {0, 1, 6}, 8, report, max_choice=32)
        # Costs positive for every channel and band choice.
        report.check(d.find("DSP_MIPS") is not None, where, "no DSP_MIPS")
        bad = [(channels, b, module_cost(d, channels * b)) for channels in sorted(set(inputs + outputs + [1]))
               for b in (bands or [1]) if d.find("DSP_MIPS") is not None]
        bad = [(c, b, cost) for c, b, cost in bad if not (cost[0] > 0 and all(x >= 0 for x in cost))]
        report.check(not bad, where, "cost not positive for (channels, bands, cost) %s" % bad[:3])
        for attr in ("SUPPORTED_MODEL", "EXCLUDED_MODEL"):
            for token in model_tokens(d.get(attr)):
                report.check(token in index.physical_models, where, "%s names unknown model %s" % (attr, token))
    report.check(total_parameters == 409, "VorlanDSPComponentConf.xml", "%d DSP_PARAMETER elements" % total_parameters)
    supported = sum(1 for d in index.modules.values() if d.get("SUPPORTED_MODEL"))
    excluded = sum(1 for d in index.modules.values() if d.get("EXCLUDED_MODEL") and not d.get("SUPPORTED_MODEL"))
    report.check(supported == 4, "VorlanDSPComponentConf.xml", "%d modules with SUPPORTED_MODEL" % supported)
    report.check(excluded == 39, "VorlanDSPComponentConf.xml", "%d modules with EXCLUDED_MODEL" % excluded)
    aec = index.modules.get(55)
    if aec is not None:
        report.check(flag(aec, "SINGLE_MIPS") and atoi(aec.get("SINGLE_MIPS_GROUP")) == 55, "DSP 55", "single MIPS")
    missing = sorted(i for i in FACTORY_DSP_IDS if i not in index.modules)
    report.check(set(missing) == FACTORY_DSP_WITHOUT_DEFINITION, "DSP factory ids",
                 "without definition: %s" % missing)
    check_budget(index, report)


def check_parameter(where, p, seen, report):
    pid = atoi(p.get("ID"))
    here = "%s parameter %d %s" % (where, pid, p.get("NAME"))
    report.check(0 <= pid <= 127, here, "ID outside 0..127")
    report.check(pid not in seen, here, "duplicate parameter ID")
    seen.add(pid)
    lo, hi, default, step = (atoi(p.get(k)) for k in ("D_MIN", "D_MAX", "DEFAULT", "D_STEP"))
    report.check(step >= 1, here, "step %d" % step)
    report.check(lo <= default <= hi, here, "default %d outside %d..%d" % (default, lo, hi))
    if step >= 1:
        report.check((default - lo) % step == 0 and default % step == 0, here, "default %d not on step %d" % (default, step))
        report.check(lo % step == 0 and (hi - lo) % step == 0, here, "range %d..%d not on step %d" % (lo, hi, step))
    for attr in ("D_MIN", "D_MAX", "DEFAULT", "D_STEP", "PRECISION", "MODTYPE"):
        report.check(p.get(attr) is not None, here, "%s missing" % attr)
    report.check(0 <= atoi(p.get("PRECISION")) <= 3, here, "PRECISION %s" % p.get("PRECISION"))
    report.check(0 <= atoi(p.get("MODTYPE")) <= 9, here, "MODTYPE %s" % p.get("MODTYPE"))
    report.check(p.get("DUPLICATE_POLICY") in DUPLICATE_POLICIES, here, "DUPLICATE_POLICY %s" % p.get("DUPLICATE_POLICY"))
    if p.get("MINI_CONTROL_TYPE") is not None:
        report.check(p.get("MINI_CONTROL_TYPE") in MINI_CONTROL_TYPES, here, "MINI_CONTROL_TYPE")
    third = atoi(p.get("THIRD_TYPE"))
    report.check(1 <= third <= 3, here, "THIRD_TYPE %d" % third)
    string_type = atoi(p.get("THIRD_STRING_TYPE"))
    report.check((third == 2) == (string_type != 0) and 0 <= string_type <= 5, here, "THIRD_STRING_TYPE %d" % string_type)
    if flag(p, "MAP_STR"):
        report.check(0 <= lo and hi <= 63 and step == 1, here, "mapped values outside 0..63")
        for v in range(max(lo, 0), min(hi, 63) + 1):
            report.check(bool(p.get("STR_%d" % v)), here, "no value text for %d" % v)
        if third == 1:
            report.check(hi - lo == 1, here, "on/off parameter with %d values" % (hi - lo + 1))
    else:
        report.check(not any(k.startswith("STR_") for k in p.attrib), here, "value texts without MAP_STR")


def check_budget(index, report):
    """A 16 x 16 design of input EQ, dynamics, a matrix, delays and loudspeaker management fits the mid-size
    processor; the same with two loudspeaker managers and feedback suppression on eight microphones does not.
    The channel units of a module with bands are its channels times its bands."""
    realistic = [(3, 16, 1), (13, 16, 5), (9, 16, 1), (11, 16, 1), (1003, 16, 1), (111, 16, 8), (4, 16, 1)]
    oversized = realistic + [(111, 16, 8), (32, 8, 8)]
    mid = index.processors.get("CASTORIN_DSP_M")
    if mid is None or any(m not in index.modules for m, _, _ in oversized):
        report.fail("budget", "processor or modules missing")
        return
    budget = [atoi(mid.get(k)) for k in ("MAX_MIPS", "MAX_DM", "MAX_PM", "MAX_EM")]

    def load_of(design):
        total = [0, 0, 0, 0]
        for module, channels, bands in design:
            cost = module_cost(index.modules[module], channels * bands)
            total = [a + b for a, b in zip(total, cost)]
        return total

    fits = load_of(realistic)
    report.check(all(u <= b for u, b in zip(fits, budget)), "budget", "realistic design %s exceeds %s" % (fits, budget))
    over = load_of(oversized)
    report.check(over[0] > budget[0], "budget", "oversized design %s fits %s" % (over, budget))


def check_processors(index, report):
    for name, d in index.processors.items():
        where = "processor " + name
        real = name != "NO_PROCESSOR"
        values = {k: atoi(d.get(k)) for k in ("MAX_MIPS", "MAX_DM", "MAX_PM", "MAX_EM", "MAX_IO", "MAX_NETWORK_IO",
                                               "MAX_LOGIC_IO", "HW_MOD_ID", "SYS_MOD_ID", "CPU_MOD_ID")}
        if not real:
            report.check(not any(values.values()), where, "NO_PROCESSOR has a budget")
            continue
        report.check(354000 <= values["MAX_MIPS"] <= 601500, where, "MAX_MIPS")
        report.check(values["MAX_DM"] in (20480, 43520), where, "MAX_DM")
        report.check(1100 <= values["MAX_PM"] <= 28000, where, "MAX_PM")
        report.check(values["MAX_EM"] in (2097152, 8388608), where, "MAX_EM")
        report.check(values["MAX_IO"] == 16, where, "MAX_IO")
        report.check(values["MAX_NETWORK_IO"] in (0, 16) and values["MAX_LOGIC_IO"] in (0, 16), where, "IO buffers")
        report.check((values["HW_MOD_ID"], values["SYS_MOD_ID"], values["CPU_MOD_ID"]) == (513, 511, 514), where,
                     "module ids")
        report.check(flag(d, "SAMPLE_RATE_48K"), where, "not 48 kHz")
        for attr, allowed in (("HW_MOD_DEF", {65531}), ("SYS_MOD_DEF", {65530}), ("CPU_MOD_DEF", {65529, 65528})):
            report.check(atoi(d.get(attr)) in allowed and atoi(d.get(attr)) in index.modules, where, attr)


def board_counts(d):
    counts, labels, _, _ = io_data(d)
    get = lambda t, direction: counts.get((3, t, direction), 0)
    return counts, labels, {
        "eth": get(9, "INOUT"), "A": (get(4, "IN"), get(4, "OUT")), "L": (get(5, "IN"), get(5, "OUT")),
        "N": (get(2, "IN"), get(2, "OUT")), "C": (get(8, "IN"), get(8, "OUT")), "R": get(10, "INOUT")}


def check_boards(index, report):
    for name, d in index.boards.items():
        where = "board " + name
        counts, labels, c = board_counts(d)
        check_connectivity(where, counts, labels, [], [], {3}, {2, 4, 5, 8, 9, 10}, 64, report)
        for (g, t, direction) in counts:
            report.check((t in (9, 10)) == (direction == "INOUT"), where, "type %d with direction %s" % (t, direction))
        for key, text in labels.items():
            report.check(bool(text), where, "empty label")
        if name == "CARD_CUSTOM_MASTER":
            report.check(not flag(d, "IOFIX") and flag(d, "MASTER") and counts == {(3, 9, "INOUT"): 1}, where,
                         "custom master board")
            continue
        if name == "CARD_CUSTOM_IO":
            report.check(not flag(d, "IOFIX") and d.find("DSP_IO") is None, where, "custom I/O card")
            continue
        report.check(flag(d, "IOFIX"), where, "IOFIX not TRUE")
        ident = atoi(d.get("ID"))
        report.check(flag(d, "MASTER") == (not 600100 <= ident <= 600116), where, "MASTER flag")
        m = BOARD_NAME.match(name)
        if flag(d, "MASTER") and report.check(m is not None, where, "name does not follow the board naming rule"):
            g = [int(x) if x else 0 for x in m.groups()]
            named = {"eth": g[0], "A": (g[1], g[2]), "L": (g[3], g[4]), "N": (g[5], g[6]), "C": (g[7], g[8]), "R": g[9]}
            report.check(named == c, where, "points %s do not match the name" % c)


def check_devices(index, report):
    boot_table = index.models_by_boot
    for d in index.devices:
        ident = atoi(d.get("ID"))
        where = "device %d %s" % (ident, d.get("NAME"))
        processor = d.get("DEVICE_PROCESSOR")
        report.check(processor in index.processors, where, "DEVICE_PROCESSOR %s unknown" % processor)
        master = d.get("MASTER_IO_CARD")
        board = index.boards.get(master)
        if report.check(board is not None and flag(board, "MASTER"), where, "MASTER_IO_CARD %s is no master board" % master):
            _, _, c = board_counts(board)
            if not flag(d, "IOCARD_CONFIGURABLE") and master != "CARD_CUSTOM_MASTER":
                for attr, value in (("NUM_IN", c["A"][0]), ("NUM_OUT", c["A"][1]), ("NUM_NET_IN", c["N"][0]),
                                    ("NUM_NET_OUT", c["N"][1]), ("NUM_LOG_IN", c["L"][0]), ("NUM_LOG_OUT", c["L"][1])):
                    report.check(atoi(d.get(attr)) == value, where, "%s %s but the master board has %d" %
                                 (attr, d.get(attr), value))
        report.check(atoi(d.get("IOCARD_MAX")) in ((8,) if flag(d, "IOCARD_CONFIGURABLE") else (0,)), where, "IOCARD_MAX")
        for s in range(8):
            card = d.get("IOCARD_%d" % s)
            if card:
                report.check(card in index.boards and not flag(index.boards[card], "MASTER"), where,
                             "IOCARD_%d %s unknown" % (s, card))
            for attr in ("SLOT_TYPE", "SLOT_TYPE_%d" % s):
                for token in tokens(d.get(attr)) if d.get(attr) else []:
                    report.check(token in index.boards and not flag(index.boards[token], "MASTER"), where,
                                 "%s names %r" % (attr, token))
        if flag(d, "DANTE_OPTION_AVAILABLE"):
            names = tokens(d.get("DANTE_TYPE"))
            report.check(1 <= len(names) <= 2, where, "DANTE_TYPE %r" % d.get("DANTE_TYPE"))
            for token in names:
                b = index.boards.get(token)
                report.check(b is not None and board_counts(b)[2]["N"] != (0, 0), where, "DANTE_TYPE names %r" % token)
        boot = hex_boot(d.get("BOOT_ID"))
        report.check(boot in boot_table, where, "BOOT_ID %s names no device model" % d.get("BOOT_ID"))
        protocol = d.get("CONTROL_PROTOCOL")
        if protocol is not None:
            report.check(atoi(protocol) in index.protocols, where, "CONTROL_PROTOCOL %s unknown" % protocol)
        if d.get("SUPPORT_FWTYPE") is not None:
            report.check(d.get("SUPPORT_FWTYPE") in FIRMWARE_TYPES, where, "SUPPORT_FWTYPE")
        if ident >= 900001:
            report.check(d.get("BOOT_ID") == "0x4001" and processor == "NO_PROCESSOR", where,
                         "3rd-party definition without BOOT_ID 0x4001 and NO_PROCESSOR")
    tenoro = index.docs.get("VorlanTenoroDeviceComponentConf", [])
    third = index.docs.get("Vorlan3rdPartyDeviceConf", [])
    ids = {atoi(d.get("ID")) for d in tenoro}
    report.check(ids <= FACTORY_DEVICE_IDS, "Tenoro devices", "IDs the factory does not build: %s" %
                 sorted(ids - FACTORY_DEVICE_IDS))
    report.check(FACTORY_DEVICE_IDS - ids == FACTORY_IDS_WITHOUT_DEFINITION, "Tenoro devices",
                 "factory ids without definition: %s" % sorted(FACTORY_DEVICE_IDS - ids))
    for doc, defs in (("Tenoro", tenoro), ("3rd-party", third)):
        card_based = [d.get("NAME") for d in defs if flag(d, "IOCARD_CONFIGURABLE")]
        report.check(len(card_based) == 1, doc, "card-based definitions %s" % card_based)
    t8 = [d for d in tenoro if flag(d, "IOCARD_CONFIGURABLE")]
    if t8:
        report.check(t8[0].get("SLOT_TYPE") == "CARD_ANALOG_IN_8 CARD_ANALOG_OUT_8 CARD_LOGIC_INOUT_16", "Tenoro",
                     "SLOT_TYPE of the card-based definition")
    dante = sum(1 for d in third if flag(d, "DANTE_OPTION_AVAILABLE"))
    report.check(dante == 16, "3rd-party devices", "%d definitions offer a Dante option" % dante)
    models = {d.get("NAME") for d in index.docs.get("VorlanDeviceModelComponentConf", [])}
    shared = sorted(models & {d.get("NAME") for d in tenoro + third})
    report.check(len(shared) == 4, "device models", "NAMEs shared with the Tenoro library: %s" % shared)
    # Legacy devices.
    kinds = {}
    for d in index.legacy:
        where = "legacy %s %s" % (d.get("ID"), d.get("NAME"))
        kinds[d.get("COMPILE_TYPE")] = kinds.get(d.get("COMPILE_TYPE"), 0) + 1
        report.check(hex_boot(d.get("BOOT_ID")) in boot_table, where, "BOOT_ID %s names no device model" % d.get("BOOT_ID"))
        counts, labels, inputs, outputs = io_data(d)
        check_connectivity(where, counts, labels, inputs, outputs, {0}, {2, 4, 5}, 16, report)
        for attr in ("NUM_IN", "NUM_OUT"):
            report.check(0 <= atoi(d.get(attr)) <= 16, where, attr)
        if d.get("COMPILE_TYPE") == "CASTORIN_DSP":
            report.check(atoi(d.get("MAX_IO")) in (8, 16), where, "MAX_IO")
            report.check((atoi(d.get("HW_MOD_ID")), atoi(d.get("SYS_MOD_ID")), atoi(d.get("CPU_MOD_ID"))) ==
                         (513, 511, 514), where, "module ids")
            for attr in ("HW_MOD_DEF", "SYS_MOD_DEF", "CPU_MOD_DEF"):
                report.check(atoi(d.get(attr)) in index.modules, where, "%s %s" % (attr, d.get(attr)))
            report.check(atoi(d.get("MAX_CPU_CHNL")) in (0, 12), where, "MAX_CPU_CHNL")
            report.check(atoi(d.get("MAX_MIPS")) > 0, where, "no budget")
            for attr, t, direction in (("NUM_IN", 4, "IN"), ("NUM_OUT", 4, "OUT"), ("NUM_NET_IN", 2, "IN"),
                                       ("NUM_NET_OUT", 2, "OUT"), ("NUM_LOG_IN", 5, "IN"), ("NUM_LOG_OUT", 5, "OUT")):
                report.check(counts.get((0, t, direction), 0) == atoi(d.get(attr)), where, "%s and points" % attr)
    report.check(kinds == COMPILE_TYPES, "legacy devices", "COMPILE_TYPE counts %s" % kinds)


def check_device_models(index, report):
    defs = index.docs.get("VorlanDeviceModelComponentConf", [])
    boots = {}
    for d in defs:
        ident = atoi(d.get("ID"))
        where = "device model %d %s" % (ident, d.get("NAME"))
        boot = hex_boot(d.get("BOOT_ID"))
        report.check(boot != 0 and boot not in boots, where, "BOOT_ID %s missing or duplicate" % d.get("BOOT_ID"))
        boots[boot] = d
        proxy, nv = d.get("PROXY_ID"), d.get("NV_GUI_COMPONENT")
        if 320000 <= ident <= 320009:
            report.check(boot == 0x5000 + ident - 320000, where, "BOOT_ID")
            report.check(proxy == "" and nv == "" and d.get("CPU_FW") == "", where, "physical kinds carry empty values")
            continue
        if 240000 <= ident <= 240033:
            ok = (0x2020 <= boot <= 0x203B and (proxy, nv) == ("300002", "410002")) or (
                0x2220 <= boot <= 0x2225 and (proxy, nv) == ("300003", "410003"))
            report.check(ok, where, "BOOT_ID, PROXY_ID or NV_GUI_COMPONENT")
        elif 243000 <= ident <= 243019:
            report.check(0x3000 <= boot <= 0x3019 and (proxy, nv) in (("300004", "410004"), ("300005", "410005"), ("300008", "410006"),
                                           ("300009", "410009")), where, "BOOT_ID, PROXY_ID or NV_GUI_COMPONENT")
        # A network-view card code, never a project-view block id.
        report.check(410000 <= atoi(nv) <= 410010, where, "NV_GUI_COMPONENT %s is no network-view card" % nv)
        names = [d.get("TYPE_%d" % n) for n in range(1, 17) if d.get("TYPE_%d" % n)]
        if ident < 320000:
            report.check(1 <= len(names) <= 7, where, "%d model names" % len(names))
        for n in names:
            report.check(n in index.device_names, where, "TYPE names unknown model %s" % n)
    expected = {0x4000: (245000, "300007", "410000"), 0x4001: (245001, "300006", "410007")}
    for boot, (ident, proxy, nv) in expected.items():
        d = boots.get(boot)
        report.check(d is not None and atoi(d.get("ID")) == ident and d.get("PROXY_ID") == proxy and
                     d.get("NV_GUI_COMPONENT") == nv, "device model 0x%04X" % boot, "wrong")
    report.check(boots.get(0x4001) is not None and boots[0x4001].get("NAME") == "GENERIC_DANTE_MODEL",
                 "device models", "0x4001 is not GENERIC_DANTE_MODEL")


def check_system_components(index, report):
    for d in index.docs.get("VorlanSystemComponentConf", []):
        ident = atoi(d.get("ID"))
        where = "system component %d %s" % (ident, d.get("NAME"))
        report.check((d.find("DSP_IO") is None) == (ident == 70000), where, "DSP_IO presence")
        counts, labels, inputs, outputs = io_data(d)
        check_connectivity(where, counts, labels, inputs, outputs, {0, 1, 2}, {2, 4, 5, 9}, 64, report)
        if 75000 <= ident <= 77004:
            report.check(d.get("MANUFACTURER") == d.get("OEM") and d.get("OEM") not in (None, "", "Vorlan"), where,
                         "the OEM components carry their firm as MANUFACTURER and OEM")


def referenced_resources(index):
    """Resource names the documents name, by kind."""
    names = {"templates": set(), "images": set(), "panels": set()}
    for d in index.devices + index.legacy:
        if d.get("CHILD_CONTAINER_TEMPLATE"):
            names["templates"].add(sanitize(d.get("CHILD_CONTAINER_TEMPLATE")))
        for attr in ("HW_PANEL_NAME", "SYS_PANEL_NAME", "CPU_PANEL_NAME"):
            if d.get(attr):
                names["panels"].add("Vorlan_%s_xml" % d.get(attr))
    for name in DOCUMENTS:
        for d in index.docs.get(name, []):
            if d.get("IMAGE"):
                names["images"].add(d.get("IMAGE"))
    for d in index.modules.values():
        if not flag(d, "USER_DEFINED") and atoi(d.get("ID")) != 66000:
            names["panels"].add("Vorlan_%s_xml" % d.get("NAME"))
    return names


def check_resources(index, report):
    names = referenced_resources(index)
    library_names = {name + "_xml" for name in DOCUMENTS}
    everything = set().union(*names.values()) | library_names | {"SystemDevice_xml"}
    hashes = {}
    for name in sorted(everything):
        report.check(re.match(r"^[A-Za-z0-9_]+$", name) is not None, "resource " + name, "not an identifier")
        h = hash32(name)
        report.check(h not in hashes, "resource " + name, "same hash as %s" % hashes.get(h))
        hashes[h] = name
    return names


def run_xmllint(folder, report):
    tool = shutil.which("xmllint")
    if tool is None:
        print("xmllint not found: install libxml2-utils to run it as well")
        return
    for name in DOCUMENTS:
        path = os.path.join(folder, name + ".xml")
        if os.path.isfile(path):
            result = subprocess.run([tool, "--noout", path], capture_output=True, text=True)
            report.check(result.returncode == 0, name + ".xml", "xmllint: " + result.stderr.strip())


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    folder = args[0] if args else DEFAULT_FOLDER
    report = Report()
    docs = load(folder, report)
    check_counts_and_uniqueness(docs, report)
    index = Index(docs)
    check_small_libraries(docs, report)
    check_processors(index, report)
    check_boards(index, report)
    check_dsp(index, report)
    check_device_models(index, report)
    check_devices(index, report)
    check_system_components(index, report)
    names = check_resources(index, report)
    run_xmllint(folder, report)
    if "--resources" in argv:
        for kind in ("templates", "panels", "images"):
            print("%s (%d):" % (kind, len(names[kind])))
            for name in sorted(names[kind]):
                print("  " + name)
    for error in report.errors:
        print("FAIL " + error)
    total = sum(len(d) for d in docs.values())
    print("%d documents, %d definitions, %d problems" % (len(docs), total, len(report.errors)))
    return 1 if report.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
