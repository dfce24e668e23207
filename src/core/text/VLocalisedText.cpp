#include "core/text/VLocalisedText.h"

#include <atomic>

namespace
{
// The table sources: each data file is one raw string literal, so that the tables stay readable text files
// and still need no file access or resource lookup at run time. The user-interface table outgrows the
// 64 KiB that ISO C++ asks compilers to accept once its translations are in; GCC and Clang accept it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverlength-strings"
constexpr char userInterfaceTextSource[] =
#include "core/text/data/UserInterfaceTexts.inc"
    ;
constexpr char messageTextSource[] =
#include "core/text/data/MessageTexts.inc"
    ;
constexpr char tooltipTextSource[] =
#include "core/text/data/TooltipTexts.inc"
    ;
#pragma GCC diagnostic pop

constexpr int32_t userInterfaceTextCount = 839;

// The first user-interface text of each shown-name list; the lists follow the order of their name tables.
constexpr int32_t firstRegionTextID = 676;
constexpr int32_t firstLanguageTextID = 684;
constexpr int32_t firstDataTypeTextID = 691;
constexpr int32_t dataTypeCount = 13;
constexpr int32_t messageCount = 286;
constexpr int32_t tooltipCount = 24;

// Written once during start-up, read by every lookup; atomics keep a reader on another thread well defined.
std::atomic<int32_t> textLanguage { 0 };
std::atomic<int32_t> messageLanguage { 0 };
std::atomic<int32_t> tooltipLanguage { 0 };

int32_t vvalidLanguage(int32_t language) noexcept
{
    return language >= 0 && language < VTextTable::languageCount ? language : 0;
}
} // namespace

const VTextTable& vgetTextTable() noexcept
{
    static const VTextTable table(userInterfaceTextCount, userInterfaceTextSource, "*** Unknown ***");
    return table;
}

const VTextTable& vgetMessageTable() noexcept
{
    static const VTextTable table(messageCount, messageTextSource, "*** Unknown Message ***");
    return table;
}

const VTextTable& vgetTooltipTable() noexcept
{
    static const VTextTable table(tooltipCount, tooltipTextSource, "*** Unknown Message ***");
    return table;
}

namespace
{
// The tables are complete before main runs, so the first text shown costs no reading. A static initialiser
// of another file that looks a text up first simply builds its table a little earlier.
[[maybe_unused]] const bool tablesBuiltBeforeMain = [] {
    vgetTextTable();
    vgetMessageTable();
    vgetTooltipTable();
    return true;
}();
} // namespace

const juce::String& vgetText(int32_t id) noexcept
{
    return vgetTextTable().vgetText(id, textLanguage.load(std::memory_order_relaxed));
}

const juce::String& vgetMessage(int32_t id) noexcept
{
    return vgetMessageTable().vgetText(id, messageLanguage.load(std::memory_order_relaxed));
}

const juce::String& vgetTooltip(int32_t id) noexcept
{
    return vgetTooltipTable().vgetText(id, tooltipLanguage.load(std::memory_order_relaxed));
}

void vsetTextLanguage(int32_t language) noexcept
{
    textLanguage.store(vvalidLanguage(language), std::memory_order_relaxed);
}

void vsetMessageLanguage(int32_t language) noexcept
{
    messageLanguage.store(vvalidLanguage(language), std::memory_order_relaxed);
}

void vsetTooltipLanguage(int32_t language) noexcept
{
    tooltipLanguage.store(vvalidLanguage(language), std::memory_order_relaxed);
}

namespace
{
const juce::String& vgetListText(int32_t firstID, int32_t count, int32_t index) noexcept
{
    return vgetText(firstID + (index >= 0 && index < count ? index : 0));
}
} // namespace

const juce::String& vgetRegionText(int32_t region) noexcept
{
    return vgetListText(firstRegionTextID, static_cast<int32_t>(vregionNames.size()), region);
}

const juce::String& vgetLanguageText(int32_t language) noexcept
{
    return vgetListText(firstLanguageTextID, VTextTable::languageCount, language);
}

const juce::String& vgetDataTypeText(int32_t type) noexcept
{
    return vgetListText(firstDataTypeTextID, dataTypeCount, type);
}
