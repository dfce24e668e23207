#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

/** The picture a panel item's bytes hold, decoded once (vdecodePicture, never JUCE's loaders) and held at the
    size it is shown at: a picture larger than that is scaled down and only the scaled one is kept. Kept in
    JUCE's image cache under a hash of the bytes themselves and the size, so that a refresh with unchanged bytes
    decodes nothing and new bytes at the same address never bring back the old picture. A size of 0 keeps the
    picture as decoded. The null image for no bytes or bytes that are no picture. Message thread only. */
juce::Image vdecodePanelPicture(const juce::MemoryBlock& bytes, int shownWidth = 0, int shownHeight = 0);

/** The key of the bytes at the shown size in the image cache (reads every byte: any thread). */
juce::int64 vpanelPictureKey(const juce::MemoryBlock& bytes, int shownWidth, int shownHeight) noexcept;

/** The picture decoded and held at the shown size, past the cache: what vdecodePanelPicture stores. Touches no
    shared state, so VPanelPictureWorker runs it on its thread. */
juce::Image vdecodePanelPictureUncached(const juce::MemoryBlock& bytes, int shownWidth, int shownHeight);
