#pragma once

#include "core/util/VCancellableOutputStream.h"

#include <juce_core/juce_core.h>

#include <cstddef>

// File helpers of the document exports and the resource lookups: unpacking and packing the spreadsheet
// templates, writing a block of bytes to a file, parts of a path text, resource names, and the check of the
// hash that protects exported schematic files. Stateless; the console calls them on the message thread, vcreateFolder on any thread.

/** Extracts a zip archive held in memory into the target folder, creating folders as needed and overwriting
    files that exist. The archive is refused as a whole, before anything is written, when it is not a zip
    archive or one of its entries is a symbolic link or would land outside the target folder (an absolute
    path or ".." in its name). True when every entry was written completely. */
bool vunzipToFolder(const void* archiveBytes, size_t size, const juce::File& targetFolder);

/** Packs every file below the source folder (recursively; folders themselves are not added) into a zip
    archive with paths relative to the source folder, "/" between folders, at compression level 9. The
    archive is written through the safe save, so it replaces an existing file, and a failure leaves no
    partial archive behind. False, with nothing written, when the source is not a folder. With a cancel flag the
    archive stops at the first write after it is set and the old file stays (any thread then). */
bool vzipFolder(const juce::File& archiveFile, const juce::File& sourceFolder,
                const VExportCancelFlag* cancelled = nullptr);

/** Writes the bytes as the file folder + "/" + file name (replacing an existing file, creating missing
    folders) through the safe save. True only when the bytes were written completely. With a cancel flag the bytes
    go in blocks and the write stops at the first block after it is set, leaving the old file (any thread then). */
bool vwriteBytesToFile(const void* bytes, size_t size, const juce::String& folder, const juce::String& fileName,
                       const VExportCancelFlag* cancelled = nullptr);

/** Creates the folder and its missing parents. True when the folder exists afterwards, also when another
    thread or process created it (or a parent) at the same moment, which JUCE's createDirectory reports as a
    failure. Safe on any thread. */
bool vcreateFolder(const juce::File& folder);

/** The text up to and including its last "\\" or "/"; the empty text when it has neither. */
juce::String vgetFolderPart(const juce::String& path);

/** The text after the last "\\" or "/", without its extension (from the last "." of that name on). A name
    that starts with its only "." has an empty base name. */
juce::String vgetFileBaseName(const juce::String& path);

/** The embedded resource name of a file name: every "-" and "." becomes "_" ("bg-1.png" is "bg_1_png"). */
juce::String vsanitizeName(const juce::String& fileName);

/** True when the file holds a "FILE_HASH" marker whose stored 32-character hash (starting 11 characters
    after the marker) equals, exactly, vgetMD5Hex of the file's text with those 32 characters replaced by
    blanks. False for an empty path, a missing file, a folder, no marker, or a hash cut short by the end of
    the file. */
bool vverifyFileHash(const juce::File& file);
