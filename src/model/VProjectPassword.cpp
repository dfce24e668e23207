#include "model/VProjectPassword.h"

#include "core/log/VDebugLog.h"

#include <sodium.h>

#include <cstring>
#include <string>

namespace
{
constexpr size_t vlegacyHashSize = 32; // SHA-256's digest, the derived key size
constexpr size_t vlegacySaltSize = 16;
constexpr size_t vminimumSaltSize = 8;
constexpr size_t vmaximumSaltSize = 64;
constexpr size_t vminimumArgonHashSize = 16;
constexpr size_t vmaximumArgonHashSize = 64;

bool vsodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

/** The UTF-8 bytes of a text, wiped when they are no longer needed: they are a password's. */
class VSecretBytes
{
public:
    explicit VSecretBytes(const juce::String& text) : bytes(text.toRawUTF8(), text.getNumBytesAsUTF8()) {}
    ~VSecretBytes() { sodium_memzero(bytes.getData(), bytes.getSize()); }

    // Never null, also for the empty text: the library's functions take no null pointer.
    const char* VgetData() const noexcept { return bytes.isEmpty() ? "" : static_cast<const char*>(bytes.getData()); }
    size_t VgetSize() const noexcept { return bytes.getSize(); }
    const juce::MemoryBlock& VgetBlock() const noexcept { return bytes; }

private:
    juce::MemoryBlock bytes;

    JUCE_DECLARE_NON_COPYABLE(VSecretBytes)
};

// A decimal count as the hashed forms write it: plain digits, no sign, no blanks, no leading zero, at most nine
// digits; one spelling per count.
bool vparseCount(const juce::String& text, uint64_t maximum, uint64_t& count)
{
    if (text.isEmpty() || text.length() > 9 || ! text.containsOnly("0123456789") || text[0] == '0')
        return false;
    count = static_cast<uint64_t>(text.getLargeIntValue());
    return count >= 1 && count <= maximum;
}

bool vdecodeHex(const juce::String& text, juce::MemoryBlock& bytes)
{
    const std::string hex = text.toStdString();
    if (hex.empty() || hex.size() % 2 != 0)
        return false;
    bytes.setSize(hex.size() / 2, false);
    size_t decoded = 0;
    const char* end = nullptr;
    return sodium_hex2bin(static_cast<unsigned char*>(bytes.getData()), bytes.getSize(), hex.data(), hex.size(),
                          nullptr, &decoded, &end)
               == 0
           && decoded == bytes.getSize() && end == hex.data() + hex.size();
}

bool vdecodedBase64Size(const juce::String& text, size_t minimum, size_t maximum)
{
    const std::string base64 = text.toStdString();
    unsigned char bytes[vmaximumArgonHashSize + vmaximumSaltSize] {};
    size_t decoded = 0;
    const char* end = nullptr;
    return ! base64.empty()
           && sodium_base642bin(bytes, sizeof(bytes), base64.data(), base64.size(), nullptr, &decoded, &end,
                                sodium_base64_VARIANT_ORIGINAL_NO_PADDING)
                  == 0
           && end == base64.data() + base64.size() && decoded >= minimum && decoded <= maximum;
}

/** The parts of a value in the earlier form. */
struct VLegacyHash
{
    int32_t iterations = 0;
    juce::MemoryBlock salt;
    juce::MemoryBlock hash;
};

bool vparseLegacyValue(const juce::String& value, VLegacyHash& parsed)
{
    if (! value.startsWith(VProjectPassword::vlegacyHashMarker))
        return false;
    juce::StringArray fields;
    fields.addTokens(value.substring(static_cast<int>(std::strlen(VProjectPassword::vlegacyHashMarker))), "$", "");
    uint64_t iterations = 0;
    if (fields.size() != 3 || ! vparseCount(fields[0], static_cast<uint64_t>(VProjectPassword::vlegacyIterations), iterations))
        return false;
    parsed.iterations = static_cast<int32_t>(iterations);
    return vdecodeHex(fields[1], parsed.salt) && parsed.salt.getSize() >= vminimumSaltSize
           && parsed.salt.getSize() <= vmaximumSaltSize && vdecodeHex(fields[2], parsed.hash)
           && parsed.hash.getSize() == vlegacyHashSize;
}

// "$argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<hash>", salt and hash in unpadded base64, the costs within the
// bounds: exactly what libsodium writes, so that what it is asked to verify is bounded before it reads it.
bool visBoundedArgonValue(const juce::String& value)
{
    if (! value.startsWith(VProjectPassword::vhashMarker) || value.getNumBytesAsUTF8() >= crypto_pwhash_STRBYTES)
        return false;
    juce::StringArray fields;
    fields.addTokens(value.substring(static_cast<int>(std::strlen(VProjectPassword::vhashMarker))), "$", "");
    if (fields.size() != 4 || fields[0] != "v=19")
        return false;
    juce::StringArray costs;
    costs.addTokens(fields[1], ",", "");
    uint64_t memory = 0;
    uint64_t passes = 0;
    uint64_t lanes = 0;
    return costs.size() == 3 && costs[0].startsWith("m=") && costs[1].startsWith("t=") && costs[2].startsWith("p=")
           && vparseCount(costs[0].substring(2), VProjectPassword::vmaximumMemoryKibibytes, memory)
           && memory * 1024 >= crypto_pwhash_MEMLIMIT_MIN
           && vparseCount(costs[1].substring(2), VProjectPassword::vmaximumPasses, passes)
           && vparseCount(costs[2].substring(2), 1, lanes)
           && vdecodedBase64Size(fields[2], vminimumSaltSize, vmaximumSaltSize)
           && vdecodedBase64Size(fields[3], vminimumArgonHashSize, vmaximumArgonHashSize);
}

juce::String vformatLegacyValue(int32_t iterations, const juce::MemoryBlock& salt, const juce::MemoryBlock& hash)
{
    return juce::String(VProjectPassword::vlegacyHashMarker) + juce::String(iterations) + "$"
           + juce::String::toHexString(salt.getData(), static_cast<int>(salt.getSize()), 0) + "$"
           + juce::String::toHexString(hash.getData(), static_cast<int>(hash.getSize()), 0);
}
} // namespace

VProjectPassword::VProjectPassword() = default;

juce::MemoryBlock VProjectPassword::VderiveKey(const juce::MemoryBlock& password, const juce::MemoryBlock& salt,
                                               int32_t iterations)
{
    vsodiumReady();
    // The HMAC keyed once; each message goes through a copy of the keyed state.
    static const unsigned char noBytes[1] {};
    crypto_auth_hmacsha256_state keyed;
    crypto_auth_hmacsha256_init(&keyed,
                                password.isEmpty() ? noBytes : static_cast<const unsigned char*>(password.getData()),
                                password.getSize());
    const auto sign = [&keyed](const unsigned char* message, size_t size, unsigned char* digest)
    {
        auto state = keyed;
        crypto_auth_hmacsha256_update(&state, message, size);
        crypto_auth_hmacsha256_final(&state, digest);
        sodium_memzero(&state, sizeof(state));
    };

    // One block of output (32 bytes): U1 = HMAC(P, S || 00 00 00 01), Un = HMAC(P, Un-1), key = U1 ^ ... ^ Uc.
    juce::MemoryBlock firstMessage(salt);
    const uint8_t blockIndex[] = { 0, 0, 0, 1 };
    firstMessage.append(blockIndex, sizeof(blockIndex));

    unsigned char block[vlegacyHashSize];
    unsigned char key[vlegacyHashSize];
    sign(static_cast<const unsigned char*>(firstMessage.getData()), firstMessage.getSize(), block);
    std::memcpy(key, block, sizeof(key));
    for (int32_t round = 1; round < iterations; ++round)
    {
        sign(block, sizeof(block), block);
        for (size_t index = 0; index < vlegacyHashSize; ++index)
            key[index] ^= block[index];
    }
    sodium_memzero(&keyed, sizeof(keyed));
    juce::MemoryBlock derived(key, sizeof(key));
    sodium_memzero(key, sizeof(key));
    sodium_memzero(block, sizeof(block));
    return derived;
}

juce::String VProjectPassword::vhashNewPassword(const juce::String& password) const
{
    const VSecretBytes bytes(password);
    char hashed[crypto_pwhash_STRBYTES] {};
    if (vsodiumReady()
        && crypto_pwhash_str(hashed, bytes.VgetData(), bytes.VgetSize(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                             crypto_pwhash_MEMLIMIT_INTERACTIVE)
               == 0)
        return juce::String::fromUTF8(hashed);

    // Argon2id needs its memory; without it the password is still stored hashed, in the earlier form, and takes
    // the current one at the next match.
    VDEBUG_LOG(warning, "VProjectPassword::VsetPassword: Argon2id failed, the earlier hash form is used");
    juce::MemoryBlock salt(vlegacySaltSize, true);
    randombytes_buf(salt.getData(), salt.getSize());
    return vformatLegacyValue(vlegacyIterations, salt, VderiveKey(bytes.VgetBlock(), salt, vlegacyIterations));
}

void VProjectPassword::VsetPassword(const juce::String& password)
{
    if (password.isEmpty())
        storedValue.clear();
    else
        storedValue = vhashNewPassword(password);
}

void VProjectPassword::VloadStoredValue(const juce::String& keyValue)
{
    if (keyValue.isEmpty())
        storedValue.clear();
    else if (VisHashedValue(keyValue))
        storedValue = keyValue; // kept as it stands, so that saving again gives the same bytes
    else
        VsetPassword(keyValue); // an older console's clear text
}

bool VProjectPassword::VisHashedValue(const juce::String& keyValue)
{
    VLegacyHash legacy;
    return visBoundedArgonValue(keyValue) || vparseLegacyValue(keyValue, legacy);
}

bool VProjectPassword::VmatchesPassword(const juce::String& typed) const
{
    if (storedValue.isEmpty())
        return typed.isEmpty();

    const VSecretBytes typedBytes(typed);
    if (visBoundedArgonValue(storedValue))
        return vsodiumReady()
               && crypto_pwhash_str_verify(storedValue.toRawUTF8(), typedBytes.VgetData(), typedBytes.VgetSize()) == 0;

    VLegacyHash legacy;
    if (! vparseLegacyValue(storedValue, legacy))
        return false;
    const auto derived = VderiveKey(typedBytes.VgetBlock(), legacy.salt, legacy.iterations);
    // Compared in constant time, so the time taken tells nothing of the hash.
    const bool matches = sodium_memcmp(derived.getData(), legacy.hash.getData(), vlegacyHashSize) == 0;
    if (matches)
        storedValue = vhashNewPassword(typed);
    return matches;
}
