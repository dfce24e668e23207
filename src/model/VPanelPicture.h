#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <cstdint>

// The pictures of panel pages and panel items (page backgrounds, images, page buttons, buttons): where a stored
// picture name is looked for, and which bytes the console keeps for it. A name found in a project or panel file
// is only ever looked for inside the console's data folder, so that a file cannot make the console read a file
// elsewhere; the bytes are kept only when they are a picture the panels can show. Message thread only (the
// settings' data folder is read).

/** The most bytes one picture may have: 2 MiB. */
inline constexpr int32_t vmaxPictureBytes = 2097152;

/** The file a stored picture name stands for, always inside the data folder: a relative name (with "/" or "\"
    between folders) below the data folder; an absolute name inside the data folder as it stands; any other
    absolute name, or a Windows one of an older project ("C:\...", "\\server\..."), by its file-name part in the
    data folder. The empty file for an empty name, a name with a
    ".." part, or while the data folder is not known. */
juce::File vresolvePictureFile(const juce::String& name);

/** Whether the bytes are at most vmaxPictureBytes and begin as a PNG, JPEG or GIF picture of at most 16 Mi pixels
    (a GIF's screen within 16384 on a side and 8192 x 8192 pixels), as the picture's header tells: nothing is
    decoded, so that a file of many large pictures opens at once. */
bool visPictureData(const void* data, size_t size);
inline bool visPictureData(const juce::MemoryBlock& block) { return visPictureData(block.getData(), block.getSize()); }

/** The picture the bytes hold, decoded by the codec libraries under their own error handling and never by JUCE's
    loaders (which a damaged picture makes jump into a frame that has gone, or run past their stack): an ARGB
    image, the first image of a GIF; the null image for bytes that visPictureData refuses or that are damaged. */
juce::Image vdecodePicture(const void* data, size_t size);
inline juce::Image vdecodePicture(const juce::MemoryBlock& block) { return vdecodePicture(block.getData(), block.getSize()); }

/** Reads the file of one stored picture name (vresolvePictureFile) into data; data changes only on success.
    Errors: message 80 and the name when there is no such file (or the name resolves to none), 81 and the size
    above 2 MiB, 82 and the name when the file cannot be read or is not a picture. */
bool vloadPictureFile(const juce::String& name, juce::MemoryBlock& data, juce::String& error);

/** For a picture name typed or chosen in the console, never for one read from a file: when it is the absolute
    path of an existing file outside the data folder (which stored names never reach), reads that file into
    data under the same checks as vloadPictureFile, so that the bytes stay with their item. True when it read
    them; data changes only then. A refusal is logged. */
bool vreadChosenPicture(const juce::String& name, juce::MemoryBlock& data);

/** The bytes of a stored picture name: its file in the data folder, else the embedded resource whose name is
    the name with "-" and "." turned into "_" (vsanitizeName). Message 83 for an empty name; message 80 with the
    data-folder path when neither holds it. data changes only on success. */
bool vloadPictureData(const juce::String& name, juce::MemoryBlock& data, juce::String& error);

/** The one picture name of a slot or page that found no bytes (vloadPictureData), remembered so that a view that
    is refreshed again and again does not look for the file on every refresh: asked for that name again, it
    answers the same failure at once. Its holder forgets the miss when its picture is set again. */
class VPictureMiss
{
public:
    /** vloadPictureData, unless the name is the remembered miss (then false with its error, data unchanged). */
    bool VloadPictureData(const juce::String& name, juce::MemoryBlock& data, juce::String& error);
    void Vforget();

private:
    juce::String missedName;
    juce::String missedError;
};
