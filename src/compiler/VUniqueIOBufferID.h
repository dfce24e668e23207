#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** Hands out the buffer numbers of one signal domain (audio, or logic and control) for a compile: the lowest
    free number first, a number given back is free again. Numbers below max(reserved, 2) are never handed out:
    0 is the silent (false) source of an unwired input and 1 the discard target of an unwired output. There are
    8 x (maxIO + maxNetworkIO) numbers, and at least 128 (a processor without logic I/O still wires control
    signals), but none from numberLimit on (a buffer word holds 14 bits of number).

    The caller of a pre-compile sets the process-wide current pair (VsetCurrent) before and clears it after;
    the compiler reads it with VgetCurrentAudio / VgetCurrentLogic. Message thread only. */
class VUniqueIOBufferID
{
public:
    static constexpr int32_t silentBuffer = 0;
    static constexpr int32_t discardBuffer = 1;
    static constexpr int32_t minimumCapacity = 128;
    static constexpr int32_t numberLimit = 0x4000;

    VUniqueIOBufferID(int32_t maxIO, int32_t maxNetworkIO, int32_t reserved);

    /** The lowest free number, now taken; -1 when none is left. */
    int32_t VobtainID();

    /** Gives the number back; a number not taken is ignored. */
    void VreleaseID(int32_t id);

    /** Every number free again. */
    void Vreset();

    /** The highest number handed out since construction or the last reset, plus 1; the first number when none. */
    int32_t VgetUsedCount() const noexcept { return highestUsed + 1; }

    int32_t VgetFirstID() const noexcept { return firstID; }
    int32_t VgetCapacity() const noexcept { return capacity; }
    int32_t VgetMaxIO() const noexcept { return maxIO; }
    int32_t VgetMaxNetworkIO() const noexcept { return maxNetworkIO; }

    /** The process-wide current allocators; either may be null. */
    static void VsetCurrent(VUniqueIOBufferID* audio, VUniqueIOBufferID* logic) noexcept;
    static VUniqueIOBufferID* VgetCurrentAudio() noexcept;
    static VUniqueIOBufferID* VgetCurrentLogic() noexcept;

private:
    int32_t maxIO;
    int32_t maxNetworkIO;
    int32_t firstID;
    int32_t capacity;
    int32_t highestUsed;
    std::vector<bool> taken;

    JUCE_DECLARE_NON_COPYABLE(VUniqueIOBufferID)
};
