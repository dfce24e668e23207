#include "ui/editors/VDeviceGUIComponent.h"

#include "core/settings/VSystemSettings.h"
#include "core/util/VConversions.h"
#include "proxy/VDantePhysicalDevice.h"
#include "ui/editors/V3rdPartyDeviceGUIComponent.h"
#include "ui/editors/VCastorinDSPDeviceGUIComponent.h"
#include "ui/editors/VCastorinSMDeviceGUIComponent.h"
#include "ui/editors/VDanteDeviceGUIComponent.h"
#include "ui/editors/VDeviceBlockTestSupport.h"
#include "ui/editors/VGenericDeviceGUIComponent.h"
#include "ui/editors/VTenoroControlDeviceGUIComponent.h"
#include "ui/editors/VTenoroDSPDeviceGUIComponent.h"
#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace
{
using VFakeProcessorDevice = VFakePhysical<VCastorinDSPPhysicalDevice>;

/** The colour of the block's pixel as drawn alone on a transparent background. */
juce::Colour vpixelOf(VDeviceGUIComponent& block, int32_t x, int32_t y)
{
    const auto image = block.createComponentSnapshot(block.getLocalBounds(), false);
    return image.getPixelAt(x, y);
}
/** The contrast ratio (1 to 21) of the darkest pixel in the area against the area's commonest colour: the ink
    of a line of text against the fill it is written on. */
double vinkContrast(const juce::Image& image, juce::Rectangle<int> area)
{
    const auto luminance = [](juce::Colour c) {
        const auto channel = [](uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.getRed()) + 0.7152 * channel(c.getGreen()) + 0.0722 * channel(c.getBlue());
    };
    std::map<juce::uint32, int> counts;
    double darkest = 1.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt(x, y);
            ++counts[pixel.getARGB()];
            darkest = std::min(darkest, luminance(pixel));
        }
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    const double fill = luminance(juce::Colour(commonest->first));
    return (std::max(fill, darkest) + 0.05) / (std::min(fill, darkest) + 0.05);
}
} // namespace

TEST_F(VDeviceBlockTest, EachDeviceFamilyGetsItsOwnBlockWithTheBlockSizeLimits)
{
    const std::pair<int32_t, std::function<bool(VGUIComponent*)>> families[] = {
        { processorID, [](VGUIComponent* view) { return dynamic_cast<VCastorinDSPDeviceGUIComponent*>(view) != nullptr; } },
        { siteMasterID, [](VGUIComponent* view) { return dynamic_cast<VCastorinSMDeviceGUIComponent*>(view) != nullptr; } },
        { danteID, [](VGUIComponent* view) { return dynamic_cast<VDanteDeviceGUIComponent*>(view) != nullptr; } },
        { 701001, [](VGUIComponent* view) { return dynamic_cast<VTenoroDSPDeviceGUIComponent*>(view) != nullptr; } },
        { tenoroControlID, [](VGUIComponent* view) { return dynamic_cast<VTenoroControlDeviceGUIComponent*>(view) != nullptr; } },
        { 701005, [](VGUIComponent* view) { return dynamic_cast<V3rdPartyDeviceGUIComponent*>(view) != nullptr; } },
        { 701004, [](VGUIComponent* view) { return dynamic_cast<VGenericDeviceGUIComponent*>(view) != nullptr; } },
    };
    int32_t x = 0;
    for (const auto& [definitionID, isOfFamily] : families)
    {
        auto* device = vplace(definitionID, x += 300, 100);
        ASSERT_NE(device, nullptr) << definitionID;
        auto* block = vblockOf(*device);
        ASSERT_NE(block, nullptr) << definitionID;
        EXPECT_TRUE(isOfFamily(block)) << definitionID;
        EXPECT_TRUE(block->VisInitialised());
        EXPECT_GE(block->VgetMinWidth(), VDeviceGUIComponent::baseMinimumWidth);
        EXPECT_GE(block->VgetMinHeight(), VDeviceGUIComponent::baseMinimumHeight);
        EXPECT_EQ(block->VgetExtraHeight(), device->VsupportConfigMapping() && device->VsupportControlMapping() ? 10 : 0)
            << definitionID;
        EXPECT_EQ(block->VgetFillColour(), juce::Colour(0xFFC0C0C0));
        EXPECT_EQ(block->VgetBorderColour(), juce::Colour(0xFF000000));
    }
}

TEST_F(VDeviceBlockTest, StatusLinesFollowTheMappingAndTheControlIP)
{
    auto* processor = vplace(processorID);
    auto* dante = vplace(danteID, 500, 100);
    ASSERT_TRUE(processor != nullptr && dante != nullptr);
    ASSERT_TRUE(processor->VsupportConfigMapping() && ! processor->VsupportControlMapping());
    ASSERT_TRUE(dante->VsupportConfigMapping() && dante->VsupportControlMapping());

    auto lines = vdeviceStatusLines(*processor, true);
    EXPECT_EQ(lines.macLine, "Mac : Not Mapped");
    EXPECT_FALSE(lines.macSet);
    EXPECT_TRUE(lines.shaded);
    EXPECT_TRUE(lines.controlIPLine.isEmpty()) << "one line only, at the bottom";

    lines = vdeviceStatusLines(*dante, true);
    EXPECT_EQ(lines.macLine, "Mac : Not Mapped");
    EXPECT_EQ(lines.controlIPLine, "Control IP : Not Defined");
    EXPECT_FALSE(lines.controlIPSet);
    dante->VsetMappedControlIP("10.0.0.5");
    EXPECT_EQ(vdeviceStatusLines(*dante, true).controlIPLine, "Control IP : 10.0.0.5");

    // Mapped: the MAC in grey and no shade; before initialisation it counts as unmapped.
    vdiscover<VFakeProcessorDevice>(0x51, "Lobby", "CASTORIN_C0204");
    ASSERT_TRUE(processor->VmapToPhysicalDevice(0x51));
    lines = vdeviceStatusLines(*processor, true);
    EXPECT_EQ(lines.macLine, "Mac : 00-11-22-33-44-51");
    EXPECT_TRUE(lines.macSet);
    EXPECT_FALSE(lines.shaded);
    EXPECT_TRUE(vdeviceStatusLines(*processor, false).shaded);

    // The discovered device goes away: unmapped again.
    vforget(0x51);
    EXPECT_EQ(vdeviceStatusLines(*processor, true).macLine, "Mac : Not Mapped");
}

TEST_F(VDeviceBlockTest, StatusLinesAreInTheChosenLanguageAndDrawnByTheCaptionRule)
{
    VBaseDevice* dante = nullptr;
    auto* block = vplaceSizedBlock(danteID, &dante);
    ASSERT_NE(block, nullptr);
    const struct
    {
        int32_t language;
        const char* mac;
        const char* controlIP;
    } cases[] = {
        { 0, "Mac : Not Mapped", "Control IP : Not Defined" },
        { 3, "MAC: Nicht zugeordnet", "Steuer-IP: Nicht festgelegt" },
        { 1, "MAC: \xe6\x9c\xaa\xe6\x98\xa0\xe5\xb0\x84",
          "\xe6\x8e\xa7\xe5\x88\xb6 IP: \xe6\x9c\xaa\xe5\xae\x9a\xe4\xb9\x89" },
    };
    for (const auto& each : cases)
        for (const int32_t fontSize : { 0, 3 })
        {
            const VScopedScreenLanguage scoped(each.language, fontSize);
            const auto lines = vdeviceStatusLines(*dante, true);
            EXPECT_EQ(lines.macLine, juce::String::fromUTF8(each.mac));
            EXPECT_EQ(lines.controlIPLine, juce::String::fromUTF8(each.controlIP));
            // Both lines are drawn whole by the caption rule (the scoped language fails a cut one).
            (void) block->createComponentSnapshot(block->getLocalBounds());
            for (const auto& line : { lines.macLine, lines.controlIPLine })
            {
                const auto* drawn = scoped.VgetCaptionProbe().VfindRecord(line);
                ASSERT_NE(drawn, nullptr) << line;
                EXPECT_EQ(drawn->fit.lines.joinIntoString(" "), line);
            }
        }
}

TEST_F(VDeviceBlockTest, ADanteBlockShowsTheMACItsDeviceAnswersWithAsItsCardDoes)
{
    // A Dante device's record holds no MAC (all zero): the MAC is its first interface's, which the card shows.
    struct VFakeDanteDevice : VFakePhysical<VDantePhysicalDevice>
    {
        using VFakePhysical<VDantePhysicalDevice>::VFakePhysical;
        const uint8_t* VgetDeviceMAC() const override { return interfaceMAC; }
        uint8_t interfaceMAC[6] = { 0x00, 0x10, 0x20, 0x30, 0x40, 0x50 };
    };
    auto* dante = vplace(danteID);
    ASSERT_NE(dante, nullptr);
    auto device = std::make_unique<VFakeDanteDevice>(0x61, "Stagebox");
    device->dante = true;
    auto& fake = *device;
    discovered.add(0x61);
    VPhysicalDeviceManager::VgetInstance().VaddDevice(0x61, std::move(device));
    ASSERT_TRUE(dante->VmapToPhysicalDevice(0x61));
    EXPECT_EQ(vdeviceStatusLines(*dante, true).macLine, "Mac : 00-10-20-30-40-50");
    EXPECT_EQ(vmacToText(fake.VgetDeviceMAC()), "00-10-20-30-40-50");
}

TEST_F(VDeviceBlockTest, ABlockWhoseDeviceWasLostIsFramedUntilItIsBack)
{
    auto* block = vplaceSizedBlock(processorID);
    ASSERT_NE(block, nullptr);
    const auto edge = juce::Point<int32_t>(1, 60);
    const auto before = vpixelOf(*block, edge.x, edge.y);
    block->VsetLostMark(true);
    EXPECT_TRUE(block->VhasLostMark());
    EXPECT_EQ(vpixelOf(*block, edge.x, edge.y), VSharedGUIResources::VgetInstance().VgetPalette().lostDeviceMark);
    EXPECT_NE(before, VSharedGUIResources::VgetInstance().VgetPalette().lostDeviceMark);
    block->VsetLostMark(false);
    EXPECT_EQ(vpixelOf(*block, edge.x, edge.y), before);
}

TEST_F(VDeviceBlockTest, AnUnmappedBlockIsShadedAndAMappedOneIsSilver)
{
    VBaseDevice* processor = nullptr;
    auto* block = vplaceSizedBlock(processorID, &processor);
    ASSERT_NE(block, nullptr);
    // A point of the fill: below the caption and the icon, beside the pins, above the status line.
    const auto probe = juce::Point<int32_t>(100, 85);
    EXPECT_EQ(vpixelOf(*block, probe.x, probe.y).getARGB(), 0x99A0A0A0u);
    EXPECT_EQ(block->VgetFillColour(), juce::Colour(0xFFC0C0C0)) << "the shade is for the paint only";

    vdiscover<VFakeProcessorDevice>(0x52, "Stage", "CASTORIN_C0204");
    ASSERT_TRUE(processor->VmapToPhysicalDevice(0x52));
    EXPECT_EQ(vpixelOf(*block, probe.x, probe.y).getARGB(), 0xFFC0C0C0u);
}

TEST_F(VDeviceBlockTest, PinLabelsAndStatusLinesReadOnTheShadeAndOnSilver)
{
    // An unmapped processor (shaded, its MAC line missing) and a Dante device with a control IP (its IP line set,
    // above its missing MAC, on the shade too), then the processor mapped (silver, its MAC line set), drawn in the
    // editor over its grid.
    auto* processor = vplace(processorID, 20, 20);
    auto* dante = vplace(danteID, 300, 20);
    ASSERT_TRUE(processor != nullptr && dante != nullptr);
    dante->VsetMappedControlIP("192.168.1.50");
    auto* processorBlock = vblockOf(*processor);
    auto* danteBlock = vblockOf(*dante);
    ASSERT_TRUE(processorBlock != nullptr && danteBlock != nullptr);

    const auto check = [&](VDeviceGUIComponent& block, const char* state) {
        SCOPED_TRACE(state);
        const auto picture = editor->createComponentSnapshot(block.getBounds(), false);
        const auto& pins = block.VgetPinLayout();
        const int32_t w = block.getWidth();
        const int32_t h = block.getHeight();
        // The first input's label, right of its pin, and the bottom status line, across the block's middle.
        const juce::Rectangle<int> label(pins.horizontalOffset + VBlockPinLayout::plainPinWidth + 2,
                                         pins.verticalOffset, w / 2 - pins.horizontalOffset
                                                                  - VBlockPinLayout::plainPinWidth - 6, 10);
        const juce::Rectangle<int> status(w / 4, h - 14, w / 2, 12);
        EXPECT_GE(vinkContrast(picture, label), 4.5) << "pin label";
        EXPECT_GE(vinkContrast(picture, status), 4.5) << "bottom status line";
        if (block.VgetExtraHeight() > 0) // a second line above: the control IP
        {
            EXPECT_GE(vinkContrast(picture, status.translated(0, -10)), 4.5) << "upper status line";
        }
    };
    check(*processorBlock, "unmapped");
    check(*danteBlock, "control IP on the shade");
    vdiscover<VFakeProcessorDevice>(0x53, "Hall", "CASTORIN_C0204");
    ASSERT_TRUE(processor->VmapToPhysicalDevice(0x53));
    processorBlock->repaint();
    check(*processorBlock, "mapped");
}

TEST_F(VDeviceBlockTest, TheMappingMenuOffersTheDiscoveredDevicesOfTheModelAndToggles)
{
    auto* processor = vplace(processorID);
    ASSERT_NE(processor, nullptr);
    auto* block = vblockOf(*processor);
    ASSERT_NE(block, nullptr);

    auto entries = vpopupOf(*block);
    const auto* none = vfindEntry(entries, VDeviceGUIComponent::noDeviceItemID);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->enabled);
    EXPECT_EQ(none->text, "No Device Available!");

    vdiscover<VFakeProcessorDevice>(0x61, "Lobby", "CASTORIN_C0204");
    vdiscover<VFakeProcessorDevice>(0x62, "Hall", "CASTORIN_C0204");
    vdiscover<VFakeProcessorDevice>(0x63, "Bar", "CASTORIN_C0204");
    vdiscover<VFakeProcessorDevice>(0x64, "Other model", "CASTORIN_C0404");
    vforget(0x62);
    entries = vpopupOf(*block);
    ASSERT_EQ(block->VgetCandidates().size(), 2);

    // Numbered in the list's order; a device of another model is not offered.
    const auto* lobby = vfindEntry(entries, "Lobby <00-11-22-33-44-61>");
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->id, VDeviceGUIComponent::firstCandidateItemID + block->VgetCandidates().indexOf(0x61));
    EXPECT_FALSE(lobby->ticked);
    EXPECT_EQ(vfindEntry(entries, "Other model <00-11-22-33-44-64>"), nullptr);

    block->VperformPopupAction(lobby->id);
    EXPECT_EQ(processor->VgetMappedDeviceID(), 0x61);
    entries = vpopupOf(*block);
    EXPECT_TRUE(vfindEntry(entries, "Lobby <00-11-22-33-44-61>")->ticked);
    const auto* bar = vfindEntry(entries, "Bar <00-11-22-33-44-63>");
    ASSERT_NE(bar, nullptr);
    block->VperformPopupAction(bar->id);
    EXPECT_EQ(processor->VgetMappedDeviceID(), 0x63) << "the mapping moves";
    block->VperformPopupAction(bar->id);
    EXPECT_EQ(processor->VgetMappedDeviceID(), 0) << "the ticked entry unmaps";
    block->VperformPopupAction(VDeviceGUIComponent::firstCandidateItemID + 7);
    block->VperformPopupAction(VDeviceGUIComponent::noDeviceItemID);
    EXPECT_EQ(processor->VgetMappedDeviceID(), 0);
}

TEST_F(VDeviceBlockTest, AVanishedCandidateKeepsTheOthersNumbers)
{
    auto* processor = vplace(processorID);
    ASSERT_NE(processor, nullptr);
    auto* block = vblockOf(*processor);
    vdiscover<VFakeProcessorDevice>(0x71, "A", "CASTORIN_C0204");
    vdiscover<VFakeProcessorDevice>(0x72, "B", "CASTORIN_C0204");
    vdiscover<VFakeProcessorDevice>(0x73, "C", "CASTORIN_C0204");
    vpopupOf(*block);
    const auto candidates = block->VgetCandidates();
    ASSERT_EQ(candidates.size(), 3);
    // The second of the list goes while the list stands: its neighbours keep 1000001 and 1000003.
    vforget(candidates[1]);
    juce::PopupMenu menu;
    block->VaddCandidateItems(menu);
    std::vector<VMenuEntry> entries;
    vflattenMenu(menu, entries);
    EXPECT_EQ(vitemIDs(entries), (std::vector<int32_t> { 1000001, 1000003 }));
}

TEST_F(VDeviceBlockTest, TheEditingCommandsComeLastAndNothingIsOfferedOnline)
{
    auto* processor = vplace(tenoroControlID);
    ASSERT_NE(processor, nullptr);
    auto* block = vblockOf(*processor);
    ASSERT_NE(block, nullptr);
    VSystemSettings::getInstance().VsetSuperUser(false);
    auto ids = vitemIDs(vpopupOf(*block));
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(std::vector<int32_t>(ids.end() - 4, ids.end()), (std::vector<int32_t> { 31, 30, 32, 33 }));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), VTenoroControlDeviceGUIComponent::exportPanelItemID), 0);

    VSystemSettings::getInstance().VsetSuperUser(true);
    ids = vitemIDs(vpopupOf(*block));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), VTenoroControlDeviceGUIComponent::exportPanelItemID), 1);
    VSystemSettings::getInstance().VsetSuperUser(false);

    for (auto* device : { static_cast<VBaseDevice*>(processor), vplace(processorID, 400, 400), vplace(danteID, 700, 400),
                          vplace(siteMasterID, 1000, 400) })
    {
        auto* shown = vblockOf(*device);
        ASSERT_NE(shown, nullptr);
        shown->VsetDisplayMode(1, true);
        EXPECT_TRUE(vpopupOf(*shown).empty());
    }
}
