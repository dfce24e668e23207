// A small system view drawn into build/screenshots for a person to look at, in English, German and Chinese, at
// the smallest and the largest font size: equipment with its pictures, every family of pins, and cables of
// several kinds with their labels beside the source ends.

#include "VTestSystemViews.h"

#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "ui/kit/VLookAndFeel.h"

namespace
{
constexpr int32_t english = 0;
constexpr int32_t simplifiedChinese = 1;
constexpr int32_t german = 3;

struct VLanguageCase
{
    int32_t language;
    const char* code;
    // names as a user of the language gives them
    const char* player;
    const char* microphone;
    const char* amplifier;
    const char* speaker;
    const char* controller;
    const char* rack;
    const char* cableType;
};

const VLanguageCase vlanguages[] = {
    { english, "en", "CD Player", "Lectern Mic", "Amplifier", "Speaker", "Controller", "Rack", "Twin" },
    { german, "de", "CD-Spieler", "Pultmikrofon", "Verstärker", "Lautsprecher", "Steuerung", "Gestell", "Zwilling" },
    { simplifiedChinese, "zh", juce::CharPointer_UTF8("CD 播放机"), juce::CharPointer_UTF8("讲台话筒"),
      juce::CharPointer_UTF8("功放"), juce::CharPointer_UTF8("音箱"), juce::CharPointer_UTF8("控制器"),
      juce::CharPointer_UTF8("机柜"), juce::CharPointer_UTF8("双绞线") },
};
} // namespace

class VSystemScreenshotTest : public VSystemViewTest
{
protected:
    void TearDown() override
    {
        VSystemViewTest::TearDown();
        VLookAndFeel::VremoveDefault();
        auto& settings = VSystemSettings::getInstance();
        settings.VinitDefaults();
        vsetTextLanguage(english);
        VLookAndFeel(juce::StringArray()).VsetFontSize(1);
    }

    /** The view in the language at the font size, as the console shows it, written as a PNG. */
    void vdrawSystemView(const VLanguageCase& c, int32_t fontSizeIndex, const juce::String& fileName)
    {
        auto& settings = VSystemSettings::getInstance();
        settings.VsetLanguage(c.language);
        vsetTextLanguage(c.language);
        VLookAndFeel::VinstallDefault().VsetFontSize(fontSizeIndex);

        project = vmakeProject();
        ASSERT_NE(project, nullptr);
        auto* player = vaddEquipment(vcdPlayerID, juce::String::fromUTF8(c.player), 30, 30, 100, 70);
        auto* microphone = vaddEquipment(70004, juce::String::fromUTF8(c.microphone), 30, 150, 100, 70);
        auto* amplifier = vaddEquipment(genericComponentID, juce::String::fromUTF8(c.amplifier), 290, 30, 110, 110,
                                        vpoint(vtestCableKinds[0], 0, 0, "In A") + vpoint(vtestCableKinds[0], 0, 1, "In B")
                                            + vpoint(vtestCableKinds[0], 0, 2, "Mic")
                                            + vpoint(vtestCableKinds[0], 1, 0, "Out A")
                                            + vpoint(vtestCableKinds[0], 1, 1, "Out B")
                                            + vpoint(vtestCableKinds[1], 1, 2, "Fault"));
        auto* left = vaddEquipment(vspeakerID, juce::String::fromUTF8(c.speaker) + juce::String(" L"), 540, 20, 120, 70);
        auto* right = vaddEquipment(vspeakerID, juce::String::fromUTF8(c.speaker) + juce::String(" R"), 540, 130, 120, 70);
        juce::String controllerPoints, rackPoints;
        const VTestCableKind* kinds[] = { &vtestCableKinds[6], &vtestCableKinds[7], &vtestCableKinds[8],
                                          &vtestCableKinds[9], &vtestCableKinds[1], &vtestCableKinds[3] };
        const char* labels[] = { "RS232", "RS485", "Pot", "LAN", "Logic", "Dante" };
        for (int32_t index = 0; index < 6; ++index)
        {
            controllerPoints << vpoint(*kinds[index], 1, index, labels[index]);
            rackPoints << vpoint(*kinds[index], 0, index, labels[index]);
        }
        rackPoints << vpoint(vtestCableKinds[1], 0, 6, "Alarm");
        auto* controller = vaddEquipment(genericComponentID, juce::String::fromUTF8(c.controller), 30, 280, 120, 150,
                                         controllerPoints);
        auto* rack = vaddEquipment(genericComponentID, juce::String::fromUTF8(c.rack), 480, 270, 120, 170, rackPoints);
        ASSERT_TRUE(player && microphone && amplifier && left && right && controller && rack);

        ASSERT_TRUE(vcable(*player, 0, *amplifier, 0, "XLR", "A1"));
        ASSERT_TRUE(vcable(*player, 1, *amplifier, 1, {}, "A2"));
        ASSERT_TRUE(vcable(*microphone, 0, *amplifier, 2, juce::String::fromUTF8(c.cableType)));
        ASSERT_TRUE(vcable(*amplifier, 0, *left, 0, "NL4", "S1"));
        ASSERT_TRUE(vcable(*amplifier, 1, *right, 0, "NL4", "S2"));
        ASSERT_TRUE(vcable(*amplifier, 2, *rack, 6)); // no texts: no label
        for (int32_t index = 0; index < 6; ++index)
            ASSERT_TRUE(vcable(*controller, index, *rack, index, index % 2 == 0 ? "CAT6" : "",
                               "K" + juce::String(index + 1)));

        auto& view = vshowProject(680, 460);
        // One selected cable and one selected pin show their colours too.
        if (auto* wire = vwireOf(*player->VgetOutputPoint(0)->VgetOutputLinks().getFirst()))
        {
            wire->VsetCornerFlags(true);
            wire->VsetSelected(true);
        }
        if (auto* block = vblockOf(*rack))
            block->VgetInputPoint(6)->VsetSelected(true);

        juce::Image image(juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
        {
            juce::Graphics g(image);
            g.fillAll(juce::Colour(0xFFEDEDED));
            view.paintEntireComponent(g, false);
        }
        const auto folder = juce::File(TENORO_BINARY_DIR).getChildFile("screenshots");
        ASSERT_TRUE(folder.createDirectory());
        const auto file = folder.getChildFile(fileName);
        file.deleteFile();
        juce::FileOutputStream stream(file);
        ASSERT_TRUE(stream.openedOk());
        juce::PNGImageFormat png;
        EXPECT_TRUE(png.writeImageToStream(image, stream));

        editor.reset();
        project.reset();
        VLookAndFeel::VremoveDefault();
    }
};

TEST_F(VSystemScreenshotTest, ASmallSystemViewIsDrawnInThreeLanguagesAtTwoSizes)
{
    for (const auto& c : vlanguages)
        for (const auto& [fontSize, size] : { std::pair { 3, "small" }, std::pair { 0, "large" } })
        {
            SCOPED_TRACE(juce::String(c.code) + " " + size);
            vdrawSystemView(c, fontSize, juce::String("system-view-") + c.code + "-" + size + ".png");
        }
}
