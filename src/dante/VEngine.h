#pragma once

#include <juce_core/juce_core.h>

class VCastorinDeviceID;
class VDanteSystemErrorListener;

/** The console's engine, brought up in one place and taken down in one: the four device services with their
    clients, servers and threads; the proxy managers on their services and on the Dante facade; the physical
    devices read from the known-devices file; the DSP proxy manager; and the Dante threads. Its objects are the
    process-wide ones of their classes, reached through their own accessors. Vstop deletes them through the one
    ordered shutdown (VSingletonRegistry), in the reverse of their start: managers, pool, Dante, services, the
    network timer. The main component calls both, and so do the tests and benchmarks that run a whole engine.
    Message thread only. */
class VEngine
{
public:
    struct VStartOptions
    {
        /** Told of the Dante side's errors from its start on; null for none. */
        VDanteSystemErrorListener* danteErrors = nullptr;
        /** False leaves the Dante threads unstarted; the proxies are connected to the facade either way. */
        bool startDante = true;
    };

    /** Starts the engine as the console's main initialisation does, on the calling thread's network (threads
        keep the namespace they were started in). The ports of the device service that another program holds
        are added to failedPorts; the engine goes on without them. True when every part started. */
    static bool Vstart(const VCastorinDeviceID& console, juce::Array<int>& failedPorts, const VStartOptions& options);
    static bool Vstart(const VCastorinDeviceID& console, juce::Array<int>& failedPorts)
    {
        return Vstart(console, failedPorts, VStartOptions());
    }

    /** Stops and deletes everything the start made (and whatever else the ordered shutdown holds); returns how
        many objects went. Safe when nothing was started. */
    static int Vstop();

private:
    VEngine() = delete;
};
