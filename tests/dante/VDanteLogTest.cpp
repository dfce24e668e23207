#include "dante/lib/platform/aud_log.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
/** Formats into a buffer guarded on both sides, and fails when a guard byte was written. */
std::string formatGuarded(size_t size, int* length, const char* format, ...)
{
    std::vector<char> area(size + 32, '#');
    va_list arguments;
    va_start(arguments, format);
    *length = aud_vsnprintf(area.data() + 16, size, format, arguments);
    va_end(arguments);
    for (size_t i = 0; i < 16; ++i)
    {
        EXPECT_EQ(area[i], '#') << "written before the buffer";
        EXPECT_EQ(area[16 + size + i], '#') << "written past the buffer";
    }
    return size > 0 ? std::string(area.data() + 16) : std::string();
}
} // namespace

TEST(DanteLog, FormattedPrintingStaysInItsBuffer)
{
    int length = 0;
    EXPECT_EQ(formatGuarded(8, &length, "%s-%d", "abcdef", 42), "abcdef-");
    EXPECT_EQ(length, 9);
    EXPECT_EQ(formatGuarded(1, &length, "%s", "abc"), "");
    EXPECT_EQ(length, 3);
    formatGuarded(0, &length, "%d", 12345);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(aud_snprintf(nullptr, 0, "%s %s", "ab", "cd"), 5);

    // A conversion longer than its 1024-byte area is cut there, never past it.
    const std::string huge(5000, 'z');
    const std::string cut = formatGuarded(4096, &length, "[%s]", huge.c_str());
    EXPECT_EQ(cut.size(), 1025u);
    EXPECT_EQ(formatGuarded(64, &length, "%2000d|", 7).size(), 63u);
    // A precision or width from the arguments cannot make a conversion directive overflow.
    EXPECT_EQ(formatGuarded(64, &length, "%*.*d", 100000, 100000, 1).size(), 63u);
}

// The cases below are malformed on purpose.
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
#pragma GCC diagnostic ignored "-Wformat-overflow"

TEST(DanteLog, ConversionsFollowTheirOwnRules)
{
    char text[128];
    const struct
    {
        std::string actual;
        const char* expected;
    } cases[] = {
        { (aud_snprintf(text, sizeof(text), "100%"), text), "100" },
        { (aud_snprintf(text, sizeof(text), "%q"), text), "q" },
        { (aud_snprintf(text, sizeof(text), "%5.1f", 3.14159), text), "  3.1" },
        { (aud_snprintf(text, sizeof(text), "%%|%c|%5s|%-4d|", 'x', "ab", 7), text), "%|x|   ab|7   |" },
        { (aud_snprintf(text, sizeof(text), "%s", static_cast<const char*>(nullptr)), text), "(null)" },
        { (aud_snprintf(text, sizeof(text), "%04x %X %o", 0xabu, 0xABCu, 8u), text), "00ab ABC 10" },
        { (aud_snprintf(text, sizeof(text), "%lld %llu", -5LL, 18446744073709551615ULL), text),
          "-5 18446744073709551615" },
        { (aud_snprintf(text, sizeof(text), "%*d|%.*s", 4, 9, 2, "abc"), text), "   9|ab" },
        { (aud_snprintf(text, sizeof(text), "%hd", 65537), text), "1" },
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.actual, row.expected);
    const char16_t wide[] = u"eth0";
    aud_snprintf(text, sizeof(text), "%S", reinterpret_cast<const wchar_t*>(wide));
    EXPECT_STREQ(text, "eth0");
}

TEST(DanteLog, LoggersWriteNothingAtTheirDefaultLevels)
{
    aud_logger* logger = aud_logger_new();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->timestamp_flags, 0b01110u);
    std::vector<std::string> lines;
    aud_logger_set_debug_output(logger, [](void* context, const char* line) {
        static_cast<std::vector<std::string>*>(context)->push_back(line);
    }, &lines);
    aud_log(logger, AUD_LOGLEVEL_ERROR, "%s: never %d\n", "f", 1);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(logger->buffer, nullptr); // nothing was formatted

    aud_logger_set_level(logger, AUD_LOG_DESTINATION_DEBUGGER, AUD_LOGLEVEL_WARNING);
    aud_log(logger, AUD_LOGLEVEL_ERROR, "%s: kept %d\n", "f", 2);
    aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: dropped\n", "f");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Error:f: kept 2\n");
    EXPECT_STREQ(aud_log_level_name(6), "Debug");
    EXPECT_STREQ(aud_log_level_name(9), "Undef");
    aud_logger_delete(logger);
    aud_log(nullptr, 0, "nothing");

    testing::internal::CaptureStderr();
    log_message(3, "%s", "below the threshold");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    log_message(5, "%s", "an error");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error: an error\n"), std::string::npos);
    EXPECT_STREQ(log_level_name(42), "Undefined error");
}
