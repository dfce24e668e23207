#!/usr/bin/env bash
# check_caption_rule.py over a small tree: it names each drawFittedText of the screens (over a line break too)
# and passes over comments, the caption rule itself and the files whose drawings are fixed.
set -euo pipefail
check="$1/tests/scripts/check_caption_rule.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/ui/views" "$work/src/ui/kit" "$work/src/ui/editors" "$work/src/export"
cat > "$work/src/ui/views/VCard.cpp" <<'CPP'
void VCard::paint(juce::Graphics& g)
{
    g.drawFittedText(name, 0, 0, 100, 20, juce::Justification::centred, 1);
    // g.drawFittedText(inAComment, box, juce::Justification::left, 1);
    g.drawFittedText
        (model, box, juce::Justification::left, 2);
}
CPP
echo 'void f(juce::Graphics& g) { g.drawFittedText(t, box, j, 1); }' > "$work/src/ui/kit/VLookAndFeel.cpp"
echo 'void f(juce::Graphics& g) { g.drawFittedText(t, box, j, 1); }' > "$work/src/ui/editors/VDocumentEditor.cpp"
echo 'void f(juce::Graphics& g) { g.drawFittedText(t, box, j, 1); }' > "$work/src/export/VPrint.cpp"
if output="$(python3 "$check" "$work")"; then
    echo "the check passed a tree with a fitted text"; exit 1
fi
expected='src/ui/views/VCard.cpp:3: drawFittedText bypasses the caption rule
src/ui/views/VCard.cpp:5: drawFittedText bypasses the caption rule'
if [ "$output" != "$expected" ]; then
    printf 'found:\n%s\nexpected:\n%s\n' "$output" "$expected"; exit 1
fi
# The same tree drawn by the rule passes.
sed -i 's/g.drawFittedText/VLookAndFeel::VdrawCaption/' "$work/src/ui/views/VCard.cpp"
python3 "$check" "$work"
