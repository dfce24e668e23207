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

// The pictures are checked from their headers alone when they are read (a file holding forty large pictures
// opens without decoding any of them) and decoded here, when they are shown, by the codec libraries under their
// own error handling: a damaged PNG or JPEG makes the JUCE loaders (built against the system's codecs) jump into
// a frame that has gone, and JUCE's own GIF reader runs past its decoding stack on a damaged LZW stream, so no
// picture bytes ever reach JUCE's loaders. A GIF wider or taller than this, or one whose screen holds more pixels
// than this square, is refused before anything is decoded.
constexpr int vmaxGIFSide = 16384;
constexpr int64_t vmaxGIFPixels = int64_t { 8192 } * 8192;

bool vfitsPictureBounds(uint64_t width, uint64_t height)
{
    return width > 0 && height > 0 && width * height <= vmaxPicturePixels;
}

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

/** The GIF's screen when giflib reads its header and the screen is within the bounds; null otherwise. */
GifFileType* vopenGIF(VGIFSource& source)
{
    int error = 0;
    GifFileType* file = DGifOpen(&source, vreadGIFBytes, &error);
    if (file != nullptr && ! vfitsGIFBounds(file->SWidth, file->SHeight))
    {
        DGifCloseFile(file, &error);
        return nullptr;
    }
    return file;
}

/** The first image of a GIF on its screen, transparent where the image leaves the screen or its transparent
    colour shows; the null image for a damaged stream. */
juce::Image vdecodeGIF(const void* data, size_t size)
{
    VGIFSource source { static_cast<const uint8_t*>(data), size, 0 };
    GifFileType* file = vopenGIF(source);
    if (file == nullptr)
        return {};
    juce::Image picture;
    int transparentIndex = NO_TRANSPARENT_COLOR;
    bool failed = false;
    std::vector<GifPixelType> line;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (! failed && ! picture.isValid() && type != TERMINATE_RECORD_TYPE)
    {
        if (DGifGetRecordType(file, &type) == GIF_ERROR)
            failed = true;
        else if (type == EXTENSION_RECORD_TYPE)
        {
            int code = 0;
            GifByteType* extension = nullptr;
            failed = DGifGetExtension(file, &code, &extension) == GIF_ERROR;
            if (! failed && code == GRAPHICS_EXT_FUNC_CODE && extension != nullptr)
            {
                GraphicsControlBlock control {};
                if (DGifExtensionToGCB(extension[0], extension + 1, &control) != GIF_ERROR)
                    transparentIndex = control.TransparentColor;
            }
            while (! failed && extension != nullptr)
                failed = DGifGetExtensionNext(file, &extension) == GIF_ERROR;
        }
        else if (type == IMAGE_DESC_RECORD_TYPE)
        {
            if (DGifGetImageDesc(file) == GIF_ERROR || ! vfitsGIFBounds(file->Image.Width, file->Image.Height))
            {
                failed = true;
                break;
            }
            const auto& frame = file->Image;
            const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : file->SColorMap;
            juce::Image image(juce::Image::ARGB, file->SWidth, file->SHeight, true);
            juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
            line.resize(static_cast<size_t>(frame.Width));
            // An interlaced image comes in four passes of rows.
            const int starts[] = { 0, 4, 2, 1 };
            const int steps[] = { 8, 8, 4, 2 };
            const int passes = frame.Interlace ? 4 : 1;
            for (int pass = 0; pass < passes && ! failed; ++pass)
                for (int row = frame.Interlace ? starts[pass] : 0; row < frame.Height && ! failed;
                     row += frame.Interlace ? steps[pass] : 1)
                {
                    failed = DGifGetLine(file, line.data(), frame.Width) == GIF_ERROR;
                    const int y = frame.Top + row;
                    if (failed || y < 0 || y >= file->SHeight)
                        continue;
                    for (int column = 0; column < frame.Width; ++column)
                    {
                        const int x = frame.Left + column;
                        const int index = line[static_cast<size_t>(column)];
                        if (x < 0 || x >= file->SWidth || index == transparentIndex || colours == nullptr
                            || index >= colours->ColorCount)
                            continue;
                        const auto& colour = colours->Colors[index];
                        pixels.setPixelColour(x, y, juce::Colour(colour.Red, colour.Green, colour.Blue));
                    }
                }
            if (! failed)
                picture = image;
        }
    }
    int error = 0;
    DGifCloseFile(file, &error);
    return failed ? juce::Image() : picture;
}

bool vchecksAsGIF(const void* data, size_t size)
{
    VGIFSource source { static_cast<const uint8_t*>(data), size, 0 };
    GifFileType* file = vopenGIF(source);
    if (file == nullptr)
        return false;
    int error = 0;
    DGifCloseFile(file, &error);
    return true;
}

bool vchecksAsPNG(const void* data, size_t size)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0)
        return false;
    const bool fits = vfitsPictureBounds(image.width, image.height);
    png_image_free(&image);
    return fits;
}

juce::Image vdecodePNG(const void* data, size_t size)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0)
        return {};
    if (! vfitsPictureBounds(image.width, image.height))
    {
        png_image_free(&image);
        return {};
    }
    // JUCE's ARGB pixels lie in memory as B, G, R, A, premultiplied.
    image.format = PNG_FORMAT_BGRA;
    juce::Image picture(juce::Image::ARGB, static_cast<int>(image.width), static_cast<int>(image.height), false);
    juce::Image::BitmapData pixels(picture, juce::Image::BitmapData::writeOnly);
    if (png_image_finish_read(&image, nullptr, pixels.data, pixels.lineStride, nullptr) == 0)
    {
        png_image_free(&image);
        return {};
    }
    for (int y = 0; y < pixels.height; ++y)
    {
        auto* row = reinterpret_cast<juce::PixelARGB*>(pixels.getLinePointer(y));
        for (int x = 0; x < pixels.width; ++x)
            row[x].premultiply();
    }
    return picture;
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

/** Reads the header and, when rows is given, every row as RGB into memory of the decoder's own pool; false on a
    damaged or oversized picture. Nothing that needs a destructor lives here: a fault jumps back to the setjmp. */
bool vreadJPEG(jpeg_decompress_struct& decoder, VJpegError& error, const void* data, size_t size, JSAMPARRAY* rows)
{
    decoder.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = vjpegErrorExit;
    error.manager.output_message = vjpegSilence;
    if (setjmp(error.jump) != 0)
        return false;
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK || ! vfitsPictureBounds(decoder.image_width, decoder.image_height))
        return false;
    if (rows == nullptr)
        return true;
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    // The permanent pool lives until the decoder is destroyed; the image pool goes with the finish below.
    *rows = (*decoder.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decoder), JPOOL_PERMANENT,
                                         decoder.output_width * 3, decoder.output_height);
    while (decoder.output_scanline < decoder.output_height)
        jpeg_read_scanlines(&decoder, *rows + decoder.output_scanline, decoder.output_height - decoder.output_scanline);
    jpeg_finish_decompress(&decoder);
    return true;
}

bool vchecksAsJPEG(const void* data, size_t size)
{
    jpeg_decompress_struct decoder {};
    VJpegError error {};
    const bool read = vreadJPEG(decoder, error, data, size, nullptr);
    jpeg_destroy_decompress(&decoder);
    return read;
}

juce::Image vdecodeJPEG(const void* data, size_t size)
{
    jpeg_decompress_struct decoder {};
    VJpegError error {};
    JSAMPARRAY rows = nullptr;
    juce::Image picture;
    if (vreadJPEG(decoder, error, data, size, &rows) && rows != nullptr)
    {
        picture = juce::Image(juce::Image::ARGB, static_cast<int>(decoder.output_width),
                              static_cast<int>(decoder.output_height), false);
        juce::Image::BitmapData pixels(picture, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < pixels.height; ++y)
        {
            auto* row = reinterpret_cast<juce::PixelARGB*>(pixels.getLinePointer(y));
            const JSAMPLE* source = rows[y];
            for (int x = 0; x < pixels.width; ++x, source += 3)
                row[x].setARGB(255, source[0], source[1], source[2]);
        }
    }
    jpeg_destroy_decompress(&decoder);
    return picture;
}

enum class VPictureKind
{
    none,
    png,
    jpeg,
    gif
};

VPictureKind vkindOf(const void* data, size_t size)
{
    if (data == nullptr || size == 0 || size > static_cast<size_t>(vmaxPictureBytes))
        return VPictureKind::none;
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    juce::GIFImageFormat gif;
    const auto understands = [data, size](juce::ImageFileFormat& format) {
        juce::MemoryInputStream header(data, size, false);
        return format.canUnderstand(header);
    };
    if (understands(png))
        return VPictureKind::png;
    if (understands(jpeg))
        return VPictureKind::jpeg;
    return understands(gif) ? VPictureKind::gif : VPictureKind::none;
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
    switch (vkindOf(data, size))
    {
        case VPictureKind::png: return vchecksAsPNG(data, size);
        case VPictureKind::jpeg: return vchecksAsJPEG(data, size);
        case VPictureKind::gif: return vchecksAsGIF(data, size);
        case VPictureKind::none: break;
    }
    return false;
}

juce::Image vdecodePicture(const void* data, size_t size)
{
    switch (vkindOf(data, size))
    {
        case VPictureKind::png: return vdecodePNG(data, size);
        case VPictureKind::jpeg: return vdecodeJPEG(data, size);
        case VPictureKind::gif: return vdecodeGIF(data, size);
        case VPictureKind::none: break;
    }
    return {};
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
