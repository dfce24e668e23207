#include "compiler/VDSP3rdPartyControlList.h"

#include "core/util/VDocumentTextParser.h"
#include "core/util/VUniqueName.h"

#include <gtest/gtest.h>

namespace
{
TEST(VDSP3rdPartyControlListTest, PublishedNamesRefuseEmptyTextAndControlCharacters)
{
    const std::pair<const char*, bool> cases[] = {
        { "Lobby_level-1", true }, { "Zone\xe4\xb8\xad", true }, { "Lobby level", true }, { "", false },
        { "tab\there", false },    { "line\nbreak", false },      { "cr\r", false },        { "\x7f", false },
    };
    for (const auto& [name, valid] : cases)
    {
        const auto text = juce::String::fromUTF8(name);
        EXPECT_EQ(VDSP3rdPartyControlList::VisValidName(text), valid) << name;
        VDSP3rdPartyControlList list;
        VUniqueName registry;
        uint8_t count = 0;
        EXPECT_EQ(list.vaddConfig(1, text, registry, count), valid) << name;
        EXPECT_EQ(count, valid ? 1 : 0) << name;
    }
    // A rename to an invalid name is refused as well and keeps the old one.
    VDSP3rdPartyControlList list;
    VUniqueName registry;
    uint8_t count = 0;
    ASSERT_TRUE(list.vaddConfig(1, "Hall", registry, count));
    EXPECT_FALSE(list.vaddConfig(1, "Hall\tA", registry, count));
    EXPECT_FALSE(list.vaddConfig(1, "", registry, count));
    EXPECT_EQ(list.VfindEntry(1)->name, "Hall");
}

TEST(VDSP3rdPartyControlListTest, NamesAreUniqueInAnyCaseAndOnlyCreationStopsAtOneHundred)
{
    VDSP3rdPartyControlList list;
    VUniqueName registry;
    uint8_t count = 0;
    for (uint32_t key = 0; key < 100; ++key)
        ASSERT_TRUE(list.vaddConfig(key, "Name" + juce::String(key), registry, count)) << key;
    EXPECT_EQ(count, 100);
    EXPECT_FALSE(list.vaddConfig(100, "Name100", registry, count)) << "the hundred and first";
    EXPECT_TRUE(list.vaddConfig(5, "Renamed", registry, count)) << "a rename at the limit";
    EXPECT_FALSE(list.vaddConfig(6, "RENAMED", registry, count)) << "the same name in another case";
    EXPECT_FALSE(list.vaddConfig(6, "name7", registry, count));
    EXPECT_TRUE(list.vremoveConfig(7, registry, count));
    EXPECT_TRUE(list.vaddConfig(100, "NAME7", registry, count)) << "a freed name and a freed place";
    EXPECT_EQ(count, 100);
}

TEST(VDSP3rdPartyControlListTest, AReadListSkipsNamesThatCouldNotHaveBeenPublished)
{
    const auto element = vparseDocumentText("<THIRD_PARTY_CONTROL><ENTRY N=\"Hall\" MT=\"1\" C=\"0\" A=\"0\" P=\"1\"/>"
                                            "<ENTRY N=\"Line&#10;B\" MT=\"1\" C=\"0\" A=\"0\" P=\"2\"/>"
                                            "<ENTRY N=\"Tab&#9;A\" MT=\"1\" C=\"0\" A=\"0\" P=\"3\"/>"
                                            "<ENTRY N=\"\" MT=\"1\" C=\"0\" A=\"0\" P=\"4\"/></THIRD_PARTY_CONTROL>");
    ASSERT_NE(element, nullptr);
    VDSP3rdPartyControlList list;
    ASSERT_TRUE(list.VloadXML(element.get()));
    ASSERT_EQ(list.VgetCount(), 1);
    EXPECT_EQ(list.VgetEntries()[0]->name, "Hall");
}
} // namespace
