#include "core/util/VXmlEnvelope.h"

#include "core/util/VDocumentTextParser.h"

#include "core/text/VEditionTables.h"
#include "core/util/VConstants.h"
#include "core/util/VNumberText.h"

#include <cstring>
#include <string>

namespace
{
juce::String vheaderAttribute(const char* name, const juce::String& value)
{
    return juce::String(" ") + name + "=\"" + value + "\"";
}

bool visAcceptedConsoleApp(const juce::String& consoleApp)
{
    return consoleApp.isEmpty() || consoleApp == "CasConsole" || consoleApp == vxmlConsoleApp;
}
} // namespace

bool vwriteFileHeader(juce::OutputStream& stream, int32_t documentKind)
{
    const juce::String pieces[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n",
        "<VORLAN>\n",
        "  <VORLAN_HEADER",
        vheaderAttribute("XML_TYPE", juce::String(documentKind)),
        vheaderAttribute("XML_CONSOLE_APP", vxmlConsoleApp),
        vheaderAttribute("XML_APP_VERSION", vxmlAppVersion),
        vheaderAttribute("XML_OEM_ID", juce::String(vgetEditionIndex())),
        "></VORLAN_HEADER>",
    };
    for (const auto& piece : pieces)
        if (! vwriteToStream(stream, piece))
            return false;
    return true;
}

bool vwriteFileFooter(juce::OutputStream& stream)
{
    return vwriteToStream(stream, "</VORLAN>");
}

int32_t vreadFileHeader(const juce::File& file, juce::String& consoleApp, juce::String& appVersion,
                        int32_t& oemId)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return vxmlHeaderInvalid;
    const std::unique_ptr<juce::XmlElement> root = vreadDocumentFile(file);
    return vreadDocumentHeader(root.get(), consoleApp, appVersion, oemId);
}

int32_t vreadDocumentHeader(const juce::XmlElement* root, juce::String& consoleApp, juce::String& appVersion,
                            int32_t& oemId)
{
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase("VORLAN"))
        return vxmlHeaderInvalid;

    const juce::XmlElement* header = nullptr;
    for (auto* child : root->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase("VORLAN_HEADER"))
        {
            header = child;
            break;
        }
    }
    if (header == nullptr)
        return vxmlHeaderInvalid;

    const int32_t documentKind = vparseDecimal(header->getStringAttribute("XML_TYPE"));
    consoleApp = header->getStringAttribute("XML_CONSOLE_APP");
    appVersion = header->getStringAttribute("XML_APP_VERSION");
    oemId = vparseDecimal(header->getStringAttribute("XML_OEM_ID"));

    return visAcceptedConsoleApp(consoleApp) ? documentKind : vxmlHeaderForeignProgram;
}

juce::String vescapeXml(const juce::String& text)
{
    // Most values are plain printable ASCII and pass as they are.
    const char* utf8 = text.toRawUTF8();
    const char* plainEnd = utf8;
    while (*plainEnd >= 0x20 && *plainEnd < 0x7F && std::strchr("&\"'<>", *plainEnd) == nullptr)
        ++plainEnd;
    if (*plainEnd == 0)
        return text;

    // Otherwise one pass over the characters, so the "&" of an inserted entity is never looked at again.
    // JUCE's decoding never fails: bytes that are not UTF-8 come out as some character, which is written
    // either as a valid one or as U+FFFD, never as the bytes.
    std::string escaped(utf8, plainEnd);
    escaped.reserve(text.getNumBytesAsUTF8() + 16);
    for (auto characters = juce::CharPointer_UTF8(plainEnd); ! characters.isEmpty();)
    {
        juce::juce_wchar character = characters.getAndAdvance();
        switch (character)
        {
            case '&': escaped += vxmlEntityAmpersand; continue;
            case '"': escaped += vxmlEntityQuote; continue;
            case '\'': escaped += vxmlEntityApostrophe; continue;
            case '<': escaped += vxmlEntityLessThan; continue;
            case '>': escaped += vxmlEntityGreaterThan; continue;
            case '\t': escaped += "&#9;"; continue;
            case '\n': escaped += "&#10;"; continue;
            case '\r': escaped += "&#13;"; continue;
            default: break;
        }
        const bool xmlCharacter = character >= 0x20 && character <= 0x10FFFF
                                  && ! (character >= 0xD800 && character <= 0xDFFF)
                                  && character != 0xFFFE && character != 0xFFFF;
        if (! xmlCharacter)
            character = 0xFFFD;
        char encoded[4];
        juce::CharPointer_UTF8 writer(encoded);
        writer.write(character);
        escaped.append(encoded, static_cast<size_t>(writer.getAddress() - encoded));
    }
    return juce::String::fromUTF8(escaped.data(), static_cast<int>(escaped.size()));
}

bool vwriteToStream(juce::OutputStream& stream, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    return stream.write(utf8.getAddress(), text.getNumBytesAsUTF8());
}

bool vwriteToStream(juce::OutputStream& stream, const char* text)
{
    // A null text writes nothing, as the empty juce::String it made before.
    return text == nullptr || stream.write(text, std::strlen(text));
}

juce::File vgetBackupFile(const juce::File& file, int32_t backupNumber)
{
    return juce::File(file.getFullPathName() + "_Backup_" + juce::String(backupNumber));
}

// vrotateBackups and vcopyVersionedFile are defined in VSafeFileSave.cpp, with the steps of the safe save.

juce::File vgetVersionedFile(const juce::File& file, const juce::String& versionText)
{
    // A version text comes from a file's header and may hold anything; only characters that can stand in a
    // file name are kept, so the copy always lands beside the file.
    juce::String safeVersion;
    for (auto characters = versionText.getCharPointer(); ! characters.isEmpty();)
    {
        const juce::juce_wchar character = characters.getAndAdvance();
        const bool unsafe = character < 32 || character == 127
                            || juce::String("/\\:*?\"<>|").containsChar(character);
        safeVersion += unsafe ? juce::String("_") : juce::String::charToString(character);
    }
    return file.getSiblingFile(file.getFileName() + "_" + safeVersion);
}
