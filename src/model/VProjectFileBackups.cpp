#include "model/VProjectFileBackups.h"

#include "core/log/VDebugLog.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VSafeFileSave.h"
#include "core/util/VXmlEnvelope.h"
#include "model/VProjectPassword.h"

#include <cstring>

namespace
{
constexpr const char* vprojectTag = "PROJECT";
constexpr const char* vkeyAttribute = "KEY";
constexpr const char* vtemporaryName = "Project.xml";

bool visXmlBlank(char character)
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

// Whether the bytes may hold a KEY attribute whose value is not a hash: a look at the raw bytes before any parse.
// In a UTF-8 document every KEY attribute shows as a blank, "KEY", optional blanks, "=", optional blanks and a
// quote; a value that is a hash as it stands (no entity in it) is passed over. Whatever the look cannot tell (a
// file in another encoding, a value with an entity or an attribute of another element that happens to match)
// counts as "may", and the parse decides.
bool vmayHoldClearKey(const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const char*>(bytes.getData());
    const size_t size = bytes.getSize();
    if (size >= 2 && (static_cast<uint8_t>(data[0]) == 0xFE || static_cast<uint8_t>(data[0]) == 0xFF))
        return true;
    if (std::memchr(data, 0, size) != nullptr)
        return true;

    // A project file is megabytes with few "KEY"s in it: the search jumps from one to the next.
    for (size_t index = 1; index + 3 <= size; ++index)
    {
        const auto* found = static_cast<const char*>(::memmem(data + index, size - index, "KEY", 3));
        if (found == nullptr)
            break;
        index = static_cast<size_t>(found - data);
        if (! visXmlBlank(data[index - 1]))
            continue;
        size_t position = index + 3;
        while (position < size && visXmlBlank(data[position]))
            ++position;
        if (position >= size || data[position] != '=')
            continue;
        ++position;
        while (position < size && visXmlBlank(data[position]))
            ++position;
        if (position >= size)
            return true;
        const char quote = data[position];
        if (quote != '"' && quote != '\'')
            continue;
        const char* valueStart = data + position + 1;
        const auto* valueEnd = static_cast<const char*>(std::memchr(valueStart, quote, size - position - 1));
        if (valueEnd == nullptr)
            return true;
        const auto value = juce::String::fromUTF8(valueStart, static_cast<int>(valueEnd - valueStart));
        if (value.isNotEmpty() && (value.containsAnyOf("&\t\n\r") || ! VProjectPassword::VisHashedValue(value)))
            return true;
    }
    return false;
}

VStreamWriter vwriteBytes(const juce::MemoryBlock& bytes)
{
    return [&bytes](juce::OutputStream& stream) { return stream.write(bytes.getData(), bytes.getSize()); };
}
} // namespace

std::optional<juce::MemoryBlock> vreadProjectFileWithHashedKey(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.existsAsFile() || ! file.loadFileAsData(bytes) || ! vmayHoldClearKey(bytes))
        return std::nullopt;

    const auto root = vparseDocumentBytes(bytes.getData(), bytes.getSize());
    if (root == nullptr)
        return std::nullopt;
    bool hashed = false;
    for (auto* project : root->getChildWithTagNameIterator(vprojectTag))
    {
        const auto key = project->getStringAttribute(vkeyAttribute);
        if (key.isEmpty() || VProjectPassword::VisHashedValue(key))
            continue;
        VProjectPassword password;
        password.VloadStoredValue(key);
        project->setAttribute(vkeyAttribute, password.VgetStoredValue());
        hashed = true;
    }
    if (! hashed)
        return std::nullopt;

    juce::MemoryOutputStream written;
    juce::XmlElement::TextFormat format;
    format.customHeader = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
    format.newLineChars = "\n";
    format.lineWrapLength = 1 << 30;
    root->writeTo(written, format);
    return written.getMemoryBlock();
}

bool vhashClearKeysInBackups(const juce::File& projectFile)
{
    bool allHashed = true;
    for (int32_t backupNumber = 1; backupNumber <= 3; ++backupNumber)
    {
        const auto backup = vgetBackupFile(projectFile, backupNumber);
        if (const auto hashedContent = vreadProjectFileWithHashedKey(backup))
        {
            if (! vsaveFileSafely(backup, vtemporaryName, vwriteBytes(*hashedContent)))
            {
                VDEBUG_LOG(warning, "vhashClearKeysInBackups: cannot rewrite " + backup.getFullPathName());
                allHashed = false;
            }
        }
    }
    return allHashed;
}
