#!/usr/bin/env bash
# check_shown_literals.py over a small tree: it names each literal handed to a showing call (also behind
# juce::String and over a line break) and each worded item of a property sheet choice list, and passes over table
# lookups, comments, byte and protocol names and texts without a word.
set -euo pipefail
check="$1/tests/scripts/check_shown_literals.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/ui"
cat > "$work/src/ui/VShown.cpp" <<'CPP'
void vshow()
{
    label.setText("Flashing", juce::dontSendNotification);
    g.drawText(juce::String("Format Setting"), box, juce::Justification::left);
    box.addItem(
        "Even", 3);
    label.setText(vgetText(675), juce::dontSendNotification); // setText("In a comment")
    /* button.setButtonText("In a block comment"); */
    endList.addItem("CR", 1);
    number.setText(" : ", juce::dontSendNotification);
    url.setText("http://host/x", juce::dontSendNotification);
    vaddChoices(lists[1], { { "8", 8 }, { "Daily", 2 },
                            { "TCP/IP", 1 }, { "Image Button", 2 } });
}
CPP
if output="$(python3 "$check" "$work")"; then
    echo "the check passed a tree with shown literals"; exit 1
fi
expected='src/ui/VShown.cpp:3: "Flashing"
src/ui/VShown.cpp:4: "Format Setting"
src/ui/VShown.cpp:5: "Even"
src/ui/VShown.cpp:11: "http://host/x"
src/ui/VShown.cpp:12: "Daily"
src/ui/VShown.cpp:13: "Image Button"'
if [ "$output" != "$expected" ]; then
    printf 'found:\n%s\nexpected:\n%s\n' "$output" "$expected"; exit 1
fi
# The same tree with the lookups in place passes.
sed -i -e 's/"Flashing"/vgetText(675)/' -e 's/juce::String("Format Setting")/vgetText(664)/' \
       -e 's/"Even"/vgetText(672)/' -e 's|"http://host/x"|address|' \
       -e 's/vaddChoices(lists\[1\], { { "8", 8 }, { "Daily", 2 },/vaddChoices(lists[1], { { "8", 8 },/' \
       -e 's/{ "Image Button", 2 }//' "$work/src/ui/VShown.cpp"
python3 "$check" "$work"
