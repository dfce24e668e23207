#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** The project password as the project keeps it and writes it into the KEY attribute: never the text itself,
    only a salted hash of it. New hashes are libsodium's Argon2id texts (crypto_pwhash_str with the interactive
    limits), which carry their own parameters: "$argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>".

    Two older forms are read:
    - "$tnr1$<iterations>$<salt>$<hash>", the PBKDF2-HMAC-SHA256 hash an earlier version of this console wrote
      (the salt and the 32-byte hash in lower-case hex). It still verifies; the first time a typed text matches
      it, the value is replaced by an Argon2id hash of that text, which the next save writes.
    - Any other text is a password written in the clear by an older console: it is hashed as soon as it is read,
      so the next save writes the hashed form, and the clear text is not kept.

    The cost of a check comes from the file, so it is bounded: a value in one of the hashed forms that asks for
    more work than the bounds below is not taken as a hash but read as an older file's clear text, so that a
    crafted file cannot make each typed guess take seconds.

    The password and the texts typed to check it are never logged, shown or put into a diagnostic text. Owned by
    the project container; message thread only. */
class VProjectPassword
{
public:
    /** The markers that start a hashed KEY value: the form written now, and the earlier one. */
    static constexpr const char* vhashMarker = "$argon2id$";
    static constexpr const char* vlegacyHashMarker = "$tnr1$";

    /** The bounds on the cost a stored Argon2id value may ask for: at most twice the passes of the
        interactive limits new hashes use, at most their memory, and one lane. */
    static constexpr uint64_t vmaximumPasses = 4;
    static constexpr uint64_t vmaximumMemoryKibibytes = 65536;

    /** The iteration count of the earlier form, which is also the most a stored value of that form may ask for:
        no earlier console wrote another. */
    static constexpr int32_t vlegacyIterations = 100000;

    VProjectPassword();

    /** Sets the password: an empty text removes it; any other text is hashed with a fresh random salt. */
    void VsetPassword(const juce::String& password);

    /** Takes a KEY value read from a project file: a value in one of the hashed forms, within the bounds, is kept
        as it stands; an empty one means no password; anything else is an older file's clear text and is hashed
        now. */
    void VloadStoredValue(const juce::String& keyValue);

    /** The KEY value to write: the hashed form, or empty when there is no password. */
    const juce::String& VgetStoredValue() const noexcept { return storedValue; }

    bool VhasPassword() const noexcept { return storedValue.isNotEmpty(); }

    /** Whether the typed text is the password (case-sensitive, as typed). Without a password only the empty text
        matches. A match against the earlier form replaces the stored value by the current form of the same
        password (the password itself does not change, so this counts as reading). */
    bool VmatchesPassword(const juce::String& typed) const;

    /** Whether a KEY value read from a file is a hash this class takes as one (either form, within the bounds):
        an empty value and every other text are not. */
    static bool VisHashedValue(const juce::String& keyValue);

    /** PBKDF2 with HMAC-SHA256 (RFC 8018) giving a 32-byte key: what the earlier form holds. */
    static juce::MemoryBlock VderiveKey(const juce::MemoryBlock& password, const juce::MemoryBlock& salt,
                                        int32_t iterations);

private:
    juce::String vhashNewPassword(const juce::String& password) const;

    // Mutable only so that a match against the earlier form can store the same password in the current form.
    mutable juce::String storedValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProjectPassword)
};
