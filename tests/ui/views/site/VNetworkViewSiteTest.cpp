// The network view end to end: simulated devices (tools/devsim in network namespaces) found by the console's
// own service and proxy manager, shown by the display as the cards of their families; the refresh broadcast that
// finds them, sent inside the console's namespace only; an offline device removed with the panel's button.

#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "net/VCastorinService.h"
#include "net/VSimulatedSite.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VDeviceProxyTestSupport.h"
#include "proxy/VPhysicalDevice.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/VProxyRegistration.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "support/VTestNetworkNamespace.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VNVCastorinDSPDeviceGUIComponent.h"
#include "ui/views/VNVFamilyDeviceGUIComponents.h"
#include "ui/views/VNetworkViewDisplay.h"
#include "ui/views/VNetworkViewPanel.h"

#include <gtest/gtest.h>

#include <map>
#include <typeinfo>

namespace
{
/** The site's families in turn: devsim's kind and the card class the console shows it with. */
struct VFamily
{
    const char* fields;
    const std::type_info& card;
};
const VFamily families[] = {
    { "kind=processor,model=CASTORIN_C0204", typeid(VNVCastorinDSPDeviceGUIComponent) },
    { "kind=touch,model=CASTORIN_TP7", typeid(VNVCastorinTouchDeviceGUIComponent) },
    { "kind=pc,model=CASTORIN_PC_LITE", typeid(VNVCastorinPCDeviceGUIComponent) },
    { "kind=mini,model=CASTORIN_WP_K1", typeid(VNVCastorinMiniDeviceGUIComponent) },
    { "kind=touch,model=KIV_CP10", typeid(VNVTenoroControlDeviceGUIComponent) },
};
constexpr int familyCount = static_cast<int>(std::size(families));
constexpr int foundCount = 20;

class VNetworkViewSiteTest : public VDeviceProxyTest
{
protected:
    void SetUp() override
    {
        VDeviceProxyTest::SetUp();
        VSystemSettings::getInstance().VinitSettings();
        vloadSharedGUIResources();
        vregisterProxyClasses(VObjectFactory::VgetInstance());
        vregisterUIClasses(VObjectFactory::VgetInstance());
    }

    static juce::StringArray vsiteFields()
    {
        juce::StringArray fields;
        for (int index = 0; index < foundCount; ++index)
            fields.add(juce::String(families[index % familyCount].fields) + ",name=Device " + juce::String(index));
        fields.add("kind=processor,fail=silent,name=Silent"); // never answers
        return fields;
    }

    VTestConfigHome home;
};

/** Routes the limited broadcast (255.255.255.255, the console's own discovery address) out of the interface of
    this address in the namespace the calling thread is in; the site's namespaces have no default route. */
bool vrouteLimitedBroadcastVia(const juce::String& address)
{
    juce::ChildProcess list;
    if (! list.start(juce::StringArray { VTestNetworkNamespace::getIPTool(), "-o", "-4", "addr", "show" }))
        return false;
    juce::String device;
    for (const auto& line : juce::StringArray::fromLines(list.readAllProcessOutput()))
        if (line.contains(" " + address + "/"))
            device = juce::StringArray::fromTokens(line, " ", {})[1];
    if (device.isEmpty())
        return false;
    juce::ChildProcess route;
    return route.start(juce::StringArray { VTestNetworkNamespace::getIPTool(), "route", "add", "255.255.255.255",
                                           "dev", device })
           && route.waitForProcessToFinish(5000) && route.getExitCode() == 0;
}
} // namespace

TEST_F(VNetworkViewSiteTest, TwentyFoundDevicesAreShownAsTheirFamiliesCardsAndAnOfflineOneIsRemoved)
{
    VSimulatedSite site(vsiteFields());
    ASSERT_TRUE(site.isReady());
    // The console's own singletons, as the panel's buttons reach them: the service (its clients in the console's
    // namespace) and the proxy manager, which hears the site's servers.
    ASSERT_TRUE(vrouteLimitedBroadcastVia(VTestNetwork::getHostAddress(0)));
    VCastorinService::VgetInstance().VinitClients();
    auto& proxies = VCastorinDeviceProxyManager::VgetInstance();
    auto& physical = VPhysicalDeviceManager::VgetInstance();
    proxies.VaddAddedListener(&physical);
    proxies.VaddRemovedListener(&physical);

    VNetworkViewDisplay display;
    VNetworkViewPanel panel;
    panel.VsetDisplay(&display);
    panel.setSize(1200, 800);

    // The silent device is remembered from an earlier run: an offline card, before anything is found.
    auto remembered = VSimulatedSite::recordOf(foundCount);
    remembered->VsetName("Silent");
    remembered->VsetModelName("CASTORIN_C0204");
    proxies.VdeviceInfoReceived(remembered->VgetID(), *remembered, false);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return display.VgetCards().size() == 1; }, 3000));

    // Refresh: the console's own service broadcasts inside the console's namespace, where the site's bridge is
    // the only network; every device answers and gets its card.
    site.getService().VaddDeviceListener(&proxies);
    panel.buttonClicked(&panel.VgetRefreshButton());
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return display.VgetCards().size() == foundCount + 1; }, 10000))
        << display.VgetCards().size();

    for (int index = 0; index < foundCount; ++index)
    {
        auto* device = physical.VgetDevice(VSimulatedSite::deviceIDOf(index));
        ASSERT_NE(device, nullptr) << index;
        auto* card = display.VgetCardOf(device);
        ASSERT_NE(card, nullptr) << index;
        EXPECT_EQ(typeid(*card), families[index % familyCount].card) << index;
        EXPECT_TRUE(card->VisDeviceOnline()) << index;
        EXPECT_EQ(card->getWidth(), VNetworkViewDisplay::cardWidth);
    }
    // Laid out in rows of three at 1200 px, in the order found.
    const auto& cards = display.VgetCards();
    EXPECT_EQ(cards[0]->getPosition(), juce::Point<int>(20, 30));
    EXPECT_EQ(cards[3]->getPosition(), juce::Point<int>(20, 200));

    // "Remove All Offline Devices": the silent device goes, the found ones stay.
    VScriptedMessageBoxes boxes;
    boxes.pressButton("Ok");
    panel.buttonClicked(&panel.VgetRemoveOfflineButton());
    EXPECT_EQ(physical.VgetDevice(VSimulatedSite::deviceIDOf(foundCount)), nullptr);
    EXPECT_EQ(display.VgetCards().size(), foundCount);
    EXPECT_EQ(boxes.getNumAsked(), 1); // the question only: nothing was refused

    site.getService().VremoveDeviceListener(&proxies);
    VwaitForPooledCommands();
    panel.VsetDisplay(nullptr);
    proxies.VremoveAddedListener(&physical);
    proxies.VremoveRemovedListener(&physical);
    VPhysicalDeviceManager::VdeleteInstance(); // before the proxies its devices read
    VCastorinDeviceProxyManager::VdeleteInstance();
    VCastorinService::VdeleteInstance();
}
