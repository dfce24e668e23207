#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// The envelope every XML document of the console shares, and the pieces every hand-written XML writer uses.
//
// A document is the declaration line, the root start tag <VORLAN>, one VORLAN_HEADER line naming the kind of
// document and the program that wrote it, the writer's own element, then </VORLAN>. Writers do not build
// element trees: they send text piece by piece to an output stream with vwriteToStream (attribute values
// through vescapeXml or the helpers of VXmlAttributes.h) and stop at the first write that fails. Documents
// are saved through vsaveXmlDocument (VSafeFileSave.h), which adds the header and footer and never loses
// the old file. Every function here runs on its caller's thread and keeps no state.

/** The document kinds written as XML_TYPE. */
inline constexpr int32_t vxmlTypeSchematic = 1;     // a DSP schematic on its own
inline constexpr int32_t vxmlTypePanelPages = 3;    // a device's touch, PC or control-device panel pages
inline constexpr int32_t vxmlTypeProject = 4;       // project files and the console's own files
inline constexpr int32_t vxmlTypeMiniPanel = 6;     // a mini panel document

/** What vreadFileHeader answers for a file without a valid envelope, and for a file of a program whose
    documents the console does not accept. Neither is ever written as a kind. */
inline constexpr int32_t vxmlHeaderInvalid = 0;
inline constexpr int32_t vxmlHeaderForeignProgram = 99;

/** The program name and version this console writes into every header. */
inline constexpr const char* vxmlConsoleApp = "TenoroConsole";
inline constexpr const char* vxmlAppVersion = "1.5.0";

/** Writes the declaration, "<VORLAN>" and the header line (with the kind, this program, its version and the
    edition index); no line feed follows the header. False as soon as one write fails; nothing after it is
    written. */
bool vwriteFileHeader(juce::OutputStream& stream, int32_t documentKind);

/** Writes "</VORLAN>", with no line feed before or after it. */
bool vwriteFileFooter(juce::OutputStream& stream);

/** Reads and checks the envelope of a file: 0 when the path is empty, names nothing or a folder, the file is
    not XML, its root is not VORLAN or has no VORLAN_HEADER child (element names compared without regard to
    case); otherwise the XML_TYPE when the XML_CONSOLE_APP is empty, absent, "CasConsole" or "TenoroConsole"
    (exact case), else 99. Once the header is found the out values hold what it says, in both cases; before
    that they are left untouched. */
int32_t vreadFileHeader(const juce::File& file, juce::String& consoleApp, juce::String& appVersion,
                        int32_t& oemId);

/** vreadFileHeader's check on a document already read (vreadDocumentFile; null when it did not parse), so that
    a reader that checks the envelope and then reads the document parses the file once:
        juce::String reason;
        const auto document = vreadDocumentFile(file, &reason);
        if (vreadDocumentHeader(document.get(), consoleApp, appVersion, oemId) == vxmlTypeProject)
            project->VloadProjectXML(file, document.get(), reason); */
int32_t vreadDocumentHeader(const juce::XmlElement* root, juce::String& consoleApp, juce::String& appVersion,
                            int32_t& oemId);

/** The text made safe for an attribute value, so that an XML reader gives it back: &, ", ', < and > become
    their entities, each character of the input replaced once (an existing "&amp;" becomes "&amp;amp;"); tab,
    line feed and carriage return become character references ("&#9;", "&#10;", "&#13;"), which a reader does
    not turn into blanks as it does the literal characters. A character that XML 1.0 cannot hold at all (the
    other control characters below U+0020, surrogates, U+FFFE and U+FFFF), or bytes of the text that are not
    UTF-8, become U+FFFD, the replacement character: written otherwise, they would make the whole document
    unreadable. Everything else passes unchanged. */
juce::String vescapeXml(const juce::String& text);

/** Writes the text's UTF-8 bytes, without a terminating zero, in one write; the stream's answer. */
bool vwriteToStream(juce::OutputStream& stream, const juce::String& text);

/** The same for a text that is already UTF-8 bytes (a literal), without making a juce::String of it. */
bool vwriteToStream(juce::OutputStream& stream, const char* text);

/** Keeps the three last contents of a project file: P_Backup_2 goes over P_Backup_3, P_Backup_1 over
    P_Backup_2 and the current P over P_Backup_1 (when P does not exist yet, P_Backup_1 is given up once it is
    P_Backup_2). Every step renames a second name of a whole file (a hard link, or a checked copy where the file
    system has no links) over the older name, so each name holds a whole file at every moment and a kill
    between two steps leaves no gap in the history; a backup that cannot move on puts the others back. P_Backup_1
    is then a second name of P's file, which is why P must only ever be replaced by a rename, as every save does.
    True when every step succeeded. The safe save (VSafeFileSave.h) shifts the backups the same way before its
    new content replaces the file. Defined with the safe save, whose steps it shares. */
bool vrotateBackups(const juce::File& file);

/** Copies the file next to itself as its name followed by "_" and the version text, replacing an earlier
    copy of that name. Characters of the version that cannot stand in a file name (path separators among
    them) become "_", so a version read from a foreign file cannot put the copy anywhere else. The copy is
    made as a safe save: a copy that fails part way (a full disk) leaves no torn file and keeps an earlier
    copy. True when the copy holds the file's content. Defined with the safe save. */
bool vcopyVersionedFile(const juce::File& file, const juce::String& versionText);

/** The file name vcopyVersionedFile gives the copy of a file for a version text. */
juce::File vgetVersionedFile(const juce::File& file, const juce::String& versionText);

/** The file name of backup n (1 newest to 3 oldest) of a project file. */
juce::File vgetBackupFile(const juce::File& file, int32_t backupNumber);
