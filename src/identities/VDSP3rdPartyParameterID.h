#pragma once

#include "identities/VDSPParameterID.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

/** One value of a device the console does not know (THIRD_PARTY_CONTROL, read also as 3RD_PARTY_CONTROL),
    reached at an IP address and port over TCP or UDP and driven by command texts the installer types: a write
    command carries the value at a fixed byte position, a read command asks for it, and the reply must match an
    expected reply from which the value is taken at a fixed position.

    The identity holds the settings, the byte forms of the three texts (start byte, the parsed bytes, the end
    bytes; a checksum applied when one is chosen), its keys and a device id. Byte positions count from 1 at
    the first byte of the complete command; -1 means not set.

    Keys: the 64-bit key is vgetParameterKey64 of the read bytes (of the write bytes when there are none), the
    32-bit key vgetParameterKey32 of the read bytes; the device id, computed with the 64-bit key, groups the
    identities of one device in the proxy manager: a tag byte (0x3F) in bits 56-63, the IPv4 value of the
    address in bits 16-47 and the port in bits 0-15, so two devices never share it unless address and port
    agree. It is never stored.

    The command, reply and value operations only read the identity and write into what the caller passes, so
    the service and proxy threads may use the proxy's own copy while the GUI edits the control's copy. Owned
    and used as every VDSPParameterID. */
class VDSP3rdPartyParameterID : public VDSPParameterID
{
public:
    static constexpr const char* elementName = "THIRD_PARTY_CONTROL";
    static constexpr const char* olderElementName = "3RD_PARTY_CONTROL";
    static constexpr uint32_t notComputed32 = 0xFFFFFFFFu;
    static constexpr uint64_t deviceIDTag = 0x3F;
    /** The longest command text (UTF-8 bytes) that is turned into bytes. */
    static constexpr int32_t maximumTextBytes = 1024;

    // Settings, as the 3rd-party control dialog offers them.
    enum Transport : int32_t { tcp = 0, udp = 1 };
    enum TextFormat : int32_t { asciiText = 0, hexBlank = 1, hexComma = 2, decimalBlank = 3, decimalComma = 4 };
    enum ValueFormat : int32_t { decimalValue = 1, int32Value = 2, uint16Value = 3, int8Value = 4, base96Value = 5 };
    enum EndType : int32_t { noEnd = 0, endCR = 1, endLF = 2, endCRLF = 3, endCustom = 4 };
    enum ChecksumKind : int32_t { noChecksum = 0, sumFromFirstByte = 1, sumAfterStartByte = 2, processorChecksum = 3 };
    enum TestState : int32_t { testIdle = 0, testRunning = 1, testPassed = 2, testFailed = 3 };

    VDSP3rdPartyParameterID() = default;

    /** Reads the attributes, then rebuilds the three byte blocks; keys and device id stay. Always true. */
    bool VloadDSPParamXMLAttribute(const juce::XmlElement& element) override;
    bool VwriteXML(juce::OutputStream& stream) const override;
    bool VwriteXMLAttribute(juce::OutputStream& stream) const override;

    /** Another 3rd-party identity with the same 64-bit key (computed where it is not yet). */
    bool VisEqual(const VDSPParameterID& other) const override;
    /** Another 3rd-party identity with the same address text (the port is not compared). */
    bool VisSameDevice(const VDSPParameterID& other) const override;
    /** Every field, the three byte blocks, both keys and the device id, from another 3rd-party identity. */
    void VcopyFrom(const VDSPParameterID& other) override;

    /** The device id as last computed (0 until the 64-bit key has been computed once). */
    int64_t VgetDevicePhysicalID() const override { return deviceID; }

    int64_t VgetKey64() const override;
    int64_t VcomputeKey64() override;
    uint32_t VgetKey32() const override;
    uint32_t VcomputeKey32() override;

    /** The device id of an address text and port. */
    static int64_t VmakeDeviceID(const juce::String& addressText, uint32_t port);

    // --- command bytes ------------------------------------------------------------------------------
    /** Turns a command text into its complete byte form (start byte, bytes, end bytes, checksum). An empty
        text gives an empty block. False, with the block as it was, for a text over 1024 bytes, a number out of
        0..255 or an unknown text format; when only the checksum is refused the block is in place. With
        keepTokens the tokens (or characters) of the text are listed. */
    bool VparseCommandText(const juce::String& text, juce::MemoryBlock& bytes, juce::StringArray& tokens,
                           bool keepTokens) const;
    /** Rebuilds the write, read and reply bytes from their texts; false when one was refused. */
    bool VrebuildAllBytes();
    bool VrebuildWriteBytes();
    bool VrebuildReadBytes();
    bool VrebuildReplyBytes();

    /** Puts the checksum into a complete command; false when the block cannot take it. */
    bool VapplyChecksum(juce::MemoryBlock& command) const;
    /** Whether a reply carries a valid checksum (always for no checksum). */
    bool VcheckReplyChecksum(const uint8_t* reply, size_t size) const;
    /** Whether a reply holds the expected reply's bytes outside the checksum and value fields. */
    bool VmatchExpectedReply(const uint8_t* reply, size_t size) const;

    /** A value from its bytes in a value format; false for a wrong length, an unknown format, bytes the format
        does not write (decimal text other than an optional "-", digits and, with decimals, a "." and at most
        that many digits; a base-96 digit outside 0x20 to 0x7F) or a value beyond 32 bits. */
    bool VdecodeValue(int32_t format, const uint8_t* bytes, int32_t length, int32_t& value) const;
    /** A value into its bytes in a value format; false for a wrong length, an unknown format or a value the
        field cannot hold as the device reads it (decimal text longer than the field, 16 bits outside 0 to 65535,
        8 bits outside -128 to 127, base-96 digits negative or too many for the field). */
    bool VencodeValue(int32_t format, uint8_t* position, int32_t length, int32_t value) const;

    /** The write command with the value in place and the checksum applied; false, with the command as typed
        and the fault, for a value its field cannot hold (nothing is ever cut to fit), a typed text holding the
        command's end byte (0x0D with a CR end, the pair with CR+LF) before its end (outside the value and
        checksum fields) or a checksum that does not fit. */
    bool VbuildWriteCommand(juce::MemoryBlock& command, int32_t value, juce::String& fault) const;
    /** The write (as typed) and read commands with the checksum applied; false, with the fault, as above. */
    bool VgetWriteCommand(juce::MemoryBlock& command, juce::String& fault) const;
    bool VgetReadCommand(juce::MemoryBlock& command, juce::String& fault) const;
    bool VgetWriteCommand(juce::MemoryBlock& command) const;
    bool VgetReadCommand(juce::MemoryBlock& command) const;
    /** The reply's expected length (0 without a reply text), with the block enlarged to hold it, and its end
        byte. Always true. */
    bool VgetReplyFraming(juce::MemoryBlock& block, int32_t& expectedLength, bool& hasEndByte, uint8_t& endByte) const;
    bool VgetReplyFraming(bool& hasEndByte, uint8_t& endByte) const;
    /** Checks a reply (a device's bytes: anything may arrive) and takes its value out of it. */
    bool VcheckReplyAndGetValue(const void* reply, size_t size, int32_t& value) const;

    // --- value conversions ----------------------------------------------------------------------------
    double VconvertDSPToDisplayValue(int32_t value) const;
    /** floor(x 10^d + 0.5) (d = decimals 1..4, else 0), saturated to 32 bits. */
    int32_t VconvertDisplayToDSPValue(double displayValue) const;
    /** As VconvertDisplayToDSPValue for the decimal value format, floor(x + 0.5) for the others. */
    int32_t VconvertTypedToDSPValue(double typedValue) const;
    juce::String VgetDSPValueText(int32_t value) const;
    juce::String VgetDSPValueTextByFormat(int32_t value) const;
    /** cmin + (v - dmin)(cmax - cmin)/(dmax - dmin), truncating; cmin when the device limits are equal. */
    int64_t VconvertDSPToControlValue(int64_t controlMax, int64_t controlMin, int32_t value) const;
    /** dmin + (dmax - dmin)(p - cmin)/(cmax - cmin), truncating and saturated to 32 bits; dmin when the
        control limits are equal. */
    int64_t VconvertControlToDSPValue(int64_t controlMax, int64_t controlMin, int64_t position) const;
    juce::String VgetControlPositionText(juce::String& text, int64_t controlMax, int64_t controlMin,
                                         int32_t value) const;

    /** Ranges the dialog offers (positions 1-based over the complete command); false when there is none. */
    bool VgetWriteValueRange(int32_t& first, int32_t& last, int32_t& minimumLength, int32_t& maximumLength) const;
    bool VgetReplyValueRange(int32_t& first, int32_t& last, int32_t& minimumLength, int32_t& maximumLength) const;
    bool VgetChecksumRange(int32_t& first, int32_t& last, int32_t& minimumLength, int32_t& maximumLength) const;
    /** start + length - 1 <= block size (and start >= 1, length >= 0). */
    static bool VrangeFits(const juce::MemoryBlock& block, int32_t start, int32_t length) noexcept;

    // --- setters of the 3rd-party control dialog: false only when refused; changed set when stored ------
    bool VsetWriteText(const juce::String& text, bool& changed);
    bool VsetReadText(const juce::String& text, bool& changed);
    bool VsetReplyText(const juce::String& text, bool& changed);
    bool VsetStringFormat(int32_t format, bool& changed);
    bool VsetValueFormat(int32_t format, bool& changed);
    bool VsetChecksumKind(int32_t kind, bool& changed);
    bool VsetStartType(int32_t type, bool& changed);
    bool VsetEndType(int32_t type, bool& changed);
    bool VsetCustomStartByte(uint8_t byte, bool& changed);
    bool VsetCustomEndByte(uint8_t byte, bool& changed);
    bool VsetChecksumStart(int32_t start, bool& changed);
    bool VsetChecksumLength(int32_t length, bool& changed);
    bool VsetWriteEnabled(bool enabled, bool& changed);
    bool VsetReadEnabled(bool enabled, bool& changed);
    bool VsetWriteValueStart(int32_t start, bool& changed);
    bool VsetWriteValueLength(int32_t length, bool& changed);
    bool VsetReplyValueStart(int32_t start, bool& changed);
    bool VsetReplyValueLength(int32_t length, bool& changed);
    bool VsetDSPDecimal(int32_t decimals, bool& changed);
    bool VsetDSPMin(int32_t minimum, bool& changed);
    bool VsetDSPMax(int32_t maximum, bool& changed);
    bool VsetDSPUnit(const juce::String& unit, bool& changed);

    void VsetIP(const juce::String& addressText) { address = addressText; }
    void VsetPort(uint32_t newPort) noexcept { port = newPort; }
    void VsetTransport(int32_t newTransport) noexcept { transport = newTransport; }
    void VsetTCPKeep(bool keep) noexcept { tcpKeep = keep; }
    void VsetPeriodicRead(bool periodic) noexcept { periodicRead = periodic; }

    const juce::String& VgetIP() const noexcept { return address; }
    uint32_t VgetPort() const noexcept { return port; }
    int32_t VgetTransport() const noexcept { return transport; }
    bool VisTCPKeep() const noexcept { return tcpKeep; }
    bool VisPeriodicRead() const noexcept { return periodicRead; }
    bool VisWriteEnabled() const noexcept { return writeEnabled; }
    bool VisReadEnabled() const noexcept { return readEnabled; }
    int32_t VgetChecksumKind() const noexcept { return checksumKind; }
    int32_t VgetStringFormat() const noexcept { return stringFormat; }
    int32_t VgetValueFormat() const noexcept { return valueFormat; }
    int32_t VgetStartType() const noexcept { return startType; }
    int32_t VgetEndType() const noexcept { return endType; }
    int32_t VgetDSPMax() const noexcept { return dspMax; }
    int32_t VgetDSPMin() const noexcept { return dspMin; }
    int32_t VgetDSPDecimal() const noexcept { return decimals; }
    const juce::String& VgetDSPUnit() const noexcept { return unit; }
    uint8_t VgetStartByte() const noexcept { return startByte; }
    uint8_t VgetEndByte() const noexcept { return endByte; }
    uint8_t VgetCustomStartByte() const noexcept { return customStartByte; }
    uint8_t VgetCustomEndByte() const noexcept { return customEndByte; }
    int32_t VgetStartLength() const noexcept { return startLength; }
    int32_t VgetEndLength() const noexcept { return endLength; }
    int32_t VgetChecksumStart() const noexcept { return checksumStart; }
    int32_t VgetChecksumLength() const noexcept { return checksumLength; }
    int32_t VgetWriteValueStart() const noexcept { return writeValueStart; }
    int32_t VgetWriteValueLength() const noexcept { return writeValueLength; }
    int32_t VgetReplyValueStart() const noexcept { return replyValueStart; }
    int32_t VgetReplyValueLength() const noexcept { return replyValueLength; }
    const juce::String& VgetWriteText() const noexcept { return writeText; }
    const juce::String& VgetReadText() const noexcept { return readText; }
    const juce::String& VgetReplyText() const noexcept { return replyText; }
    const juce::MemoryBlock& VgetWriteBytes() const noexcept { return writeBytes; }
    const juce::MemoryBlock& VgetReadBytes() const noexcept { return readBytes; }
    const juce::MemoryBlock& VgetReplyBytes() const noexcept { return replyBytes; }

    /** What the last test sent and received, and the outcome of a connection test. A test thread writes them
        while the message thread reads them, so the buffers are copied in and out under a lock of their own
        and the state is atomic; none of them is copied by VcopyFrom. */
    juce::MemoryBlock VgetLastSentBytes() const;
    juce::MemoryBlock VgetLastReceivedBytes() const;
    void VsetLastSentBytes(const juce::MemoryBlock& bytes);
    void VsetLastReceivedBytes(const juce::MemoryBlock& bytes);
    /** Empties both buffers at once. */
    void VclearTestBuffers();
    int32_t VgetTestState() const noexcept { return testState.load(); }
    void VsetTestState(int32_t state) noexcept { testState.store(state); }

private:
    /** Start and end framing from the settings. */
    void vderiveFraming();
    /** Resets a value range that no longer lies within its block. */
    static void vresetRangeThatDoesNotFit(const juce::MemoryBlock& block, int32_t& start, int32_t& length);
    /** The block of the source bytes of the 64-bit key. */
    const juce::MemoryBlock& vkeySource() const noexcept;
    /** The 1-based checksum field, or false when the kind has none or it does not fit n bytes. */
    bool vchecksumField(size_t size, int32_t& fieldStart, int32_t& fieldLength) const;
    /** Where a complete command holds its end bytes before its end (from 1), outside the value field given and
        the checksum field; 0 when nowhere. */
    int32_t vfindEarlyEndBytes(const juce::MemoryBlock& command, int32_t valueStart, int32_t valueLength) const;
    /** False, with the fault, when vfindEarlyEndBytes finds them. */
    bool vcheckTypedFraming(const juce::MemoryBlock& command, int32_t valueStart, int32_t valueLength,
                            juce::String& fault) const;

    juce::String address;
    uint32_t port = 0;
    int32_t transport = tcp;
    bool tcpKeep = true;
    bool periodicRead = true;
    mutable uint32_t key32 = notComputed32;
    mutable int64_t deviceID = 0;
    bool writeEnabled = true;
    bool readEnabled = false;
    int32_t checksumKind = noChecksum;
    int32_t stringFormat = asciiText;
    int32_t valueFormat = 0;
    int32_t startType = 0;
    int32_t endType = noEnd;
    int32_t dspMax = 1;
    int32_t dspMin = 0;
    int32_t decimals = 0;
    juce::String unit;
    uint8_t startByte = 0;
    uint8_t endByte = 0;
    uint8_t customStartByte = 0;
    uint8_t customEndByte = 0;
    int32_t startLength = 0;
    int32_t endLength = 0;
    int32_t checksumStart = -1;
    int32_t checksumLength = -1;
    int32_t writeValueStart = -1;
    int32_t writeValueLength = -1;
    int32_t replyValueStart = -1;
    int32_t replyValueLength = -1;
    juce::String writeText;
    juce::String readText;
    juce::String replyText;
    juce::MemoryBlock writeBytes;
    juce::MemoryBlock readBytes;
    juce::MemoryBlock replyBytes;
    juce::CriticalSection testBufferLock;
    juce::MemoryBlock lastSentBytes;
    juce::MemoryBlock lastReceivedBytes;
    std::atomic<int32_t> testState { testIdle };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSP3rdPartyParameterID)
};
