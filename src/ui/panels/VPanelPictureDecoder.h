#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

/** The picture a panel item's bytes hold, kept in JUCE's image cache under a hash of the bytes themselves, so
    that a refresh with unchanged bytes decodes nothing and new bytes at the same address never bring back the
    old picture. The null image for no bytes or bytes that are no picture. Message thread only. */
juce::Image vdecodePanelPicture(const juce::MemoryBlock& bytes);
