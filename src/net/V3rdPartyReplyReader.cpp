#include "net/V3rdPartyReplyReader.h"

#include "identities/VDSP3rdPartyParameterID.h"

namespace
{
using Identity = VDSP3rdPartyParameterID;

bool visBinaryValue(int32_t valueFormat) noexcept
{
    return valueFormat >= Identity::int32Value && valueFormat <= Identity::base96Value;
}
} // namespace

V3rdPartyReplyReader::V3rdPartyReplyReader(const VDSP3rdPartyParameterID& identity)
{
    bool hasEndByte = false;
    identity.VgetReplyFraming(hasEndByte, endByte);
    const size_t expectedLength = identity.VgetReplyText().isNotEmpty() ? identity.VgetReplyBytes().getSize() : 0;

    hasStartByte = identity.VgetStartLength() > 0;
    startByte = identity.VgetStartByte();
    endFramed = hasEndByte && (expectedLength == 0 || ! visBinaryValue(identity.VgetValueFormat()));
    limit = juce::jmin(expectedLength, maxReplySize);

    // A sum checksum may take the end byte's value: an end byte ends the reply only past its field.
    const auto kind = identity.VgetChecksumKind();
    if ((kind == Identity::sumFromFirstByte || kind == Identity::sumAfterStartByte) && identity.VgetChecksumStart() > 0
        && identity.VgetChecksumLength() > 0)
        endAllowedFrom = static_cast<size_t>(identity.VgetChecksumStart()) + static_cast<size_t>(identity.VgetChecksumLength());

    vreserve();
}

V3rdPartyReplyReader V3rdPartyReplyReader::VforWriteAnswer(const VDSP3rdPartyParameterID& identity, size_t limit)
{
    V3rdPartyReplyReader reader;
    bool hasEndByte = false;
    identity.VgetReplyFraming(hasEndByte, reader.endByte);
    reader.endFramed = hasEndByte;
    reader.limit = hasEndByte ? juce::jmin(limit, maxReplySize) : 0;
    reader.vreserve();
    return reader;
}

void V3rdPartyReplyReader::vreserve()
{
    if (limit == 0)
        state = State::noLayout;
    else
        reply.setSize(limit, true);
}

size_t V3rdPartyReplyReader::VaddBytes(const uint8_t* data, size_t size)
{
    size_t used = 0;
    auto* bytes = static_cast<uint8_t*>(reply.getData());
    while (used < size && state == State::collecting)
    {
        const auto byte = data[used++];
        if (received == 0 && hasStartByte && byte != startByte)
        {
            if (++dropped > maxDroppedBytes)
                state = State::overLong;
            continue;
        }
        bytes[received++] = byte;
        if (endFramed && byte == endByte && received >= endAllowedFrom)
            state = State::complete;
        else if (! endFramed && received == limit)
            state = State::complete;
        else if (received == limit)
            state = State::overLong;
    }
    return used;
}

void V3rdPartyReplyReader::Vrestart()
{
    received = 0;
    dropped = 0;
    state = limit == 0 ? State::noLayout : State::collecting;
}
