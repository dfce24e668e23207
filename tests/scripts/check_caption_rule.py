#!/usr/bin/env python3
"""Lists every text the screens draw past the look-and-feel's caption rule: a call of JUCE's drawFittedText under
src/ui, which squeezes and cuts by rules of its own and is not seen by the caption probe of the screenshot tests.
Captions go through VLookAndFeel::VdrawCaption (labels and text buttons do already). The look-and-feel itself
and the drawings whose look is fixed on purpose (the title block of a document) are passed over. Prints
file:line for each, and exits 1 when there is any.

Usage: check_caption_rule.py <source root> (the folder that holds src/)."""

import pathlib
import re
import sys

from check_shown_literals import without_comments

CALL = re.compile(r"\bdrawFittedText\s*\(")
# Files whose fitted texts are kept: the rule's own home, and stored data drawn as its drawing fixes it.
KEPT = {
    "src/ui/kit/VLookAndFeel.cpp",
    "src/ui/editors/VDocumentEditor.cpp",  # the title block's company address, as the DXF and print draw it
}


def bypassing_calls(root):
    for path in sorted(root.joinpath("src", "ui").rglob("*")):
        relative = path.relative_to(root).as_posix()
        if path.suffix not in (".cpp", ".h") or relative in KEPT:
            continue
        text = without_comments(path.read_text(encoding="utf-8"))
        for match in CALL.finditer(text):
            yield relative, text.count("\n", 0, match.start()) + 1


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    found = list(bypassing_calls(pathlib.Path(argv[1])))
    for path, line in found:
        print(f"{path}:{line}: drawFittedText bypasses the caption rule")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
