#include "model/VPanelPicture.h"

#include "core/log/VDebugLog.h"

#include "core/resources/VNamedResource.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VFileHelpers.h"

#include <juce_graphics/juce_graphics.h>

#include <csetjmp>
#include <algorithm>
#include <cstring>
#include <vector>
#include <cstdio>
#include <gif_lib.h>
#include <png.h>
#include <jpeglib.h>

namespace
{
// The most pixels a panel picture may have; a small file may claim a picture far larger than any panel.
constexpr uint64_t vmaxPicturePixels = 16u * 1024u * 1024u;

// The pictures are decoded here through the codec libraries' own error handling: a damaged PNG or JPEG makes
// the JUCE loaders (built against the system's codecs) jump into a frame that has gone, so bytes reach them
// only after they decoded here in full.
// GIF pictures are checked by Debian's giflib, line by line: JUCE's own GIF reader runs past its decoding stack on
// a damaged LZW stream, so no GIF reaches it unchecked. A picture wider or taller than this, or one whose
// screen holds more pixels than this square, is refused before anything is decoded.
constexpr int vmaxGIFSide = 16384;
constexpr int64_t vmaxGIFPixels = int64_t { 8192 } * 8192;

struct VGIFSource
{
    const uint8_t* data;
    size_t size;
    size_t position;
};

int vreadGIFBytes(GifFileType* file, GifByteType* target, int count)
{
    auto* source = static_cast<VGIFSource*>(file->UserData);
    const auto taken = std::min(source->size - source->position, static_cast<size_t>(std::max(count, 0)));
    std::memcpy(target, source->data + source->position, taken);
    source->position += taken;
    return static_cast<int>(taken);
}

bool vfitsGIFBounds(int width, int height)
{
    return width > 0 && height > 0 && width <= vmaxGIFSide && height <= vmaxGIFSide
           && int64_t { width } * height <= vmaxGIFPixels;
}

bool vdecodesAsGIF(const void* data, size_t size)
{
    VGIFSource source { static_cast<const uint8_t*>(data), size, 0 };
    int error = 0;
    GifFileType* file = DGifOpen(&source, vreadGIFBytes, &error);
    if (file == nullptr)
        return false;
    bool decoded = vfitsGIFBounds(file->SWidth, file->SHeight);
    int images = 0;
    std::vector<GifPixelType> line;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (decoded && type != TERMINATE_RECORD_TYPE)
    {
        if (DGifGetRecordType(file, &type) == GIF_ERROR)
            decoded = false;
        else if (type == IMAGE_DESC_RECORD_TYPE)
        {
            decoded = DGifGetImageDesc(file) != GIF_ERROR && vfitsGIFBounds(file->Image.Width, file->Image.Height);
            line.resize(decoded ? static_cast<size_t>(file->Image.Width) : 0);
            for (int y = 0; decoded && y < file->Image.Height; ++y)
                decoded = DGifGetLine(file, line.data(), file->Image.Width) != GIF_ERROR;
            ++images;
        }
        else if (type == EXTENSION_RECORD_TYPE)
        {
            int code = 0;
            GifByteType* extension = nullptr;
            decoded = DGifGetExtension(file, &code, &extension) != GIF_ERROR;
            while (decoded && extension != nullptr)
                decoded = DGifGetExtensionNext(file, &extension) != GIF_ERROR;
        }
    }
    DGifCloseFile(file, &error);
    return decoded && images > 0;
}

bool vdecodesAsPNG(const void* data, size_t size)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0)
        return false;
    if (static_cast<uint64_t>(image.width) * image.height > vmaxPicturePixels || image.width == 0 || image.height == 0)
    {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_GRAY;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    const bool decoded = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return decoded;
}

struct VJpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void vjpegErrorExit(j_common_ptr decoder)
{
    std::longjmp(reinterpret_cast<VJpegError*>(decoder->err)->jump, 1);
}

void vjpegSilence(j_common_ptr) {}

bool vdecodesAsJPEG(const void* data, size_t size)
{
    jpeg_decompress_struct decoder {};
    VJpegError error {};
    decoder.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = vjpegErrorExit;
    error.manager.output_message = vjpegSilence;
    // Nothing that needs a destructor lives between here and the jump back.
    JSAMPARRAY row = nullptr;
    if (setjmp(error.jump) != 0)
    {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK
        || static_cast<uint64_t>(decoder.image_width) * decoder.image_height > vmaxPicturePixels)
    {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_start_decompress(&decoder);
    row = (*decoder.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE,
                                        decoder.output_width * static_cast<JDIMENSION>(decoder.output_components), 1);
    while (decoder.output_scanline < decoder.output_height)
        jpeg_read_scanlines(&decoder, row, 1);
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return true;
}

bool visWindowsOrAbsoluteName(const juce::String& name)
{
    if (name.startsWithChar('/') || name.startsWithChar('\\'))
        return true;
    return name.length() >= 2 && juce::CharacterFunctions::isLetter(name[0]) && name[1] == ':';
}

juce::File vgetDataFolder()
{
    const auto& folder = VSystemSettings::getInstance().VgetDataFolder();
    return folder.isEmpty() || ! juce::File::isAbsolutePath(folder) ? juce::File() : juce::File(folder);
}

/** The data-folder path a name is reported under when nothing holds it. */
juce::String vgetReportedPath(const juce::String& name)
{
    const auto file = vresolvePictureFile(name);
    return file != juce::File() ? file.getFullPathName()
                                : VSystemSettings::getInstance().VgetDataFolder() + "/" + name;
}
} // namespace

juce::File vresolvePictureFile(const juce::String& name)
{
    const auto folder = vgetDataFolder();
    if (name.isEmpty() || folder == juce::File())
        return {};
    auto parts = juce::StringArray::fromTokens(name.replaceCharacter('\\', '/'), "/", "");
    parts.removeEmptyStrings();
    if (parts.isEmpty() || parts.contains(".."))
        return {};
    // An absolute name inside the data folder stands for itself; any other absolute or Windows name for its
    // file-name part there.
    if (juce::File::isAbsolutePath(name) && juce::File(name).isAChildOf(folder))
        return juce::File(name);
    if (visWindowsOrAbsoluteName(name))
        parts = juce::StringArray(parts[parts.size() - 1]);
    parts.removeString(".");
    if (parts.isEmpty())
        return {};
    const auto file = folder.getChildFile(parts.joinIntoString("/"));
    return file.isAChildOf(folder) ? file : juce::File();
}

bool visPictureData(const void* data, size_t size)
{
    if (data == nullptr || size == 0 || size > static_cast<size_t>(vmaxPictureBytes))
        return false;
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    juce::GIFImageFormat gif;
    const auto understands = [data, size](juce::ImageFileFormat& format) {
        juce::MemoryInputStream header(data, size, false);
        return format.canUnderstand(header);
    };
    if (understands(png))
        return vdecodesAsPNG(data, size);
    if (understands(jpeg))
        return vdecodesAsJPEG(data, size);
    if (! understands(gif))
        return false;
    if (! vdecodesAsGIF(data, size))
        return false;
    juce::MemoryInputStream picture(data, size, false);
    return gif.decodeImage(picture).isValid();
}

namespace
{
/** The checked bytes of an existing picture file; the name is what the errors say. */
bool vreadPictureFile(const juce::File& file, const juce::String& name, juce::MemoryBlock& data, juce::String& error)
{
    const auto size = file.getSize();
    if (size > vmaxPictureBytes)
    {
        error = vgetMessage(81) + juce::String(size);
        return false;
    }
    juce::MemoryBlock read;
    if (! file.loadFileAsData(read) || read.getSize() > static_cast<size_t>(vmaxPictureBytes) || ! visPictureData(read))
    {
        error = vgetMessage(82) + name;
        return false;
    }
    data = std::move(read);
    return true;
}
} // namespace

bool vloadPictureFile(const juce::String& name, juce::MemoryBlock& data, juce::String& error)
{
    const auto file = vresolvePictureFile(name);
    if (file == juce::File() || ! file.existsAsFile())
    {
        error = vgetMessage(80) + name;
        return false;
    }
    return vreadPictureFile(file, name, data, error);
}

bool vreadChosenPicture(const juce::String& name, juce::MemoryBlock& data)
{
    if (name.isEmpty() || ! juce::File::isAbsolutePath(name))
        return false;
    const juce::File chosen(name);
    if (! chosen.existsAsFile() || vresolvePictureFile(name) == chosen)
        return false; // no such file, or one inside the data folder: loaded by its name as any other
    juce::String error;
    if (vreadPictureFile(chosen, name, data, error))
        return true;
    VDEBUG_LOG(warning, "vreadChosenPicture: " + error);
    return false;
}

bool vloadPictureData(const juce::String& name, juce::MemoryBlock& data, juce::String& error)
{
    if (name.isEmpty())
    {
        error = vgetMessage(83);
        return false;
    }
    if (vloadPictureFile(name, data, error))
        return true;
    int32_t size = 0;
    if (const char* bytes = vgetNamedResource(vsanitizeName(name).toRawUTF8(), size); bytes != nullptr && size > 0)
    {
        data.replaceAll(bytes, static_cast<size_t>(size));
        return true;
    }
    error = vgetMessage(80) + vgetReportedPath(name);
    return false;
}

bool VPictureMiss::VloadPictureData(const juce::String& name, juce::MemoryBlock& data, juce::String& error)
{
    if (name.isNotEmpty() && name == missedName)
    {
        error = missedError;
        return false;
    }
    if (vloadPictureData(name, data, error))
    {
        Vforget();
        return true;
    }
    missedName = name;
    missedError = error;
    return false;
}

void VPictureMiss::Vforget()
{
    missedName.clear();
    missedError.clear();
}
