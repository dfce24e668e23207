#!/usr/bin/env bash
# tools/image-authoring/render_images.py holds every source to the images' style (docs/images.md) before it
# renders anything. A copy of the tool with one off-style source at a time must refuse it, naming the rule.
set -euo pipefail
tool="$1/tools/image-authoring"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $1"; exit 1; }

# Each case: a file name, the source's text and a part of the complaint expected.
check() {
    local name="$1" source="$2" expected="$3"
    rm -rf "$work/tools"
    mkdir -p "$work/tools/image-authoring/svg"
    cp "$tool/render_images.py" "$work/tools/image-authoring/"
    printf '%s\n' "$source" > "$work/tools/image-authoring/svg/$name.svg"
    local output status=0
    output="$(python3 "$work/tools/image-authoring/render_images.py" --into "$work/out" 2>&1)" || status=$?
    [ "$status" = 1 ] || fail "$name: accepted (status $status): $output"
    grep -qF -- "$expected" <<<"$output" || fail "$name: refused for another reason: $output"
    [ ! -e "$work/out/$name.png" ] || fail "$name: rendered although refused"
}

svg() { echo "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"$1\" height=\"$2\" viewBox=\"${4:-0 0 $1 $2}\">$3</svg>"; }

check OffPalette "$(svg 30 30 '<rect x="2" y="2" width="26" height="26" fill="#FF0000"/>')" "fill #FF0000 is not in the palette"
check OffStroke "$(svg 30 30 '<path d="M2 2H28" stroke="#262626" stroke-width="3"/>')" "stroke-width 3"
check OffRadius "$(svg 50 50 '<rect x="3" y="3" width="44" height="44" rx="2" fill="#D9D9D9"/>')" "corner radius 2"
check OffGrid "$(svg 30 30 '' '0 0 15 15')" "one unit is one pixel"
check HalfPixelPinIcon "$(svg 10 8 '<path fill="#262626" d="M0.5 0H9V8H0Z"/>')" "whole pixels"
check CurvedPinIcon "$(svg 10 8 '<path fill="#262626" d="M0 0H9Q10 4 9 8H0Z"/>')" "whole pixels"
check RoundPinIcon "$(svg 10 8 '<circle cx="5" cy="4" r="3" fill="#262626"/>')" "square and unstroked"
check Lettering "$(svg 30 30 '<text x="2" y="20" fill="#262626">A</text>')" "<text> is not used"
echo "every off-style source refused"
