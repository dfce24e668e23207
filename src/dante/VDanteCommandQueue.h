#pragma once

#include "VDanteProcessDevice.h"
#include "net/VClock.h"

#include <juce_core/juce_core.h>

#include <deque>
#include <functional>

/** The requests other threads hand to a Dante processor thread, so that no caller waits for a device's answer:
    the message thread posts a configuration command and goes on, the processor's own thread runs it once the
    device has no critical request in flight. A command whose turn does not come within the bound (about 11 s:
    longer than a lost answer takes to expire) is dropped with a diagnostic. The commands of one device run in
    the order posted; a device's waiting command does not hold back another device's. Any thread may post; only
    the processor's thread runs them. */
class VDanteCommandQueue
{
public:
    static constexpr int defaultBoundMs = 11000;

    /** The bound runs on the clock. */
    explicit VDanteCommandQueue(int waitBoundMs = defaultBoundMs, VClock& timeSource = VClock::VgetSystemClock())
        : boundMs(waitBoundMs), clock(timeSource)
    {
    }

    /** A command's work: true when done, false when it could not be issued yet (it stays queued, in its place). */
    using Work = std::function<bool()>;

    struct Command
    {
        VDanteProcessDevice::Ptr device;
        juce::String what;
        Work work;
        bool waitsForDevice = true;
        bool first = false;
        int64_t postedAt = 0;   // on the queue's clock
    };

    /** Queues a command. waitsForDevice: it waits until the device's critical request is answered. first: it goes
        before the commands that are not marked first (keep-alive subscriptions before queries). */
    void Vpost(VDanteProcessDevice::Ptr device, const juce::String& what, Work work, bool waitsForDevice = true,
               bool first = false);

    /** Runs the first command that may run now, by the caller's test; commands past the bound are dropped first.
        True when one ran to its end. */
    bool VrunNext(const std::function<bool(const Command&)>& mayRun);

    /** Drops every command of the device. */
    void VremoveDevice(const VDanteProcessDevice* device);
    void Vclear();
    int size() const;
    bool isEmpty() const { return size() == 0; }

private:
    const int boundMs;
    VClock& clock;
    juce::CriticalSection lock;
    std::deque<Command> commands;
};
