#pragma once

#include "dante/lib/routing/dr_internal.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

// A routing device set on a scripted socket, for the tests that feed the client crafted answers.

using Bytes = std::vector<uint8_t>;

/** A device set on a scripted socket: it records what is sent and hands out the datagrams a test queues,
    each from the address and port the test says. */
struct ScriptedSocket
{
    std::vector<Bytes> sent;
    std::deque<std::pair<Bytes, aud_sockaddr>> incoming;

    dr_transport transport()
    {
        dr_transport t;
        t.context = this;
        t.socket = [](void*) { return 7; };
        t.send = [](void* c, const aud_sockaddr*, const uint8_t* data, size_t length) -> aud_error_t {
            static_cast<ScriptedSocket*>(c)->sent.emplace_back(data, data + length);
            return AUD_SUCCESS;
        };
        t.receive = [](void* c, uint8_t* buffer, size_t capacity, size_t* received, aud_sockaddr* from) -> aud_error_t {
            auto* self = static_cast<ScriptedSocket*>(c);
            if (self->incoming.empty())
                return AUD_ERR_TIMEDOUT;
            auto [bytes, source] = self->incoming.front();
            self->incoming.pop_front();
            *received = std::min(capacity, bytes.size());
            std::memcpy(buffer, bytes.data(), *received);
            *from = source;
            return AUD_SUCCESS;
        };
        return t;
    }
};

inline aud_sockaddr deviceAddress(uint16_t port = 4440)
{
    aud_sockaddr address;
    aud_sockaddr_set_ipv4(&address, htonl(0x7F000002), port);
    return address;
}

/** An answer to the last request sent: its sequence and opcode, the status, and a body. */
inline Bytes answerTo(const Bytes& request, uint16_t status, const Bytes& body = {})
{
    Bytes answer(10 + body.size(), 0);
    std::copy(request.begin(), request.begin() + 10, answer.begin());
    std::copy(body.begin(), body.end(), answer.begin() + 10);
    dr_write16(answer.data() + 2, static_cast<uint16_t>(answer.size()));
    dr_write16(answer.data() + 8, status);
    return answer;
}

struct ScriptedDevice : public ::testing::Test
{
    ScriptedSocket socket;
    aud_env* env = nullptr; // the environment whose logger the set writes to; none by default
    dr_devices* devices = nullptr;
    dr_device* device = nullptr;
    int completions = 0;
    aud_error_t lastResult = AUD_SUCCESS;

    void SetUp() override
    {
        dr_transport t = socket.transport();
        ASSERT_EQ(dr_devices_new_with_transport(env, &t, &devices), AUD_SUCCESS);
        dr_device_open_config config;
        config.count = 1;
        config.flags = DR_DEVICE_OPEN_EXPLICIT_ADDRESSES;
        config.addresses[0].address = htonl(0x7F000002);
        ASSERT_EQ(dr_device_open_with_config(devices, &config, &device), AUD_SUCCESS);
        dr_device_set_context(device, this);
    }

    void TearDown() override
    {
        dr_device_close(device);
        dr_devices_delete(devices);
    }

    static void done(dr_device* d, dr_request_id, aud_error_t result)
    {
        auto* self = static_cast<ScriptedDevice*>(dr_device_get_context(d));
        ++self->completions;
        self->lastResult = result;
    }

    void deliver(const Bytes& datagram, aud_sockaddr from = deviceAddress())
    {
        socket.incoming.emplace_back(datagram, from);
        dr_devices_process(devices, nullptr);
    }

    /** A device made active by hand with the given counts and version, as after a capabilities answer. */
    void makeActive(uint16_t tx, uint16_t rx, uint16_t version = 0x2713)
    {
        device->tx_count = tx;
        device->rx_count = rx;
        device->label_count = 4;
        device->arcp_version = version;
        device->tx_flow_slots = device->rx_flow_slots = 2;
        device->max_tx_flow_id = device->max_rx_flow_id = 4;
        dr_channels_create(device);
        device->has_tx_flows = tx > 0;
        device->has_rx_flows = rx > 0;
        device->state = DR_DEVICE_STATE_ACTIVE;
    }
};
