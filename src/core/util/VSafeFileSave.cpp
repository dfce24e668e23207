#include "core/util/VSafeFileSave.h"

#include "core/log/VDebugLog.h"
#include "core/util/VFileHelpers.h"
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

bool vnameTheSameFile(const juce::File& first, const juce::File& second)
{
    struct stat firstStatus {};
    struct stat secondStatus {};
    return ::stat(vpathText(first), &firstStatus) == 0 && ::stat(vpathText(second), &secondStatus) == 0
           && vsameFile(firstStatus, secondStatus);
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
            // A lock belongs to the file, not to one of its names: a file that this save (or another live one)
            // holds under a temporary name already is locked, and that lock keeps this name from the clean-up
            // of other saves as well.
            if (auto owned = vtakeLocked(candidate, descriptor, VLocked::byThisOrAnotherName))
                return owned;
            ::unlink(vpathText(candidate));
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

    /** Renames the file over the target in one step; the name is the target's from then on. When the target
        is already a name of this file, a rename would do nothing and leave both names: the target is left as
        it is and this name goes with the object. */
    bool VrenameOver(const juce::File& target)
    {
        if (vnameTheSameFile(file, target))
            return true;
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

    /** Whether a file is taken only when this name's own lock is granted, or also when the file is locked
        already. */
    enum class VLocked
    {
        byThisName,
        byThisOrAnotherName
    };

    // Locks the file, and makes sure that the name still leads to it: the clean-up of another save may have
    // removed the name between its creation and the lock. Without the lock the name is given up.
    static std::unique_ptr<VOwnedTemporaryFile> vtakeLocked(const juce::File& candidate, int descriptor,
                                                            VLocked locked = VLocked::byThisName)
    {
        struct stat opened {};
        struct stat named {};
        const bool lockHeld = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0
                              || (locked == VLocked::byThisOrAnotherName && errno == EWOULDBLOCK);
        if (lockHeld && ::fstat(descriptor, &opened) == 0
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

// A file's content as it is now, under a temporary name: a hard link where the file system has them, else a
// checked copy; or, when the caller gives one, what its writer writes. Null when it could not be kept.
std::unique_ptr<VOwnedTemporaryFile> vkeepContentOf(const juce::File& source, const juce::String& baseName,
                                                    const VStreamWriter& writeInstead, VFileAccess access)
{
    const auto folder = source.getParentDirectory();
    if (writeInstead == nullptr)
        if (auto linked = VOwnedTemporaryFile::VcreateLink(folder, baseName, source))
            return linked;

    auto written = VOwnedTemporaryFile::VcreateEmpty(folder, baseName, access);
    if (written == nullptr
        || ! vwriteTemporaryFile(*written, writeInstead != nullptr ? writeInstead : vwriteCopyOf(source)))
        return nullptr;
    return written;
}

// Gives the target the source's content in one rename of a second name of the source's file, so that the
// source keeps its name and the target holds its old content or the new one, never nothing.
bool vputContentOver(const juce::File& source, const juce::File& target, const juce::String& baseName,
                     VFileAccess access)
{
    auto content = vkeepContentOf(source, baseName, nullptr, access);
    return content != nullptr && content->VrenameOver(target);
}

constexpr int32_t vbackupCount = 3;

/** The shift of a file's backups one generation older, made before the new content replaces the file. No step
    leaves a backup name without a whole file: each generation gets a second name and that name is renamed
    over the next older one, so that a process killed between two steps leaves one generation under two names
    at worst, never a gap in the history. For as long as it lives, the object holds every old backup under a
    temporary name of its own, so that a save whose last rename fails can put the history back as it was.
    Made and used on the saving thread for one save. */
class VBackupShift
{
public:
    VBackupShift(const juce::File& shiftedFile, const juce::String& temporaryBaseName, VFileAccess fileAccess)
        : file(shiftedFile), baseName(temporaryBaseName), access(fileAccess)
    {
    }

    /** Shifts the backups oldest first (the second over the third, the first over the second), then puts the
        previous content over the first; without previous content the first name is given up, as a rename of
        it would. False, with the history as it was, when a backup could not be kept or moved on. */
    bool Vshift(VOwnedTemporaryFile* previousContent)
    {
        for (int32_t backupNumber = 1; backupNumber <= vbackupCount; ++backupNumber)
        {
            const auto backup = vgetBackupFile(file, backupNumber);
            if (! visNamePresent(backup))
                continue;
            oldBackups[backupNumber - 1] = vkeepContentOf(backup, baseName, nullptr, access);
            if (oldBackups[backupNumber - 1] == nullptr)
            {
                VDEBUG_LOG(warning, "vrotateBackups: cannot keep " + backup.getFullPathName());
                return false;
            }
        }

        for (int32_t backupNumber = vbackupCount; backupNumber >= 2; --backupNumber)
        {
            const auto older = vgetBackupFile(file, backupNumber);
            const auto newer = vgetBackupFile(file, backupNumber - 1);
            if (visNamePresent(newer) && ! vputContentOver(newer, older, baseName, access))
            {
                VDEBUG_LOG(warning, "vrotateBackups: cannot shift " + newer.getFullPathName());
                VundoShift();
                return false;
            }
        }

        const auto first = vgetBackupFile(file, 1);
        const bool placed = previousContent != nullptr ? previousContent->VrenameOver(first)
                                                       : (! visNamePresent(first) || ::unlink(vpathText(first)) == 0);
        if (! placed)
        {
            VDEBUG_LOG(warning, "vrotateBackups: cannot create " + first.getFullPathName());
            VundoShift();
            return false;
        }
        return true;
    }

    /** Puts every backup back under the name it had before the shift (oldest first, each in one rename) and
        gives up the names that had none. */
    void VundoShift()
    {
        for (int32_t backupNumber = vbackupCount; backupNumber >= 1; --backupNumber)
        {
            const auto backup = vgetBackupFile(file, backupNumber);
            auto& old = oldBackups[backupNumber - 1];
            const bool restored = old != nullptr ? old->VrenameOver(backup)
                                                 : (! visNamePresent(backup) || ::unlink(vpathText(backup)) == 0);
            if (! restored)
                VDEBUG_LOG(warning, "vrotateBackups: cannot restore " + backup.getFullPathName());
        }
    }

private:
    juce::File file;
    juce::String baseName;
    VFileAccess access;
    std::unique_ptr<VOwnedTemporaryFile> oldBackups[vbackupCount]; // removed with the object unless restored

    JUCE_DECLARE_NON_COPYABLE(VBackupShift)
};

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
    if (! vcreateFolder(folder))
        return false;

    const auto baseName = vbaseNameFor(target, temporaryName);
    vremoveStaleTemporaryFiles(folder, baseName);

    auto temporaryFile = VOwnedTemporaryFile::VcreateEmpty(folder, baseName, access);
    if (temporaryFile == nullptr || ! vwriteTemporaryFile(*temporaryFile, writeContent))
        return false;

    // The old content is kept under a second name, and the backups are shifted to make it the first, before
    // the new file replaces it: no generation lives under a temporary name alone at any moment. A save whose
    // last rename fails puts the backups back as they were.
    std::unique_ptr<VOwnedTemporaryFile> previousContent;
    std::unique_ptr<VBackupShift> shift;
    if (backups == VBackups::rotate)
    {
        if (visRegularFile(target))
        {
            previousContent = vkeepContentOf(target, baseName, writeFirstBackup, access);
            if (previousContent == nullptr)
                return false;
        }
        shift = std::make_unique<VBackupShift>(target, baseName, access);
        if (! shift->Vshift(previousContent.get()))
            return false;
    }

    if (! temporaryFile->VrenameOver(target))
    {
        if (shift != nullptr)
            shift->VundoShift();
        return false;
    }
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
        previousContent = vkeepContentOf(file, file.getFileName(), nullptr, VFileAccess::everyone);
        if (previousContent == nullptr)
            return false;
    }
    const bool shifted = VBackupShift(file, file.getFileName(), VFileAccess::everyone).Vshift(previousContent.get());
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
