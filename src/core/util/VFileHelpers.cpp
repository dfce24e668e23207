#include "core/util/VFileHelpers.h"

#include "core/resources/VResourceNames.h"
#include "core/util/VConstants.h"
#include "core/util/VConversions.h"
#include "core/util/VSafeFileSave.h"

#include <cstring>

namespace
{
juce::String vtoString(std::string_view text)
{
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

// The entry's path as the archive stores it, with "/" between folders; empty for the archive's root.
juce::String ventryPath(const juce::ZipFile::ZipEntry& entry)
{
    return entry.filename.replaceCharacter('\\', '/');
}

bool visDirectoryEntry(const juce::String& entryPath)
{
    return entryPath.endsWithChar('/');
}

// Every entry must land inside the target folder and be a plain file or folder.
bool visSafeArchive(const juce::ZipFile& archive, const juce::File& targetFolder)
{
    for (int index = 0; index < archive.getNumEntries(); ++index)
    {
        const auto* entry = archive.getEntry(index);
        const auto entryPath = ventryPath(*entry);
        if (entryPath.isEmpty())
            continue;
        if (entry->isSymbolicLink || entryPath.startsWithChar('/') || entryPath.containsChar(':'))
            return false;
        const auto destination = targetFolder.getChildFile(entryPath);
        if (! destination.isAChildOf(targetFolder))
            return false;
    }
    return true;
}

// True when a folder between the target folder and the destination is a link, which could lead the write
// out of the target folder.
bool vleadsThroughLink(const juce::File& destination, const juce::File& targetFolder)
{
    for (auto folder = destination.getParentDirectory(); folder.isAChildOf(targetFolder);
         folder = folder.getParentDirectory())
        if (folder.isSymbolicLink())
            return true;
    return false;
}

bool vextractEntry(juce::ZipFile& archive, int index, const juce::File& targetFolder)
{
    const auto entryPath = ventryPath(*archive.getEntry(index));
    if (entryPath.isEmpty())
        return true;

    const auto destination = targetFolder.getChildFile(entryPath);
    if (visDirectoryEntry(entryPath))
        return destination.createDirectory().wasOk();

    const std::unique_ptr<juce::InputStream> input(archive.createStreamForEntry(index));
    if (input == nullptr)
        return false;
    if (destination.isDirectory() || vleadsThroughLink(destination, targetFolder)
        || ! destination.getParentDirectory().createDirectory().wasOk())
        return false;
    // A link already at the destination is replaced, never written through.
    if ((destination.isSymbolicLink() || destination.exists()) && ! destination.deleteFile())
        return false;

    juce::FileOutputStream output(destination);
    if (output.failedToOpen())
        return false;
    const auto expectedSize = archive.getEntry(index)->uncompressedSize;
    const auto written = output.writeFromInputStream(*input, -1);
    output.flush();
    return output.getStatus().wasOk() && written == expectedSize && input->isExhausted();
}

bool vlooksLikeEmptyZip(const void* bytes, size_t size)
{
    // An archive without entries is only its end-of-central-directory record.
    return size >= 22 && std::memcmp(bytes, "PK\x05\x06", 4) == 0;
}
} // namespace

bool vunzipToFolder(const void* archiveBytes, size_t size, const juce::File& targetFolder)
{
    if (archiveBytes == nullptr || size == 0 || targetFolder.getFullPathName().isEmpty())
        return false;

    juce::MemoryInputStream stream(archiveBytes, size, false);
    juce::ZipFile archive(stream);
    if (archive.getNumEntries() == 0 && ! vlooksLikeEmptyZip(archiveBytes, size))
        return false;
    if (! visSafeArchive(archive, targetFolder))
        return false;
    if (! targetFolder.createDirectory().wasOk())
        return false;

    for (int index = 0; index < archive.getNumEntries(); ++index)
        if (! vextractEntry(archive, index, targetFolder))
            return false;
    return true;
}

bool vzipFolder(const juce::File& archiveFile, const juce::File& sourceFolder, const VExportCancelFlag* cancelled)
{
    if (! sourceFolder.isDirectory())
        return false;

    // The files are listed before the archive's temporary file exists, so it can never pack itself. Links
    // to folders are not followed, so a link cycle cannot make the walk endless.
    auto files = sourceFolder.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no);
    files.sort();

    juce::ZipFile::Builder builder;
    for (const auto& file : files)
    {
        if (file == archiveFile)
            continue;
        builder.addFile(file, 9, file.getRelativePathFrom(sourceFolder).replaceCharacter('\\', '/'));
    }

    const VStreamWriter writeArchive = [&](juce::OutputStream& stream) { return builder.writeToStream(stream, nullptr); };
    return vsaveFileSafely(archiveFile, archiveFile.getFileName(), vstopWhenCancelled(writeArchive, cancelled));
}

bool vwriteBytesToFile(const void* bytes, size_t size, const juce::String& folder, const juce::String& fileName,
                       const VExportCancelFlag* cancelled)
{
    if (bytes == nullptr && size > 0)
        return false;
    const juce::File target(folder + "/" + fileName);
    // In blocks, so that a cancel takes effect within one block of a large file.
    constexpr size_t block = 64 * 1024;
    const VStreamWriter writeBytes = [&](juce::OutputStream& stream)
    {
        for (size_t at = 0; at < size; at += block)
            if (! stream.write(static_cast<const char*>(bytes) + at, juce::jmin(block, size - at)))
                return false;
        return true;
    };
    return vsaveFileSafely(target, fileName, vstopWhenCancelled(writeBytes, cancelled));
}

juce::String vgetFolderPart(const juce::String& path)
{
    const int separator = juce::jmax(path.lastIndexOfChar('\\'), path.lastIndexOfChar('/'));
    return separator < 0 ? juce::String() : path.substring(0, separator + 1);
}

juce::String vgetFileBaseName(const juce::String& path)
{
    const int separator = juce::jmax(path.lastIndexOfChar('\\'), path.lastIndexOfChar('/'));
    const auto name = path.substring(separator + 1);
    const int extension = name.lastIndexOfChar('.');
    return extension < 0 ? name : name.substring(0, extension);
}

juce::String vsanitizeName(const juce::String& fileName)
{
    return juce::String::fromUTF8(vresourceNameOf(fileName.toStdString()).c_str());
}

bool vcreateFolder(const juce::File& folder)
{
    if (folder == juce::File())
        return false;
    if (folder.isDirectory())
        return true;
    const auto parent = folder.getParentDirectory();
    if (parent == folder || ! vcreateFolder(parent))
        return false;
    // A folder made by someone else between the check and the mkdir fails the mkdir: what counts is that it
    // is there.
    return folder.createDirectory().wasOk() || folder.isDirectory();
}

bool vverifyFileHash(const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return false;

    const auto text = file.loadFileAsString();
    const int marker = text.indexOf(vtoString(vfileHashMarker));
    if (marker < 0)
        return false;

    // The stored hash follows the marker, "=" and a double quote.
    const int hashStart = marker + static_cast<int>(vfileHashMarker.size()) + 2;
    const int hashLength = static_cast<int>(vhashBlank.size());
    if (hashStart + hashLength > text.length())
        return false;

    const auto storedHash = text.substring(hashStart, hashStart + hashLength);
    const auto blanked = text.replaceSection(hashStart, hashLength, vtoString(vhashBlank));
    const auto utf8 = blanked.toUTF8();
    return vgetMD5Hex(utf8.getAddress(), blanked.getNumBytesAsUTF8()) == storedHash;
}
