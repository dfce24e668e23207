#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** The project password as the project keeps it and writes it into the KEY attribute: never the text itself,
    only a salted, iterated hash of it in the form "$tnr1$<iterations>$<salt>$<hash>" (the salt 16 random
    bytes and the hash the 32-byte PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes, both in lower-case hex).
    A KEY in any other form is a password written in the clear by an older console: it is hashed as soon as it is
    read, so the next save writes the hashed form, and the clear text is not kept.

    The password and the texts typed to check it are never logged, shown or put into a diagnostic text. Owned by
    the project container; message thread only. */
class VProjectPassword
{
public:
    /** The marker that starts a hashed KEY value. */
    static constexpr const char* vhashMarker = "$tnr1$";

    /** The iteration count of new hashes, and the range of counts a stored hash may carry: a KEY asking for
        more is not taken as a hash, so a file cannot make a check run for minutes. */
    static constexpr int32_t vhashIterations = 100000;
    static constexpr int32_t vmaximumIterations = 10000000;

    VProjectPassword();

    /** Sets the password: an empty text removes it; any other text is hashed with a fresh random salt. */
    void VsetPassword(const juce::String& password);

    /** Takes a KEY value read from a project file: a hashed value in the marker form is kept as it stands; an
        empty one means no password; anything else is an older file's clear text and is hashed now. */
    void VloadStoredValue(const juce::String& keyValue);

    /** The KEY value to write: the hashed form, or empty when there is no password. */
    const juce::String& VgetStoredValue() const noexcept { return storedValue; }

    bool VhasPassword() const noexcept { return storedValue.isNotEmpty(); }

    /** Whether the typed text is the password (case-sensitive, as typed). The hashes are compared in constant
        time. Without a password only the empty text matches. */
    bool VmatchesPassword(const juce::String& typed) const;

    /** PBKDF2 with HMAC-SHA256 (RFC 8018) giving a 32-byte key: the building block of the stored hash. */
    static juce::MemoryBlock VderiveKey(const juce::MemoryBlock& password, const juce::MemoryBlock& salt,
                                        int32_t iterations);

private:
    struct VParsedHash
    {
        int32_t iterations = 0;
        juce::MemoryBlock salt;
        juce::MemoryBlock hash;
    };

    /** Splits a value in the marker form; false for any other text. */
    static bool vparseStoredValue(const juce::String& value, VParsedHash& parsed);
    static juce::String vformatStoredValue(int32_t iterations, const juce::MemoryBlock& salt,
                                           const juce::MemoryBlock& hash);

    juce::String storedValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProjectPassword)
};
