#!/usr/bin/env bash
# scripts/contact-sheets: every screenshot lands on the sheet of the language its name holds, and only there; a
# name without a language code goes on "other"; a folder without screenshots is refused.
set -euo pipefail
script="$1/scripts/contact-sheets"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shots="$work/build/screenshots"
mkdir -p "$shots"

fail() { echo "FAIL: $1"; ls -l "$work/sheets" 2>/dev/null; exit 1; }

! TENORO_BUILD_DIR="$work/build" bash "$script" "$work/sheets" 2> "$work/err" || fail "an empty folder made sheets"
grep -q "no screenshots" "$work/err" || fail "an empty folder was not named as the reason"

# picture name, its sheet; "de" inside a word (a "-design" or "code") is not a language
cases=(
    "networkview-en-small en" "dsp-schematic-de-1600 de" "dante-views-zh zh" "projectpanel-design-en-large en"
    "alert-box-3 other" "latin-interface-cjk-label other" "networkview-design other" "kit-boxes-de-small de"
    "titlebars-zh-large zh"
)
for entry in "${cases[@]}"; do
    read -r name _ <<<"$entry"
    montage -size 40x30 xc:'#2F6FB5' -geometry +0+0 "$shots/$name.png"
done
echo "not a picture" > "$shots/notes.txt"

TENORO_BUILD_DIR="$work/build" bash "$script" "$work/sheets" > "$work/out" || fail "the sheets were not made"
[ "$(find "$work/sheets" -name '*.png' | sort | xargs -n1 basename | tr '\n' ' ')" = "de.png en.png other.png zh.png " ] \
    || fail "the sheets are not one per language"
for sheet in en de zh other; do
    expected=0
    for entry in "${cases[@]}"; do
        read -r _ language <<<"$entry"
        [ "$language" = "$sheet" ] && expected=$((expected + 1))
    done
    grep -q "$sheet.png: $expected screenshots" "$work/out" || fail "$sheet: not $expected screenshots"
    identify "$work/sheets/$sheet.png" > /dev/null || fail "$sheet: not a picture"
done
echo "scripts/contact-sheets: one sheet per language"
