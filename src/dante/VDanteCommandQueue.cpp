#include "VDanteCommandQueue.h"

#include "core/log/VDebugLog.h"

void VDanteCommandQueue::Vpost(VDanteProcessDevice::Ptr device, const juce::String& what, Work work,
                               bool waitsForDevice, bool first)
{
    Command command { std::move(device), what, std::move(work), waitsForDevice, first, clock.VnowMs() };
    const juce::ScopedLock scope(lock);
    if (first)
    {
        auto at = commands.begin();
        while (at != commands.end() && at->first)
            ++at;
        commands.insert(at, std::move(command));
    }
    else
        commands.push_back(std::move(command));
}

bool VDanteCommandQueue::VrunNext(const std::function<bool(const Command&)>& mayRun)
{
    Command chosen;
    {
        const juce::ScopedLock scope(lock);
        const auto now = clock.VnowMs();
        for (auto i = commands.begin(); i != commands.end();)
            if (static_cast<int>(now - i->postedAt) > boundMs)
            {
                VDEBUG_LOG(warning, "VDanteCommandQueue::VrunNext: dropped after waiting "
                                        + juce::String(static_cast<int>(now - i->postedAt)) + " ms: " + i->what
                                        + " Device:" + (i->device != nullptr ? i->device->getName() : juce::String()));
                i = commands.erase(i);
            }
            else
                ++i;
        juce::Array<const VDanteProcessDevice*> passed;
        auto found = commands.end();
        for (auto i = commands.begin(); i != commands.end(); ++i)
        {
            const VDanteProcessDevice* device = i->device.get();
            if (passed.contains(device))
                continue; // an earlier command of this device waits
            if (mayRun(*i))
            {
                found = i;
                break;
            }
            passed.add(device);
        }
        if (found == commands.end())
            return false;
        chosen = *found;
        commands.erase(found);
    }
    const bool done = chosen.work();
    const juce::ScopedLock scope(lock);
    if (!done)
        commands.push_front(std::move(chosen));
    return done;
}

void VDanteCommandQueue::VremoveDevice(const VDanteProcessDevice* device)
{
    const juce::ScopedLock scope(lock);
    for (auto i = commands.begin(); i != commands.end();)
        i = i->device.get() == device ? commands.erase(i) : i + 1;
}

void VDanteCommandQueue::Vclear()
{
    const juce::ScopedLock scope(lock);
    commands.clear();
}

int VDanteCommandQueue::size() const
{
    const juce::ScopedLock scope(lock);
    return static_cast<int>(commands.size());
}
