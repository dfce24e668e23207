// 64 simulated Dante devices (tools/dantesim on the remote host of a test network, each advertised through a
// private avahi-daemon) brought online by the console's Dante control through its own monitoring service
// (tools/dantemonitor, which learns them through DNS-SD and ARCP): the time until all are online at the network
// listener, then the worst stall of the calling (message) thread while configuration commands go to every device.

#include "dante/VAvahiTestDaemon.h"
#include "dante/VDanteFacadeFixture.h"
#include "dante/VDanteSimProcess.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
    const int deviceCount = std::getenv("BENCH_DEVICES") ? std::atoi(std::getenv("BENCH_DEVICES")) : 64;

    juce::String deviceAddress(int i) { return "192.0.2." + juce::String(10 + i); }
    juce::String deviceName(int i) { return "bdev" + juce::String(i); }

    /** The remote host's link, by the address it carries. */
    juce::String remoteLink(VAvahiTestDaemon& daemon)
    {
        juce::String output;
        daemon.getRemoteNamespace().run({ "ip", "-o", "-4", "addr", "show" }, &output);
        for (auto& line : juce::StringArray::fromLines(output))
            if (line.contains(VAvahiTestDaemon::getRemoteAddress() + "/"))
                return line.fromFirstOccurrenceOf(": ", false, false).upToFirstOccurrenceOf(" ", false, false).trim();
        return {};
    }

    void BringSixtyFourDevicesOnlineThroughTheService(benchmark::State& state)
    {
        if (!VAvahiTestDaemon::isAvailable())
        {
            state.SkipWithError("needs root, ip and the avahi, dbus and unshare programs");
            return;
        }
        for (auto _ : state)
        {
            VAvahiTestDaemon daemon;
            if (!daemon.isRunning())
            {
                state.SkipWithError(daemon.getFailure().toRawUTF8());
                return;
            }
            const auto link = remoteLink(daemon);
            for (int i = 0; i < deviceCount; ++i)
                daemon.getRemoteNamespace().run({ "ip", "addr", "add", deviceAddress(i) + "/24", "dev", link });
            VDanteSimProcess sims({ "--address", deviceAddress(0), "--count", juce::String(deviceCount), "--name", "bdev",
                                    "--tx", "8", "--rx", "8" },
                                  &daemon.getRemoteNamespace());
            for (int i = 0; i < deviceCount; ++i)
                daemon.advertiseRoutingDevice(deviceName(i), "bhost" + juce::String(i), deviceAddress(i), 4440,
                                              { "arcp_vers=2.7.19", "arcp_min=2.0.0", "router_vers=3.1.0", "model=SIM8" });
            VDanteSimProcess service("dantemonitor", { "--port", "8900" }, &daemon.getDaemonNamespace());
            if (!sims.isReady() || !service.isReady())
            {
                state.SkipWithError("dantesim or dantemonitor did not start");
                return;
            }

            VDanteFacadeFixture facade;
            const auto started = juce::Time::getMillisecondCounterHiRes();
            {
                VScopedNetworkNamespaceEntry inside(daemon.getDaemonNamespace());
                facade.start(8900, true);
            }
            const bool allOnline = vwaitFor([&] { return facade.network.onlineCount() == static_cast<size_t>(deviceCount); }, 120000);
            const double onlineMs = juce::Time::getMillisecondCounterHiRes() - started;
            state.SetIterationTime(onlineMs / 1000.0);
            state.counters["devices_online"] = static_cast<double>(facade.network.onlineCount());
            state.counters["all_online_ms"] = allOnline ? onlineMs : -1.0;
            if (!allOnline)
                for (int i = 0; i < deviceCount; ++i)
                    if (!facade.network.isOnline(deviceName(i).toStdString()))
                    {
                        auto device = VDanteFacadeFixture::device(deviceName(i));
                        std::fprintf(stderr, "not online: %s %s\n", deviceName(i).toRawUTF8(),
                                     device == nullptr ? "(no process device)"
                                                       : juce::String("subscribed " + juce::String(int(device->keepAliveSubscribed.load()))
                                                                      + " routing " + juce::String(device->routingDevice != nullptr ? 1 : 0)
                                                                      + " open " + juce::String(int(device->routingOpen.load()))
                                                                      + " address " + juce::String::toHexString(int(device->getInterface(0).address))
                                                                      + (device->routingDevice != nullptr ? juce::String(" state ") + dr_device_state_to_string(dr_device_get_state(device->routingDevice)) : juce::String())).toRawUTF8());
                    }

            // Configuration commands to every device from this thread, as the message thread sends them.
            double worst = 0;
            auto timed = [&worst](const std::function<void()>& call) {
                const auto t = juce::Time::getMillisecondCounterHiRes();
                call();
                worst = std::max(worst, juce::Time::getMillisecondCounterHiRes() - t);
            };
            auto* base = VDanteBase::getInstance();
            for (int round = 0; round < 3; ++round)
                for (int i = 0; i < deviceCount; ++i)
                {
                    const auto name = deviceName(i);
                    timed([&] { base->VconfigSetDeviceTransmitChannelMute(name, round, true); });
                    timed([&] { base->VconfigConnectDeviceReceiveChannel(name, round, deviceName((i + 1) % deviceCount), "Tx1"); });
                    timed([&] { base->VconfigSetDeviceReceiveChannelName(name, round, ""); });
                    timed([&] { base->VconfigSamplingRate(name, 48000); });
                    timed([&] { base->VsendDeviceIfstatQuery(name); });
                    timed([&] { base->VsendDeviceIdentify(name); });
                }
            state.counters["worst_command_stall_ms"] = worst;
            facade.stop();
        }
    }
}

BENCHMARK(BringSixtyFourDevicesOnlineThroughTheService)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
