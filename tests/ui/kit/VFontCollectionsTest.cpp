#include "ui/kit/VFontCollections.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Debian's fonts-noto-cjk: one collection of the regular faces, one of the bold ones.
const juce::File notoFolder("/usr/share/fonts/opentype/noto");
const juce::File notoRegular = notoFolder.getChildFile("NotoSansCJK-Regular.ttc");

// A folder of its own for files a test makes, removed at the end.
class FontCollectionFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.createDirectory().wasOk()); }
    void TearDown() override { folder.deleteRecursively(); }

    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getChildFile("TenoroFontFolder_" + juce::Uuid().toString());
};
} // namespace

TEST(FontCollections, ListsAndLoadsTheChineseFacesOfTheNotoCollections)
{
    ASSERT_TRUE(notoRegular.existsAsFile()) << "fonts-noto-cjk is not installed";
    VFontCollections collections(juce::StringArray { notoFolder.getFullPathName() });

    const auto families = collections.VgetFamilyNames();
    EXPECT_TRUE(families.contains("Noto Sans CJK SC")) << families.joinIntoString(", ");
    EXPECT_TRUE(families.contains("Noto Sans CJK TC")) << families.joinIntoString(", ");

    struct Case
    {
        const char* family;
        const char* requestedStyle;
        const char* loadedStyle;
    };
    const Case cases[] = {
        { "Noto Sans CJK SC", "Regular", "Regular" },
        { "Noto Sans CJK TC", "Regular", "Regular" },
        { "Noto Sans CJK SC", "Bold", "Bold" },
        { "Noto Sans CJK TC", "No Such Style", "Regular" },
    };
    for (const auto& c : cases)
    {
        const auto typeface = collections.VcreateTypeface(c.family, c.requestedStyle);
        ASSERT_NE(typeface, nullptr) << c.family;
        EXPECT_EQ(typeface->getName(), c.family);
        EXPECT_EQ(typeface->getStyle(), c.loadedStyle) << c.family << " " << c.requestedStyle;
        EXPECT_EQ(collections.VcreateTypeface(c.family, c.requestedStyle), typeface) << "loaded once";
    }

    EXPECT_EQ(collections.VcreateTypeface("noto sans cjk sc", "Regular"), nullptr) << "exact names only";
    EXPECT_EQ(collections.VcreateTypeface("DejaVu Sans", "Book"), nullptr) << "not a collection's font";
}

TEST_F(FontCollectionFiles, DamagedCollectionFilesAreSkipped)
{
    const auto write = [this](const char* name, const juce::MemoryBlock& bytes)
    { ASSERT_TRUE(folder.getChildFile(name).replaceWithData(bytes.getData(), bytes.getSize())); };
    write("garbage.ttc", juce::MemoryBlock("not a font at all", 17));
    write("empty.otc", juce::MemoryBlock());
    // A collection header that claims two fonts at offsets beyond the end of the file.
    const uint8_t header[] = { 't', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xF0, 0x7F, 0, 0, 0 };
    write("lying.ttc", juce::MemoryBlock(header, sizeof(header)));

    const auto missingFolder = folder.getChildFile("missing");
    VFontCollections collections(juce::StringArray { folder.getFullPathName(), missingFolder.getFullPathName() });

    EXPECT_TRUE(collections.VgetFamilyNames().isEmpty()) << collections.VgetFamilyNames().joinIntoString(", ");
}

TEST_F(FontCollectionFiles, CollectionThatChangedSinceTheScanLoadsNothing)
{
    ASSERT_TRUE(notoRegular.existsAsFile()) << "fonts-noto-cjk is not installed";
    const auto copy = folder.getChildFile("copy.ttc");
    ASSERT_TRUE(notoRegular.copyFileTo(copy));
    VFontCollections collections(juce::StringArray { folder.getFullPathName() });
    ASSERT_TRUE(collections.VgetFamilyNames().contains("Noto Sans CJK TC"));

    // Only the header is left, naming ten fonts whose tables are gone.
    juce::MemoryBlock header;
    ASSERT_TRUE(copy.loadFileAsData(header));
    header.setSize(52);
    ASSERT_TRUE(copy.replaceWithData(header.getData(), header.getSize()));

    EXPECT_EQ(collections.VcreateTypeface("Noto Sans CJK TC", "Regular"), nullptr);
}

TEST(FontCollections, TheQuickAnswerWhetherATypefaceIsInstalledIsThatOfTheFullLists)
{
    auto families = juce::Font::findAllTypefaceNames();
    families.addArray(VFontCollections::getInstance()->VgetFamilyNames());
    ASSERT_FALSE(families.isEmpty());
    for (const auto& family : families)
        EXPECT_TRUE(VFontCollections::VisInstalled(family)) << family;

    // fontconfig compares family names without case and blanks; the lists compare them exactly.
    const juce::String strangers[] = { "", "No Such Typeface", families[0].toLowerCase(), families[0] + " ",
                                       families[0].removeCharacters(" "), families[0].dropLastCharacters(1) };
    for (const auto& stranger : strangers)
        EXPECT_EQ(VFontCollections::VisInstalled(stranger), families.contains(stranger)) << stranger;
}

TEST(FontCollections, TheInstanceOfJucesFoldersFindsEachFamilyAsTheFullScanDoesAndKeepsItsTypefacesAfterTheScan)
{
    ASSERT_TRUE(notoRegular.existsAsFile()) << "fonts-noto-cjk is not installed";
    // Made before the full scan, one family at a time from the files fontconfig names for it.
    VFontCollections lazy;
    const juce::String styles[] = { "Regular", "Bold", "No Such Style" };
    const juce::String families[] = { "Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Serif CJK JP" };
    std::vector<juce::Typeface::Ptr> early;
    for (const auto& family : families)
        for (const auto& style : styles)
            early.push_back(lazy.VcreateTypeface(family, style));
    // Families no collection holds, or that JUCE draws from single-font files, or not named exactly.
    for (const juce::String stranger : { "", "DejaVu Sans", "Liberation Sans", "noto sans cjk sc", "No Such Typeface" })
        EXPECT_EQ(lazy.VcreateTypeface(stranger, "Regular"), nullptr) << stranger;

    VFontCollections scanned;
    EXPECT_EQ(lazy.VgetFamilyNames(), scanned.VgetFamilyNames());
    size_t index = 0;
    for (const auto& family : families)
        for (const auto& style : styles)
        {
            const auto reference = scanned.VcreateTypeface(family, style);
            const auto& found = early[index++];
            ASSERT_NE(reference, nullptr) << family << " " << style;
            ASSERT_NE(found, nullptr) << family << " " << style;
            EXPECT_EQ(found->getName(), reference->getName());
            EXPECT_EQ(found->getStyle(), reference->getStyle()) << family << " " << style;
            EXPECT_EQ(lazy.VcreateTypeface(family, style), found) << "kept through the full scan";
        }
}
