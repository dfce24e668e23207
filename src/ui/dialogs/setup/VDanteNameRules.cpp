#include "VDanteNameRules.h"

#include "core/util/VTextHelpers.h"

namespace
{
bool visControlCharacter(juce::juce_wchar character) noexcept
{
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

int32_t vutf8Bytes(juce::juce_wchar character) noexcept
{
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}
} // namespace

int32_t vcheckNewDanteName(const juce::String& newName, const juce::String& currentName,
                           juce::String& invalidCharacters)
{
    if (newName == currentName)
        return 101;
    if (! vfindInvalidNameCharacters(newName, invalidCharacters))
        return 102;
    // a device without a name cannot be found again on the network
    if (newName.isEmpty())
        return 51;
    return 0;
}

bool visValidDanteChannelText(const juce::String& text)
{
    if (static_cast<int32_t>(text.getNumBytesAsUTF8()) > vdanteNameBytes)
        return false;
    for (auto characters = text.getCharPointer(); ! characters.isEmpty();)
        if (visControlCharacter(characters.getAndAdvance()))
            return false;
    return true;
}

juce::String VDanteNameInputFilter::filterNewText(juce::TextEditor& editor, const juce::String& newInput)
{
    const auto kept = editor.getText().substring(0, editor.getHighlightedRegion().getStart())
                      + editor.getText().substring(editor.getHighlightedRegion().getEnd());
    int32_t room = vdanteNameBytes - static_cast<int32_t>(kept.getNumBytesAsUTF8());
    juce::String accepted;
    for (auto characters = newInput.getCharPointer(); ! characters.isEmpty();)
    {
        const juce::juce_wchar character = characters.getAndAdvance();
        if (visControlCharacter(character))
            continue;
        room -= vutf8Bytes(character);
        if (room < 0)
            break;
        accepted += juce::String::charToString(character);
    }
    return accepted;
}
