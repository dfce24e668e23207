#include "VDanteSetupTestSupport.h"

#include "core/lifetime/VSingletonRegistry.h"
#include "support/VTestWindowSystem.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/setup/VDanteDeviceSetupChannelScreen.h"
#include "ui/dialogs/setup/VDanteDeviceSetupDialog.h"
#include "ui/dialogs/setup/VDanteDeviceSetupGeneralScreen.h"
#include "ui/dialogs/setup/VDeviceForceDanteSetupDialog.h"
#include "ui/dialogs/setup/VDeviceSetupDialog.h"
#include "ui/dialogs/setup/VDeviceSetupGeneralScreen.h"
#include "ui/dialogs/setup/VDeviceSetupNetworkScreen.h"
#include "ui/dialogs/setup/VDeviceSetupOpening.h"
#include "ui/dialogs/setup/VDeviceWithDanteSetupDialog.h"

namespace
{
class VDeviceSetupDialogsTest : public VDanteSetupTest
{
protected:
    void TearDown() override
    {
        deleteAllDialogs();
        VDanteSetupTest::TearDown();
    }

    static VDeviceSetupScreen* vdeviceScreen(const VDeviceSetupTabbedDialog& dialog, int32_t index)
    {
        return dynamic_cast<VDeviceSetupScreen*>(dialog.VgetScreen(index));
    }
    static VDanteDeviceSetupScreen* vdanteScreen(const VDeviceSetupTabbedDialog& dialog, int32_t index)
    {
        return dynamic_cast<VDanteDeviceSetupScreen*>(dialog.VgetScreen(index));
    }
    /** How many of the dialog's screens have something attached. */
    static int vattachedScreens(const VDeviceSetupTabbedDialog& dialog)
    {
        int count = 0;
        for (int32_t index = 0; index < dialog.VgetScreenCount(); ++index)
        {
            if (auto* screen = vdeviceScreen(dialog, index))
                count += screen->VgetPhysicalDevice() != nullptr ? 1 : 0;
            if (auto* screen = vdanteScreen(dialog, index))
                count += screen->VgetDanteDevice() != nullptr ? 1 : 0;
        }
        return count;
    }
};
} // namespace

TEST_F(VDeviceSetupDialogsTest, ThePlainDialogFollowsTheTabAndListensToOneDeviceAtATime)
{
    auto a = vmakeCastorin(1, "A");
    auto b = vmakeCastorin(2, "B");
    auto* dialog = VDeviceSetupDialog::getInstance();
    ASSERT_EQ(dialog->VgetScreenCount(), 2);
    EXPECT_EQ(dialog->getWidth(), 600);
    EXPECT_EQ(dialog->VgetScreen(0)->getWidth(), 576);

    // without a device a tab change attaches nothing
    dialog->setCurrentTabIndex(1);
    EXPECT_EQ(dialog->VgetAttachedTabIndex(), -1);
    dialog->setCurrentTabIndex(0);

    dialog->VsetDevice(a.device.get());
    dialog->VattachDeviceToCurrentScreen();
    EXPECT_EQ(vdeviceScreen(*dialog, 0)->VgetPhysicalDevice(), a.device.get());
    dialog->setCurrentTabIndex(1);
    EXPECT_EQ(vdeviceScreen(*dialog, 0)->VgetPhysicalDevice(), nullptr);
    EXPECT_EQ(vdeviceScreen(*dialog, 1)->VgetPhysicalDevice(), a.device.get());
    dialog->setCurrentTabIndex(0);

    vclick(dialog->VgetDoneButton());
    EXPECT_EQ(vattachedScreens(*dialog), 0);
    EXPECT_EQ(dialog->VgetPhysicalDevice(), nullptr);
    EXPECT_EQ(a.device->VgetStatusListenerCount(), 0);

    dialog->VsetDevice(b.device.get());
    dialog->VattachDeviceToCurrentScreen();
    EXPECT_EQ(vdeviceScreen(*dialog, 0)->VgetPhysicalDevice(), b.device.get());
    EXPECT_EQ(a.device->VgetStatusListenerCount(), 0);

    // closed by Escape or the title bar: leaving the window releases the device
    {
        juce::Component window;
        window.addAndMakeVisible(dialog);
        window.removeChildComponent(dialog);
    }
    EXPECT_EQ(vattachedScreens(*dialog), 0);
    EXPECT_EQ(b.device->VgetStatusListenerCount(), 0);

    dialog->setSize(503, 460);
    EXPECT_EQ(dialog->VgetScreen(0)->getWidth(), 480);
    dialog->setSize(600, 460);
    EXPECT_EQ(dialog->VgetScreen(1)->getWidth(), 576);
}

TEST_F(VDeviceSetupDialogsTest, ADeviceDeletedWhileItsDialogIsUpIsForgottenByEveryTab)
{
    for (auto* dialog : std::initializer_list<VDeviceSetupTabbedDialog*> { VDeviceSetupDialog::getInstance(),
                                                                           VDeviceForceDanteSetupDialog::getInstance(),
                                                                           VDeviceWithDanteSetupDialog::getInstance() })
    {
        auto unit = vmakeCastorin(1, "Hall");
        dialog->setCurrentTabIndex(1);
        if (auto* withDante = dynamic_cast<VDeviceWithDanteSetupDialog*>(dialog))
            withDante->VsetPhysicalDevice(unit.device.get());
        else if (auto* plain = dynamic_cast<VDeviceSetupDialog*>(dialog))
        {
            plain->VsetDevice(unit.device.get());
            plain->VattachDeviceToCurrentScreen();
        }
        else if (auto* forced = dynamic_cast<VDeviceForceDanteSetupDialog*>(dialog))
        {
            forced->VsetDevice(unit.device.get());
            forced->VattachDeviceToCurrentScreen();
        }
        EXPECT_EQ(vdeviceScreen(*dialog, 1)->VgetPhysicalDevice(), unit.device.get());

        unit.device.reset();
        EXPECT_EQ(dialog->VgetPhysicalDevice(), nullptr);
        EXPECT_EQ(dialog->VgetDanteDevice(), nullptr);
        EXPECT_EQ(dialog->VgetAttachedTabIndex(), -1);
        // every tab change afterwards attaches nothing
        for (int32_t index = 0; index < dialog->VgetScreenCount(); ++index)
            dialog->setCurrentTabIndex(index);
        EXPECT_EQ(vattachedScreens(*dialog), 0);
        dialog->setCurrentTabIndex(0);
    }
}

TEST_F(VDeviceSetupDialogsTest, TheOwnDeviceDialogGivesItsDanteTabsTheObjectMadeForTheDevice)
{
    auto unit = vmakeCastorin(1, "Hall");
    auto* dialog = VDeviceWithDanteSetupDialog::getInstance();
    dialog->setCurrentTabIndex(0);
    dialog->VsetPhysicalDevice(unit.device.get());
    auto* object = dialog->VgetOwnDanteDevice();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->VgetPhysicalDevice(), unit.device.get());
    EXPECT_EQ(vdeviceScreen(*dialog, 0)->VgetPhysicalDevice(), unit.device.get());

    auto* general = dialog->VfindScreen<VDanteDeviceSetupGeneralScreen>();
    ASSERT_NE(general, nullptr);
    dialog->setCurrentTabIndex(2);
    EXPECT_EQ(vdeviceScreen(*dialog, 0)->VgetPhysicalDevice(), nullptr);
    EXPECT_EQ(general->VgetDanteDevice(), object);
    EXPECT_FALSE(general->VisRenameAllowed()); // not stand-alone
    EXPECT_EQ(vattachedScreens(*dialog), 1);

    // shown again for the same device: a new object, the screen moves to it, the old one is gone
    dialog->VsetPhysicalDevice(unit.device.get());
    EXPECT_EQ(general->VgetDanteDevice(), dialog->VgetOwnDanteDevice());
    EXPECT_EQ(vattachedScreens(*dialog), 1);

    vclick(dialog->VgetDoneButton());
    EXPECT_EQ(dialog->VgetOwnDanteDevice(), nullptr);
    EXPECT_EQ(vattachedScreens(*dialog), 0);
    EXPECT_EQ(unit.device->VgetStatusListenerCount(), 0);
}

TEST_F(VDeviceSetupDialogsTest, TheOwnDeviceDialogWithoutADanteObjectKeepsItsOwnTabsAndSaysWhyTheDanteTabsAreEmpty)
{
    auto unit = vmakeCastorin(1, "Hall");
    auto& factory = VObjectFactory::VgetInstance();
    factory.VregisterCreator(VObjectClass::VDanteConnectionDetailDevice, [](void*) -> VBaseObject* { return nullptr; });
    auto* dialog = VDeviceWithDanteSetupDialog::getInstance();
    dialog->setSize(600, 460);
    dialog->setCurrentTabIndex(0);
    dialog->VsetPhysicalDevice(unit.device.get());
    vregisterDevicesClasses(factory);
    ASSERT_EQ(dialog->VgetOwnDanteDevice(), nullptr);

    // the device's own tabs work as ever, without the notice
    EXPECT_EQ(vdeviceScreen(*dialog, 0)->VgetPhysicalDevice(), unit.device.get());
    EXPECT_FALSE(dialog->VgetNoDanteLabel().isVisible());
    // a Dante tab says that no Dante device was found, over its empty screen
    dialog->setCurrentTabIndex(2);
    EXPECT_TRUE(dialog->VgetNoDanteLabel().isVisible());
    EXPECT_EQ(dialog->VgetNoDanteLabel().getText(), vgetText(189));
    EXPECT_GT(dialog->VgetNoDanteLabel().getBounds().getY(), dialog->getTabBarDepth());
    EXPECT_EQ(vattachedScreens(*dialog), 0);
    dialog->setCurrentTabIndex(1);
    EXPECT_FALSE(dialog->VgetNoDanteLabel().isVisible());
    EXPECT_EQ(vdeviceScreen(*dialog, 1)->VgetPhysicalDevice(), unit.device.get());

    // with an object made the notice stays away from the Dante tabs
    dialog->VsetPhysicalDevice(unit.device.get());
    ASSERT_NE(dialog->VgetOwnDanteDevice(), nullptr);
    dialog->setCurrentTabIndex(2);
    EXPECT_FALSE(dialog->VgetNoDanteLabel().isVisible());
    vclick(dialog->VgetDoneButton());
    EXPECT_EQ(unit.device->VgetStatusListenerCount(), 0);
}

TEST_F(VDeviceSetupDialogsTest, TheDanteDialogOwnsOnlyTheObjectItMadeAndLetsGoOfAGivenOneThatGoes)
{
    VSetupFakeDanteSide side("Stagebox", 4, 4);
    auto* dialog = VDanteDeviceSetupDialog::getInstance();
    dialog->setCurrentTabIndex(0);
    dialog->VsetPhysicalDevice(&side);
    auto* general = dialog->VfindScreen<VDanteDeviceSetupGeneralScreen>();
    auto* channels = dialog->VfindScreen<VDanteDeviceSetupChannelScreen>();
    ASSERT_TRUE(general != nullptr && channels != nullptr);
    ASSERT_NE(dialog->VgetOwnDanteDevice(), nullptr);
    EXPECT_EQ(general->VgetDanteDevice(), dialog->VgetOwnDanteDevice());
    EXPECT_TRUE(general->VisRenameAllowed()); // stand-alone

    // a Dante view object replaces the own one, which is deleted; the given one never is
    auto given = vmakeDanteObject(side);
    dialog->VsetDanteDevice(given.get());
    EXPECT_EQ(dialog->VgetOwnDanteDevice(), nullptr);
    EXPECT_EQ(dialog->VgetPhysicalDevice(), nullptr);
    EXPECT_EQ(general->VgetDanteDevice(), given.get());
    dialog->setCurrentTabIndex(dialog->VgetScreenCount() - 1);
    EXPECT_EQ(general->VgetDanteDevice(), nullptr);
    EXPECT_EQ(channels->VgetDanteDevice(), given.get());
    EXPECT_EQ(channels->VgetTransmitRowsShown(), 4);

    // the view deletes its object while the dialog is up: every later tab change attaches nothing
    given.reset();
    EXPECT_EQ(dialog->VgetDanteDevice(), nullptr);
    EXPECT_EQ(channels->VgetDanteDevice(), nullptr);
    for (int32_t index = 0; index < dialog->VgetScreenCount(); ++index)
        dialog->setCurrentTabIndex(index);
    EXPECT_EQ(vattachedScreens(*dialog), 0);

    // the physical device deleted under the dialog's own object
    {
        VSetupFakeDanteSide gone("Gone", 2, 2);
        dialog->VsetPhysicalDevice(&gone);
        EXPECT_EQ(vattachedScreens(*dialog), 1);
    }
    EXPECT_EQ(dialog->VgetOwnDanteDevice(), nullptr);
    EXPECT_EQ(vattachedScreens(*dialog), 0);
    dialog->setCurrentTabIndex(0);
    EXPECT_EQ(vattachedScreens(*dialog), 0);
}

TEST_F(VDeviceSetupDialogsTest, ADialogDeletedWhileAttachedLeavesNoListenerBehind)
{
    VSetupFakeDanteSide side("Stagebox", 2, 2);
    auto given = vmakeDanteObject(side);
    auto unit = vmakeCastorin(1, "Hall");
    VDanteDeviceSetupDialog::getInstance()->VsetDanteDevice(given.get());
    VDeviceWithDanteSetupDialog::getInstance()->setCurrentTabIndex(3);
    VDeviceWithDanteSetupDialog::getInstance()->VsetPhysicalDevice(unit.device.get());
    VDeviceSetupDialog::getInstance();
    VDeviceForceDanteSetupDialog::getInstance();
    const auto live = VSingletonRegistry::VgetLiveInstanceNames();
    for (const auto* name : { "VDeviceSetupDialog", "VDeviceForceDanteSetupDialog", "VDeviceWithDanteSetupDialog",
                              "VDanteDeviceSetupDialog" })
        EXPECT_TRUE(live.contains(name)) << name;
    deleteAllDialogs();
    EXPECT_FALSE(VSingletonRegistry::VgetLiveInstanceNames().contains("VDanteDeviceSetupDialog"));
    EXPECT_EQ(unit.device->VgetStatusListenerCount(), 0);
    // the given object is still whole and tells nobody that is gone
    given->sendSynchronousChangeMessage();
    given->VdanteDeviceStatusChanged();
}

TEST_F(VDeviceSetupDialogsTest, TheOpenersPickTheDialogByTheDevicesKindAndClosingReleasesIt)
{
    vstartTestWindowSystem();
    VSetupFakeDanteSide side("Stagebox", 2, 2);
    auto unit = vmakeCastorin(1, "Hall");
    auto bridge = vmakeBridge(2, "Bridge");

    using Kind = VDeviceSetupKind;
    // a kind the device is not of shows nothing
    for (const auto kind : { Kind::dante, Kind::deviceWithDante, Kind::forceDante, Kind::plain })
        EXPECT_FALSE(vopenDeviceSetupDialog(*bridge.device, kind)) << static_cast<int>(kind);
    EXPECT_FALSE(vopenDeviceSetupDialog(*unit.device, Kind::dante));
    EXPECT_FALSE(vopenDeviceSetupDialog(side, Kind::plain));
    ASSERT_TRUE(vopenDeviceSetupDialog(side, Kind::dante));
    auto* dante = VDanteDeviceSetupDialog::getInstance();
    EXPECT_NE(dante->VgetOwnDanteDevice(), nullptr);
    auto* window = dante->findParentComponentOfClass<juce::DialogWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), vgetText(185));
    window->exitModalState(0);
    vrunMessageLoopUntil([&] { return dante->getParentComponent() == nullptr; }, 2000);
    EXPECT_EQ(dante->VgetOwnDanteDevice(), nullptr);

    // the own families' dialog is the one of the kind the card decided on, whatever else the device is
    const std::pair<Kind, VDeviceSetupTabbedDialog*> ownKinds[] {
        { Kind::plain, VDeviceSetupDialog::getInstance() },
        { Kind::forceDante, VDeviceForceDanteSetupDialog::getInstance() },
        { Kind::deviceWithDante, VDeviceWithDanteSetupDialog::getInstance() },
    };
    for (const auto& [kind, own] : ownKinds)
    {
        ASSERT_TRUE(vopenDeviceSetupDialog(*unit.device, kind)) << static_cast<int>(kind);
        EXPECT_EQ(own->VgetPhysicalDevice(), unit.device.get());
        auto* ownWindow = own->findParentComponentOfClass<juce::DialogWindow>();
        ASSERT_NE(ownWindow, nullptr);
        EXPECT_EQ(ownWindow->getName(), vgetText(216));
        ownWindow->exitModalState(0);
        vrunMessageLoopUntil([&] { return own->getParentComponent() == nullptr; }, 2000);
        EXPECT_EQ(own->VgetPhysicalDevice(), nullptr);
    }

    auto object = vmakeDanteObject(side);
    vopenDanteDeviceSetupDialog(*object);
    EXPECT_EQ(dante->VgetDanteDevice(), object.get());
    dante->findParentComponentOfClass<juce::DialogWindow>()->exitModalState(0);
    vrunMessageLoopUntil([&] { return dante->getParentComponent() == nullptr; }, 2000);
    EXPECT_EQ(dante->VgetDanteDevice(), nullptr);
}
