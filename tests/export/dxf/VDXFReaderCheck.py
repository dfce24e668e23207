#!/usr/bin/env python3
"""Reads a drawing of the DXF writer back with a real DXF reader (ezdxf).

The export test program writes the sample drawing (test VDXFReaderSample.WritesADrawingWithEveryEntityKind)
together with a description of what it drew; this script loads the drawing, runs the reader's audit, which
must find no error, and compares the entities, the picture definitions and the text of a user name full of
DXF and MTEXT control characters with the description.

Given the program with the model drawing test too (the export test program), it loads a drawing of real documents (a project and a schematic, test
VDocumentDrawingTest.WritesAProjectDrawingForTheReaderCheck) and checks that each document lies inside its
frame, with the title block in the frame's lower right corner.

Usage: VDXFReaderCheck.py <path of tenoro_export_tests> [<path of the program with the model drawing test>]
"""

import json
import os
import subprocess
import sys
import tempfile
from collections import Counter


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def write_drawing(test_program, test_filter, variable, sample):
    environment = dict(os.environ, **{variable: sample})
    run = subprocess.run([test_program, "--gtest_filter=" + test_filter], env=environment,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
    if run.returncode != 0 or not os.path.isfile(sample):
        print(run.stdout)
        fail("the test program did not write the drawing " + os.path.basename(sample))
    with open(sample + ".json", encoding="utf-8") as description:
        return sample, json.load(description)


def write_sample(test_program, folder):
    return write_drawing(test_program, "VDXFReaderSample.*", "TENORO_DXF_SAMPLE_FILE",
                         os.path.join(folder, "Sample.dxf"))


def read_audited(drawing):
    import ezdxf

    document = ezdxf.readfile(drawing)
    auditor = document.audit()
    if auditor.has_errors:
        for error in auditor.errors:
            print("audit error: " + str(error.message))
        fail("the audit of %s found %d error(s)" % (os.path.basename(drawing), len(auditor.errors)))
    return document


def check_documents_inside_frames(drawing, description):
    """Every entity of the documents' drawing lies inside the frame of its document; each frame has its title
    block in its lower right corner."""
    from ezdxf import bbox

    document = read_audited(drawing)
    entities = list(document.modelspace())
    tolerance = 0.5

    def box_of(entity):
        if entity.dxftype() == "MTEXT":  # its extent depends on fonts; its insertion point is where it stands
            point = entity.dxf.insert
            return (point.x, point.y, point.x, point.y)
        extents = bbox.extents([entity])
        return (extents.extmin.x, extents.extmin.y, extents.extmax.x, extents.extmax.y)

    def same(first, second):
        return all(abs(a - b) <= tolerance for a, b in zip(first, second))

    def inside(box, frame):
        return (box[0] >= frame[0] - tolerance and box[1] >= frame[1] - tolerance
                and box[2] <= frame[2] + tolerance and box[3] <= frame[3] + tolerance)

    outlines = [box_of(entity) for entity in entities if entity.dxftype() == "LWPOLYLINE"]
    frames = [tuple(frame) for frame in description["frames"]]
    for frame in frames:
        if not any(same(outline, frame) for outline in outlines):
            fail("no frame at %s among the outlines %s" % (frame, outlines[:6]))
        title_block = (frame[2] - 300, frame[1], frame[2], frame[1] + 200)
        if not any(same(outline, title_block) for outline in outlines):
            fail("no title block at %s in the lower right corner of the frame %s" % (title_block, frame))

    for entity in entities:
        box = box_of(entity)
        if not any(inside(box, frame) for frame in frames):
            fail("a %s at %s lies outside every frame %s" % (entity.dxftype(), box, frames))

    # The frames, the title blocks and each block's outline.
    if len(outlines) < 2 * len(frames) + description["blocks"]:
        fail("%d outlines, expected at least %d" % (len(outlines), 2 * len(frames) + description["blocks"]))
    print("DXF reader check: %d documents, %d entities, all inside their frames" % (len(frames), len(entities)))


def expected_plain_text(name):
    # Line breaks and other control characters reach the drawing as blanks; everything else as typed.
    return "".join(" " if ord(character) < 0x20 or ord(character) == 0x7F else character for character in name)


def check(sample, description):
    import ezdxf

    with open(sample, "rb") as raw:
        content = raw.read()
    if not content.startswith(b"0\nSECTION\n2\nHEADER\n") or not content.endswith(b"\nEOF"):
        fail("the drawing does not start with the HEADER section or does not end with EOF alone")
    if any(byte >= 0x80 for byte in content):
        fail("the drawing holds bytes outside ASCII")

    document = ezdxf.readfile(sample)
    if document.dxfversion != "AC1018":
        fail("version " + document.dxfversion + " instead of AC1018")

    auditor = document.audit()
    for fix in auditor.fixes:
        print("audit fix: " + str(fix.message))
    if auditor.has_errors:
        for error in auditor.errors:
            print("audit error: " + str(error.message))
        fail("the audit found %d error(s)" % len(auditor.errors))

    entities = list(document.modelspace())
    found = Counter(entity.dxftype() for entity in entities)
    expected = Counter(description["entities"])
    if found != expected:
        fail("entities %s, expected %s" % (dict(found), dict(expected)))
    if entities[0].dxf.handle != "1000":
        fail("the first entity has the handle " + entities[0].dxf.handle)

    definitions = list(document.objects.query("IMAGEDEF"))
    if len(definitions) != description["imageDefinitions"]:
        fail("%d picture definitions, expected %d" % (len(definitions), description["imageDefinitions"]))
    handles = {definition.dxf.handle for definition in definitions}
    for image in document.modelspace().query("IMAGE"):
        if image.dxf.image_def_handle not in handles:
            fail("an IMAGE refers to no picture definition: " + image.dxf.image_def_handle)
    for definition in definitions:
        name = definition.dxf.filename.split("\\")[-1]
        if not os.path.isfile(os.path.join(description["imageFolder"], name)):
            fail("the picture file " + name + " is missing")

    # Pre-2007 drawings carry every character of an MTEXT as a \U+XXXX escape, which a CAD program decodes on
    # reading and ezdxf leaves to its caller; the MTEXT codes are then interpreted as a CAD program does.
    from ezdxf.tools.text import plain_mtext

    hostile = expected_plain_text(description["hostileName"])
    texts = [plain_mtext(ezdxf.decode_dxf_unicode(mtext.text)) for mtext in document.modelspace().query("MTEXT")]
    if hostile not in texts:
        fail("the user name does not read back as typed: %r not in %r" % (hostile, texts))

    print("DXF reader check: %d entities, %d picture definitions, audit clean (ezdxf %s)"
          % (len(entities), len(definitions), ezdxf.__version__))


def main():
    if len(sys.argv) not in (2, 3):
        fail("usage: VDXFReaderCheck.py <path of tenoro_export_tests> [<path of the program with the model drawing test>]")
    try:
        import ezdxf  # noqa: F401
    except ImportError:
        fail("the DXF reader is missing: install Debian's python3-ezdxf (scripts/install-deps does)")
    with tempfile.TemporaryDirectory(prefix="tenoro-dxf-reader-") as folder:
        sample, description = write_sample(sys.argv[1], folder)
        check(sample, description)
        if len(sys.argv) == 3:
            drawing, description = write_drawing(sys.argv[2], "VDocumentDrawingTest.WritesAProjectDrawingForTheReaderCheck",
                                                 "TENORO_DXF_DOCUMENT_FILE", os.path.join(folder, "Documents.dxf"))
            check_documents_inside_frames(drawing, description)


if __name__ == "__main__":
    main()
