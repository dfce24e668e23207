// The whole console in one scenario, as a user goes through it: the main component in its main window on the
// test display under the test window manager, ONLINE on one interface to a simulated site. Four devices of
// tools/devsim (two processors, a touch panel and a third processor) and two tools/dantesim routing devices share
// that segment with the Avahi daemon and the console's Dante monitoring service (tools/dantemonitor). The user
// discovers the devices, makes a project of them, drops and wires two modules in a processor's schematic, opens a
// module's control panel, saves, goes ONLINE, moves a fader the processor then holds, routes a Dante channel,
// goes OFFLINE with the copy-back, exports the bill of material and the drawings, closes the project and quits.
// Each step is drawn into build/screenshots (scenario-NN-<step>.png). Needs a display, xdotool, root and Avahi.

#include "VRecordingApplication.h"
#include "VTenoroTestSupport.h"
#include "app/MainWindow.h"
#include "compiler/VDSPModuleComponent.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "dante/VAvahiTestDaemon.h"
#include "dante/VDanteBase.h"
#include "dante/VDanteSimProcess.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VTenoroBaseDevice.h"
#include "model/VDSPBaseDevice.h"
#include "model/VDanteConnectionDetailContainer.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "model/VSystemDanteConnectionDetailIO.h"
#include "net/VCastorinService.h"
#include "net/VSimulatedSite.h"
#include "panels/VControlBaseComponent.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "support/VTestDevsim.h"
#include "support/VTestFileChooser.h"
#include "support/VTestFileSupport.h"
#include "support/VTestLogCapture.h"
#include "support/VTestNetworkNamespace.h"
#include "support/VTestWindowManager.h"
#include "support/VTestWindowStacking.h"
#include "support/VTestWindowSystem.h"
#include "ui/dialogs/console/VConsoleBOMDialog.h"
#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/dialogs/console/VConsoleProjectPrintDialog.h"
#include "ui/dialogs/setup/VDeviceSetupGeneralScreen.h"
#include "ui/editors/VCastorinDeviceGUIComponent.h"
#include "ui/editors/VComponentSelectionDisplay.h"
#include "ui/editors/VDeviceGUIComponent.h"
#include "ui/editors/VSchematicEditor.h"
#include "ui/kit/VProjectTitleBar.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VTitleBar.h"
#include "ui/kit/VTreeLeafItem.h"
#include "ui/panels/VControlSliderThumb.h"
#include "ui/panels/VGUIControlDialComponent.h"
#include "ui/schematic/VGUIConnectivityComponent.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"
#include "ui/views/VComponentSelectionPanel.h"
#include "ui/views/VControlPanel.h"
#include "ui/views/VDVDanteDetailGUIComponent.h"
#include "ui/views/VDanteConnectionViewPanel.h"
#include "ui/views/VDanteDetailConnectionEditor.h"
#include "ui/views/VNVDeviceGUIComponent.h"
#include "ui/views/VNetworkCardPopupItem.h"
#include "ui/views/VNetworkViewDisplay.h"
#include "ui/views/VNetworkViewPanel.h"
#include "ui/views/VProjectEditorPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/** The devices of the site: devsim's fields (idle devices, whose heartbeats report nothing busy), and the
    address each has on the segment. */
const char* const vdeviceFields[] = { "kind=processor,model=CASTORIN_C0204,version=5.4.1,name=Rack A,status=0",
                                      "kind=processor,model=CASTORIN_C0204,version=5.4.1,name=Rack B,status=0",
                                      "kind=touch,model=CASTORIN_TP7,version=5.4.1,name=Lobby,status=0",
                                      "kind=processor,model=CASTORIN_C0404,version=5.4.1,name=Rack C,status=0" };
constexpr int vdeviceCount = 4;

/** Every component below the root of the class, depth first. */
template <typename Wanted>
void vcollect(juce::Component& root, std::vector<Wanted*>& found)
{
    for (auto* child : root.getChildren())
    {
        if (auto* wanted = dynamic_cast<Wanted*>(child))
            found.push_back(wanted);
        vcollect(*child, found);
    }
}

template <typename Wanted>
Wanted* vfindFirst(juce::Component& root)
{
    std::vector<Wanted*> found;
    vcollect(root, found);
    return found.empty() ? nullptr : found.front();
}

/** Answers the console's own message box as a user does: once the box has stood on the screen for a few turns, a
    click on the button with the caption, through xdotool, from a timer that runs in the box's own modal loop. A
    click the box missed is made again after three seconds. The box is drawn before it is answered. */
class VRealBoxAnswerer : private juce::Timer
{
public:
    explicit VRealBoxAnswerer(const juce::String& buttonCaption) : caption(buttonCaption) { startTimer(100); }
    ~VRealBoxAnswerer() override { stopTimer(); }

    int answered = 0;
    juce::Image picture;

private:
    void timerCallback() override
    {
        auto* box = dynamic_cast<juce::AlertWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
        if (box == nullptr || ! box->isShowing() || box->getPeer() == nullptr || (clicking != nullptr && clicking->isRunning()))
            return;
        if (shown.getComponent() != box)
        {
            shown = box;
            turns = 0;
            clickedAt = 0;
        }
        if (++turns < 4 || (clickedAt != 0 && juce::Time::getMillisecondCounter() - clickedAt < 3000))
            return;
        juce::Button* button = nullptr;
        for (auto* child : box->getChildren())
            if (auto* candidate = dynamic_cast<juce::Button*>(child); candidate != nullptr && candidate->getButtonText() == caption)
                button = candidate;
        if (button == nullptr)
            return;
        if (clickedAt == 0)
        {
            ++answered;
            picture = box->createComponentSnapshot(box->getLocalBounds());
        }
        const auto at = button->getScreenBounds().getCentre();
        clicking = std::make_unique<juce::ChildProcess>();
        clicking->start(juce::StringArray { "xdotool", "mousemove", juce::String(at.x), juce::String(at.y), "sleep",
                                            "0.15", "click", "1" });
        clickedAt = juce::Time::getMillisecondCounter();
    }

    juce::String caption;
    juce::Component::SafePointer<juce::Component> shown;
    int turns = 0;
    juce::uint32 clickedAt = 0;
    std::unique_ptr<juce::ChildProcess> clicking;
};

class TenoroScenarioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "needs xdotool";
        if (! VAvahiTestDaemon::isAvailable())
            GTEST_SKIP() << "needs root, ip and the avahi, dbus and unshare programs";
        juce::JUCEApplicationBase::createInstance = &vcreateRecordingApplication;
        vstartTestWindowSystem();

        // The segment: the daemon's namespace is the console's, with its one interface 192.0.2.1; the remote host
        // 192.0.2.2 is the site's router; four more hosts, 192.0.2.11 to .14, devsim's devices, and two, .21 and
        // .22, the routing devices.
        daemon = std::make_unique<VAvahiTestDaemon>();
        ASSERT_TRUE(daemon->isRunning()) << daemon->getFailure();
        juce::StringArray devsim { TENORO_DEVSIM_PATH, "--lifetime", "150" };
        for (int index = 0; index < vdeviceCount; ++index)
        {
            hosts.push_back(std::make_unique<VTestNetworkNamespace>("dev"));
            ASSERT_TRUE(hosts.back()->isValid());
            ASSERT_TRUE(daemon->joinHost(*hosts.back(), VSimulatedSite::deviceAddressOf(index) + "/24"));
            devsim.addArray({ "--device", "ip=" + VSimulatedSite::deviceAddressOf(index) + ",netns="
                                              + hosts.back()->getName() + "," + vdeviceFields[index] });
        }
        ASSERT_TRUE(vstartDevsim(simulator, devsim));
        // The console broadcasts its discovery to 255.255.255.255, which leaves a host by its default route, as a
        // site's console has one.
        ASSERT_TRUE(daemon->getDaemonNamespace().run(
            { VTestNetworkNamespace::getIPTool(), "route", "add", "default", "via", VAvahiTestDaemon::getRemoteAddress() }));
        const juce::StringArray txt { "arcp_vers=2.7.19", "arcp_min=2.0.0", "router_vers=3.1.0", "mf=_00001DC1",
                                      "model=SIM4" };
        // Each routing device on a host of its own, as on a site: one device, one interface, one MAC.
        for (const auto& router : vrouters)
        {
            danteHosts.push_back(std::make_unique<VTestNetworkNamespace>("dante"));
            ASSERT_TRUE(danteHosts.back()->isValid());
            ASSERT_TRUE(daemon->joinHost(*danteHosts.back(), juce::String(router.address) + "/24"));
            routers.push_back(std::make_unique<VDanteSimProcess>(
                juce::StringArray { "--address", router.address, "--port", juce::String(router.port), "--name",
                                    router.name, "--tx", "4", "--rx", "4" },
                danteHosts.back().get()));
            ASSERT_TRUE(routers.back()->isReady()) << router.name;
            ASSERT_TRUE(daemon->advertiseRoutingDevice(router.name, juce::String(router.name).toLowerCase(),
                                                       router.address, router.port, txt));
        }
        // The console's monitoring service, on the loopback of the console's namespace where the console looks.
        monitor = std::make_unique<VDanteSimProcess>("dantemonitor", juce::StringArray { "--port", "8900" },
                                                     &daemon->getDaemonNamespace());
        ASSERT_TRUE(monitor->isReady());

        // Not a first run, the start-up menu off (no DISPLAY_STARTUP), English.
        ASSERT_TRUE(home.getDataFolder().createDirectory());
        ASSERT_TRUE(home.getDataFolder().getChildFile("Settings.xml").replaceWithText(
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n<VORLAN_HEADER XML_TYPE=\"4\" "
            "XML_CONSOLE_APP=\"TenoroConsole\" XML_APP_VERSION=\"1.5.0\" XML_OEM_ID=\"0\"></VORLAN_HEADER>\n"
            "<SYSTEM_SETTINGS LANGUAGE=\"0\" REGION=\"1\">\n</SYSTEM_SETTINGS>\n</VORLAN>"));

        // The console's threads are started from the message thread, inside the console's namespace.
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(daemon->getDaemonNamespace());
        ASSERT_TRUE(entry->isEntered());
        windowManager = std::make_unique<VScopedTestWindowManager>();
        application = std::make_unique<VRecordingApplication>();
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        for (int index = juce::Component::getNumCurrentlyModalComponents(); --index >= 0;)
            if (auto* modal = juce::Component::getCurrentlyModalComponent(index))
                modal->exitModalState(0);
        vrunMessageLoopUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 2000);
        if (window != nullptr && tenoro != nullptr && tenoro->VgetProject() != nullptr)
        {
            // A scenario that stopped half way: OFFLINE and closed without questions.
            if (auto* panel = tenoro->VgetProjectEditorPanel(); panel != nullptr && panel->VisOnline())
                panel->vgoOnline(false, false);
            tenoro->VgetProject()->VsetModifiedRecursive(false);
            tenoro->closeProject();
        }
        window.reset();
        tenoro = nullptr;
        boxes.reset();
        entry.reset();
        application.reset();
        windowManager.reset();
        monitor.reset();
        routers.clear();
        danteHosts.clear();
        if (simulator.isRunning())
            simulator.kill();
        hosts.clear();
        daemon.reset();
        juce::JUCEApplicationBase::createInstance = nullptr;
    }

    /** The console in its window with scripted boxes, once its main initialisation has run, and the window
        standing still at its size with the focus; false when the start-up never ended. */
    bool vstartConsole()
    {
        window = std::make_unique<MainWindow>(*application);
        tenoro = window->getMainComponent();
        tenoro->VsetProjectFileChooser(&chooser);
        // After the main component, which installs the console's own presenter: no box here is the subject.
        boxes = std::make_unique<VScriptedMessageBoxes>();
        if (! vrunMessageLoopUntil([&] {
                return tenoro->VgetNetworkViewPanel() != nullptr && ! tenoro->VisMainInitialisationRunning();
            }, 30000))
            return false;
        auto bounds = window->getScreenBounds();
        vrunMessageLoopUntil([&] {
            const auto now = window->getScreenBounds();
            const bool still = now == bounds && now.getWidth() >= 1200 && window->getPeer()->isFocused();
            bounds = now;
            return still;
        }, 8000);
        return true;
    }

    /** The network view's card of the site's device; null while the view shows none. */
    VNVDeviceGUIComponent* vcardOf(int index) const
    {
        auto* display = tenoro->VgetNetworkViewPanel()->VgetDisplay();
        auto* device = VPhysicalDeviceManager::VgetInstance().VgetDevice(VSimulatedSite::deviceIDOf(index));
        return device != nullptr && display != nullptr ? display->VgetCardOf(device) : nullptr;
    }

    /** Discovery: waits until the network view shows a card for each of the site's devices. */
    ::testing::AssertionResult vwaitForEveryCard()
    {
        auto* display = tenoro->VgetNetworkViewPanel()->VgetDisplay();
        if (display == nullptr)
            return ::testing::AssertionFailure() << "no network view display";
        if (vrunMessageLoopUntil([&] {
                display->VupdateNow();
                for (int index = 0; index < vdeviceCount; ++index)
                    if (vcardOf(index) == nullptr)
                        return false;
                return true;
            }, 60000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << display->VgetCards().size() << " cards";
    }

    /** A click on the first card and Ctrl-clicks on the others; a click the display missed while it was still
        laying the cards out is made again, up to three times. */
    ::testing::AssertionResult vselectEveryCard()
    {
        auto* display = tenoro->VgetNetworkViewPanel()->VgetDisplay();
        vfocusWindow();
        for (int index = 0; index < vdeviceCount; ++index)
        {
            auto* card = vcardOf(index);
            if (card == nullptr)
                return ::testing::AssertionFailure() << "no card " << index;
            for (int attempt = 0; attempt < 3 && display->VgetSelectedCards().size() != index + 1; ++attempt)
            {
                vclickAt(card->getScreenBounds().getCentre(), 1, index == 0 ? nullptr : "ctrl");
                vrunMessageLoopUntil([&] { return display->VgetSelectedCards().size() == index + 1; }, 3000);
            }
            if (display->VgetSelectedCards().size() != index + 1)
                return ::testing::AssertionFailure()
                       << "selected " << display->VgetSelectedCards().size() << " after card " << index;
        }
        return ::testing::AssertionSuccess();
    }

    // --- the screen -------------------------------------------------------------------------------------------

    /** The main window with every other window of the program (menus, dialogs) drawn over it where it stands. */
    juce::Image vpicture()
    {
        const auto area = window->getScreenBounds();
        auto picture = window->createComponentSnapshot(window->getLocalBounds());
        juce::Graphics g(picture);
        auto& desktop = juce::Desktop::getInstance();
        for (int index = 0; index < desktop.getNumComponents(); ++index)
        {
            auto* other = desktop.getComponent(index);
            if (other == nullptr || other == window.get() || ! other->isShowing() || other->getWidth() <= 1)
                continue;
            const auto at = other->getScreenPosition() - area.getPosition();
            g.drawImageAt(other->createComponentSnapshot(other->getLocalBounds()), at.x, at.y);
        }
        return picture;
    }

    /** The next numbered screenshot, scenario-NN-<step>.png. */
    void vshoot(const char* step)
    {
        const int number = ++shots;
        ASSERT_TRUE(vrunMessageLoopUntilTimerFired(50)); // what the step changed is painted
        EXPECT_TRUE(vsaveScreenshot(vpicture(), juce::String::formatted("scenario-%02d-", number) + step + ".png"));
    }

    /** Clicks at a point of the screen, after a move there, as a user does. */
    static bool vclickAt(juce::Point<int> at, int clicks = 1, const char* modifier = nullptr)
    {
        juce::StringArray steps { "mousemove", juce::String(at.x), juce::String(at.y), "sleep", "0.15" };
        if (modifier != nullptr)
            steps.addArray({ "keydown", modifier });
        steps.addArray({ "click", "--repeat", juce::String(clicks), "--delay", "80", "1" });
        if (modifier != nullptr)
            steps.addArray({ "keyup", modifier });
        steps.addArray({ "sleep", "0.1" });
        return vrunXdotool(steps);
    }

    /** Clicks the component's centre until the effect holds: a click that a window took only to be raised or
        focused, or that came while the window was being placed, is made again, up to three times. */
    bool vclickUntil(juce::Component& component, const std::function<bool()>& done, int timeoutMs = 5000,
                     int clicks = 1)
    {
        // A click is made again only while its effect has not come; one that comes late, after the component
        // went with it (a dialog its Ok closed), still counts.
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (attempt > 0 && done())
                return true;
            if (! vrunMessageLoopUntil([&] { return component.isShowing() || done(); }, 3000))
                return false;
            if (component.isShowing())
                vclickAt(component.getScreenBounds().getCentre(), clicks);
            if (vrunMessageLoopUntil(done, timeoutMs))
                return true;
        }
        return done();
    }

    void vfocusWindow()
    {
        if (! window->getPeer()->isFocused())
        {
            window->toFront(true);
            vrunMessageLoopUntil([&] { return window->getPeer()->isFocused(); }, 3000);
        }
    }

    /** The popup of the menu bar's menu (0 File, 2 Project, 3 View), opened by a click on the menu's name. */
    juce::Component* vopenMenu(int menuIndex)
    {
        auto* menuBar = dynamic_cast<juce::MenuBarComponent*>(window->getMenuBarComponent());
        if (menuBar == nullptr)
            return nullptr;
        // The bar lays its names out from the left, each as wide as the look and feel makes it.
        const auto names = tenoro->getMenuBarNames();
        auto& lookAndFeel = menuBar->getLookAndFeel();
        int left = 0;
        for (int index = 0; index < menuIndex; ++index)
            left += lookAndFeel.getMenuBarItemWidth(*menuBar, index, names[index]);
        const int width = lookAndFeel.getMenuBarItemWidth(*menuBar, menuIndex, names[menuIndex]);
        const auto itemAt = menuBar->localPointToGlobal(juce::Point<int>(left + width / 2, menuBar->getHeight() / 2));
        juce::PopupMenu::dismissAllActiveMenus();
        vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; }, 2000);
        // A window that has just been mapped may miss the first click while it is being placed: up to three.
        for (int attempt = 0; attempt < 3 && vopenMenuWindow() == nullptr; ++attempt)
        {
            vfocusWindow();
            vclickAt(itemAt);
            vrunMessageLoopUntil([] { return vopenMenuWindow() != nullptr; }, 3000);
        }
        return vsettledMenuWindow(20);
    }

    /** Chooses the menu's entry (its place in the menu, separators counted) with a click, until the effect holds. */
    bool vchooseFromMenu(int menuIndex, int entryIndex, const std::function<bool()>& done, int timeoutMs = 5000)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            auto* popup = vopenMenu(menuIndex);
            if (popup == nullptr)
            {
                ADD_FAILURE() << "menu " << menuIndex << " did not open";
                continue;
            }
            std::vector<juce::Component*> items;
            for (auto* child : popup->getChildren())
                if (child->isVisible() && child->getHeight() > 0)
                    items.push_back(child);
            if (entryIndex >= static_cast<int>(items.size()))
            {
                ADD_FAILURE() << "menu " << menuIndex << " has " << items.size() << " entries";
                return false;
            }
            vclickMenuEntry(*items[static_cast<size_t>(entryIndex)]);
            if (vrunMessageLoopUntil(done, timeoutMs))
            {
                vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; }, 2000);
                return true;
            }
            juce::PopupMenu::dismissAllActiveMenus();
            vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; }, 2000);
        }
        return done();
    }

    VProjectEditorPanel* vprojectPanel() const { return tenoro->VgetProjectEditorPanel(); }

    /** The blocks of the schematic editor's modules. */
    static std::vector<VGUIConnectivityComponent*> vmoduleBlocks(VSchematicEditor& editor)
    {
        std::vector<VGUIConnectivityComponent*> blocks;
        for (auto* child : editor.getChildren())
            if (auto* block = dynamic_cast<VGUIConnectivityComponent*>(child);
                block != nullptr && dynamic_cast<VDSPModuleComponent*>(block->VgetDataModel()) != nullptr)
                blocks.push_back(block);
        return blocks;
    }

    VDVDanteDetailGUIComponent* vgridBlockOf(VDanteConnectionViewPanel& panel, const juce::String& name)
    {
        for (auto* child : panel.VgetGridEditor().getChildren())
            if (auto* block = dynamic_cast<VDVDanteDetailGUIComponent*>(child))
                if (auto* device = dynamic_cast<VDanteConnectionDetailDevice*>(block->VgetDataModel());
                    device != nullptr && device->VgetPhysicalDevice() != nullptr
                    && device->VgetPhysicalDevice()->VgetDeviceName() == name)
                    return block;
        return nullptr;
    }

    juce::String vaskedTexts() const
    {
        juce::String text;
        if (boxes != nullptr)
            for (const auto& request : boxes->getAsked())
                text << "[" << request.message << "] ";
        return text;
    }

    VTestConfigHome home;
    VScopedTemporaryFolder files { "tenoro-scenario-" };
    std::unique_ptr<VAvahiTestDaemon> daemon;
    std::vector<std::unique_ptr<VTestNetworkNamespace>> hosts;
    juce::ChildProcess simulator;
    struct Router
    {
        const char* name;
        const char* address;
        int port;
    };
    static constexpr Router vrouters[] { { "SimA", "192.0.2.21", 4470 }, { "SimB", "192.0.2.22", 4471 } };
    std::vector<std::unique_ptr<VTestNetworkNamespace>> danteHosts;
    std::vector<std::unique_ptr<VDanteSimProcess>> routers;
    std::unique_ptr<VDanteSimProcess> monitor;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
    std::unique_ptr<VScopedTestWindowManager> windowManager;
    std::unique_ptr<VRecordingApplication> application;
    std::unique_ptr<MainWindow> window;
    Tenoro* tenoro = nullptr;
    std::unique_ptr<VScriptedMessageBoxes> boxes;
    VScriptedProjectFileChooser chooser;
    VScopedPointer pointer;
    int shots = 0;
};
} // namespace

TEST_F(TenoroScenarioTest, DiscoverBuildGoOnlineRouteCopyBackExportAndQuit)
{
    const auto started = juce::Time::getMillisecondCounter();

    // 1. The console starts: one interface, so no question; the Dante side reaches its monitoring service.
    ASSERT_TRUE(vstartConsole());
    EXPECT_FALSE(VSystemSettings::getInstance().VisOfflineMode());
    EXPECT_EQ(VSystemSettings::getInstance().VgetLastUsedIP(), "192.0.2.1");
    EXPECT_EQ(boxes->getNumAsked(), 0) << "no Dante warning: the monitoring service was reached; " << vaskedTexts();
    vshoot("started");

    // 2. Discovery: the four devsim devices answer the console's request; the network view shows their cards.
    ASSERT_TRUE(vwaitForEveryCard());
    vshoot("discovered");

    // 3. A project of the four: a click on the first card, Ctrl-clicks on the others, then Create Project.
    ASSERT_TRUE(vselectEveryCard());
    auto& createButton = tenoro->VgetNetworkViewPanel()->VgetCreateProjectButton();
    ASSERT_TRUE(createButton.isEnabled());
    ASSERT_TRUE(vclickUntil(createButton, [&] { return tenoro->VgetProject() != nullptr; }));
    auto* project = tenoro->VgetProject();
    EXPECT_EQ(project->VgetChildCount(), vdeviceCount);
    EXPECT_EQ(tenoro->VgetCurrentView(), Tenoro::projectView);
    VTenoroBaseDevice* rackA = nullptr;
    for (int32_t index = 0; auto* child = project->VgetNextChild(index);)
        if (auto* device = dynamic_cast<VTenoroBaseDevice*>(child);
            device != nullptr && device->VgetMappedDeviceID() == VSimulatedSite::deviceIDOf(0))
            rackA = device;
    ASSERT_NE(rackA, nullptr);
    vshoot("project");

    // 4. Rack A's schematic: a double-click on its block opens it; two Gain modules dragged in from the library;
    // the first one's output wired to the second one's input.
    auto* projectEditor = vprojectPanel()->VgetEditor();
    ASSERT_NE(projectEditor, nullptr);
    auto* rackBlock = dynamic_cast<VDeviceGUIComponent*>(projectEditor->VgetChildByCompID(rackA->VgetCompID()));
    ASSERT_NE(rackBlock, nullptr);
    VSchematicEditor* schematic = nullptr;
    VEditorPanel* schematicPanel = nullptr;
    const auto findSchematic = [&] {
        std::vector<VEditorPanel*> panels;
        vcollect(*vprojectPanel(), panels);
        for (auto* panel : panels)
            if (auto* editor = dynamic_cast<VSchematicEditor*>(panel->VgetEditor()); editor != nullptr && panel->isShowing())
            {
                schematicPanel = panel;
                schematic = editor;
                return true;
            }
        return false;
    };
    vfocusWindow();
    ASSERT_TRUE(vclickUntil(*rackBlock, findSchematic, 5000, 2)) << "the schematic editor opened";
    // The panel opens small over the project; its Maximize button gives it room for the modules.
    auto* maximize = schematicPanel->VgetTitleBar()->VgetButton(VTitleBarButtonType::maximize);
    ASSERT_NE(maximize, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return maximize->isShowing(); }));
    ASSERT_TRUE(vclickUntil(*maximize, [&] { return schematicPanel->VisMaximised(); }));
    vshoot("schematic-open");
    const auto blocksBefore = vmoduleBlocks(*schematic).size();

    auto* library = VComponentSelectionPanel::getInstance().VgetLibraryDisplay();
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return library->isShowing(); }));
    auto* searchBox = dynamic_cast<juce::TextEditor*>(library->findChildWithID("searchBox"));
    auto* tree = dynamic_cast<juce::TreeView*>(library->findChildWithID("libraryTree"));
    ASSERT_TRUE(searchBox != nullptr && tree != nullptr);
    ASSERT_TRUE(vclickUntil(*searchBox, [&] { return searchBox->hasKeyboardFocus(true); }));
    vrunXdotool({ "type", "--delay", "60", "Gain" });
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return searchBox->getText() == "Gain"; })) << searchBox->getText();
    VTreeLeafItem* gainLeaf = nullptr;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        auto* root = tree->getRootItem();
        for (int index = 0; root != nullptr && index < root->getNumSubItems(); ++index)
            if (auto* leaf = dynamic_cast<VTreeLeafItem*>(root->getSubItem(index)); leaf != nullptr && leaf->VgetText() == "Vorlan - Gain")
                gainLeaf = leaf;
        return gainLeaf != nullptr;
    }, 5000)) << "a Gain leaf in the search result: " << [&] {
        juce::String texts;
        auto* root = tree->getRootItem();
        for (int index = 0; root != nullptr && index < root->getNumSubItems(); ++index)
            if (auto* leaf = dynamic_cast<VTreeLeafItem*>(root->getSubItem(index)))
                texts << "'" << leaf->VgetText() << "' ";
            else
                texts << "(branch) ";
        vshoot("failed-search");
        return texts.toStdString();
    }();
    const auto row = gainLeaf->getItemPosition(true);
    const auto leafAt = tree->getScreenPosition() + juce::Point<int>(row.getX() + 30, row.getCentreY());
    // Into the visible area of the schematic, right of the modules it starts with.
    const auto area = schematicPanel->VgetViewport()->getScreenBounds();
    const juce::Point<int> drops[] = { { area.getX() + area.getWidth() * 6 / 10, area.getY() + area.getHeight() / 4 },
                                       { area.getX() + area.getWidth() * 8 / 10, area.getY() + area.getHeight() / 4 } };
    for (size_t drop = 0; drop < 2; ++drop)
    {
        // A drag that did not start (the press came before the tree had settled) is made again.
        const auto dropped = [&] { return vmoduleBlocks(*schematic).size() == blocksBefore + drop + 1; };
        for (int attempt = 0; attempt < 3 && ! dropped(); ++attempt)
        {
            ASSERT_TRUE(vdragOnScreen(leafAt, drops[drop]));
            vrunMessageLoopUntil(dropped, 5000);
            vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }, 3000);
        }
        ASSERT_TRUE(dropped())
            << "drop " << drop << [&] { vshoot("failed-drop"); return ""; }();
        vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }, 3000);
    }
    // The two new blocks: the ones nearest the drop points.
    const auto blockAt = [&](juce::Point<int> at) {
        VGUIConnectivityComponent* nearest = nullptr;
        for (auto* block : vmoduleBlocks(*schematic))
            if (nearest == nullptr
                || block->getScreenBounds().getCentre().getDistanceFrom(at) < nearest->getScreenBounds().getCentre().getDistanceFrom(at))
                nearest = block;
        return nearest;
    };
    auto* first = blockAt(drops[0]);
    auto* second = blockAt(drops[1]);
    ASSERT_TRUE(first != nullptr && second != nullptr && first != second);
    // The first drop lands on the Logic In 1 wire's way to Output Mute: no wire runs through a block it does not
    // join (the wire went straight through both new blocks once).
    for (auto* child : schematic->getChildren())
        if (const auto* wire = dynamic_cast<const VGUILink*>(child))
        {
            std::vector<juce::Rectangle<int32_t>> others;
            for (const auto* block : vmoduleBlocks(*schematic))
                if (block != wire->VgetSourceBlock() && block != wire->VgetDestinationBlock())
                    others.push_back(block->VgetRoutingBounds());
            EXPECT_FALSE(wire->VgetRoute().VcrossesBlocks(others))
                << "a wire runs through a block it does not join" << [&] { vshoot("failed-wire-through"); return ""; }();
        }
    auto* firstModule = dynamic_cast<VDSPModuleComponent*>(first->VgetDataModel());
    auto* secondModule = dynamic_cast<VDSPModuleComponent*>(second->VgetDataModel());
    ASSERT_TRUE(firstModule != nullptr && secondModule != nullptr);
    ASSERT_GT(first->VgetNumberOfOutputs(), 0);
    ASSERT_GT(second->VgetNumberOfInputs(), 0);
    const auto wired = [&] { return firstModule->VgetOutputPoint(0)->VgetOutputLinks().size() == 1; };
    for (int attempt = 0; attempt < 3 && ! wired(); ++attempt)
    {
        ASSERT_TRUE(vdragOnScreen(first->VgetOutputPoint(0)->getScreenBounds().getCentre(),
                                  second->VgetInputPoint(0)->getScreenBounds().getCentre()));
        vrunMessageLoopUntil(wired, 5000);
    }
    ASSERT_TRUE(wired())
        << "the drop on the input made the wire; " << vaskedTexts();
    vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }, 3000);
    vshoot("schematic-wired");

    // 5. The second Gain's control panel: a double-click on its block.
    VControlPanel* modulePanel = nullptr;
    const auto findModulePanel = [&] {
        modulePanel = schematicPanel->VgetModuleParameterPanel(secondModule->VgetCompID());
        if (modulePanel == nullptr)
            modulePanel = vprojectPanel()->VgetModuleParameterPanel(secondModule->VgetCompID());
        return modulePanel != nullptr && modulePanel->isShowing();
    };
    ASSERT_TRUE(vclickUntil(*second, findModulePanel, 5000, 2)) << "the module's control panel opened";
    vshoot("control-panel");

    // 6. Save As from the File menu; the chooser answers with the test's file.
    const auto projectFile = files.VgetFolder().getChildFile("Scenario.pjxml");
    chooser.answers.push_back(projectFile);
    ASSERT_TRUE(vchooseFromMenu(0, 3, [&] { return projectFile.existsAsFile(); }));
    EXPECT_FALSE(project->VisModified());
    EXPECT_EQ(project->VgetName(), "Scenario");
    // The change messages of the edits made just before the save do not bring Save back for the saved project.
    auto* titleBar = vprojectPanel()->VgetProjectTitleBar();
    ASSERT_NE(titleBar, nullptr);
    ASSERT_TRUE(vdeliverPostedMessages());
    const auto* saveButton = titleBar->VgetProjectButton(VTitleBarButtonType::save);
    EXPECT_TRUE(saveButton == nullptr || ! saveButton->isShowing()) << "Save shown for the saved project";
    vshoot("saved");

    // 7. ONLINE: the title bar's toggle; the confirmation answered Ok; the progress shows until all are ready.
    boxes->pressButton(vgetText(79));
    // The progress is watched by a timer from the click on, also inside the loops the switch runs: on a loaded
    // machine the check and the download can be over before the panel says ONLINE.
    struct ProgressWatch : juce::Timer
    {
        void timerCallback() override { shown = shown || (panel != nullptr && panel->VisOverlayShown()); }
        juce::Component::SafePointer<VProjectEditorPanel> panel;
        bool shown = false;
    } progress;
    progress.panel = vprojectPanel();
    progress.startTimer(10);
    ASSERT_TRUE(vclickUntil(titleBar->VgetOnlineButton(), [&] { return vprojectPanel()->VisOnline(); }, 10000))
        << vaskedTexts();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vprojectPanel()->VareDevicesReady(); }, 90000)) << vaskedTexts();
    progress.stopTimer();
    EXPECT_TRUE(progress.shown) << "no progress was shown while the devices were made ready";
    vshoot("online");

    // 8. The fader of the second Gain dragged up: the processor holds the new value.
    ASSERT_TRUE(vrunMessageLoopUntil(findModulePanel));
    auto* fader = vfindFirst<VGUIControlDialComponent>(*modulePanel);
    ASSERT_NE(fader, nullptr) << "a fader in the module's panel";
    auto* control = fader->VgetControlModel();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->VgetFirstParameterID(), nullptr);
    const auto before = control->VgetControlValue();
    auto* cap = fader->VgetMainThumb();
    ASSERT_NE(cap, nullptr);
    ASSERT_TRUE(cap->isShowing());
    // The cap pulled down a third of the fader's height.
    const auto from = cap->getScreenBounds().getCentre();
    for (int attempt = 0; attempt < 3 && control->VgetControlValue() == before; ++attempt)
    {
        ASSERT_TRUE(vdragOnScreen(from, from + juce::Point<int>(0, fader->getScreenBounds().getHeight() / 3)));
        vrunMessageLoopUntil([&] { return control->VgetControlValue() != before; }, 5000);
    }
    ASSERT_NE(control->VgetControlValue(), before) << "the fader moved";
    const auto moved = control->VgetControlValue();
    uint32_t held = 0;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        return VCastorinService::VgetInstance().VsendDSPReadCommand(*VSimulatedSite::recordOf(0),
                                                                    *control->VgetFirstParameterID(), held)
               && held == static_cast<uint32_t>(moved);
    }, 20000)) << "the processor holds " << held << ", the fader " << moved;
    vshoot("fader");

    // 9. The Dante view from the View menu; SimA's receive channel 1 subscribed to SimB's transmit channel 2 by a
    // click on their crosspoint; SimA confirms it.
    ASSERT_TRUE(vchooseFromMenu(3, 1, [&] { return tenoro->VgetCurrentView() == Tenoro::danteView; }));
    auto* dantePanel = tenoro->VgetDanteViewPanel();
    ASSERT_NE(dantePanel, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        dantePanel->VgetGridEditor().VlayoutIfPending();
        auto* a = vgridBlockOf(*dantePanel, "SimA");
        auto* b = vgridBlockOf(*dantePanel, "SimB");
        // The grid paints its blocks' channels itself: the grid on screen shows them.
        return a != nullptr && b != nullptr && a->VgetInputPoint(1) != nullptr && b->VgetOutputPoint(2) != nullptr
               && dantePanel->VgetGridEditor().isShowing();
    }, 60000)) << "both routing devices in the grid";
    // Each routing device's card lines come from the device: its own host's MAC, its address, the model,
    // manufacturer and version it reports, and its clock.
    for (size_t index = 0; index < std::size(vrouters); ++index)
    {
        const auto& router = vrouters[index];
        SCOPED_TRACE(router.name);
        auto* proxy = VDanteDeviceProxyManager::VgetInstance()->VgetDeviceProxyByName(router.name);
        ASSERT_NE(proxy, nullptr);
        const auto mac = danteHosts[index]->getMacOfAddress(router.address);
        ASSERT_TRUE(mac.isNotEmpty());
        const auto shown = [proxy] {
            const auto* bytes = proxy->VgetDeviceMAC();
            return bytes != nullptr ? juce::String::toHexString(bytes, 6, 1).replaceCharacter(' ', ':') : juce::String();
        };
        EXPECT_TRUE(vrunMessageLoopUntil([&] { return shown() == mac; }, 20000)) << shown() << " is not " << mac;
        const auto address = [proxy] { return vipToText(proxy->VgetDanteDeviceIp(0).data()); };
        EXPECT_TRUE(vrunMessageLoopUntil([&] { return address() == router.address; }, 20000)) << address();
        EXPECT_TRUE(vrunMessageLoopUntil([&] {
            return proxy->VgetDeviceModelName() == "SIM4" && proxy->VgetDanteVendorName() == "Simulated Audio"
                   && proxy->VgetDanteProductVersion() == "1.2.3" && proxy->VgetDanteClockServoStateName() == "SYNC";
        }, 20000)) << proxy->VgetDeviceModelName() << " / " << proxy->VgetDanteVendorName() << " / "
                   << proxy->VgetDanteProductVersion() << " / " << proxy->VgetDanteClockServoStateName();
    }

    auto* rowPoint = vgridBlockOf(*dantePanel, "SimA")->VgetInputPoint(1);
    auto* columnPoint = vgridBlockOf(*dantePanel, "SimB")->VgetOutputPoint(2);
    const juce::Point<int> crosspoint(columnPoint->getScreenBounds().getCentreX(), rowPoint->getScreenBounds().getY() + 5);
    auto* proxyA = VDanteDeviceProxyManager::VgetInstance()->VgetDeviceProxyByName("SimA");
    ASSERT_NE(proxyA, nullptr);
    vfocusWindow();
    // The request is made at the press; a press the grid missed is made again.
    for (int attempt = 0; attempt < 3 && proxyA->VgetDanteReceiveConnectionName(1) != "Tx3@SimB"; ++attempt)
    {
        vclickAt(crosspoint);
        vrunMessageLoopUntil([&] { return proxyA->VgetDanteReceiveConnectionName(1) == "Tx3@SimB"; }, 5000);
    }
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return proxyA->VgetDanteReceiveConnectionName(1) == "Tx3@SimB"; }, 20000))
        << "'" << proxyA->VgetDanteReceiveConnectionName(1) << "'";
    auto* danteModel = dynamic_cast<VDanteConnectionDetailDevice*>(vgridBlockOf(*dantePanel, "SimA")->VgetDataModel());
    ASSERT_NE(danteModel, nullptr);
    auto* pointA = dynamic_cast<VSystemDanteConnectionDetailIO*>(danteModel->VgetInputPoint(1));
    ASSERT_NE(pointA, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return pointA->VisConnected(); }, 20000)) << "SimA confirmed it";
    vshoot("dante-routed");

    // 10. Back to the project; OFFLINE with the copy-back answered Yes: the project holds the fader's value.
    ASSERT_TRUE(vclickUntil(*tenoro->VgetViewButton(Tenoro::projectView),
                            [&] { return tenoro->VgetCurrentView() == Tenoro::projectView; }));
    // The copy-back question is the subject here: the console's own box, answered Yes by a click on it.
    boxes.reset();
    {
        VRealBoxAnswerer yes(vgetText(81));
        ASSERT_TRUE(vclickUntil(titleBar->VgetOnlineButton(), [&] { return yes.answered > 0 || ! vprojectPanel()->VisOnline(); }));
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! vprojectPanel()->VisOnline(); }, 30000));
        EXPECT_EQ(yes.answered, 1);
        ASSERT_TRUE(yes.picture.isValid());
        EXPECT_TRUE(vsaveScreenshot(yes.picture, juce::String::formatted("scenario-%02d-copy-back-question.png", ++shots)));
    }
    EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);
    boxes = std::make_unique<VScriptedMessageBoxes>();
    EXPECT_TRUE(project->VisModified()) << "the copy-back changed the project";
    EXPECT_EQ(control->VgetControlValue(), moved);
    // The second Gain's own current values, which the project file keeps, hold the fader's value.
    {
        std::vector<uint32_t> keys;
        secondModule->VgetParameterKeys(keys);
        bool holds = false;
        for (const auto key : keys)
            if (int32_t value = 0; secondModule->VgetCurrentValue(key, value) && value == moved)
                holds = true;
        EXPECT_TRUE(holds) << "the module holds " << moved;
    }
    vshoot("offline");

    // 11. Saved again (File, Save), then the bill of material and the drawings exported from the Project menu.
    ASSERT_TRUE(vchooseFromMenu(0, 2, [&] { return ! project->VisModified(); }));
    const auto saved = projectFile.loadFileAsString();
    EXPECT_TRUE(saved.contains("Scenario"));
    auto& bom = VConsoleBOMDialog::getInstance();
    ASSERT_TRUE(vchooseFromMenu(2, 7, [&] { return bom.isShowing(); }));
    EXPECT_GE(bom.VgetScreen().VgetRecordCount(), vdeviceCount);
    vshoot("bill-of-material");
    // The Export button asks for the workbook in the chooser (JUCE's own window here, as where the platform has no
    // file dialog). The window manager raises the dialog once more, as a click into it handled late does: the
    // chooser stays over it and takes the name typed and its Save.
    const auto workbook = files.VgetFolder().getChildFile("Scenario.xlsx");
    auto* workbookChooser = vopenFileChooserWith(bom.VgetScreen().VgetExportButton());
    ASSERT_NE(workbookChooser, nullptr);
    ASSERT_TRUE(vraiseAsTheWindowManagerDoes(*bom.getTopLevelComponent()));
    EXPECT_TRUE(vstackedAbove(*workbookChooser, *bom.getTopLevelComponent())) << vwindowStackingOrder().joinIntoString(" ");
    ASSERT_TRUE(vchooseInFileChooser(*workbookChooser, workbook.getFullPathName()));
    // The export runs under its progress window and ends on a later turn of the message loop.
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return workbook.existsAsFile() && ! bom.VgetScreen().VisExporting(); }, 30000));
    EXPECT_TRUE(bom.VgetScreen().VgetLastExportOutcome().failed.isEmpty());
    ASSERT_TRUE(workbook.existsAsFile());
    {
        juce::ZipFile zip(workbook);
        EXPECT_GT(zip.getNumEntries(), 0) << "the workbook is a zip archive";
        EXPECT_NE(zip.getEntry("xl/workbook.xml"), nullptr);
    }
    ASSERT_TRUE(vclickUntil(bom.VgetOkButton(), [&] { return ! bom.isShowing(); }));

    auto& print = VConsoleProjectPrintDialog::getInstance();
    ASSERT_TRUE(vchooseFromMenu(2, 6, [&] { return print.isShowing(); }));
    ASSERT_GT(print.VgetScreen().VgetDrawingCount(), 0);
    vshoot("drawings");
    const auto drawings = files.VgetFolder().getChildFile("drawings");
    ASSERT_TRUE(drawings.createDirectory());
    ASSERT_TRUE(print.VgetScreen().VexportToFolder(drawings));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! print.VgetScreen().VisExporting(); }, 60000));
    EXPECT_TRUE(print.VgetScreen().VgetLastExportOutcome().failed.isEmpty());
    const auto written = drawings.findChildFiles(juce::File::findFiles, false);
    ASSERT_FALSE(written.isEmpty());
    // One picture for each chosen drawing, each one that opens as an image.
    EXPECT_EQ(written.size(), print.VgetScreen().VgetChosenDrawings().size());
    for (const auto& file : written)
    {
        const auto picture = juce::ImageFileFormat::loadFrom(file);
        EXPECT_TRUE(picture.isValid() && picture.getWidth() > 100 && picture.getHeight() > 100) << file.getFileName();
    }
    ASSERT_TRUE(vclickUntil(print.VgetOkButton(), [&] { return ! print.isShowing(); }));

    // 12. File, Close: saved, so without a question.
    ASSERT_TRUE(vchooseFromMenu(0, 4, [&] { return tenoro->VgetProject() == nullptr; }));
    EXPECT_EQ(tenoro->VgetCurrentView(), Tenoro::networkView);
    // The four cards the project was made of went back to the network view unselected.
    auto* display = tenoro->VgetNetworkViewPanel()->VgetDisplay();
    EXPECT_TRUE(display->VgetSelectedCards().isEmpty()) << display->VgetSelectedCards().size() << " cards selected";
    for (int index = 0; index < vdeviceCount; ++index)
        if (auto* card = vcardOf(index))
        {
            EXPECT_FALSE(card->VisSelected()) << "card " << index << " is drawn selected";
        }
    vshoot("closed");

    // 13. File, Exit: the console asks the application to quit; the window goes and every service with it.
    ASSERT_TRUE(vchooseFromMenu(0, 8, [&] { return application->quitRequests == 1; }, 10000));
    vshoot("quitting");
    window.reset();
    tenoro = nullptr;
    EXPECT_EQ(VCastorinService::VgetInstanceWithoutCreating(), nullptr);
    EXPECT_EQ(VDanteDeviceProxyManager::VgetInstanceWithoutCreating(), nullptr);
    EXPECT_EQ(VDanteBase::getInstanceWithoutCreating(), nullptr) << "the Dante side stopped";
    EXPECT_EQ(VPhysicalDeviceManager::VgetInstanceWithoutCreating(), nullptr);
    EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);
    EXPECT_EQ(juce::TopLevelWindow::getNumTopLevelWindows(), 0) << "no dialog left";
    std::cout << "scenario took " << (juce::Time::getMillisecondCounter() - started) << " ms; boxes: " << vaskedTexts()
              << "\n";
}

TEST_F(TenoroScenarioTest, APresetMadeFromAProcessorIsRecalledOnlineAndABoxOverADialogStaysOnTop)
{
    // The console starts and finds Rack A; a project of it alone.
    ASSERT_TRUE(vstartConsole());
    auto* display = tenoro->VgetNetworkViewPanel()->VgetDisplay();
    ASSERT_NE(display, nullptr);
    VNVDeviceGUIComponent* card = nullptr;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        display->VupdateNow();
        card = vcardOf(0);
        return card != nullptr;
    }, 60000));
    vfocusWindow();
    ASSERT_TRUE(vclickUntil(*card, [&] { return display->VgetSelectedCards().size() == 1; }));
    ASSERT_TRUE(vclickUntil(tenoro->VgetNetworkViewPanel()->VgetCreateProjectButton(),
                            [&] { return tenoro->VgetProject() != nullptr; }));
    auto* project = tenoro->VgetProject();
    auto* presets = project->VgetPresetList();
    ASSERT_NE(presets, nullptr);
    VTenoroBaseDevice* rackA = nullptr;
    for (int32_t index = 0; auto* child = project->VgetNextChild(index);)
        if (auto* device = dynamic_cast<VTenoroBaseDevice*>(child))
            rackA = device;
    ASSERT_NE(rackA, nullptr);
    auto* rackBlock = dynamic_cast<VCastorinDeviceGUIComponent*>(vprojectPanel()->VgetEditor()->VgetChildByCompID(rackA->VgetCompID()));
    ASSERT_NE(rackBlock, nullptr);
    auto* dsp = dynamic_cast<VDSPBaseDevice*>(rackA);
    ASSERT_NE(dsp, nullptr);

    // The block's Copy Device Values to Preset > Create New Preset, and Ok clicked in the dialog: the preset holds
    // the processor's values (this once ran the stack over).
    ASSERT_TRUE(vclickUntil(*rackBlock, [&] { return rackBlock->VisSelected(); }));
    rackBlock->VperformPopupAction(VCastorinDeviceGUIComponent::newPresetItemID);
    auto& newPreset = VConsoleNewPresetDialog::getInstance();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return newPreset.VgetOkButton().isShowing(); }));
    const auto number = newPreset.VgetChosenPresetNumber();
    ASSERT_GE(number, 0);
    vshoot("preset-new");
    ASSERT_TRUE(vclickUntil(newPreset.VgetOkButton(), [&] { return ! newPreset.isShowing(); }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return dsp->VhasPreset(static_cast<uint16_t>(number)); }));

    // The drawing export under the console's own boxes: its "Successfully saved" notice comes over the export
    // dialog. A click into the console's menu bar and one on the dialog's Ok while the notice is up leave both above
    // the console, the notice on top.
    const auto projectFile = files.VgetFolder().getChildFile("Presets.pjxml");
    chooser.answers.push_back(projectFile);
    ASSERT_TRUE(vchooseFromMenu(0, 3, [&] { return projectFile.existsAsFile(); }));
    auto& print = VConsoleProjectPrintDialog::getInstance();
    ASSERT_TRUE(vchooseFromMenu(2, 6, [&] { return print.isShowing(); }));
    auto* printWindow = print.findParentComponentOfClass<juce::DialogWindow>();
    ASSERT_NE(printWindow, nullptr);
    boxes.reset();
    const auto drawings = files.VgetFolder().getChildFile("drawings");
    ASSERT_TRUE(drawings.createDirectory());
    ASSERT_TRUE(print.VgetScreen().VexportToFolder(drawings));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! print.VgetScreen().VisExporting(); }, 60000));
    EXPECT_TRUE(print.VgetScreen().VgetLastExportOutcome().failed.isEmpty());
    juce::Component::SafePointer<juce::AlertWindow> notice;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        notice = dynamic_cast<juce::AlertWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
        return notice != nullptr && vwindowStackingOrder().contains(vnativeWindowID(*notice));
    }, 60000)) << "the notice came";
    const auto stacked = [&] {
        return notice != nullptr && vstackedAbove(*notice, *printWindow) && vstackedAbove(*printWindow, *window);
    };
    const auto order = [&] {
        auto* top = juce::ModalComponentManager::getInstance()->getModalComponent(0);
        return vwindowStackingOrder().joinIntoString(" ") + "; console " + vnativeWindowID(*window) + ", dialog "
               + vnativeWindowID(*printWindow) + ", notice " + (notice != nullptr ? vnativeWindowID(*notice) : "gone")
               + ", modal " + juce::String(juce::ModalComponentManager::getInstance()->getNumModalComponents())
               + (top != nullptr ? " " + top->getName() : juce::String());
    };
    EXPECT_TRUE(vrunMessageLoopUntil(stacked, 15000)) << order();
    auto* menuBar = window->getMenuBarComponent();
    vclickAt({ menuBar->getScreenX() + 18, menuBar->getScreenBounds().getCentreY() });
    vclickAt(print.VgetOkButton().getScreenBounds().getCentre());
    // The pointer brought into the notice after the two clicks: once the notice sees it, the console has taken
    // the clicks too (the server sends its events in order), and the box is answered only after them.
    ASSERT_TRUE(notice != nullptr && vmovePointerInto(*notice));
    EXPECT_TRUE(vrunMessageLoopUntil(stacked, 15000)) << order();
    EXPECT_EQ(vopenMenuWindow(), nullptr);
    vshoot("box-over-dialog");
    {
        VRealBoxAnswerer ok(vgetText(79));
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return ok.answered > 0; }));
    }
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return juce::ModalComponentManager::getInstance()->getModalComponent(0) == printWindow; }));
    ASSERT_TRUE(vclickUntil(print.VgetOkButton(), [&] { return ! print.isShowing(); }));
    boxes = std::make_unique<VScriptedMessageBoxes>();

    // ONLINE, the preset recalled from the title bar's selector: the processor takes it ("Successfully applied
    // Preset to Online Device") and the project keeps it as the one recalled there.
    auto* titleBar = vprojectPanel()->VgetProjectTitleBar();
    ASSERT_NE(titleBar, nullptr);
    boxes->pressButton(vgetText(79));
    ASSERT_TRUE(vclickUntil(titleBar->VgetOnlineButton(), [&] { return vprojectPanel()->VisOnline(); }, 10000))
        << vaskedTexts();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vprojectPanel()->VareDevicesReady(); }, 90000)) << vaskedTexts();
    const auto asked = boxes->getNumAsked();
    titleBar->VgetPresetSelector().setSelectedId(number + 1, juce::sendNotificationSync);
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return presets->VgetLastOnlinePresetID() == number; }, 20000))
        << "LAST_ONLINE " << presets->VgetLastOnlinePresetID() << "; " << vaskedTexts();
    ASSERT_EQ(boxes->getNumAsked(), asked + 1) << vaskedTexts();
    EXPECT_EQ(boxes->getAsked().back().message, vgetMessage(95)) << "the console reports the preset applied";
    vshoot("preset-recalled-online");
}

TEST_F(TenoroScenarioTest, AProcessorLostAndSwitchedOnAgainWhileOnlineIsNamedMarkedAndLoadedAgain)
{
    // The console's errors and warnings, for what a failed step leaves to be looked into.
    const VLogCapture log(VDebugLogLevel::warning);
    // Rack C gets a simulator of its own, so that it alone can be switched off and on; the others stay.
    ASSERT_TRUE(simulator.kill() && simulator.waitForProcessToFinish(10000));
    const auto devsimCommand = [&](int first, int last) {
        juce::StringArray command { TENORO_DEVSIM_PATH, "--lifetime", "150" };
        for (int index = first; index <= last; ++index)
            command.addArray({ "--device", "ip=" + VSimulatedSite::deviceAddressOf(index) + ",netns="
                                               + hosts[static_cast<size_t>(index)]->getName() + ","
                                               + vdeviceFields[index] });
        return command;
    };
    ASSERT_TRUE(vstartDevsim(simulator, devsimCommand(0, vdeviceCount - 2)));
    juce::ChildProcess rackCSimulator;
    ASSERT_TRUE(vstartDevsim(rackCSimulator, devsimCommand(vdeviceCount - 1, vdeviceCount - 1)));
    const int rackC = vdeviceCount - 1;

    // The console, its discovery, a project of the four made with clicks on the cards, saved, ONLINE.
    ASSERT_TRUE(vstartConsole());
    ASSERT_TRUE(vwaitForEveryCard());
    ASSERT_TRUE(vselectEveryCard());
    ASSERT_TRUE(vclickUntil(tenoro->VgetNetworkViewPanel()->VgetCreateProjectButton(),
                            [&] { return tenoro->VgetProject() != nullptr; }));
    auto* project = tenoro->VgetProject();
    VTenoroBaseDevice* rackCDevice = nullptr;
    for (int32_t index = 0; auto* child = project->VgetNextChild(index);)
        if (auto* device = dynamic_cast<VTenoroBaseDevice*>(child);
            device != nullptr && device->VgetMappedDeviceID() == VSimulatedSite::deviceIDOf(rackC))
            rackCDevice = device;
    ASSERT_NE(rackCDevice, nullptr);
    auto* rackCBlock = dynamic_cast<VDeviceGUIComponent*>(
        vprojectPanel()->VgetEditor()->VgetChildByCompID(rackCDevice->VgetCompID()));
    ASSERT_NE(rackCBlock, nullptr);
    const auto projectFile = files.VgetFolder().getChildFile("Power cycle.pjxml");
    chooser.answers.push_back(projectFile);
    ASSERT_TRUE(vchooseFromMenu(0, 3, [&] { return projectFile.existsAsFile(); }));
    auto* titleBar = vprojectPanel()->VgetProjectTitleBar();
    ASSERT_NE(titleBar, nullptr);
    boxes->pressButton(vgetText(79));
    ASSERT_TRUE(vclickUntil(titleBar->VgetOnlineButton(), [&] { return vprojectPanel()->VisOnline(); }, 10000))
        << vaskedTexts();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vprojectPanel()->VareDevicesReady(); }, 90000)) << vaskedTexts();
    EXPECT_FALSE(rackCBlock->VhasLostMark());
    vshoot("power-cycle-online");

    // Rack C switched off: the console names it in a notice and frames its block; the project stays ONLINE.
    const auto askedBefore = boxes->getNumAsked();
    const auto namedLost = [&] {
        for (int index = askedBefore; index < boxes->getNumAsked(); ++index)
            if (const auto& text = boxes->getAsked()[static_cast<size_t>(index)].message;
                text.startsWith(vgetMessage(278)) && text.contains("Rack C"))
                return true;
        return false;
    };
    ASSERT_TRUE(rackCSimulator.kill() && rackCSimulator.waitForProcessToFinish(10000));
    const auto offAt = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(vrunMessageLoopUntil(namedLost, 30000)) << vaskedTexts();
    const auto lossShownMs = juce::Time::getMillisecondCounter() - offAt;
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return rackCBlock->VhasLostMark(); }));
    EXPECT_TRUE(vprojectPanel()->VisOnline());
    vshoot("power-cycle-lost");

    // On again, blank: it speaks by itself, the console asks, Retry loads it again and it is ready.
    boxes->pressButton("Retry");
    boxes->pressButton(vgetText(79));
    ASSERT_TRUE(vstartDevsim(rackCSimulator, devsimCommand(rackC, rackC)));
    const auto onAt = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! vprojectPanel()->VareDevicesReady(); }, 30000))
        << "no question at its return; " << vaskedTexts();
    const auto returnAskedMs = juce::Time::getMillisecondCounter() - onAt;
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vprojectPanel()->VareDevicesReady(); }, 90000))
        << vaskedTexts() << "\nthe console's log:\n" << log.Vtext();
    const auto reloadedMs = juce::Time::getMillisecondCounter() - onAt;
    EXPECT_FALSE(rackCBlock->VhasLostMark());
    EXPECT_EQ(boxes->getNumAnswersLeft(), 0);
    uint32_t size = 0;
    juce::String name;
    EXPECT_TRUE(VCastorinService::VgetInstance().VsendNetlistInfoRequest(*VSimulatedSite::recordOf(rackC), size, name));
    EXPECT_NE(size, 0xFFFFFFFFu) << "Rack C holds the design again";
    vshoot("power-cycle-back");
    std::cout << "loss shown after " << lossShownMs << " ms; return asked after " << returnAskedMs
              << " ms, loaded and ready after " << reloadedMs << " ms\n";

    // OFFLINE without the copy-back, closed.
    boxes->pressButton(vgetText(82));
    ASSERT_TRUE(vclickUntil(titleBar->VgetOnlineButton(), [&] { return ! vprojectPanel()->VisOnline(); }, 10000))
        << vaskedTexts();
    rackCSimulator.kill();
}

TEST_F(TenoroScenarioTest, ARenameSentToAProcessorThatHasGoneIsSaidToHaveFailed)
{
    // Rack A's setup opened from its card; Modify clicked and a new name typed; the simulator switched off; Apply
    // clicked and the question answered Yes. The rename once went nowhere without a word, and the device came back
    // with its old name: the console says the rename failed and shows the name the device keeps.
    ASSERT_TRUE(vstartConsole());
    auto* display = tenoro->VgetNetworkViewPanel()->VgetDisplay();
    ASSERT_NE(display, nullptr);
    VNVDeviceGUIComponent* card = nullptr;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        display->VupdateNow();
        auto* device = VPhysicalDeviceManager::VgetInstance().VgetDevice(VSimulatedSite::deviceIDOf(0));
        card = device != nullptr ? display->VgetCardOf(device) : nullptr;
        return card != nullptr && device->VgetDeviceName() == "Rack A";
    }, 60000));
    vfocusWindow();
    ASSERT_TRUE(vclickUntil(*card, [&] { return display->VgetSelectedCards().size() == 1; }));
    card->VperformPopupAction(deviceSetupItem);
    VDeviceSetupGeneralScreen* general = nullptr;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent(0);
        std::vector<VDeviceSetupGeneralScreen*> screens;
        if (modal != nullptr)
            vcollect(*modal, screens);
        general = screens.empty() ? nullptr : screens.front();
        return general != nullptr && general->isShowing() && general->VgetModifyButton().isShowing();
    })) << "the setup dialog shows its General tab";
    auto* dialogWindow = general->findParentComponentOfClass<juce::DialogWindow>();
    ASSERT_NE(dialogWindow, nullptr);
    ASSERT_TRUE(vwaitForWindowOnScreen(*dialogWindow));
    auto& nameEditor = general->VgetNameEditor();
    ASSERT_EQ(nameEditor.getText(), "Rack A");

    ASSERT_TRUE(vclickUntil(general->VgetModifyButton(), [&] { return general->VisRenaming(); }));
    ASSERT_TRUE(vclickOnScreenUntil(nameEditor, [&] { return nameEditor.hasKeyboardFocus(false); }));
    ASSERT_TRUE(vrunXdotool({ "key", "ctrl+a", "BackSpace", "type", "--delay", "40", "Stage" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return nameEditor.getText() == "Stage"; })) << nameEditor.getText();

    ASSERT_TRUE(simulator.kill() && simulator.waitForProcessToFinish(10000));
    const auto asked = boxes->getNumAsked();
    boxes->pressButton("Yes");
    const auto said = [&](int32_t messageID) {
        for (int index = asked; index < boxes->getNumAsked(); ++index)
            if (boxes->getAsked()[static_cast<size_t>(index)].message == vgetMessage(messageID))
                return true;
        return false;
    };
    ASSERT_TRUE(vclickUntil(general->VgetModifyButton(), [&] { return boxes->getNumAnswersLeft() == 0; }))
        << vaskedTexts();
    EXPECT_TRUE(boxes->getAsked()[static_cast<size_t>(asked)].message.startsWith(vgetMessage(103)));
    // Said at once: the device refuses the connection, so the request is known not to have been sent (50), and
    // the console does not wait five seconds for a report that cannot come (251).
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return said(50) || said(251); }, 20000))
        << "the failure is said; " << vaskedTexts();
    EXPECT_TRUE(said(50)) << vaskedTexts();
    EXPECT_FALSE(said(251)) << vaskedTexts();
    EXPECT_FALSE(said(49)) << "no success";
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return ! general->VisWaitingForRename(); }));
    EXPECT_EQ(nameEditor.getText(), "Rack A");
    vshoot("rename-to-a-device-gone");
}
