// The network view with cards in their states (offline, online, not ready, busy, muted and overheated, flashing,
// a running transfer, a processor-family device with its firmware mark, a Dante device, one selected), drawn into
// build/screenshots for a person to look at: in English, German and Chinese, at the smallest font size at 1x and
// at the largest at 2x. Pixel probes check the badges.

#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "identities/VDeviceID.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VDeviceProxy.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/VProxyRegistration.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VNVDeviceGUIComponent.h"
#include "ui/views/VNetworkViewDisplay.h"
#include "ui/views/VNetworkViewPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
/** Six devices in different states, handed to the manager; the proxies outlive the devices. */
struct VScreenSite
{
    VScreenSite()
    {
        const char* names[] { "Main hall rack", "Lobby touch panel", "Stage box", "Foyer amplifier", "Back office",
                              "Kitchen wall panel" };
        const char* models[] { "DSP-880", "TP-7", "SB-1616", "PA-4250", "DSP-440" };
        const char* versions[] { "5.4.1", "5.4.1", "5.3.2", "5.4.0", "5.4.1" };
        for (int index = 0; index < 5; ++index)
        {
            // each device of its own address, as on a site
            const uint8_t mac[6] { 0x00, 0x1D, 0xC1, 0x0A, 0xFF, static_cast<uint8_t>(0x03 + 0x11 * index) };
            const uint8_t address[4] { 192, 168, 1, static_cast<uint8_t>(20 + index) };
            auto identity = std::make_unique<VDeviceID>();
            identity->VsetID(0x700 + index);
            identity->VsetName(names[index]);
            identity->VsetModelName(models[index]);
            identity->VsetVersion(versions[index]);
            identity->VsetMAC(mac);
            identity->VsetIP(address);
            identity->VsetDHCP(index % 2 == 0);
            if (index == 3)
                identity->VsetProgress("Firmware 40 %", 0.4);
            proxies.push_back(std::make_unique<VDeviceProxy>(std::move(identity)));
            auto& proxy = *proxies.back();
            proxy.VsetProxyOnline(index != 0);
            proxy.VsetDeviceReady(index != 1);
            vadd(0x700 + index, std::make_unique<VPhysicalDevice>(&proxy));
        }
        vadd(0x710, std::make_unique<VCastorinPhysicalDevice>());
        vadd(0x711, std::make_unique<VDantePhysicalDevice>());
    }
    /** Initialised as the factory does (NAME from the identity), then handed to the manager. */
    static void vadd(int64_t id, std::unique_ptr<VPhysicalDevice> device)
    {
        device->VobjectInitialize();
        VPhysicalDeviceManager::VgetInstance().VaddDevice(id, std::move(device));
    }
    std::vector<std::unique_ptr<VDeviceProxy>> proxies;
};
} // namespace

TEST(VNetworkViewScreenshotTest, CardsInTheirStatesAreDrawnForInspection)
{
    vstartTestWindowSystem();
    vloadSharedGUIResources();
    VTestConfigHome configHome;
    VSystemSettings::getInstance().VinitDefaults();
    vregisterProxyClasses(VObjectFactory::VgetInstance());
    vregisterUIClasses(VObjectFactory::VgetInstance());
    for (const auto& [code, language] : { std::pair { "en", 0 }, { "de", 3 }, { "zh", 1 } })
    {
        for (const auto& [sizeName, fontSize, scale, width] :
             { std::tuple { "small", 3, 1.0f, 1060 }, { "large", 0, 2.0f, 1060 } })
        {
            SCOPED_TRACE(juce::String(code) + " " + sizeName);
            const VScopedScreenLanguage scoped(language, fontSize);
            {
                VNetworkViewDisplay display;
                VNetworkViewPanel panel;
                panel.VsetDisplay(&display);
                VScreenSite site;
                display.VupdateNow();
                panel.setSize(width, 600);
                const auto& cards = display.VgetCards();
                ASSERT_EQ(cards.size(), 7);
                cards[2]->VupdateStatusFlags(0x0D); // busy, muted, overheated
                cards[4]->VupdateStatusFlags(0x02); // front panel flashing
                cards[3]->VupdateProgressState(1);
                display.VselectOnlyComponent(cards[1]);

                juce::Image image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(panel.getWidth()) * scale),
                                  juce::roundToInt(static_cast<float>(panel.getHeight()) * scale), true);
                {
                    juce::Graphics g(image);
                    g.addTransform(juce::AffineTransform::scale(scale));
                    panel.paintEntireComponent(g, false);
                }
                EXPECT_TRUE(vsaveScreenshot(image, "networkview-" + juce::String(code) + "-" + sizeName + ".png"));

                // The ON/OFF badges: red on the offline first card, green on the second.
                const auto probe = [&](VNVDeviceGUIComponent* card, juce::Point<int> at) {
                    const auto where = panel.getLocalPoint(card, at);
                    return image.getPixelAt(juce::roundToInt(where.x * scale), juce::roundToInt(where.y * scale));
                };
                // The heading reads on the view's grey: its darkest pixel stands out by the caption rule's contrast
                // floor (it was drawn in 0xFF808080 on 0xFFCDCDCD, 2.5 to 1).
                {
                    const auto& heading = display.VgetHeaderLabel();
                    // the heading's text alone (the view's buttons stand over the label's right part)
                    const auto textWidth = heading.getFont().getStringWidthFloat(heading.getText())
                                           + static_cast<float>(heading.getBorderSize().getLeftAndRight());
                    const auto area = panel.getLocalArea(&display, heading.getBounds()).toFloat()
                                          .withWidth(std::min(textWidth, static_cast<float>(heading.getWidth())))
                                      * scale;
                    const auto background = image.getPixelAt(juce::roundToInt(area.getX()) + 1,
                                                             juce::roundToInt(area.getY()) + 1);
                    float darkest = 1.0f;
                    juce::Colour darkestColour = background;
                    for (int y = juce::roundToInt(area.getY()); y < juce::roundToInt(area.getBottom()); ++y)
                        for (int x = juce::roundToInt(area.getX()); x < juce::roundToInt(area.getRight()); ++x)
                            if (const auto pixel = image.getPixelAt(x, y); pixel.getPerceivedBrightness() < darkest)
                            {
                                darkest = pixel.getPerceivedBrightness();
                                darkestColour = pixel;
                            }
                    EXPECT_GE(VLookAndFeel::VgetContrastRatio(darkestColour, background),
                              VLookAndFeel::minimumCaptionContrast)
                        << darkestColour.toDisplayString(false) << " on " << background.toDisplayString(false);
                }
                EXPECT_EQ(probe(cards[0], { 8, 4 }), juce::Colour(0xFFFF0000));
                EXPECT_EQ(probe(cards[1], { 8, 4 }), juce::Colour(0xFF008000));
                EXPECT_TRUE(panel.VgetCreateProjectButton().isEnabled());
                panel.VsetDisplay(nullptr);
                VPhysicalDeviceManager::VdeleteInstance(); // the devices go before their proxies
            }
        }
    }
}

TEST(VNetworkViewScreenshotTest, TheCardsIdentityLinesAreInTheChosenLanguage)
{
    // The address's kind and an unknown manufacturer are the console's words, the rest is the device's data.
    vstartTestWindowSystem();
    vloadSharedGUIResources();
    VTestConfigHome configHome;
    VSystemSettings::getInstance().VinitDefaults();
    vregisterProxyClasses(VObjectFactory::VgetInstance());
    vregisterUIClasses(VObjectFactory::VgetInstance());
    const struct
    {
        int32_t language;
        const char *dhcp, *fixed, *unknown;
    } cases[] = {
        { 0, "192.168.1.20 (DHCP)", "192.168.1.21 (FIXED IP)", "Unknown" },
        { 3, "192.168.1.20 (DHCP)", "192.168.1.21 (FESTE IP)", "Unbekannt" },
        { 1, "192.168.1.20 (DHCP)", "192.168.1.21 (\xe5\x9b\xba\xe5\xae\x9a IP)", "\xe6\x9c\xaa\xe7\x9f\xa5" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        const VScopedScreenLanguage scoped(c.language, 1);
        VNetworkViewDisplay display;
        VScreenSite site;
        display.VupdateNow();
        const auto& cards = display.VgetCards();
        ASSERT_EQ(cards.size(), 7);
        EXPECT_EQ(cards[0]->VgetIdentityValue(1), juce::String::fromUTF8(c.dhcp));
        EXPECT_EQ(cards[1]->VgetIdentityValue(1), juce::String::fromUTF8(c.fixed));
        EXPECT_EQ(cards[0]->VgetIdentityValue(3), juce::String::fromUTF8(c.unknown));
        EXPECT_EQ(cards[0]->VgetIdentityValue(2), "DSP-880");
        VPhysicalDeviceManager::VdeleteInstance(); // the devices go before their proxies
    }
}
