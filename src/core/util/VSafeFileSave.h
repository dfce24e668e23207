#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

// The one way the console saves a file. Every writer of a document (projects, schematics, panel pages,
// settings, the system device, known devices, exports) goes through vsaveXmlDocument or vsaveFileSafely
// so that a save that fails at any point leaves the old file exactly as it was.
//
// How a save runs:
//   1. The content goes to a temporary file in the target's own folder, named "temp_", the writer's fixed
//      name (for example "Settings.xml") and a unique suffix, so two saves (or two consoles) never share one
//      and the final rename stays within one file system. Missing parent folders of the target are created.
//   2. The writer callback writes the content to the stream. It returns false at the first write that
//      fails (vwriteToStream's answer); the save then stops.
//   3. The stream is flushed to the disk, its status checked and the file's size compared with what was
//      written: a write that the system refuses or cuts short only when the buffer is flushed (a full disk,
//      a file-size limit) fails the save too.
//   4. Only now, with VBackups::rotate, the project backups are shifted (vrotateBackups): the old target
//      becomes "_Backup_1". A failed save never touches the backups.
//   5. The temporary file is renamed over the target in one step; the target is never deleted first.
// On any failure the temporary file is removed and the result is false; the target and its backups are
// unchanged.
//
// Example, a writer that streams text:
//
//     const bool saved = vsaveXmlDocument(settingsFile, "Settings.xml", vxmlTypeProject,
//                                         [&](juce::OutputStream& stream)
//                                         {
//                                             return vwriteToStream(stream, "\n<SYSTEM_SETTINGS")
//                                                    && vwriteAttribute(stream, "LANGUAGE", language)
//                                                    && vwriteToStream(stream, ">\n</SYSTEM_SETTINGS>\n");
//                                         });
//
// Runs on the caller's thread (the message thread in the console) and keeps no state.

/** Writes content to a stream; false at the first write that failed. */
using VStreamWriter = std::function<bool(juce::OutputStream& stream)>;

/** Whether a save keeps the three rotating backups of the target (project files do). */
enum class VBackups
{
    none,
    rotate
};

/** Saves the writer's output as the target file, as described above. The temporary name is the writer's
    fixed file name; an empty one takes the target's file name. True when the target holds the new content. */
bool vsaveFileSafely(const juce::File& target, const juce::String& temporaryName, const VStreamWriter& writeContent,
                     VBackups backups = VBackups::none);

/** The same for an XML document: the envelope's header with the document kind, the writer's element text,
    then the footer. */
bool vsaveXmlDocument(const juce::File& target, const juce::String& temporaryName, int32_t documentKind,
                      const VStreamWriter& writeElement, VBackups backups = VBackups::none);

/** The prefix of every temporary file a save writes; what a folder clean-up may remove. */
inline constexpr const char* vtemporaryFilePrefix = "temp_";
