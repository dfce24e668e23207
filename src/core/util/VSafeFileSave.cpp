#include "core/util/VSafeFileSave.h"

#include "core/util/VXmlEnvelope.h"

#include <filesystem>
#include <system_error>

namespace
{
std::filesystem::path vnativePath(const juce::File& file)
{
    return std::filesystem::path(reinterpret_cast<const char8_t*>(file.getFullPathName().toRawUTF8()));
}

// Puts the source over the target in one rename. JUCE's own move deletes the target first, and its fallback
// copy deletes the target when the copy fails; neither may happen to a file the user keeps.
bool vrenameOver(const juce::File& source, const juce::File& target)
{
    std::error_code error;
    std::filesystem::rename(vnativePath(source), vnativePath(target), error);
    return ! error;
}

// A file beside the target that does not exist yet: "temp_", the fixed name, "_" and a random suffix.
juce::File vcreateTemporaryFile(const juce::File& target, const juce::String& temporaryName)
{
    const auto folder = target.getParentDirectory();
    const auto baseName = temporaryName.isNotEmpty() ? temporaryName : target.getFileName();
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        auto candidate = folder.getChildFile(vtemporaryFilePrefix + baseName + "_"
                                             + juce::Uuid().toString().substring(0, 16));
        if (! candidate.exists() && candidate.create().wasOk())
            return candidate;
    }
    return {};
}

// Writes everything through one stream and makes sure all of it reached the disk. The stream buffers, so a
// write that the system cuts short (a full disk, a file-size limit) only shows when the buffer is flushed,
// and a short write there does not even set the stream's status: the size on disk is compared as well.
bool vwriteTemporaryFile(const juce::File& temporaryFile, const VStreamWriter& writeContent)
{
    juce::int64 bytesGiven = 0;
    {
        juce::FileOutputStream stream(temporaryFile);
        if (stream.failedToOpen())
            return false;
        if (! writeContent(stream))
            return false;
        stream.flush();
        if (stream.getStatus().failed())
            return false;
        bytesGiven = stream.getPosition();
    }
    return temporaryFile.getSize() == bytesGiven;
}
} // namespace

bool vsaveFileSafely(const juce::File& target, const juce::String& temporaryName, const VStreamWriter& writeContent,
                     VBackups backups)
{
    if (target.getFullPathName().isEmpty() || target.isDirectory() || writeContent == nullptr)
        return false;
    if (! target.getParentDirectory().createDirectory().wasOk())
        return false;

    const auto temporaryFile = vcreateTemporaryFile(target, temporaryName);
    if (temporaryFile == juce::File())
        return false;

    if (! vwriteTemporaryFile(temporaryFile, writeContent))
    {
        temporaryFile.deleteFile();
        return false;
    }

    if (backups == VBackups::rotate)
        vrotateBackups(target);

    if (! vrenameOver(temporaryFile, target))
    {
        temporaryFile.deleteFile();
        return false;
    }
    return true;
}

bool vsaveXmlDocument(const juce::File& target, const juce::String& temporaryName, int32_t documentKind,
                      const VStreamWriter& writeElement, VBackups backups)
{
    if (writeElement == nullptr)
        return false;
    return vsaveFileSafely(
        target, temporaryName,
        [&](juce::OutputStream& stream)
        {
            return vwriteFileHeader(stream, documentKind) && writeElement(stream) && vwriteFileFooter(stream);
        },
        backups);
}
