#include "ui/editors/VControlDisplay.h"

#include "VPanelPageTestSupport.h"

#include "compiler/VDSPModuleComponent.h"
#include "core/object/VBaseObject.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VUniqueName.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "model/VPropertyID.h"
#include "proxy/VDSPProxySimulation.h"
#include "support/VTestPictures.h"
#include "ui/editors/VControlPanelPageChangeListener.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/panels/VGUIControlComponent.h"
#include "ui/panels/VGUIDrawingPageButtonComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
/** Records the page names it is told, under its own name, into a log the test shares. */
class VRecordingPageListener : public VControlPanelPageChangeListener
{
public:
    VRecordingPageListener(const char* listenerName, std::vector<juce::String>& sharedLog)
        : name(listenerName), log(sharedLog)
    {
    }
    void VcontrolPanelPageChanged(const juce::String& pageName) override { log.push_back(name + ":" + pageName); }

private:
    juce::String name;
    std::vector<juce::String>& log;
};

class VControlDisplayTest : public VPanelPageTest
{
protected:
    static VGUIComponent* vviewOf(VControlDisplay& display, const VComponent& model)
    {
        for (int32_t index = 0; auto* child = display.VgetNextChild(index);)
            if (auto* view = dynamic_cast<VGUIComponent*>(child); view != nullptr && view->VgetDataModel() == &model)
                return view;
        return nullptr;
    }

    /** A dial at (x, 0) with one identity of the parameter on the device, taking its proxies from the simulation. */
    VControlBaseComponent* vaddDial(VBaseContainer& page, int32_t x, uint8_t moduleType = 0, uint8_t param = 0)
    {
        auto* dial = vaddItem<VControlBaseComponent>(page, dialID, { x, 0, 100, 60 });
        if (dial != nullptr)
        {
            vaddIdentity(*dial, 0x0A000001, moduleType, param);
            dial->VsetDSPProxyManager(simulation.manager.get());
        }
        return dial;
    }

    VDSPProxySimulation simulation;
};

TEST_F(VControlDisplayTest, ThePageRunsNotEditableAndStaysInRunMode)
{
    auto page = vmakePage(supporting.get());
    auto* dial = vaddDial(*page, 0);
    auto display = vshow<VControlDisplay>(*page);
    EXPECT_TRUE(display->VisZoomable());
    EXPECT_EQ(display->VgetDisplayMode(), 1);
    EXPECT_FALSE(display->VisDisplayEditable());
    auto* view = vviewOf(*display, *dial);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->VgetDisplayMode(), 1);

    display->VsetDisplayMode(0);
    EXPECT_EQ(display->VgetDisplayMode(), 1);
    EXPECT_EQ(view->VgetDisplayMode(), 1);

    // A control added while the page is shown runs at once.
    auto* later = vaddDial(*page, 200);
    auto* laterView = vviewOf(*display, *later);
    ASSERT_NE(laterView, nullptr);
    EXPECT_EQ(laterView->VgetDisplayMode(), 1);
    display->VremoveAllComponents();
}

TEST_F(VControlDisplayTest, ThePageColourOrPictureIsPaintedBehindTheControls)
{
    struct Case
    {
        const char* attributes;
        juce::Colour expected; // at (20, 20)
    };
    const auto png = vtestPNG().toBase64Encoding();
    const Case cases[] = {
        { "BG_COLOR=\"red\"", juce::Colours::red },
        { "BG_COLOR=\"Red\"", juce::Colours::red },
        { "BG_COLOR=\"transparentwhite\"", juce::Colours::transparentBlack },
        { "BG_COLOR=\"transparentBlack\"", juce::Colours::transparentBlack },
    };
    for (const auto& item : cases)
    {
        auto page = vmakePage(supporting.get(), 300, 200, item.attributes);
        auto display = vshow<VControlDisplay>(*page);
        const auto snapshot = display->createComponentSnapshot(display->getLocalBounds(), true, 1.0f);
        EXPECT_EQ(snapshot.getPixelAt(20, 20), item.expected) << item.attributes;
    }

    // With both, only the picture: black around the red pixel that covers the middle.
    auto page = vmakePage(supporting.get(), 300, 200,
                          "BG_COLOR=\"blue\" BG_IMAGE=\"Picture.png\" BG_IMAGE_DATA=\"" + png + "\"");
    auto display = vshow<VControlDisplay>(*page);
    EXPECT_FALSE(display->VisBackgroundColourValid());
    const auto snapshot = display->createComponentSnapshot(display->getLocalBounds(), true, 1.0f);
    EXPECT_GT(snapshot.getPixelAt(150, 150).getRed(), 200);
    EXPECT_EQ(snapshot.getPixelAt(20, 20).getBlue(), 0);
    EXPECT_EQ(snapshot.getPixelAt(20, 20).getAlpha(), 255);
}

TEST_F(VControlDisplayTest, APressedPageButtonIsToldToEveryListenerTheLastRegisteredFirst)
{
    auto page = vmakePage(supporting.get());
    auto display = vshow<VControlDisplay>(*page);
    std::vector<juce::String> log;
    VRecordingPageListener first("first", log), second("second", log), third("third", log);
    display->VaddPageChangeListener(&first);
    display->VaddPageChangeListener(&second);
    display->VaddPageChangeListener(&third);
    display->VaddPageChangeListener(&first);
    display->VaddPageChangeListener(nullptr);

    // The display passes every name on, also one that no page has; it shows no other page itself.
    display->VpageButtonPressed("No Such Page");
    EXPECT_EQ(log, (std::vector<juce::String> { "third:No Such Page", "second:No Such Page", "first:No Such Page" }));
    EXPECT_EQ(display->VgetModelContainer(), page.get());

    log.clear();
    display->VremovePageChangeListener(&second);
    display->VpageButtonPressed("Two");
    EXPECT_EQ(log, (std::vector<juce::String> { "third:Two", "first:Two" }));

    // A listener that closes the display ends the round: those after it hear nothing from the deleted one.
    struct VClosingListener : VControlPanelPageChangeListener
    {
        std::function<void()> close;
        void VcontrolPanelPageChanged(const juce::String&) override { close(); }
    } closing;
    closing.close = [&display] { display.reset(); };
    display->VaddPageChangeListener(&closing);
    log.clear();
    display->VpageButtonPressed("Three");
    EXPECT_EQ(display, nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(VControlDisplayTest, APageButtonOnThePageReachesThePageChangeListeners)
{
    auto page = vmakePage(supporting.get());
    auto* button = vaddItem(*page, pageButtonID, { 10, 10, 120, 40 });
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->VsetPropertyValue(vpropertyScreenName, "Lobby"));
    auto display = vshow<VControlDisplay>(*page);
    auto* view = dynamic_cast<VGUIDrawingPageButtonComponent*>(vviewOf(*display, *button));
    ASSERT_NE(view, nullptr);
    std::vector<juce::String> log;
    VRecordingPageListener panel("panel", log);
    display->VaddPageChangeListener(&panel);

    view->mouseDown(vmouseAt(*view, { 20, 20 }, vleft));
    view->mouseUp(vmouseAt(*view, { 20, 20 }, vleft));
    EXPECT_EQ(log, (std::vector<juce::String> { "panel:Lobby" }));
    display->VremoveAllComponents();
}

TEST_F(VControlDisplayTest, TheControlsBindToTheMappedDeviceAndGoBackOfflineOnAKeyOfZero)
{
    auto page = vmakePage(supporting.get());
    auto* a = vaddDial(*page, 0);
    auto* b = vaddDial(*page, 200);
    auto display = vshow<VControlDisplay>(*page);

    // The high word lies above the low one.
    display->VsetControlBinding(0x0A000002, 0x1, nullptr);
    for (auto* control : { a, b })
    {
        EXPECT_TRUE(control->VisOnlineMode());
        EXPECT_EQ(control->VgetFirstParameterID()->VgetDevicePhysicalID(), 0x10A000002);
        ASSERT_EQ(control->VgetDSPProxies().size(), 1);
    }

    display->VsetControlBinding(0, 0, nullptr);
    for (auto* control : { a, b })
    {
        EXPECT_FALSE(control->VisOnlineMode());
        EXPECT_TRUE(control->VgetDSPProxies().isEmpty());
    }
    display->VremoveAllComponents();
}

TEST_F(VControlDisplayTest, TheControlsOfThePresetAreMarkedButNotThoseOfModuleTypeOne)
{
    auto schematic = vmakeSchematic();
    auto* module = vaddModule(*schematic, 5, 2, 2, "Gain");
    ASSERT_NE(module, nullptr);
    auto page = vmakePage(supporting.get());
    auto* inPreset = vaddDial(*page, 0);
    auto* notInPreset = vaddDial(*page, 120, 0, 1);
    auto* typeOne = vaddDial(*page, 240, 1);
    ASSERT_TRUE(typeOne->VisModuleTypeOneControl());
    for (auto* control : { inPreset, notInPreset, typeOne })
        control->VresetControlBinding(module);
    ASSERT_TRUE(module->VsetPresetValue(5, inPreset->VgetFirstParameterID()->VgetKey32(), 1));
    ASSERT_TRUE(module->VsetPresetValue(5, typeOne->VgetFirstParameterID()->VgetKey32(), 1));
    ASSERT_TRUE(typeOne->VisInPreset(5));
    ASSERT_FALSE(notInPreset->VisInPreset(5));

    auto display = vshow<VControlDisplay>(*page);
    display->VmarkComponentsInPreset(5);
    EXPECT_TRUE(vviewOf(*display, *inPreset)->VisPresetHighlighted());
    EXPECT_FALSE(vviewOf(*display, *notInPreset)->VisPresetHighlighted());
    EXPECT_FALSE(vviewOf(*display, *typeOne)->VisPresetHighlighted());

    display->VmarkComponentsInPreset(70);
    for (auto* control : { inPreset, notInPreset, typeOne })
        EXPECT_FALSE(vviewOf(*display, *control)->VisPresetHighlighted());
    display->VremoveAllComponents();
}

TEST_F(VControlDisplayTest, TheRunMenuOffersThePresetItemsOnlyForControlsThatPresetsHold)
{
    // A control of module type one is never marked as a preset's member; its menu offers neither the store
    // submenu nor the removal from the current preset.
    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    ASSERT_NE(project, nullptr);
    auto schematic = vmakeSchematic();
    schematic->VsetOwner(project.get());
    auto* module = vaddModule(*schematic, 5, 2, 2, "Gain");
    ASSERT_NE(module, nullptr);
    auto page = vmakePage(supporting.get());
    auto* plain = vaddDial(*page, 0);
    auto* typeOne = vaddDial(*page, 240, 1);
    for (auto* control : { plain, typeOne })
        control->VresetControlBinding(module);
    ASSERT_TRUE(project->VgetPresetList()->VaddProjectPresetData(5, "Evening", true));
    ASSERT_TRUE(module->VsetPresetValue(5, plain->VgetFirstParameterID()->VgetKey32(), 1));
    ASSERT_TRUE(module->VsetPresetValue(5, typeOne->VgetFirstParameterID()->VgetKey32(), 1));
    project->VgetPresetList()->VsetLastOfflinePresetID(5);
    auto display = vshow<VControlDisplay>(*page);
    const struct
    {
        VControlBaseComponent* control;
        bool offered;
    } cases[] = { { plain, true }, { typeOne, false } };
    for (const auto& c : cases)
    {
        auto* view = dynamic_cast<VGUIControlComponent*>(vviewOf(*display, *c.control));
        ASSERT_NE(view, nullptr);
        juce::PopupMenu menu;
        view->VaddPopupItems(menu);
        bool storeOffered = false;
        bool removeOffered = false;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            storeOffered |= it.getItem().text == vgetText(247);
            removeOffered |= it.getItem().itemID == VGUIControlComponent::removeFromPresetItem;
        }
        EXPECT_EQ(storeOffered, c.offered) << c.control->VisModuleTypeOneControl();
        EXPECT_EQ(removeOffered, c.offered) << c.control->VisModuleTypeOneControl();
    }
    display->VremoveAllComponents();
    schematic.reset();
}

TEST_F(VControlDisplayTest, OnlyTheControlsThatDriveA3rdPartyCommandAreMarked)
{
    auto schematic = vmakeSchematic();
    auto* module = vaddModule(*schematic, 5, 2, 2, "Gain");
    ASSERT_NE(module, nullptr);
    auto page = vmakePage(supporting.get());
    auto* configured = vaddDial(*page, 0);
    auto* plain = vaddDial(*page, 120, 0, 1);
    for (auto* control : { configured, plain })
        control->VresetControlBinding(module);
    VUniqueName registry;
    uint8_t count = 0;
    ASSERT_TRUE(module->VsetThirdPartyConfigName(configured->VgetFirstParameterID()->VgetKey32(), "Projector power",
                                                 registry, count));
    ASSERT_TRUE(configured->VhasThirdPartyControlEntry());
    ASSERT_FALSE(plain->VhasThirdPartyControlEntry());

    auto display = vshow<VControlDisplay>(*page);
    vviewOf(*display, *plain)->VsetThirdPartyHighlight(true); // a mark left from before
    display->VmarkComponentsWith3rdPartyControl();
    EXPECT_TRUE(vviewOf(*display, *configured)->VisThirdPartyHighlighted());
    EXPECT_FALSE(vviewOf(*display, *plain)->VisThirdPartyHighlighted());
    display->VremoveAllComponents();
}
} // namespace

namespace
{
TEST_F(VControlDisplayTest, ANewPictureOfTheSameSizeReplacesTheOldOne)
{
    // The page's bytes are overwritten in place (same size, same address): the picture shown must follow the
    // bytes, not where they lie.
    juce::Image red(juce::Image::RGB, 2, 2, true), green(juce::Image::RGB, 2, 2, true);
    red.clear(red.getBounds(), juce::Colours::red);
    green.clear(green.getBounds(), juce::Colours::lime);
    const auto encode = [](const juce::Image& image) {
        juce::MemoryBlock bytes;
        juce::MemoryOutputStream stream(bytes, false);
        juce::PNGImageFormat().writeImageToStream(image, stream);
        stream.flush();
        return bytes;
    };
    const auto redBytes = encode(red), greenBytes = encode(green);
    ASSERT_EQ(redBytes.getSize(), greenBytes.getSize());

    auto page = vmakePage(supporting.get(), 100, 100,
                          "BG_IMAGE=\"Picture.png\" BG_IMAGE_DATA=\"" + redBytes.toBase64Encoding() + "\"");
    auto display = vshow<VControlDisplay>(*page);
    ASSERT_EQ(display->VgetBackgroundImage().image.getPixelAt(0, 0), juce::Colours::red);
    const auto* before = page->VgetBackgroundImageData().getData();
    page->VsetBackgroundImageData(greenBytes);
    ASSERT_EQ(page->VgetBackgroundImageData().getData(), before);
    display->VcontainerBackgroundChanged(page->VgetBackgroundColour(), page->VgetBackgroundImage());
    EXPECT_EQ(display->VgetBackgroundImage().image.getPixelAt(0, 0), juce::Colours::lime);
}
} // namespace
