#include "devices/VCastorinDeviceID.h"
#include "net/VCastorinFrame.h"
#include "net/VCastorinMessages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// libFuzzer target over the device protocol's frame parser and the payload readers behind it, which take
// every datagram and TCP stream a device (or anyone on the network) sends. The input is read both as one
// datagram and as a stream of frames. A frame that decodes must encode back to exactly its own bytes, and
// its payload goes through the readers the console applies to it (device information, parameter report,
// the device id of heartbeats); none may read outside its block.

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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
