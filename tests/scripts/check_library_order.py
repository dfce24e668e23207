#!/usr/bin/env python3
"""Checks that the console's libraries stand in one order: no source of a library includes a header of a library
above it, and no library or test program links one above it. Inside the screens library (ui) its folders stand
in an order too, and no source includes a header of a folder above its own.

Where a lower library must call a higher one, it does so through an interface of its own that the higher one
implements; the higher library includes the lower one's header, which is a downward include and passes. The
seams are listed below so that a reader finds them, and so that a seam that has gone (renamed, moved up) fails
here rather than lingering in the list.

Usage: check_library_order.py <source root>   (the folder holding src/ and tests/)
Prints each violation as "file:line: <what> ..." and exits with 1 when there is one.
"""

import os
import re
import sys

# The libraries from the lowest to the highest, each with its folders under src/. A path belongs to the library
# of its longest matching folder.
ORDER = [
    ("core", ["core"]),
    ("boxes", ["boxes"]),
    ("model", ["model"]),
    ("identities", ["identities"]),
    ("devices", ["devices"]),
    ("compiler", ["compiler"]),
    ("net", ["net"]),
    ("proxy", ["proxy"]),
    ("dante", ["dante"]),
    ("panels", ["panels"]),
    ("export", ["export"]),
    ("ui", ["ui"]),
    ("app", ["app"]),
]

# The interfaces at the seams: (header of the lower library, the higher library that implements it).
SEAMS = [
    ("core/drawing/VDXFDrawing.h", "export"),
    ("core/drawing/VDXFDocument.h", "model"),
    ("model/VProjectDevice.h", "devices"),
    ("model/VDSPBaseDevice.h", "devices"),
    ("model/VProjectPresetDevice.h", "devices"),
    ("model/VDanteChannelSource.h", "devices"),
    ("model/VDanteConnectionSource.h", "devices"),
    ("model/VGenericProcessingClearer.h", "net"),
    ("model/VExpandableControl.h", "panels"),
    ("devices/VDiscoveredDevice.h", "proxy"),
    ("devices/VDiscoveredDeviceDirectory.h", "proxy"),
    ("devices/VDeviceDesignAccess.h", "compiler"),
    ("proxy/VDanteCommandTarget.h", "dante"),
]

# Test programs whose folder under tests/ mirrors no folder of src/, and the library each stands on; and the
# test libraries every program or some programs link, with the library each stands on.
TEST_FOLDERS = {"support": "core"}
TEST_LIBRARIES = {"tenoro_test_support": "core", "tenoro_test_boxes": "boxes"}

# Libraries whose folders stand in an order of their own, from the lowest to the highest: no source of one of
# them includes a header of a folder above it. A source directly in the library's folder stands above them all.
LAYERS = {
    "ui": ["kit", "dialogs", "schematic", "panels", "editors", "views"],
}

RANK = {name: rank for rank, (name, _) in enumerate(ORDER)}
FOLDERS = sorted(((folder, name) for name, folders in ORDER for folder in folders), key=lambda entry: -len(entry[0]))
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def library_of(path):
    """The library of a path relative to src/ (or tests/), or None."""
    path = path.replace(os.sep, "/")
    for folder, name in FOLDERS:
        if path == folder or path.startswith(folder + "/"):
            return name
    return None


def layer_of(path, library):
    """(the name, the rank) of the path's folder inside its library: the library's own when it has no layers."""
    layers = LAYERS.get(library)
    if not layers:
        return library, (RANK[library], 0)
    folder = path.replace(os.sep, "/").split("/")[len(library.split("/"))]
    if folder in layers:
        return f"{library}/{folder}", (RANK[library], layers.index(folder))
    return library, (RANK[library], len(layers))


def resolve(src, including, header):
    """The included header as a path relative to src/, or None when it is not one of ours."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), header))
    if os.path.isfile(os.path.join(src, beside)):
        return beside
    if os.path.isfile(os.path.join(src, header)):
        return os.path.normpath(header)
    return None


def check_includes(root, src, violations):
    for folder, _, files in os.walk(src):
        for file_name in sorted(files):
            if not file_name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(folder, file_name), src)
            owner = library_of(path)
            if owner is None:
                continue
            with open(os.path.join(src, path), encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = resolve(src, path, match.group(1))
                    target = library_of(header) if header else None
                    if target is None:
                        continue
                    owner_layer, owner_rank = layer_of(path, owner)
                    target_layer, target_rank = layer_of(header, target)
                    if target_rank > owner_rank:
                        violations.append(f"src/{path}:{number}: {owner_layer} includes {header} of {target_layer}")


def check_seams(src, violations):
    for header, implementer in SEAMS:
        lower = library_of(header)
        if not os.path.isfile(os.path.join(src, header)):
            violations.append(f"tests/scripts/check_library_order.py: the seam {header} does not exist")
        elif lower is None or RANK[lower] >= RANK[implementer]:
            violations.append(f"tests/scripts/check_library_order.py: the seam {header} is not below {implementer}")


def cmake_calls(path, functions):
    """(function, first line, arguments) of each call of the named functions in a CMake file, comments removed."""
    with open(path, encoding="utf-8") as cmake:
        lines = cmake.read().split("\n")
    text = "\n".join(re.sub(r"#.*$", "", line) for line in lines)
    for match in re.finditer(r"\b(" + "|".join(functions) + r")\s*\(([^)]*)\)", text):
        line = text.count("\n", 0, match.start()) + 1
        yield match.group(1), line, match.group(2).split()


def keyword_values(arguments, keyword, keywords):
    values, taking = [], False
    for argument in arguments:
        if argument in keywords:
            taking = argument == keyword
        elif taking:
            values.append(argument)
    return values


def level_of_target(target, programs):
    if target in programs:
        return programs[target]
    if target in TEST_LIBRARIES:
        return TEST_LIBRARIES[target]
    name = target[len("tenoro_"):] if target.startswith("tenoro_") else None
    return name if name in RANK else None


def check_links(root, violations):
    subsystem_keywords = {"DIRS", "EXCLUDE", "LINK"}
    test_keywords = {"DIRS", "EXCLUDE", "LINK", "GUI"}
    link_keywords = {"PUBLIC", "PRIVATE", "INTERFACE"}
    for relative in ("src/CMakeLists.txt", "tests/CMakeLists.txt"):
        path = os.path.join(root, relative)
        calls = list(cmake_calls(path, ["tenoro_add_subsystem", "tenoro_add_tests", "target_link_libraries", "set_property"]))
        # The test programs and the library each stands on, from the folders its sources come from.
        programs = {}
        for function, _, arguments in calls:
            if function != "tenoro_add_tests" or not arguments:
                continue
            levels = [TEST_FOLDERS.get(folder.split("/")[0]) or library_of(folder)
                      for folder in keyword_values(arguments[1:], "DIRS", test_keywords)]
            levels = [level for level in levels if level]
            if levels:
                programs[f"tenoro_{arguments[0]}_tests"] = max(levels, key=RANK.get)
        for function, line, arguments in calls:
            if not arguments:
                continue
            if function == "set_property" and "LINK_INTERFACE_MULTIPLICITY" in arguments:
                violations.append(f"{relative}:{line}: a repeated link group (LINK_INTERFACE_MULTIPLICITY): the libraries form a cycle")
                continue
            if function == "tenoro_add_subsystem":
                target, links = f"tenoro_{arguments[0]}", keyword_values(arguments[1:], "LINK", subsystem_keywords)
            elif function == "tenoro_add_tests":
                target, links = f"tenoro_{arguments[0]}_tests", keyword_values(arguments[1:], "LINK", test_keywords)
            elif function == "target_link_libraries":
                target, links = arguments[0], [argument for argument in arguments[1:] if argument not in link_keywords]
            else:
                continue
            owner = level_of_target(target, programs)
            if owner is None:
                continue
            for link in links:
                linked = level_of_target(link, {})
                if linked is None:
                    continue
                if RANK[linked] > RANK[owner]:
                    violations.append(f"{relative}:{line}: {target} links {link} of {linked}, above {owner}")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    src = os.path.join(root, "src")
    violations = []
    check_includes(root, src, violations)
    check_seams(src, violations)
    check_links(root, violations)
    for violation in violations:
        print(violation)
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main())
