#pragma once

// The walking rules every listener list of the engine keeps, as checks that any list kind can be put through: a
// listener is never called after its removal returned, not even by a thread that was walking the list at that
// moment; none is called twice in one walk; a listener may leave during its own call.

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>

/** What a test listener does on each notice, whichever list it comes through: records its name (when given a
    record) and runs its scripted action. The list kinds' listener classes derive from it and their interfaces. */
class VWalkRecorder
{
public:
    VWalkRecorder(juce::String nameToRecord, juce::StringArray* callsToRecord)
        : name(std::move(nameToRecord)), calls(callsToRecord)
    {
    }

    std::function<void()> action;

protected:
    void vnotice()
    {
        if (calls != nullptr)
            calls->add(name);
        if (action != nullptr)
            action();
    }

private:
    const juce::String name;
    juce::StringArray* const calls;
};

/** One list kind: how a listener joins and leaves it, and a walk over it on the calling thread. */
template <typename Listener>
struct VListKind
{
    const char* name;
    std::function<void(Listener*)> add;
    std::function<void(Listener*)> remove;
    std::function<void()> notify;
};

/** Listeners are added a, b, c and called c, b, a. The one that leaves does so during c's call (an earlier
    listener of the list, not yet called) or during its own call. */
template <typename Listener>
void vexpectALeavingListenerIsNotCalledAgainAndNoneTwice(const VListKind<Listener>& kind)
{
    const struct
    {
        const char* leaving;
        const char* leavesDuring;
        juce::String firstWalk, secondWalk;
    } cases[] = {
        { "a", "c", "c b", "c b" },
        { "b", "c", "c a", "c a" },
        { "b", "b", "c b a", "c a" },
        { "c", "c", "c b a", "b a" },
    };
    for (const auto& row : cases)
    {
        juce::StringArray calls;
        Listener a("a", &calls), b("b", &calls), c("c", &calls);
        std::map<juce::String, Listener*> byName { { "a", &a }, { "b", &b }, { "c", &c } };
        for (auto* member : { &a, &b, &c })
            kind.add(member);
        auto* leaving = byName[row.leaving];
        byName[row.leavesDuring]->action = [&kind, leaving] { kind.remove(leaving); };

        kind.notify();
        EXPECT_EQ(calls.joinIntoString(" "), row.firstWalk) << kind.name << ": " << row.leaving << " leaves during " << row.leavesDuring;
        calls.clear();
        byName[row.leavesDuring]->action = nullptr;
        kind.notify();
        EXPECT_EQ(calls.joinIntoString(" "), row.secondWalk) << kind.name << ": " << row.leaving << " leaves during " << row.leavesDuring;
        for (auto* member : { &a, &b, &c })
            kind.remove(member);
    }
}

/** For the lists that threads share: another thread walks the list again and again while this one removes a
    listener and deletes it at once. The removal comes while the walk is in a slower listener that is called
    before the doomed one. A call after the removal returned is counted (and a call into the deleted listener is
    what the sanitizer stages of the test command catch). */
template <typename Listener>
void vexpectNoCallAfterTheRemovalWhileAnotherThreadWalks(const VListKind<Listener>& kind)
{
    std::atomic<bool> stop { false };
    std::atomic<int> walks { 0 };
    std::thread walker([&] {
        while (! stop.load())
        {
            kind.notify();
            ++walks;
        }
    });

    std::atomic<bool> removed { false }, pausing { false };
    std::atomic<int> lateCalls { 0 };
    Listener pause("pause", nullptr);
    pause.action = [&pausing] {
        pausing.store(true);
        juce::Thread::sleep(1);
    };
    for (int round = 0; round < 100; ++round)
    {
        auto doomed = std::make_unique<Listener>("doomed", nullptr);
        doomed->action = [&removed, &lateCalls] {
            if (removed.load())
                ++lateCalls;
        };
        removed.store(false);
        kind.add(doomed.get());
        pausing.store(false);
        kind.add(&pause); // added last: called first, before the doomed listener
        while (! pausing.load())
            std::this_thread::yield();
        kind.remove(doomed.get());
        removed.store(true);
        doomed.reset();
        kind.remove(&pause);
    }
    stop.store(true);
    walker.join();
    EXPECT_EQ(lateCalls.load(), 0) << kind.name;
}
