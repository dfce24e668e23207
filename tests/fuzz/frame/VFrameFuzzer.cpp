#include "identities/VCastorinDeviceID.h"
#include "net/VCastorinFrame.h"
#include "net/VCastorinMessages.h"
#include "net/VCastorinService.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// libFuzzer target over the device protocol's frame parser and the payload readers behind it, which take
// every datagram and TCP stream a device (or anyone on the network) sends. The input is read both as one
// datagram and as a stream of frames. A frame that decodes must encode back to exactly its own bytes, and
// its payload goes through the readers the console applies to it (device information, parameter report,
// the device id of heartbeats); none may read outside its block. The same bytes then reach the service as a
// datagram on each of its three ports, from the address of a device it knows and follows, so that the
// handling behind the parser (filter, address check, unknown-device table, listener calls) runs too.

namespace
{
namespace P = VCastorinProtocol;

void vreadPayload(const VCastorinFrame& frame)
{
    VCastorinDeviceID record;
    P::vdecodeDeviceInfo(frame.payload, record);
    int64_t deviceID = 0;
    std::vector<P::VParameterValue> values;
    if (P::vdecodeParameterReport(frame.payload, deviceID, values) && values.empty())
        std::abort();
    P::vdecodeDeviceMAC(frame.payload, deviceID);
    P::VPayloadReader reader(frame.payload);
    while (reader.ok())
        reader.text(P::nameFieldSize);
}
/** A service without sockets that knows one device (192.0.2.20, id 0x02005e10002a) and follows its reports. */
class VFollowingListener : public VCastorinDSPServiceListener
{
public:
    void VDSPDataUpdated(int64_t, const VDSPParameterID&, uint32_t) override {}
    void VisDSPDeviceSubscribed(int64_t, bool& subscribed) override { subscribed = true; }
};

VCastorinService& vservice()
{
    static VFollowingListener listener;
    static VCastorinService service { VCastorinServiceSettings {} };
    static const bool prepared = [] {
        VCastorinDeviceID record;
        const uint8_t mac[6] = { 0x02, 0x00, 0x5e, 0x10, 0x00, 0x2a };
        const uint8_t address[4] = { 192, 0, 2, 20 };
        record.VsetMAC(mac);
        record.VsetIP(address);
        VCastorinFrame info;
        info.cpuCode = P::cpuDeviceInfoReply;
        info.payload = P::vencodeDeviceInfo(record);
        const auto bytes = info.VencodeFrame();
        service.VdatagramReceived(10002, static_cast<const uint8_t*>(bytes.getData()), bytes.getSize(), "192.0.2.20", 10002);
        // Its heartbeat from the address it gave confirms it.
        VCastorinFrame beat;
        beat.cpuCode = P::cpuHeartbeat;
        beat.payload.append(mac, sizeof(mac));
        beat.payload.append("\0\0", 2);
        const auto beatBytes = beat.VencodeFrame();
        service.VdatagramReceived(10003, static_cast<const uint8_t*>(beatBytes.getData()), beatBytes.getSize(), "192.0.2.20", 10002);
        if (service.VgetKnownAddress(0x02005e10002aLL) != "192.0.2.20")
            std::abort();
        service.VaddMessageFilterDevice(0x02005e10002aLL);
        service.VaddDSPListener(&listener);
        return true;
    }();
    (void) prepared;
    return service;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const int port : { 10002, 10003, 10006 })
        vservice().VdatagramReceived(port, data, size, "192.0.2.20", 10002);

    VCastorinFrame frame;
    if (VCastorinFrame::VdecodeDatagram(data, size, frame) == VCastorinFrame::Result::complete)
    {
        const auto encoded = frame.VencodeFrame();
        if (encoded.getSize() != size || std::memcmp(encoded.getData(), data, size) != 0)
            std::abort();
        vreadPayload(frame);
    }

    size_t offset = 0;
    while (offset < size)
    {
        size_t used = 0;
        if (VCastorinFrame::VdecodeStream(data + offset, size - offset, frame, used) != VCastorinFrame::Result::complete)
            break;
        if (used == 0 || used > size - offset)
            std::abort();
        vreadPayload(frame);
        offset += used;
    }
    return 0;
}
