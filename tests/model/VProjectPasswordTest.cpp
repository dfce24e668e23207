#include "model/VProjectPassword.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace
{
juce::MemoryBlock vbytes(const char* text)
{
    return juce::MemoryBlock(text, std::strlen(text));
}

juce::String vhex(const juce::MemoryBlock& block)
{
    return juce::String::toHexString(block.getData(), static_cast<int>(block.getSize()), 0);
}

/** A value in the earlier "$tnr1$" form, as an earlier version of the console wrote it. */
juce::String vlegacyValue(const char* password, int32_t iterations)
{
    const auto salt = vbytes("0123456789abcdef");
    return "$tnr1$" + juce::String(iterations) + "$" + vhex(salt) + "$"
           + vhex(VProjectPassword::VderiveKey(vbytes(password), salt, iterations));
}

/** libsodium's own hash of the password, with the given costs. */
juce::String vsodiumValue(const char* password, unsigned long long passes, size_t memoryBytes)
{
    char hashed[crypto_pwhash_STRBYTES] {};
    EXPECT_EQ(sodium_init() >= 0, true);
    EXPECT_EQ(crypto_pwhash_str(hashed, password, std::strlen(password), passes, memoryBytes), 0);
    return hashed;
}

struct DerivationCase
{
    const char* password;
    const char* salt;
    int32_t iterations;
    const char* key; // the first 32 bytes of the published PBKDF2-HMAC-SHA256 output
};

// Published test vectors of PBKDF2-HMAC-SHA256 (the last one with a password and a salt longer than one block
// of the message).
const DerivationCase vderivationCases[] = {
    { "password", "salt", 1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b" },
    { "password", "salt", 2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43" },
    { "password", "salt", 4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a" },
    { "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
      "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1" },
};

TEST(VProjectPassword, TheDerivationGivesThePublishedKeys)
{
    for (const auto& testCase : vderivationCases)
        EXPECT_EQ(vhex(VProjectPassword::VderiveKey(vbytes(testCase.password), vbytes(testCase.salt),
                                                    testCase.iterations)),
                  testCase.key)
            << testCase.password << " " << testCase.iterations;
}

TEST(VProjectPassword, AHashedPasswordMatchesOnlyItselfAndNeverHoldsTheText)
{
    // Typed text is Unicode: the literals are read as UTF-8, as the keyboard's text reaches the password.
    const auto typed = juce::String::fromUTF8("Sesame \xc3\x96" "ffne");
    VProjectPassword password;
    password.VsetPassword(typed);
    const auto stored = password.VgetStoredValue();
    EXPECT_TRUE(stored.startsWith("$argon2id$v=19$m=65536,t=2,p=1$")) << stored;
    EXPECT_FALSE(stored.containsIgnoreCase("Sesame"));
    EXPECT_TRUE(password.VmatchesPassword(typed));
    for (const auto* wrong : { "sesame \xc3\xb6" "ffne", "Sesame", "", "Sesame \xc3\x96" "ffne ", "Sesame Offne" })
        EXPECT_FALSE(password.VmatchesPassword(juce::String::fromUTF8(wrong))) << wrong;

    // The same password again gets another salt, so two files never show that their passwords are equal.
    VProjectPassword again;
    again.VsetPassword(typed);
    EXPECT_NE(again.VgetStoredValue(), stored);
}

TEST(VProjectPassword, AStoredHashIsKeptAsItStandsAndStillMatches)
{
    VProjectPassword original;
    original.VsetPassword("pw");
    VProjectPassword reread;
    reread.VloadStoredValue(original.VgetStoredValue());
    EXPECT_EQ(reread.VgetStoredValue(), original.VgetStoredValue());
    EXPECT_TRUE(reread.VmatchesPassword("pw"));
    EXPECT_FALSE(reread.VmatchesPassword("PW"));
}

TEST(VProjectPassword, AClearTextFromAnOlderFileIsHashedWhenRead)
{
    // Among them texts that only look like the hashed form: a count out of range, a cut-off hash, bad hex.
    // Among them, hashes that ask for more work than the bounds allow: a file cannot make a check take seconds.
    const juce::String hashOfZeros = juce::String::repeatedString("00", 32);
    const juce::String sodiumHash = vsodiumValue("pw", crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    const juce::String sodiumSaltAndHash = sodiumHash.fromFirstOccurrenceOf("p=1", false, false); // "$salt$hash"
    const juce::String legacyTexts[] = {
        "plain",
        "$tnr1$99999999$00112233445566778899aabbccddeeff$" + hashOfZeros,
        "$tnr1$10000000$00112233445566778899aabbccddeeff$" + hashOfZeros,
        "$tnr1$100001$00112233445566778899aabbccddeeff$" + hashOfZeros,
        "$tnr1$100$00112233445566778899aabbccddeeff$00",
        "$tnr1$+100$zz112233445566778899aabbccddeeff$" + hashOfZeros,
        "$argon2id$v=19$m=4194304,t=2,p=1" + sodiumSaltAndHash,
        "$argon2id$v=19$m=65536,t=10000,p=1" + sodiumSaltAndHash,
        "$argon2id$v=19$m=65536,t=2,p=8" + sodiumSaltAndHash,
        "$argon2id$v=19$m=65536,t=02,p=1" + sodiumSaltAndHash,
        "$argon2id$v=16$m=65536,t=2,p=1" + sodiumSaltAndHash,
        "$argon2i$v=19$m=65536,t=2,p=1" + sodiumSaltAndHash,
        "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$",
    };
    for (const auto& text : legacyTexts)
    {
        VProjectPassword password;
        password.VloadStoredValue(text);
        EXPECT_TRUE(password.VhasPassword()) << text;
        EXPECT_NE(password.VgetStoredValue(), text);
        EXPECT_TRUE(password.VgetStoredValue().startsWith("$argon2id$"));
        EXPECT_TRUE(password.VmatchesPassword(text)) << text;
    }
    EXPECT_TRUE(VProjectPassword::VisHashedValue("$argon2id$v=19$m=65536,t=2,p=1" + sodiumSaltAndHash))
        << "the cases above differ from a sound hash only in what they name";
}

TEST(VProjectPassword, HashesOfTheLibraryWithinTheBoundsAreTakenAsTheyStand)
{
    for (const auto& [passes, memory] : { std::pair<unsigned long long, size_t> { 1, 8192 * 1024 },
                                          std::pair<unsigned long long, size_t> { 4, 65536 * 1024 } })
    {
        const auto stored = vsodiumValue("pw", passes, memory);
        VProjectPassword password;
        password.VloadStoredValue(stored);
        EXPECT_EQ(password.VgetStoredValue(), stored);
        EXPECT_TRUE(password.VmatchesPassword("pw"));
        EXPECT_FALSE(password.VmatchesPassword("pW"));
    }
}

TEST(VProjectPassword, AnEarlierHashStillMatchesAndTakesTheCurrentFormAtItsFirstMatch)
{
    const auto legacy = vlegacyValue("Sesame", VProjectPassword::vlegacyIterations);
    VProjectPassword password;
    password.VloadStoredValue(legacy);
    EXPECT_EQ(password.VgetStoredValue(), legacy) << "an earlier hash is a hash, not a clear text";

    EXPECT_FALSE(password.VmatchesPassword("sesame"));
    EXPECT_EQ(password.VgetStoredValue(), legacy) << "a wrong guess changes nothing";

    EXPECT_TRUE(password.VmatchesPassword("Sesame"));
    EXPECT_TRUE(password.VgetStoredValue().startsWith("$argon2id$")) << password.VgetStoredValue();
    EXPECT_TRUE(password.VmatchesPassword("Sesame"));
    EXPECT_FALSE(password.VmatchesPassword("sesame"));
}

TEST(VProjectPassword, AnEmptyValueMeansNoPassword)
{
    VProjectPassword password;
    password.VsetPassword("x");
    password.VloadStoredValue("");
    EXPECT_FALSE(password.VhasPassword());
    EXPECT_TRUE(password.VmatchesPassword(""));
    EXPECT_FALSE(password.VmatchesPassword("x"));

    password.VsetPassword("x");
    password.VsetPassword("");
    EXPECT_EQ(password.VgetStoredValue(), "");
}
} // namespace
