#include "core/resources/VNamedResource.h"
#include "core/util/VDocumentTextParser.h"
#include "identities/VDSPGenericParameterID.h"
#include "net/VGenericMessageCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// libFuzzer target over the generic protocols' reply parser, which takes every byte a 3rd-party device (or
// anyone on its network) sends to the console's generic UDP servers and TCP connections. The first input byte
// chooses one of the ten protocols of the embedded library, the second the reply message expected (0: none,
// as on a UDP server); the rest is read as one frame (a datagram) against it, and as a stream of frames the way
// a TCP connection is read. Nothing may read outside the input, no read may ask for more than the
// protocol's MAX_LENGTH, a frame read is one the codec writes, and a fixed-length frame read from the stream is
// followed by the next frame or nothing.

namespace
{
struct VLibrary
{
    VLibrary()
    {
        int32_t size = 0;
        const auto* bytes = vgetNamedResource("VorlanGenericProtocolConf_xml", size);
        const auto document = bytes != nullptr ? vparseDocumentBytes(bytes, static_cast<size_t>(size)) : nullptr;
        if (document == nullptr)
            std::abort();
        for (const auto* library : document->getChildWithTagNameIterator("LIBRARY"))
            for (const auto* element : library->getChildWithTagNameIterator("DEFINITION"))
            {
                auto protocol = std::make_unique<VGenericProtocolDefinition>();
                if (protocol->VloadXML(element) != 0)
                    protocols.push_back(std::move(protocol));
            }
        if (protocols.size() != 10)
            std::abort();
        for (const auto& protocol : protocols)
        {
            auto identity = std::make_unique<VDSPGenericParameterID>();
            identity->VsetIP("192.0.2.20");
            protocol->VinitKeyAttributes(*identity);
            protocol->VfillDeviceAttributes(*identity);
            templates.push_back(std::move(identity));
        }
    }

    std::vector<std::unique_ptr<VGenericProtocolDefinition>> protocols;
    std::vector<std::unique_ptr<VDSPGenericParameterID>> templates;
};

const VLibrary& vlibrary()
{
    static const VLibrary library;
    return library;
}

/** Whether a message has one written form per value: every field of a fixed size, binary or decimal without
    decimals (hex digits come in either case, a decimal with decimals may have fewer), no argument fields (a
    reply does not read them), and no checksum in hex digits. */
bool vhasOneForm(const VGenericMessage& message)
{
    if (message.VgetProtocol().VgetFraming().checksumType == VGenericFraming::asciiHexSum8Checksum)
        return false;
    for (const auto& field : message.VgetFields())
    {
        if (field.kind == VGenericField::constantField)
            continue;
        const bool fixedBinary = field.format == VGenericField::binaryFormat;
        const bool fixedDecimal = field.format == VGenericField::decimalFormat && field.size > 0 && field.decimals == 0;
        if (field.kind == VGenericField::argumentField || ! (fixedBinary || fixedDecimal))
            return false;
    }
    return true;
}

/** A frame read is one the codec writes: built again from what was read it is, where the message has one written
    form, the same bytes (a "+", a blank or "-0" in a decimal field is not a form of a number). */
void vcheckReadAsWritten(const VGenericMessage& message, const VDSPGenericParameterID& parsed,
                         const VDSPGenericParameterID& identityTemplate, bool hasValue, int32_t value, const uint8_t* data,
                         size_t size)
{
    if (! vhasOneForm(message))
        return;
    juce::MemoryBlock rebuilt;
    juce::String fault;
    if (! VGenericMessageCodec::VbuildFrame(message, parsed, &identityTemplate, {}, hasValue ? juce::var(value) : juce::var(),
                                            rebuilt, fault)
        || rebuilt.getSize() != size || std::memcmp(rebuilt.getData(), data, size) != 0)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const auto& library = vlibrary();
    const auto which = data[0] % library.protocols.size();
    const auto& protocol = *library.protocols[which];
    const auto& identityTemplate = *library.templates[which];
    const auto& messages = protocol.VgetMessages();
    const VGenericMessage* expected = data[1] == 0 ? nullptr : messages[(data[1] - 1u) % messages.size()].get();
    const auto* frame = data + 2;
    const auto frameSize = size - 2;

    // The datagram: an exact copy of the frame on the heap, so that a read past its end is caught.
    std::vector<uint8_t> datagram(frame, frame + frameSize);
    VDSPGenericParameterID parsed;
    int32_t value = 0;
    bool hasValue = false;
    juce::String fault;
    const auto* message = VGenericMessageCodec::VparseFrame(protocol, expected, datagram.data(), datagram.size(),
                                                            &identityTemplate, identityTemplate, parsed, value, hasValue,
                                                            fault);
    if (message != nullptr)
    {
        parsed.VcomputeKey64();
        if (hasValue != message->VhasValueField())
            std::abort();
        vcheckReadAsWritten(*message, parsed, identityTemplate, hasValue, value, datagram.data(), datagram.size());
    }
    else if (fault.isEmpty())
        std::abort();

    // The stream: frames one after another, as a kept TCP connection delivers them.
    size_t position = 0;
    const auto maxLength = static_cast<size_t>(protocol.VgetFraming().maxLength);
    const VGenericMessageCodec::ByteReader reader = [&](void* out, size_t count) {
        if (count > maxLength)
            std::abort();
        if (position + count > frameSize)
            return false;
        std::memcpy(out, frame + position, count);
        position += count;
        return true;
    };
    // All of the input has arrived at once, as a reply with the bytes after it does.
    const VGenericMessageCodec::ArrivedPeeker arrived = [&](void* out, size_t count) {
        const auto copied = count < frameSize - position ? count : frameSize - position;
        std::memcpy(out, frame + position, copied);
        return copied;
    };
    const auto& framing = protocol.VgetFraming();
    const auto startSize = framing.startBytes.getSize();
    for (int frames = 0; frames < 64; ++frames)
    {
        juce::MemoryBlock read;
        if (! VGenericMessageCodec::VreadStreamFrame(framing, expected, reader, read, fault, arrived))
            break;
        if (read.getSize() > maxLength)
            std::abort();
        // A fixed-length frame is one only when what arrived with it begins the next frame (or nothing does).
        const auto rest = frameSize - position;
        if (framing.frameType == VGenericFraming::fixedLengthFrame && rest > 0
            && (startSize > 0 ? std::memcmp(frame + position, framing.startBytes.getData(), rest < startSize ? rest : startSize) != 0
                              : rest < read.getSize()))
            std::abort();
        VGenericMessageCodec::VparseFrame(protocol, expected, static_cast<const uint8_t*>(read.getData()), read.getSize(),
                                          &identityTemplate, identityTemplate, parsed, value, hasValue, fault);
    }
    return 0;
}
