#include "ui/editors/VSelectableDisplay.h"

#include "compiler/VDSPModuleComponent.h"
#include "compiler/VDSPModulePreset.h"
#include "identities/VDSPCastorinParameterID.h"
#include "model/VDSPBaseDevice.h"
#include "panels/VControlBaseComponent.h"
#include "support/VTestWindowSystem.h"
#include "ui/editors/VDisplayTestSupport.h"
#include "ui/kit/VGUIRectangle.h"
#include "ui/kit/VViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using VSelectableDisplayTest = VDisplayTest;

// A DSP device of either line's legacy kinds, recording the preset calls it takes.
class VRecordingDSPDevice : public VNamedComponent,
                            public VDSPBaseDevice
{
public:
    bool VsaveSchematicToFile(const juce::String&) override { return false; }
    bool VloadSchematicFromFile(const juce::String&) override { return false; }
    juce::String VgetDSPModuleName(uint16_t) override { return {}; }
    juce::String VgetDSPParameterName(uint16_t, int32_t) override { return {}; }
    bool VapplyPreset(bool, int32_t) override { return false; }
    bool VhasPreset(uint16_t) override { return false; }
    bool VhasThirdPartyControl() override { return false; }
    bool VsetCurrentValueToPreset(int32_t presetID) override
    {
        calls.push_back("store " + juce::String(presetID));
        return true;
    }
    bool VcopyPreset(int32_t, int32_t) override { return false; }
    bool VdeletePreset(uint16_t presetID) override
    {
        calls.push_back("delete " + juce::String(presetID));
        return true;
    }
    bool VisThirdPartyConfigNameFree(const juce::String&) override { return true; }
    void VcountThirdPartyConfigs(uint8_t&) override {}
    void VrebuildThirdPartyConfigNames() override {}
    void VcollectThirdPartyControlConfigs(juce::Array<VDSP3rdPartyControlEntry*>&) override {}
    void VcollectPresetValues(juce::Array<VPresetDetailRow*>&, uint16_t) override {}
    uint8_t VgetThirdPartyConfigCount() override { return 0; }
    bool VaddThirdPartyControlConfig(uint32_t, uint16_t, const juce::String&) override { return false; }
    bool VremoveThirdPartyControlConfig(int32_t, uint16_t) override { return false; }

    std::vector<juce::String> calls;
};

// A display whose empty area offers one item, recording what is chosen.
class VDisplayWithMenu : public VSelectableDisplay
{
public:
    using VSelectableDisplay::VSelectableDisplay;
    bool VaddDisplayPopupItems(juce::PopupMenu& menu) override
    {
        menu.addItem(34, "Paste");
        return true;
    }
    void VperformDisplayPopupAction(int32_t itemId) override { chosen.push_back(itemId); }

    std::vector<int32_t> chosen;
};

juce::Point<float> vat(int32_t x, int32_t y)
{
    return { static_cast<float>(x), static_cast<float>(y) };
}
} // namespace

TEST_F(VSelectableDisplayTest, RebuildShowsEveryChildInDisplayOrderAcrossAGap)
{
    // Stored orders 3, 0, 1 (a gap at 2, as older files may hold), one child without a view type and one
    // whose view type builds no view.
    auto* third = vaddBlock({ 10, 10, 40, 40 }, 3);
    auto* first = vaddBlock({ 60, 10, 40, 40 }, 0);
    auto* second = vaddBlock({ 110, 10, 40, 40 }, 1);
    auto* unviewable = vaddBlock({ 160, 10, 40, 40 }, -1, vtestUnviewableBlockID);
    auto noView = std::make_unique<VNamedComponent>();
    auto* withoutView = noView.get();
    ASSERT_TRUE(page->VaddChild(noView.release()));
    ASSERT_NE(unviewable, nullptr);
    ASSERT_EQ(withoutView->VgetViewDefinitionID(), vnoDefinitionID);

    VSelectableDisplay display(page.get());
    EXPECT_EQ(display.getWidth(), 400);
    EXPECT_EQ(display.getHeight(), 300);
    display.VrebuildFromModel();

    EXPECT_EQ(vmodelsBottomToTop(display), (std::vector<VComponent*> { first, second, third }))
        << "the child after the gap has its view, on top";
    EXPECT_EQ(VTestNotAView::alive, 0) << "what is no view is deleted";
    EXPECT_EQ(first->VgetDisplayOrder(), 0);
    EXPECT_EQ(second->VgetDisplayOrder(), 1);
    EXPECT_EQ(third->VgetDisplayOrder(), 2) << "the page's order is renumbered";
    auto* view = vviewOf(display, third);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getBounds(), juce::Rectangle<int>(10, 10, 40, 40));
    EXPECT_EQ(view->VgetOwnerComponent(), &display);

    // The lookup by order walks the views' models; a missing order gives none and still counts on.
    int32_t order = 1;
    EXPECT_EQ(display.VgetNextComponentInDisplayOrder(order), vviewOf(display, second));
    EXPECT_EQ(order, 2);
    order = 7;
    EXPECT_EQ(display.VgetNextComponentInDisplayOrder(order), nullptr);
    EXPECT_EQ(order, 8);

    // A second rebuild replaces the views: one each, in the order the page holds now.
    page->VbringChildToFront(first->VgetCompID());
    display.VrebuildFromModel();
    EXPECT_EQ(vmodelsBottomToTop(display), (std::vector<VComponent*> { second, third, first }));
    EXPECT_EQ(VTestBlockView::alive, 3);
}

TEST_F(VSelectableDisplayTest, DisplayOrdersMoveAndRenumberInTheModelsAndTheViews)
{
    auto* a = vaddBlock({ 10, 10, 40, 40 });
    auto* b = vaddBlock({ 60, 10, 40, 40 });
    auto* c = vaddBlock({ 110, 10, 40, 40 });
    auto& display = vshowPage();
    auto orders = [&] {
        std::vector<int32_t> found;
        for (auto* model : { a, b, c })
        {
            EXPECT_EQ(vviewOf(display, model)->VgetDisplayOrder(), model->VgetDisplayOrder()) << "the view's copy";
            found.push_back(model->VgetDisplayOrder());
        }
        return found;
    };

    display.VmoveComponentToDisplayOrder(vviewOf(display, c), 0);
    EXPECT_EQ(orders(), (std::vector<int32_t> { 1, 2, 0 }));

    // A view the display does not hold: the others make room all the same, and no one takes the place.
    VNamedComponent stranger;
    auto strangerView = std::make_unique<VTestBlockView>(&stranger);
    display.VmoveComponentToDisplayOrder(strangerView.get(), 1);
    EXPECT_EQ(orders(), (std::vector<int32_t> { 2, 3, 0 }));

    // The page's highest order went up with the moves; renumbered, the next block added follows the last.
    page->VsetHighestDisplayOrder(9);
    display.VrenumberDisplayOrder();
    EXPECT_EQ(orders(), (std::vector<int32_t> { 1, 2, 0 })) << "no gaps, the same relative order";
    EXPECT_EQ(display.VgetHighestDisplayOrder(), 2);
    EXPECT_EQ(page->VgetHighestDisplayOrder(), 2);
    auto* d = vaddBlock({ 160, 10, 40, 40 });
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->VgetDisplayOrder(), 3);
    ASSERT_NE(vviewOf(display, d), nullptr);
    EXPECT_EQ(vviewOf(display, d)->VgetDisplayOrder(), 3);
}

TEST_F(VSelectableDisplayTest, ViewsFollowTheContainerAsChildrenComeAndGo)
{
    auto* kept = vaddBlock({ 10, 10, 40, 40 });
    auto* removed = vaddBlock({ 60, 10, 40, 40 });
    auto& display = vshowPage();
    display.VsetDisplayEditable(false);
    display.VsetDisplayMode(1);

    for (auto* model : { kept, removed })
    {
        EXPECT_EQ(vviewOf(display, model)->VgetDisplayMode(), 1) << "the mode reaches every view";
        EXPECT_FALSE(vviewOf(display, model)->VisEditable());
    }

    // A new child gets its view on top, in the display's mode.
    auto* added = vaddBlock({ 110, 10, 40, 40 });
    auto* addedView = vviewOf(display, added);
    ASSERT_NE(addedView, nullptr);
    EXPECT_EQ(vmodelsBottomToTop(display).back(), added);
    EXPECT_EQ(addedView->VgetDisplayMode(), 1);
    EXPECT_EQ(addedView->getBounds(), juce::Rectangle<int>(110, 10, 40, 40));

    // A selected child that leaves takes its view out of the selection, without a notification.
    display.VselectOnlyComponent(vviewOf(display, removed));
    listener.selectionChanges.clear();
    page->VremoveChild(removed);
    EXPECT_EQ(vviewOf(display, removed), nullptr);
    EXPECT_TRUE(display.VgetSelectedComponents().isEmpty());
    EXPECT_TRUE(listener.selectionChanges.empty());
    EXPECT_EQ(VTestBlockView::alive, 2);

    // Two removals in one group; the undo puts both back selected, and what was selected before is not.
    display.VselectOnlyComponent(vviewOf(display, kept));
    display.VsetMultiObjectUndo(true);
    auto* alsoGone = vaddBlock({ 160, 10, 40, 40 });
    display.VsetMultiObjectUndo(false);
    display.VsetMultiObjectUndo(true);
    page->VremoveChild(added);
    page->VremoveChild(alsoGone);
    display.VsetMultiObjectUndo(false);
    page->VperformUndoAction();
    ASSERT_NE(vviewOf(display, added), nullptr);
    ASSERT_NE(vviewOf(display, alsoGone), nullptr);
    auto selected = vselectedModels(display);
    std::sort(selected.begin(), selected.end());
    auto expected = std::vector<VComponent*> { added, alsoGone };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(selected, expected);
    EXPECT_FALSE(vviewOf(display, kept)->VisSelected());
    EXPECT_FALSE(display.VisSelectOnAdd()) << "views added after the undo are not selected";

    // Removing every component goes through the page, which takes the views away.
    display.VremoveAllComponents();
    EXPECT_EQ(page->VgetChildCount(), 0);
    EXPECT_EQ(display.VgetChildCount(), 0);
    EXPECT_TRUE(display.VgetSelectedComponents().isEmpty());
}

TEST_F(VSelectableDisplayTest, ClicksOnViewsSelectByTheFourRules)
{
    auto* a = vaddBlock({ 10, 10, 40, 40 });
    auto* b = vaddBlock({ 60, 10, 40, 40 });
    auto* c = vaddBlock({ 110, 10, 40, 40 });
    auto& display = vshowPage();
    auto click = [&](VComponent* model, juce::ModifierKeys mods) {
        auto* view = vviewOf(display, model);
        view->mouseDown(vmouseAt(*view, vat(5, 5), mods));
        view->mouseUp(vmouseAt(*view, vat(5, 5), mods));
    };

    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::vector<VComponent*> selected;
        size_t notifications;
    };
    const Step steps[] = {
        { "a click selects the view alone", [&] { click(a, vleft); }, { a }, 1 },
        { "a ctrl-click adds a view", [&] { click(b, vleftWithCtrl); }, { a, b }, 1 },
        { "adding (the rubber band's report) tells no one", [&] { display.VaddComponentToSelection(vviewOf(display, c)); },
          { a, b, c }, 0 },
        { "a click on a selected view keeps the group, silently", [&] { click(b, vleft); }, { a, b, c }, 0 },
        { "a ctrl-click on a selected view deselects it alone", [&] { click(b, vleftWithCtrl); }, { a, c }, 1 },
        { "a deselect tells no one", [&] { display.VdeselectComponent(vviewOf(display, a)); }, { c }, 0 },
        { "a click on another view selects it alone", [&] { click(b, vleft); }, { b }, 1 },
        { "a right click selects only too", [&] { click(a, vright); }, { a }, 1 },
    };
    for (const auto& step : steps)
    {
        listener.selectionChanges.clear();
        step.act();
        EXPECT_EQ(vselectedModels(display), step.selected) << step.what;
        EXPECT_EQ(listener.selectionChanges.size(), step.notifications) << step.what;
        for (auto* model : { a, b, c })
            EXPECT_EQ(vviewOf(display, model)->VisSelected(),
                      std::find(step.selected.begin(), step.selected.end(), model) != step.selected.end())
                << step.what;
    }

    // A view that is being destroyed leaves the selection silently.
    listener.selectionChanges.clear();
    display.VforgetComponent(vviewOf(display, a));
    EXPECT_TRUE(display.VgetSelectedComponents().isEmpty());
    EXPECT_TRUE(listener.selectionChanges.empty());

    juce::Array<VGUIComponent*> collected { vviewOf(display, b) };
    display.VselectOnlyComponent(vviewOf(display, b));
    display.VaddComponentToSelection(vviewOf(display, c));
    display.VcollectSelection(collected);
    EXPECT_EQ(collected, (juce::Array<VGUIComponent*> { vviewOf(display, b), vviewOf(display, c) }));
}

TEST_F(VSelectableDisplayTest, TheRubberBandSelectsByItsDirection)
{
    // a lies inside every band below, b is crossed by its right edge, c is left alone.
    auto* a = vaddBlock({ 20, 20, 40, 40 });
    auto* b = vaddBlock({ 100, 20, 40, 40 });
    auto* c = vaddBlock({ 20, 150, 40, 40 });
    auto& display = vshowPage();

    struct Band
    {
        const char* what;
        juce::Point<int32_t> from;
        juce::Point<int32_t> by;
        bool directional;
        std::vector<VComponent*> selected;
    };
    const Band bands[] = {
        { "down and right: enclosed only", { 10, 20 }, { 100, 50 }, true, { a } },
        { "down and left: enclosed only", { 110, 20 }, { -100, 50 }, true, { a } },
        { "up and right: touched too", { 10, 70 }, { 100, -50 }, true, { a, b } },
        { "up and left: touched too", { 110, 70 }, { -100, -50 }, true, { a, b } },
        { "up without direction: enclosed only", { 10, 70 }, { 100, -50 }, false, { a } },
        { "9 px across is a click", { 10, 10 }, { 9, 300 }, true, {} },
        { "9 px up is a click", { 10, 200 }, { 300, -9 }, true, {} },
    };
    for (const auto& band : bands)
    {
        display.VsetDirectionalRubberBand(band.directional);
        display.VselectOnlyComponent(vviewOf(display, c));
        listener.selectionChanges.clear();

        const auto down = band.from.toFloat();
        const auto up = (band.from + band.by).toFloat();
        display.mouseDown(vmouseAt(display, down, vleft));
        EXPECT_EQ(display.VgetInteractionState(), VSelectableDisplay::rubberBandRunning) << band.what;
        EXPECT_EQ(display.VgetRubberBand().getParentComponent(), &display) << band.what;
        display.mouseUp(vmouseEvent(display, down, up, vleft));

        auto selected = vselectedModels(display);
        std::sort(selected.begin(), selected.end());
        auto expected = band.selected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selected, expected) << band.what;
        EXPECT_FALSE(vviewOf(display, c)->VisSelected()) << band.what << ": the old selection is cleared";
        EXPECT_EQ(listener.selectionChanges.size(), 1u) << band.what;
        EXPECT_EQ(display.VgetInteractionState(), VSelectableDisplay::idle) << band.what;
        EXPECT_EQ(display.VgetRubberBand().getParentComponent(), nullptr) << band.what;
    }

    // Other buttons leave the band alone.
    listener.selectionChanges.clear();
    display.mouseUp(vmouseEvent(display, vat(10, 10), vat(200, 200), vright));
    EXPECT_TRUE(listener.selectionChanges.empty());
}

TEST_F(VSelectableDisplayTest, TheBandFollowsTheDragAtMostOncePer40Ms)
{
    VManualTime time;
    VSelectableDisplay display(page.get(), std::make_unique<VManualFilterClock>(time));
    display.VrebuildFromModel();

    display.mouseDown(vmouseAt(display, vat(30, 40), vleft));
    EXPECT_EQ(display.VgetRubberBand().VgetRectangle(), juce::Rectangle<int32_t>(30, 40, 1, 1));
    for (int32_t step = 1; step <= 5; ++step)
    {
        display.mouseDrag(vmouseEvent(display, vat(30, 40), vat(30 + 10 * step, 40 - 4 * step), vleft));
        time.Vadvance(5);
    }
    EXPECT_EQ(display.VgetRubberBand().VgetRectangle(), juce::Rectangle<int32_t>(30, 40, 1, 1)) << "not yet";
    time.Vadvance(15);
    EXPECT_EQ(display.VgetRubberBand().VgetRectangle().getPosition(), juce::Point<int32_t>(30, 40));
    EXPECT_EQ(display.VgetRubberBand().VgetRectangle().getWidth(), 50) << "the latest drag, signed";
    EXPECT_EQ(display.VgetRubberBand().VgetRectangle().getHeight(), -20);

    // Drawn as a blue outline from the press up to the mouse, empty inside.
    const auto snapshot = display.createComponentSnapshot(display.getLocalBounds());
    auto blueNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            if (const auto pixel = snapshot.getPixelAt(x, y + dy); pixel.getAlpha() > 0 && pixel.getBlue() > pixel.getRed())
                return true;
        return false;
    };
    EXPECT_TRUE(blueNear(55, 40)) << "the edge at the press";
    EXPECT_TRUE(blueNear(55, 20)) << "the edge at the mouse";
    EXPECT_EQ(snapshot.getPixelAt(55, 30).getAlpha(), 0) << "no fill";
    EXPECT_FALSE(blueNear(55, 50)) << "nothing below the press";

    // A delivery after the release changes nothing.
    display.mouseDrag(vmouseEvent(display, vat(30, 40), vat(130, 140), vleft));
    display.mouseUp(vmouseEvent(display, vat(30, 40), vat(130, 140), vleft));
    time.Vadvance(60);
    EXPECT_EQ(display.VgetRubberBand().VgetRectangle().getWidth(), 50);
}

TEST_F(VSelectableDisplayTest, PresetsReachEveryKindOfSelectedModel)
{
    auto& display = vshowPage();

    // Storing with nothing selected still tells the listeners.
    display.VstoreSelectionInPreset(3);
    EXPECT_EQ(listener.presetChanges, (std::vector<int32_t> { 3 }));

    // Processors and the older consoles take both operations through the one device interface.
    VRecordingDSPDevice console;
    console.VobjectInitialize();
    auto& factory = VObjectFactory::VgetInstance();
    factory.VregisterCreator(VObjectClass::VDSPModulePreset, [](void*) -> VBaseObject* { return new VDSPModulePreset(); });
    VDSPModuleComponent module;
    module.VobjectInitialize();
    const uint32_t key = 0x00010203;
    ASSERT_TRUE(module.VsetPresetValue(5, key, 12));
    // A panel control edits the preset of the module it is bound to, for its own parameters only.
    VDSPModuleComponent controlled;
    controlled.VobjectInitialize();
    VControlBaseComponent control;
    control.VobjectInitialize();
    auto identity = std::make_unique<VDSPCastorinParameterID>();
    identity->VsetParam(7);
    const auto controlKey = identity->VgetKey32();
    control.VappendParameterID(std::move(identity));
    control.VresetControlBinding(&controlled);
    ASSERT_TRUE(controlled.VsetPresetValue(5, controlKey, 1));
    ASSERT_TRUE(controlled.VsetPresetValue(5, controlKey + 1, 2));
    VNamedComponent plain;
    plain.VobjectInitialize();
    auto consoleView = vshowViewIn<VTestBlockView>(display, &console);
    auto moduleView = vshowViewIn<VTestBlockView>(display, &module);
    auto controlView = vshowViewIn<VTestBlockView>(display, &control);
    auto plainView = vshowViewIn<VTestBlockView>(display, &plain);
    for (auto* view : { consoleView.get(), moduleView.get(), controlView.get(), plainView.get() })
        display.VaddComponentToSelection(view);

    display.VstoreSelectionInPreset(5);
    display.VdeletePresetFromSelection(5);
    EXPECT_EQ(console.calls, (std::vector<juce::String> { "store 5", "delete 5" }));
    EXPECT_FALSE(module.VhasPreset(5)) << "the module's slot is emptied";
    ASSERT_TRUE(controlled.VhasPreset(5));
    EXPECT_FALSE(controlled.VpresetHasValue(5, controlKey)) << "the control's parameter left the preset";
    EXPECT_TRUE(controlled.VpresetHasValue(5, controlKey + 1)) << "the module's others stay";
    EXPECT_EQ(listener.presetChanges, (std::vector<int32_t> { 3, 5, 5 }));

    display.VclearSelection();
    factory.VregisterCreator(VObjectClass::VDSPModulePreset, nullptr);
}

TEST_F(VSelectableDisplayTest, PaintsTheGridTheBackgroundOrThePrintSheet)
{
    page->VstoreContainerSize(60, 40);
    VSelectableDisplay display(page.get());
    const auto& tile = VSharedGUIResources::VgetInstance().VgetImage(VSharedImageId::tile).image;
    ASSERT_TRUE(tile.isValid());
    auto pixelAt = [&](int x, int y) { return display.createComponentSnapshot(display.getLocalBounds()).getPixelAt(x, y); };

    display.VsetBackgroundColour(juce::Colour(0xFF3366CC));
    EXPECT_EQ(pixelAt(30, 20), juce::Colour(0xFF3366CC)) << "without the grid the background colour";

    display.VsetGridShown(true);
    EXPECT_EQ(pixelAt(3, 5), tile.getPixelAt(3, 5)) << "the grid's tile, from the corner";
    display.VsetDisplayMode(1);
    EXPECT_EQ(pixelAt(3, 5), juce::Colour(0xFF3366CC)) << "no grid in run mode";

    display.VsetDisplayMode(0);
    display.VsetPrintMode();
    EXPECT_EQ(pixelAt(30, 20), juce::Colours::white) << "a white sheet";
    EXPECT_EQ(pixelAt(1, 20), juce::Colour(0xFF808080)) << "with a grey outline";
}

TEST_F(VSelectableDisplayTest, AViewNeverOutlivesItsModelOrItsDisplay)
{
    // The page goes first: the display keeps its views, which have forgotten their models, and touches nothing.
    auto* block = vaddBlock({ 10, 10, 40, 40 });
    auto display = std::make_unique<VSelectableDisplay>(page.get());
    display->VrebuildFromModel();
    auto* view = vviewOf(*display, block);
    ASSERT_NE(view, nullptr);
    display->VselectOnlyComponent(view);
    page.reset();
    EXPECT_EQ(display->VgetModelContainer(), nullptr);
    EXPECT_EQ(view->VgetDataModel(), nullptr);
    display->VrebuildFromModel();
    display->VremoveAllComponents();
    display.reset();

    // The display goes first: the page no longer calls it, and its models no longer know the views.
    page = std::make_unique<VUndoableContainer>();
    block = vaddBlock({ 10, 10, 40, 40 });
    display = std::make_unique<VSelectableDisplay>(page.get());
    display->VrebuildFromModel();
    display.reset();
    EXPECT_EQ(VTestBlockView::alive, 0);
    vaddBlock({ 60, 10, 40, 40 });
    block->VsetBounds(20, 20, 40, 40);
    page->VremoveChild(block);
}

TEST_F(VSelectableDisplayTest, TheEmptyAreasMenuShowsOnlyWithItemsAndNeverCallsADisplayThatIsGone)
{
    vstartTestWindowSystem();
    auto display = std::make_unique<VDisplayWithMenu>(page.get());
    display->setBounds(0, 0, 200, 100);
    juce::Component window;
    window.addAndMakeVisible(*display);
    ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 200, 100 }));

    // A display whose area offers nothing shows no menu.
    VSelectableDisplay plain(page.get());
    plain.mouseDown(vmouseAt(plain, vat(50, 50), vright));
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus());

    display->mouseDown(vmouseAt(*display, vat(50, 50), vright));
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());
    vrunMessageLoopUntil([&] { return ! display->chosen.empty(); }, 1000);
    EXPECT_EQ(display->chosen, (std::vector<int32_t> { 0 })) << "a dismissed menu delivers 0";
    EXPECT_EQ(display->VgetInteractionState(), VSelectableDisplay::idle) << "a right press starts no band";

    display->mouseDown(vmouseAt(*display, vat(50, 50), vright));
    display.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE(vdeliverPostedMessages()); // the dismissed menu's answer finds no display
}

TEST_F(VSelectableDisplayTest, TheRealMouseSelectsByClickCtrlClickAndBandDirection)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    vstartTestWindowSystem();
    auto* a = vaddBlock({ 20, 20, 40, 40 });
    auto* b = vaddBlock({ 100, 20, 40, 40 });
    VSelectableDisplay display(page.get());
    display.VrebuildFromModel();
    display.setBounds(0, 0, 300, 150);
    juce::Component window;
    window.addAndMakeVisible(display);
    ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 300, 150 }));

    // A press on the empty area dragged in ten steps to the other corner, and released there.
    auto drawBand = [&](juce::Point<int> from, juce::Point<int> to) {
        const auto origin = display.getScreenPosition();
        const auto start = origin + from;
        const auto end = origin + to;
        juce::StringArray steps { "mousemove", "--sync", juce::String(start.x), juce::String(start.y), "mousedown", "1" };
        for (int step = 1; step <= 10; ++step)
        {
            const auto at = start + (end - start) * step / 10;
            steps.addArray({ "sleep", "0.03", "mousemove", juce::String(at.x), juce::String(at.y) });
        }
        steps.addArray({ "sleep", "0.1", "mouseup", "1" });
        return vrunXdotool(steps);
    };

    ASSERT_TRUE(drawBand({ 10, 70 }, { 110, 20 }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return display.VgetInteractionState() == VSelectableDisplay::idle; }));
    auto selected = vselectedModels(display);
    std::sort(selected.begin(), selected.end());
    auto expected = std::vector<VComponent*> { a, b };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(selected, expected) << "dragged upwards: what the band touches too";

    ASSERT_TRUE(drawBand({ 10, 20 }, { 110, 70 }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return display.VgetInteractionState() == VSelectableDisplay::idle; }));
    EXPECT_EQ(vselectedModels(display), (std::vector<VComponent*> { a })) << "dragged downwards: enclosed only";
    EXPECT_EQ(display.VgetRubberBand().getParentComponent(), nullptr);

    // A click on a view selects it alone, a ctrl-click adds another.
    auto clickAt = [&](juce::Point<int> at, bool withCtrl) {
        const auto where = display.getScreenPosition() + at;
        juce::StringArray steps { "mousemove", "--sync", juce::String(where.x), juce::String(where.y) };
        if (withCtrl)
            steps.addArray({ "keydown", "ctrl" });
        steps.addArray({ "click", "1" });
        if (withCtrl)
            steps.addArray({ "keyup", "ctrl" });
        return vrunXdotool(steps);
    };
    ASSERT_TRUE(clickAt({ 120, 40 }, false));
    vrunMessageLoopUntil([&] { return vselectedModels(display) == std::vector<VComponent*> { b }; }, 2000);
    EXPECT_EQ(vselectedModels(display), (std::vector<VComponent*> { b }));
    ASSERT_TRUE(clickAt({ 40, 40 }, true));
    vrunMessageLoopUntil([&] { return vselectedModels(display).size() == 2; }, 2000);
    EXPECT_EQ(vselectedModels(display), (std::vector<VComponent*> { b, a }));
}

TEST(VSelectionListTest, ViewsKeepTheirOrderOnceEachAndAreFoundAndRemovedByTheirBasePointer)
{
    // The key is a base that does not start the view, as a view's VGUIComponent side need not.
    struct Key
    {
        virtual ~Key() = default;
    };
    struct Front
    {
        int32_t padding = 0;
    };
    struct View : Front, Key
    {
    };
    std::vector<View> views(5);
    VSelectionList<View, Key> list;
    const std::pair<size_t, bool> adds[] = { { 3, true }, { 1, true }, { 4, true }, { 1, false }, { 0, true } };
    for (const auto& [index, taken] : adds)
        EXPECT_EQ(list.Vadd(&views[index]), taken) << index;
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.VgetViews(), juce::Array<View*>({ &views[3], &views[1], &views[4], &views[0] }));
    EXPECT_TRUE(list.Vcontains(static_cast<const Key*>(&views[4])));
    EXPECT_FALSE(list.Vcontains(static_cast<const Key*>(&views[2])));

    list.Vremove(static_cast<const Key*>(&views[1]));
    list.Vremove(static_cast<const Key*>(&views[2])); // not held: nothing changes
    EXPECT_EQ(list.VgetViews(), juce::Array<View*>({ &views[3], &views[4], &views[0] }));
    EXPECT_FALSE(list.Vcontains(static_cast<const Key*>(&views[1])));
    EXPECT_TRUE(list.Vadd(&views[1])) << "taken again, at the end";
    EXPECT_EQ(list.VgetViews().getLast(), &views[1]);

    list.Vclear();
    EXPECT_EQ(list.size(), 0);
    EXPECT_FALSE(list.Vcontains(static_cast<const Key*>(&views[3])));
}
