#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// Small pictures of each kind the panels keep, for the tests of picture files, picture bytes in documents and
// picture exports.

/** A 3 x 2 picture written by the format. */
inline juce::MemoryBlock vencodeTestPicture(juce::ImageFileFormat& format)
{
    juce::Image picture(juce::Image::RGB, 3, 2, true);
    picture.setPixelAt(1, 1, juce::Colours::red);
    juce::MemoryBlock bytes;
    {
        juce::MemoryOutputStream stream(bytes, false);
        EXPECT_TRUE(format.writeImageToStream(picture, stream));
    }
    return bytes;
}

inline juce::MemoryBlock vtestPNG()
{
    juce::PNGImageFormat png;
    return vencodeTestPicture(png);
}

inline juce::MemoryBlock vtestJPEG()
{
    juce::JPEGImageFormat jpeg;
    return vencodeTestPicture(jpeg);
}

/** A white 1 x 1 GIF (JUCE reads GIF but does not write it). */
inline juce::MemoryBlock vtestGIF()
{
    const uint8_t bytes[] = { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                              '!', 0xF9, 4, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';' };
    return { bytes, sizeof(bytes) };
}

/** The GIF as a document holds picture bytes (JUCE's memory-block base 64). */
inline juce::String vtestGIFText()
{
    return vtestGIF().toBase64Encoding();
}
