#include "ui/kit/VLookAndFeel.h"

#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "ui/kit/VFallbackTypeface.h"
#include "ui/kit/VFontCollections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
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

std::unique_ptr<VLookAndFeel>& vdefaultInstance()
{
    static std::unique_ptr<VLookAndFeel> instance;
    return instance;
}

// Every installed family: JUCE's own list, and the families of collection files that JUCE leaves out.
juce::StringArray vfindInstalledTypefaceNames()
{
    auto names = juce::Font::findAllTypefaceNames();
    names.addArray(VFontCollections::getInstance()->VgetFamilyNames());
    names.sort(false);
    return names;
}
} // namespace

VLookAndFeel::VLookAndFeel()
{
    if (! vpickPerferredFonts())
    {
        DBG("VLookAndFeel::VLookAndFeel: Preferred font not found. Use system default font");
    }
}

VLookAndFeel::VLookAndFeel(juce::StringArray installedTypefaceNames)
    : availableFontNames(std::move(installedTypefaceNames))
{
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
    return LookAndFeel_V3::getTextButtonFont(button,
                                             static_cast<int>(static_cast<float>(buttonHeight) * currentFontScale));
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

juce::Rectangle<int> VLookAndFeel::VgetAlertIconArea(int32_t boxHeight, int32_t textHeight, bool compact,
                                                    int32_t buttonsTop) noexcept
{
    constexpr int32_t iconWidth = 80;
    constexpr int32_t gapAboveButtons = 4;
    int32_t size = std::min(iconWidth + 50, boxHeight + 20);
    if (compact)
        size = std::min(size, textHeight + 50);
    // The square stands out by a tenth of its size, so it ends at nine tenths of it.
    size = std::max(0, std::min(size, (buttonsTop - gapAboveButtons) * 10 / 9));
    return { size / -10, size / -10, size, size };
}

void VLookAndFeel::drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                juce::TextLayout& textLayout)
{
    g.fillAll(alert.findColour(juce::AlertWindow::backgroundColourId));

    int32_t buttonsTop = alert.getHeight();
    for (auto* child : alert.getChildren())
        if (dynamic_cast<juce::Button*>(child) != nullptr)
            buttonsTop = std::min(buttonsTop, child->getY());
    const auto iconArea = VgetAlertIconArea(alert.getHeight(), textArea.getHeight(),
                                            alert.containsAnyExtraComponents() || alert.getNumButtons() > 2, buttonsTop);

    constexpr int32_t iconWidth = 80;
    int32_t iconSpaceUsed = 0;
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon && ! iconArea.isEmpty())
    {
        const auto area = iconArea.toFloat();
        juce::Path icon;
        juce::uint32 colour = 0;
        char character = 0;
        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            colour = 0x55FF5555;
            character = '!';
            icon.addTriangle(area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(), area.getBottom());
            icon = icon.createPathWithRoundedCorners(5.0f);
        }
        else
        {
            const bool info = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon;
            colour = info ? 0x605555FF : 0x40B69900;
            character = info ? 'i' : '?';
            icon.addEllipse(area);
        }
        // The sign is cut out of the shape.
        juce::GlyphArrangement sign;
        sign.addFittedText(juce::Font(area.getHeight() * 0.9f, juce::Font::bold),
                           juce::String::charToString(static_cast<juce::juce_wchar>(character)), area.getX(), area.getY(),
                           area.getWidth(), area.getHeight(), juce::Justification::centred, false);
        sign.createPath(icon);
        icon.setUsingNonZeroWinding(false);
        g.setColour(juce::Colour(colour));
        g.fillPath(icon);
        iconSpaceUsed = iconWidth;
    }

    g.setColour(alert.findColour(juce::AlertWindow::textColourId));
    textLayout.draw(g, textArea.withTrimmedLeft(iconSpaceUsed).toFloat());

    g.setColour(alert.findColour(juce::AlertWindow::outlineColourId));
    g.drawRect(0, 0, alert.getWidth(), alert.getHeight());
}

int32_t VLookAndFeel::VgetButtonWidthForCaption(juce::TextButton& button, int32_t narrowWidth, int32_t buttonHeight)
{
    const auto font = button.getLookAndFeel().getTextButtonFont(button, buttonHeight);
    // The margin kept on each side of the caption of a button this high and at least this wide.
    const int margin = juce::jmin(juce::roundToInt(font.getHeight() * 0.6f), 2 + buttonHeight / 2 / 2);
    const auto squeezed = font.getStringWidthFloat(button.getButtonText()) * juce::Font::getDefaultMinimumHorizontalScaleFactor();
    return juce::jmax(narrowWidth, static_cast<int32_t>(std::ceil(squeezed)) + 2 * margin);
}
