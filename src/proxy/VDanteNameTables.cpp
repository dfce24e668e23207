#include "proxy/VDanteNameTables.h"

namespace
{
struct CodeName
{
    uint32_t code;
    const char* name;
};

template <size_t count>
juce::String lookUp(const CodeName (&table)[count], uint32_t code, const char* fallback)
{
    for (const auto& row : table)
        if (row.code == code)
            return row.name;
    return fallback;
}

constexpr CodeName rxStatusNames[] = {
    { 0x0000, "RX STATUS NONE" },         { 0x0001, "RX STATUS PREPARING" },    { 0x0002, "RX STATUS RESOLVED" },
    { 0x0010, "RX STATUS UNRESOLVED" },   { 0x0011, "RX STATUS UNICAST" },      { 0x0012, "RX STATUS MULTICAST" },
    { 0x0101, "RX STATUS ERROR" },        { 0x0102, "RX STATUS NO CONNECTION" }, { 0x0103, "RX STATUS INVALID REPLY" },
    { 0x0110, "RX STATUS NO CHANNEL" },
};

constexpr CodeName conmonChannelNames[] = {
    { 0, "Control Channel" }, { 1, "Metering Channel" }, { 2, "Status Channel" },   { 3, "Broadcast Channel" },
    { 4, "Local Channel" },   { 5, "Serial Channel" },   { 6, "Keepalive Channel" },
};

constexpr CodeName conmonMessageTypeNames[] = {
    { 0x0010, "TOPOLOGY_CHANGE" },      { 0x0011, "INTERFACE_STATUS" },      { 0x0013, "INTERFACE_QUERY" },
    { 0x0014, "SWITCH_VLAN_STATUS" },   { 0x0020, "CLOCKING_STATUS" },       { 0x0021, "CLOCKING_CONTROL" },
    { 0x0022, "MASTER_STATUS" },        { 0x0023, "MASTER_QUERY" },          { 0x0024, "UNICAST_CLOCKING_STATUS" },
    { 0x0025, "UNICAST_CLOCKING_QUERY" }, { 0x0026, "NAME_ID_STATUS" },      { 0x0027, "NAME_ID_CONTROL" },
    { 0x0028, "PTP_LOGGING_STATUS" },   { 0x0040, "IFSTATS_STATUS" },        { 0x0041, "IFSTATS_QUERY" },
    { 0x0050, "IGMP_VERS_STATUS" },     { 0x0051, "IGMP_VERS_CONTROL" },     { 0x0060, "VERSIONS_STATUS" },
    { 0x0061, "VERSIONS_QUERY" },       { 0x0062, "IDENTIFY_STATUS" },       { 0x0063, "IDENTIFY_QUERY" },
    { 0x0070, "UPGRADE_STATUS" },       { 0x0073, "CONFIG_STATUS" },         { 0x0078, "CLEAR_CONFIG_STATUS" },
    { 0x0080, "SRATE_STATUS" },         { 0x0082, "ENC_STATUS" },            { 0x0084, "SRATE_PULLUP_STATUS" },
    { 0x0086, "AUDIO_INTERFACE_STATUS" }, { 0x0090, "SYS_RESET" },           { 0x0092, "SYS_RESET_STATUS" },
    { 0x00A0, "EDK_BOARD_STATUS" },     { 0x00A1, "EDK_BOARD_CONTROL" },     { 0x00B0, "ACCESS_STATUS" },
    { 0x00B1, "ACCESS_CONTROL" },       { 0x00C0, "MANF_VERSIONS_STATUS" },  { 0x00C1, "MANF_VERSIONS_QUERY" },
    { 0x00D0, "LED_STATUS" },           { 0x00D1, "LED_QUERY" },             { 0x00E0, "METERING_STATUS" },
    { 0x00F0, "SERIAL_PORT_STATUS" },   { 0x00F1, "SERIAL_PORT_CONTROL" },   { 0x0100, "ROUTING_READY" },
    { 0x0101, "TX_CHANNEL_CHANGE" },    { 0x0102, "RX_CHANNEL_CHANGE" },     { 0x0103, "TX_LABEL_CHANGE" },
    { 0x0104, "TX_FLOW_CHANGE" },       { 0x0105, "RX_FLOW_CHANGE" },        { 0x0106, "PROPERTY_CHANGE" },
    { 0x0108, "RX_FLOW_ERROR_CHANGE" }, { 0x010F, "ROUTING_READY_QUERY" },   { 0x0110, "RX_CHANNEL_RX_ERROR" },
    { 0x0112, "RX_ERROR_THRES_STATUS" }, { 0x0113, "RX_ERROR_THRES_CONTROL" }, { 0x0120, "ROUTING_DEVICE_CHANGE" },
    { 0x0130, "DANTE_READY" },          { 0x0131, "DANTE_READY_QUERY" },     { 0x1000, "HAREMOTE_STATUS" },
    { 0x1004, "HAREMOTE_STATS_STATUS" },
};

constexpr CodeName servoStateNames[] = {
    { 0, "FAULTY" }, { 1, "RESET" }, { 2, "SYNCING" }, { 3, "SYNC" }, { 4, "UNKNOWN" }, { 5, "DELAY RESET" }, { 6, "NONE" },
};

constexpr CodeName portStateNames[] = {
    { 0, "STARTUP" }, { 1, "INITIALIZING" }, { 2, "FAULTY" },       { 3, "DISABLED" }, { 4, "LISTENING" },
    { 5, "PRE_MASTER" }, { 6, "MASTER" },    { 7, "PASSIVE" },      { 8, "UNCALIBRATED" }, { 9, "SLAVE" },
};
} // namespace

juce::String VgetRxStatusName(uint16_t status)
{
    return lookUp(rxStatusNames, status, "Unknow RX Status");
}

juce::String VgetConmonChannelName(uint16_t index)
{
    return lookUp(conmonChannelNames, index, "Unknown Channel");
}

juce::String VgetConmonMessageTypeName(uint16_t type)
{
    return lookUp(conmonMessageTypeNames, type, "Unknown Message Type");
}

juce::String VgetClockServoStateName(uint32_t state)
{
    return lookUp(servoStateNames, state, "unknown");
}

juce::String VgetClockPortStateName(uint32_t state)
{
    return lookUp(portStateNames, state, "unknown");
}

const juce::StringArray& vdefaultReceiveChannelNames()
{
    static const juce::StringArray names = [] {
        juce::StringArray made;
        for (int i = 1; i <= 128; ++i)
            made.add(i < 10 ? "0" + juce::String(i) : juce::String(i));
        return made;
    }();
    return names;
}
