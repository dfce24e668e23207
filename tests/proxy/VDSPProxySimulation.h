#pragma once

#include "VFakeDSPProxyServices.h"
#include "VProxyTestSupport.h"
#include "net/VFakeClock.h"
#include "proxy/VDSPProxyManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

/** A manager and its proxies on the virtual clock and the recording services: the test moves the time from
    event to event, and before each step waits until every command has returned (a waiting write waits on an
    alarm of the clock, not on a thread), so each run of a script gives the same sends at the same times. Times
    are in milliseconds from the start. */
class VDSPProxySimulation
{
public:
    VFakeClock clock;
    VFakeDSPProxyServices services { clock };
    std::unique_ptr<VDSPProxyManager> manager = std::make_unique<VDSPProxyManager>(services, clock);

    ~VDSPProxySimulation()
    {
        services.holdPosts = false;
        services.VreleaseHeld();
        // Lets every worker run out of its throttle and ignore window, then ends them.
        for (int step = 0; step < 1000 && (services.ValiveCount() > 0 || clock.VblockedCount() > 0); ++step)
        {
            Vsettle();
            if (const auto next = clock.VnextDeadline())
                clock.VadvanceTo(*next);
        }
        services.VjoinAll();
        manager.reset();
    }

    int64_t Vnow() { return clock.VnowMs() - VFakeClock::startTime; }

    /** Waits (real time, at most 10 s) until every started command has returned. */
    bool Vsettle()
    {
        if (vwaitUntil([this] { return services.ValiveCount() == 0; }, 10000))
            return true;
        ADD_FAILURE() << "the workers did not come to rest";
        return false;
    }

    /** Moves the time to the moment, deadline by deadline. */
    void VrunUntil(int64_t moment)
    {
        const int64_t target = VFakeClock::startTime + moment;
        for (;;)
        {
            Vsettle();
            const auto next = clock.VnextDeadline();
            if (!next || *next > target)
                break;
            clock.VadvanceTo(*next);
        }
        clock.VadvanceTo(target);
        Vsettle();
    }

    /** The sends as (time from the start, value). */
    std::vector<std::pair<int64_t, juce::var>> Vsends()
    {
        std::vector<std::pair<int64_t, juce::var>> result;
        for (const auto& send : services.VgetSends())
            result.emplace_back(send.time - VFakeClock::startTime, send.value);
        return result;
    }
};
