#include "core/settings/VSystemSettings.h"

#include "core/text/VLocalisedText.h"
#include "support/VTestConfigHome.h"
#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>

namespace
{
const juce::String header = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n  <VORLAN_HEADER XML_TYPE=\"4\" "
                            "XML_CONSOLE_APP=\"TenoroConsole\" XML_APP_VERSION=\"1.5.0\" XML_OEM_ID=\"0\">"
                            "</VORLAN_HEADER>";

// A settings document as the console writes it, around the attribute text of its element.
juce::String settingsDocument(const juce::String& attributes)
{
    return header + "\n<SYSTEM_SETTINGS" + attributes + ">\n</SYSTEM_SETTINGS>\n</VORLAN>";
}

// A file of every stored setting, written in the console's order, with the texts that need escaping.
const juce::String fullSettingsFile = settingsDocument(
    " LANGUAGE=\"3\" REGION=\"6\" SUPER_USER=\"TRUE\" LAST_USED_IP=\"10.0.0.5\" LAST_USED_MAC=\"\""
    " CONSOLE_EDITING_SIMPLIFY_COUNT=\"200\" OFFLINE_TORANCE=\"-4\" DSP_PERIODIC_READ=\"10\""
    " DSP_3RD_PARTY_PERIODIC_READ=\"0\" SELECTED_FONT_0=\"Liberation Sans\" FONT_SIZE_0=\"0\""
    " SELECTED_FONT_3=\"Tom &amp; &quot;Jerry&quot; &lt;b&gt; &apos;x&apos;\" FONT_SIZE_3=\"3\"");
const juce::String escapedFontName = "Tom & \"Jerry\" <b> 'x'";

// A look-and-feel's font side that answers from a scripted list of installed typefaces and records nothing
// else: what it was switched to and the size it holds.
class FakeFontChooser : public VFontChooser
{
public:
    FakeFontChooser(juce::StringArray installedNames, juce::StringArray preferredNames)
        : installed(std::move(installedNames)), preferred(std::move(preferredNames))
    {
    }

    bool VsetDefaultFontTypeFaceName(const juce::String& typefaceName) override
    {
        if (! installed.contains(typefaceName))
            return false;
        current = typefaceName;
        return true;
    }

    bool vpickPerferredFonts() override
    {
        for (const auto& name : preferred)
        {
            if (installed.contains(name))
            {
                current = name;
                size = 2;
                return true;
            }
        }
        return false;
    }

    void VsetFontSize(int32_t fontSizeIndex) override { size = fontSizeIndex; }
    int32_t VgetFontSize() const override { return size; }
    juce::String VgetDefaultFontTypeFaceName() const override { return current; }

    juce::StringArray installed;
    juce::StringArray preferred;
    juce::String current;
    int32_t size = 1;
};

// Sets an environment variable (or removes it, for no value) and gives back its earlier value at the end.
class ScopedEnvironmentValue
{
public:
    explicit ScopedEnvironmentValue(const char* variableName) : name(variableName)
    {
        if (const char* value = std::getenv(name))
            previous = juce::String::fromUTF8(value);
    }

    ~ScopedEnvironmentValue() { set(previous); }

    void set(const std::optional<juce::String>& value) const
    {
        if (value)
            setenv(name, value->toRawUTF8(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<juce::String> previous;
};

// Every test gets its own config home and starts from the built-in defaults, with the record's run-time
// fields cleared; the record and the text languages are left as the console starts.
class SystemSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configHome.isValid());
        resetRecord();
    }

    void TearDown() override { resetRecord(); }

    void resetRecord()
    {
        settings.VattachLookAndFeel(nullptr);
        settings.VinitDefaults();
        settings.VsetDirty(false);
        settings.VsetLastUsedIP({});
        settings.VsetLastUsedMAC({});
    }

    juce::File dataFolder() const { return configHome.getDataFolder(); }
    juce::File settingsFile() const { return dataFolder().getChildFile("Settings.xml"); }

    void writeSettingsFile(const juce::String& text) const
    {
        ASSERT_TRUE(dataFolder().createDirectory().wasOk());
        if (text.isEmpty())  // JUCE deletes the file when asked to fill it with nothing
            ASSERT_TRUE(settingsFile().deleteFile() && settingsFile().create().wasOk());
        else
            ASSERT_TRUE(settingsFile().replaceWithData(text.toRawUTF8(), text.getNumBytesAsUTF8()));
    }

    // The console's start: defaults at the first access, then the settings' own start-up.
    bool startConsole()
    {
        settings.VattachLookAndFeel(nullptr);
        settings.VinitDefaults();
        return settings.VinitSettings();
    }

    VTestConfigHome configHome;
    VSystemSettings& settings = VSystemSettings::getInstance();
};

struct BuiltInDefaults
{
    int32_t language = 0;
    int32_t region = 1;
    bool displayStartup = true;
    bool superUser = false;
    int32_t offlineTolerance = 3;
    int32_t periodicRead = 0;
    int32_t thirdPartyPeriodicRead = 5;
    int32_t simplifyCount = 0;
};

void expectBuiltInDefaults(const VSystemSettings& settings)
{
    const BuiltInDefaults expected;
    EXPECT_EQ(settings.VgetLanguage(), expected.language);
    EXPECT_EQ(settings.VgetRegion(), expected.region);
    EXPECT_EQ(settings.VisDisplayStartup(), expected.displayStartup);
    EXPECT_EQ(settings.VisSuperUser(), expected.superUser);
    EXPECT_EQ(settings.VgetOfflineTolerance(), expected.offlineTolerance);
    EXPECT_EQ(settings.VgetDSPPeriodicRead(), expected.periodicRead);
    EXPECT_EQ(settings.VgetDSP3rdPartyPeriodicRead(), expected.thirdPartyPeriodicRead);
    EXPECT_EQ(settings.VgetEditingSimplifyCount(), expected.simplifyCount);
    EXPECT_EQ(settings.VgetFont(), "");
    EXPECT_EQ(settings.VgetFontSize(), 1);
    EXPECT_EQ(settings.VgetApplicationVersion(), "1.5.0");
}

juce::StringArray temporaryFilesIn(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "temp_*"))
        names.add(file.getFileName());
    return names;
}
} // namespace

TEST_F(SystemSettings, FirstRunCreatesTheDataFolderAndKeepsTheBuiltInDefaults)
{
    ASSERT_FALSE(dataFolder().exists());

    EXPECT_TRUE(startConsole());

    EXPECT_TRUE(dataFolder().isDirectory());
    EXPECT_EQ(settings.VgetDataFolder(), dataFolder().getFullPathName());
    expectBuiltInDefaults(settings);
    EXPECT_FALSE(settings.VisDirty());
    EXPECT_FALSE(settingsFile().exists()) << "nothing is saved at start-up";

    EXPECT_FALSE(startConsole()) << "the folder exists now";
}

TEST_F(SystemSettings, DataFolderLiesUnderTheConfigHomeOrElseUnderHomeConfig)
{
    const ScopedEnvironmentValue homeVariable("HOME");
    const ScopedEnvironmentValue configHomeVariable("XDG_CONFIG_HOME");
    const auto home = configHome.getFolder().getChildFile("home");
    ASSERT_TRUE(home.createDirectory().wasOk());
    homeVariable.set(home.getFullPathName());
    const auto moved = configHome.getFolder().getChildFile("moved config");

    struct Case
    {
        const char* label;
        std::optional<juce::String> configHomeValue;
        juce::File expectedFolder;
    };
    const Case cases[] = {
        { "absolute XDG_CONFIG_HOME", moved.getFullPathName(), moved.getChildFile("Tenoro/Tenoro") },
        { "no XDG_CONFIG_HOME", std::nullopt, home.getChildFile(".config/Tenoro/Tenoro") },
        { "empty XDG_CONFIG_HOME", juce::String(), home.getChildFile(".config/Tenoro/Tenoro") },
        { "relative XDG_CONFIG_HOME is ignored", juce::String("relative/config"),
          home.getChildFile(".config/Tenoro/Tenoro") },
    };
    for (const auto& c : cases)
    {
        configHomeVariable.set(c.configHomeValue);
        startConsole();
        EXPECT_EQ(settings.VgetDataFolder(), c.expectedFolder.getFullPathName()) << c.label;
        EXPECT_TRUE(c.expectedFolder.isDirectory()) << c.label;
    }
}

TEST_F(SystemSettings, MissingAttributesTakeTheReaderValuesNotTheBuiltInDefaults)
{
    writeSettingsFile(settingsDocument(""));
    startConsole();
    // Values that differ from everything the reader gives, to show that every stored field is overwritten.
    settings.VsetSuperUser(true);
    settings.VsetLastUsedIP("10.1.1.1");
    settings.VsetOfflineTolerance(99);

    EXPECT_TRUE(settings.VloadSettings());

    EXPECT_EQ(settings.VgetRegion(), 0);
    EXPECT_FALSE(settings.VisDisplayStartup());
    EXPECT_FALSE(settings.VisSuperUser());
    EXPECT_EQ(settings.VgetLastUsedIP(), "");
    EXPECT_EQ(settings.VgetLanguage(), 0);
    EXPECT_EQ(settings.VgetOfflineTolerance(), 3);
    EXPECT_EQ(settings.VgetDSP3rdPartyPeriodicRead(), 5);
    for (int32_t language = 0; language < VSystemSettings::languageCount; ++language)
    {
        settings.VsetLanguage(language);
        EXPECT_EQ(settings.VgetFontSize(), 1) << language;
        EXPECT_EQ(settings.VgetFont(), "") << language;
    }
}

TEST_F(SystemSettings, AttributeTextsReadAsLeadingNumbersAndExactTrue)
{
    using Reader = std::function<int32_t(const VSystemSettings&)>;
    const Reader language = [](const auto& s) { return s.VgetLanguage(); };
    const Reader tolerance = [](const auto& s) { return s.VgetOfflineTolerance(); };
    const Reader periodicRead = [](const auto& s) { return s.VgetDSPPeriodicRead(); };
    const Reader superUser = [](const auto& s) { return static_cast<int32_t>(s.VisSuperUser()); };
    const Reader displayStartup = [](const auto& s) { return static_cast<int32_t>(s.VisDisplayStartup()); };
    const Reader fontSize = [](const auto& s) { return s.VgetFontSize(); };

    struct Case
    {
        const char* attributes;
        Reader read;
        int32_t expected;
    };
    const Case cases[] = {
        { " LANGUAGE=\"2abc\"", language, 2 },
        { " LANGUAGE=\"abc\"", language, 0 },
        { " OFFLINE_TORANCE=\"-4\"", tolerance, -4 },
        { " OFFLINE_TORANCE=\"\"", tolerance, 0 },
        { " DSP_PERIODIC_READ=\"  +12 ticks\"", periodicRead, 12 },
        { " SUPER_USER=\"TRUE\"", superUser, 1 },
        { " SUPER_USER=\"true\"", superUser, 0 },
        { " DISPLAY_STARTUP=\"TRUE\"", displayStartup, 1 },
        { " DISPLAY_STARTUP=\"FALSE\"", displayStartup, 0 },
        { " FONT_SIZE_0=\"3\"", fontSize, 3 },  // read even without its font
    };
    for (const auto& c : cases)
    {
        writeSettingsFile(settingsDocument(c.attributes));
        startConsole();
        EXPECT_EQ(c.read(settings), c.expected) << c.attributes;
    }
}

TEST_F(SystemSettings, SavedFileHoldsTheStoredSettingsInTheirOrderEscapedAndWithoutFalseFlags)
{
    startConsole();
    FakeFontChooser fonts({ "Liberation Sans" }, {});
    settings.VattachLookAndFeel(&fonts);
    settings.VsetLanguage(0);
    settings.VsetSelectedFont("Liberation Sans");
    settings.VsetFontSize(0);
    settings.VsetLanguage(3);
    settings.VsetSelectedFont(escapedFontName);
    settings.VsetFontSize(3);
    settings.VsetRegion(6);
    settings.VsetSuperUser(true);
    settings.VsetDisplayStartup(false);
    settings.VsetLastUsedIP("10.0.0.5");
    settings.VsetLastUsedMAC("");
    settings.VsetEditingSimplifyCount(200);
    settings.VsetOfflineTolerance(-4);
    settings.VsetDSPPeriodicRead(10);
    settings.VsetDSP3rdPartyPeriodicRead(0);
    ASSERT_TRUE(settings.VisDirty());

    EXPECT_TRUE(settings.VsaveSettings());

    EXPECT_EQ(settingsFile().loadFileAsString(), fullSettingsFile);
    EXPECT_FALSE(settings.VisDirty());
    EXPECT_TRUE(temporaryFilesIn(dataFolder()).isEmpty()) << temporaryFilesIn(dataFolder()).joinIntoString(", ");
}

TEST_F(SystemSettings, LoadingAndSavingAFileGivesBackTheSameBytes)
{
    writeSettingsFile(fullSettingsFile);
    startConsole();

    EXPECT_EQ(settings.VgetLanguage(), 3);
    EXPECT_EQ(settings.VgetFont(), escapedFontName);
    EXPECT_FALSE(settings.VisDisplayStartup());
    EXPECT_TRUE(settings.VsaveSettings());

    juce::MemoryBlock written;
    ASSERT_TRUE(settingsFile().loadFileAsData(written));
    EXPECT_EQ(written.toString(), fullSettingsFile);
    EXPECT_EQ(written.getSize(), fullSettingsFile.getNumBytesAsUTF8());
}

TEST_F(SystemSettings, SaveThatFailsLeavesTheOldFileAndTheDirtyFlag)
{
    writeSettingsFile(fullSettingsFile);
    startConsole();
    settings.VsetRegion(2);
    settings.VsetDirty(true);

    // A file-size limit far below the document's size makes the write fail, whoever runs the test.
    bool saved = true;
    {
        VScopedFileSizeLimit limit(16);
        ASSERT_TRUE(limit.isActive());
        saved = settings.VsaveSettings();
    }

    EXPECT_FALSE(saved);
    EXPECT_TRUE(settings.VisDirty());
    EXPECT_EQ(settingsFile().loadFileAsString(), fullSettingsFile);
    EXPECT_TRUE(temporaryFilesIn(dataFolder()).isEmpty()) << temporaryFilesIn(dataFolder()).joinIntoString(", ");
}

TEST_F(SystemSettings, SaveWithoutAUsableDataFolderFailsAndKeepsDirty)
{
    // A config home that is a plain file: the data folder can never be made.
    const auto plainFile = configHome.getFolder().getChildFile("not a folder");
    ASSERT_TRUE(plainFile.replaceWithText("x"));
    const ScopedEnvironmentValue configHomeVariable("XDG_CONFIG_HOME");
    configHomeVariable.set(plainFile.getFullPathName());
    EXPECT_TRUE(startConsole());
    expectBuiltInDefaults(settings);
    settings.VsetDirty(true);

    EXPECT_FALSE(settings.VsaveSettings());
    EXPECT_TRUE(settings.VisDirty());
}

TEST_F(SystemSettings, UnreadableFileIsKeptAsideAndTheConsoleStartsWithDefaults)
{
    const juce::String unreadableTexts[] = {
        "not XML at all",
        "",
        header + "\n<SYSTEM_SETTINGS LANGUAGE=\"3\"",                      // cut short
        header + "\n<OTHER_SETTINGS LANGUAGE=\"3\"/></VORLAN>",            // no settings element
        header + "\n<system_settings LANGUAGE=\"3\"></system_settings></VORLAN>",  // not its exact name
    };
    const auto keptFile = dataFolder().getChildFile("Settings.xml_Unreadable");
    for (const auto& text : unreadableTexts)
    {
        writeSettingsFile(text);

        startConsole();

        expectBuiltInDefaults(settings);
        EXPECT_FALSE(settingsFile().exists()) << text;
        EXPECT_EQ(keptFile.loadFileAsString(), text);
        EXPECT_TRUE(settings.VsaveSettings());
        EXPECT_EQ(keptFile.loadFileAsString(), text) << "a save leaves the kept file alone";
        keptFile.deleteFile();
    }

    // A second unreadable file does not replace the first one kept aside.
    writeSettingsFile("first");
    startConsole();
    writeSettingsFile("second");
    startConsole();
    EXPECT_EQ(keptFile.loadFileAsString(), "first");
    EXPECT_EQ(dataFolder().getChildFile("Settings.xml_Unreadable2").loadFileAsString(), "second");
}

TEST_F(SystemSettings, HostileFilesNeitherStallNorExhaustTheStart)
{
    std::string laughs = "<!DOCTYPE VORLAN [<!ENTITY a0 \"ha\">";
    for (int level = 1; level <= 20; ++level)
        laughs += "<!ENTITY a" + std::to_string(level) + " \"&a" + std::to_string(level - 1) + ";&a"
                  + std::to_string(level - 1) + ";\">";
    laughs += "]><VORLAN><SYSTEM_SETTINGS LAST_USED_IP=\"&a20;\" LANGUAGE=\"3\"/></VORLAN>";
    std::string overlongNesting = "<VORLAN><SYSTEM_SETTINGS LANGUAGE=\"3\">";
    for (int level = 0; level < 100000; ++level)
        overlongNesting += "\xc0\xbc" "E>"; // an overlong "<"
    overlongNesting += "</SYSTEM_SETTINGS></VORLAN>" + std::string(100000, ' ');

    const struct
    {
        const char* description;
        std::string bytes;
        int32_t language; // 0 with the file kept aside
    } cases[] = {
        { "an instruction between texts, on which JUCE's parser looped for ever", "<VORLAN><?a?>b</VORLAN>", 0 },
        { "the same before the settings", "<VORLAN><?a?>b<SYSTEM_SETTINGS LANGUAGE=\"3\"/></VORLAN>", 3 },
        { "entities expanding without bound", laughs, 0 },
        { "nesting in overlong form", overlongNesting, 0 },
    };
    const auto keptFile = dataFolder().getChildFile("Settings.xml_Unreadable");
    for (const auto& testCase : cases)
    {
        ASSERT_TRUE(dataFolder().createDirectory().wasOk());
        ASSERT_TRUE(settingsFile().replaceWithData(testCase.bytes.data(), testCase.bytes.size()));

        startConsole();

        EXPECT_EQ(settings.VgetLanguage(), testCase.language) << testCase.description;
        EXPECT_TRUE(settings.VgetLastUsedIP().isEmpty()) << testCase.description;
        EXPECT_EQ(keptFile.existsAsFile(), testCase.language == 0) << testCase.description;
        keptFile.deleteFile();
    }
}

TEST_F(SystemSettings, FileWithAByteThatIsNotUtf8IsKeptAsideAsItWasAndNeverReadInAnotherEncoding)
{
    // Read as Windows-1252 for one stray byte, the file gave "CafÃ©", and the next save kept it.
    std::string bytes
        = settingsDocument(juce::String::fromUTF8(" LANGUAGE=\"3\" SELECTED_FONT_0=\"Caf\xc3\xa9\" FONT_SIZE_0=\"2\""))
              .toStdString();
    bytes.insert(bytes.rfind("</VORLAN>"), "<!-- \xe9 -->"); // a byte of Windows-1252, not of UTF-8
    ASSERT_TRUE(dataFolder().createDirectory().wasOk());
    ASSERT_TRUE(settingsFile().replaceWithData(bytes.data(), bytes.size()));

    startConsole();

    expectBuiltInDefaults(settings);
    juce::MemoryBlock kept;
    ASSERT_TRUE(dataFolder().getChildFile("Settings.xml_Unreadable").loadFileAsData(kept));
    EXPECT_EQ(std::string(static_cast<const char*>(kept.getData()), kept.getSize()), bytes);
    EXPECT_TRUE(settings.VsaveSettings());
    EXPECT_FALSE(settingsFile().loadFileAsString().contains(juce::String::fromUTF8("\xc3\x83")));
}

TEST_F(SystemSettings, TextsKeepEveryCharacterThroughASaveAndALoad)
{
    // A literal tab or line break in a value would read back as a blank; the save writes references.
    const auto name = juce::String::fromUTF8("Caf\xc3\xa9 \xe4\xb8\xad\tNeue\r\nBold");
    startConsole();
    FakeFontChooser fonts({ name }, {});
    settings.VattachLookAndFeel(&fonts);
    ASSERT_TRUE(settings.VsetSelectedFont(name));
    ASSERT_TRUE(settings.VsaveSettings());
    EXPECT_TRUE(settingsFile().loadFileAsString().contains(juce::String::fromUTF8("Caf\xc3\xa9 \xe4\xb8\xad&#9;Neue&#13;&#10;Bold")));

    startConsole();
    EXPECT_EQ(settings.VgetFont(), name);
}

TEST_F(SystemSettings, FileOfAnotherKindIsReadWhenItsRootHoldsTheSettingsElement)
{
    writeSettingsFile("<OTHER_ROOT><SYSTEM_SETTINGS LANGUAGE=\"3\" REGION=\"5\"/></OTHER_ROOT>");
    startConsole();

    EXPECT_EQ(settings.VgetLanguage(), 3);
    EXPECT_EQ(settings.VgetRegion(), 5);
    EXPECT_TRUE(settingsFile().existsAsFile());
}

TEST_F(SystemSettings, LanguageOrRegionOutOfRangeIsKeptButTablesReadEnglishAndRegionZero)
{
    struct Case
    {
        int32_t language;
        int32_t region;
        int32_t languageIndex;
        int32_t regionIndex;
    };
    const Case cases[] = {
        { 7, 8, 0, 0 },
        { -1, -1, 0, 0 },
        { INT32_MAX, INT32_MIN, 0, 0 },
        { 6, 7, 6, 7 },
    };
    for (const auto& c : cases)
    {
        const auto fileText = settingsDocument(
            " LANGUAGE=\"" + juce::String(c.language) + "\" REGION=\"" + juce::String(c.region) + "\""
            + " LAST_USED_IP=\"\" LAST_USED_MAC=\"\" CONSOLE_EDITING_SIMPLIFY_COUNT=\"0\" OFFLINE_TORANCE=\"3\""
            + " DSP_PERIODIC_READ=\"0\" DSP_3RD_PARTY_PERIODIC_READ=\"5\" SELECTED_FONT_0=\"Font Zero\""
            + " FONT_SIZE_0=\"3\" SELECTED_FONT_6=\"Font Six\" FONT_SIZE_6=\"0\"");
        writeSettingsFile(fileText);
        startConsole();
        FakeFontChooser fonts({ "Font Zero", "Font Six" }, {});
        settings.VattachLookAndFeel(&fonts);

        EXPECT_EQ(settings.VgetLanguage(), c.language);
        EXPECT_EQ(settings.VgetRegion(), c.region);
        EXPECT_EQ(settings.VgetLanguageIndex(), c.languageIndex);
        EXPECT_EQ(settings.VgetRegionIndex(), c.regionIndex);
        EXPECT_EQ(fonts.current, c.languageIndex == 0 ? "Font Zero" : "Font Six") << c.language;
        EXPECT_EQ(vgetText(2), vgetTextTable().vgetText(2, c.languageIndex));

        EXPECT_TRUE(settings.VsaveSettings());
        EXPECT_EQ(settingsFile().loadFileAsString(), fileText) << "the file keeps what it held";
        settings.VattachLookAndFeel(nullptr);
    }
}

TEST_F(SystemSettings, StartUpTakesThePreferredFontAndItsSizeWhereNoFontIsStored)
{
    const juce::String fileTexts[] = {
        settingsDocument(""),
        settingsDocument(" FONT_SIZE_0=\"3\""),  // a hand-written size without its font
    };
    for (const auto& text : fileTexts)
    {
        writeSettingsFile(text);
        startConsole();
        FakeFontChooser fonts({ "Liberation Sans" }, { "Arial", "Liberation Sans" });

        settings.VattachLookAndFeel(&fonts);

        EXPECT_EQ(settings.VgetFont(), "Liberation Sans") << text;
        EXPECT_EQ(settings.VgetFontSize(), 2) << text;
        EXPECT_EQ(fonts.current, "Liberation Sans");
        EXPECT_FALSE(settings.VisDirty()) << "the change reaches the file with the next save";
        settings.VattachLookAndFeel(nullptr);
    }
}

TEST_F(SystemSettings, StartUpAppliesTheStoredFontOrFallsBackWhereItIsNotInstalled)
{
    struct Case
    {
        const char* label;
        const char* storedFont;
        juce::StringArray installed;
        const char* recordedFont;   // what the record holds afterwards
        const char* appliedFont;    // what the look-and-feel uses ("" the system default)
    };
    const Case cases[] = {
        { "installed", "DejaVu Sans", { "DejaVu Sans", "Noto Sans CJK SC" }, "DejaVu Sans", "DejaVu Sans" },
        { "a Windows font falls back", "Microsoft YaHei", { "DejaVu Sans", "Noto Sans CJK SC" },
          "Noto Sans CJK SC", "Noto Sans CJK SC" },
        { "not installed, nor is any preferred font", "Microsoft YaHei", { "DejaVu Sans" }, "Microsoft YaHei", "" },
    };
    for (const auto& c : cases)
    {
        writeSettingsFile(settingsDocument(juce::String(" LANGUAGE=\"1\" SELECTED_FONT_1=\"") + c.storedFont
                                           + "\" FONT_SIZE_1=\"3\""));
        startConsole();
        FakeFontChooser fonts(c.installed, { "Microsoft YaHei", "Noto Sans CJK SC" });

        settings.VattachLookAndFeel(&fonts);

        EXPECT_EQ(settings.VgetFont(), c.recordedFont) << c.label;
        EXPECT_EQ(fonts.current, c.appliedFont) << c.label;
        EXPECT_EQ(settings.VgetFontSize(), 3) << c.label << ": the stored size stays";
        EXPECT_EQ(fonts.size, 3) << c.label;
        EXPECT_FALSE(settings.VisDirty()) << c.label;
        settings.VattachLookAndFeel(nullptr);
    }
}

TEST_F(SystemSettings, FontOperationsRefuseNoChangesAndNeedALookAndFeel)
{
    startConsole();
    EXPECT_FALSE(settings.VsetSelectedFont("DejaVu Sans")) << "no look-and-feel";
    EXPECT_FALSE(settings.VsetFontSize(3)) << "no look-and-feel";
    settings.VrestoreDefaultFont();
    EXPECT_EQ(settings.VgetFont(), "");

    FakeFontChooser fonts({ "DejaVu Sans", "Liberation Sans" }, { "Liberation Sans" });
    settings.VattachLookAndFeel(&fonts);
    ASSERT_EQ(settings.VgetFont(), "Liberation Sans");
    ASSERT_FALSE(settings.VisDirty());

    EXPECT_FALSE(settings.VsetSelectedFont(""));
    EXPECT_FALSE(settings.VsetSelectedFont("Liberation Sans"));
    EXPECT_FALSE(settings.VsetFontSize(2));
    EXPECT_FALSE(settings.VisDirty());

    EXPECT_TRUE(settings.VsetSelectedFont("Not Installed Anywhere"));
    EXPECT_EQ(settings.VgetFont(), "Not Installed Anywhere") << "stored all the same";
    EXPECT_EQ(fonts.current, "Liberation Sans");
    EXPECT_TRUE(settings.VisDirty());

    EXPECT_TRUE(settings.VsetFontSize(0));
    EXPECT_EQ(fonts.size, 0);

    settings.VsetDirty(false);
    settings.VrestoreDefaultFont();
    EXPECT_EQ(settings.VgetFont(), "Liberation Sans");
    EXPECT_EQ(settings.VgetFontSize(), 2);
    EXPECT_TRUE(settings.VisDirty());
}

TEST_F(SystemSettings, ChangedLanguageMovesTheFontsAtOnceAndTheTextsAfterARestart)
{
    constexpr int32_t german = 3;
    startConsole();
    FakeFontChooser fonts({ "DejaVu Sans", "Liberation Sans" }, { "Liberation Sans" });
    settings.VattachLookAndFeel(&fonts);

    settings.VsetLanguage(german);  // as the preferences do
    settings.VsetDirty(true);
    EXPECT_EQ(settings.VgetFont(), "") << "German has no font yet";
    EXPECT_TRUE(settings.VsetSelectedFont("DejaVu Sans"));
    const auto& table = vgetTextTable();
    for (int32_t id = 0; id < table.vgetIdCount(); ++id)
        ASSERT_EQ(vgetText(id), table.vgetText(id, 0)) << "still English before the restart, id " << id;
    ASSERT_TRUE(settings.VsaveSettings());

    startConsole();
    FakeFontChooser fontsAfterRestart({ "DejaVu Sans", "Liberation Sans" }, { "Liberation Sans" });
    settings.VattachLookAndFeel(&fontsAfterRestart);

    EXPECT_EQ(settings.VgetLanguage(), german);
    EXPECT_EQ(settings.VgetFont(), "DejaVu Sans");
    EXPECT_EQ(fontsAfterRestart.current, "DejaVu Sans");
    for (int32_t id = 0; id < table.vgetIdCount(); ++id)
        ASSERT_EQ(vgetText(id), table.vgetText(id, german)) << "German after the restart, id " << id;
    EXPECT_EQ(vgetMessage(7), vgetMessageTable().vgetText(7, german));
    EXPECT_EQ(vgetTooltip(11), vgetTooltipTable().vgetText(11, german));
}
