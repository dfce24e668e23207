#include "core/util/VUniqueName.h"

#include <gtest/gtest.h>

TEST(VUniqueName, NamesAreComparedWithoutRegardToCase)
{
    VUniqueName names;
    EXPECT_TRUE(names.VaddName("Gain"));
    EXPECT_TRUE(names.VhasName("GAIN"));
    EXPECT_TRUE(names.VhasName("gain"));
    EXPECT_EQ(names.VgetUniqueName("gain"), "gain-1");
    EXPECT_FALSE(names.VaddName("gAiN"));

    names.VremoveName("GAIN");
    EXPECT_FALSE(names.VhasName("Gain"));
    names.VremoveName("Gain");  // removing what is not there is no error
    EXPECT_EQ(VUniqueName::VgetNameKey("Gain"), juce::String("GAIN").hashCode64());
}

TEST(VUniqueName, FreeNameComesBackUnchangedAndUnregistered)
{
    VUniqueName names;
    EXPECT_EQ(names.VgetUniqueName("Delay"), "Delay");
    EXPECT_FALSE(names.VhasName("Delay"));
}

TEST(VUniqueName, CandidateOfATakenName)
{
    const struct
    {
        const char* name;
        const char* candidate;
    } cases[] = {
        { "Gain", "Gain-1" },         { "Gain-1", "Gain-2" },       { "Gain 9", "Gain 10" },
        { "Gain_0", "Gain_1" },       { "PEQ____0", "PEQ____1" },   { "Gain2", "Gain2-1" },
        { "Gain2-1", "Gain2-2" },     { "Out_007", "Out_007-1" },   { "Name_", "Name_-1" },
        { "Name-", "Name--1" },       { "12", "12-1" },             { "-3", "-4" },
        { "", "-1" },                 { "Gain-0", "Gain-1" },       { "Gain-09", "Gain-09-1" },
        { "Mix_99", "Mix_100" },      { "Big_2147483646", "Big_2147483647" },
        { "Big_2147483647", "Big_2147483647-1" },                   { "Big_99999999999", "Big_99999999999-1" },
    };
    for (const auto& testCase : cases)
    {
        VUniqueName names;
        names.VaddName(testCase.name);
        EXPECT_EQ(names.VgetUniqueName(testCase.name), testCase.candidate) << testCase.name;
    }
}

TEST(VUniqueName, RepeatedCandidatesReachAFreeName)
{
    VUniqueName names;
    for (const char* name : { "Gain", "Gain-1", "Gain-2" })
        names.VaddName(name);

    juce::String candidate = "Gain";
    int calls = 0;
    while (names.VhasName(candidate))
    {
        candidate = names.VgetUniqueName(candidate);
        ++calls;
    }
    EXPECT_EQ(candidate, "Gain-3");
    EXPECT_EQ(calls, 3);
}

// VgetFreeName resumes earlier walks; whatever was added and removed in between, it must give what the plain
// walk over VgetUniqueName gives.
TEST(VUniqueName, FreeNameIsTheFirstAbsentCandidateThroughAddsAndRemovals)
{
    const auto plainWalk = [](const VUniqueName& names, juce::String candidate) {
        while (names.VhasName(candidate))
            candidate = names.VgetUniqueName(candidate);
        return candidate;
    };
    const struct
    {
        const char* add;    // registered through VgetFreeName, when set
        const char* remove; // removed, when set
    } steps[] = {
        { "Gain", nullptr },   { "Gain", nullptr },   { "Gain", nullptr },  { "Gain", nullptr },
        { nullptr, "Gain-1" }, { "Gain", nullptr },   { "Gain", nullptr },  { "gain", nullptr },
        { "Gain-2", nullptr }, { nullptr, "GAIN-2" }, { "Gain-2", nullptr }, { "Gain", nullptr },
        { nullptr, "Gain" },   { "Gain", nullptr },   { "Gain", nullptr },  { "Mix 9", nullptr },
        { "Mix 9", nullptr },  { "Mix 9", nullptr },  { nullptr, "Mix 10" }, { "Mix 9", nullptr },
    };
    VUniqueName names;
    int stepIndex = 0;
    for (const auto& step : steps)
    {
        ++stepIndex;
        if (step.remove != nullptr)
        {
            names.VremoveName(step.remove);
            continue;
        }
        const auto expected = plainWalk(names, step.add);
        const auto free = names.VgetFreeName(step.add);
        EXPECT_EQ(free, expected) << "step " << stepIndex;
        EXPECT_FALSE(names.VhasName(free)) << "step " << stepIndex;
        names.VaddName(free);
    }
    // A name found but never registered is given again.
    EXPECT_EQ(names.VgetFreeName("Gain"), names.VgetFreeName("Gain"));
}
