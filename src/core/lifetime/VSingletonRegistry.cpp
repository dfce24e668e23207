#include "core/lifetime/VSingletonRegistry.h"

#include "core/lifetime/VShutdownRanks.h"
#include "core/log/VDebugLog.h"

#include <algorithm>
#include <limits>

namespace
{
struct VRegistryState
{
    juce::CriticalSection lock;
    std::vector<VSingletonRegistry::Entry> entries;
};

VRegistryState& vstate()
{
    // Never destroyed: a holder may still enter its object while other statics go at exit.
    static auto* state = new VRegistryState();
    return *state;
}
} // namespace

void VSingletonRegistry::VregisterEntry(const Entry& entry)
{
    if (entry.rank <= VShutdownRank::processLifetime || entry.exists == nullptr || entry.deleteInstance == nullptr)
        return;
    auto& state = vstate();
    const juce::ScopedLock lock(state.lock);
    const auto known = std::find_if(state.entries.begin(), state.entries.end(),
                                    [&entry](const Entry& e) { return e.key == entry.key; });
    if (known != state.entries.end())
        return;
    // Kept sorted, highest rank first; kinds of one rank in the order they were first made.
    const auto position = std::find_if(state.entries.begin(), state.entries.end(),
                                       [&entry](const Entry& e) { return e.rank < entry.rank; });
    state.entries.insert(position, entry);
}

std::vector<VSingletonRegistry::Entry> VSingletonRegistry::vliveEntries()
{
    std::vector<Entry> entries;
    {
        auto& state = vstate();
        const juce::ScopedLock lock(state.lock);
        entries = state.entries;
    }
    // Asked outside the registry's lock, which a holder takes while it makes its object.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return ! e.exists(); }),
                  entries.end());
    return entries;
}

int32_t VSingletonRegistry::VdeleteAllInstances()
{
    int32_t deleted = 0;
    int32_t lowestRankDone = std::numeric_limits<int32_t>::max();
    // A destructor that makes an object of a rank already done would otherwise keep this going for ever;
    // every kind gets a few turns, far more than an orderly shutdown needs.
    const auto turnLimit = static_cast<int32_t>(4 * (vliveEntries().size() + 8));
    for (int32_t turn = 0; turn < turnLimit; ++turn)
    {
        const auto live = vliveEntries();
        if (live.empty())
            return deleted;
        const auto& next = live.front();
        if (next.rank > lowestRankDone)
        {
            VDEBUG_LOG(error, "VSingletonRegistry::VdeleteAllInstances: made again after its turn. " + next.name);
            jassertfalse; // a late call: something that was already deleted asked for an object it must not reach
        }
        lowestRankDone = std::min(lowestRankDone, next.rank);
        next.deleteInstance();
        ++deleted;
    }
    VDEBUG_LOG(error, "VSingletonRegistry::VdeleteAllInstances: objects are still made again while they go. "
                          + VgetLiveInstanceNames().joinIntoString(", "));
    return deleted;
}

bool VSingletonRegistry::VdeleteInstanceNamed(const juce::String& name)
{
    for (const auto& entry : vliveEntries())
        if (entry.name == name)
        {
            entry.deleteInstance();
            return true;
        }
    return false;
}

juce::StringArray VSingletonRegistry::VgetLiveInstanceNames()
{
    juce::StringArray names;
    for (const auto& entry : vliveEntries())
        names.add(entry.name);
    return names;
}
