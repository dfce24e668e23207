#include "core/log/VDebugLog.h"
#include "core/object/VObjectFactory.h"
#include "model/VControlPanelContainer.h"
#include "model/VModelRegistration.h"
#include "support/VTestPictures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
std::unique_ptr<VControlPanelContainer> vmakePage(int32_t typeID)
{
    vregisterModelClasses(VObjectFactory::VgetInstance());
    return vcreateObjectAs<VControlPanelContainer>(typeID, nullptr);
}

juce::String vwritten(const VBaseObject& object)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(object.VwriteXML(stream, true, 0, 0));
    return stream.toUTF8();
}

std::unique_ptr<juce::XmlElement> vfirstElement(const juce::String& text)
{
    return juce::parseXML("<ROOT>" + text + "</ROOT>");
}

TEST(VControlPanelContainerTest, ANewPageWritesItsColourAndSystemFlagAndNothingElseOfItsOwn)
{
    const struct
    {
        int32_t typeID;
        const char* tag;
        int32_t kindBit;
        int32_t width, height, presets;
        bool customSize;
    } kinds[] = {
        { 130020, "TENORO_PANEL", 0x80, 480, 290, 10, true }, { 130015, "WEB_PANEL", 0x40, 800, 600, 3, true },
        { 130008, "MINI_PANEL", 0x20, 800, 600, 3, true },    { 130007, "PC_PANEL", 0x10, 800, 600, 3, true },
        { 130013, "TOUCH_PANEL", 0x08, 800, 430, 1, false },  { 130021, "EXPANABLE_PANEL", 0, 800, 600, 3, true },
    };
    for (const auto& kind : kinds)
    {
        auto page = vmakePage(kind.typeID);
        ASSERT_NE(page, nullptr) << kind.tag;
        const auto text = vwritten(*page);
        EXPECT_TRUE(text.startsWith(juce::String("\n<") + kind.tag)) << text;
        EXPECT_TRUE(text.endsWith(juce::String("\n</") + kind.tag + ">")) << text;
        EXPECT_TRUE(text.contains("BG_COLOR=\"transparentBlack\"")) << text;
        EXPECT_TRUE(text.contains("SYS=\"TRUE\"")) << text;
        for (const char* absent : { "PASSWORD", "AUTO_LOGOUT", "TIMEOUT_LOGOUT", "BG_IMAGE" })
            EXPECT_FALSE(text.contains(absent)) << kind.tag << " " << absent;
        EXPECT_EQ(page->VisContainerKind(0xFF), kind.kindBit != 0) << kind.tag;
        EXPECT_EQ(page->VisContainerKind(0xFF & ~kind.kindBit), false) << kind.tag;
        EXPECT_EQ(page->VgetContainerWidth(), kind.width) << kind.tag;
        EXPECT_EQ(page->VgetContainerHeight(), kind.height) << kind.tag;
        EXPECT_EQ(page->VgetScreenSizeCount(), kind.presets) << kind.tag;
        EXPECT_EQ(page->VallowsCustomSize(), kind.customSize) << kind.tag;
    }
}

TEST(VControlPanelContainerTest, PageFieldsReadBackAndMissingOnesTakeTheirDefaults)
{
    auto page = vmakePage(130020);
    auto element = vfirstElement("<TENORO_PANEL DEF_ID=\"130020\" NAME=\"Lobby\" PASSWORD=\"a&quot;b&amp;c\" "
                                 "AUTO_LOGOUT=\"TRUE\" BG_IMAGE=\"lobby.png\" BG_IMAGE_DATA=\""
                                 + vtestGIFText() + "\"/>");
    ASSERT_TRUE(page->VloadXML(element->getFirstChildElement()));
    EXPECT_EQ(page->VgetPassword(), "a\"b&c");
    EXPECT_TRUE(page->VisAutoLogout());
    EXPECT_FALSE(page->VisTimeoutLogout());
    EXPECT_FALSE(page->VisSystemFlag());
    EXPECT_EQ(page->VgetBackgroundColour(), "transparentBlack");
    EXPECT_EQ(page->VgetBackgroundImageData(), vtestGIF());

    const auto text = vwritten(*page);
    EXPECT_TRUE(text.contains("PASSWORD=\"a&quot;b&amp;c\"")) << text;
    EXPECT_TRUE(text.contains("BG_IMAGE_DATA=\"" + vtestGIFText() + "\"")) << text;

    auto copy = vmakePage(130020);
    ASSERT_TRUE(copy->VloadXML(vfirstElement(text)->getFirstChildElement()));
    EXPECT_EQ(vwritten(*copy), text);
}

TEST(VControlPanelContainerTest, ImageDataIsRefusedBeforeAnyAllocationWhenItsCountCannotBeRight)
{
    // Each text would make JUCE's decoder allocate the count it names, or decode a count the text cannot hold.
    const char* refused[] = { "2097153.AAAA", "99999999999.AAAA", "100.AHv.", "1a.AHv.", "-3.AHv.", " 3.AHv.",
                              ".AHv.", "3AHv.", "" };
    for (const char* text : refused)
    {
        const uint8_t previous[] = { 9, 9 };
        juce::MemoryBlock block(previous, 2);
        EXPECT_FALSE(VControlPanelContainer::VdecodeImageData(text, block)) << text;
        EXPECT_EQ(block, juce::MemoryBlock(previous, 2)) << text;
    }

    juce::MemoryBlock block;
    EXPECT_TRUE(VControlPanelContainer::VdecodeImageData("3.AHv.", block));
    EXPECT_EQ(block.getSize(), 3u);
    const juce::MemoryBlock full(static_cast<size_t>(VControlPanelContainer::maxImageBytes), true);
    EXPECT_TRUE(VControlPanelContainer::VdecodeImageData(full.toBase64Encoding(), block));
    EXPECT_EQ(block.getSize(), full.getSize());
}

TEST(VControlPanelContainerTest, ARefusedImageKeepsTheOldBytesAndThePasswordNeverReachesTheLog)
{
    juce::StringArray logged;
    VDebugLog::VScopedSink sink([&logged](VDebugLogLevel, const juce::String& text) { logged.add(text); });

    auto page = vmakePage(130015);
    auto good = vfirstElement("<WEB_PANEL DEF_ID=\"130015\" BG_IMAGE_DATA=\"" + vtestGIFText() + "\"/>");
    ASSERT_TRUE(page->VloadXML(good->getFirstChildElement()));
    auto bad = vfirstElement("<WEB_PANEL DEF_ID=\"130015\" PASSWORD=\"s3cret-word\" BG_IMAGE_DATA=\"2097153.AHv.\"/>");
    ASSERT_TRUE(page->VloadXML(bad->getFirstChildElement()));
    EXPECT_EQ(page->VgetBackgroundImageData(), vtestGIF());
    // Well-formed bytes that are no picture are refused as well.
    auto text = vfirstElement("<WEB_PANEL DEF_ID=\"130015\" PASSWORD=\"s3cret-word\" BG_IMAGE_DATA=\"3.AHv.\"/>");
    ASSERT_TRUE(page->VloadXML(text->getFirstChildElement()));
    EXPECT_EQ(page->VgetBackgroundImageData(), vtestGIF());
    EXPECT_EQ(page->VgetPassword(), "s3cret-word");
    for (const auto& line : logged)
        EXPECT_FALSE(line.contains("s3cret-word")) << line;
}

TEST(VControlPanelContainerTest, ControlDevicePageImageRowFreesOrMarksTheBytesStale)
{
    auto page = vmakePage(130020);
    auto element = vfirstElement("<TENORO_PANEL DEF_ID=\"130020\" BG_IMAGE=\"a.png\" BG_IMAGE_DATA=\""
                                 + vtestGIFText() + "\"/>");
    ASSERT_TRUE(page->VloadXML(element->getFirstChildElement()));

    EXPECT_TRUE(page->VsetPropertyValue(119, "b.png"));
    EXPECT_TRUE(page->VisImageDataStale());
    EXPECT_EQ(page->VgetBackgroundImageData(), vtestGIF());
    EXPECT_TRUE(page->VsetPropertyValue(119, ""));
    EXPECT_FALSE(page->VisImageDataStale());
    EXPECT_EQ(page->VgetBackgroundImageData().getSize(), 0u);
    EXPECT_TRUE(page->VisModified());
}
} // namespace
