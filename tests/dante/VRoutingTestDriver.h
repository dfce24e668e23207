#pragma once

#include "dante/lib/routing/dr_routing.h"

#include <arpa/inet.h>

#include <chrono>
#include <functional>

/** A routing device set on the console's UDP socket, pumped by the test's thread as the routing thread would. */
struct VRoutingTestDriver
{
    dr_devices* devices = nullptr;

    VRoutingTestDriver()
    {
        dr_devices_new (nullptr, &devices);
    }

    ~VRoutingTestDriver()
    {
        if (devices != nullptr)
            dr_devices_delete (devices);
    }

    dr_device* open (const char* address, uint16_t port = 4440)
    {
        dr_device_open_config config;
        config.count = 1;
        config.flags = DR_DEVICE_OPEN_EXPLICIT_ADDRESSES;
        inet_pton (AF_INET, address, &config.addresses[0].address);
        config.addresses[0].port = port;
        dr_device* device = nullptr;
        return dr_device_open_with_config (devices, &config, &device) == AUD_SUCCESS ? device : nullptr;
    }

    /** Processes answers until the condition holds or the time is up; gives the condition's last value. */
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 3000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
        while (! condition())
        {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            aud_fdset sockets;
            aud_fdset_zero (&sockets);
            dr_devices_get_sockets (devices, &sockets);
            int ready = 0;
            if (aud_select (&sockets, 20, &ready) == AUD_SUCCESS && ready > 0)
                dr_devices_process (devices, &sockets);
        }
        return true;
    }

    /** Runs one request to its completion; gives its result, or AUD_ERR_TIMEDOUT when no answer came. */
    aud_error_t complete (const std::function<aud_error_t (dr_response_fn, dr_request_id*)>& issue, int timeoutMs = 3000)
    {
        static aud_error_t lastResult;
        static bool done;
        done = false;
        dr_request_id request = nullptr;
        const aud_error_t issued = issue ([] (dr_device*, dr_request_id, aud_error_t result) { lastResult = result; done = true; },
                                          &request);
        if (issued != AUD_SUCCESS)
            return issued;
        if (request == nullptr)
            return AUD_SUCCESS; // nothing had to be sent
        if (! pumpUntil ([] { return done; }, timeoutMs))
            return AUD_ERR_TIMEDOUT;
        return lastResult;
    }

    bool bringUp (dr_device* device)
    {
        if (complete ([device] (dr_response_fn cb, dr_request_id* r) { return dr_device_query_capabilities (device, cb, r); }) != AUD_SUCCESS)
            return false;
        return dr_device_get_state (device) == DR_DEVICE_STATE_ACTIVE;
    }

    aud_error_t update (dr_device* device, int component)
    {
        dr_device_mark_component_stale (device, component);
        return complete ([device, component] (dr_response_fn cb, dr_request_id* r) {
            return dr_device_update_component (device, cb, r, component);
        });
    }
};
