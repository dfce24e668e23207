#include "ui/kit/VLookAndFeel.h"

#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "ui/kit/VFallbackTypeface.h"
#include "ui/kit/VFontCollections.h"
#include "ui/kit/VWindowsRepaint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>
#include <span>

namespace
{
// One candidate typeface of a language and the font-size index that goes with it.
struct VPreferredFont
{
    const char* typefaceName;
    int32_t fontSizeIndex;
};

// The typefaces tried for each language index, in order. The first three of every row are the Windows fonts
// that settings files of the console name; after them come fonts that a Linux system has: Liberation Sans
// (Arial's metrics) and DejaVu Sans for the Latin languages, Noto Sans CJK (Debian's fonts-noto-cjk) in the
// Simplified and Traditional forms for the two Chinese columns.
constexpr std::array<VPreferredFont, 5> englishFonts { { { "Arial Unicode MS", 2 }, { "Arial", 2 },
    { "Times New Roman", 2 }, { "Liberation Sans", 2 }, { "DejaVu Sans", 2 } } };
constexpr std::array<VPreferredFont, 4> simplifiedChineseFonts { { { "Arial Unicode MS", 2 },
    { "Microsoft YaHei", 2 }, { "KaiTi", 2 }, { "Noto Sans CJK SC", 2 } } };
constexpr std::array<VPreferredFont, 4> traditionalChineseFonts { { { "Arial Unicode MS", 2 },
    { "Microsoft YaHei", 2 }, { "KaiTi", 2 }, { "Noto Sans CJK TC", 2 } } };
constexpr std::array<VPreferredFont, 5> germanFonts { { { "Arial", 2 }, { "Courier New", 2 },
    { "Times New Roman", 2 }, { "Liberation Sans", 2 }, { "DejaVu Sans", 2 } } };
constexpr std::array<VPreferredFont, 5> romanceFonts { { { "Arial", 2 }, { "Times New Roman", 2 },
    { "Courier", 2 }, { "Liberation Sans", 2 }, { "DejaVu Sans", 2 } } };

constexpr std::array<std::span<const VPreferredFont>, VSystemSettings::languageCount> VPreferredFontTable {
    englishFonts, simplifiedChineseFonts, traditionalChineseFonts, germanFonts, romanceFonts, romanceFonts,
    romanceFonts
};

// JUCE keeps the last 128 layouts of each of drawSingleLineText, drawMultiLineText, drawText and drawFittedText,
// keyed by the font's name, style and size but not by its typeface. Once the typeface behind the default font
// changes, a layout kept from before would put the new typeface's glyph images at the old one's positions, or
// bring back the old images, and texts come out spaced too wide or too tight (Chinese after a Latin language).
// No call empties those caches: 128 throwaway layouts of each kind push the old ones out, and the glyph images
// drawn meanwhile go with the typeface cache. They are laid out in a typeface of their own that holds their
// empty glyphs, of no width so that they fit any area at once; pushing them through resolves no installed
// typeface, and the start-up's first one is resolved where the first text is drawn, not before the window is
// made.
void vdropKeptTextLayouts()
{
    constexpr int32_t keptLayouts = 128;
    constexpr juce::juce_wchar firstPrivateCharacter = 0xE000; // no text of the console uses the private area
    auto throwaway = new juce::CustomTypeface();
    throwaway->setCharacteristics("Tenoro layout flush", "Regular", 1.0f, firstPrivateCharacter);
    for (int32_t index = 0; index < keptLayouts; ++index)
        throwaway->addGlyph(firstPrivateCharacter + static_cast<juce::juce_wchar>(index), juce::Path(), 0.0f);
    const juce::Typeface::Ptr throwawayTypeface(throwaway);
    juce::Image scratch(juce::Image::ARGB, 1, 1, true);
    {
        juce::Graphics g(scratch);
        g.setFont(juce::Font(throwawayTypeface));
        for (int32_t index = 0; index < keptLayouts; ++index)
        {
            const auto text = juce::String::charToString(firstPrivateCharacter + static_cast<juce::juce_wchar>(index));
            g.drawSingleLineText(text, 0, 1);
            g.drawMultiLineText(text, 0, 1, 1);
            g.drawText(text, 0, 0, 1, 1, juce::Justification::left, false);
            g.drawFittedText(text, 0, 0, 1, 1, juce::Justification::left, 1);
        }
    }
    juce::Typeface::clearTypefaceCache();
}

// The CJK typefaces of the Chinese rows, whose own Latin letters come out small and crowded at label sizes: their
// Latin text is drawn in the first installed of the Latin typefaces after them.
constexpr std::array<const char*, 4> VCjkTypefaces { "Microsoft YaHei", "KaiTi", "Noto Sans CJK SC", "Noto Sans CJK TC" };
constexpr std::array<const char*, 3> VLatinTypefacesForCjk { "Arial", "Liberation Sans", "DejaVu Sans" };

// The scale of each font-size index.
constexpr std::array<float, 4> VFontSizeScale { 1.3f, 1.0f, 0.9f, 0.8f };

// Process-wide, like the font heights that follow it; message thread only.
float currentFontScale = 1.0f;
juce::ListenerList<VLookAndFeel::FontListener>& vfontListeners()
{
    static juce::ListenerList<VLookAndFeel::FontListener> listeners;
    return listeners;
}

juce::ListenerList<VLookAndFeel::CaptionListener>& vcaptionListeners()
{
    static juce::ListenerList<VLookAndFeel::CaptionListener> listeners;
    return listeners;
}

// --- the caption rule -----------------------------------------------------------------------------------

// The font height falls in these steps from the preferred height to the minimum.
constexpr float captionHeightStep = 0.5f;
// At the minimum height the glyphs narrow in these steps, down to JUCE's own narrowest fitted text.
constexpr float captionNarrowingStep = 0.05f;
const float minimumCaptionNarrowing = juce::Font::getDefaultMinimumHorizontalScaleFactor();

const juce::String& vellipsis()
{
    static const juce::String ellipsis = juce::String::charToString(0x2026);
    return ellipsis;
}

// Scripts written without blanks between words: a line may break before and after each of their characters.
bool vbreaksAroundCharacter(juce::juce_wchar character) noexcept
{
    return (character >= 0x2E80 && character <= 0x9FFF) || (character >= 0xF900 && character <= 0xFAFF)
           || (character >= 0xFF00 && character <= 0xFFEF) || (character >= 0xAC00 && character <= 0xD7AF);
}

// Closing punctuation of those scripts, which never begins a line: it stays with the character it follows.
bool vendsWithPreviousCharacter(juce::juce_wchar character) noexcept
{
    switch (character)
    {
        case 0x3001: // 、
        case 0x3002: // 。
        case 0x3009: // 〉
        case 0x300B: // 》
        case 0x300D: // 」
        case 0x300F: // 』
        case 0x3011: // 】
        case 0x3015: // 〕
        case 0xFF01: // ！
        case 0xFF09: // ）
        case 0xFF0C: // ，
        case 0xFF0E: // ．
        case 0xFF1A: // ：
        case 0xFF1B: // ；
        case 0xFF1F: // ？
        case 0xFF5D: // ｝
            return true;
        default:
            return false;
    }
}

// One unit a line is never broken inside: a word (with the blanks before it) or a character of such a script
// (with the closing punctuation after it). An empty unit after a line break stands for a blank line.
struct VCaptionToken
{
    juce::String text;       // without the blanks before it
    bool spaceBefore = false;
    bool lineBreakBefore = false;
};

std::vector<VCaptionToken> vsplitCaption(const juce::String& text)
{
    std::vector<VCaptionToken> tokens;
    bool space = false;
    bool lineBreak = false;
    juce::String word;
    auto finishWord = [&] {
        if (word.isNotEmpty())
        {
            tokens.push_back({ word, space, lineBreak });
            word.clear();
            space = false;
            lineBreak = false;
        }
    };
    for (auto character : text)
    {
        if (character == '\n')
        {
            finishWord();
            // a second line break in a row: a blank line between paragraphs
            if (lineBreak && ! tokens.empty())
                tokens.push_back({ {}, false, true });
            lineBreak = true;
            space = false;
        }
        else if (juce::CharacterFunctions::isWhitespace(character))
        {
            finishWord();
            space = ! lineBreak || space;
        }
        else if (vendsWithPreviousCharacter(character) && ! space && ! lineBreak
                 && (word.isNotEmpty() || (! tokens.empty() && tokens.back().text.isNotEmpty())))
        {
            if (word.isNotEmpty())
            {
                word += character;
                finishWord();
            }
            else
            {
                tokens.back().text += character;
            }
        }
        else if (vbreaksAroundCharacter(character))
        {
            finishWord();
            word = juce::String::charToString(character);
            finishWord();
        }
        else
        {
            word += character;
        }
    }
    finishWord();
    return tokens;
}

// Fills lines greedily with the tokens at the font; false when a token is wider than the box or the lines
// are more than maxLines.
bool vwrapTokens(const std::vector<VCaptionToken>& tokens, const juce::Font& font, float width, int32_t maxLines,
                 juce::StringArray& lines)
{
    lines.clear();
    juce::String line;
    bool lineStarted = false;
    for (const auto& token : tokens)
    {
        if (font.getStringWidthFloat(token.text) > width)
            return false;
        const auto joined = lineStarted ? line + (token.spaceBefore ? " " : "") + token.text : token.text;
        if (lineStarted && (token.lineBreakBefore || font.getStringWidthFloat(joined) > width))
        {
            lines.add(line);
            line = token.text;
        }
        else
        {
            line = joined;
        }
        lineStarted = true;
    }
    if (lineStarted)
        lines.add(line);
    return lines.size() <= maxLines;
}

// The longest start of the line that fits the width with the ellipsis after it (at least the ellipsis).
juce::String vcutWithEllipsis(const juce::String& line, const juce::Font& font, float width)
{
    auto kept = line.trimEnd();
    while (kept.isNotEmpty() && font.getStringWidthFloat(kept + vellipsis()) > width)
        kept = kept.dropLastCharacters(1).trimEnd();
    return kept + vellipsis();
}

// The lines of this height the box holds; at the minimum height at least one, however low the box.
int32_t vlinesInHeight(int32_t boxHeight, float fontHeight) noexcept
{
    const auto lines = static_cast<int32_t>(std::floor(static_cast<float>(boxHeight) / fontHeight));
    return fontHeight <= VLookAndFeel::minimumCaptionHeight ? std::max(1, lines) : lines;
}

float vrelativeLuminance(juce::Colour colour) noexcept
{
    auto channel = [](juce::uint8 value) {
        const float c = static_cast<float>(value) / 255.0f;
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(colour.getRed()) + 0.7152f * channel(colour.getGreen())
           + 0.0722f * channel(colour.getBlue());
}

std::unique_ptr<VLookAndFeel>& vdefaultInstance()
{
    static std::unique_ptr<VLookAndFeel> instance;
    return instance;
}

/** The scan VstartSystemFontScan started, until a look-and-feel has waited for it. */
std::future<void>& vsystemFontScan()
{
    static std::future<void> scan;
    return scan;
}

/** Waits for the scan of the system's font files, when one was started and no look-and-feel has waited for it yet:
    JUCE's list of typefaces is made by the first of its users and is not guarded against two threads. */
void vwaitForSystemFontScan()
{
    if (auto& scan = vsystemFontScan(); scan.valid())
        scan.get();
}

// Every installed family: JUCE's own list, and the families of collection files that JUCE leaves out.
juce::StringArray vfindInstalledTypefaceNames()
{
    auto names = juce::Font::findAllTypefaceNames();
    names.addArray(VFontCollections::getInstance()->VgetFamilyNames());
    names.sort(false);
    return names;
}

/** The margin drawButtonText keeps on each side of the caption of a button this high and at least this wide. */
int32_t vbuttonCaptionMargin(const juce::Font& font, int32_t buttonHeight) noexcept
{
    return juce::jmin(juce::roundToInt(font.getHeight() * 0.6f), 2 + buttonHeight / 2 / 2);
}

/** The height of the box drawButtonText draws the caption of a button this high in (JUCE's indent above and below). */
int32_t vbuttonCaptionBoxHeight(int32_t buttonHeight) noexcept
{
    return buttonHeight - 2 * std::min(4, juce::roundToInt(static_cast<float>(buttonHeight) * 0.3f));
}
} // namespace

VLookAndFeel::VLookAndFeel()
{
    vwaitForSystemFontScan();
    if (! vpickPerferredFonts())
    {
        DBG("VLookAndFeel::VLookAndFeel: Preferred font not found. Use system default font");
    }
}

VLookAndFeel::VLookAndFeel(juce::StringArray installedTypefaceNames)
    : availableFontNames(std::move(installedTypefaceNames))
{
    vwaitForSystemFontScan();
    if (! vpickPerferredFonts())
    {
        VDEBUG_LOG(warning, "VLookAndFeel::VLookAndFeel: Preferred font not found. Use system default font");
    }
}

const juce::StringArray& VLookAndFeel::VgetAvailableFontNames() const
{
    {
        const std::lock_guard<std::mutex> guard(typefaceLock);
        if (availableFontNames.has_value())
            return *availableFontNames;
    }
    // Made once, on the message thread; typefaces resolved meanwhile on other threads look at it under the lock.
    auto names = vfindInstalledTypefaceNames();
    const std::lock_guard<std::mutex> guard(typefaceLock);
    if (! availableFontNames.has_value())
        availableFontNames = std::move(names);
    return *availableFontNames;
}

bool VLookAndFeel::visAvailable(const juce::String& typefaceName) const
{
    // Once the list is there it answers; before, one typeface is looked for without making the list.
    {
        const std::lock_guard<std::mutex> guard(typefaceLock);
        if (availableFontNames.has_value())
            return availableFontNames->contains(typefaceName);
    }
    return VFontCollections::VisInstalled(typefaceName);
}

VLookAndFeel::~VLookAndFeel() = default;

VLookAndFeel& VLookAndFeel::VinstallDefault()
{
    // Made before the holder is first reached, so that the holder goes before JUCE's leak counter at exit.
    auto replacement = std::make_unique<VLookAndFeel>();
    VSystemSettings::getInstance().VattachLookAndFeel(replacement.get());
    juce::Desktop::getInstance().setDefaultLookAndFeel(replacement.get());
    // Typefaces resolved through the previous default look-and-feel must not outlive it, nor text laid out in
    // them.
    juce::Typeface::clearTypefaceCache();
    vdropKeptTextLayouts();

    auto& instance = vdefaultInstance();
    instance = std::move(replacement);  // the older instance goes only now that nothing uses it
    return *instance;
}

void VLookAndFeel::VstartSystemFontScan()
{
    if (auto& scan = vsystemFontScan(); ! scan.valid())
        scan = std::async(std::launch::async, [] { juce::ignoreUnused(juce::Font::findAllTypefaceNames()); });
}

void VLookAndFeel::VremoveDefault()
{
    auto& instance = vdefaultInstance();
    if (instance == nullptr)
        return;
    if (&juce::Desktop::getInstance().getDefaultLookAndFeel() == instance.get())
    {
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
        juce::Typeface::clearTypefaceCache();
        vdropKeptTextLayouts();
    }
    auto& settings = VSystemSettings::getInstance();
    if (settings.VgetLookAndFeel() == instance.get())
        settings.VattachLookAndFeel(nullptr);
    instance.reset();
}

VLookAndFeel* VLookAndFeel::VgetDefault() noexcept
{
    return vdefaultInstance().get();
}

bool VLookAndFeel::vpickPerferredFonts()
{
    const auto language = VSystemSettings::getInstance().VgetLanguageIndex();
    for (const auto& candidate : VPreferredFontTable[static_cast<size_t>(language)])
    {
        if (! visAvailable(candidate.typefaceName))
            continue;
        VDEBUG_LOG(info, "VLookAndFeel::vpickPerferredFonts: Pick preferred font for language :" + juce::String(language)
                             + " Font name :" + candidate.typefaceName);
        vsetDefaultFontName(candidate.typefaceName);
        VsetFontSize(candidate.fontSizeIndex);
        setDefaultSansSerifTypefaceName(defaultFontName);
        if (&juce::Desktop::getInstance().getDefaultLookAndFeel() == this)
            vdropKeptTextLayouts();
        return true;
    }
    return false;
}

bool VLookAndFeel::VsetDefaultFontTypeFaceName(const juce::String& typefaceName)
{
    if (! visAvailable(typefaceName))
        return false;
    VDEBUG_LOG(info, "VLookAndFeel::VsetDefaultFontTypeFaceName: Switching font for language :"
                         + juce::String(VSystemSettings::getInstance().VgetLanguageIndex()) + " Font name :" + typefaceName);
    const bool changed = typefaceName != defaultFontName;
    vsetDefaultFontName(typefaceName);
    setDefaultSansSerifTypefaceName(defaultFontName);
    if (&juce::Desktop::getInstance().getDefaultLookAndFeel() == this)
        vdropKeptTextLayouts();
    if (changed)
        vfontListeners().call([](FontListener& listener) { listener.VfontChanged(); });
    return true;
}

void VLookAndFeel::vsetDefaultFontName(const juce::String& typefaceName)
{
    const std::lock_guard<std::mutex> guard(typefaceLock);
    defaultFontName = typefaceName;
    resolvedTypefaces.clear();
    ++defaultFontGeneration;
}

void VLookAndFeel::VsetFontSize(int32_t newFontSizeIndex)
{
    fontSizeIndex = newFontSizeIndex;
    if (newFontSizeIndex < 0 || newFontSizeIndex >= static_cast<int32_t>(VFontSizeScale.size()))
        return;
    const float previous = currentFontScale;
    currentFontScale = VFontSizeScale[static_cast<size_t>(newFontSizeIndex)];
    if (currentFontScale != previous)
        vfontListeners().call([](FontListener& listener) { listener.VfontChanged(); });
}

void VLookAndFeel::VaddFontListener(FontListener* listener)
{
    vfontListeners().add(listener);
}

void VLookAndFeel::VremoveFontListener(FontListener* listener)
{
    vfontListeners().remove(listener);
}

float VLookAndFeel::VgetFontScale() noexcept
{
    return currentFontScale;
}

float VLookAndFeel::VgetFontHeightForSize(int32_t sizeIndex) noexcept
{
    constexpr int32_t previewFallbackIndex = 2;
    const auto index = sizeIndex >= 0 && sizeIndex < static_cast<int32_t>(VFontSizeScale.size())
                           ? sizeIndex
                           : previewFallbackIndex;
    return 15.0f * VFontSizeScale[static_cast<size_t>(index)];
}

juce::Typeface::Ptr VLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    const auto key = font.getTypefaceName() + "\n" + font.getTypefaceStyle();
    const auto vfind = [this, &key]() -> juce::Typeface::Ptr {
        const std::lock_guard<std::mutex> guard(typefaceLock);
        const auto found = resolvedTypefaces.find(key);
        return found != resolvedTypefaces.end() ? found->second : nullptr;
    };
    if (auto kept = vfind())
        return kept;
    // One resolution at a time (FreeType's faces are opened on one library, as JUCE's typeface cache, which
    // asks here, keeps them in turn), without the cache's lock, so that a change of the default typeface on the
    // message thread never waits for one; a typeface made for a default typeface that changed meanwhile is
    // handed out once and not kept.
    const std::lock_guard<std::mutex> resolving(resolutionLock);
    if (auto kept = vfind())
        return kept;
    juce::String defaultName;
    uint32_t generation = 0;
    {
        const std::lock_guard<std::mutex> guard(typefaceLock);
        defaultName = defaultFontName;
        generation = defaultFontGeneration;
    }
    auto typeface = vresolveTypeface(font, defaultName);
    const std::lock_guard<std::mutex> guard(typefaceLock);
    if (typeface != nullptr && generation == defaultFontGeneration)
        return resolvedTypefaces.emplace(key, typeface).first->second;
    return typeface;
}

juce::Typeface::Ptr VLookAndFeel::vresolveTypeface(const juce::Font& font, const juce::String& defaultName)
{
    const bool isDefault = font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName();
    const auto& family = isDefault ? defaultName : font.getTypefaceName();
    juce::Typeface::Ptr typeface;
    // Fonts of collection files are loaded here; every other font goes the way JUCE resolves it.
    if (family.isNotEmpty())
        typeface = VFontCollections::getInstance()->VcreateTypeface(family, font.getTypefaceStyle());
    // The default family by the name taken under the lock (JUCE's own default name is set after it).
    if (typeface == nullptr && isDefault && family.isNotEmpty())
    {
        juce::Font named(font);
        named.setTypefaceName(family);
        typeface = juce::Typeface::createSystemTypefaceFor(named);
    }
    if (typeface == nullptr)
        typeface = LookAndFeel_V3::getTypefaceForFont(font);
    const bool cjkDefault = std::any_of(VCjkTypefaces.begin(), VCjkTypefaces.end(),
                                        [&defaultName](const char* name) { return defaultName == name; });
    if (! isDefault || typeface == nullptr)
        return typeface;
    if (cjkDefault)
    {
        for (const auto* latinName : VLatinTypefacesForCjk)
            if (visAvailable(latinName))
                if (auto latin = juce::Typeface::createSystemTypefaceFor(juce::Font(latinName, font.getHeight(), font.getStyleFlags())))
                    return new VFallbackTypeface(typeface, latin);
        return typeface;
    }
    // A Latin language's typeface without CJK characters (labels and names may hold them): those come from a CJK
    // typeface, everything else, the metrics included, stays the Latin typeface's. The CJK typeface is found and
    // loaded (a large collection file) only once such a character is laid out: Latin text never waits for it.
    constexpr juce::juce_wchar cjkProbe = 0x8C03;
    if (! VFallbackTypeface::VlacksCharacter(*typeface, cjkProbe))
        return typeface;
    const auto loadCjk = [style = font.getTypefaceStyle(), height = font.getHeight(), flags = font.getStyleFlags()]
    {
        for (const auto* cjkName : VCjkTypefaces)
        {
            if (! VFontCollections::VisInstalled(cjkName))
                continue;
            auto cjk = VFontCollections::getInstance()->VcreateTypeface(cjkName, style);
            if (cjk == nullptr)
                cjk = juce::Typeface::createSystemTypefaceFor(juce::Font(cjkName, height, flags));
            if (cjk != nullptr)
                return cjk;
        }
        return juce::Typeface::Ptr();
    };
    return new VFallbackTypeface(loadCjk, typeface);
}

juce::Font VLookAndFeel::getTextButtonFont(juce::TextButton& button, int buttonHeight)
{
    // JUCE's caption height for the button's height (it caps it), then the font size's scale: a caption is larger
    // at a larger font size even where JUCE's cap is reached.
    const auto font = LookAndFeel_V3::getTextButtonFont(button, buttonHeight);
    return font.withHeight(font.getHeight() * currentFontScale);
}

void VLookAndFeel::preparePopupMenuWindow(juce::Component& newWindow)
{
    // Under a window manager on X the window below a menu was seen keeping the menu's pixels once it had gone.
    vrepaintWindowsWhenGone(newWindow);
}

juce::Font VLookAndFeel::getPopupMenuFont()
{
    return juce::Font(17.0f * currentFontScale);
}

int VLookAndFeel::getMenuBarItemWidth(juce::MenuBarComponent& menuBar, int itemIndex, const juce::String& itemText)
{
    constexpr int minimumItemWidth = 40;
    return std::max(minimumItemWidth, LookAndFeel_V3::getMenuBarItemWidth(menuBar, itemIndex, itemText));
}

juce::Font VLookAndFeel::getMenuBarFont(juce::MenuBarComponent& menuBar, int, const juce::String&)
{
    return juce::Font(static_cast<float>(menuBar.getHeight()) * 0.7f * currentFontScale);
}

juce::Font VLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    return juce::Font(static_cast<float>(box.getHeight()) * 0.8f * currentFontScale);
}

juce::Rectangle<int> VLookAndFeel::VgetAlertIconArea(int32_t childrenTop) noexcept
{
    // JUCE's alert window lays its text out from 10 px in, 80 px further right when the box has an icon.
    constexpr int32_t columnLeft = 10;
    constexpr int32_t columnWidth = 80;
    constexpr int32_t top = 14;
    constexpr int32_t gapAbove = 4;
    const int32_t size = std::clamp(childrenTop - gapAbove - top, 0, alertIconSize);
    return { columnLeft + (columnWidth - size) / 2, top, size, size };
}

juce::Font VLookAndFeel::getAlertWindowMessageFont()
{
    return juce::Font(LookAndFeel_V3::getAlertWindowMessageFont().getHeight() * currentFontScale);
}

juce::Font VLookAndFeel::getAlertWindowFont()
{
    return juce::Font(std::max(minimumCaptionHeight, LookAndFeel_V3::getAlertWindowFont().getHeight() * currentFontScale));
}

void VLookAndFeel::drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                juce::TextLayout& textLayout)
{
    g.fillAll(alert.findColour(juce::AlertWindow::backgroundColourId));

    int32_t childrenTop = alert.getHeight();
    // The buttons and fields; the label that carries the message to screen readers lies over the whole text.
    for (auto* child : alert.getChildren())
        if (child->isVisible() && child->getBounds() != textArea)
            childrenTop = std::min(childrenTop, child->getY());
    const auto iconArea = VgetAlertIconArea(childrenTop);

    constexpr int32_t iconColumnWidth = 80;
    int32_t iconSpaceUsed = 0;
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        if (! iconArea.isEmpty())
        {
            const auto area = iconArea.toFloat();
            juce::Path icon;
            juce::uint32 colour = 0;
            char character = 0;
            auto signArea = area;
            if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
            {
                colour = 0xFFE8A317;
                character = '!';
                icon.addTriangle(area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(),
                                 area.getBottom());
                icon = icon.createPathWithRoundedCorners(area.getHeight() * 0.1f);
                // The triangle is narrow at its top: the sign stands in its lower part.
                signArea = area.withTrimmedTop(area.getHeight() * 0.3f).withTrimmedBottom(area.getHeight() * 0.08f);
            }
            else
            {
                const bool info = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon;
                colour = info ? 0xFF3F72C4 : 0xFF2E8B8B;
                character = info ? 'i' : '?';
                icon.addEllipse(area);
                signArea = area.reduced(area.getWidth() * 0.18f);
            }
            // The sign is cut out of the shape.
            juce::GlyphArrangement sign;
            sign.addFittedText(juce::Font(signArea.getHeight(), juce::Font::bold),
                               juce::String::charToString(static_cast<juce::juce_wchar>(character)), signArea.getX(),
                               signArea.getY(), signArea.getWidth(), signArea.getHeight(), juce::Justification::centred,
                               1);
            sign.createPath(icon);
            icon.setUsingNonZeroWinding(false);
            g.setColour(juce::Colour(colour));
            g.fillPath(icon);
        }
        iconSpaceUsed = iconColumnWidth;
    }

    g.setColour(alert.findColour(juce::AlertWindow::textColourId));
    textLayout.draw(g, textArea.withTrimmedLeft(iconSpaceUsed).toFloat());

    g.setColour(alert.findColour(juce::AlertWindow::outlineColourId));
    g.drawRect(0, 0, alert.getWidth(), alert.getHeight());
}

int32_t VLookAndFeel::VgetButtonWidthForCaption(juce::TextButton& button, int32_t narrowWidth, int32_t buttonHeight)
{
    const auto font = button.getLookAndFeel().getTextButtonFont(button, buttonHeight);
    const int margin = vbuttonCaptionMargin(font, buttonHeight);
    // The caption rule makes a caption smaller in its steps from the font's height; a button's caption goes down
    // to the smallest step that is still as large as JUCE's squeeze of button captions would leave it.
    const float smallest = std::max(minimumCaptionHeight,
                                    font.getHeight() * juce::Font::getDefaultMinimumHorizontalScaleFactor());
    // It stops where the caption's box would hold two lines: the rule wraps there before it gets smaller.
    const int32_t captionBoxHeight = vbuttonCaptionBoxHeight(buttonHeight);
    float height = std::max(font.getHeight(), minimumCaptionHeight);
    while (height - captionHeightStep >= smallest && vlinesInHeight(captionBoxHeight, height - captionHeightStep) < 2)
        height -= captionHeightStep;
    const auto oneLine = font.withHeight(height).getStringWidthFloat(button.getButtonText());
    return juce::jmax(narrowWidth, static_cast<int32_t>(std::ceil(oneLine)) + 2 * margin);
}

int32_t VLookAndFeel::VgetButtonWidthInRoom(juce::TextButton& button, int32_t narrowWidth, int32_t buttonHeight,
                                            int32_t room)
{
    const auto font = button.getLookAndFeel().getTextButtonFont(button, buttonHeight);
    const auto oneLine = font.withHeight(VgetButtonCaptionHeight(button, buttonHeight)).getStringWidthFloat(button.getButtonText());
    const int32_t whole = juce::jmax(narrowWidth, static_cast<int32_t>(std::ceil(oneLine))
                                                      + 2 * vbuttonCaptionMargin(font, buttonHeight));
    return juce::jmax(VgetButtonWidthForCaption(button, narrowWidth, buttonHeight), juce::jmin(room, whole));
}

float VLookAndFeel::VgetButtonCaptionHeight(juce::TextButton& button, int32_t buttonHeight)
{
    const auto font = button.getLookAndFeel().getTextButtonFont(button, buttonHeight);
    const auto captionBoxHeight = static_cast<float>(vbuttonCaptionBoxHeight(buttonHeight));
    return std::max(minimumCaptionHeight, std::min(font.getHeight(), captionBoxHeight));
}

int32_t VLookAndFeel::VgetButtonHeightInRoom(juce::TextButton& button, int32_t lowHeight, int32_t room)
{
    const float captionHeight = button.getLookAndFeel().getTextButtonFont(button, lowHeight).getHeight();
    int32_t height = lowHeight;
    while (height < room && static_cast<float>(vbuttonCaptionBoxHeight(height)) < captionHeight)
        ++height;
    return height;
}

int32_t VLookAndFeel::VgetButtonHeightForWrappedCaption(juce::TextButton& button, int32_t width, int32_t lowHeight,
                                                        int32_t room)
{
    auto& lookAndFeel = button.getLookAndFeel();
    const float full = std::max(minimumCaptionHeight, lookAndFeel.getTextButtonFont(button, lowHeight).getHeight());
    int32_t best = lowHeight;
    float bestCaption = 0.0f;
    for (int32_t height = lowHeight; height <= std::max(lowHeight, room); ++height)
    {
        const auto font = lookAndFeel.getTextButtonFont(button, height);
        const juce::Rectangle<int> box(0, 0, width - 2 * vbuttonCaptionMargin(font, std::min(width, height)),
                                       vbuttonCaptionBoxHeight(height));
        const auto fit = VfitCaption(button.getButtonText(), font, box);
        const float caption = fit.cut ? 0.0f : fit.font.getHeight();
        if (caption > bestCaption)
        {
            best = height;
            bestCaption = caption;
        }
        if (caption >= full)
            break;
    }
    return best;
}

void VLookAndFeel::drawProgressBar(juce::Graphics& g, juce::ProgressBar& bar, int width, int height, double progress,
                                   const juce::String& textToShow)
{
    LookAndFeel_V3::drawProgressBar(g, bar, width, height, progress, {});
    const auto background = bar.findColour(juce::ProgressBar::backgroundColourId);
    const auto foreground = bar.findColour(juce::ProgressBar::foregroundColourId);
    VdrawCaption(g, textToShow, { 0, 0, width, height }, juce::Justification::centred,
                 juce::Font(static_cast<float>(height) * 0.6f * VgetFontScale()),
                 juce::Colour::contrasting(background, foreground), background);
}

juce::Array<int32_t> VLookAndFeel::VshareButtonRow(const juce::Array<juce::TextButton*>& buttons, int32_t width,
                                                   int32_t buttonHeight)
{
    juce::Array<int32_t> widths;
    const int32_t count = buttons.size();
    if (count == 0)
        return widths;
    juce::Array<int32_t> needs;
    int64_t needed = 0;
    for (auto* button : buttons)
    {
        needs.add(VgetButtonWidthInRoom(*button, 0, buttonHeight, width));
        needed += needs.getLast();
    }
    if (needed <= width)
    {
        // The share of the buttons that fit in it: raised while a button needs more than the share, which then
        // takes its need out of the row.
        juce::Array<bool> takesItsNeed;
        takesItsNeed.insertMultiple(0, false, count);
        int32_t rest = width, sharing = count;
        for (bool changed = true; changed && sharing > 0;)
        {
            changed = false;
            for (int32_t index = 0; index < count; ++index)
                if (! takesItsNeed[index] && needs[index] > rest / sharing)
                {
                    takesItsNeed.set(index, true);
                    rest -= needs[index];
                    --sharing;
                    changed = true;
                }
        }
        int32_t sharesLeft = sharing;
        for (int32_t index = 0; index < count; ++index)
        {
            if (takesItsNeed[index])
            {
                widths.add(needs[index]);
                continue;
            }
            const int32_t share = rest / sharesLeft; // the last shares take what the division left over
            widths.add(share);
            rest -= share;
            --sharesLeft;
        }
        return widths;
    }
    // The captions' widths without the margins that every button keeps.
    juce::TextButton noCaption;
    const int32_t margins = VgetButtonWidthInRoom(noCaption, 0, buttonHeight, width);
    const int64_t captions = std::max<int64_t>(1, needed - static_cast<int64_t>(count) * margins);
    const int64_t spread = std::max<int64_t>(0, width - static_cast<int64_t>(count) * margins);
    int32_t used = 0;
    for (int32_t index = 0; index < count; ++index)
    {
        const auto share = index == count - 1 ? width - used
                                              : margins + static_cast<int32_t>(spread * (needs[index] - margins) / captions);
        widths.add(share);
        used += share;
    }
    return widths;
}

int32_t VLookAndFeel::VgetButtonHeightForSmallCaption(juce::TextButton& button, int32_t usualHeight, int32_t room)
{
    constexpr float leastScale = 0.9f;
    const auto full = button.getLookAndFeel().getTextButtonFont(button, usualHeight).getHeight();
    if (VgetButtonCaptionHeight(button, usualHeight) >= full * leastScale)
        return usualHeight;
    return VgetButtonHeightInRoom(button, usualHeight, room);
}

VLookAndFeel::CaptionFit VLookAndFeel::VfitCaption(const juce::String& text, const juce::Font& preferredFont,
                                                   juce::Rectangle<int> box)
{
    CaptionFit fit;
    // A blank line between paragraphs is kept where the box has room for it at a height; else the paragraphs follow
    // each other at that height, before the caption gets smaller.
    const auto tokensWithBlankLines = vsplitCaption(text);
    auto tokens = tokensWithBlankLines;
    tokens.erase(std::remove_if(tokens.begin(), tokens.end(), [](const VCaptionToken& token) { return token.text.isEmpty(); }),
                 tokens.end());
    const bool blankLines = tokens.size() != tokensWithBlankLines.size();
    const auto width = static_cast<float>(box.getWidth());
    const auto wraps = [&](int32_t lines) {
        return (blankLines && vwrapTokens(tokensWithBlankLines, fit.font, width, lines, fit.lines))
               || vwrapTokens(tokens, fit.font, width, lines, fit.lines);
    };
    const float startHeight = std::max(preferredFont.getHeight(), minimumCaptionHeight);
    for (float height = startHeight; height >= minimumCaptionHeight; height -= captionHeightStep)
    {
        fit.font = preferredFont.withHeight(height);
        const auto lines = vlinesInHeight(box.getHeight(), height);
        if (lines > 0 && wraps(lines))
            return fit;
        if (height > minimumCaptionHeight && height - captionHeightStep < minimumCaptionHeight)
            height = minimumCaptionHeight + captionHeightStep;
    }

    // At the minimum the glyphs may still get narrower, as far as JUCE narrows fitted text.
    for (float narrowing = 1.0f - captionNarrowingStep; narrowing >= minimumCaptionNarrowing - 0.001f;
         narrowing -= captionNarrowingStep)
    {
        fit.font = preferredFont.withHeight(minimumCaptionHeight).withHorizontalScale(narrowing);
        if (wraps(vlinesInHeight(box.getHeight(), minimumCaptionHeight)))
            return fit;
    }

    // No room left even at the minimum: the lines that fit, a word too wide for the box cut on its line, and
    // the last line cut with the ellipsis when text is left over.
    fit.font = preferredFont.withHeight(minimumCaptionHeight).withHorizontalScale(minimumCaptionNarrowing);
    fit.cut = true;
    if (fit.font.getStringWidthFloat(vellipsis()) > width)
        return fit; // not even the ellipsis has room: nothing is drawn
    fit.lines.clear();
    const auto maxLines = vlinesInHeight(box.getHeight(), minimumCaptionHeight);
    auto fitted = [&](const juce::String& line) {
        return fit.font.getStringWidthFloat(line) > width ? vcutWithEllipsis(line, fit.font, width) : line;
    };
    juce::String line;
    bool lineStarted = false;
    bool textLeftOver = false;
    for (const auto& token : tokens)
    {
        const auto joined = lineStarted ? line + (token.spaceBefore ? " " : "") + token.text : token.text;
        if (lineStarted && (token.lineBreakBefore || fit.font.getStringWidthFloat(joined) > width))
        {
            if (fit.lines.size() + 1 >= maxLines)
            {
                textLeftOver = true;
                break;
            }
            fit.lines.add(fitted(line));
            line = token.text;
        }
        else
        {
            line = joined;
        }
        lineStarted = true;
    }
    fit.lines.add(textLeftOver ? vcutWithEllipsis(line, fit.font, width) : fitted(line));
    return fit;
}

void VLookAndFeel::VdrawCaption(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
                                juce::Justification justification, const juce::Font& preferredFont,
                                juce::Colour colour, juce::Colour background)
{
    if (text.isEmpty() || box.isEmpty())
        return;
    const auto fit = VfitCaption(text, preferredFont, box);
    const auto readable = VgetReadableColour(colour, background);
    VreportCaption(text, box, fit, readable, background);

    const float lineHeight = fit.font.getHeight();
    const float blockHeight = lineHeight * static_cast<float>(fit.lines.size());
    float top = static_cast<float>(box.getY());
    if (justification.testFlags(juce::Justification::verticallyCentred))
        top += (static_cast<float>(box.getHeight()) - blockHeight) / 2.0f;
    else if (justification.testFlags(juce::Justification::bottom))
        top += static_cast<float>(box.getHeight()) - blockHeight;
    const auto horizontal = juce::Justification(justification.getOnlyHorizontalFlags()
                                                | juce::Justification::verticallyCentred);
    g.setColour(readable);
    g.setFont(fit.font);
    for (int line = 0; line < fit.lines.size(); ++line)
        g.drawText(fit.lines[line],
                   juce::Rectangle<float>(static_cast<float>(box.getX()), top + lineHeight * static_cast<float>(line),
                                          static_cast<float>(box.getWidth()), lineHeight),
                   horizontal, false);
}

float VLookAndFeel::VgetContrastRatio(juce::Colour first, juce::Colour second) noexcept
{
    const float a = vrelativeLuminance(first);
    const float b = vrelativeLuminance(second);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

juce::Colour VLookAndFeel::VgetReadableColour(juce::Colour colour, juce::Colour background) noexcept
{
    if (background.isTransparent() || VgetContrastRatio(colour, background) >= minimumCaptionContrast)
        return colour;
    const auto black = juce::Colours::black.withAlpha(colour.getAlpha());
    const auto white = juce::Colours::white.withAlpha(colour.getAlpha());
    return VgetContrastRatio(black, background) >= VgetContrastRatio(white, background) ? black : white;
}

juce::Colour VLookAndFeel::VgetDisabledTextColour(juce::Colour colour, juce::Colour background) noexcept
{
    constexpr float disabledShare = 0.5f; // JUCE's greying: the text at half alpha over its background
    if (background.isTransparent())
        return colour.withMultipliedAlpha(disabledShare);
    const auto face = background.withAlpha(1.0f);
    const auto text = colour.withAlpha(1.0f);
    // The share of the text colour rises from JUCE's half in small steps until the floor is reached.
    constexpr float shareStep = 0.02f;
    for (float share = disabledShare; share < 1.0f; share += shareStep)
    {
        const auto greyed = face.interpolatedWith(text, share);
        if (VgetContrastRatio(greyed, face) >= minimumCaptionContrast)
            return greyed.withAlpha(colour.getAlpha());
    }
    return colour;
}

juce::Colour VLookAndFeel::VgetBackgroundBehind(const juce::Component& component)
{
    for (const auto* under = &component; under != nullptr; under = under->getParentComponent())
    {
        juce::Colour own;
        if (dynamic_cast<const juce::Label*>(under) != nullptr)
            own = under->findColour(juce::Label::backgroundColourId);
        else if (dynamic_cast<const juce::ComboBox*>(under) != nullptr)
            own = under->findColour(juce::ComboBox::backgroundColourId);
        else if (dynamic_cast<const juce::TextEditor*>(under) != nullptr)
            own = under->findColour(juce::TextEditor::backgroundColourId);
        if (own.isTransparent() && under->isColourSpecified(juce::ResizableWindow::backgroundColourId))
            own = under->findColour(juce::ResizableWindow::backgroundColourId);
        if (own.isTransparent())
            continue;
        if (own.isOpaque() || under->getParentComponent() == nullptr)
            return own;
        const auto behind = VgetBackgroundBehind(*under->getParentComponent());
        return behind.isTransparent() ? own : behind.withAlpha(1.0f).overlaidWith(own);
    }
    return {};
}

void VLookAndFeel::VreportCaption(const juce::String& text, juce::Rectangle<int> box, const CaptionFit& fit,
                                  juce::Colour colour, juce::Colour background)
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || ! messageManager->isThisTheMessageThread() || vcaptionListeners().isEmpty())
        return;
    vcaptionListeners().call([&](CaptionListener& listener) {
        listener.VcaptionDrawn(text, box, fit, colour, background);
    });
}

void VLookAndFeel::VaddCaptionListener(CaptionListener* listener)
{
    vcaptionListeners().add(listener);
}

void VLookAndFeel::VremoveCaptionListener(CaptionListener* listener)
{
    vcaptionListeners().remove(listener);
}

void VLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.fillAll(label.findColour(juce::Label::backgroundColourId));
    const float alpha = label.isEnabled() ? 1.0f : 0.5f;
    if (! label.isBeingEdited())
    {
        const auto textArea = getLabelBorderSize(label).subtractedFrom(label.getLocalBounds());
        // A label on no colour of its own (a combo box's) stands on its box's or its screen's.
        const auto background = VgetBackgroundBehind(label);
        const auto colour = label.findColour(juce::Label::textColourId);
        VdrawCaption(g, label.getText(), textArea, label.getJustificationType(), getLabelFont(label),
                     label.isEnabled() ? colour : VgetDisabledTextColour(colour, background), background);
        g.setColour(label.findColour(juce::Label::outlineColourId).withMultipliedAlpha(alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour(label.findColour(juce::Label::outlineColourId));
    }
    g.drawRect(label.getLocalBounds());
}

void VLookAndFeel::drawTableHeaderColumn(juce::Graphics& g, juce::TableHeaderComponent& header,
                                         const juce::String& columnName, int, int width, int height,
                                         bool isMouseOver, bool isMouseDown, int columnFlags)
{
    const auto highlight = header.findColour(juce::TableHeaderComponent::highlightColourId);
    if (isMouseDown)
        g.fillAll(highlight);
    else if (isMouseOver)
        g.fillAll(highlight.withMultipliedAlpha(0.625f));

    auto area = juce::Rectangle<int>(width, height).reduced(4, 0);
    if ((columnFlags & (juce::TableHeaderComponent::sortedForwards | juce::TableHeaderComponent::sortedBackwards)) != 0)
    {
        juce::Path sortArrow;
        sortArrow.addTriangle(0.0f, 0.0f, 0.5f,
                              (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0 ? -0.8f : 0.8f, 1.0f, 0.0f);
        g.setColour(juce::Colour(0x99000000));
        g.fillPath(sortArrow,
                   sortArrow.getTransformToScaleToFit(area.removeFromRight(height / 2).reduced(2).toFloat(), true));
    }
    VdrawCaption(g, columnName, area, juce::Justification::centredLeft,
                 juce::Font(static_cast<float>(height) * 0.5f, juce::Font::bold),
                 header.findColour(juce::TableHeaderComponent::textColourId),
                 header.findColour(juce::TableHeaderComponent::backgroundColourId));
}

namespace
{
// A tab's caption is drawn at a 25 px text button's font height (times the font size's scale), this far in from
// the tab's edges above and below, and a little more than half its height in from either side.
constexpr float tabCaptionHeight = 15.0f;
constexpr int32_t tabCaptionIndent = 4;

int32_t vtabCaptionMargin(const juce::Font& font) noexcept
{
    return juce::roundToInt(font.getHeight() * 0.6f);
}
} // namespace

juce::Font VLookAndFeel::getTabButtonFont(juce::TabBarButton&, float)
{
    return juce::Font(tabCaptionHeight * currentFontScale);
}

int VLookAndFeel::getTabButtonBestWidth(juce::TabBarButton& button, int tabDepth)
{
    const auto font = getTabButtonFont(button, static_cast<float>(tabDepth));
    int width = static_cast<int>(std::ceil(font.getStringWidthFloat(button.getButtonText().trim())))
                + 2 * vtabCaptionMargin(font);
    if (auto* extraComponent = button.getExtraComponent())
        width += button.getTabbedButtonBar().isVertical() ? extraComponent->getHeight() : extraComponent->getWidth();
    // JUCE's least width, but not its most (eight depths): a long caption at the largest size needs more.
    return std::max(tabDepth * 2, width);
}

void VLookAndFeel::drawTabButton(juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    // JUCE's tab: the front one plain, the others shaded from their open edge, with the outline on the other three.
    const auto activeArea = button.getActiveArea();
    const bool atTop = button.getTabbedButtonBar().getOrientation() == juce::TabbedButtonBar::TabsAtTop;
    const auto background = button.getTabBackgroundColour();
    if (button.getToggleState())
        g.setColour(background);
    else
        g.setGradientFill(juce::ColourGradient(background.brighter(0.2f),
                                               (atTop ? activeArea.getTopLeft() : activeArea.getBottomLeft()).toFloat(),
                                               background.darker(0.1f),
                                               (atTop ? activeArea.getBottomLeft() : activeArea.getTopLeft()).toFloat(),
                                               false));
    g.fillRect(activeArea);
    g.setColour(button.findColour(juce::TabbedButtonBar::tabOutlineColourId));
    auto outline = activeArea;
    g.fillRect(atTop ? outline.removeFromTop(1) : outline.removeFromBottom(1));
    g.fillRect(outline.removeFromLeft(1));
    g.fillRect(outline.removeFromRight(1));

    const float alpha = (isMouseOver || isMouseDown) ? 1.0f : 0.8f;
    auto colour = background.contrasting();
    const auto colourId = button.isFrontTab() ? juce::TabbedButtonBar::frontTextColourId
                                              : juce::TabbedButtonBar::tabTextColourId;
    if (button.getTabbedButtonBar().isColourSpecified(colourId))
        colour = button.getTabbedButtonBar().findColour(colourId);
    else if (isColourSpecified(colourId))
        colour = findColour(colourId);
    auto font = getTabButtonFont(button, static_cast<float>(activeArea.getHeight()));
    font.setUnderline(button.hasKeyboardFocus(false));
    VdrawCaption(g, button.getButtonText().trim(),
                 button.getTextArea().reduced(vtabCaptionMargin(font), tabCaptionIndent), juce::Justification::centred,
                 font,
                 button.isEnabled() ? colour.withMultipliedAlpha(alpha) : VgetDisabledTextColour(colour, background),
                 background);
}

int32_t VLookAndFeel::VgetTabBarDepth(int32_t depth) noexcept
{
    const auto captionHeight = static_cast<int32_t>(std::ceil(tabCaptionHeight * currentFontScale));
    return std::max(depth, captionHeight + 2 * tabCaptionIndent);
}

namespace
{
// A toggle's caption height: JUCE's (15 px, less in a toggle too low for it) times the font size's scale, as the
// wrapping toggle's.
float vtoggleFontHeight(const juce::ToggleButton& button) noexcept
{
    return std::min(15.0f, static_cast<float>(button.getHeight()) * 0.75f) * currentFontScale;
}

// The tick box beside that caption, kept inside the toggle at the larger sizes.
float vtoggleTickWidth(const juce::ToggleButton& button) noexcept
{
    return std::min(vtoggleFontHeight(button) * 1.1f, std::max(0.0f, static_cast<float>(button.getHeight()) - 2.0f));
}
} // namespace

void VLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    if (button.hasKeyboardFocus(true))
    {
        g.setColour(button.findColour(juce::TextEditor::focusedOutlineColourId));
        g.drawRect(0, 0, button.getWidth(), button.getHeight());
    }
    const float tickWidth = vtoggleTickWidth(button);
    drawTickBox(g, button, 4.0f, (static_cast<float>(button.getHeight()) - tickWidth) * 0.5f, tickWidth, tickWidth,
                button.getToggleState(), button.isEnabled(), highlighted, down);
    const auto background = VgetBackgroundBehind(button);
    const auto colour = button.findColour(juce::ToggleButton::textColourId);
    VdrawToggleCaption(g, button, button.isEnabled() ? colour : VgetDisabledTextColour(colour, background),
                       background);
}

void VLookAndFeel::VdrawToggleCaption(juce::Graphics& g, const juce::ToggleButton& button, juce::Colour colour,
                                      juce::Colour background)
{
    const auto area = button.getLocalBounds().withTrimmedLeft(juce::roundToInt(vtoggleTickWidth(button)) + 5)
                          .withTrimmedRight(2);
    VdrawCaption(g, button.getButtonText(), area, juce::Justification::centredLeft,
                 juce::Font(vtoggleFontHeight(button)), colour, background);
}

void VLookAndFeel::changeToggleButtonWidthToFitText(juce::ToggleButton& button)
{
    const float fontHeight = vtoggleFontHeight(button);
    const auto textWidth = juce::Font(fontHeight).getStringWidthFloat(button.getButtonText());
    button.setSize(static_cast<int>(std::ceil(textWidth)) + juce::roundToInt(vtoggleTickWidth(button)) + 9,
                   button.getHeight());
}

void VLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont(button, button.getHeight());
    const auto colour = button.findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                                   : juce::TextButton::textColourOffId);
    // JUCE's margins: a little above and below, on the sides as much as the rounded corners need.
    const int yIndent = std::min(4, button.proportionOfHeight(0.3f));
    const int cornerSize = std::min(button.getHeight(), button.getWidth()) / 2;
    const int margin = juce::roundToInt(font.getHeight() * 0.6f);
    const int leftIndent = std::min(margin, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = std::min(margin, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const juce::Rectangle<int> area(leftIndent, yIndent, button.getWidth() - leftIndent - rightIndent,
                                    button.getHeight() - yIndent * 2);
    const auto face = button.findColour(button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                                 : juce::TextButton::buttonColourId);
    if (button.isEnabled())
    {
        VdrawCaption(g, button.getButtonText(), area, juce::Justification::centred, font, colour, face);
        return;
    }
    // A disabled button's face is JUCE's: its colour at half alpha over what it stands on, shaded from a fifth
    // brighter at the top to a quarter darker at the bottom. The text is greyed on the part of it under the caption
    // that comes nearest the text colour; where what the button stands on is not known, neither is its face.
    const auto behind = VgetBackgroundBehind(button);
    if (behind.isTransparent())
    {
        VdrawCaption(g, button.getButtonText(), area, juce::Justification::centred, font,
                     VgetDisabledTextColour(colour, behind), face);
        return;
    }
    const auto base = face.withMultipliedSaturation(0.9f).withMultipliedAlpha(0.5f);
    const auto shadeAt = [&](int32_t y) {
        return behind.withAlpha(1.0f).overlaidWith(base.brighter(0.2f).interpolatedWith(
            base.darker(0.25f), static_cast<float>(y) / static_cast<float>(std::max(1, button.getHeight() - 1))));
    };
    const auto top = shadeAt(area.getY()), bottom = shadeAt(area.getBottom());
    const auto background = VgetContrastRatio(colour, top) < VgetContrastRatio(colour, bottom) ? top : bottom;
    VdrawCaption(g, button.getButtonText(), area, juce::Justification::centred, font,
                 VgetDisabledTextColour(colour, background), background);
}
