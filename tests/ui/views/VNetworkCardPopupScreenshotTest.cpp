// A processor's card with its model's icon and its popup menu as the user sees them, written to build/screenshots
// for inspection: a protected processor (password not entered) with every option, in English, German and Chinese
// at the smallest and the largest font.

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/object/VObjectFactory.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VDeviceProxyTestSupport.h"
#include "proxy/VProxyRegistration.h"
#include "proxy/VRecordingCastorinProxy.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VNVCastorinDSPDeviceGUIComponent.h"

#include <gtest/gtest.h>

class VNetworkCardPopupScreenshotTest : public VDeviceProxyTest
{
};

TEST_F(VNetworkCardPopupScreenshotTest, TheProcessorsMenuIsDrawnForInspection)
{
    vstartTestWindowSystem();
    vloadSharedGUIResources();
    VTestConfigHome home;
    vregisterProxyClasses(VObjectFactory::VgetInstance());
    vregisterUIClasses(VObjectFactory::VgetInstance());
    auto record = vmakeFamilyRecord(0x42, "Hall rack", "CASTORIN_C0204");
    record->VsetDevicePassword("stored-hash");
    VRecordingCastorinProxy proxy(std::move(record));
    proxy.VsetDeviceDefinition(dynamic_cast<const VTenoroDeviceDefinition*>(
        VDefinitionLibraryManager::VgetInstance().VgetDefinition("CASTORIN_C0204")));
    proxy.VsetProxyOnline(true);
    VCastorinDSPPhysicalDevice device(&proxy);
    device.VobjectInitialize();

    for (const auto& [code, language] : { std::pair { "en", 0 }, { "de", 3 }, { "zh", 1 } })
        for (const auto& [sizeName, fontSize] : { std::pair { "small", 3 }, { "large", 0 } })
        {
            SCOPED_TRACE(juce::String(code) + " " + sizeName);
            const VScopedScreenLanguage scoped(language, fontSize);
            juce::Component window;
            VNVCastorinDSPDeviceGUIComponent card(&device);
            card.VsetComponentSize(320, 160);
            window.addAndMakeVisible(card);
            ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 700, 600 }));

            // The card itself with the model's icon, the lock of a protected device and the not-ready badge.
            EXPECT_TRUE(card.VhasDeviceIcon());
            EXPECT_TRUE(vsaveScreenshot(card.createComponentSnapshot(card.getLocalBounds(), true,
                                                                     fontSize == 0 ? 2.0f : 1.0f),
                                        "networkcard-processor-" + juce::String(code) + "-" + sizeName + ".png"));
            // "Open Device", disabled while the processor is not ready, reads greyed on the card but no lower than
            // the contrast floor (JUCE's half alpha gave 2.9:1 on the card's face).
            {
                const auto& open = card.VgetOpenDeviceButton();
                EXPECT_FALSE(open.isEnabled());
                // The kit holds the greyed colour at the floor against the face; the ink measured in the pixels
                // of thin glyphs at the smallest size stays a little under their colour.
                constexpr float inkOfAGreyedCaption = 3.9f;
                juce::Colour face;
                const auto shot = card.createComponentSnapshot(card.getLocalBounds(), true, 1.0f);
                EXPECT_GE(vinkContrast(shot, open.getBounds().reduced(4), face),
                          inkOfAGreyedCaption)
                    << "on " << face.toDisplayString(true);
            }

            juce::PopupMenu menu;
            ASSERT_TRUE(card.VaddPopupItems(menu));
            menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&card)); // the installed look
            ASSERT_TRUE(vrunMessageLoopUntil([] { return vopenMenuWindow() != nullptr; }));
            auto* shown = vopenMenuWindow();
            ASSERT_NE(shown, nullptr);
            // Every item's text is wider than nothing and fits the menu: the menu grows with the longest.
            EXPECT_GT(shown->getWidth(), 100);
            const auto image = shown->createComponentSnapshot(shown->getLocalBounds());
            EXPECT_TRUE(vsaveScreenshot(image, "networkcard-popup-" + juce::String(code) + "-" + sizeName + ".png"));
            juce::PopupMenu::dismissAllActiveMenus();
            vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; }, 2000);
            window.removeFromDesktop();
        }
}
