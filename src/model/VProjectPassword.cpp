#include "model/VProjectPassword.h"

#include <juce_cryptography/juce_cryptography.h>

#include <array>
#include <cstring>
#include <exception>
#include <random>

namespace
{
constexpr size_t vblockSize = 64; // SHA-256's block, the HMAC key size
constexpr size_t vhashSize = 32;  // SHA-256's digest, the derived key size
constexpr size_t vsaltSize = 16;
constexpr size_t vminimumSaltSize = 8;
constexpr size_t vmaximumSaltSize = 64;
constexpr size_t vshortMessageSize = vmaximumSaltSize + 4;

using VDigest = std::array<uint8_t, vhashSize>;

VDigest vsha256(const void* data, size_t size)
{
    VDigest digest {};
    const auto raw = juce::SHA256(data, size).getRawData();
    std::memcpy(digest.data(), raw.getData(), vhashSize);
    return digest;
}

/** HMAC-SHA256 with a key fixed once: the padded inner and outer keys are kept, and every message is hashed
    behind them. */
class VHmacSha256
{
public:
    explicit VHmacSha256(const juce::MemoryBlock& key)
    {
        std::array<uint8_t, vblockSize> paddedKey {};
        if (key.getSize() > vblockSize)
        {
            const auto shortened = vsha256(key.getData(), key.getSize());
            std::memcpy(paddedKey.data(), shortened.data(), shortened.size());
        }
        else if (key.getSize() > 0)
        {
            std::memcpy(paddedKey.data(), key.getData(), key.getSize());
        }
        for (size_t index = 0; index < vblockSize; ++index)
        {
            innerKey[index] = static_cast<uint8_t>(paddedKey[index] ^ 0x36u);
            outerKey[index] = static_cast<uint8_t>(paddedKey[index] ^ 0x5Cu);
        }
        // The key bytes are the password's: they do not stay on the stack.
        juce::zeromem(paddedKey.data(), paddedKey.size());
    }

    ~VHmacSha256()
    {
        juce::zeromem(innerKey.data(), innerKey.size());
        juce::zeromem(outerKey.data(), outerKey.size());
    }

    VDigest VsignMessage(const void* message, size_t size) const
    {
        // The messages of a derivation (a salt and a block number, then digests) fit a buffer on the stack.
        std::array<uint8_t, vblockSize + vshortMessageSize> shortInner {};
        juce::HeapBlock<uint8_t> longInner;
        uint8_t* inner = shortInner.data();
        if (size > vshortMessageSize)
        {
            longInner.malloc(vblockSize + size);
            inner = longInner.get();
        }
        std::memcpy(inner, innerKey.data(), vblockSize);
        if (size > 0)
            std::memcpy(inner + vblockSize, message, size);
        const auto innerDigest = vsha256(inner, vblockSize + size);

        std::array<uint8_t, vblockSize + vhashSize> outer {};
        std::memcpy(outer.data(), outerKey.data(), vblockSize);
        std::memcpy(outer.data() + vblockSize, innerDigest.data(), vhashSize);
        return vsha256(outer.data(), outer.size());
    }

private:
    std::array<uint8_t, vblockSize> innerKey {};
    std::array<uint8_t, vblockSize> outerKey {};

    JUCE_DECLARE_NON_COPYABLE(VHmacSha256)
};

juce::MemoryBlock vutf8Bytes(const juce::String& text)
{
    return juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::MemoryBlock vrandomSalt()
{
    juce::MemoryBlock salt(vsaltSize, true);
    auto* bytes = static_cast<uint8_t*>(salt.getData());
    try
    {
        // The system's entropy source: salts of two consoles must not repeat.
        std::random_device source;
        for (size_t index = 0; index < vsaltSize; index += 4)
        {
            const auto value = source();
            for (size_t byte = 0; byte < 4 && index + byte < vsaltSize; ++byte)
                bytes[index + byte] = static_cast<uint8_t>(value >> (8 * byte));
        }
    }
    catch (const std::exception&)
    {
        // Without one (the library says so by throwing), a salt that is merely unlikely to repeat.
        auto& random = juce::Random::getSystemRandom();
        for (size_t index = 0; index < vsaltSize; ++index)
            bytes[index] = static_cast<uint8_t>(random.nextInt(256));
    }
    return salt;
}

int vhexDigitValue(juce::juce_wchar character)
{
    if (character >= '0' && character <= '9')
        return static_cast<int>(character - '0');
    if (character >= 'a' && character <= 'f')
        return static_cast<int>(character - 'a' + 10);
    if (character >= 'A' && character <= 'F')
        return static_cast<int>(character - 'A' + 10);
    return -1;
}

bool vparseHex(const juce::String& text, juce::MemoryBlock& bytes)
{
    const int length = text.length();
    if (length == 0 || length % 2 != 0)
        return false;
    bytes.setSize(static_cast<size_t>(length / 2), false);
    auto* out = static_cast<uint8_t*>(bytes.getData());
    for (int index = 0; index < length; index += 2)
    {
        const int high = vhexDigitValue(text[index]);
        const int low = vhexDigitValue(text[index + 1]);
        if (high < 0 || low < 0)
            return false;
        out[index / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

bool vparseIterations(const juce::String& text, int32_t& iterations)
{
    // Plain digits, no sign, no blanks, no leading zero: one spelling per count.
    if (text.isEmpty() || text.length() > 9 || ! text.containsOnly("0123456789") || text[0] == '0')
        return false;
    iterations = text.getIntValue();
    return iterations >= 1 && iterations <= VProjectPassword::vmaximumIterations;
}
} // namespace

VProjectPassword::VProjectPassword() = default;

juce::MemoryBlock VProjectPassword::VderiveKey(const juce::MemoryBlock& password, const juce::MemoryBlock& salt,
                                               int32_t iterations)
{
    const VHmacSha256 hmac(password);

    // One block of output (32 bytes): U1 = HMAC(P, S || 00 00 00 01), Un = HMAC(P, Un-1), key = U1 ^ ... ^ Uc.
    juce::MemoryBlock firstMessage(salt);
    const uint8_t blockIndex[] = { 0, 0, 0, 1 };
    firstMessage.append(blockIndex, sizeof(blockIndex));

    auto block = hmac.VsignMessage(firstMessage.getData(), firstMessage.getSize());
    auto key = block;
    for (int32_t round = 1; round < iterations; ++round)
    {
        block = hmac.VsignMessage(block.data(), block.size());
        for (size_t index = 0; index < vhashSize; ++index)
            key[index] ^= block[index];
    }
    return juce::MemoryBlock(key.data(), key.size());
}

void VProjectPassword::VsetPassword(const juce::String& password)
{
    if (password.isEmpty())
    {
        storedValue.clear();
        return;
    }
    auto passwordBytes = vutf8Bytes(password);
    const auto salt = vrandomSalt();
    const auto hash = VderiveKey(passwordBytes, salt, vhashIterations);
    passwordBytes.fillWith(0);
    storedValue = vformatStoredValue(vhashIterations, salt, hash);
}

void VProjectPassword::VloadStoredValue(const juce::String& keyValue)
{
    VParsedHash parsed;
    if (keyValue.isEmpty())
        storedValue.clear();
    else if (vparseStoredValue(keyValue, parsed))
        storedValue = keyValue; // kept as it stands, so that saving again gives the same bytes
    else
        VsetPassword(keyValue); // an older console's clear text
}

bool VProjectPassword::VmatchesPassword(const juce::String& typed) const
{
    VParsedHash parsed;
    if (storedValue.isEmpty() || ! vparseStoredValue(storedValue, parsed))
        return storedValue.isEmpty() && typed.isEmpty();

    auto typedBytes = vutf8Bytes(typed);
    const auto derived = VderiveKey(typedBytes, parsed.salt, parsed.iterations);
    typedBytes.fillWith(0);

    // Every byte is compared whatever the earlier ones gave, so the time taken tells nothing of the hash.
    const auto* left = static_cast<const uint8_t*>(derived.getData());
    const auto* right = static_cast<const uint8_t*>(parsed.hash.getData());
    uint8_t difference = 0;
    for (size_t index = 0; index < vhashSize; ++index)
        difference = static_cast<uint8_t>(difference | (left[index] ^ right[index]));
    return difference == 0;
}

bool VProjectPassword::vparseStoredValue(const juce::String& value, VParsedHash& parsed)
{
    if (! value.startsWith(vhashMarker))
        return false;

    juce::StringArray fields;
    fields.addTokens(value.substring(static_cast<int>(std::strlen(vhashMarker))), "$", "");
    if (fields.size() != 3)
        return false;
    return vparseIterations(fields[0], parsed.iterations) && vparseHex(fields[1], parsed.salt)
           && parsed.salt.getSize() >= vminimumSaltSize && parsed.salt.getSize() <= vmaximumSaltSize
           && vparseHex(fields[2], parsed.hash) && parsed.hash.getSize() == vhashSize;
}

juce::String VProjectPassword::vformatStoredValue(int32_t iterations, const juce::MemoryBlock& salt,
                                                  const juce::MemoryBlock& hash)
{
    return juce::String(vhashMarker) + juce::String(iterations) + "$"
           + juce::String::toHexString(salt.getData(), static_cast<int>(salt.getSize()), 0) + "$"
           + juce::String::toHexString(hash.getData(), static_cast<int>(hash.getSize()), 0);
}
