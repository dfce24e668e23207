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

    // Parsed from its text through the checked parser: a document cannot pull other files of the machine into
    // the values read here, nor exhaust the stack with entities or nesting.
    const std::unique_ptr<juce::XmlElement> root = vparseDocumentText(file.loadFileAsString());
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
    // One pass over the UTF-8 bytes, so the "&" of an inserted entity is never looked at again. The five
    // characters are ASCII, and no byte of a multi-byte UTF-8 sequence is ASCII.
    const char* utf8 = text.toRawUTF8();
    if (std::strpbrk(utf8, "&\"'<>") == nullptr)
        return text;

    std::string escaped;
    escaped.reserve(text.getNumBytesAsUTF8() + 16);
    for (const char* byte = utf8; *byte != 0; ++byte)
    {
        switch (*byte)
        {
            case '&': escaped += vxmlEntityAmpersand; break;
            case '"': escaped += vxmlEntityQuote; break;
            case '\'': escaped += vxmlEntityApostrophe; break;
            case '<': escaped += vxmlEntityLessThan; break;
            case '>': escaped += vxmlEntityGreaterThan; break;
            default: escaped += *byte; break;
        }
    }
    return juce::String::fromUTF8(escaped.data(), static_cast<int>(escaped.size()));
}

bool vwriteToStream(juce::OutputStream& stream, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    return stream.write(utf8.getAddress(), text.getNumBytesAsUTF8());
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
