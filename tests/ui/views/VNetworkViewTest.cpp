// The network view: where its cards go, what a card shows for its device, the cards following the
// physical-device manager, their selection, and the panel's buttons.

#include "compiler/VCompilerRegistration.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/object/VObjectFactory.h"
#include "core/resources/VNamedResource.h"
#include "core/settings/VSystemSettings.h"
#include "identities/VCastorinDeviceID.h"
#include "identities/VDanteDeviceID.h"
#include "identities/VDeviceID.h"
#include "model/VDSPImageCache.h"
#include "model/VModelRegistration.h"
#include "net/VCastorinService.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VDeviceProxy.h"
#include "proxy/VPhysicalDevice.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/VProxyRegistration.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "support/VTestLogCapture.h"
#include "support/VTestWait.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VSchematicEditor.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VNVCastorinDSPDeviceGUIComponent.h"
#include "ui/views/VNVFamilyDeviceGUIComponents.h"
#include "ui/views/VNetworkViewDisplay.h"
#include "ui/views/VNetworkViewGeometry.h"
#include "ui/views/VNetworkViewPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

namespace
{
/** How many pixels of the area have exactly this colour. */
int vcountPixels(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt(x, y) == colour ? 1 : 0;
    return count;
}

bool vhasItem(const juce::PopupMenu& menu, int itemID)
{
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        if (item.getItem().itemID == itemID)
            return true;
    return false;
}

std::unique_ptr<VDeviceProxy> vmakeProxy(int64_t id, const juce::String& name)
{
    auto identity = std::make_unique<VDeviceID>();
    identity->VsetID(id);
    identity->VsetName(name);
    identity->VsetModelName("RACK");
    return std::make_unique<VDeviceProxy>(std::move(identity));
}

class VNetworkViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vloadSharedGUIResources();
        VSystemSettings::getInstance().VinitDefaults();
        vregisterProxyClasses(VObjectFactory::VgetInstance());
        vregisterUIClasses(VObjectFactory::VgetInstance());
    }
    void TearDown() override
    {
        VPhysicalDeviceManager::VdeleteInstance();
        VSystemSettings::getInstance().VinitDefaults();
    }

    /** A device with a proxy, handed to the manager (which owns it) and so reported to the display. */
    VPhysicalDevice* vaddDevice(int64_t id, const juce::String& name)
    {
        proxies.push_back(vmakeProxy(id, name));
        auto device = std::make_unique<VPhysicalDevice>(proxies.back().get());
        auto* shown = device.get();
        EXPECT_TRUE(VPhysicalDeviceManager::VgetInstance().VaddDevice(id, std::move(device)));
        return shown;
    }

    struct VRecordingDisplayListener : VNetworkViewDisplayListener
    {
        void VdeviceSelectionChanged(bool anySelected) override { selections.push_back(anySelected); }
        void VopenDeviceDesign(VPhysicalDevice*, int32_t x, int32_t y) override { opened.emplace_back(x, y); }
        std::vector<bool> selections;
        std::vector<juce::Point<int32_t>> opened;
    };

    /** The display, 800 x 600 and telling the listener, with a card of each device (id, name); the cards in order. */
    std::vector<VNVDeviceGUIComponent*> vshowCards(VNetworkViewDisplay& display, VRecordingDisplayListener& listener,
                                                   std::initializer_list<std::pair<int64_t, const char*>> devices)
    {
        display.VsetVisibleSize(800, 600);
        display.VaddNetworkViewDisplayListener(&listener);
        std::vector<VPhysicalDevice*> added;
        for (const auto& [id, name] : devices)
            added.push_back(vaddDevice(id, name));
        display.VupdateNow();
        std::vector<VNVDeviceGUIComponent*> cards;
        for (auto* device : added)
        {
            cards.push_back(display.VgetCardOf(device));
            EXPECT_NE(cards.back(), nullptr);
        }
        return cards;
    }

    VTestConfigHome home;
    std::vector<std::unique_ptr<VDeviceProxy>> proxies; // outlive the devices the manager deletes
};
} // namespace

TEST(VNetworkViewGeometryTest, CardsWrapAtTheVisibleWidthAndTheDisplayLeavesRoomForTheScrollBar)
{
    const std::vector<juce::Point<int32_t>> four(4, { 320, 160 });
    const struct
    {
        size_t count;
        int32_t width, height;
        std::vector<juce::Point<int32_t>> places;
        int32_t bottom;
        juce::Rectangle<int32_t> bounds;
    } cases[] = {
        { 0, 800, 600, {}, 20, { 0, 0, 795, 595 } },
        // 690 + 20 + 320 > 775: the third card starts the second row under the tallest of the first.
        { 4, 800, 600, { { 20, 30 }, { 355, 30 }, { 20, 200 }, { 355, 200 } }, 370, { 0, 0, 795, 595 } },
        // Taller than the visible area: the display grows and keeps 25 px for the scroll bar.
        { 4, 800, 300, { { 20, 30 }, { 355, 30 }, { 20, 200 }, { 355, 200 } }, 370, { 0, 0, 775, 370 } },
        // Too narrow for any card: each one starts a row of its own at x = 20, the first under the 20 px top.
        { 2, 300, 1000, { { 20, 20 }, { 20, 190 } }, 360, { 0, 0, 295, 995 } },
    };
    for (const auto& c : cases)
    {
        const std::vector<juce::Point<int32_t>> sizes(four.begin(), four.begin() + static_cast<long>(c.count));
        const auto arranged = varrangeNetworkViewCards(sizes, c.width, c.height);
        EXPECT_EQ(arranged.positions, c.places) << c.count << " at " << c.width;
        EXPECT_EQ(arranged.bottom, c.bottom) << c.count << " at " << c.width;
        EXPECT_EQ(arranged.displayBounds, c.bounds) << c.count << " at " << c.width;
    }
}

TEST(VNetworkViewGeometryTest, TheOverheatIconMovesRightOfAShownMuteIcon)
{
    const auto both = vnetworkViewCardOverlays(320, 160, true, 15.0f);
    EXPECT_EQ(both.mute, juce::Rectangle<int32_t>(3, 123, 30, 30));
    EXPECT_EQ(both.overheat, juce::Rectangle<int32_t>(33, 123, 30, 30));
    EXPECT_EQ(vnetworkViewCardOverlays(320, 160, false, 15.0f).overheat, juce::Rectangle<int32_t>(3, 123, 30, 30));
}

TEST(VNetworkViewGeometryTest, OverlaysStayInTheStatusRowBesideEachOtherAtEveryFontSize)
{
    // A 100 x 100 spinner over the middle hid the MAC, IP, model and manufacturer, and the progress bar the
    // device's name: every overlay keeps to the row under the identity lines, none on another, and the bar
    // grows with the font its "Firmware 40 %" is drawn in.
    for (const auto& [width, height] : { std::pair { 320, 160 }, std::pair { 321, 161 }, std::pair { 400, 220 } })
        for (const float fontHeight : { 12.0f, 15.0f, 19.5f })
        {
            SCOPED_TRACE(juce::String(width) + " x " + juce::String(height) + " at " + juce::String(fontHeight));
            const auto bounds = vnetworkViewCardOverlays(width, height, true, fontHeight);
            const juce::Rectangle<int32_t> card(0, 0, width, height);
            const juce::Rectangle<int32_t> row(0, height - 37, width, 30);
            for (const auto& overlay : { bounds.flashing, bounds.busy, bounds.mute, bounds.overheat, bounds.progress })
            {
                EXPECT_TRUE(row.contains(overlay)) << overlay.toString();
                EXPECT_TRUE(card.contains(overlay)) << overlay.toString();
            }
            EXPECT_FALSE(bounds.busy.intersects(bounds.overheat));
            EXPECT_FALSE(bounds.busy.intersects(bounds.progress));
            EXPECT_LE(bounds.progress.getRight(), width - vnetworkViewMarksWidth) << "clear of the firmware mark";
            EXPECT_GE(static_cast<float>(bounds.progress.getHeight()), std::min(30.0f, fontHeight));
        }
}

TEST_F(VNetworkViewTest, EveryKindOfPhysicalDeviceGetsItsFamilysCard)
{
    // The factory's physical device kinds, each made without a proxy, and the card class its code builds.
    const struct
    {
        int32_t deviceType;
        int32_t card;
        const std::type_info& cardClass;
    } kinds[] = {
        { 320000, 410000, typeid(VNVDeviceGUIComponent) },
        { 320001, 410001, typeid(VNVCastorinDeviceGUIComponent) },
        { 320002, 410002, typeid(VNVCastorinDSPDeviceGUIComponent) },
        { 320003, 410003, typeid(VNVCastorinMiniDeviceGUIComponent) },
        { 320004, 410004, typeid(VNVCastorinTouchDeviceGUIComponent) },
        { 320005, 410005, typeid(VNVCastorinPCDeviceGUIComponent) },
        { 320006, 410007, typeid(VNVDanteDeviceGUIComponent) },
        { 320007, 410000, typeid(VNVDeviceGUIComponent) }, // the current-line DSP device keeps the base card
        { 320008, 410009, typeid(VNVTenoroControlDeviceGUIComponent) },
        { 320009, 410010, typeid(VNVIP232DeviceGUIComponent) },
    };
    auto& factory = VObjectFactory::VgetInstance();
    for (const auto& kind : kinds)
    {
        std::unique_ptr<VBaseObject> object(factory.VcreateObject(kind.deviceType, nullptr, nullptr));
        auto* device = dynamic_cast<VPhysicalDevice*>(object.get());
        ASSERT_NE(device, nullptr) << kind.deviceType;
        EXPECT_EQ(VNetworkViewDisplay::VcardTypeFor(*device), kind.card) << kind.deviceType;
        std::unique_ptr<VBaseObject> card(factory.VcreateObject(kind.card, nullptr, device));
        ASSERT_NE(card, nullptr) << kind.card;
        EXPECT_EQ(typeid(*card), kind.cardClass) << kind.card;
    }
    // The site manager's card and the current-line DSP card are built for their ids though no device asks.
    for (const auto& [id, cardClass] : { std::pair<int32_t, const std::type_info&> { 410006, typeid(VNVCastorinSMDeviceGUIComponent) },
                                         std::pair<int32_t, const std::type_info&> { 410008, typeid(VNVTenoroDSPDeviceGUIComponent) } })
    {
        std::unique_ptr<VBaseObject> card(factory.VcreateObject(id, nullptr, nullptr));
        ASSERT_NE(card, nullptr) << id;
        EXPECT_EQ(typeid(*card), cardClass) << id;
    }
}

TEST_F(VNetworkViewTest, ACardCodeOutsideTheCardsIsShownWithTheBaseCardAndLogged)
{
    struct VBlockCodedDevice : VPhysicalDevice
    {
        int32_t VgetNetworkViewCardID() const override { return 400002; } // a project-view block
    } device;
    VLogCapture log;
    EXPECT_EQ(VNetworkViewDisplay::VcardTypeFor(device), 410000);
    EXPECT_TRUE(log.VcontainsPrefix("VNetworkViewDisplay::VphysicalDeviceAdded: No network view card 400002"));
}

TEST(VNetworkViewGeometryTest, IdentityLinesKeepApartAndBadgesAndLabelsFitTheirTexts)
{
    // A card's lines from y 50: above 128 (the "Open Device" button of a 160 px card) or a taller room.
    const struct
    {
        float fontHeight;
        int32_t bottom;
        int32_t pitch;
        float shownHeight;
    } lines[] = {
        { 12.0f, 128, 15, 12.0f },  // smaller fonts keep the 15 px pitch
        { 15.0f, 128, 15, 15.0f },
        { 19.5f, 128, 15, 15.0f },  // the largest font on a card: held to the pitch, no line touches the next
        { 19.5f, 200, 20, 19.5f },  // with room the pitch grows with the font
        { 22.5f, 160, 22, 22.0f },  // as far as five lines fit
    };
    for (const auto& line : lines)
    {
        const auto fitted = vnetworkViewIdentityLines(line.fontHeight, 50, line.bottom);
        EXPECT_EQ(fitted.pitch, line.pitch) << line.fontHeight << " to " << line.bottom;
        EXPECT_FLOAT_EQ(fitted.fontHeight, line.shownHeight) << line.fontHeight << " to " << line.bottom;
        EXPECT_GE(static_cast<float>(fitted.pitch), fitted.fontHeight);
    }
    const struct
    {
        float textWidth;
        int32_t minimum, width;
    } badges[] = { { 20.0f, 30, 30 }, { 24.0f, 30, 30 }, { 24.5f, 30, 31 }, { 62.3f, 55, 69 }, { 0.0f, 55, 55 } };
    for (const auto& badge : badges)
        EXPECT_EQ(vnetworkViewBadgeWidth(badge.textWidth, badge.minimum), badge.width) << badge.textWidth;
    // The label column: 90 px, wider for a longer label ("Manufacturer :" at the largest font), half the card at most.
    const struct
    {
        float widestLabel;
        int32_t cardWidth, column;
    } columns[] = { { 60.0f, 300, 90 }, { 88.0f, 300, 90 }, { 88.5f, 300, 91 }, { 121.2f, 300, 124 },
                    { 200.0f, 300, 150 }, { 200.0f, 100, 90 } };
    for (const auto& column : columns)
        EXPECT_EQ(vnetworkViewLabelColumnWidth(column.widestLabel, column.cardWidth), column.column)
            << column.widestLabel << " on " << column.cardWidth;
}

TEST_F(VNetworkViewTest, TheGermanNotReadyBadgeShowsItsWholeTextAtTheLargestFont)
{
    const VScopedScreenLanguage german(3, 0);
    auto proxy = vmakeProxy(0x52, "Rack");
    proxy->VsetProxyOnline(true);
    VPhysicalDevice device(proxy.get());
    std::unique_ptr<VNVDeviceGUIComponent> card(dynamic_cast<VNVDeviceGUIComponent*>(
        VObjectFactory::VgetInstance().VcreateObject(410000, nullptr, &device)));
    ASSERT_NE(card, nullptr);
    card->VsetComponentSize(320, 160);
    card->VobtainDataFromModel();
    const auto shot = card->createComponentSnapshot(card->getLocalBounds());
    const float textWidth = juce::Font(VFontHeight12()).getStringWidthFloat(vgetText(277));
    ASSERT_GT(textWidth, 55.0f); // "NICHT bereit" is wider than the English badge
    // The yellow badge reaches past the English badge's 55 px to hold the text.
    const int right = 5 + vnetworkViewBadgeWidth(textWidth, 55);
    EXPECT_GT(vcountPixels(shot, { 62, 19, right - 65, 13 }, juce::Colour(0xFFFFFF00)), 10);
}

TEST_F(VNetworkViewTest, ACardShowsTheDeviceStateAndReusesItsOverlays)
{
    auto proxy = vmakeProxy(0x51, "Rack");
    VPhysicalDevice device(proxy.get());
    std::unique_ptr<VNVDeviceGUIComponent> card(dynamic_cast<VNVDeviceGUIComponent*>(
        VObjectFactory::VgetInstance().VcreateObject(410000, nullptr, &device)));
    ASSERT_NE(card, nullptr);
    card->VsetComponentSize(320, 160);
    EXPECT_EQ(device.VgetStatusListenerCount(), 1);

    // Offline: red badge and the removal offered; online and not ready: green badge and the yellow mark.
    const juce::Rectangle<int> badge(5, 3, 30, 13), notReady(5, 19, 55, 13);
    auto shot = [&card] { return card->createComponentSnapshot(card->getLocalBounds()); };
    EXPECT_GT(vcountPixels(shot(), badge, juce::Colour(0xFFFF0000)), 100);
    EXPECT_EQ(vcountPixels(shot(), notReady, juce::Colour(0xFFFFFF00)), 0);
    juce::PopupMenu offlineMenu;
    EXPECT_TRUE(card->VaddPopupItems(offlineMenu));
    EXPECT_TRUE(vhasItem(offlineMenu, VNVDeviceGUIComponent::removeDeviceItem));
    proxy->VsetProxyOnline(true);
    card->VobtainDataFromModel();
    EXPECT_GT(vcountPixels(shot(), badge, juce::Colour(0xFF008000)), 100);
    EXPECT_GT(vcountPixels(shot(), notReady, juce::Colour(0xFFFFFF00)), 300);
    juce::PopupMenu onlineMenu;
    EXPECT_TRUE(card->VaddPopupItems(onlineMenu));
    EXPECT_FALSE(vhasItem(onlineMenu, VNVDeviceGUIComponent::removeDeviceItem));

    // The busy bit set, cleared and set again reuses one image; mute and overheat sit side by side.
    card->VupdateStatusFlags(0x01);
    auto* busy = card->VgetBusyImage();
    ASSERT_NE(busy, nullptr);
    card->VupdateStatusFlags(0x00);
    EXPECT_EQ(busy->getParentComponent(), nullptr);
    card->VupdateStatusFlags(0x01);
    EXPECT_EQ(card->VgetBusyImage(), busy);
    EXPECT_EQ(busy->getParentComponent(), card.get());
    // The spinner leaves the identity lines readable: it starts below the last of them.
    shot();
    EXPECT_GE(busy->getY(), card->VgetContentTop());
    card->VupdateStatusFlags(0x0C);
    EXPECT_EQ(card->VgetMuteImage()->getBounds(), juce::Rectangle<int>(3, 123, 30, 30));
    EXPECT_EQ(card->VgetOverheatImage()->getBounds(), juce::Rectangle<int>(33, 123, 30, 30));
    card->VupdateStatusFlags(0x08);
    EXPECT_EQ(card->VgetOverheatImage()->getX(), 3);

    card.reset();
    EXPECT_EQ(device.VgetStatusListenerCount(), 0); // the card left the device's listeners
}

TEST_F(VNetworkViewTest, ADanteCardShowsTheModelManufacturerAndVersionTheDeviceReports)
{
    auto identity = std::make_unique<VDanteDeviceID>();
    identity->VsetID(0x001dc1010203);
    identity->VsetName("Stage-Box");
    VDanteDeviceProxy proxy(std::move(identity));
    proxy.VobjectInitialize();
    VDantePhysicalDevice device(&proxy);
    std::unique_ptr<VNVDeviceGUIComponent> card(dynamic_cast<VNVDeviceGUIComponent*>(
        VObjectFactory::VgetInstance().VcreateObject(410007, nullptr, &device)));
    ASSERT_NE(card, nullptr);
    card->VsetComponentSize(250, 160);

    // The model, manufacturer and version lines: the last three of the five above the content's top.
    const auto lines = vnetworkViewIdentityLines(VFontHeight15(), 0, card->getHeight());
    auto valueInk = [&] {
        const auto shot = card->createComponentSnapshot(card->getLocalBounds());
        std::vector<int> counts;
        for (int line = 2; line < 5; ++line)
        {
            const int lineY = card->VgetContentTop() - (5 - line) * lines.pitch;
            counts.push_back(vcountPixels(shot, { 98, lineY, card->getWidth() - 101, lines.pitch }, juce::Colours::white));
        }
        return counts;
    };
    EXPECT_EQ(valueInk(), (std::vector<int> { 0, 0, 0 })) << "nothing reported yet";

    // The reports come on the monitoring thread; the card hears of them through the device's messages.
    std::thread monitoring([&proxy] {
        proxy.VdeviceManufacturerVersionsUpdate("Stage-Box", "Stage Works", 0, "SB-16", 0, "2.10.300");
    });
    monitoring.join();
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        const auto counts = valueInk();
        return std::all_of(counts.begin(), counts.end(), [](int count) { return count > 20; });
    })) << "the lines stayed empty";
    EXPECT_EQ(proxy.VgetDeviceModelName(), "SB-16");
    EXPECT_EQ(device.VgetManufacturerName(), "Stage Works");
    EXPECT_EQ(device.VgetDeviceVersionText(), "2.10.300");

    // Without a model name of the manufacturer the card shows the model of the device's versions.
    proxy.VdeviceManufacturerVersionsUpdate("Stage-Box", "Stage Works", 0, {}, 0, "2.10.300");
    proxy.VdeviceVersionsUpdate("DSIM", "4.2.1.3", "4.2.1.3", 0);
    EXPECT_EQ(proxy.VgetDeviceModelName(), "DSIM");
}

TEST_F(VNetworkViewTest, TheProgressBarReadsTheCardsCopyOfTheDevicesProgress)
{
    auto proxy = vmakeProxy(0x52, "Rack");
    VPhysicalDevice device(proxy.get());
    VNVDeviceGUIComponent card(&device);
    card.VobjectInitialize();
    card.VsetComponentSize(320, 160);
    {
        const juce::ScopedLock lock(proxy->VgetRecordLock());
        const_cast<VDeviceID*>(proxy->VgetDeviceIdentity())->VsetProgress("Loading", 0.25);
    }
    card.VupdateProgressState(1);
    ASSERT_NE(card.VgetProgressBar(), nullptr);
    EXPECT_EQ(card.VgetProgressBar()->getBounds(), vnetworkViewCardOverlays(320, 160, false, VFontHeight15()).progress);
    // Below the identity lines the card drew.
    card.createComponentSnapshot(card.getLocalBounds());
    EXPECT_GE(card.VgetProgressBar()->getY(), card.VgetContentTop());
    EXPECT_DOUBLE_EQ(card.VgetProgressValue(), 0.25);
    {
        // The record changes under the worker's hand; the bar keeps the card's copy until the next notice.
        const juce::ScopedLock lock(proxy->VgetRecordLock());
        const_cast<VDeviceID*>(proxy->VgetDeviceIdentity())->VsetProgress("Loading", 0.75);
    }
    EXPECT_DOUBLE_EQ(card.VgetProgressValue(), 0.25);
    card.VphysicalDeviceProgressChanged(&device);
    EXPECT_DOUBLE_EQ(card.VgetProgressValue(), 0.75);
    card.VupdateProgressState(0);
    EXPECT_EQ(card.VgetProgressBar()->getParentComponent(), nullptr);
}

TEST_F(VNetworkViewTest, TheDisplayFollowsTheManagerOneLayoutPerTurnAndFindsADeviceReportedTwice)
{
    VNetworkViewDisplay display;
    display.VsetVisibleSize(800, 600);
    std::vector<VPhysicalDevice*> devices;
    for (int index = 0; index < 4; ++index)
        devices.push_back(vaddDevice(0x100 + index, "Device " + juce::String(index)));
    EXPECT_TRUE(display.VgetCards().isEmpty()); // built on the message loop's turn, not in the report
    display.VphysicalDeviceAdded(devices[1]);   // reported again while waiting
    display.VupdateNow();
    ASSERT_EQ(display.VgetCards().size(), 4);
    display.VphysicalDeviceAdded(devices[2]); // and again while shown
    display.VupdateNow();
    ASSERT_EQ(display.VgetCards().size(), 4);

    const juce::Point<int> places[] { { 20, 30 }, { 355, 30 }, { 20, 200 }, { 355, 200 } };
    for (int index = 0; index < 4; ++index)
    {
        auto* card = display.VgetCardOf(devices[static_cast<size_t>(index)]);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getBounds(), juce::Rectangle<int>(places[index].x, places[index].y, 320, 160)) << index;
    }
    EXPECT_EQ(display.getBounds(), juce::Rectangle<int>(0, 0, 795, 595));

    // A removal takes the card at once (the device is deleted next); the others move up with the next turn.
    auto* survivor = display.VgetCardOf(devices[3]);
    ASSERT_TRUE(VPhysicalDeviceManager::VgetInstance().VremoveDevice(0x101));
    EXPECT_EQ(display.VgetCardOf(devices[1]), nullptr);
    EXPECT_EQ(display.VgetCards().size(), 3);
    display.VupdateNow();
    EXPECT_EQ(survivor->getPosition(), juce::Point<int>(20, 200));
    EXPECT_EQ(display.VgetCardOf(devices[2])->getPosition(), juce::Point<int>(355, 30));

    // A device added and removed before the turn never gets a card.
    auto* fleeting = vaddDevice(0x200, "Fleeting");
    ASSERT_TRUE(VPhysicalDeviceManager::VgetInstance().VremoveDevice(0x200));
    display.VupdateNow();
    EXPECT_EQ(display.VgetCardOf(fleeting), nullptr);
    EXPECT_EQ(display.VgetCards().size(), 3);
}

TEST_F(VNetworkViewTest, ADestroyedDisplayIsNoLongerToldOfDevices)
{
    {
        VNetworkViewDisplay display;
        vaddDevice(0x300, "Before");
    }
    vaddDevice(0x301, "After"); // the manager must not reach the deleted display
    EXPECT_TRUE(VPhysicalDeviceManager::VgetInstance().VremoveDevice(0x300));
}

TEST_F(VNetworkViewTest, SelectionIsOneCardOrSeveralWithCtrlAndTheEmptyAreaClearsIt)
{
    VNetworkViewDisplay display;
    VRecordingDisplayListener listener;
    const auto cards = vshowCards(display, listener, { { 0x401, "First" }, { 0x402, "Second" } });
    auto* a = cards[0];
    auto* b = cards[1];

    display.VselectOnlyComponent(a);
    display.VtoggleComponentSelection(b);
    EXPECT_EQ(display.VgetSelectedCards(), juce::Array<VNVDeviceGUIComponent*>({ a, b }));
    display.VselectOnlyComponent(b); // part of the multi-selection: it stays
    EXPECT_EQ(display.VgetSelectedCards().size(), 2);
    juce::Array<int64_t> ids;
    display.VgetSelectedDeviceIDs(ids);
    EXPECT_EQ(ids, juce::Array<int64_t>({ 0x401, 0x402 }));
    EXPECT_TRUE(a->VisSelected() && b->VisSelected());

    display.VselectOnlyComponent(nullptr); // not a card: ignored, nobody told
    const auto told = listener.selections.size();
    display.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {},
                                       juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                       &display, &display, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false));
    EXPECT_FALSE(display.VhasSelection());
    EXPECT_FALSE(a->VisSelected() || b->VisSelected());
    ASSERT_GT(listener.selections.size(), told);
    EXPECT_FALSE(listener.selections.back());

    // A selected card whose device goes is dropped from the selection with it.
    display.VselectOnlyComponent(a);
    ASSERT_TRUE(VPhysicalDeviceManager::VgetInstance().VremoveDevice(0x401));
    EXPECT_FALSE(display.VhasSelection());
    display.VremoveNetworkViewDisplayListener(&listener);
}

TEST_F(VNetworkViewTest, TheCardsOfAClosedProjectAreDeselectedAndTheOthersStay)
{
    VNetworkViewDisplay display;
    VRecordingDisplayListener listener;
    const auto cards = vshowCards(display, listener,
                                  { { 0x411, "In the project" }, { 0x412, "Also in it" }, { 0x413, "Not in it" } });
    auto* a = cards[0];
    auto* b = cards[1];
    auto* c = cards[2];

    // Nothing of the project selected: nothing changes, nobody is told.
    display.VselectOnlyComponent(c);
    auto told = listener.selections.size();
    display.VdeselectDevices({ 0x411, 0x412 });
    EXPECT_EQ(listener.selections.size(), told);
    EXPECT_EQ(display.VgetSelectedCards(), juce::Array<VNVDeviceGUIComponent*>({ c }));

    // The project's cards go out of the selection and are drawn unselected; the other card stays selected.
    display.VtoggleComponentSelection(a);
    display.VtoggleComponentSelection(b);
    told = listener.selections.size();
    display.VdeselectDevices({ 0x411, 0x412, 0x4FF });
    EXPECT_EQ(display.VgetSelectedCards(), juce::Array<VNVDeviceGUIComponent*>({ c }));
    EXPECT_FALSE(a->VisSelected() || b->VisSelected());
    EXPECT_TRUE(c->VisSelected());
    ASSERT_EQ(listener.selections.size(), told + 1);
    EXPECT_TRUE(listener.selections.back()) << "a card is still selected";
    display.VremoveNetworkViewDisplayListener(&listener);
}

TEST_F(VNetworkViewTest, RemovingOfflineDevicesAsksFirstAndLeavesOnlineOnes)
{
    VNetworkViewDisplay display;
    auto* online = vaddDevice(0x501, "Online");
    proxies.back()->VsetProxyOnline(true);
    display.VupdateNow();
    VScriptedMessageBoxes boxes;
    boxes.pressButton("Cancel");
    display.VremoveOfflineDevices();
    EXPECT_EQ(boxes.getNumAsked(), 1);
    boxes.pressButton("Ok");
    display.VremoveOfflineDevices(); // all online: nothing removed, nothing shown after the question
    EXPECT_EQ(boxes.getNumAsked(), 2);
    EXPECT_NE(display.VgetCardOf(online), nullptr);

    // An online device's card removes nothing; the listeners are told in any case.
    VRecordingDisplayListener listener;
    display.VaddNetworkViewDisplayListener(&listener);
    display.VremoveDevice(display.VgetCardOf(online));
    EXPECT_NE(display.VgetCardOf(online), nullptr);
    EXPECT_EQ(listener.selections.size(), 1u);
    display.VremoveNetworkViewDisplayListener(&listener);
}

TEST_F(VNetworkViewTest, ThePanelFollowsTheSelectionAndSendsNothingOffline)
{
    struct VRecordingPanelListener : VNetworkViewPanelListener
    {
        void VcreateProjectFromDevices(const juce::Array<int64_t>& ids) override { requests.add(ids); }
        juce::Array<juce::Array<int64_t>> requests;
    } listener;

    VNetworkViewDisplay display;
    VNetworkViewPanel panel;
    panel.VsetDisplay(&display);
    panel.VaddNetworkViewPanelListener(&listener);
    panel.setSize(900, 500);
    // Right-aligned in the title line: refresh, then the two buttons, each 160 wide or as wide as its caption
    // needs to stay on one line.
    const auto create = panel.VgetCreateProjectButton().getBounds();
    const auto remove = panel.VgetRemoveOfflineButton().getBounds();
    EXPECT_EQ(panel.VgetRefreshButton().getBounds(), juce::Rectangle<int>(875, 5, 20, 20));
    EXPECT_EQ(remove.getRight(), 875);
    EXPECT_EQ(create.getRight(), remove.getX());
    for (const auto& bounds : { create, remove })
    {
        EXPECT_EQ(bounds.getY(), 5);
        EXPECT_EQ(bounds.getHeight(), 20);
        EXPECT_GE(bounds.getWidth(), 160);
    }
    EXPECT_FALSE(panel.VgetCreateProjectButton().isEnabled());

    // Clicked with nothing selected: nobody is asked.
    panel.buttonClicked(&panel.VgetCreateProjectButton());
    EXPECT_TRUE(listener.requests.isEmpty());

    auto* device = vaddDevice(0x601, "Rack");
    display.VupdateNow();
    display.VselectOnlyComponent(display.VgetCardOf(device));
    EXPECT_TRUE(panel.VgetCreateProjectButton().isEnabled());
    panel.buttonClicked(&panel.VgetCreateProjectButton());
    ASSERT_EQ(listener.requests.size(), 1);
    EXPECT_EQ(listener.requests[0], juce::Array<int64_t>({ 0x601 }));

    // OFFLINE editing: refresh does not even start the service.
    VSystemSettings::getInstance().VsetOfflineMode(true);
    panel.buttonClicked(&panel.VgetRefreshButton());
    EXPECT_EQ(VCastorinService::VgetInstanceWithoutCreating(), nullptr);

    panel.VremoveNetworkViewPanelListener(&listener);
}

TEST_F(VNetworkViewTest, ThePanelsButtonsHoldTheirCaptionsOnOneLineInEveryLanguageAndSize)
{
    // "Projekt aus ausgewählten Geräten erstellen" wrapped into two small lines at the largest font size.
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
    {
        SCOPED_TRACE(juce::String(code) + (small ? " small" : " large"));
        const VScopedScreenLanguage language(languageIndex, fontSize);
        VNetworkViewDisplay display;
        VNetworkViewPanel panel;
        panel.VsetDisplay(&display);
        panel.setSize(900, 500);
        auto& create = panel.VgetCreateProjectButton();
        auto& remove = panel.VgetRemoveOfflineButton();
        for (auto* button : { &create, &remove })
        {
            EXPECT_GE(button->getWidth(), 160) << button->getButtonText();
            EXPECT_GE(button->getWidth(), VLookAndFeel::VgetButtonWidthForCaption(*button, 0, 20)) << button->getButtonText();
            EXPECT_EQ(button->getHeight(), 20);
        }
        // side by side, ending where the refresh button begins, and still inside the panel
        EXPECT_EQ(create.getRight(), remove.getX());
        EXPECT_EQ(remove.getRight(), panel.VgetRefreshButton().getX());
        EXPECT_GE(create.getX(), 0);
        panel.VsetDisplay(nullptr);
    }
}

TEST_F(VNetworkViewTest, OpenDeviceIsOnlyOfferedToAnOnlineReadyProcessorWithoutItsDesignNothingOpens)
{
    VCastorinDSPPhysicalDevice device; // no proxy: not online
    VNVCastorinDSPDeviceGUIComponent card(&device);
    card.VobjectInitialize();
    card.VsetComponentSize(320, 160);
    EXPECT_FALSE(card.VgetOpenDeviceButton().isEnabled());
    EXPECT_EQ(card.VgetOpenDeviceButton().getTooltip(), "Device not Online!");
    EXPECT_EQ(card.VgetOpenDeviceButton().getBounds(), juce::Rectangle<int>(50, 130, 220, 20));

    // The panel opens nothing for a processor without proxy, definition or cached design.
    VNetworkViewPanel panel;
    panel.VopenDeviceDesign(&device, 355, 200);
    EXPECT_EQ(panel.VgetDesignPanelCount(), 0);
}

TEST_F(VNetworkViewTest, OpenDeviceShowsTheProcessorsCachedDesignReadOnlyOncePerDevice)
{
    ASSERT_TRUE(VSystemSettings::getInstance().VinitSettings()); // the data folder, for the device cache
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    definitions.VloadAllLibraries();
    vregisterModelClasses(VObjectFactory::VgetInstance());
    vregisterCompilerClasses(VObjectFactory::VgetInstance());

    // The design the proxy keeps from an earlier run: a factory schematic in the device's cache file.
    constexpr int64_t deviceID = 0xD51;
    int32_t size = 0;
    const char* schematicText = vgetNamedResource("CASTORIN_C0404_AEC_Schematic_xml", size);
    ASSERT_NE(schematicText, nullptr);
    const auto folder = VDSPImageCache::VgetCacheFolder();
    ASSERT_TRUE(folder.createDirectory());
    ASSERT_TRUE(VDSPImageCache::VgetCacheFile(folder, deviceID, VDSPImageCache::schematicSuffix)
                    .replaceWithData(schematicText, static_cast<size_t>(size)));
    auto record = std::make_unique<VCastorinDeviceID>();
    record->VsetID(deviceID);
    record->VsetName("Main hall rack");
    record->VsetModelName("CASTORIN_C0404_AEC");
    VCastorinDSPDeviceProxy proxy(std::move(record));
    proxy.VsetDeviceDefinition(dynamic_cast<const VTenoroDeviceDefinition*>(definitions.VgetDefinition("CASTORIN_C0404_AEC")));
    ASSERT_NE(proxy.VgetDeviceDefinition(), nullptr);
    VCastorinDSPPhysicalDevice device(&proxy);

    VNetworkViewPanel panel;
    panel.setSize(1200, 800);
    panel.VopenDeviceDesign(&device, 355, 200);
    ASSERT_EQ(panel.VgetDesignPanelCount(), 1);
    auto* design = panel.VgetDesignPanel(deviceID);
    ASSERT_NE(design, nullptr);
    // It fills the view below the view's own title line; resumed it stands where the card asked, 500 x 400.
    EXPECT_TRUE(design->VisMaximised());
    EXPECT_EQ(design->VgetNormalBounds(), juce::Rectangle<int>(355, 200, 500, 400));
    const auto filled = design->getBounds();
    EXPECT_GE(filled.getWidth(), panel.getWidth() - 4);
    EXPECT_GE(filled.getBottom(), panel.getHeight() - 2);
    EXPECT_EQ(filled.getY(), VNetworkViewPanel::buttonLineHeight + 2) << "below the view's buttons";
    EXPECT_GT(filled.getY(), panel.VgetCreateProjectButton().getBottom());
    EXPECT_EQ(design->VgetDisplayMode(), 1);
    EXPECT_EQ(design->getParentComponent(), &panel);
    auto* editor = dynamic_cast<VSchematicEditor*>(design->VgetEditor());
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->VgetModelContainer(), nullptr);
    EXPECT_GT(editor->VgetModelContainer()->VgetChildCount(), 10); // the design's modules
    EXPECT_GT(editor->getNumChildComponents(), 10);                 // and their views
    EXPECT_FALSE(editor->VisDisplayEditable());
    EXPECT_EQ(editor->VgetDisplayMode(), 1); // live on the device
    EXPECT_FLOAT_EQ(editor->getTransform().mat00, VNetworkViewPanel::designPanelZoom);

    {
        // For a person to look at: the design over the (empty) network view.
        juce::Image image(juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
        juce::Graphics g(image);
        panel.paintEntireComponent(g, false);
        EXPECT_TRUE(vsaveScreenshot(image, "networkview-design.png"));
        // The page fills the window: down to the window's bottom (far below the design at this zoom) the window
        // has the page's colour, not the empty view's grey.
        EXPECT_EQ(image.getPixelAt(filled.getCentreX(), filled.getBottom() - 40), editor->VgetBackgroundColour());
    }

    // Asked again: the open panel stays, where it is.
    panel.VopenDeviceDesign(&device, 20, 30);
    EXPECT_EQ(panel.VgetDesignPanelCount(), 1);
    EXPECT_EQ(panel.VgetDesignPanel(deviceID), design);

    // Closed by its close button, then opened again at the new place.
    panel.VpanelCloseRequest(design);
    EXPECT_EQ(panel.VgetDesignPanelCount(), 0);
    ASSERT_TRUE(vdeliverPostedMessages()); // the closed panel goes after the click
    panel.VopenDeviceDesign(&device, 20, 30);
    ASSERT_NE(panel.VgetDesignPanel(deviceID), nullptr);
    panel.VgetDesignPanel(deviceID)->VresumePanel();
    // Resumed, it stands at the card's place.
    EXPECT_EQ(panel.VgetDesignPanel(deviceID)->getBounds(), juce::Rectangle<int>(20, 30, 500, 400));
    definitions.VunloadAllLibraries();
}
