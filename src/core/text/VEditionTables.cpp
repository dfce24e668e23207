#include "core/text/VEditionTables.h"

#include <atomic>

namespace
{
std::atomic<int32_t> editionIndex { 0 };

// The index in force, kept inside the tables even if the stored value were ever wrong.
size_t vcurrentEdition() noexcept
{
    const auto index = editionIndex.load(std::memory_order_relaxed);
    return index >= 0 && index < veditionCount ? static_cast<size_t>(index) : 0;
}

// Built on first use, so that static initialisers of other files may read them too.
const std::array<juce::String, veditionCount>& vcompanyNames()
{
    static const std::array<juce::String, veditionCount> names {
        "Vorlan", "OEM Partner 1", "OEM Partner 2", "OEM Partner 3", "OEM Partner 4", "OEM Partner 5",
        "OEM Partner 6"
    };
    return names;
}

const std::array<juce::String, veditionCount>& vlogoNames()
{
    // The other editions show the maker's logo: it is the one logo among the embedded resources.
    static const std::array<juce::String, veditionCount> names {
        "LogoWhiteOnBlack_png", "LogoWhiteOnBlack_png", "LogoWhiteOnBlack_png", "LogoWhiteOnBlack_png",
        "LogoWhiteOnBlack_png", "LogoWhiteOnBlack_png", "LogoWhiteOnBlack_png"
    };
    return names;
}

// Entry (kind, edition) at kind * 7 + edition.
const std::array<juce::String, veditionTextKindCount * veditionCount>& veditionTexts()
{
    static const std::array<juce::String, veditionTextKindCount * veditionCount> texts {
        // 0: control program name
        "Tenoro Control", "OEM Partner 1 Control", "OEM Partner 2 Control", "OEM Partner 3 Control",
        "OEM Partner 4 Control", "OEM Partner 5 Control", "OEM Partner 6 Control",
        // 1: copyright line
        "\n\nCopyright (C) 2017 Vorlan. All rights reserved.",
        "\n\nCopyright (C) 2017 OEM Partner 1. All rights reserved.",
        "\n\nCopyright (C) 2017 OEM Partner 2. All rights reserved.",
        "\n\nCopyright (C) 2017 OEM Partner 3. All rights reserved.",
        "\n\nCopyright (C) 2017 OEM Partner 4. All rights reserved.",
        "\n\nCopyright (C) 2017 OEM Partner 5. All rights reserved.",
        "\n\nCopyright (C) 2017 OEM Partner 6. All rights reserved.",
        // 2: console program name
        "Tenoro Console", "OEM Partner 1 Console", "OEM Partner 2 Console", "OEM Partner 3 Console",
        "OEM Partner 4 Console", "OEM Partner 5 Console", "OEM Partner 6 Console",
        // 3: empty in every edition
        "", "", "", "", "", "", ""
    };
    return texts;
}

const juce::String& vemptyText()
{
    static const juce::String empty;
    return empty;
}
} // namespace

int32_t vgetEditionIndex() noexcept
{
    return editionIndex.load(std::memory_order_relaxed);
}

void vresetEditionIndex() noexcept
{
    editionIndex.store(0, std::memory_order_relaxed);
}

const juce::String& vgetEditionCompanyName() noexcept
{
    return vcompanyNames()[vcurrentEdition()];
}

const juce::String& vgetEditionLogoName() noexcept
{
    return vlogoNames()[vcurrentEdition()];
}

const juce::String& vgetEditionText(int32_t kind) noexcept
{
    if (kind < 0 || kind >= veditionTextKindCount)
        return vemptyText();
    return veditionTexts()[static_cast<size_t>(kind) * veditionCount + vcurrentEdition()];
}
