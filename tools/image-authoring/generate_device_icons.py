#!/usr/bin/env python3
"""Writes the SVG sources of the device icons (tools/image-authoring/svg/device_*.svg) from the table below:
neutral badges, a light plate with an ink outline and a short code in a blocky 3 x 5 letter drawn at twice its
size, so that every edge lies on whole pixels. No maker's mark, no lettering beyond the code, and the code tells
the device's kind, never a maker or a product.

    generate_device_icons.py          write the sources (then run render_images.py)
    generate_device_icons.py --check  exit 1 when a committed source differs from what the table gives

The names are those the device definitions give in IMAGE and those the console names itself (the default,
Dante, serial gateway and maker icons). Every icon is 15 px high unless the table gives a size of its own.
"""

import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
SOURCES = HERE / "svg"

INK, LIGHT, WHITE, BLUE = "#262626", "#D9D9D9", "#FFFFFF", "#2F6FB5"

# name (without "device_" and "_png"), code, (width, height) or None for the code's own width at 15 px.
# A code tells the device's kind, never its maker or product: a kind of KINDS, then a number that tells the
# icons of one kind apart (channel counts in and out, a screen's inches, a wall panel's knobs and switches).
ICONS = [
    # The icons the console sizes itself.
    ("default", "DEVICE", (150, 15)),
    ("dante", "NET", (52, 15)),
    ("ip232", "GW", (50, 20)),
    ("vorlan", "DSP", (66, 20)),
    ("ashley", "AMP1", (112, 15)),
    ("bose", "DSP1", (100, 15)),
    ("powersoft", "AMP2", (80, 15)),
    ("rdl", "IO1", (45, 20)),
    ("yamaha", "AMP3", (63, 15)),
    # The other outside devices and the generic ones.
    ("atterotech", "IO2", None),
    ("audiotechnica", "MIC1", None),
    ("danley", "SPK1", None),
    ("generic", "GEN", None),
    ("lectrosonics", "MIC2", None),
    ("mccauley", "SPK2", None),
    ("nec", "PRJ", None),
    ("rcf", "SPK3", None),
    ("stewartaudio", "AMP4", None),
    ("tascam", "PLY", None),
    ("tool", "TOOL", None),
    ("yorkville", "SPK4", None),
    # The lines and models of the console's own family and its editions.
    ("aldenvox", "DSP2", None),
    ("brevisound", "DSP3", None),
    ("castorin_aec", "AEC", None),
    ("castorin_c0204", "DSP0204", None),
    ("castorin_c0404", "DSP0404", None),
    ("castorin_c0408", "DSP0408", None),
    ("castorin_c0804", "DSP0804", None),
    ("castorin_c0808", "DSP0808", None),
    ("castorin_c0812", "DSP0812", None),
    ("castorin_c1208", "DSP1208", None),
    ("castorin_c1212", "DSP1212", None),
    ("castorin_c1608", "DSP1608", None),
    ("castorin_c1616", "DSP1616", None),
    ("corsanet", "DSP4", None),
    ("cp10", "CP10", None),
    ("dunmaro", "DSP5", None),
    ("estaviq", "CP1", None),
    ("kiv_k0404", "DSP0404", None),
    ("kiv_k0808", "DSP0808", None),
    ("kiv_k0816", "DSP0816", None),
    ("kiv_k1208", "DSP1208", None),
    ("kiv_k1212", "DSP1212", None),
    ("kiv_k1608", "DSP1608", None),
    ("kiv_k1616", "DSP1616", None),
    ("kiv_wp", "WP", None),
    ("kt", "DSP6", None),
    ("kw", "DSP7", None),
    ("mc0802", "MED0802", None),
    ("pa0404", "PA0404", None),
    ("pc", "PC", None),
    ("sm", "SM", None),
    ("tc10", "TC10", None),
    ("tenoro", "DSP8", None),
    ("tenoro_dante", "IO3", None),
    ("tenoro_pc", "PC2", None),
    ("tenoro_t16", "DSP16", None),
    ("tonemark_rc", "RC", None),
    ("tonemark_tm0602", "DSP0602", None),
    ("tonemark_tm0804", "DSP0804", None),
    ("tonemark_tm1204", "DSP1204", None),
    ("tonemark_tm1208", "DSP1208", None),
    ("tonemark_tm1604", "DSP1604", None),
    ("tonemark_tm1608", "DSP1608", None),
    ("tonemark_tm1616", "DSP1616", None),
    ("tp10", "TP10", None),
    ("tp7", "TP7", None),
    ("wp_k1", "WPK1", None),
    ("wp_k4", "WPK4", None),
    ("wp_s4", "WPS4", None),
    ("wp_s4k1", "WPS4K1", None),
    ("wp_s8", "WPS8", None),
    ("yarl_dante", "IO4", None),
    ("yarl_y0004", "IO0004", None),
    ("yarl_y0008", "IO0008", None),
    ("yarl_y0202", "IO0202", None),
    ("yarl_y0400", "IO0400", None),
    ("yarl_y0404", "IO0404", None),
    ("yarl_y0800", "IO0800", None),
    ("yarl_y0808", "IO0808", None),
]

# The kinds a code begins with: a generic device, a tool-made one, a processor, an echo canceller, an amplifier,
# a loudspeaker, a microphone, an I/O box or interface, an audio network device, a serial gateway, a projector, a
# player, a media or a paging processor, a site manager, PC, touch, remote and control panels, a touch controller,
# a wall panel.
KINDS = ("DEVICE", "GEN", "TOOL", "DSP", "AEC", "AMP", "SPK", "MIC", "IO", "NET", "GW", "PRJ", "PLY", "MED", "PA",
         "SM", "PC", "TP", "RC", "CP", "TC", "WP")

# A blocky letter of 3 x 5 cells (K and N 4, M and W 5 wide), rows from the top; "#" is ink.
GLYPHS = {
    "A": ["###", "#.#", "###", "#.#", "#.#"], "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": ["###", "#..", "#..", "#..", "###"], "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"], "F": ["###", "#..", "##.", "#..", "#.."],
    "G": ["###", "#..", "#.#", "#.#", "###"], "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"], "J": ["..#", "..#", "..#", "#.#", "###"],
    "K": ["#..#", "#.#.", "##..", "#.#.", "#..#"],
    "L": ["#..", "#..", "#..", "#..", "###"], "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"], "O": ["###", "#.#", "#.#", "#.#", "###"],
    "P": ["###", "#.#", "###", "#..", "#.."], "Q": ["###", "#.#", "#.#", "###", "..#"],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"], "S": ["###", "#..", "###", "..#", "###"],
    "T": ["###", ".#.", ".#.", ".#.", ".#."], "V": ["#.#", "#.#", "#.#", "#.#", ".#."],
    "W": ["#...#", "#...#", "#.#.#", "##.##", "#...#"], "Y": ["#.#", "#.#", ".#.", ".#.", ".#."],
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"], "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"], "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"], "7": ["###", "..#", "..#", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"], "9": ["###", "#.#", "###", "..#", "###"],
}
CELL = 2                 # each cell of a letter is 2 x 2 px
TEXT_HEIGHT = 5 * CELL
DEFAULT_HEIGHT = 15


def advance(letter):
    """A letter and the one-cell gap after it."""
    return (len(GLYPHS[letter][0]) + 1) * CELL


def code_width(code):
    return sum(advance(letter) for letter in code) - CELL


def icon_size(code, size):
    return size if size is not None else (max(30, code_width(code) + 12), DEFAULT_HEIGHT)


def letter_paths(code, left, top):
    """One filled square path per ink cell, each edge on whole pixels."""
    parts = []
    for letter in code:
        for row, cells in enumerate(GLYPHS[letter]):
            for column, cell in enumerate(cells):
                if cell == "#":
                    x = left + column * CELL
                    y = top + row * CELL
                    parts.append(f"M{x} {y}h{CELL}v{CELL}h-{CELL}z")
        left += advance(letter)
    return "".join(parts)


def source_text(name, code, size):
    width, height = icon_size(code, size)
    plate, ink = (BLUE, WHITE) if name == "dante" else (LIGHT, INK)
    left = (width - code_width(code)) // 2
    top = (height - TEXT_HEIGHT + 1) // 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n'
            f'  <!-- Device icon: a neutral badge with the code {code}. Written by generate_device_icons.py. -->\n'
            f'  <rect x="0.5" y="0.5" width="{width - 1}" height="{height - 1}" rx="2" fill="{plate}" '
            f'stroke="{INK}" stroke-width="1"/>\n'
            f'  <path d="{letter_paths(code, left, top)}" fill="{ink}"/>\n'
            f'</svg>\n')


def main(arguments):
    check = arguments == ["--check"]
    if arguments and not check:
        print(__doc__, file=sys.stderr)
        return 2
    names = [name for name, _, _ in ICONS]
    if len(set(names)) != len(names):
        print("a name is listed twice", file=sys.stderr)
        return 1
    differing = []
    for name, code, size in ICONS:
        if not code.startswith(KINDS) or any(letter not in GLYPHS for letter in code):
            print(f"device_{name}: the code {code} does not begin with a kind or has a letter not drawn",
                  file=sys.stderr)
            return 1
        width, _ = icon_size(code, size)
        if code_width(code) + 4 > width:
            print(f"device_{name}: the code {code} does not fit {width} px", file=sys.stderr)
            return 1
        path = SOURCES / f"device_{name}.svg"
        text = source_text(name, code, size)
        if check:
            if not path.exists() or path.read_text() != text:
                differing.append(path.name)
        else:
            path.write_text(text)
    if differing:
        print("not what the table gives: " + ", ".join(differing), file=sys.stderr)
        return 1
    if not check:
        print(f"{len(ICONS)} device icon sources in {SOURCES.relative_to(HERE.parent.parent)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
