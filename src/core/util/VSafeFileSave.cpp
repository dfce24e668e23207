#include "core/util/VSafeFileSave.h"

#include "core/log/VDebugLog.h"
#include "core/util/VXmlEnvelope.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace
{
constexpr int vtemporarySuffixLength = 16; // hex digits of the random part of a temporary name
constexpr int vstreamBufferSize = 32768;
constexpr int vcopyChunkSize = 65536;

std::filesystem::path vnativePath(const juce::File& file)
{
    return std::filesystem::path(reinterpret_cast<const char8_t*>(file.getFullPathName().toRawUTF8()));
}

const char* vpathText(const juce::File& file)
{
    return file.getFullPathName().toRawUTF8();
}

bool vsameFile(const struct stat& first, const struct stat& second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Puts the source over the target in one rename. JUCE's own move deletes the target first, and its fallback
// copy deletes the target when the copy fails; neither may happen to a file the user keeps.
bool vrenameOver(const juce::File& source, const juce::File& target)
{
    std::error_code error;
    std::filesystem::rename(vnativePath(source), vnativePath(target), error);
    return ! error;
}

bool visNamePresent(const juce::File& file)
{
    struct stat status {};
    return ::lstat(vpathText(file), &status) == 0;
}

bool visRegularFile(const juce::File& file)
{
    struct stat status {};
    return ::stat(vpathText(file), &status) == 0 && S_ISREG(status.st_mode);
}

// Makes the folder's entries (a rename, a new link) durable. Some file systems cannot sync a folder; what
// the rename did is still in place there.
void vsyncFolder(const juce::File& folder)
{
    const int descriptor = ::open(vpathText(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        VDEBUG_LOG(warning, "vsaveFileSafely: cannot sync the folder " + folder.getFullPathName());
    ::close(descriptor);
}

bool visTemporaryFileName(const juce::String& fileName, const juce::String& prefix)
{
    if (! fileName.startsWith(prefix) || fileName.length() != prefix.length() + vtemporarySuffixLength)
        return false;
    return fileName.substring(prefix.length()).containsOnly("0123456789abcdef");
}

juce::String vtemporaryPrefix(const juce::String& baseName)
{
    return vtemporaryFilePrefix + baseName + "_";
}

/** A temporary file of one save beside its target: a name that did not exist before, and a lock on the file
    for as long as this object lives. A save that is killed loses its lock with its process, which is how the
    clean-up of a later save tells a file left behind from one another save is writing. The name is removed
    with the object unless the save has renamed the file into place. */
class VOwnedTemporaryFile
{
public:
    /** A new, empty file with the access asked for. Null when none could be created. */
    static std::unique_ptr<VOwnedTemporaryFile> VcreateEmpty(const juce::File& folder, const juce::String& baseName,
                                                             VFileAccess access)
    {
        const mode_t mode = access == VFileAccess::ownerOnly ? (S_IRUSR | S_IWUSR) : (S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
        for (int attempt = 0; attempt < 10; ++attempt)
        {
            const auto candidate = vmakeName(folder, baseName);
            const int descriptor = ::open(vpathText(candidate), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (descriptor < 0)
            {
                if (errno == EEXIST)
                    continue;
                return nullptr;
            }
            if (auto owned = vtakeLocked(candidate, descriptor))
                return owned;
        }
        return nullptr;
    }

    /** A second name for an existing file (a hard link): the file's content kept whole without copying a byte.
        Null when the file system cannot link it. */
    static std::unique_ptr<VOwnedTemporaryFile> VcreateLink(const juce::File& folder, const juce::String& baseName,
                                                            const juce::File& existing)
    {
        for (int attempt = 0; attempt < 10; ++attempt)
        {
            const auto candidate = vmakeName(folder, baseName);
            if (::linkat(AT_FDCWD, vpathText(existing), AT_FDCWD, vpathText(candidate), AT_SYMLINK_FOLLOW) != 0)
            {
                if (errno == EEXIST)
                    continue;
                return nullptr;
            }
            const int descriptor = ::open(vpathText(candidate), O_RDONLY | O_CLOEXEC);
            if (descriptor < 0)
            {
                ::unlink(vpathText(candidate));
                return nullptr;
            }
            if (auto owned = vtakeLocked(candidate, descriptor))
                return owned;
        }
        return nullptr;
    }

    ~VOwnedTemporaryFile()
    {
        if (! renamed)
            ::unlink(vpathText(file));
        ::close(descriptor);
    }

    const juce::File& VgetFile() const noexcept { return file; }

    /** Waits until the file's content is on the disk; false when the system reports that it is not. */
    bool VsyncContent() const { return ::fsync(descriptor) == 0 || errno == EINVAL; }

    /** Renames the file over the target in one step; the name is the target's from then on. */
    bool VrenameOver(const juce::File& target)
    {
        renamed = vrenameOver(file, target);
        return renamed;
    }

private:
    VOwnedTemporaryFile(const juce::File& ownedFile, int ownedDescriptor) : file(ownedFile), descriptor(ownedDescriptor)
    {
    }

    static juce::File vmakeName(const juce::File& folder, const juce::String& baseName)
    {
        return folder.getChildFile(vtemporaryPrefix(baseName)
                                   + juce::Uuid().toString().substring(0, vtemporarySuffixLength));
    }

    // Locks the file, and makes sure that the name still leads to it: the clean-up of another save may have
    // removed the name between its creation and the lock. Without the lock the name is given up.
    static std::unique_ptr<VOwnedTemporaryFile> vtakeLocked(const juce::File& candidate, int descriptor)
    {
        struct stat opened {};
        struct stat named {};
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &opened) == 0
            && ::lstat(vpathText(candidate), &named) == 0 && vsameFile(opened, named))
            return std::unique_ptr<VOwnedTemporaryFile>(new VOwnedTemporaryFile(candidate, descriptor));
        ::close(descriptor);
        return nullptr;
    }

    juce::File file;
    int descriptor = -1;
    bool renamed = false;

    JUCE_DECLARE_NON_COPYABLE(VOwnedTemporaryFile)
};

// Removes what saves of this fixed name left behind when they were killed: temporary files in the folder that
// no save holds locked. A file another save is writing at this moment is locked and stays.
void vremoveStaleTemporaryFiles(const juce::File& folder, const juce::String& baseName)
{
    const auto prefix = vtemporaryPrefix(baseName);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(vnativePath(folder), error), end; ! error && entry != end;
         entry.increment(error))
    {
        const auto name = juce::String::fromUTF8(reinterpret_cast<const char*>(entry->path().filename().u8string().c_str()));
        if (! visTemporaryFileName(name, prefix))
            continue;
        const auto candidate = folder.getChildFile(name);
        const int descriptor = ::open(vpathText(candidate), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (descriptor < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &opened) == 0
            && S_ISREG(opened.st_mode) && ::lstat(vpathText(candidate), &named) == 0 && vsameFile(opened, named))
            ::unlink(vpathText(candidate));
        ::close(descriptor);
    }
}

// Writes everything through one stream and makes sure all of it reached the disk. The stream buffers, so a
// write that the system cuts short (a full disk, a file-size limit) only shows when the buffer is flushed,
// and a short write there does not even set the stream's status: the size on disk is compared as well. The
// content is then synced, so that what the rename puts in place is on the disk.
bool vwriteTemporaryFile(const VOwnedTemporaryFile& temporaryFile, const VStreamWriter& writeContent)
{
    juce::int64 bytesGiven = 0;
    {
        juce::FileOutputStream stream(temporaryFile.VgetFile(), vstreamBufferSize);
        if (stream.failedToOpen())
            return false;
        if (! writeContent(stream))
            return false;
        stream.flush();
        if (stream.getStatus().failed())
            return false;
        bytesGiven = stream.getPosition();
    }
    return temporaryFile.VgetFile().getSize() == bytesGiven && temporaryFile.VsyncContent();
}

// A writer that streams the file's bytes as they are, and fails unless every byte was read and written.
VStreamWriter vwriteCopyOf(const juce::File& source)
{
    return [source](juce::OutputStream& stream)
    {
        juce::FileInputStream input(source);
        if (input.failedToOpen())
            return false;
        const auto expected = input.getTotalLength();
        juce::HeapBlock<char> buffer(vcopyChunkSize);
        juce::int64 copied = 0;
        for (;;)
        {
            const int got = input.read(buffer.get(), vcopyChunkSize);
            if (got <= 0)
                break;
            if (! stream.write(buffer.get(), static_cast<size_t>(got)))
                return false;
            copied += got;
        }
        return input.getStatus().wasOk() && copied == expected && input.isExhausted();
    };
}

// The target's content as it is now, under a temporary name, for the first backup: a hard link where the file
// system has them, else a checked copy; or, when the caller gives one, what its writer writes. Null when it
// could not be kept, and then the save must not go on: the old content would be lost.
std::unique_ptr<VOwnedTemporaryFile> vkeepPreviousContent(const juce::File& target, const juce::String& baseName,
                                                          const VStreamWriter& writeFirstBackup, VFileAccess access)
{
    const auto folder = target.getParentDirectory();
    if (writeFirstBackup == nullptr)
        if (auto linked = VOwnedTemporaryFile::VcreateLink(folder, baseName, target))
            return linked;

    auto written = VOwnedTemporaryFile::VcreateEmpty(folder, baseName, access);
    if (written == nullptr
        || ! vwriteTemporaryFile(*written, writeFirstBackup != nullptr ? writeFirstBackup : vwriteCopyOf(target)))
        return nullptr;
    return written;
}

// Shifts the backups by renames, oldest first (the second becomes the third, the first the second), then
// renames the previous content into the first. Each step replaces a whole file in one rename, so every name
// holds a whole file at every moment. A step that fails ends the shifting, so that no backup is renamed
// over one that could not move on.
bool vshiftBackups(const juce::File& file, VOwnedTemporaryFile* previousContent)
{
    for (int32_t backupNumber = 3; backupNumber >= 2; --backupNumber)
    {
        const auto older = vgetBackupFile(file, backupNumber);
        const auto newer = vgetBackupFile(file, backupNumber - 1);
        if (visNamePresent(newer) && ! vrenameOver(newer, older))
        {
            VDEBUG_LOG(warning, "vrotateBackups: cannot rename " + newer.getFullPathName());
            return false;
        }
    }
    if (previousContent != nullptr && ! previousContent->VrenameOver(vgetBackupFile(file, 1)))
    {
        VDEBUG_LOG(warning, "vrotateBackups: cannot create " + vgetBackupFile(file, 1).getFullPathName());
        return false;
    }
    return true;
}

juce::String vbaseNameFor(const juce::File& target, const juce::String& temporaryName)
{
    return temporaryName.isNotEmpty() ? temporaryName : target.getFileName();
}
} // namespace

bool vsaveFileSafely(const juce::File& target, const juce::String& temporaryName, const VStreamWriter& writeContent,
                     VBackups backups, const VStreamWriter& writeFirstBackup, VFileAccess access)
{
    if (target.getFullPathName().isEmpty() || target.isDirectory() || writeContent == nullptr)
        return false;
    const auto folder = target.getParentDirectory();
    if (! folder.createDirectory().wasOk())
        return false;

    const auto baseName = vbaseNameFor(target, temporaryName);
    vremoveStaleTemporaryFiles(folder, baseName);

    auto temporaryFile = VOwnedTemporaryFile::VcreateEmpty(folder, baseName, access);
    if (temporaryFile == nullptr || ! vwriteTemporaryFile(*temporaryFile, writeContent))
        return false;

    // The old content is kept under a second name before the new file replaces it, and becomes the first
    // backup only once the new file is in place: a save that fails up to its rename leaves every backup as it
    // was.
    std::unique_ptr<VOwnedTemporaryFile> previousContent;
    if (backups == VBackups::rotate && visRegularFile(target))
    {
        previousContent = vkeepPreviousContent(target, baseName, writeFirstBackup, access);
        if (previousContent == nullptr)
            return false;
    }

    if (! temporaryFile->VrenameOver(target))
        return false;
    if (backups == VBackups::rotate)
        vshiftBackups(target, previousContent.get());
    vsyncFolder(folder);
    return true;
}

bool vsaveXmlDocument(const juce::File& target, const juce::String& temporaryName, int32_t documentKind,
                      const VStreamWriter& writeElement, VBackups backups, VFileAccess access)
{
    if (writeElement == nullptr)
        return false;
    return vsaveFileSafely(
        target, temporaryName,
        [&](juce::OutputStream& stream)
        {
            return vwriteFileHeader(stream, documentKind) && writeElement(stream) && vwriteFileFooter(stream);
        },
        backups, nullptr, access);
}

bool vrotateBackups(const juce::File& file)
{
    std::unique_ptr<VOwnedTemporaryFile> previousContent;
    if (visRegularFile(file))
    {
        previousContent = vkeepPreviousContent(file, file.getFileName(), nullptr, VFileAccess::everyone);
        if (previousContent == nullptr)
            return false;
    }
    const bool shifted = vshiftBackups(file, previousContent.get());
    vsyncFolder(file.getParentDirectory());
    return shifted;
}

bool vcopyVersionedFile(const juce::File& file, const juce::String& versionText)
{
    if (! visRegularFile(file))
        return false;
    const auto copy = vgetVersionedFile(file, versionText);
    return vsaveFileSafely(copy, copy.getFileName(), vwriteCopyOf(file));
}
