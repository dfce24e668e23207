"""Writing of definition library documents.

A library document is a UTF-8 XML text: the declaration, the root VORLAN with its VORLAN_HEADER (XML_TYPE 4)
and one LIBRARY element holding one DEFINITION element per definition. A definition is written from a
Definition object: an ordered list of attributes and an ordered list of child elements (DSP_IO, DSP_MIPS,
DSP_FREQUENCY, DSP_DELAY, DSP_PARAMETER).

Attributes whose value is None are left out; True and False are written as "TRUE" and "FALSE".
"""

from xml.sax.saxutils import quoteattr

XML_DECLARATION = '<?xml version="1.0" encoding="utf-8" ?>'

# The documents carry a fixed modification time so that regenerating them changes nothing unless the
# tables change.
XML_MOD_TIME = "6/1/2024 9:00:00 AM"


def attribute_text(value):
    if value is True:
        return "TRUE"
    if value is False:
        return "FALSE"
    return str(value)


class Element:
    """One XML element with ordered attributes and children."""

    def __init__(self, tag, attributes=None, children=None):
        self.tag = tag
        self.attributes = []
        self.children = list(children or [])
        for name, value in (attributes or []):
            self.set(name, value)

    def set(self, name, value):
        if value is None:
            return self
        for index, (existing, _) in enumerate(self.attributes):
            if existing == name:
                self.attributes[index] = (name, attribute_text(value))
                return self
        self.attributes.append((name, attribute_text(value)))
        return self

    def get(self, name, default=None):
        for existing, value in self.attributes:
            if existing == name:
                return value
        return default

    def add(self, child):
        self.children.append(child)
        return child

    def write(self, lines, indent):
        pad = "  " * indent
        text = pad + "<" + self.tag
        if self.attributes:
            parts = [name + "=" + quoteattr(value) for name, value in self.attributes]
            # Long elements are wrapped so that diffs of the committed documents stay readable.
            line = text + " " + " ".join(parts)
            if len(line) <= 150:
                text = line
            else:
                wrapped = []
                current = pad + "   "
                for part in parts:
                    if len(current) + 1 + len(part) > 120 and current.strip():
                        wrapped.append(current)
                        current = pad + "   "
                    current += " " + part
                wrapped.append(current)
                text += "\n" + "\n".join(wrapped)
        if not self.children:
            lines.append(text + "/>")
            return
        lines.append(text + ">")
        for child in self.children:
            child.write(lines, indent + 1)
        lines.append(pad + "</" + self.tag + ">")


class Comment:
    def __init__(self, text):
        if "--" in text:
            raise ValueError("an XML comment may not hold --")
        self.text = text

    def write(self, lines, indent):
        lines.append("  " * indent + "<!-- " + self.text + " -->")


def definition(attributes, children=None):
    return Element("DEFINITION", attributes, children)


def library_document(library_name, definitions, note):
    """Returns the whole document text for the given definitions."""
    lines = [XML_DECLARATION]
    lines.append("<VORLAN>")
    Element("VORLAN_HEADER", [("XML_TYPE", 4), ("XML_MOD_TIME", XML_MOD_TIME)]).write(lines, 1)
    Comment(note).write(lines, 1)
    library = Element("LIBRARY", [("NAME", library_name)], definitions)
    library.write(lines, 1)
    lines.append("</VORLAN>")
    return "\n".join(lines) + "\n"


DIRECTION_SUFFIX = {"in": "IN", "out": "OUT", "inout": "INOUT"}


class IO:
    """Builds a DSP_IO element: point counts and labels per (group, type, direction), channel choices."""

    def __init__(self, same_input_output=None):
        self.points = []      # (group, type, direction, [labels])
        self.inputs = []
        self.outputs = []
        self.same = same_input_output

    def point(self, group, point_type, direction, *labels):
        self.points.append((group, point_type, direction, list(labels)))
        return self

    def points_numbered(self, group, point_type, direction, count, word):
        labels = [word] if count == 1 else ["%s %d" % (word, i + 1) for i in range(count)]
        return self.point(group, point_type, direction, *labels)

    def points_unlabelled(self, group, point_type, direction, count):
        """Points whose labels the console forms itself (empty labels)."""
        return self.point(group, point_type, direction, *([""] * count))

    def input_choices(self, counts):
        self.inputs = list(counts)
        return self

    def output_choices(self, counts):
        self.outputs = list(counts)
        return self

    def element(self):
        e = Element("DSP_IO")
        if self.same is not None:
            e.set("IS_SAME_INPUTOUTPUT", self.same)
        for group, point_type, direction, labels in self.points:
            if not labels:
                continue
            name = "GROUP_%d_TYPE_%d_%s" % (group, point_type, DIRECTION_SUFFIX[direction])
            e.set(name, len(labels))
            for index, label in enumerate(labels):
                if label:
                    e.set("%s_%d" % (name, index), label)
        for n in self.inputs:
            e.set("IN_%d" % n, True)
        for n in self.outputs:
            e.set("OUT_%d" % n, True)
        return e
