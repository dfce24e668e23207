#include "identities/VDSP3rdPartyParameterID.h"
#include "net/V3rdPartyReplyReader.h"
#include "net/VIP232DeviceID.h"
#include "net/VIP232Messages.h"
#include "net/VIP232Service.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// libFuzzer target over the readers of what serial bridges and 3rd-party devices send. The first byte chooses:
// - even: a serial-bridge datagram, given to the bridge service as its UDP server would (decode, answer
//   payloads, the bound on bridges, the listener call) and to the datagram decoder, whose accepted input must
//   encode back to exactly its own bytes;
// - odd: a 3rd-party TCP stream. The next bytes choose the identity's framing, checksum, value coding and
//   expected reply (as a project file may hold any of them) and the size of the pieces the stream arrives in;
//   the rest is the stream, cut into replies by the reply reader of a read and of a write's answer. A reply
//   never outgrows the identity's expected length, and every complete reply is checked for its value in a block
//   of exactly its size, so that a read past its end is caught; a value taken is one its format writes (no
//   hex in a decimal field, no base-96 digit outside its alphabet).

namespace
{
constexpr size_t vsettingsSize = 13;

class VCheckingListener : public VIP232DeviceServiceListener
{
public:
    void VIP232DeviceReplyReceived(int64_t deviceID, const VIP232DeviceID* record, bool online) override
    {
        if (record == nullptr || ! online || record->VgetID() != deviceID || (deviceID >> 48) != 0)
            std::abort();
    }
};

VIP232ServiceSettings vbridgeSettings()
{
    VIP232ServiceSettings settings;
    settings.maxBridges = 64;
    return settings;
}

/** A service without sockets: nothing is started, the datagrams are handed to it directly. */
VIP232Service& vbridgeService()
{
    static VCheckingListener listener;
    static VIP232Service service { vbridgeSettings() };
    static const bool registered = (service.VaddDeviceListener(&listener), true);
    (void) registered;
    return service;
}

void vfuzzBridge(const uint8_t* data, size_t size)
{
    vbridgeService().VdatagramReceived(VIP232Protocol::port, data, size, "192.0.2.30", VIP232Protocol::port);
    uint8_t command = 0;
    juce::MemoryBlock payload;
    if (! VIP232Protocol::vdecodeDatagram(data, size, command, payload))
        return;
    const auto encoded = VIP232Protocol::vencodeDatagram(command, payload);
    if (encoded.getSize() != size || std::memcmp(encoded.getData(), data, size) != 0)
        std::abort();
    VIP232DeviceID record;
    uint8_t status = 0;
    VIP232Protocol::vdecodeAnswer(static_cast<const uint8_t*>(payload.getData()), payload.getSize(), record);
    VIP232Protocol::vdecodeSettingsAnswer(static_cast<const uint8_t*>(payload.getData()), payload.getSize(), status, record);
}

juce::String vhexText(const uint8_t* bytes, size_t size)
{
    juce::String text;
    for (size_t index = 0; index < size; ++index)
        text << (index > 0 ? " " : "") << juce::String::toHexString(bytes[index]);
    return text;
}

/** A value taken from a reply is one its format writes: a binary or base-96 field is exactly the value's own
    bytes, a decimal field holds only a sign, digits and a point. */
void vcheckTakenValue(const VDSP3rdPartyParameterID& identity, const uint8_t* reply, size_t size, int32_t value)
{
    const int64_t replySize = static_cast<int64_t>(size);
    const int64_t start = identity.VgetReplyValueStart();
    int64_t length = identity.VgetReplyValueLength();
    // A decimal field is cut where its reply ends, as the reply's value is taken.
    if (identity.VgetValueFormat() == VDSP3rdPartyParameterID::decimalValue && start - 1 + length + identity.VgetEndLength() > replySize)
        length = replySize - identity.VgetEndLength() - (start - 1);
    if (start < 1 || length < 1 || start - 1 + length > replySize)
        std::abort();
    const auto* field = reply + (start - 1);
    if (identity.VgetValueFormat() == VDSP3rdPartyParameterID::decimalValue)
    {
        for (int64_t index = 0; index < length && field[index] != 0; ++index)
            if (std::strchr("-0123456789.", field[index]) == nullptr)
                std::abort();
        return;
    }
    uint8_t written[256] = {};
    if (length > static_cast<int64_t>(sizeof(written))
        || ! identity.VencodeValue(identity.VgetValueFormat(), written, static_cast<int32_t>(length), value)
        || std::memcmp(written, field, static_cast<size_t>(length)) != 0)
        std::abort();
}

void vcheckReply(const VDSP3rdPartyParameterID& identity, const V3rdPartyReplyReader& reader, size_t limit)
{
    if (reader.VgetReplySize() > limit || reader.VgetReplySize() > V3rdPartyReplyReader::maxReplySize)
        std::abort();
    if (! reader.VisComplete())
        return;
    juce::HeapBlock<uint8_t> exact(reader.VgetReplySize() > 0 ? reader.VgetReplySize() : 1);
    std::memcpy(exact.get(), reader.VgetReply(), reader.VgetReplySize());
    int32_t value = 0;
    if (identity.VcheckReplyAndGetValue(exact.get(), reader.VgetReplySize(), value))
        vcheckTakenValue(identity, exact.get(), reader.VgetReplySize(), value);
}

void vfeed(const VDSP3rdPartyParameterID& identity, V3rdPartyReplyReader& reader, const uint8_t* stream, size_t size,
           size_t piece, size_t limit)
{
    size_t offset = 0;
    int replies = 0;
    while (offset < size && replies < 16)
    {
        const auto length = piece < size - offset ? piece : size - offset;
        const auto used = reader.VaddBytes(stream + offset, length);
        if (used > length)
            std::abort();
        offset += used;
        if (reader.VgetState() == V3rdPartyReplyReader::State::collecting)
            continue;
        vcheckReply(identity, reader, limit);
        if (reader.VgetState() != V3rdPartyReplyReader::State::complete)
            return;
        reader.Vrestart();   // the next reply, as the service does after one that did not check
        ++replies;
    }
    vcheckReply(identity, reader, limit);
}

void vfuzz3rdPartyStream(const uint8_t* data, size_t size)
{
    if (size < vsettingsSize)
        return;
    const auto* settings = data;
    const size_t expectedLength = settings[11] % 64;
    if (size < vsettingsSize + expectedLength)
        return;
    const auto* expected = data + vsettingsSize;
    const auto* stream = expected + expectedLength;
    const auto streamSize = size - vsettingsSize - expectedLength;
    const size_t piece = 1 + settings[12] % 16;

    juce::XmlElement element("THIRD_PARTY_CONTROL");
    element.setAttribute("READ_ENABLE", "TRUE");
    element.setAttribute("STRING_FORMAT", 1);
    element.setAttribute("VALUE_FORMAT", settings[0] % 7);
    element.setAttribute("CHECK_SUM", settings[1] % 5);
    element.setAttribute("CHECK_SUM_START", static_cast<int8_t>(settings[2]));
    element.setAttribute("CHECK_SUM_LENGTH", static_cast<int8_t>(settings[3]));
    element.setAttribute("START_TYPE", settings[4] % 2);
    element.setAttribute("START_RAW", settings[5]);
    element.setAttribute("END_TYPE", settings[6] % 5);
    element.setAttribute("END_RAW", settings[7]);
    element.setAttribute("READ_RESULT_VALUE_START", static_cast<int8_t>(settings[8]));
    element.setAttribute("READ_RESULT_VALUE_LENGTH", static_cast<int8_t>(settings[9]));
    element.setAttribute("DSP_DECIMAL", settings[10] % 6);
    element.setAttribute("READ_RAW", "01");
    element.setAttribute("READ_RESULT_RAW", vhexText(expected, expectedLength));
    VDSP3rdPartyParameterID identity;
    identity.VloadXML(element);

    V3rdPartyReplyReader reply(identity);
    vfeed(identity, reply, stream, streamSize, piece, identity.VgetReplyBytes().getSize());
    auto answer = V3rdPartyReplyReader::VforWriteAnswer(identity, 100);
    vfeed(identity, answer, stream, streamSize, piece, 100);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if ((data[0] & 1) == 0)
        vfuzzBridge(data + 1, size - 1);
    else
        vfuzz3rdPartyStream(data + 1, size - 1);
    return 0;
}
