#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// What the project save keeps of a project file's earlier contents. An older console wrote the project password
// in the clear into the KEY attribute of the PROJECT element; the project hashes it when it reads the file, and
// its backups must not keep the clear text either. The save therefore makes the first backup of such a file from
// its content with the KEY hashed, and afterwards rewrites any older backup that still holds a clear KEY.
//
// The content with the hashed KEY is the file's element tree as it was read, the KEY value replaced, written out
// again: every element and attribute the file had stays, in the formatting of JUCE's XML writer. Finding out
// whether a file holds a clear KEY costs a look at its bytes, and a parse only for files that may hold one.
//
// Message thread, like the save itself; nothing is kept between calls.

/** The file's content with every clear KEY of its PROJECT elements replaced by its hash; nothing when the file
    holds no clear KEY, or cannot be read as an XML document. */
std::optional<juce::MemoryBlock> vreadProjectFileWithHashedKey(const juce::File& file);

/** Rewrites each of the three backups of the project file that holds a clear KEY with the KEY hashed, each as a
    safe save. False when one could not be rewritten. */
bool vhashClearKeysInBackups(const juce::File& projectFile);
