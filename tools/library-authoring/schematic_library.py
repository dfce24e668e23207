"""What the factory schematics are checked against: the committed definition library documents.

The DSP module library gives each module's points (per group, type and direction), its allowed channel and
band counts, its costs, its model lists and its instance limit; the processor and device libraries give the
models that name a factory schematic in CHILD_CONTAINER_TEMPLATE, with their budgets and I/O counts. The
documents are read as the console embeds them, not from the generator's tables, so a schematic is checked
against exactly what the console will load.
"""

import os
import re
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
LIBRARIES = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "libraries"))

GROUP_COUNT = 4
POINT_TYPE_COUNT = 14
INPUT, OUTPUT, INOUT = 0, 1, 2
DIRECTION_NAMES = {INPUT: "IN", OUTPUT: "OUT", INOUT: "INOUT"}
DIRECTIONS_IN_BUILD_ORDER = (INPUT, INOUT, OUTPUT)

# Point types a DSP schematic holds, with the element tags of their points and links.
POINT_TAGS = {0: "LA", 1: "LL", 6: "LC"}


def atoi(text):
    """The leading decimal digits of a text, as the console reads numbers (absent or none: 0)."""
    match = re.match(r"\s*([+-]?\d+)", text or "")
    return int(match.group(1)) if match else 0


def sanitized_resource_name(file_name):
    """The resource name of a file name: every "." and "-" becomes "_"."""
    return file_name.replace(".", "_").replace("-", "_")


def definitions(file_name):
    root = ET.parse(os.path.join(LIBRARIES, file_name)).getroot()
    return list(root.iter("DEFINITION"))


class ModuleDefinition:
    """One DSP module kind as the schematic needs it."""

    def __init__(self, element):
        self.ident = atoi(element.get("ID"))
        self.name = element.get("NAME")
        self.supported = element.get("SUPPORTED_MODEL") or ""
        self.excluded = element.get("EXCLUDED_MODEL") or ""
        self.limited = element.get("LIMITED_OBJ") == "TRUE"
        self.limited_count = atoi(element.get("LIMITED_OBJ_COUNT"))
        self.single_mips_group = atoi(element.get("SINGLE_MIPS_GROUP")) if element.get("SINGLE_MIPS") == "TRUE" else 0
        self.hidden = element.get("HIDDEN") == "TRUE"
        self.allow_add_user = element.get("ALLOW_ADD_USER") == "TRUE"
        # (group, type, direction) -> list of labels (empty texts where the definition gives none)
        self.points = {}
        self.input_choices = []
        self.output_choices = []
        io = element.find("DSP_IO")
        if io is not None:
            for g in range(GROUP_COUNT):
                for t in range(POINT_TYPE_COUNT):
                    for d, suffix in DIRECTION_NAMES.items():
                        key = "GROUP_%d_TYPE_%d_%s" % (g, t, suffix)
                        count = atoi(io.get(key))
                        if count > 0:
                            self.points[(g, t, d)] = [io.get("%s_%d" % (key, k)) or "" for k in range(count)]
            self.input_choices = [n for n in range(1, 129) if io.get("IN_%d" % n) == "TRUE"]
            self.output_choices = [n for n in range(1, 129) if io.get("OUT_%d" % n) == "TRUE"]
        costs = element.find("DSP_MIPS")
        names = ["MIPS", "DM", "PM", "EM"]
        self.costs = {}
        for resource in names:
            if costs is None:
                self.costs[resource] = (0, 0, 0)
            else:
                self.costs[resource] = tuple(atoi(costs.get("%s_%s" % (resource, part)))
                                             for part in ("BASE", "FIRST_CH", "ADD_CH"))
        frequency = element.find("DSP_FREQUENCY")
        self.bands = [k for k in range(1, 33) if frequency is not None and frequency.get("FRQ_%d" % k) == "TRUE"]
        delay = element.find("DSP_DELAY")
        self.delays = [k for k in range(1, 9) if delay is not None and delay.get("DELAY_%d" % k) == "TRUE"]

    def default_counts(self):
        return (self.input_choices[0] if self.input_choices else 0,
                self.output_choices[0] if self.output_choices else 0)

    def build_points(self, num_in, num_out):
        """The input and output point lists a module with these channel counts builds, in the console's
        rebuild order: groups 0 to 3 (group 1 repeated num_in times, group 2 num_out times), point types in
        ascending order, inputs and inouts into the input list, outputs into the output list. Each point is
        (type, direction, group, repetition, base label)."""
        inputs, outputs = [], []
        for g in range(GROUP_COUNT):
            repetitions = num_in if g == 1 else num_out if g == 2 else 1
            if repetitions <= 0 or not any(key[0] == g for key in self.points):
                continue
            for r in range(repetitions):
                for t in range(POINT_TYPE_COUNT):
                    for d in DIRECTIONS_IN_BUILD_ORDER:
                        for label in self.points.get((g, t, d), []):
                            base = label + (" %d" % (r + 1) if repetitions > 1 else "")
                            (outputs if d == OUTPUT else inputs).append((t, d, g, r, base))
        return inputs, outputs

    def cost(self, channel_units):
        """BASE + FIRST_CH + (n - 1) * ADD_CH of each resource; BASE + FIRST_CH for n of 1 or less."""
        extra = max(channel_units, 1) - 1
        return {resource: base + first + extra * add for resource, (base, first, add) in self.costs.items()}

    def is_model_supported(self, model):
        if not model:
            return False
        token = "(%s)" % model
        if self.supported:
            return token in self.supported
        if self.excluded:
            return token not in self.excluded
        return True


class Offer:
    """A device definition that names a factory schematic, with the budget and counts its schematic gets."""

    def __init__(self, library, element, processor):
        self.library = library
        self.name = element.get("NAME")
        self.physical_model = element.get("PHYSICAL_MODEL")
        self.template = element.get("CHILD_CONTAINER_TEMPLATE")
        source = processor if processor is not None else element if library != "current" else {}
        self.budget = {"MIPS": atoi(source.get("MAX_MIPS")), "DM": atoi(source.get("MAX_DM")),
                       "PM": atoi(source.get("MAX_PM")), "EM": atoi(source.get("MAX_EM"))}
        # The system modules every schematic of the model holds: (COMP_ID, DSP module ID) of each.
        self.system_modules = {kind: (atoi(source.get(kind + "_MOD_ID")), atoi(source.get(kind + "_MOD_DEF")))
                               for kind in ("HW", "SYS", "CPU")}
        self.counts = {key: atoi(element.get(key)) for key in
                       ("NUM_IN", "NUM_OUT", "NUM_NET_IN", "NUM_NET_OUT", "NUM_LOG_IN", "NUM_LOG_OUT")}
        self.processor = element.get("DEVICE_PROCESSOR")


class Libraries:
    def __init__(self):
        self.modules = {}
        for element in definitions("VorlanDSPComponentConf.xml"):
            module = ModuleDefinition(element)
            self.modules[module.ident] = module
        processors = {d.get("NAME"): d for d in definitions("VorlanDeviceProcessorConf.xml")}
        self.offers = []
        for file_name, current in (("VorlanTenoroDeviceComponentConf.xml", True),
                                   ("VorlanCastorinDeviceComponentConf.xml", False),
                                   ("Vorlan3rdPartyDeviceConf.xml", True)):
            for element in definitions(file_name):
                template = element.get("CHILD_CONTAINER_TEMPLATE")
                if not template:
                    continue
                # A current-line model takes its budget from its processor, a legacy one holds its own.
                processor = processors.get(element.get("DEVICE_PROCESSOR")) if current else None
                self.offers.append(Offer("current" if current else "legacy", element, processor))

    def offers_of(self, resource_name):
        return [o for o in self.offers if sanitized_resource_name(o.template) == resource_name]
