#pragma once

#include "dante/lib/routing/dr_routing.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>

/** DNS-SD as the routing devices see it: each resolve answers on interface 2 with a host target, and the
    A-record query of that host answers with the address the test gave for the device. Each operation has
    a pipe of its own that is readable while its answer waits. */
struct VFakeRoutingResolver
{
    struct Operation
    {
        int pipe[2] { -1, -1 };
        std::string key;
        bool query = false;
    };

    std::mutex lock;
    std::map<std::string, std::string> addresses; // device name -> IPv4 text
    std::map<dr_address_slot*, Operation> operations;

    ~VFakeRoutingResolver()
    {
        for (auto& entry : operations)
            closeOperation(entry.second);
    }

    static void closeOperation(Operation& operation)
    {
        close(operation.pipe[0]);
        close(operation.pipe[1]);
    }

    aud_error_t start(dr_address_slot* slot, const std::string& key, bool query)
    {
        const std::lock_guard<std::mutex> scope(lock);
        Operation& operation = operations[slot];
        if (operation.pipe[0] < 0 && pipe(operation.pipe) != 0)
            return AUD_ERR_DNSSDFAIL;
        operation.key = key;
        operation.query = query;
        return write(operation.pipe[1], "x", 1) == 1 ? AUD_SUCCESS : AUD_ERR_DNSSDFAIL;
    }

    dr_resolver table()
    {
        dr_resolver resolver;
        resolver.context = this;
        resolver.resolve = [](void* c, dr_address_slot* slot, const char* name, const char*, const char*) {
            return static_cast<VFakeRoutingResolver*>(c)->start(slot, name, false);
        };
        resolver.query = [](void* c, dr_address_slot* slot, const char* host) {
            return static_cast<VFakeRoutingResolver*>(c)->start(slot, host, true);
        };
        resolver.socket = [](void* c, dr_address_slot* slot) {
            auto* self = static_cast<VFakeRoutingResolver*>(c);
            const std::lock_guard<std::mutex> scope(self->lock);
            return self->operations[slot].pipe[0];
        };
        resolver.process = [](void* c, dr_address_slot* slot) -> aud_error_t {
            auto* self = static_cast<VFakeRoutingResolver*>(c);
            Operation operation;
            {
                const std::lock_guard<std::mutex> scope(self->lock);
                operation = self->operations[slot];
            }
            char byte;
            if (read(operation.pipe[0], &byte, 1) != 1)
                return AUD_SUCCESS;
            if (!operation.query)
            {
                static const uint8_t txt[] = "\x10" "arcp_vers=2.7.19" "\x11" "router_vers=3.1.0";
                const std::string host = operation.key + ".local";
                dr_address_resolve_answer(slot, 2, 0, operation.key.c_str(), host.c_str(), htons(4440), txt,
                                          sizeof(txt) - 1);
            }
            else
            {
                std::string name = operation.key.substr(0, operation.key.size() - 6);
                std::string text;
                {
                    const std::lock_guard<std::mutex> scope(self->lock);
                    text = self->addresses[name];
                }
                in_addr address {};
                inet_pton(AF_INET, text.c_str(), &address);
                dr_address_query_answer(slot, 2, 0, 4, &address);
            }
            return AUD_SUCCESS;
        };
        resolver.end = [](void*, dr_address_slot*) {};
        return resolver;
    }
};

