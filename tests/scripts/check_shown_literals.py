#!/usr/bin/env python3
"""Lists every literal text that the console's code hands straight to a screen: a quoted text holding a word,
given as the first argument of a call that shows text (a label's or button's text, a drawn text, a list item,
a tooltip, a caption), or as an item of a property sheet choice list (vaddChoices). Shown words come from the
text tables in the chosen language (vgetText, vgetMessage, vgetTooltip); a literal there stays English on a
German or Chinese screen. Prints file:line: "text" for each,
and exits 1 when there is any.

Usage: check_shown_literals.py <source root> (the folder that holds src/)."""

import pathlib
import re
import sys

# The calls whose first argument the user reads.
SHOWING_CALLS = (
    "drawText", "drawFittedText", "drawMultiLineText", "drawSingleLineText", "setText", "setButtonText",
    "addItem", "addSectionHeading", "setTooltip", "VsetCaption", "addTab", "setHelpText",
    "setTextToShowWhenEmpty", "addColumn",
)
CALL = re.compile(r"\b(?:" + "|".join(SHOWING_CALLS) + r")\s*\(\s*(?:juce::String\s*\(\s*)?\"((?:[^\"\\]|\\.)*)\"")
# The property sheet's choice lists: every quoted text of the call is an item shown.
CHOICE_LIST = re.compile(r"\bvaddChoices\s*\((.*?)\)\s*;", re.S)
QUOTED = re.compile(r"\"((?:[^\"\\]|\\.)*)\"")
WORD = re.compile(r"[A-Za-z]{2,}")
# Names of bytes and protocols that read the same in every language.
TECHNICAL = {"CR", "LF", "TCP/IP", "UDP/IP"}


def without_comments(text):
    """The text with its comments blanked, line breaks kept so that line numbers stay; quoted texts are kept
    whole, so that a "//" inside one is no comment."""
    pattern = re.compile(r'"(?:[^"\\\n]|\\.)*"|//[^\n]*|/\*.*?\*/', re.S)

    def blank(match):
        token = match.group(0)
        return token if token.startswith('"') else "\n" * token.count("\n")

    return pattern.sub(blank, text)


def shown_literals(root):
    for path in sorted(root.joinpath("src").rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        text = without_comments(path.read_text(encoding="utf-8"))
        found = [(match.start(), match.group(1)) for match in CALL.finditer(text)]
        for call in CHOICE_LIST.finditer(text):
            found += [(call.start(1) + item.start(), item.group(1)) for item in QUOTED.finditer(call.group(1))]
        for start, literal in sorted(found):
            if WORD.search(literal) and literal.strip() not in TECHNICAL:
                yield path.relative_to(root), text.count("\n", 0, start) + 1, literal


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    found = list(shown_literals(pathlib.Path(argv[1])))
    for path, line, literal in found:
        print(f'{path}:{line}: "{literal}"')
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
