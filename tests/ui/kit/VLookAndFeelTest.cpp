#include "ui/kit/VFallbackTypeface.h"
#include "ui/kit/VFontCollections.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLaidOutText.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VViewTestSupport.h"

#include "core/settings/VSystemSettings.h"
#include "support/VTestConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t english = 0;
constexpr int32_t simplifiedChinese = 1;
constexpr int32_t traditionalChinese = 2;
constexpr int32_t german = 3;
constexpr int32_t italian = 4;
constexpr int32_t french = 5;

// Puts the process-wide font scale back to that of process start.
void resetFontScale()
{
    VLookAndFeel scaleSetter { juce::StringArray() };
    scaleSetter.VsetFontSize(1);
}

// Each test runs with its own config home and the settings' defaults, and leaves no look-and-feel installed
// and the font scale of process start behind.
class LookAndFeel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configHome.isValid());
        settings.VinitDefaults();
    }

    void TearDown() override
    {
        VLookAndFeel::VremoveDefault();
        settings.VattachLookAndFeel(nullptr);
        settings.VinitDefaults();
        resetFontScale();
    }

    void writeSettingsFile(const juce::String& attributes) const
    {
        const juce::String text = "<VORLAN><SYSTEM_SETTINGS" + attributes + "/></VORLAN>";
        ASSERT_TRUE(configHome.getDataFolder().createDirectory().wasOk());
        ASSERT_TRUE(configHome.getDataFolder().getChildFile("Settings.xml").replaceWithText(text));
    }

    VTestConfigHome configHome;
    VSystemSettings& settings = VSystemSettings::getInstance();
};

bool isInstalled(const char* typefaceName)
{
    return juce::Font::findAllTypefaceNames().contains(typefaceName)
           || VFontCollections::getInstance()->VgetFamilyNames().contains(typefaceName);
}

// What a label shows of a text in the default font (the look-and-feel's choice) or in a named one.
juce::Image renderLabel(const juce::String& text, const juce::String& typefaceName = {})
{
    juce::Label label;
    label.setText(text, juce::dontSendNotification);
    label.setColour(juce::Label::textColourId, juce::Colours::black);
    if (typefaceName.isNotEmpty())
        label.setFont(juce::Font(typefaceName, 20.0f, juce::Font::plain));
    else
        label.setFont(juce::Font(20.0f));
    label.setSize(260, 36);
    return label.createComponentSnapshot(label.getLocalBounds(), true, 1.0f);
}

int countInkPixels(const juce::Image& image)
{
    int ink = 0;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour(x, y).getAlpha() > 128)
                ++ink;
    return ink;
}

// The smallest rectangle holding every inked pixel.
juce::Rectangle<int> inkBounds(const juce::Image& image)
{
    juce::Rectangle<int> bounds;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour(x, y).getAlpha() > 128)
                bounds = bounds.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : bounds.getUnion({ x, y, 1, 1 });
    return bounds;
}

juce::MemoryBlock pixelBytes(const juce::Image& image)
{
    juce::MemoryBlock bytes;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        bytes.append(pixels.getLinePointer(y), static_cast<size_t>(pixels.lineStride));
    return bytes;
}

// How many different pictures the characters of a text give one by one. Real glyphs differ from each other;
// a font that lacks them draws the same empty box (or nothing) for every one.
size_t countDistinctGlyphs(const juce::String& text, const juce::String& typefaceName = {})
{
    std::set<juce::String> pictures;
    for (auto character : text)
    {
        const auto picture = renderLabel(juce::String::charToString(character), typefaceName);
        pictures.insert(pixelBytes(picture).toBase64Encoding());
    }
    return pictures.size();
}
} // namespace

TEST_F(LookAndFeel, PicksTheFirstInstalledPreferredFontOfTheLanguage)
{
    struct Case
    {
        int32_t language;
        juce::StringArray installed;
        const char* expected;
    };
    const Case cases[] = {
        { english, { "Times New Roman", "Arial", "DejaVu Sans" }, "Arial" },
        { english, { "DejaVu Sans", "Liberation Sans" }, "Liberation Sans" },
        { german, { "Liberation Sans", "Arial" }, "Arial" },
        { german, { "DejaVu Sans" }, "DejaVu Sans" },
        { italian, { "Liberation Sans", "Courier" }, "Courier" },
        { french, { "DejaVu Sans", "Liberation Sans" }, "Liberation Sans" },
        { simplifiedChinese, { "KaiTi", "Microsoft YaHei", "Noto Sans CJK SC" }, "Microsoft YaHei" },
        { simplifiedChinese, { "arial unicode ms", "Noto Sans CJK TC", "Noto Sans CJK SC" }, "Noto Sans CJK SC" },
        { traditionalChinese, { "Noto Sans CJK SC", "Noto Sans CJK TC" }, "Noto Sans CJK TC" },
        { 9, { "Arial", "Arial Unicode MS" }, "Arial Unicode MS" },  // out of range: the English row
    };
    for (const auto& c : cases)
    {
        settings.VsetLanguage(c.language);
        resetFontScale();

        const VLookAndFeel lookAndFeel(c.installed);

        EXPECT_EQ(lookAndFeel.VgetDefaultFontTypeFaceName(), c.expected) << c.language;
        EXPECT_EQ(lookAndFeel.VgetFontSize(), 2) << c.language;
        EXPECT_FLOAT_EQ(VFontHeight15(), 13.5f) << c.language;
    }
}

TEST_F(LookAndFeel, WithoutAnyPreferredFontTheSystemDefaultStays)
{
    for (const auto language : { simplifiedChinese, traditionalChinese, english })
    {
        settings.VsetLanguage(language);
        VLookAndFeel scaleSetter { juce::StringArray() };
        scaleSetter.VsetFontSize(0);

        VLookAndFeel lookAndFeel({ "Nimbus Sans", "Standard Symbols PS" });

        EXPECT_FALSE(lookAndFeel.vpickPerferredFonts());
        EXPECT_EQ(lookAndFeel.VgetDefaultFontTypeFaceName(), "");
        EXPECT_EQ(lookAndFeel.VgetFontSize(), 1);
        EXPECT_FLOAT_EQ(VLookAndFeel::VgetFontScale(), 1.3f) << "the scale stays as it was";
    }
}

TEST_F(LookAndFeel, SwitchingTakesOnlyAnInstalledNameExactlyAsSpelled)
{
    VLookAndFeel lookAndFeel({ "DejaVu Sans", "Liberation Sans" });
    ASSERT_EQ(lookAndFeel.VgetDefaultFontTypeFaceName(), "Liberation Sans");
    lookAndFeel.VsetFontSize(3);

    EXPECT_FALSE(lookAndFeel.VsetDefaultFontTypeFaceName("dejavu sans"));
    EXPECT_FALSE(lookAndFeel.VsetDefaultFontTypeFaceName("No Such Typeface"));
    EXPECT_FALSE(lookAndFeel.VsetDefaultFontTypeFaceName(""));
    EXPECT_EQ(lookAndFeel.VgetDefaultFontTypeFaceName(), "Liberation Sans");

    EXPECT_TRUE(lookAndFeel.VsetDefaultFontTypeFaceName("DejaVu Sans"));
    EXPECT_EQ(lookAndFeel.VgetDefaultFontTypeFaceName(), "DejaVu Sans");
    EXPECT_EQ(lookAndFeel.VgetFontSize(), 3) << "the size is not touched";
}

TEST_F(LookAndFeel, FontSizeSetsTheScaleAndEveryFontHeight)
{
    struct Case
    {
        int32_t index;
        float scale;
        bool told; // the font scale's listeners: only a changed scale is announced
    };
    const Case cases[] = { { 0, 1.3f, true },  { 1, 1.0f, true },  { 1, 1.0f, false }, { 2, 0.9f, true },
                           { 3, 0.8f, true },  { 7, 0.8f, false }, { -1, 0.8f, false } };
    struct Counter : VLookAndFeel::FontListener
    {
        void VfontChanged() override { ++told; }
        int told = 0;
    } counter;
    VLookAndFeel lookAndFeel { juce::StringArray() };
    lookAndFeel.VsetFontSize(3);
    VLookAndFeel::VaddFontListener(&counter);
    for (const auto& c : cases)
    {
        counter.told = 0;
        lookAndFeel.VsetFontSize(c.index);
        EXPECT_EQ(counter.told, c.told ? 1 : 0) << c.index;

        EXPECT_EQ(lookAndFeel.VgetFontSize(), c.index);
        EXPECT_FLOAT_EQ(VLookAndFeel::VgetFontScale(), c.scale) << c.index;
        EXPECT_FLOAT_EQ(VFontHeight30(), 30.0f * c.scale) << c.index;
        EXPECT_FLOAT_EQ(VFontHeight18(), 18.0f * c.scale) << c.index;
        EXPECT_FLOAT_EQ(VFontHeight15(), 15.0f * c.scale) << c.index;
        EXPECT_FLOAT_EQ(VFontHeight12(), 12.0f * c.scale) << c.index;
        EXPECT_FLOAT_EQ(VFontHeight10(), 10.0f * c.scale) << c.index;
        EXPECT_FLOAT_EQ(VFontHeight9(), 9.0f * c.scale) << c.index;
    }
    EXPECT_FLOAT_EQ(VFontHeight30(), 24.0f);
    // A new default typeface is announced too (captions change width with it); the same one again is not.
    juce::StringArray installed;
    for (const auto& name : juce::Font::findAllTypefaceNames())
        if (installed.size() < 2 && lookAndFeel.VsetDefaultFontTypeFaceName(name))
            installed.add(name);
    if (installed.size() == 2)
    {
        counter.told = 0;
        EXPECT_TRUE(lookAndFeel.VsetDefaultFontTypeFaceName(installed[1]));
        EXPECT_EQ(counter.told, 0) << "the same typeface";
        EXPECT_TRUE(lookAndFeel.VsetDefaultFontTypeFaceName(installed[0]));
        EXPECT_EQ(counter.told, 1) << installed[0];
    }
    VLookAndFeel::VremoveFontListener(&counter);
    lookAndFeel.VsetFontSize(0);
    EXPECT_EQ(counter.told, 0) << "a removed listener is told nothing";
    lookAndFeel.VsetFontSize(3);

    const std::pair<int32_t, float> previewHeights[] = { { 0, 19.5f }, { 1, 15.0f }, { 2, 13.5f }, { 3, 12.0f },
                                                         { 7, 13.5f }, { -1, 13.5f } };
    for (const auto& [index, height] : previewHeights)
    {
        EXPECT_FLOAT_EQ(VLookAndFeel::VgetFontHeightForSize(index), height) << index;
    }
    EXPECT_FLOAT_EQ(VLookAndFeel::VgetFontScale(), 0.8f) << "the preview changes nothing";
}

TEST_F(LookAndFeel, WidgetFontsFollowTheScale)
{
    VLookAndFeel lookAndFeel { juce::StringArray() };

    lookAndFeel.VsetFontSize(0);
    juce::ComboBox box;
    box.setSize(100, 50);
    EXPECT_FLOAT_EQ(lookAndFeel.getComboBoxFont(box).getHeight(), 52.0f) << "no cap at 15";
    EXPECT_FLOAT_EQ(lookAndFeel.getPopupMenuFont().getHeight(), 17.0f * 1.3f);

    lookAndFeel.VsetFontSize(2);
    juce::TextButton button;
    EXPECT_FLOAT_EQ(lookAndFeel.getTextButtonFont(button, 20).getHeight(),
                    juce::LookAndFeel_V3().getTextButtonFont(button, 18).getHeight());
    juce::MenuBarComponent menuBar;
    menuBar.setSize(200, 20);
    EXPECT_FLOAT_EQ(lookAndFeel.getMenuBarFont(menuBar, 0, "File").getHeight(), 20.0f * 0.7f * 0.9f);

    // JUCE measures an item as its text width plus the bar height: an empty item 25 high measures 25.
    menuBar.setSize(200, 25);
    EXPECT_EQ(lookAndFeel.getMenuBarItemWidth(menuBar, 0, ""), 40);
    const auto wide = juce::String("A very long menu name");
    EXPECT_EQ(lookAndFeel.getMenuBarItemWidth(menuBar, 0, wide),
              lookAndFeel.getMenuBarFont(menuBar, 0, wide).getStringWidth(wide) + 25);
}

TEST_F(LookAndFeel, InstalledLookAndFeelIsTheDesktopDefaultWithTheStoredFont)
{
    ASSERT_TRUE(isInstalled("DejaVu Sans")) << "fonts-dejavu-core is not installed";
    writeSettingsFile(" LANGUAGE=\"3\" SELECTED_FONT_3=\"DejaVu Sans\" FONT_SIZE_3=\"3\"");
    settings.VinitSettings();

    auto& lookAndFeel = VLookAndFeel::VinstallDefault();

    EXPECT_EQ(&juce::Desktop::getInstance().getDefaultLookAndFeel(), &lookAndFeel);
    EXPECT_EQ(VLookAndFeel::VgetDefault(), &lookAndFeel);
    EXPECT_EQ(settings.VgetLookAndFeel(), &lookAndFeel);
    EXPECT_EQ(lookAndFeel.VgetDefaultFontTypeFaceName(), "DejaVu Sans");
    EXPECT_EQ(lookAndFeel.VgetFontSize(), 3);
    EXPECT_FLOAT_EQ(VFontHeight15(), 12.0f);
    EXPECT_EQ(juce::Font(15.0f).getTypefacePtr()->getName(), "DejaVu Sans");

    auto& replacement = VLookAndFeel::VinstallDefault();
    EXPECT_EQ(&juce::Desktop::getInstance().getDefaultLookAndFeel(), &replacement);
    EXPECT_EQ(settings.VgetLookAndFeel(), &replacement);

    VLookAndFeel::VremoveDefault();
    EXPECT_EQ(VLookAndFeel::VgetDefault(), nullptr);
    EXPECT_EQ(settings.VgetLookAndFeel(), nullptr);
    EXPECT_EQ(dynamic_cast<VLookAndFeel*>(&juce::Desktop::getInstance().getDefaultLookAndFeel()), nullptr);
}

TEST_F(LookAndFeel, SettingsNamingAWindowsFontFallBackToAnInstalledOne)
{
    ASSERT_TRUE(isInstalled("Noto Sans CJK SC")) << "fonts-noto-cjk is not installed";
    ASSERT_TRUE(isInstalled("Liberation Sans")) << "fonts-liberation is not installed";
    struct Case
    {
        int32_t language;
        const char* storedFont;
        const char* chosenFont;
    };
    const Case cases[] = {
        { simplifiedChinese, "Microsoft YaHei", "Noto Sans CJK SC" },
        { traditionalChinese, "KaiTi", "Noto Sans CJK TC" },
        { german, "Courier New", "Liberation Sans" },
    };
    for (const auto& c : cases)
    {
        writeSettingsFile(" LANGUAGE=\"" + juce::String(c.language) + "\" SELECTED_FONT_" + juce::String(c.language)
                          + "=\"" + c.storedFont + "\" FONT_SIZE_" + juce::String(c.language) + "=\"0\"");
        settings.VinitDefaults();
        settings.VinitSettings();

        const auto& lookAndFeel = VLookAndFeel::VinstallDefault();

        EXPECT_EQ(lookAndFeel.VgetDefaultFontTypeFaceName(), c.chosenFont) << c.storedFont;
        EXPECT_EQ(settings.VgetFont(), c.chosenFont) << c.storedFont;
        EXPECT_EQ(lookAndFeel.VgetFontSize(), 0) << "the stored size is kept";
        EXPECT_EQ(juce::Font(15.0f).getTypefacePtr()->getName(), c.chosenFont);
    }
}

TEST_F(LookAndFeel, LabelsInEveryFilledLanguageDrawTheirGlyphsWithTheChosenFont)
{
    ASSERT_TRUE(isInstalled("Noto Sans CJK SC") && isInstalled("Noto Sans CJK TC"))
        << "fonts-noto-cjk is not installed";
    struct Case
    {
        int32_t language;
        juce::String text;
        bool needsCjkFont;
    };
    const Case cases[] = {
        { english, "Network View", false },
        { simplifiedChinese, juce::CharPointer_UTF8("\xe7\xbd\x91\xe7\xbb\x9c\xe8\xa7\x86\xe5\x9b\xbe"), true },
        { traditionalChinese, juce::CharPointer_UTF8("\xe7\xb6\xb2\xe8\xb7\xaf\xe6\xaa\xa2\xe8\xa6\x96"), true },
        { german, juce::CharPointer_UTF8("Ger\xc3\xa4te\xc3\xbc" "bersicht"), false },
    };
    for (const auto& c : cases)
    {
        settings.VinitDefaults();
        settings.VsetLanguage(c.language);
        VLookAndFeel::VinstallDefault();

        const auto ink = countInkPixels(renderLabel(c.text));
        EXPECT_GT(ink, 40) << c.text;
        // Distinct characters must give distinct pictures (repeated letters aside).
        std::set<juce::juce_wchar> characters;
        for (auto character : c.text)
            characters.insert(character);
        EXPECT_EQ(countDistinctGlyphs(c.text), characters.size()) << c.text;

        if (c.needsCjkFont)
        {
            // The same text in a font known to lack the glyphs: every character draws the same (a box or
            // nothing), which is what the check above would catch.
            EXPECT_EQ(countDistinctGlyphs(c.text, "DejaVu Sans"), 1u) << c.text;
            EXPECT_NE(pixelBytes(renderLabel(c.text)), pixelBytes(renderLabel(c.text, "DejaVu Sans"))) << c.text;
        }
    }
}

TEST_F(LookAndFeel, PicksTheSameFontWithoutScanningAsWithTheFullList)
{
    juce::StringArray installed = juce::Font::findAllTypefaceNames();
    installed.addArray(VFontCollections::getInstance()->VgetFamilyNames());
    for (const auto language : { english, simplifiedChinese, traditionalChinese, german, italian, french })
    {
        settings.VsetLanguage(language);
        resetFontScale();
        const VLookAndFeel withList(installed);
        resetFontScale();
        const VLookAndFeel asking;

        EXPECT_EQ(asking.VgetDefaultFontTypeFaceName(), withList.VgetDefaultFontTypeFaceName()) << language;
        EXPECT_EQ(asking.VgetFontSize(), withList.VgetFontSize()) << language;
    }

    // The full list is made when it is asked for, sorted as before.
    const VLookAndFeel asking;
    installed.sort(false);
    EXPECT_EQ(asking.VgetAvailableFontNames(), installed);
}

TEST_F(LookAndFeel, ALookAndFeelMadeWhileTheSystemFontsAreScannedWaitsForTheScanAndPicksTheSameFont)
{
    juce::StringArray installed = juce::Font::findAllTypefaceNames();
    installed.addArray(VFontCollections::getInstance()->VgetFamilyNames());
    for (const auto language : { english, simplifiedChinese, german })
    {
        settings.VsetLanguage(language);
        resetFontScale();
        const VLookAndFeel withList(installed);
        resetFontScale();
        // As the console starts: the scan on its thread, the look-and-feel made at once after it.
        VLookAndFeel::VstartSystemFontScan();
        auto& installedDefault = VLookAndFeel::VinstallDefault();

        EXPECT_EQ(installedDefault.VgetDefaultFontTypeFaceName(), withList.VgetDefaultFontTypeFaceName()) << language;
        EXPECT_EQ(installedDefault.VgetFontSize(), withList.VgetFontSize()) << language;
        EXPECT_EQ(juce::Font(15.0f).getTypefacePtr()->getName(), withList.VgetDefaultFontTypeFaceName()) << language;
        VLookAndFeel::VremoveDefault();
    }
}

TEST_F(LookAndFeel, TheAlertIconEndsAboveTheButtons)
{
    // Short boxes of one to three buttons, with each kind of icon; the icon's pixels are those of its tint.
    VLookAndFeel lookAndFeel { juce::StringArray() };
    const struct
    {
        juce::MessageBoxIconType icon;
        juce::StringArray buttons;
        const char* message;
    } cases[] = {
        { juce::MessageBoxIconType::WarningIcon, { "Ok" }, "Warning Detected!" },
        { juce::MessageBoxIconType::WarningIcon, { "Ok", "Cancel" }, "Save the changes?" },
        { juce::MessageBoxIconType::WarningIcon, { "Speichern", "Abbrechen" }, "Die Änderungen speichern?" },
        { juce::MessageBoxIconType::WarningIcon, { "Yes", "No", "Cancel" }, "Save the changes?" },
        { juce::MessageBoxIconType::WarningIcon, { "Ok" }, "One line\nand a second\nand a third one" },
        { juce::MessageBoxIconType::InfoIcon, { "Ok" }, "Done." },
        { juce::MessageBoxIconType::QuestionIcon, { "Ok", "Cancel" }, "Delete it?" },
    };
    for (const auto& entry : cases)
    {
        juce::AlertWindow box("Title", juce::String::fromUTF8(entry.message), entry.icon);
        box.setLookAndFeel(&lookAndFeel);
        for (int index = 0; index < entry.buttons.size(); ++index)
            box.addButton(entry.buttons[index], index);
        const auto snapshot = box.createComponentSnapshot(box.getLocalBounds(), true, 1.0f);
        const auto background = box.findColour(juce::AlertWindow::backgroundColourId);
        juce::Rectangle<int> icon;
        for (int y = 0; y < snapshot.getHeight(); ++y)
            for (int x = 0; x < snapshot.getWidth(); ++x)
            {
                const auto pixel = snapshot.getPixelAt(x, y);
                // Tinted by the icon: not the background, and more of one hue than text, outline or buttons.
                const int spread = std::max({ pixel.getRed(), pixel.getGreen(), pixel.getBlue() })
                                   - std::min({ pixel.getRed(), pixel.getGreen(), pixel.getBlue() });
                if (pixel != background && spread > 20)
                    icon = icon.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : icon.getUnion({ x, y, 1, 1 });
            }
        EXPECT_FALSE(icon.isEmpty()) << entry.message;
        for (auto* child : box.getChildren())
            if (dynamic_cast<juce::Button*>(child) != nullptr)
            {
                EXPECT_FALSE(icon.intersects(child->getBounds()))
                    << entry.message << ": icon " << icon.toString() << ", button " << child->getBounds().toString();
            }
        // For a person to look at.
        EXPECT_TRUE(vsaveScreenshot(snapshot, "alert-box-" + juce::String(static_cast<int>(&entry - cases)) + ".png"));
        box.setLookAndFeel(nullptr);
    }
}

TEST_F(LookAndFeel, TextLaidOutBeforeTheDefaultTypefaceChangedIsLaidOutAgain)
{
    // A label drawn in one typeface, then again after the default typeface changed: JUCE's kept layouts and the
    // views' own must not bring back the old typeface's positions, which put the new glyphs too wide or too
    // tight.
    ASSERT_TRUE(isInstalled("Noto Sans CJK SC")) << "fonts-noto-cjk is not installed";
    const juce::String text(juce::CharPointer_UTF8("XLR \xe5\x8f\x8c ID:A1")); // with one CJK character
    const juce::Rectangle<int> area(0, 0, 80, 12);
    VLaidOutText kept;
    const auto draw = [&](auto&& paint) {
        juce::Image image(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g(image);
        g.setColour(juce::Colours::black);
        g.setFont(juce::Font(9.0f));
        paint(g);
        return image;
    };
    const auto fitted = [&](juce::Graphics& g) { g.drawFittedText(text, area, juce::Justification::left, 1); };
    const auto plain = [&](juce::Graphics& g) { g.drawText(text, area, juce::Justification::left, true); };
    const auto laidOut = [&](juce::Graphics& g) { kept.Vdraw(g, text, area, juce::Justification::left, true); };
    // What the current default typeface gives, laid out afresh every time.
    const auto fresh = [&](juce::Graphics& g) {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText(g.getCurrentFont(), text, 0.0f, 0.0f, 80.0f, 12.0f, juce::Justification::left, 1);
        glyphs.draw(g);
    };
    // drawText's own layout, made afresh.
    const auto curtailed = [&](juce::Graphics& g) {
        juce::GlyphArrangement glyphs;
        glyphs.addCurtailedLineOfText(g.getCurrentFont(), text, 0.0f, 0.0f, 80.0f, true);
        glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), 0.0f, 0.0f, 80.0f, 12.0f, juce::Justification::left);
        glyphs.draw(g);
    };
    // A view's layout (by the caption rule), made afresh.
    const auto laidOutOnce = [&](juce::Graphics& g) {
        VLaidOutText once;
        once.Vdraw(g, text, area, juce::Justification::left, true);
    };

    settings.VsetLanguage(english);
    VLookAndFeel::VinstallDefault();
    const auto inEnglish = pixelBytes(draw(fresh));
    EXPECT_EQ(pixelBytes(draw(fitted)), inEnglish);
    draw(plain);
    draw(laidOut);

    // (English and Chinese now draw such a text alike, Latin runs in the Latin typeface and the CJK character
    // in the CJK one: the change is to another Latin typeface.)
    ASSERT_TRUE(isInstalled("DejaVu Sans"));
    ASSERT_TRUE(VLookAndFeel::VgetDefault()->VsetDefaultFontTypeFaceName("DejaVu Sans"));
    const auto afterChange = pixelBytes(draw(fresh));
    ASSERT_NE(afterChange, inEnglish) << "another typeface";
    EXPECT_EQ(pixelBytes(draw(fitted)), afterChange) << "drawFittedText";
    EXPECT_EQ(pixelBytes(draw(plain)), pixelBytes(draw(curtailed))) << "drawText";
    EXPECT_EQ(pixelBytes(draw(laidOut)), pixelBytes(draw(laidOutOnce))) << "a view's kept layout";
}

TEST_F(LookAndFeel, LatinTextOfAChineseInterfaceLooksAsInTheLatinLanguages)
{
    // The CJK typeface's own Latin letters are small and crowded at label sizes; the Latin runs of a Chinese
    // interface are drawn in the Latin languages' typeface, the CJK characters in the CJK one.
    ASSERT_TRUE(isInstalled("Noto Sans CJK SC")) << "fonts-noto-cjk is not installed";
    const juce::String latin("Input 12  CAT6 ID:K1");
    const juce::String cjk(juce::CharPointer_UTF8("\xe8\xbe\x93\xe5\x85\xa5"));
    settings.VsetLanguage(english);
    VLookAndFeel::VinstallDefault();
    const auto latinInEnglish = pixelBytes(renderLabel(latin));
    const auto widthInEnglish = juce::Font(9.0f).getStringWidthFloat(latin);

    settings.VsetLanguage(simplifiedChinese);
    VLookAndFeel::VinstallDefault();
    EXPECT_EQ(juce::Font(9.0f).getTypefacePtr()->getName(), "Noto Sans CJK SC") << "still the language's typeface";
    EXPECT_EQ(pixelBytes(renderLabel(latin)), latinInEnglish);
    EXPECT_FLOAT_EQ(juce::Font(9.0f).getStringWidthFloat(latin), widthInEnglish);
    EXPECT_EQ(countDistinctGlyphs(cjk), 2u) << "CJK in its typeface";
    // A mixed text is its runs side by side.
    const juce::Font font(20.0f);
    EXPECT_NEAR(font.getStringWidthFloat(cjk + latin), font.getStringWidthFloat(cjk) + font.getStringWidthFloat(latin), 0.01f);
    EXPECT_TRUE(VFallbackTypeface::VisLatin('A') && VFallbackTypeface::VisLatin(0x00E4) && VFallbackTypeface::VisLatin(0x2192));
    EXPECT_FALSE(VFallbackTypeface::VisLatin(0x8F93) || VFallbackTypeface::VisLatin(0x3001) || VFallbackTypeface::VisLatin(0xFF08));

    settings.VsetLanguage(german);
    VLookAndFeel::VinstallDefault();
    EXPECT_EQ(pixelBytes(renderLabel(latin)), latinInEnglish) << "a Latin language's Latin text is its typeface's";
}

TEST_F(LookAndFeel, ChineseNamesInALatinInterfaceAreDrawnFromACjkTypefaceAndLatinTextStaysAsItWas)
{
    // Channel labels and names may be Chinese whatever the interface's language: the Latin typeface lacks those
    // characters (its box for each), a CJK typeface fills them in; the Latin text keeps its pixels and widths.
    ASSERT_TRUE(isInstalled("Noto Sans CJK SC")) << "fonts-noto-cjk is not installed";
    const juce::String console(juce::CharPointer_UTF8("\xe8\xb0\x83\xe9\x9f\xb3\xe5\x8f\xb0")); // mixing console
    const juce::String latin("Input 12  CAT6 ID:K1");
    for (const auto language : { english, german, french })
    {
        SCOPED_TRACE(language);
        settings.VinitDefaults();
        settings.VsetLanguage(language);
        VLookAndFeel::VinstallDefault();
        const auto latinName = VLookAndFeel::VgetDefault()->VgetDefaultFontTypeFaceName();
        auto plainLatin = juce::Typeface::createSystemTypefaceFor(juce::Font(latinName, 20.0f, juce::Font::plain));
        ASSERT_NE(plainLatin, nullptr) << latinName;
        ASSERT_TRUE(VFallbackTypeface::VlacksCharacter(*plainLatin, 0x8C03)) << latinName << " has CJK glyphs itself";
        EXPECT_FALSE(VFallbackTypeface::VlacksCharacter(*plainLatin, 'A'));

        // Three different characters, not three times the same box, and as the CJK typeface draws them.
        EXPECT_EQ(countDistinctGlyphs(console), 3u);
        EXPECT_EQ(countDistinctGlyphs(console, latinName), 1u) << "the Latin typeface alone draws boxes";
        EXPECT_GT(countInkPixels(renderLabel(console)), countInkPixels(renderLabel(console, "Noto Sans CJK SC")))
            << "at the Latin typeface's em, larger than the CJK typeface alone draws them";

        EXPECT_EQ(pixelBytes(renderLabel(latin)), pixelBytes(renderLabel(latin, latinName)));
        const juce::Font font(15.0f);
        const juce::Font named(latinName, 15.0f, juce::Font::plain);
        EXPECT_FLOAT_EQ(font.getStringWidthFloat(latin), named.getStringWidthFloat(latin));
        EXPECT_FLOAT_EQ(font.getAscent(), named.getAscent()) << "the Latin metrics";
        EXPECT_FLOAT_EQ(font.getDescent(), named.getDescent());
        if (language == english)
        {
            EXPECT_TRUE(vsaveScreenshot(renderLabel(console + " Input 12"), "latin-interface-cjk-label.png"));
        }
    }
}

TEST_F(LookAndFeel, MixedLatinAndCjkTextIsDrawnAtOneSize)
{
    // "Dante 视图": at one font height the CJK typeface's em is smaller than the Latin one's (its line box is
    // taller), so the Chinese part came out smaller than the Latin one, its characters lower than the Latin
    // capitals. Both are drawn at the Latin typeface's em: an ideograph is as wide as the em dash, and stands
    // somewhat higher than a capital, as in a CJK typeface's own mixed text.
    ASSERT_TRUE(isInstalled("Noto Sans CJK SC")) << "fonts-noto-cjk is not installed";
    const juce::String ideograph(juce::CharPointer_UTF8("\xe5\x9b\xbe")); // 图
    const juce::String emDash(juce::CharPointer_UTF8("\xe2\x80\x94"));
    for (const auto language : { simplifiedChinese, traditionalChinese, english, german })
    {
        SCOPED_TRACE(language);
        settings.VinitDefaults();
        settings.VsetLanguage(language);
        VLookAndFeel::VinstallDefault();
        for (const float height : { 9.6f, 12.0f, 19.5f })
        {
            SCOPED_TRACE(height);
            const juce::Font font(height);
            EXPECT_NEAR(font.getStringWidthFloat(ideograph), font.getStringWidthFloat(emDash), 0.02f * height);
        }
        auto* fallback = dynamic_cast<VFallbackTypeface*>(juce::Font(15.0f).getTypefacePtr().get());
        ASSERT_NE(fallback, nullptr);
        EXPECT_GT(fallback->VgetMainGlyphScale(), 1.1f) << "a CJK em is smaller at one height";

        const auto capital = inkBounds(renderLabel("H"));
        const auto character = inkBounds(renderLabel(ideograph));
        ASSERT_FALSE(capital.isEmpty() || character.isEmpty());
        const auto ratio = static_cast<float>(character.getHeight()) / static_cast<float>(capital.getHeight());
        EXPECT_GT(ratio, 1.05f) << character.toString() << " beside " << capital.toString();
        EXPECT_LT(ratio, 1.35f) << character.toString() << " beside " << capital.toString();
        // Both inside the label's line box.
        EXPECT_GE(character.getY(), 0);
        EXPECT_LT(character.getBottom(), 36);
        if (language == simplifiedChinese)
        {
            EXPECT_TRUE(vsaveScreenshot(renderLabel(juce::String(juce::CharPointer_UTF8("Dante \xe8\xa7\x86\xe5\x9b\xbe H\xe5\x9b\xbe"))),
                                        "mixed-latin-cjk-label.png"));
        }
    }
}

TEST_F(LookAndFeel, EachFamilyAndStyleIsResolvedOnceUntilTheDefaultTypefaceChanges)
{
    // Fonts are made on worker threads too (exports): they all get the one typeface of a family and style.
    ASSERT_TRUE(isInstalled("Noto Sans CJK SC")) << "fonts-noto-cjk is not installed";
    settings.VsetLanguage(simplifiedChinese);
    VLookAndFeel lookAndFeel;
    const juce::Font plain(15.0f);
    const juce::Font bold(15.0f, juce::Font::bold);
    std::vector<juce::Typeface::Ptr> seen(8);
    {
        std::vector<std::thread> workers;
        for (size_t index = 0; index < seen.size(); ++index)
            workers.emplace_back([&, index] { seen[index] = lookAndFeel.getTypefaceForFont(index % 2 == 0 ? plain : bold); });
        for (auto& worker : workers)
            worker.join();
    }
    for (size_t index = 2; index < seen.size(); ++index)
    {
        EXPECT_EQ(seen[index], seen[index % 2]) << index;
    }
    EXPECT_NE(seen[0], seen[1]) << "bold is a typeface of its own";
    EXPECT_EQ(lookAndFeel.getTypefaceForFont(juce::Font(9.0f)), seen[0]) << "any height";

    ASSERT_TRUE(isInstalled("DejaVu Sans"));
    ASSERT_TRUE(lookAndFeel.VsetDefaultFontTypeFaceName("DejaVu Sans"));
    const auto afterChange = lookAndFeel.getTypefaceForFont(plain);
    ASSERT_NE(afterChange, nullptr);
    EXPECT_NE(afterChange, seen[0]);
    EXPECT_EQ(afterChange->getName(), "DejaVu Sans");
}

TEST(FallbackTypeface, ALatinTypefacesCjkPartnerIsLoadedOnceWhenACjkCharacterIsFirstLaidOut)
{
    ASSERT_TRUE(isInstalled("Noto Sans CJK SC")) << "fonts-noto-cjk is not installed";
    ASSERT_TRUE(isInstalled("DejaVu Sans")) << "fonts-dejavu-core is not installed";
    const auto latin = juce::Typeface::createSystemTypefaceFor(juce::Font("DejaVu Sans", 12.0f, juce::Font::plain));
    const auto cjk = VFontCollections::getInstance()->VcreateTypeface("Noto Sans CJK SC", "Regular");
    ASSERT_NE(latin, nullptr);
    ASSERT_NE(cjk, nullptr);
    const juce::String latinText("Input 1 (L) - Gain: -6 dB");
    const juce::String mixed(juce::CharPointer_UTF8("XLR \xe5\x8f\x8c ID:A1"));
    const auto positions = [](juce::Typeface& typeface, const juce::String& text) {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface.getGlyphPositions(text, glyphs, offsets);
        return std::make_pair(glyphs, offsets);
    };

    struct Case
    {
        const char* name;
        bool partnerFound;
    };
    for (const auto& c : { Case { "found", true }, Case { "none installed", false } })
    {
        SCOPED_TRACE(c.name);
        int loads = 0;
        VFallbackTypeface lazy([&] { ++loads; return c.partnerFound ? cjk : juce::Typeface::Ptr(); }, latin);
        EXPECT_EQ(lazy.getName(), latin->getName());
        EXPECT_EQ(lazy.getAscent(), latin->getAscent());
        EXPECT_EQ(lazy.getStringWidth(latinText), latin->getStringWidth(latinText));
        juce::Path outline;
        lazy.getOutlineForGlyph(positions(lazy, latinText).first[0], outline);
        EXPECT_EQ(loads, 0) << "Latin text needs no CJK typeface";

        const auto [glyphs, offsets] = positions(lazy, mixed);
        EXPECT_EQ(loads, 1);
        // As the typeface made with its partner at once lays the text out, or with none the Latin one alone (run
        // by run, so without the kerning across the runs).
        VFallbackTypeface eager(cjk, latin, VFallbackTypeface::Metrics::latin);
        if (c.partnerFound)
        {
            EXPECT_EQ(offsets, positions(eager, mixed).second);
        }
        else
        {
            ASSERT_EQ(offsets.size(), mixed.length() + 1);
            EXPECT_NEAR(offsets.getLast(), latin->getStringWidth(mixed), 0.05f);
        }
        if (c.partnerFound)
        {
            juce::Path ideograph;
            EXPECT_TRUE(lazy.getOutlineForGlyph(glyphs[4], ideograph) && ! ideograph.isEmpty());
        }
        positions(lazy, mixed);
        EXPECT_EQ(loads, 1) << "loaded once";
    }
}

namespace
{
// Records each caption the rule draws while it lives.
class VCaptionRecorder : public VLookAndFeel::CaptionListener
{
public:
    VCaptionRecorder() { VLookAndFeel::VaddCaptionListener(this); }
    ~VCaptionRecorder() override { VLookAndFeel::VremoveCaptionListener(this); }

    void VcaptionDrawn(const juce::String& text, juce::Rectangle<int> box, const VLookAndFeel::CaptionFit& fit,
                       juce::Colour colour, juce::Colour) override
    {
        records.push_back({ text, box, fit, colour });
    }

    struct Record
    {
        juce::String text;
        juce::Rectangle<int> box;
        VLookAndFeel::CaptionFit fit;
        juce::Colour colour;
    };
    std::vector<Record> records;
};

int32_t widthOf(const juce::String& text, float height)
{
    return static_cast<int32_t>(std::ceil(juce::Font(height).getStringWidthFloat(text))) + 1;
}
} // namespace

TEST_F(LookAndFeel, CaptionsWrapAtWordsShrinkNoLowerThanTheMinimumAndAreCutOnlyWithoutRoom)
{
    const auto chinese = juce::String::fromUTF8("其他系统设备");
    const auto firstHalf = juce::String::fromUTF8("其他系");
    const auto fullStop = juce::String::fromUTF8("。");
    struct Case
    {
        const char* name;
        juce::String text;
        float preferredHeight;
        juce::Rectangle<int> box;
        juce::StringArray lines;  // empty: only the rule's bounds are checked
        bool shrunk;
        bool cut;
    };
    const Case cases[] = {
        { "two words wrap whole at the preferred size", "Cannot connect", 15.0f,
          { 0, 0, widthOf("connect", 15.0f), 40 }, { "Cannot", "connect" }, false, false },
        { "one long word gets smaller instead of being broken", "implementation", 15.0f,
          { 0, 0, widthOf("implementation", 12.0f), 16 }, { "implementation" }, true, false },
        { "a wide box keeps one line", "Manufacturer", 15.0f, { 0, 0, 400, 20 }, { "Manufacturer" }, false, false },
        { "Chinese breaks between its characters", chinese, 15.0f, { 0, 0, widthOf(firstHalf, 15.0f), 32 }, {},
          false, false },
        { "a line break of the text is kept", "Firmware\n40 %", 15.0f, { 0, 0, 300, 40 }, { "Firmware", "40 %" },
          false, false },
        { "a blank line between paragraphs is kept where the box has room for it", "Drag a point.\n\nClick a dot.",
          15.0f, { 0, 0, 300, 46 }, { "Drag a point.", "", "Click a dot." }, false, false },
        { "without room for the blank line the paragraphs follow each other before the font gets smaller",
          "Drag a point.\n\nClick a dot.", 15.0f, { 0, 0, 300, 31 }, { "Drag a point.", "Click a dot." }, false,
          false },
        { "closing punctuation of Chinese never begins a line", chinese + fullStop, 15.0f,
          { 0, 0, widthOf(chinese, 15.0f), 32 }, { juce::String::fromUTF8("其他系统设"), juce::String::fromUTF8("备。") },
          false, false },
        { "at the minimum the glyphs get narrower before anything is cut", "Abbrechen", 15.0f,
          { 0, 0, static_cast<int32_t>(std::ceil(juce::Font(10.0f).getStringWidthFloat("Abbrechen") * 0.8f)) + 1, 17 },
          { "Abbrechen" }, true, false },
        { "a word too wide at the minimum is cut", "Kommunikationsverbindung", 15.0f, { 0, 0, 60, 12 }, {}, true,
          true },
        { "text beyond the lines the box holds is cut on the last line",
          "Cannot connect to the device because the port is in use", 15.0f, { 0, 0, 80, 22 }, {}, true, true },
        { "a caption asked for below the minimum is raised to it", "Input 1", 7.0f, { 0, 0, 200, 10 },
          { "Input 1" }, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto fit = VLookAndFeel::VfitCaption(c.text, juce::Font(c.preferredHeight), c.box);
        if (! c.lines.isEmpty())
        {
            EXPECT_EQ(fit.lines.joinIntoString("|"), c.lines.joinIntoString("|"));
        }
        EXPECT_EQ(fit.cut, c.cut) << fit.lines.joinIntoString("|") << " at " << fit.font.getHeight();
        EXPECT_GE(fit.font.getHeight(), VLookAndFeel::minimumCaptionHeight);
        if (c.shrunk)
        {
            EXPECT_LT(fit.font.getHeight(), std::max(c.preferredHeight, VLookAndFeel::minimumCaptionHeight));
        }
        else
        {
            EXPECT_EQ(fit.font.getHeight(), std::max(c.preferredHeight, VLookAndFeel::minimumCaptionHeight));
        }
        // Every line stays inside the box, and what is not cut is the text itself, broken only between words.
        for (const auto& line : fit.lines)
        {
            EXPECT_LE(fit.font.getStringWidthFloat(line), static_cast<float>(c.box.getWidth())) << line;
        }
        if (fit.lines.size() > 1)
        {
            EXPECT_LE(fit.font.getHeight() * static_cast<float>(fit.lines.size()),
                      static_cast<float>(c.box.getHeight()));
        }
        const auto joined = fit.lines.joinIntoString(c.text.containsChar(0x5176) ? "" : " ");
        if (c.cut)
        {
            EXPECT_TRUE(fit.lines[fit.lines.size() - 1].endsWith(juce::String::charToString(0x2026))
                        || fit.lines.joinIntoString("").containsChar(0x2026));
        }
        else
        {
            // a blank line the box has no room for is the one thing left out
            const auto shown = fit.lines.contains({}) ? c.text : c.text.replace("\n\n", "\n");
            EXPECT_EQ(joined, shown.replaceCharacter('\n', ' '));
        }
    }
}

TEST_F(LookAndFeel, CaptionColoursKeepTheContrastFloor)
{
    const auto lightGrey = juce::Colour(0xFFD3D3D3);
    const auto darkGrey = juce::Colour(0xFF333333);
    struct Case
    {
        const char* name;
        juce::Colour colour;
        juce::Colour background;
        juce::Colour expected;
    };
    const Case cases[] = {
        { "white on light grey turns black", juce::Colours::white, lightGrey, juce::Colours::black },
        { "grey on dark grey turns white", juce::Colour(0xFF777777), darkGrey, juce::Colours::white },
        { "white on dark grey stays", juce::Colours::white, darkGrey, juce::Colours::white },
        { "a dimmed caption keeps its alpha", juce::Colours::white.withAlpha(0.5f), lightGrey,
          juce::Colours::black.withAlpha(0.5f) },
        { "on a transparent background the colour stays", juce::Colours::white, juce::Colours::transparentBlack,
          juce::Colours::white },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(VLookAndFeel::VgetReadableColour(c.colour, c.background).toString(), c.expected.toString())
            << c.name;
    }
    EXPECT_NEAR(VLookAndFeel::VgetContrastRatio(juce::Colours::white, juce::Colours::black), 21.0f, 0.01f);
    EXPECT_NEAR(VLookAndFeel::VgetContrastRatio(lightGrey, lightGrey), 1.0f, 0.001f);
}

TEST_F(LookAndFeel, LabelsAndButtonsDrawTheirCaptionsByTheRuleAtTheChosenSize)
{
    VScopedScreenLanguage screen(german, 3);
    VCaptionRecorder recorder;
    juce::Label label({}, juce::String::fromUTF8("Kein Gerät verbunden"));
    label.setFont(juce::Font(7.0f));
    label.setBounds(0, 0, 300, 20);
    juce::TextButton button("Verbindung herstellen");
    button.setBounds(0, 0, 90, 40);
    juce::Image image(juce::Image::ARGB, 300, 40, true);
    juce::Graphics g(image);
    label.paintEntireComponent(g, false);
    button.paintEntireComponent(g, false);

    ASSERT_EQ(recorder.records.size(), 2u);
    const auto& labelRecord = recorder.records[0];
    EXPECT_EQ(labelRecord.fit.font.getHeight(), VLookAndFeel::minimumCaptionHeight);
    EXPECT_EQ(labelRecord.fit.lines.joinIntoString("|"), juce::String::fromUTF8("Kein Gerät verbunden"));
    const auto& buttonRecord = recorder.records[1];
    EXPECT_FALSE(buttonRecord.fit.cut);
    EXPECT_EQ(buttonRecord.fit.lines.joinIntoString("|"), "Verbindung|herstellen");
    EXPECT_GE(buttonRecord.fit.font.getHeight(), VLookAndFeel::minimumCaptionHeight);
}

TEST_F(LookAndFeel, ARowOfButtonsSharesItsWidthEquallyUnlessACaptionNeedsMore)
{
    VScopedScreenLanguage screen(german, 0); // the largest font
    const auto need = [](const juce::String& caption, int32_t width) {
        juce::TextButton button(caption);
        return VLookAndFeel::VgetButtonWidthInRoom(button, 0, 20, width);
    };
    const juce::String shortCaption("OK"), longCaption("Umbenennen"), longer(juce::String::fromUTF8("Nach Komponententyp ordnen"));
    const struct
    {
        const char* name;
        juce::StringArray captions;
        int32_t width;
    } cases[] = {
        { "all fit in equal shares", { shortCaption, shortCaption, shortCaption }, 301 },
        { "one needs more than its share", { shortCaption, shortCaption, longCaption }, need(longCaption, 400) + 90 },
        { "two of two need more than half", { longCaption, longer }, need(longCaption, 600) + need(longer, 600) + 4 },
        { "the row holds no caption's need", { longCaption, longer, longCaption }, 150 },
        { "one button", { longer }, 60 },
    };
    for (const auto& c : cases)
    {
        juce::OwnedArray<juce::TextButton> buttons;
        juce::Array<juce::TextButton*> row;
        int64_t needed = 0;
        for (const auto& caption : c.captions)
        {
            row.add(buttons.add(std::make_unique<juce::TextButton>(caption)));
            needed += need(caption, c.width);
        }
        const auto widths = VLookAndFeel::VshareButtonRow(row, c.width, 20);
        ASSERT_EQ(widths.size(), row.size()) << c.name;
        int32_t sum = 0;
        for (const auto width : widths)
            sum += width;
        EXPECT_EQ(sum, c.width) << c.name;
        const int32_t share = c.width / row.size();
        bool allWithinAShare = true;
        for (int index = 0; index < row.size(); ++index)
        {
            const auto caption = c.captions[index];
            const auto captionNeed = need(caption, c.width);
            allWithinAShare = allWithinAShare && captionNeed <= share;
            if (needed <= c.width)
            {
                // each caption at full size: a button needing more than a share gets just its need
                EXPECT_GE(widths[index], captionNeed) << c.name << ": " << caption;
                if (captionNeed > share)
                {
                    EXPECT_EQ(widths[index], captionNeed) << c.name << ": " << caption;
                }
                continue;
            }
            // squeezed in proportion: a longer caption never gets less than a shorter one
            for (int other = 0; other < row.size(); ++other)
                if (need(c.captions[other], c.width) < captionNeed)
                {
                    EXPECT_GE(widths[index], widths[other]) << c.name << ": " << caption;
                }
        }
        if (allWithinAShare)
            for (const auto width : widths)
            {
                EXPECT_NEAR(width, share, 1) << c.name;
            }
    }
}

namespace
{
// A screen of one colour that names it for the widgets on it, as a screen does whose widgets draw on no colour of
// their own (toggles, labels).
class VColouredScreen : public juce::Component
{
public:
    explicit VColouredScreen(juce::Colour colour) { setColour(juce::ResizableWindow::backgroundColourId, colour); }
    void paint(juce::Graphics& g) override { g.fillAll(findColour(juce::ResizableWindow::backgroundColourId)); }
};
} // namespace

TEST_F(LookAndFeel, DisabledWidgetsGreyTheirTextNoLowerThanTheContrastFloor)
{
    const VScopedScreenLanguage screenLanguage(english, 0); // the largest font: strokes wider than a pixel
    struct Case
    {
        const char* name;
        juce::Colour screen;
        juce::Colour field; // the combo box's and the opaque label's own background
        juce::Colour text;
    };
    const Case cases[] = {
        { "black on the dialogs' grey, closed fields", juce::Colour(0xFFBFC6CD), juce::Colour(0xFF9A9A9A),
          juce::Colours::black },
        { "black on white", juce::Colours::white, juce::Colour(0xFFEEEEEE), juce::Colours::black },
        { "white on dark grey", juce::Colour(0xFF333333), juce::Colour(0xFF202020), juce::Colours::white },
    };
    for (const auto& c : cases)
    {
        for (const bool enabled : { false, true })
        {
            SCOPED_TRACE(juce::String(c.name) + (enabled ? ", enabled" : ", disabled"));
            VColouredScreen screen(c.screen);
            screen.setSize(400, 250);
            juce::ComboBox combo;
            combo.addItem("9600 baud", 1);
            combo.setSelectedId(1, juce::dontSendNotification);
            combo.setColour(juce::ComboBox::backgroundColourId, c.field);
            combo.setColour(juce::ComboBox::textColourId, c.text);
            juce::ToggleButton toggle("Mute during apply");
            toggle.setColour(juce::ToggleButton::textColourId, c.text);
            juce::TextButton button("Modify Config");
            button.setColour(juce::TextButton::textColourOffId, c.text);
            button.setColour(juce::TextButton::buttonColourId, c.field);
            juce::Label label({}, "Preset 2 :");
            label.setColour(juce::Label::textColourId, c.text);
            juce::Label filledLabel({}, "Gateway");
            filledLabel.setColour(juce::Label::textColourId, c.text);
            filledLabel.setColour(juce::Label::backgroundColourId, c.field);
            juce::Component* widgets[] = { &combo, &toggle, &button, &label, &filledLabel };
            for (int index = 0; index < 5; ++index)
            {
                screen.addAndMakeVisible(widgets[index]);
                widgets[index]->setBounds(10, 10 + index * 45, 300, 36);
                widgets[index]->setEnabled(enabled);
            }
            const auto image = screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);

            const std::pair<const char*, juce::Rectangle<int>> textAreas[] = {
                { "combo box", combo.getBounds().withWidth(combo.getWidth() - combo.getHeight()).reduced(3) },
                { "toggle", toggle.getBounds().withTrimmedLeft(40).reduced(2) },
                { "text button", button.getBounds().reduced(8, 6) },
                { "label", label.getBounds().reduced(2) },
                { "label on its own colour", filledLabel.getBounds().reduced(2) },
            };
            for (const auto& [widget, area] : textAreas)
            {
                juce::Colour face;
                const float contrast = vinkContrast(image, area, face);
                EXPECT_GE(contrast, VLookAndFeel::minimumCaptionContrast) << widget << " on " << face.toString();
                // Greyed: well short of the text colour's own contrast, which the enabled widget shows.
                const float full = VLookAndFeel::VgetContrastRatio(c.text, face);
                if (enabled)
                    EXPECT_GT(contrast, full * 0.8f) << widget;
                else
                    EXPECT_LT(contrast, full * 0.8f) << widget;
            }
        }
    }
}

TEST_F(LookAndFeel, DisabledTextIsGreyedAsFarAsTheFloorAllows)
{
    const auto dialog = juce::Colour(0xFFBFC6CD);
    struct Case
    {
        const char* name;
        juce::Colour colour;
        juce::Colour background;
    };
    const Case cases[] = {
        { "black on white keeps JUCE's half", juce::Colours::black, juce::Colours::white },
        { "black on the dialogs' grey", juce::Colours::black, dialog },
        { "black on a closed field", juce::Colours::black, juce::Colour(0xFF9A9A9A) },
        { "white on black", juce::Colours::white, juce::Colours::black },
        { "a translucent background counts by its colour", juce::Colours::black, dialog.withAlpha(0.5f) },
    };
    for (const auto& c : cases)
    {
        const auto greyed = VLookAndFeel::VgetDisabledTextColour(c.colour, c.background);
        const auto face = c.background.withAlpha(1.0f);
        EXPECT_TRUE(greyed.isOpaque()) << c.name;
        EXPECT_GE(VLookAndFeel::VgetContrastRatio(greyed, face), VLookAndFeel::minimumCaptionContrast) << c.name;
        EXPECT_LT(VLookAndFeel::VgetContrastRatio(greyed, face), VLookAndFeel::VgetContrastRatio(c.colour, face))
            << c.name;
    }
    // Where even the full colour misses the floor it stays as it is; on no known colour it is JUCE's half alpha.
    const auto grey = juce::Colour(0xFF808080);
    EXPECT_EQ(VLookAndFeel::VgetDisabledTextColour(grey, dialog), grey);
    EXPECT_EQ(VLookAndFeel::VgetDisabledTextColour(grey, juce::Colours::transparentBlack), grey.withAlpha(0.5f));

    // What a widget stands on: its own colour, else the nearest ancestor's or the colour a screen names.
    VColouredScreen screen(dialog);
    juce::Component plain;
    juce::ComboBox combo;
    combo.setColour(juce::ComboBox::backgroundColourId, juce::Colour(0xFF9A9A9A));
    juce::Label label;
    juce::ToggleButton toggle;
    screen.addChildComponent(plain);
    plain.addChildComponent(combo);
    plain.addChildComponent(label);
    plain.addChildComponent(toggle);
    juce::Label* comboLabel = nullptr;
    for (auto* child : combo.getChildren())
        if (auto* found = dynamic_cast<juce::Label*>(child))
            comboLabel = found;
    ASSERT_NE(comboLabel, nullptr);
    EXPECT_EQ(VLookAndFeel::VgetBackgroundBehind(*comboLabel), juce::Colour(0xFF9A9A9A));
    EXPECT_EQ(VLookAndFeel::VgetBackgroundBehind(toggle), dialog);
    EXPECT_EQ(VLookAndFeel::VgetBackgroundBehind(label), dialog);
    label.setColour(juce::Label::backgroundColourId, juce::Colours::white.withAlpha(0.5f));
    EXPECT_EQ(VLookAndFeel::VgetBackgroundBehind(label), dialog.overlaidWith(juce::Colours::white.withAlpha(0.5f)));
    juce::ToggleButton alone;
    EXPECT_TRUE(VLookAndFeel::VgetBackgroundBehind(alone).isTransparent());
}
