#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <memory>

// The one reader of XML documents that come from outside the program: files the user chose (projects, panels,
// schematics, device files), the console's own files in the data folder (Settings.xml, SystemDevice.xml), the
// embedded library documents, system files (fontconfig's) and documents received from the network. It is
// built on expat, which is strict about well-formedness and UTF-8, keeps its own state off the stack and
// never loads anything the document names. On top of that:
// - a document type declaration refuses the document, so there is no entity but the five predefined ones and
//   nothing to expand;
// - elements nested deeper than vmaximumDocumentDepth refuse it, and so do an element with more than
//   vmaximumAttributesPerElement attributes and a document with more than vmaximumDistinctNames distinct element
//   and attribute names, before any of their names enters JUCE's pool of names; so does an attribute value or a
//   run of text longer than vmaximumValueBytes, before it becomes a text of the tree;
// - the bytes are UTF-8, whatever the XML declaration says (every document of the console is): any byte
//   sequence that is not UTF-8, an overlong form among them, refuses it with the reason "invalid UTF-8";
//   there is no fallback to another encoding;
// - whatever follows the root's end tag is not read, as JUCE's parser never read it.
//
// The tree is the one JUCE's XmlDocument gives for the same document: elements with their attributes in
// document order, and a text element (XmlElement::createTextElement) for each run of text between two tags
// that holds more than white space, comments and processing instructions being passed over inside the run;
// each CDATA section is a text element of its own. Unlike JUCE's parser, attribute values are normalised as
// XML asks (a literal tab, line feed or carriage return in a value reads as a blank; the writers write them as
// character references, see vescapeXml).
//
// A refused document gives null and, in the optional reason, what was wrong and where ("invalid UTF-8 at
// line 3, column 17"); a document refused for one of the limits above is also named in the debug log. Every
// function is stateless and safe on any thread.

/** The deepest nesting of elements a document may have. The console's own documents stay below 20 levels; the
    limit keeps the element tree and the readers of the model, which recurse once per level, far from the end
    of the stack. */
inline constexpr int32_t vmaximumDocumentDepth = 200;

/** The most attributes one element may have. The console's own documents have fewer than 100 on any element;
    the limit keeps a hostile start tag from making the tree's attribute lists long enough to cost time. */
inline constexpr int32_t vmaximumAttributesPerElement = 4096;

/** The most distinct element and attribute names a document may use. The console's own documents use fewer
    than 200 (a project of 2,000 components about 50); every name of a read tree lives in JUCE's process-wide
    pool of names, which a document of hundreds of thousands of names would grow at a cost that rises with its
    size for each one added. */
inline constexpr int32_t vmaximumDistinctNames = 8192;

/** The most bytes (in UTF-8, as read) one attribute value or one run of text between two tags may hold. The
    largest value the console writes is a panel picture in base64, at most 2.8 MB; a hostile value of hundreds of
    megabytes (a project NAME) would otherwise be read, copied and laid out on the message thread for seconds. */
inline constexpr int64_t vmaximumValueBytes = 4 * 1024 * 1024;

/** What the reader does with a document type declaration. */
enum class VDocumentTypeDeclarations
{
    refused,             // any declaration refuses the document: every document of the console and the network
    externalNameSkipped  // one that only names an external definition, as fontconfig's files carry, is skipped
                         // unread; one with declarations of its own still refuses the document
};

/** Parses a document held in a text (its UTF-8 form is parsed; an encoding the declaration names is ignored). */
std::unique_ptr<juce::XmlElement> vparseDocumentText(const juce::String& text, juce::String* reason = nullptr);

/** Parses a document from its bytes, as read from a file or received; the bytes must be UTF-8. */
std::unique_ptr<juce::XmlElement> vparseDocumentBytes(const void* bytes, size_t size, juce::String* reason = nullptr);

/** Reads and parses the file's bytes in one pass, never decoding them to a text first. A file that cannot be
    opened or read gives null with the reason "the file cannot be read". */
std::unique_ptr<juce::XmlElement> vreadDocumentFile(const juce::File& file, juce::String* reason = nullptr,
                                                    VDocumentTypeDeclarations declarations
                                                    = VDocumentTypeDeclarations::refused);
