#!/usr/bin/env python3
"""Renders the console's images from their SVG sources (tools/image-authoring/svg) to the PNGs embedded from
resources/images, and draws the contact sheet docs/images-contact-sheet.png. docs/images.md describes the style
that the checks below hold every source to.

    render_images.py              check, render into resources/images, draw the contact sheet
    render_images.py --into DIR   check and render into DIR only (the test compares DIR with resources/images)

Each source NAME.svg becomes NAME.png at the size its width and height give (the resource "NAME_png"). Rendering
is Debian's rsvg-convert (librsvg2-bin); the contact sheet is ImageMagick's convert and montage.
"""

import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
SOURCES = HERE / "svg"
IMAGES = ROOT / "resources" / "images"
CONTACT_SHEET = ROOT / "docs" / "images-contact-sheet.png"

# The one palette of the images (docs/images.md).
PALETTE = {
    "#262626": "ink",
    "#808080": "grey",
    "#D9D9D9": "light",
    "#FFFFFF": "white",
    "#2E9E3E": "green",
    "#E8A317": "amber",
    "#D22B2B": "red",
    "#2F6FB5": "blue",
}

SVG = "{http://www.w3.org/2000/svg}"

# Images lower than this (the 10 x 8 pin icons) are drawn pixel by pixel: every pixel fully covered or empty.
SMALL_HEIGHT = 12


def stroke_unit(width, height):
    """The stroke unit u of an image: a fifteenth of its shorter side, whole, at least 1 px."""
    return max(1, min(width, height) // 15)


def check_source(path):
    """The style's rules that a source's text shows; a list of complaints."""
    problems = []
    root = ET.parse(path).getroot()
    try:
        width, height = int(root.get("width")), int(root.get("height"))
    except (TypeError, ValueError):
        return [f"{path.name}: width and height must be whole pixels"]
    if root.get("viewBox") != f"0 0 {width} {height}":
        problems.append(f"{path.name}: the viewBox must be \"0 0 {width} {height}\": one unit is one pixel")
    unit = stroke_unit(width, height)
    for element in root.iter():
        tag = element.tag.replace(SVG, "")
        if tag in ("image", "text", "use", "linearGradient", "radialGradient", "filter"):
            problems.append(f"{path.name}: <{tag}> is not used: outlines and flat palette colours only")
        for attribute in ("fill", "stroke"):
            colour = element.get(attribute)
            if colour is not None and colour != "none" and colour.upper() not in PALETTE:
                problems.append(f"{path.name}: {attribute} {colour} is not in the palette")
        stroke_width = element.get("stroke-width")
        if stroke_width is not None and float(stroke_width) not in (unit, 2 * unit):
            problems.append(f"{path.name}: stroke-width {stroke_width}: a {width} x {height} image strokes "
                            f"{unit} or {2 * unit} px")
        radius = element.get("rx")
        if radius is not None and float(radius) != 2 * unit:
            problems.append(f"{path.name}: corner radius {radius}: a {width} x {height} image rounds {2 * unit} px")
        if height < SMALL_HEIGHT and (tag in ("circle", "ellipse", "line", "polyline", "polygon")
                                      or element.get("rx") is not None or element.get("stroke") is not None):
            problems.append(f"{path.name}: an image under {SMALL_HEIGHT} px high is filled rectangles and "
                            "paths only, square and unstroked")
        if height < SMALL_HEIGHT and re.search(r"[ACQSTLacqstl]|\.\d", element.get("d", "")):
            problems.append(f"{path.name}: an image under {SMALL_HEIGHT} px high has only horizontal and "
                            "vertical edges on whole pixels (H, V and M to whole numbers)")
    return problems


def render(sources, folder):
    for source in sources:
        subprocess.run(["rsvg-convert", "--format=png", "--output", str(folder / (source.stem + ".png")),
                        str(source)], check=True)


def draw_contact_sheet(pngs, output):
    """Every image on one sheet, each at its own size and enlarged beside it (pixels kept square)."""
    with tempfile.TemporaryDirectory() as temporary:
        tiles = []
        for png in pngs:
            size = subprocess.run(["identify", "-format", "%w %h", str(png)], check=True, capture_output=True,
                                  text=True).stdout.split()
            width, height = int(size[0]), int(size[1])
            scale = max(1, 120 // max(width, height))
            enlarged = ["-filter", "point", "-resize", f"{scale * 100}%"] if scale > 1 else ["-resize", "120x120"]
            label = f"{png.stem}_png {width}x{height}" + (f", 1x and x{scale}" if scale > 1 else ", shrunk")
            tile = pathlib.Path(temporary) / (png.stem + ".png")
            own_size = ["(", str(png), ")"] if scale > 1 else []
            gap = ["-gravity", "west", "-splice", "12x0"] if own_size else []
            subprocess.run(["convert", "-background", "#BFC6CD", *own_size, "(", str(png), *enlarged, *gap, ")",
                            "-gravity", "center", "+append", "-extent", "280x140", str(tile)], check=True)
            tiles.append(["-label", label, str(tile)])
        columns = min(4, len(tiles))
        command = ["montage", "-font", "DejaVu-Sans", "-pointsize", "11", "-background", "#EAEAEA",
                   "-geometry", "280x140+6+6", "-tile", f"{columns}x"]
        for tile in tiles:
            command += tile
        subprocess.run(command + [str(output)], check=True)


def main(arguments):
    into = None
    if arguments[:1] == ["--into"] and len(arguments) == 2:
        into = pathlib.Path(arguments[1])
    elif arguments:
        print(__doc__, file=sys.stderr)
        return 2

    sources = sorted(SOURCES.glob("*.svg"))
    problems = [problem for source in sources for problem in check_source(source)]
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1

    if into is not None:
        into.mkdir(parents=True, exist_ok=True)
        render(sources, into)
        return 0

    IMAGES.mkdir(parents=True, exist_ok=True)
    rendered = {source.stem + ".png" for source in sources}
    for stale in IMAGES.glob("*.png"):
        if stale.name not in rendered:
            stale.unlink()
    render(sources, IMAGES)
    draw_contact_sheet([IMAGES / name for name in sorted(rendered)], CONTACT_SHEET)
    print(f"{len(sources)} images in {IMAGES.relative_to(ROOT)}, contact sheet {CONTACT_SHEET.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
