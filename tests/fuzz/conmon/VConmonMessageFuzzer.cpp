// Feeds outside bytes to the monitoring codec as the service's datagrams: validation first, then, for what
// passes, every reader the client applies to that opcode, and the status-body readers on the conmon message of
// a channel event (or on the whole input read as a body).

#include "dante/lib/conmon/conmon_message.h"

namespace
{
    void readStatusBody(const conmon_body& body)
    {
        conmon_interface_record record;
        for (uint16_t i = 0; i < 4; ++i)
            conmon_interface_status_record(body, i, &record);
        conmon_clocking_status clocking;
        conmon_read_clocking_status(body, &clocking);
        for (uint16_t port = 0; port < clocking.port_count && port < 8; ++port)
            conmon_clocking_port_state(body, port);
        conmon_ifstats stats;
        for (uint16_t i = 0; i < 4; ++i)
            conmon_ifstats_block(body, i, &stats);
        conmon_versions_status versions;
        conmon_read_versions_status(body, &versions);
        conmon_value_list_current(body);
        const uint16_t count = conmon_value_list_count(body);
        for (uint16_t i = 0; i < count && i < 64; ++i)
            conmon_value_list_value(body, i);
        conmon_manf_versions_status manufacturer;
        conmon_read_manf_versions_status(body, &manufacturer);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readStatusBody({ data, size });
    if (conmon_message_validate(data, size) != 0)
        return 0;
    conmon_head head;
    conmon_head_read(data, &head);
    switch (head.opcode)
    {
        case CONMON_OP_CONNECT:
        {
            conmon_connect_reply reply;
            conmon_read_connect_reply(data, size, &reply);
            break;
        }
        case CONMON_OP_NETWORKS_CHANGED:
        {
            conmon_network networks[CONMON_MAX_NETWORKS];
            conmon_read_networks_changed(data, size, networks);
            break;
        }
        case CONMON_OP_SUBSCRIBE:
        case CONMON_OP_SUBSCRIPTIONS_CHANGED:
        {
            bool targeted = false;
            const uint16_t count = conmon_subscription_list_count(data, size, &targeted);
            conmon_subscription_entry entry;
            for (uint16_t i = 0; i < count && i < 200; ++i)
                conmon_subscription_list_entry(data, size, i, &entry);
            break;
        }
        case CONMON_OP_CHANNEL_MESSAGE:
        case CONMON_OP_NAMED_CHANNEL_MESSAGE:
        {
            conmon_channel_event event;
            if (conmon_read_channel_event(data, size, &event))
                readStatusBody(conmon_message_body(event.message, event.message_length));
            break;
        }
        default: break;
    }
    return 0;
}
