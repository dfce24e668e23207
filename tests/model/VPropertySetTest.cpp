#include "model/VPropertySet.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Contribution
{
    bool readOnly;
    juce::var value;
};

struct MergeCase
{
    const char* description;
    std::vector<Contribution> contributions;
    juce::var shown;
    bool severalObjects;
    bool mixed; // several objects and not the same as the first
    bool readOnly;
};

void PrintTo(const MergeCase& testCase, std::ostream* stream)
{
    *stream << testCase.description;
}

class VPropertySetMergeTest : public ::testing::TestWithParam<MergeCase>
{
};

TEST_P(VPropertySetMergeTest, ARowShowsTheFirstValueAndWhetherTheSelectionAgrees)
{
    const auto& testCase = GetParam();
    VPropertySet set;
    for (const auto& contribution : testCase.contributions)
        set.VaddValue(3, contribution.readOnly, contribution.value);

    const auto& entry = set.VgetEntry(3);
    EXPECT_TRUE(entry.hasValue) << testCase.description;
    EXPECT_EQ(entry.value, testCase.shown) << testCase.description;
    EXPECT_EQ(entry.severalObjects, testCase.severalObjects) << testCase.description;
    EXPECT_EQ(entry.severalObjects && ! entry.sameAsFirst, testCase.mixed) << testCase.description;
    EXPECT_EQ(entry.readOnly, testCase.readOnly) << testCase.description;
    EXPECT_EQ(set.VhasSeveralValues(), testCase.severalObjects) << testCase.description;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, VPropertySetMergeTest, ::testing::Values(
    MergeCase { "one object shows its value", { { false, 100 } }, 100, false, false, false },
    MergeCase { "two different values are mixed", { { false, 100 }, { false, 200 } }, 100, true, true, false },
    MergeCase { "two equal values are not mixed", { { false, 100 }, { false, 100 } }, 100, true, false, false },
    MergeCase { "once mixed, a value equal to the first does not undo it", { { false, 5 }, { false, 7 }, { false, 5 } },
                5, true, true, false },
    MergeCase { "texts compare exactly", { { false, "Amp" }, { false, "amp" } }, "Amp", true, true, false },
    MergeCase { "one read-only contributor makes the row read-only", { { false, 1 }, { true, 1 }, { false, 1 } },
                1, true, false, true }));
// clang-format on

TEST(VPropertySetTest, AResetHidesEveryRowButKeepsTheValues)
{
    VPropertySet set;
    set.VaddValue(1, true, "Amp");
    set.VaddValue(1, false, "Mixer");
    set.VmergeChoices(9, { "A" }, { 1 });
    set.Vreset();

    EXPECT_FALSE(set.VhasValue(1));
    EXPECT_FALSE(set.VhasSeveralValues());
    EXPECT_FALSE(set.VgetEntry(1).readOnly);
    EXPECT_FALSE(set.VgetEntry(9).choicesSet);
    EXPECT_EQ(set.VgetEntry(1).value, juce::var("Amp"));

    set.VaddValue(1, false, "New");
    EXPECT_EQ(set.VgetEntry(1).value, juce::var("New"));
    EXPECT_FALSE(set.VgetEntry(1).severalObjects);
}

TEST(VPropertySetTest, ChoiceListsMergeToTheirIntersectionInTheFirstObjectsOrder)
{
    VPropertySet set;
    set.VmergeChoices(12, { "A", "B", "C" }, { 10, 20, 30 });
    set.VmergeChoices(12, { "C", "A" }, { 3, 1 });
    const auto& entry = set.VgetEntry(12);
    EXPECT_TRUE(entry.choicesSet);
    EXPECT_EQ(entry.choiceTexts, juce::StringArray({ "A", "C" }));
    EXPECT_EQ(entry.choiceValues, juce::Array<int32_t>({ 10, 30 }));

    // A first list with fewer values than texts gives 0 for the missing ones.
    set.VresetEntry(12);
    set.VmergeChoices(12, { "A", "B" }, { 10 });
    set.VmergeChoices(12, { "B" }, {});
    EXPECT_EQ(set.VgetEntry(12).choiceTexts, juce::StringArray({ "B" }));
    EXPECT_EQ(set.VgetEntry(12).choiceValues, juce::Array<int32_t>({ 0 }));
}

TEST(VPropertySetTest, RowsOutsideTheTableAreIgnored)
{
    VPropertySet set;
    set.VaddValue(-1, false, 1);
    set.VaddValue(vpropertyRowCount, false, 1);
    set.VmergeChoices(500, { "A" }, { 1 });
    set.VresetEntry(-7);
    EXPECT_FALSE(set.VhasValue(vpropertyRowCount));
    EXPECT_FALSE(set.VgetEntry(-1).hasValue);
    EXPECT_EQ(set.VgetEntry(129).id, 129);
}
} // namespace
