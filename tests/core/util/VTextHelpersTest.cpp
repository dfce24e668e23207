#include "core/util/VTextHelpers.h"

#include <gtest/gtest.h>

TEST(VTextHelpers, DecimalTextCheck)
{
    for (const char* accepted : { "-12.5", "-", ".", "-.", "0", "12", "1.", ".5", "-0.0" })
        EXPECT_TRUE(visDecimalText(accepted)) << accepted;
    for (const char* rejected : { "", "1-2", "1.2.3", "1e5", " 1", "1 ", "+1", "--1", "1,5" })
        EXPECT_FALSE(visDecimalText(rejected)) << rejected;
}

TEST(VTextHelpers, InvalidNameCharactersAreCollectedInOrderWithRepetitions)
{
    juce::String invalid = "untouched";
    EXPECT_TRUE(vfindInvalidNameCharacters("Amp-1", invalid));
    EXPECT_TRUE(vfindInvalidNameCharacters("", invalid));
    EXPECT_TRUE(vfindInvalidNameCharacters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-", invalid));
    EXPECT_EQ(invalid, "untouched");

    EXPECT_FALSE(vfindInvalidNameCharacters("My Amp_1", invalid));
    EXPECT_EQ(invalid, " _");
    EXPECT_FALSE(vfindInvalidNameCharacters(juce::String::fromUTF8("a b c.\xc3\xa4"), invalid));
    EXPECT_EQ(invalid, juce::String::fromUTF8("  .\xc3\xa4"));
}

TEST(VTextHelpers, ForbiddenCharactersAreReportedOnceInFixedOrder)
{
    juce::String forbidden = "untouched";
    EXPECT_TRUE(vfindForbiddenCharacters("Volume_Up-1", forbidden));
    EXPECT_EQ(forbidden, "untouched");

    EXPECT_FALSE(vfindForbiddenCharacters("say \"a\" = b c", forbidden));
    EXPECT_EQ(forbidden, "=\" ");
    EXPECT_FALSE(vfindForbiddenCharacters("a b", forbidden));
    EXPECT_EQ(forbidden, " ");
    EXPECT_FALSE(vfindForbiddenCharacters("\"x\"", forbidden));
    EXPECT_EQ(forbidden, "\"");
}

TEST(VTextHelpers, ActionTexts)
{
    EXPECT_EQ(vmakeActionText("w", 3), "w@3");
    EXPECT_EQ(vmakeActionText("r", -12), "r@-12");

    const struct
    {
        const char* text;
        const char* code;
        int32_t number;
    } cases[] = {
        { "w@25", "w", 25 }, { "@5", "@5", 0 }, { "42", "", 42 }, { "w@", "w", 0 },
        { "w@x", "w", 0 },   { "a@1@2", "a", 1 }, { "", "", 0 }, { "r@-7", "r", -7 },
    };
    for (const auto& testCase : cases)
    {
        juce::String code = "stale";
        int32_t number = -99;
        vsplitActionText(testCase.text, code, number);
        EXPECT_EQ(code, testCase.code) << testCase.text;
        EXPECT_EQ(number, testCase.number) << testCase.text;
    }
}

TEST(VTextHelpers, SubscriptionAndAtSignTexts)
{
    EXPECT_EQ(vmakeSubscriptionText("ch1", "dev"), "dev@ch1");
    EXPECT_TRUE(visSubscriptionText("dev@ch1", "ch1", "dev"));
    EXPECT_FALSE(visSubscriptionText("ch1@dev", "ch1", "dev"));
    EXPECT_FALSE(visSubscriptionText("Dev@ch1", "ch1", "dev"));

    const struct
    {
        const char* text;
        const char* after;
        const char* before;
    } cases[] = {
        { "ch1@dev", "dev", "ch1" }, { "@dev", "", "" }, { "dev", "dev", "" }, { "a@b@c", "b@c", "a" },
        { "ch1@", "", "ch1" },       { "", "", "" },
    };
    for (const auto& testCase : cases)
    {
        juce::String after = "stale", before = "stale";
        vsplitAtSign(testCase.text, after, before);
        EXPECT_EQ(after, testCase.after) << testCase.text;
        EXPECT_EQ(before, testCase.before) << testCase.text;
    }
}

TEST(VTextHelpers, VersionComparison)
{
    const struct
    {
        const char* versionA;
        const char* versionB;
        bool notNewer;
    } cases[] = {
        { "1.4.9", "1.5.0", true },  { "1.5.0", "1.5.0", true },  { "", "1.5.0", true },   { "", "", true },
        { "1.5.1", "1.5.0", false }, { "2.0.0", "1.9.9", false }, { "1.5.0", "", false },
        { "1.5", "1.5.0", false },  // 1.5 reads as 1, 5, 5
        { "1.5", "1.5.5", true },    { "2", "2", true },          { "2", "3", true },      { "3", "2", false },
        { "1.10.0", "1.9.0", false }, { "1_5_0", "1.5.0", true }, { "1 5 1", "1-5-0", false },
        { "1.-5", "1.0.0", true },   // 1, -5, 5
        { "-1.2", "0.1.2", true },   // 0, 1, 2
        { "-1.2", "0.1.1", false },
        { "V1.5.0", "0.6.0", true },  // no leading digits: 0, 5, 0
        { "V1.5.0", "0.0.0", false },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(visVersionNotNewer(testCase.versionA, testCase.versionB), testCase.notNewer)
            << testCase.versionA << " against " << testCase.versionB;
}

TEST(VTextHelpers, MajorVersionComparison)
{
    const struct
    {
        const char* versionA;
        const char* versionB;
        bool notNewer;
    } cases[] = {
        { "1.9.9", "1.0.0", true }, { "2.0.0", "1.9.9", false }, { "", "1", true }, { "1", "", false },
        { "2", "2.0", true },       { ".5", "0", true },          { "10.0", "9.9", false },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(visMajorVersionNotNewer(testCase.versionA, testCase.versionB), testCase.notNewer)
            << testCase.versionA << " against " << testCase.versionB;
}

TEST(VTextHelpers, ActionMessagesSplitIntoCodeAndNumber)
{
    const struct
    {
        const char* message;
        const char* code;
        int32_t number;
    } cases[] = {
        { "q@5", "q", 5 }, { "a@-5", "a", -5 }, { "b", "b", 0 }, { "", "", 0 },  { "J@x", "J", 0 },
        { "@3", "", 3 },   { "k@1@2", "k", 1 }, { "w@", "w", 0 }, { "42", "42", 0 },
    };
    for (const auto& testCase : cases)
    {
        juce::String code = "stale";
        int32_t number = -99;
        vsplitActionMessage(testCase.message, code, number);
        EXPECT_EQ(code, testCase.code) << testCase.message;
        EXPECT_EQ(number, testCase.number) << testCase.message;
    }
}
