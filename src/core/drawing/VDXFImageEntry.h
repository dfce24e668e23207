#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** One picture of the drawing being written: the IMAGEDEF object that its IMAGE entities point to, and the
    file written for it in the drawing's image folder. The drawing's VaddImageName creates the entries (one
    per name, letter case ignored) and the writer owns them until the save ends.

    The bytes of the picture are those of the data block when the object that registered the entry sets one
    (the block stays the object's and must outlive the save), else those of the embedded resource named like
    the entry. Message thread only, like the writer. */
struct VDXFImageEntry
{
    juce::String name;                        // resource name ("Pot_png") or picture file name ("logo.png")
    int32_t handle = 0;                       // handle of the IMAGEDEF object, group 340 of the IMAGE entities
    const juce::MemoryBlock* data = nullptr;  // the picture's own bytes, not owned; null: the resource's
};
