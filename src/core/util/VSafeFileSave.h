#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

// The one way the console saves a file. Every writer of a document (projects, schematics, panel pages,
// settings, the system device, known devices, exports) goes through vsaveXmlDocument or vsaveFileSafely
// so that a save that fails at any point leaves the old file exactly as it was.
//
// How a save runs:
//   1. Temporary files that earlier saves of the same fixed name left in the target's folder when they were
//      killed are removed: those no live save holds locked (a save locks its temporary files while it runs).
//   2. The content goes to a new temporary file in the target's own folder, named "temp_", the writer's fixed
//      name (for example "Settings.xml"), "_" and 16 random hex digits, so two saves (or two consoles) never
//      share one and the final rename stays within one file system. Missing parent folders are created.
//   3. The writer callback writes the content to the stream. It returns false at the first write that
//      fails (vwriteToStream's answer); the save then stops.
//   4. The stream is flushed, its status checked and the file's size compared with what was written (a write
//      that the system refuses or cuts short only when the buffer is flushed, on a full disk or at a file-size
//      limit, fails the save too), and the file is synced to the disk.
//   5. With VBackups::rotate, the target's old content gets a second, temporary name: a hard link, so that not
//      a byte is copied, or where the file system has no links a checked, synced copy. When that fails the save
//      fails: the old content would otherwise be lost.
//   6. Still before the target moves, the backups are shifted one generation older: "_Backup_2" over
//      "_Backup_3", "_Backup_1" over "_Backup_2", the old content over "_Backup_1". Each step gives the newer
//      file a second name (a link, or a checked copy) and renames that over the older name, so that no backup
//      name is ever without a whole file. A step that fails puts every backup back and fails the save.
//   7. The temporary file is renamed over the target in one step; the target is never deleted first. This is
//      the moment the save takes effect. When this rename fails, the backups are put back as they were before
//      step 6 (each in one rename) and the save fails. The folder is synced.
// On any failure the temporary files are removed and the result is false; the target and its backups are
// unchanged. A process killed at any moment leaves the target and every backup whole, and no gap in the
// history: each name always holds a complete file, every change being a rename or a new link. A kill during
// the shift leaves one generation under two neighbouring names (the oldest backup is then gone, as the save
// would have dropped it), and temporary files that the next save of that name removes.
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

/** Who may read the saved file: everyone (mode 0644, less the process's umask), or its owner alone (0600; the
    temporary file is created so, before a byte reaches it, and the rename keeps it). */
enum class VFileAccess
{
    everyone,
    ownerOnly
};

/** Saves the writer's output as the target file, as described above. The temporary name is the writer's
    fixed file name; an empty one takes the target's file name. True when the target holds the new content.

    With VBackups::rotate, writeFirstBackup (when given) writes the first backup in place of the target's old
    content as it stands: the project save passes one when the old file holds what must not be kept as it is
    (a password in the clear). */
bool vsaveFileSafely(const juce::File& target, const juce::String& temporaryName, const VStreamWriter& writeContent,
                     VBackups backups = VBackups::none, const VStreamWriter& writeFirstBackup = nullptr,
                     VFileAccess access = VFileAccess::everyone);

/** The same for an XML document: the envelope's header with the document kind, the writer's element text,
    then the footer. */
bool vsaveXmlDocument(const juce::File& target, const juce::String& temporaryName, int32_t documentKind,
                      const VStreamWriter& writeElement, VBackups backups = VBackups::none,
                      VFileAccess access = VFileAccess::everyone);

/** The prefix of every temporary file a save writes; what a folder clean-up may remove. */
inline constexpr const char* vtemporaryFilePrefix = "temp_";
