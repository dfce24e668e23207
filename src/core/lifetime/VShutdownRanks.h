#pragma once

#include <cstdint>

/** The order in which the process-wide objects go at shutdown (VSingletonRegistry::VdeleteAllInstances):
    the highest rank first. An object goes before everything it calls or listens to, so that no thread or
    timer still running can reach an object that is already gone, and nothing is made again once its turn
    has passed. Objects of one rank do not reach each other. */
namespace VShutdownRank
{
/** Never deleted: the debug log, which objects released at process exit may still write to. */
inline constexpr int32_t neverDeleted = -1;

/** Not deleted by the shutdown: read by every destructor of the ranks below (definitions looked up, objects
    created, settings read), so they live until the process exits, and go then. */
inline constexpr int32_t processLifetime = 0;

/** The physical-device manager: its known-devices save still pending is written first, then it leaves the
    three device proxy managers' lists and deletes the physical devices, which observe their proxies. */
inline constexpr int32_t physicalDeviceManager = 90;

/** The DSP proxy manager: leaves the processor-family and generic services' value lists, stops its timer and
    deletes its parameter proxies once their pooled commands have returned. It takes its own lock, then the
    pool's, so it goes while the pool is still there. */
inline constexpr int32_t dspProxyManager = 80;

/** The worker pool: waits for every command still running, so that no worker is left inside a device proxy
    when the device proxy managers delete their proxies. */
inline constexpr int32_t proxyWorkerPool = 70;

/** The Dante control's connection to the proxy layer (VDanteProxyConnection): it leaves the facade's network
    listeners and stops being the proxies' command target, so that no Dante thread reports to the Dante device
    proxy manager while it goes. */
inline constexpr int32_t danteProxyConnection = 65;

/** The serial-bridge, Dante and processor-family device proxy managers: each leaves the service that reports to
    it (the Dante one's reports stopped with the connection above), then deletes its proxies. */
inline constexpr int32_t deviceProxyManagers = 60;

/** The Dante facade: stops its threads (monitoring, routing, browse, each within its time limit), then deletes
    the three processors and the process device list, which it drives. */
inline constexpr int32_t danteFacade = 50;

/** The Dante processors and the process device list when they were made without the facade: each stops its own
    thread; the device list, which the threads read, goes after them. */
inline constexpr int32_t danteProcessors = 45;
inline constexpr int32_t danteProcessDeviceList = 40;

/** The device services: their threads and servers stop; nothing above reports to them any more. */
inline constexpr int32_t deviceServices = 30;

/** The network timer: its clients (the services' UDP and TCP clients) have left it. */
inline constexpr int32_t networkTimer = 20;

/** The copy buffer of module values: a leaf that only the editors use. */
inline constexpr int32_t editingBuffers = 10;

/** The console's dialogs, made on first use: components, so they go while the GUI is still there, after the
    editors that open them. */
inline constexpr int32_t consoleDialogs = 7;

/** The shared GUI resources (pin symbols, palette, images, stop cursor): read by views only, which are gone by
    now; the main component releases them before the shutdown, and a program without one lets the shutdown do
    it while JUCE's image cache and the display are still there. */
inline constexpr int32_t sharedGUIResources = 5;
} // namespace VShutdownRank
