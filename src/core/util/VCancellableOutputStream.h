#pragma once

#include "core/util/VSafeFileSave.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <utility>

/** Set once the user cancels an export; a writer that can stop part-way reads it between its writes. */
using VExportCancelFlag = std::atomic<bool>;

/** An output stream that passes every write on to another one until the export is cancelled, and fails every
    write from then on: a writer that stops at its first failed write stops part-way. (Not for JUCE's JPEG writer,
    which loops for ever on a refused write: encode into memory and write those bytes through it.) Made on the
    writing thread for one write; the flag is set from any thread. */
class VCancellableOutputStream : public juce::OutputStream
{
public:
    VCancellableOutputStream(juce::OutputStream& destination, const VExportCancelFlag& cancelled) noexcept
        : target(destination), cancel(cancelled)
    {
    }

    /** A write was refused because of the cancel, or failed in the destination. */
    bool VhasFailed() const noexcept { return failed; }

    void flush() override { target.flush(); }
    bool setPosition(juce::int64 position) override { return ! vstopped() && target.setPosition(position); }
    juce::int64 getPosition() override { return target.getPosition(); }
    bool write(const void* data, size_t numBytes) override
    {
        if (vstopped() || ! target.write(data, numBytes))
            failed = true;
        return ! failed;
    }

private:
    bool vstopped() noexcept
    {
        if (cancel.load())
            failed = true;
        return failed;
    }

    juce::OutputStream& target;
    const VExportCancelFlag& cancel;
    bool failed = false;

    JUCE_DECLARE_NON_COPYABLE(VCancellableOutputStream)
};

/** The writer of a safe save that an export can cancel: it writes through a VCancellableOutputStream and fails
    when any write failed or the flag is set when it ends, so that the save removes its temporary file and leaves
    the target as it was. Writers that ignore their stream's answers (JUCE's zip builder) are caught as well. A
    null flag gives the writer as it is. */
inline VStreamWriter vstopWhenCancelled(VStreamWriter writeContent, const VExportCancelFlag* cancelled)
{
    if (cancelled == nullptr)
        return writeContent;
    return [writeContent = std::move(writeContent), cancelled](juce::OutputStream& stream) {
        VCancellableOutputStream guarded(stream, *cancelled);
        return writeContent(guarded) && ! guarded.VhasFailed() && ! cancelled->load();
    };
}
