#include "core/util/VNumberText.h"

#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <limits>

TEST(VNumberText, DecimalValueIsReadAsStrtolReadsIt)
{
    const struct
    {
        const char* text;
        int32_t expected;
    } cases[] = {
        { "42", 42 },         { "  42", 42 },      { "\t\n42", 42 },   { "-12", -12 },
        { "+12", 12 },        { "12abc", 12 },     { "12 34", 12 },    { "abc", 0 },
        { "", 0 },            { "-", 0 },          { "+-3", 0 },       { "- 3", 0 },
        { "007", 7 },         { "2147483647", 2147483647 },            { "2147483648", 2147483647 },
        { "-2147483648", std::numeric_limits<int32_t>::min() },        { "-99999999999", std::numeric_limits<int32_t>::min() },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(vparseDecimal(testCase.text), testCase.expected) << testCase.text;

    EXPECT_EQ(vparseDecimal64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(vparseDecimal64("99999999999999999999"), std::numeric_limits<int64_t>::max());
}

TEST(VNumberText, FixedFormatPrintsAsPrintfInTheCLocale)
{
    const struct
    {
        double value;
        int32_t decimals;
        const char* expected;
    } cases[] = {
        { -100.0, 1, "-100.0" }, { 15.0, 1, "15.0" },   { 1.5, 1, "1.5" },     { 2.25, 1, "2.2" },
        { 2.35, 1, "2.4" },      { 0.0005, 3, "0.001" }, { 0.5, 0, "0" },      { 1.5, 0, "2" },
        { -2.6, 0, "-3" },       { 12345.678, 2, "12345.68" }, { 3.0, -1, "3" }, { -0.04, 1, "-0.0" },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(vformatFixed(testCase.value, testCase.decimals), testCase.expected) << testCase.value;
}

TEST(VNumberText, DoubleIsReadAsStrtodReadsIt)
{
    const struct
    {
        const char* text;
        double expected;
    } cases[] = {
        { "1.5", 1.5 },   { "  -2.25dB", -2.25 }, { "+3", 3.0 }, { ".5", 0.5 }, { "1e3", 1000.0 },
        { "abc", 0.0 },   { "", 0.0 },            { "1,5", 1.0 }, { "+-1", 0.0 },
    };
    for (const auto& testCase : cases)
        EXPECT_DOUBLE_EQ(vparseDouble(testCase.text), testCase.expected) << testCase.text;
}

// The GUI toolkit may switch the process to the user's locale, where printf writes "1,5". Numbers of
// documents and device messages must not change with it.
class VNumberTextUnderCommaLocale : public VTemporaryFolderTest
{
protected:
    void SetUp() override
    {
        VTemporaryFolderTest::SetUp();
        const auto localeFolder = folder.getChildFile("locales");
        localeFolder.createDirectory();
        juce::ChildProcess localedef;
        if (! localedef.start(juce::StringArray { "localedef", "-i", "de_DE", "-f", "UTF-8",
                                                  localeFolder.getChildFile("de_DE.UTF-8").getFullPathName() })
            || ! localedef.waitForProcessToFinish(60000))
            GTEST_SKIP() << "localedef is not available";
        setenv("LOCPATH", localeFolder.getFullPathName().toRawUTF8(), 1);
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
            GTEST_SKIP() << "no locale with a decimal comma";
        switched = true;
    }

    void TearDown() override
    {
        if (switched)
            std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
        VTemporaryFolderTest::TearDown();
    }

    bool switched = false;
};

TEST_F(VNumberTextUnderCommaLocale, NumbersKeepTheirPoint)
{
    char printed[16];
    std::snprintf(printed, sizeof(printed), "%.1f", 1.5);
    ASSERT_STREQ(printed, "1,5") << "the locale did not switch";

    EXPECT_EQ(vformatFixed(1.5, 1), "1.5");
    EXPECT_EQ(vformatFixed(-100.0, 3), "-100.000");
    EXPECT_DOUBLE_EQ(vparseDouble("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(vparseDouble("1,5"), 1.0);
    EXPECT_EQ(vparseDecimal("1.5"), 1);
}
