#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

/** The PNG bytes of a square picture of noise (photographs' worth of detail, so that a picture is as hard to check
    and as large as a real one: a side of 590 gives just over 1 MiB, 420 about 512 KiB); one picture per seed. */
inline juce::MemoryBlock vnoisePicture(int seed, int side)
{
    juce::Random random(seed);
    juce::Image picture(juce::Image::RGB, side, side, false);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.setPixelAt(x, y, juce::Colour(static_cast<juce::uint32>(random.nextInt()) | 0xFF000000u));
    juce::MemoryBlock bytes;
    juce::MemoryOutputStream stream(bytes, false);
    juce::PNGImageFormat().writeImageToStream(picture, stream);
    stream.flush();
    return bytes;
}
