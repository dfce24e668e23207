// Browsing a large Dante network over the scripted DNS-SD client: 64 devices with 64 channels each and a label
// per channel, every advertisement arriving at once and every resolve answered as soon as it starts; measured
// is the time from the first advertisement until the tree holds every device, channel and label. Resolves run
// at most 16 at a time, so the network is resolved in waves, as it is on a real network.

#include "dante/VFakeDnssd.h"
#include "dante/lib/browse/db_browse.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{
constexpr int deviceCount = 64;
constexpr int channelCount = 64;

std::string deviceName(int index)
{
    return "bench-dev-" + std::to_string(index);
}

bool treeIsComplete(db_browse* browse)
{
    if (browse->tree->devices.size() != deviceCount)
        return false;
    for (auto* device : browse->tree->devices)
    {
        if (device->channels.size() != channelCount || (device->services.all & DB_TYPE_MEDIA_DEVICE) == 0)
            return false;
        for (auto* channel : device->channels)
            if (channel->labels.empty() || channel->canonical_name[0] == 0)
                return false;
    }
    return true;
}

void browseLargeNetwork(benchmark::State& state)
{
    aud_env* env = nullptr;
    aud_env_setup(&env);
    int64_t passes = 0;
    for (auto _ : state)
    {
        VFakeDnssd dnssd;
        dnssd.onResolve = [](VFakeDnssd& fake, VFakeDnssdRef* ref) {
            const auto& name = ref->name;
            if (ref->type == "_netaudio-arc._udp.")
                fake.answerRef(ref, name + "-host.local.",
                               vmakeTxt({ "arcp_vers=2.7.0", "router_vers=4.0.2", "mf=_00001DC1", "model=BENCH" }), 2);
            else
            {
                const auto channel = name.substr(0, name.find('@'));
                const bool canonical = channel.rfind("label-", 0) != 0;
                const auto id = canonical ? channel : channel.substr(6);
                if (canonical)
                    fake.answerRef(ref, "h.local.", vmakeTxt({ "id=" + id, "default", "rate=48000", "enc=24 32" }), 2);
                else
                    fake.answerRef(ref, "h.local.", vmakeTxt({ "id=" + id, "rate=48000", "enc=24 32" }), 2);
            }
        };
        db_browse* browse = nullptr;
        db_browse_new_with_dnssd(env, DB_TYPE_MEDIA_DEVICE | DB_TYPE_MEDIA_CHANNEL, &dnssd, &browse);
        db_browse_start(browse);
        for (int device = 0; device < deviceCount; ++device)
        {
            dnssd.advertise("_netaudio-arc._udp.", deviceName(device), 2);
            for (int channel = 1; channel <= channelCount; ++channel)
            {
                dnssd.advertise("_netaudio-chan._udp.", std::to_string(channel) + "@" + deviceName(device), 2);
                dnssd.advertise("_netaudio-chan._udp.", "label-" + std::to_string(channel) + "@" + deviceName(device), 2);
            }
        }
        while (!treeIsComplete(browse))
        {
            aud_fdset ready;
            aud_fdset_zero(&ready);
            for (int socket : dnssd.readySockets())
                aud_fdset_add(&ready, socket);
            db_browse_process(browse, &ready, nullptr);
            ++passes;
        }
        db_browse_delete(browse);
    }
    state.counters["passes"] = benchmark::Counter(static_cast<double>(passes) / static_cast<double>(state.iterations()));
    state.counters["resolves"] = deviceCount * (1 + 2 * channelCount);
    aud_env_release(env);
}
} // namespace

BENCHMARK(browseLargeNetwork)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
