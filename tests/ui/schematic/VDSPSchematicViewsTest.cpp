// The DSP kinds of the block, pin and wire views: what they paint, the module popup on a real module in a project,
// and the new-preset dialog it opens.

#include "VTestSchematicViews.h"

#include "VTestRoutes.h"
#include "compiler/VDSPIOModuleComponent.h"
#include "compiler/VDSPModuleParamCopyBuffer.h"
#include "core/definitions/VDSPModuleDefinition.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/schematic/VGUIDSPIOModuleComponent.h"
#include "ui/schematic/VGUIDSPLocalAudioIO.h"
#include "ui/schematic/VGUIDSPLocalAudioLink.h"
#include "ui/schematic/VGUIDSPLocalControlIO.h"
#include "ui/schematic/VGUIDSPLocalLogicIO.h"
#include "ui/schematic/VGUIDSPModuleComponent.h"

#include <algorithm>
#include <map>
#include <utility>

namespace
{
constexpr int32_t vaudioInputModuleID = 3;

bool vnear(juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    const auto close = [tolerance](juce::uint8 a, juce::uint8 b) { return std::abs(int(a) - int(b)) <= tolerance; };
    // A transparent pixel has no colour worth comparing.
    if (expected.getAlpha() == 0)
        return actual.getAlpha() <= tolerance;
    return close(actual.getAlpha(), expected.getAlpha()) && close(actual.getRed(), expected.getRed())
           && close(actual.getGreen(), expected.getGreen()) && close(actual.getBlue(), expected.getBlue());
}

::testing::AssertionResult vpixelIs(const juce::Image& image, int x, int y, juce::Colour expected)
{
    const auto actual = image.getPixelAt(x, y);
    if (vnear(actual, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString(true)
                                         << ", expected " << expected.toDisplayString(true);
}

/** The items of a menu and its submenus, by id. */
struct VMenuItem
{
    juce::String text;
    bool enabled = false;
    bool ticked = false;
};

void vcollectItems(const juce::PopupMenu& menu, std::map<int, VMenuItem>& items, juce::StringArray& subMenus)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
        {
            subMenus.add(item.text);
            vcollectItems(*item.subMenu, items, subMenus);
        }
        else if (item.itemID != 0)
            items[item.itemID] = { item.text, item.isEnabled, item.isTicked };
    }
}

/** DSP modules in a schematic that belongs to a project with a preset list, their views made by the factory. */
class VDSPSchematicViewsTest : public VSchematicViewTest
{
protected:
    void SetUp() override
    {
        VSchematicViewTest::SetUp();
        project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
        ASSERT_NE(project, nullptr);
        ASSERT_NE(project->VgetPresetList(), nullptr);
        schematic->VsetOwner(project.get());
        VDSPModuleParamCopyBuffer::VgetInstance().VclearAll();
    }

    void TearDown() override
    {
        // The dialog goes with the test that showed it, as it goes with the console at shutdown.
        VConsoleNewPresetDialog::VdeleteInstance();
        views.clear();
        VSchematicViewTest::TearDown();
        project.reset();
        VDSPModuleParamCopyBuffer::VgetInstance().VclearAll();
    }

    bool vshowsDSPKinds() const override { return true; }

    VProjectPresetContainer& vpresets() { return *project->VgetPresetList(); }

    /** An audio input module at (20, 20) this wide and 60 high, with its view; the view is null when either is. */
    std::pair<VDSPIOModuleComponent*, VGUIDSPIOModuleComponent*> vinputModuleWithView(int32_t width)
    {
        auto* input = dynamic_cast<VDSPIOModuleComponent*>(vaddModule(*schematic, vaudioInputModuleID, 0, 2, "Input"));
        if (input == nullptr)
            return { nullptr, nullptr };
        input->VsetBounds(20, 20, width, 60);
        return { input, dynamic_cast<VGUIDSPIOModuleComponent*>(vmoduleView(*input)) };
    }

    /** The factory's view of the module, in the editor, selected alone when asked. */
    VGUIDSPModuleComponent* vmoduleView(VDSPModuleComponent& module, bool selectAlone = true)
    {
        std::unique_ptr<VBaseObject> made(module.VcreateGUIComponent(editor.get()));
        auto* view = dynamic_cast<VGUIDSPModuleComponent*>(made.get());
        if (view == nullptr)
            return nullptr;
        // The editor owns the view, and the wires find their blocks among its children.
        if (! editor->VaddChild(view))
            return nullptr;
        made.release();
        views.push_back(view);
        view->VshowInDisplay();
        if (selectAlone)
            editor->VBaseEditor::VselectOnlyComponent(view);
        return view;
    }

    std::map<int, VMenuItem> vpopupOf(VGUIDSPModuleComponent& view, juce::StringArray* subMenus = nullptr)
    {
        juce::PopupMenu menu;
        EXPECT_TRUE(view.VaddPopupItems(menu));
        std::map<int, VMenuItem> items;
        juce::StringArray names;
        vcollectItems(menu, items, names);
        if (subMenus != nullptr)
            *subMenus = names;
        return items;
    }

    bool vcalled(const juce::String& call) const
    {
        return std::find(editor->calls.begin(), editor->calls.end(), call) != editor->calls.end();
    }

    std::unique_ptr<VProjectContainer> project;
    std::vector<VGUIDSPModuleComponent*> views; // the editor's
};
} // namespace

// --- paint -------------------------------------------------------------------------------------------------------

TEST_F(VDSPSchematicViewsTest, PinsFillTheirKindsSymbolInTheColourOfTheirState)
{
    auto* gain = vaddGain(1, 20, 20, "Gain");
    ASSERT_NE(gain, nullptr);
    ASSERT_TRUE(vwire(*gain, 0, *vaddGain(1, 300, 20, "Next"), 0));
    struct StateCase
    {
        const char* name;
        bool connectedPoint, selected, dropTarget;
        juce::uint32 colour;
    };
    const StateCase states[] = {
        { "not connected", false, false, false, VGUIDSPIO::unconnectedColour },
        { "connected", true, false, false, VGUIDSPIO::connectedColour },
        { "selected", true, true, false, VGUIDSPIO::selectedColour },
        { "drop target", false, true, true, VGUIDSPIO::dropTargetColour },
    };
    std::vector<juce::Image> kindImages;
    for (int kind = 0; kind < 3; ++kind)
        for (const auto& state : states)
        {
            // The wired output is connected, the free input is not; (3, 4) is inside every input and output symbol
            // read from the side of the point, row 9 below all of them.
            auto* point = state.connectedPoint ? gain->VgetOutputPoint(0) : gain->VgetInputPoint(0);
            std::unique_ptr<VGUIDSPIO> pin;
            if (kind == 0)
                pin = std::make_unique<VGUIDSPLocalAudioIO>(point);
            else if (kind == 1)
                pin = std::make_unique<VGUIDSPLocalLogicIO>(point);
            else
                pin = std::make_unique<VGUIDSPLocalControlIO>(point);
            pin->VsetSelected(state.selected);
            pin->VsetDropHighlight(state.dropTarget);
            pin->setBounds(0, 0, pin->VgetWidth(), pin->VgetHeight());
            EXPECT_EQ(pin->getWidth(), 15);
            EXPECT_EQ(pin->getHeight(), 10);
            const auto image = vpaint(*pin);
            const int insideX = state.connectedPoint ? 12 : 3;
            EXPECT_TRUE(vpixelIs(image, insideX, 4, juce::Colour(state.colour))) << "kind " << kind << ", " << state.name;
            EXPECT_TRUE(vpixelIs(image, insideX, 9, juce::Colours::transparentBlack)) << "kind " << kind;
            if (state.connectedPoint && ! state.selected)
                kindImages.push_back(image);
        }
    ASSERT_EQ(kindImages.size(), 3u);
    const auto differ = [](const juce::Image& a, const juce::Image& b) {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(differ(kindImages[0], kindImages[1])) << "audio and logic symbols";
    EXPECT_TRUE(differ(kindImages[1], kindImages[2])) << "logic and control symbols";
    EXPECT_TRUE(differ(kindImages[0], kindImages[2])) << "audio and control symbols";

    // Without a point the pin is a red rectangle.
    VGUIDSPLocalAudioIO orphan(nullptr);
    orphan.setBounds(0, 0, 15, 10);
    const auto red = vpaint(orphan);
    for (const auto& at : { juce::Point<int>(0, 0), juce::Point<int>(14, 9), juce::Point<int>(7, 9) })
        EXPECT_TRUE(vpixelIs(red, at.x, at.y, juce::Colour(0xFFFF0000)));
}

TEST_F(VDSPSchematicViewsTest, TheFactoryGivesAModulesPointsAndLinksTheirDSPKinds)
{
    auto* a = vaddGain(1, 20, 20, "A");
    auto* b = vaddGain(1, 300, 20, "B");
    ASSERT_TRUE(a != nullptr && b != nullptr && vwire(*a, 0, *b, 0));
    auto* viewA = vmoduleView(*a, false);
    auto* viewB = vmoduleView(*b, false);
    ASSERT_TRUE(viewA != nullptr && viewB != nullptr);
    EXPECT_NE(dynamic_cast<VGUIDSPLocalAudioIO*>(viewA->VgetOutputPoint(0)), nullptr);
    EXPECT_NE(dynamic_cast<VGUIDSPLocalAudioIO*>(viewB->VgetInputPoint(0)), nullptr);
    ASSERT_EQ(viewA->VgetOutputPoint(0)->VgetNumOutputLinks(), 1);
    EXPECT_NE(dynamic_cast<VGUIDSPLocalAudioLink*>(viewA->VgetOutputPoint(0)->VgetOutputLinkView(0)), nullptr);
}

TEST_F(VDSPSchematicViewsTest, AModuleIsGreyWhileValidDarkRedWhileNotAndDotsItsThirdPartyConfiguration)
{
    auto* gain = vaddGain(2, 20, 20, "Gain");
    ASSERT_NE(gain, nullptr);
    auto* view = vmoduleView(*gain, false);
    ASSERT_NE(view, nullptr);
    EXPECT_GE(view->getWidth(), 100);
    EXPECT_GE(view->getHeight(), 50);
    // Half way along the bottom edge, inside the border, is fill only.
    const juce::Point<int> fill { view->getWidth() / 2, view->getHeight() - 4 };
    auto image = vpaint(*view);
    EXPECT_TRUE(vpixelIs(image, fill.x, fill.y, juce::Colour(VGUIDSPModuleComponent::validFillColour)));
    EXPECT_FALSE(vpixelIs(image, 6, 6, juce::Colour(0xFFFF0000))) << "no mark";

    gain->VsetValid(false);
    view->VsetThirdPartyHighlight(true);
    image = vpaint(*view);
    EXPECT_TRUE(vpixelIs(image, fill.x, fill.y, juce::Colour(VGUIDSPModuleComponent::invalidFillColour)));
    EXPECT_TRUE(vpixelIs(image, 6, 6, juce::Colour(0xFFFF0000))) << "the red dot";

    view->VsetDisplayMode(1, true);
    image = vpaint(*view);
    EXPECT_FALSE(vpixelIs(image, 6, 6, juce::Colour(0xFFFF0000))) << "no mark in run mode";
}

TEST_F(VDSPSchematicViewsTest, AnIOModuleSaysWhetherItsPhysicalIOIsLiveAndCannotBeCopiedOrDeleted)
{
    const auto [input, view] = vinputModuleWithView(120);
    ASSERT_NE(view, nullptr);

    // The text's pixels in its row, told from the dark grey fill: grey ones lighter than it, lime ones green.
    const auto countText = [&](bool lime) {
        const auto image = vpaint(*view);
        int count = 0;
        for (int y = 20; y < 35; ++y)
            for (int x = 3; x < view->getWidth() - 3; ++x)
            {
                const auto pixel = image.getPixelAt(x, y);
                const bool grey = pixel.getRed() == pixel.getGreen() && pixel.getRed() > 0x66;
                const bool green = pixel.getGreen() > 0x90 && pixel.getRed() < 0x60;
                count += (lime ? green : grey) ? 1 : 0;
            }
        return count;
    };
    EXPECT_GT(countText(false), 10) << "No Physical IO, grey";
    EXPECT_EQ(countText(true), 0);
    // The grey text stands on black, not on the module's dark grey, on both sides of the text.
    {
        const auto image = vpaint(*view);
        int left = -1;
        int right = -1;
        for (int x = 3; x < view->getWidth() - 3; ++x)
            if (image.getPixelAt(x, 27).getRed() > 0x66)
            {
                left = left < 0 ? x : left;
                right = x;
            }
        ASSERT_GT(left, 3);
        EXPECT_EQ(image.getPixelAt(left - 2, 27), juce::Colour(VGUIDSPIOModuleComponent::textBackingColour));
        EXPECT_EQ(image.getPixelAt(right + 2, 27), juce::Colour(VGUIDSPIOModuleComponent::textBackingColour));
        EXPECT_NE(image.getPixelAt(left - 8, 27), juce::Colour(VGUIDSPIOModuleComponent::textBackingColour))
            << "only behind the text";
    }

    input->VsetActivePhysicalIOCounts(0, 1);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return countText(true) > 10; }))
        << "Active Physical IO, lime, after the model's change";
    EXPECT_EQ(countText(false), 0);

    const auto items = vpopupOf(*view);
    ASSERT_TRUE(items.count(VGUIDSPModuleComponent::copyItemID) && items.count(VGUIDSPModuleComponent::deleteItemID));
    EXPECT_FALSE(items.at(VGUIDSPModuleComponent::copyItemID).enabled);
    EXPECT_FALSE(items.at(VGUIDSPModuleComponent::deleteItemID).enabled);
    EXPECT_TRUE(items.at(VGUIDSPModuleComponent::moveToTopItemID).enabled);
}

TEST_F(VDSPSchematicViewsTest, AnActivePinsLimeLabelReadsOnItsBand)
{
    // The band behind the active pins' labels was half-strength grey over the block, on which the lime labels read
    // 3.9 to 1: the band stays, lighter than the block, under the caption rule's contrast floor for lime.
    const auto [input, view] = vinputModuleWithView(160);
    ASSERT_NE(view, nullptr);
    input->VsetActivePhysicalIOCounts(0, 2);
    view->VobtainDataFromModel();
    const auto image = vpaint(*view);
    const juce::Colour lime { 0xFF00FF00 };
    std::map<juce::uint32, int> rowColours;
    int limeRows = 0;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        bool limeRow = false;
        for (int x = 0; x < image.getWidth(); ++x)
            limeRow = limeRow || image.getPixelAt(x, y) == lime;
        if (! limeRow)
            continue;
        ++limeRows;
        for (int x = 0; x < image.getWidth(); ++x)
            ++rowColours[image.getPixelAt(x, y).getARGB()];
    }
    ASSERT_GT(limeRows, 0) << "no lime label drawn";
    const auto band = std::max_element(rowColours.begin(), rowColours.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const juce::Colour bandColour(band->first);
    EXPECT_NE(bandColour, juce::Colour(0xFF555555)) << "the band is drawn";
    EXPECT_GE(VLookAndFeel::VgetContrastRatio(lime, bandColour), VLookAndFeel::minimumCaptionContrast)
        << bandColour.toDisplayString(false);
}

TEST_F(VDSPSchematicViewsTest, AnIOModulesTextIsInTheChosenLanguageAndFollowsTheFontSize)
{
    // The text was drawn at a fixed 10 px whatever the font size.
    const auto [input, view] = vinputModuleWithView(160);
    ASSERT_NE(view, nullptr);
    const struct
    {
        int32_t language;
        const char* none;
        const char* active;
    } languages[] = {
        { 0, "No Physical IO", "Active Physical IO" },
        { 3, "Keine physischen IOs", "Aktive physische IOs" },
        { 1, "\xe6\x97\xa0\xe7\x89\xa9\xe7\x90\x86 IO", "\xe5\xb7\xb2\xe5\x90\xaf\xe7\x94\xa8\xe7\x9a\x84\xe7\x89\xa9\xe7\x90\x86 IO" },
    };
    for (const auto& c : languages)
        for (const int32_t fontSize : { 0, 1, 3 })
            for (const bool active : { false, true })
            {
                SCOPED_TRACE(juce::String(c.language) + ", font size " + juce::String(fontSize) + (active ? ", active" : ""));
                const VScopedScreenLanguage language(c.language, fontSize);
                input->VsetActivePhysicalIOCounts(0, active ? 1 : 0);
                view->VobtainDataFromModel();
                const auto expected = juce::String::fromUTF8(active ? c.active : c.none);
                const VCaptionProbe probe;
                (void) vpaint(*view);
                const auto drawn = std::find_if(probe.VgetRecords().begin(), probe.VgetRecords().end(),
                                                [&](const auto& record) { return record.text == expected; });
                ASSERT_NE(drawn, probe.VgetRecords().end()) << expected;
                EXPECT_FLOAT_EQ(drawn->fit.font.getHeight(),
                                std::max(VLookAndFeel::minimumCaptionHeight, 10.0f * VLookAndFeel::VgetFontScale()));
            }
}

TEST_F(VDSPSchematicViewsTest, WiresAreDarkBlueOrangeWhenWhollySelectedAndRedWhenMarked)
{
    auto* a = vaddGain(1, 20, 20, "A");
    auto* b = vaddGain(1, 300, 60, "B"); // lower: a wire with two corners
    ASSERT_TRUE(a != nullptr && b != nullptr && vwire(*a, 0, *b, 0));
    auto* viewA = vmoduleView(*a, false);
    ASSERT_NE(vmoduleView(*b, false), nullptr);
    // The wire was made with A's pins, before B had a view: it reaches B now, as after a display's rebuild.
    viewA->VreConnectGUIComponentLinks();
    auto* wire = dynamic_cast<VGUIDSPLocalAudioLink*>(viewA->VgetOutputPoint(0)->VgetOutputLinkView(0));
    ASSERT_NE(wire, nullptr);
    wire->VshowInDisplay();

    const auto strokeIs = [&](juce::uint32 colour, float thickness) {
        return wire->VgetStrokeColour() == juce::Colour(colour) && wire->VgetStrokeThickness() == thickness;
    };
    EXPECT_TRUE(strokeIs(VGUIDSPLink::normalColour, 1.0f)) << "after the factory's initialisation";
    // The straight run at the source row: the wire's own pixels there.
    const auto start = wire->VgetRoute().VgetSourceEnd();
    ASSERT_EQ(wire->VgetRoute().VgetKind(), VLinkRoute::twoCorners);
    const auto probe = juce::Point<int>(start.x + 10, start.y) - wire->getPosition();
    EXPECT_TRUE(vpixelIs(vpaint(*wire), probe.x, probe.y, juce::Colour(VGUIDSPLink::normalColour)));

    wire->VsetCornerFlags(true);
    wire->VsetSelected(true);
    EXPECT_TRUE(strokeIs(VGUIDSPLink::wholeSelectedColour, 4.0f));
    EXPECT_TRUE(vpixelIs(vpaint(*wire), probe.x, probe.y + 1, juce::Colour(VGUIDSPLink::wholeSelectedColour)));
    wire->VsetSelected(false);
    EXPECT_TRUE(strokeIs(VGUIDSPLink::normalColour, 1.0f));

    wire->VsetSelected(true); // corners cleared by the deselection: selected, not whole
    EXPECT_TRUE(strokeIs(VGUIDSPLink::normalColour, 1.0f));
    wire->VsetHighlighted(true);
    EXPECT_TRUE(wire->VisHighlighted());
    EXPECT_TRUE(strokeIs(VGUIDSPLink::highlightedColour, 4.0f));
    EXPECT_TRUE(vpixelIs(vpaint(*wire), probe.x, probe.y + 1, juce::Colour(VGUIDSPLink::highlightedColour)));
    wire->VsetHighlighted(false);
    EXPECT_TRUE(strokeIs(VGUIDSPLink::normalColour, 1.0f));
    wire->VsetSelected(false);
}

// --- the module popup ----------------------------------------------------------------------------------------------

TEST_F(VDSPSchematicViewsTest, ThePresetSubmenuListsNamedPresetsTicksThoseWithValuesAndOffersANewOneWhileANumberIsFree)
{
    auto* gain = vaddGain(1, 20, 20, "Gain");
    ASSERT_NE(gain, nullptr);
    ASSERT_TRUE(vpresets().VaddProjectPresetData(0, "Morning", true));
    ASSERT_TRUE(vpresets().VaddProjectPresetData(2, "Evening", true));
    ASSERT_TRUE(gain->VsetCurrentValueToPreset(2));
    auto* view = vmoduleView(*gain);
    ASSERT_NE(view, nullptr);

    juce::StringArray subMenus;
    auto items = vpopupOf(*view, &subMenus);
    EXPECT_EQ(subMenus, juce::StringArray { vgetText(241) });
    ASSERT_TRUE(items.count(200) && items.count(202));
    EXPECT_EQ(items.at(200).text, "(1) - Morning");
    EXPECT_FALSE(items.at(200).ticked);
    EXPECT_EQ(items.at(202).text, "(3) - Evening");
    EXPECT_TRUE(items.at(202).ticked);
    EXPECT_EQ(items.count(201), 0u) << "a number without a name is not listed";
    ASSERT_TRUE(items.count(VGUIDSPModuleComponent::createPresetItemID));
    EXPECT_EQ(items.at(VGUIDSPModuleComponent::createPresetItemID).text, vgetText(299));
    EXPECT_FALSE(items.at(VGUIDSPModuleComponent::removeFromCurrentPresetItemID).enabled) << "no current preset";

    vpresets().VsetLastOfflinePresetID(0);
    EXPECT_FALSE(vpopupOf(*view).at(VGUIDSPModuleComponent::removeFromCurrentPresetItemID).enabled)
        << "the module holds no values of the current preset";
    vpresets().VsetLastOfflinePresetID(2);
    EXPECT_TRUE(vpopupOf(*view).at(VGUIDSPModuleComponent::removeFromCurrentPresetItemID).enabled);

    for (int32_t number = 0; number < vprojectPresetCount; ++number)
        vpresets().VaddProjectPresetData(static_cast<uint16_t>(number), "P" + juce::String(number), true);
    items = vpopupOf(*view);
    EXPECT_EQ(items.count(VGUIDSPModuleComponent::createPresetItemID), 0u) << "every number named";
    EXPECT_EQ(items.count(269), 1u);

    // The preset items and the current preset reach the display.
    editor->Vclear();
    view->VperformPopupAction(202);
    view->VperformPopupAction(VGUIDSPModuleComponent::removeFromCurrentPresetItemID);
    EXPECT_EQ(editor->calls, (std::vector<juce::String> { "VstoreSelectionInPreset(2)", "VdeletePresetFromSelection(2)" }));
}

TEST_F(VDSPSchematicViewsTest, TheThirdPartyItemCountsTheModulesConfigurationAndRunModeShowsNoPopup)
{
    auto* gain = vaddGain(1, 20, 20, "Gain");
    ASSERT_NE(gain, nullptr);
    auto* view = vmoduleView(*gain);
    ASSERT_NE(view, nullptr);
    auto items = vpopupOf(*view);
    EXPECT_EQ(items.at(VGUIDSPModuleComponent::removeThirdPartyItemID).text, vgetText(505));
    EXPECT_FALSE(items.at(VGUIDSPModuleComponent::removeThirdPartyItemID).enabled);
    for (const int id : { 31, 30, 32, 33 })
        EXPECT_TRUE(items.at(id).enabled) << id;

    view->VsetDisplayMode(1, true);
    juce::PopupMenu menu;
    EXPECT_TRUE(view->VaddPopupItems(menu));
    EXPECT_EQ(menu.getNumItems(), 0);

    // The restacking and clipboard items reach the display, the last listener first.
    view->VsetDisplayMode(0, true);
    editor->Vclear();
    for (const int id : { 30, 31, 32, 33 })
        view->VperformPopupAction(id);
    EXPECT_EQ(editor->calls, (std::vector<juce::String> { "VdeleteSelection", "VcopySelection", "VmoveSelectionToTop",
                                                          "VmoveSelectionToBack" }));
}

TEST_F(VDSPSchematicViewsTest, ParametersCopyToPasteOntoAndResetOnARealModule)
{
    auto* source = vaddGain(2, 20, 20, "Source");
    auto* target = vaddGain(2, 20, 120, "Target");
    auto* output = vaddModule(*schematic, 4, 2, 0, "Output");
    ASSERT_TRUE(source != nullptr && target != nullptr && output != nullptr);
    std::vector<uint32_t> keys;
    source->VgetParameterKeys(keys);
    ASSERT_FALSE(keys.empty());
    const uint32_t key = keys.front();
    int32_t defaultValue = 0;
    ASSERT_TRUE(target->VgetCurrentValue(key, defaultValue));
    ASSERT_TRUE(source->VsetCurrentValue(key, defaultValue + 7));

    auto* sourceView = vmoduleView(*source);
    ASSERT_NE(sourceView, nullptr);
    auto items = vpopupOf(*sourceView);
    EXPECT_TRUE(items.at(VGUIDSPModuleComponent::copyParametersItemID).enabled);
    EXPECT_FALSE(items.at(VGUIDSPModuleComponent::pasteParametersItemID).enabled) << "nothing copied yet";
    sourceView->VperformPopupAction(VGUIDSPModuleComponent::copyParametersItemID);
    EXPECT_EQ(boxes.getNumAsked(), 0);

    auto* targetView = vmoduleView(*target);
    EXPECT_TRUE(vpopupOf(*targetView).at(VGUIDSPModuleComponent::pasteParametersItemID).enabled);
    target->VsetModified(false);
    targetView->VperformPopupAction(VGUIDSPModuleComponent::pasteParametersItemID);
    int32_t value = 0;
    ASSERT_TRUE(target->VgetCurrentValue(key, value));
    EXPECT_EQ(value, defaultValue + 7);
    EXPECT_TRUE(target->VisModified());
    EXPECT_EQ(boxes.getNumAsked(), 0);

    targetView->VperformPopupAction(VGUIDSPModuleComponent::resetParametersItemID);
    ASSERT_TRUE(target->VgetCurrentValue(key, value));
    EXPECT_EQ(value, defaultValue);

    // A module of another kind has nothing to paste: the warning, nothing changed.
    auto* outputView = vmoduleView(*output);
    ASSERT_NE(outputView, nullptr);
    EXPECT_FALSE(vpopupOf(*outputView).at(VGUIDSPModuleComponent::pasteParametersItemID).enabled);
    outputView->VperformPopupAction(VGUIDSPModuleComponent::pasteParametersItemID);
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].message, vgetMessage(162));

    // With two components selected the parameter items are off.
    editor->VBaseEditor::VaddComponentToSelection(sourceView);
    ASSERT_EQ(editor->VgetSelectedComponents().size(), 2);
    items = vpopupOf(*outputView);
    for (const int id : { 82, 83, 84 })
        EXPECT_FALSE(items.at(id).enabled) << id;
}

TEST_F(VDSPSchematicViewsTest, ACopyWithoutAModuleWarnsAndAModelOfAnotherKindGetsNoPopup)
{
    auto* gain = vaddGain(1, 20, 20, "Gain");
    ASSERT_NE(gain, nullptr);
    // The view of a module shown over a model that is no DSP module: the kind of fault a broken file gives.
    VGUIDSPModuleComponent view(schematic.get());
    view.VsetOwner(editor.get());
    view.VobjectInitialize();
    juce::PopupMenu menu;
    EXPECT_TRUE(view.VaddPopupItems(menu));
    EXPECT_EQ(menu.getNumItems(), 0);
    view.VperformPopupAction(VGUIDSPModuleComponent::copyParametersItemID);
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].message, vgetMessage(161));
}

// --- the new-preset dialog ---------------------------------------------------------------------------------------------

namespace
{
juce::DialogWindow* vopenDialogWindow()
{
    return dynamic_cast<juce::DialogWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
}

bool vnoDialogOpen() { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }
} // namespace

TEST_F(VDSPSchematicViewsTest, ADismissedNewPresetDialogStoresNothingEvenWhenPresetZeroExists)
{
    auto* gain = vaddGain(1, 20, 20, "Gain");
    ASSERT_NE(gain, nullptr);
    ASSERT_TRUE(vpresets().VaddProjectPresetData(0, "Morning", true));
    auto* view = vmoduleView(*gain);
    ASSERT_NE(view, nullptr);

    // Escape, then the close button: both answer -1, and the module stores nothing into preset 0.
    for (int way = 0; way < 2; ++way)
    {
        editor->Vclear();
        view->VperformPopupAction(VGUIDSPModuleComponent::createPresetItemID);
        auto* window = vopenDialogWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getName(), vgetText(307));
        auto& dialog = VConsoleNewPresetDialog::getInstance();
        EXPECT_EQ(window->getContentComponent(), &dialog);
        EXPECT_EQ(dialog.VgetHeading().getText(), vgetText(309));
        EXPECT_EQ(dialog.VgetChosenPresetNumber(), 1) << "the first free number";
        if (way == 0)
            EXPECT_TRUE(window->escapeKeyPressed());
        else
            window->closeButtonPressed();
        ASSERT_TRUE(vrunMessageLoopUntil(vnoDialogOpen));
        ASSERT_TRUE(vdeliverPostedMessages());
        EXPECT_TRUE(editor->calls.empty()) << (way == 0 ? "Escape" : "close button");
        EXPECT_EQ(vpresets().VgetPresetNameTable()[1], nullptr) << "no preset made";
    }

    // Cancel answers -1 too.
    view->VperformPopupAction(VGUIDSPModuleComponent::createPresetItemID);
    ASSERT_NE(vopenDialogWindow(), nullptr);
    VConsoleNewPresetDialog::getInstance().VgetCancelButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil(vnoDialogOpen));
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_TRUE(editor->calls.empty());
}

TEST_F(VDSPSchematicViewsTest, APresetMadeInTheDialogTakesTheSelectionsValues)
{
    auto* gain = vaddGain(1, 20, 20, "Gain");
    ASSERT_NE(gain, nullptr);
    ASSERT_TRUE(vpresets().VaddProjectPresetData(0, "Morning", true));
    auto* view = vmoduleView(*gain);
    editor->Vclear();
    view->VperformPopupAction(VGUIDSPModuleComponent::createPresetItemID);
    ASSERT_NE(vopenDialogWindow(), nullptr);
    auto& dialog = VConsoleNewPresetDialog::getInstance();
    EXPECT_EQ(dialog.VgetNameEditor().getText(), "Preset 2") << "the name offered for the first free number";
    dialog.VsetPresetName("Night");
    dialog.VsetChosenPresetNumber(5);
    dialog.VgetOkButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil(vnoDialogOpen));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! editor->calls.empty(); }));
    EXPECT_EQ(editor->calls, (std::vector<juce::String> { "VstoreSelectionInPreset(5)" }));
    ASSERT_NE(vpresets().VgetPresetNameTable()[5], nullptr);
    EXPECT_EQ(*vpresets().VgetPresetNameTable()[5], "Night");
}

TEST_F(VDSPSchematicViewsTest, OnlyANewPresetDialogResultNamingAPresetStoresAndAnyResultEndsTheListening)
{
    auto* gain = vaddGain(1, 20, 20, "Gain");
    ASSERT_NE(gain, nullptr);
    ASSERT_TRUE(vpresets().VaddProjectPresetData(4, "Four", true));
    auto* view = vmoduleView(*gain);
    struct ResultCase
    {
        int32_t dialogId, result;
        bool stores;
    };
    const ResultCase cases[] = {
        { 1, 4, true },   // a named preset
        { 1, 3, false },  // a number without a preset
        { 1, -1, false }, // dismissed
        { 1, 70, false },
        { 2, 4, false },  // another dialog
    };
    for (const auto& c : cases)
    {
        editor->Vclear();
        vregisterModalDialogResultListener(view);
        vdeliverModalDialogResult(c.dialogId, c.result);
        EXPECT_EQ(! editor->calls.empty(), c.stores) << c.dialogId << ", " << c.result;
        // Unregistered on the first result: a second one reaches it no more.
        editor->Vclear();
        vdeliverModalDialogResult(1, 4);
        EXPECT_TRUE(editor->calls.empty()) << c.dialogId << ", " << c.result;
    }
}

// --- in a window: the popup by a right click, and screenshots of a factory schematic ------------------------------------

namespace
{
/** The interface language of a screenshot and the look-and-feel that picks its font; English again afterwards. */
class VScopedLanguage
{
public:
    explicit VScopedLanguage(int32_t language)
    {
        VSystemSettings::getInstance().VsetLanguage(language);
        vsetTextLanguage(language);
        vsetMessageLanguage(language);
        VLookAndFeel::VinstallDefault();
    }
    ~VScopedLanguage()
    {
        VLookAndFeel::VremoveDefault();
        VSystemSettings::getInstance().VsetLanguage(0);
        vsetTextLanguage(0);
        vsetMessageLanguage(0);
    }
};
} // namespace

TEST_F(VDSPSchematicViewsTest, ARightClickOnAModuleOpensItsPopupAndAChosenItemReachesTheDisplay)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    const VScopedPointer pointer;
    auto* gain = vaddGain(2, 60, 60, "Gain");
    ASSERT_NE(gain, nullptr);
    auto* view = vmoduleView(*gain);
    ASSERT_NE(view, nullptr);
    juce::Component window;
    editor->setBounds(0, 0, 400, 300);
    window.addAndMakeVisible(*editor);
    ASSERT_TRUE(vshowAsWindow(window, { 120, 120, 400, 300 }));

    // The popup as the user sees it, in each language; Escape dismisses it (item 0, nothing happens).
    const auto rightClick = [&] {
        // Half a second after the click before, so that two right clicks make no double click; made again only
        // while no menu came.
        return vrunXdotool({ "sleep", "0.6" })
               && vclickOnScreenUntil(*view, [] { return vopenMenuWindow() != nullptr; }, 3000, 3);
    };
    for (const auto& [language, tag] : { std::pair { 3, "de" }, std::pair { 1, "zh" }, std::pair { 0, "en" } })
    {
        const VScopedLanguage scoped(language);
        editor->Vclear();
        ASSERT_TRUE(rightClick()) << "the popup opened, " << tag;
        auto* menu = vopenMenuWindow();
        EXPECT_TRUE(vsaveScreenshot(menu->createComponentSnapshot(menu->getLocalBounds()),
                             juce::String("dsp-module-popup-") + tag + ".png"));
        ASSERT_TRUE(vrunXdotool({ "key", "Escape" }));
        ASSERT_TRUE(vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; })) << "the popup closed";
        ASSERT_TRUE(vdeliverPostedMessages());
        // The press selects the block; the dismissed menu asks nothing more of the display.
        for (const auto& call : editor->calls)
            EXPECT_TRUE(call.startsWith("Vselect") || call.contains("SelectionChange")) << tag << ": " << call;
    }

    // From no highlighted item, Up goes to the last one: "Move to Back".
    ASSERT_TRUE(rightClick());
    ASSERT_TRUE(vrunXdotool({ "key", "Up", "sleep", "0.1", "key", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! editor->calls.empty(); }));
    EXPECT_EQ(editor->calls.back(), "VmoveSelectionToBack");
    EXPECT_TRUE(vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; })) << "the popup closed";
    window.removeFromDesktop();
    window.removeAllChildren();
}

TEST_F(VDSPSchematicViewsTest, AFactorySchematicInADisplayIsDrawnForInspectionInThreeLanguages)
{
    auto factory = vcreateObjectAs<VSchematicContainer>(130005, project.get());
    ASSERT_NE(factory, nullptr);
    ASSERT_TRUE(factory->VloadContainerXMLFromResource("CastorinSchematic.xml"));
    // One input live, so that both texts of the I/O modules show.
    for (int32_t index = 0; auto* child = factory->VgetNextChild(index);)
        if (auto* io = dynamic_cast<VDSPIOModuleComponent*>(child); io != nullptr && io->VisInputModule())
        {
            io->VsetActivePhysicalIOCounts(0, 2);
            break;
        }
    // A module the device cannot run.
    const auto module = [&](const char* name) -> VDSPModuleComponent* {
        for (int32_t index = 0; auto* child = factory->VgetNextChild(index);)
            if (auto* found = dynamic_cast<VDSPModuleComponent*>(child); found != nullptr && found->VgetName() == name)
                return found;
        return nullptr;
    };
    ASSERT_NE(module("Output Delay"), nullptr);
    module("Output Delay")->VsetValid(false);

    struct LanguageCase
    {
        int32_t language;
        const char* tag;
    };
    for (const auto& language : { LanguageCase { 0, "en" }, LanguageCase { 3, "de" }, LanguageCase { 1, "zh" } })
    {
        const VScopedLanguage scoped(language.language);
        // An editing display: wires join the displays that edit (a plain one shows the blocks alone).
        VBaseEditor display(factory.get());
        display.VrebuildFromModel();
        // The wires were made with their source pins, before the later blocks had views: they reach them now.
        int32_t modules = 0;
        for (int32_t index = 0; auto* child = display.VgetNextChild(index);)
            if (auto* block = dynamic_cast<VGUIDSPModuleComponent*>(child))
            {
                block->VreConnectGUIComponentLinks();
                ++modules;
            }
        EXPECT_GT(modules, 3) << "the modules have their DSP views";
        // and are routed between them.
        int32_t links = 0;
        for (int32_t index = 0; auto* child = display.VgetNextChild(index);)
            if (auto* block = dynamic_cast<VGUIDSPModuleComponent*>(child))
                for (int32_t output = 0; output < block->VgetOutputPinCount(); ++output)
                    if (auto* pin = block->VgetOutputPoint(output))
                        for (int32_t wire = 0; wire < pin->VgetNumOutputLinks(); ++wire, ++links)
                            pin->VgetOutputLinkView(wire)->VshowInDisplay();
        EXPECT_GT(links, 100) << "the factory design's wires";
        // The smallest window the console allows, and a large one.
        for (const auto size : { juce::Point<int>(400, 300), juce::Point<int>(1600, 1000) })
        {
            display.setSize(size.x, size.y);
            juce::Image image(juce::Image::ARGB, size.x, size.y, true);
            {
                juce::Graphics g(image);
                g.fillAll(juce::Colour(0xFFEDEDED));
                display.paintEntireComponent(g, false);
            }
            EXPECT_TRUE(vsaveScreenshot(image, juce::String("dsp-schematic-") + language.tag + "-" + juce::String(size.x) + ".png"));
        }
    }
}

TEST_F(VDSPSchematicViewsTest, TheNewPresetDialogIsFilledByTheUserAndDrawnInThreeLanguages)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    const VScopedPointer pointer;
    auto* gain = vaddGain(1, 20, 20, "Gain");
    ASSERT_NE(gain, nullptr);
    ASSERT_TRUE(vpresets().VaddProjectPresetData(0, "Morning", true));
    auto* view = vmoduleView(*gain);
    ASSERT_NE(view, nullptr);

    for (const auto& [language, tag] : { std::pair { 3, "de" }, std::pair { 1, "zh" }, std::pair { 0, "en" } })
    {
        // The console sets its language once, at start-up, before the dialog is first made: so here too.
        VConsoleNewPresetDialog::VdeleteInstance();
        const VScopedLanguage scoped(language);
        editor->Vclear();
        view->VperformPopupAction(VGUIDSPModuleComponent::createPresetItemID);
        auto* window = vopenDialogWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return window->isShowing() && window->getPeer() != nullptr; }));
        auto& dialog = VConsoleNewPresetDialog::getInstance();
        EXPECT_EQ(dialog.VgetOkButton().getButtonText(), vgetText(79)) << tag;
        // Its own size, then a large one: the rows keep their height and every text its room.
        for (const auto size : { juce::Point<int>(dialog.getWidth(), dialog.getHeight()), juce::Point<int>(900, 420) })
        {
            dialog.setSize(size.x, size.y);
            for (auto* label : { &dialog.VgetHeading() })
                EXPECT_LE(label->getFont().getStringWidth(label->getText()), label->getWidth()) << tag << " heading fits";
            EXPECT_TRUE(vsaveScreenshot(dialog.createComponentSnapshot(dialog.getLocalBounds()),
                                 juce::String("new-preset-dialog-") + tag + "-" + juce::String(size.x) + ".png"));
        }
        dialog.setSize(480, 260);
        if (language != 0)
        {
            EXPECT_TRUE(window->escapeKeyPressed());
            ASSERT_TRUE(vrunMessageLoopUntil(vnoDialogOpen));
            ASSERT_TRUE(vdeliverPostedMessages()); // the result's delivery
            continue;
        }
        // The user types a name into the field and presses Ok.
        ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetNameEditor(),
                                        [&] { return dialog.VgetNameEditor().hasKeyboardFocus(true); }));
        ASSERT_TRUE(vrunXdotool({ "key", "ctrl+a", "type", "--delay", "30", "Night" }));
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return dialog.VgetNameEditor().getText() == "Night"; }))
            << "typed: " << dialog.VgetNameEditor().getText();
        ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetOkButton(), vnoDialogOpen));
        EXPECT_TRUE(vrunMessageLoopUntil([&] { return ! editor->calls.empty(); }));
        EXPECT_EQ(editor->calls, (std::vector<juce::String> { "VstoreSelectionInPreset(1)" })) << "the first free number";
        ASSERT_NE(vpresets().VgetPresetNameTable()[1], nullptr);
        EXPECT_EQ(*vpresets().VgetPresetNameTable()[1], "Night");
    }
}

TEST_F(VDSPSchematicViewsTest, NoWireOfAFactorySchematicRunsThroughABlockOrAlongItsOwnBlocks)
{
    const auto files = juce::File(TENORO_SOURCE_DIR).getChildFile("resources/schematics")
                           .findChildFiles(juce::File::findFiles, false, "*.xml");
    ASSERT_GT(files.size(), 30) << "the factory schematics";
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.getFileName().toStdString());
        auto factory = vcreateObjectAs<VSchematicContainer>(130005, project.get());
        ASSERT_NE(factory, nullptr);
        ASSERT_TRUE(factory->VloadContainerXMLFromResource(file.getFileName()));
        // Read-only, as the network view shows a device's design, and editing alike: both route on the rebuild.
        VBaseEditor display(factory.get());
        display.VrebuildFromModel();
        std::vector<const VGUIConnectivityComponent*> shownBlocks;
        std::vector<const VGUILink*> wires;
        for (auto* child : display.getChildren())
        {
            if (const auto* block = dynamic_cast<const VGUIConnectivityComponent*>(child))
                shownBlocks.push_back(block);
            else if (const auto* wire = dynamic_cast<const VGUILink*>(child))
                wires.push_back(wire);
        }
        EXPECT_GT(wires.size(), 5u);
        for (const auto* wire : wires)
        {
            ASSERT_NE(wire->VgetSourceBlock(), nullptr);
            ASSERT_NE(wire->VgetDestinationBlock(), nullptr);
            std::vector<juce::Rectangle<int32_t>> others;
            for (const auto* block : shownBlocks)
                if (block != wire->VgetSourceBlock() && block != wire->VgetDestinationBlock())
                    others.push_back(block->VgetRoutingBounds());
            const juce::Rectangle<int32_t> own[] = { wire->VgetSourceBlock()->VgetRoutingBounds(),
                                                     wire->VgetDestinationBlock()->VgetRoutingBounds() };
            EXPECT_EQ(vrouteFaults(wire->VgetRoute(), others, own), "") << vdescribeRoute(wire->VgetRoute());
        }
    }
}

TEST_F(VDSPSchematicViewsTest, TheWireOfANewLinkGoesRoundABlockBetweenItsPins)
{
    // The pin makes the wire of a new link and routes it before the display takes it; it still finds the block
    // that stands across the row between the two pins.
    auto* a = vaddGain(2, 20, 20, "A");
    auto* between = vaddGain(2, 220, 10, "Between");
    auto* b = vaddGain(2, 420, 20, "B");
    ASSERT_TRUE(a != nullptr && between != nullptr && b != nullptr);
    auto* blockA = vmoduleView(*a, false);
    auto* betweenBlock = vmoduleView(*between, false);
    auto* blockB = vmoduleView(*b, false);
    ASSERT_TRUE(blockA != nullptr && betweenBlock != nullptr && blockB != nullptr);
    ASSERT_TRUE(vwire(*a, 0, *b, 0));
    ASSERT_EQ(blockA->VgetOutputPoint(0)->VgetNumOutputLinks(), 1);
    const auto* wire = blockA->VgetOutputPoint(0)->VgetOutputLinkView(0);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->getParentComponent(), editor.get());
    const std::vector<juce::Rectangle<int32_t>> others { betweenBlock->VgetRoutingBounds() };
    EXPECT_EQ(vrouteFaults(wire->VgetRoute(), others), "") << vdescribeRoute(wire->VgetRoute());
    EXPECT_GT(wire->VgetRoute().VgetCornerCount(), 0) << "the straight row led through the block";
}

TEST_F(VDSPSchematicViewsTest, ALogicPinAmongAudioPinsGoesBelowThemAndTheAudioWiresRunStraight)
{
    auto factory = vcreateObjectAs<VSchematicContainer>(130005, project.get());
    ASSERT_NE(factory, nullptr);
    ASSERT_TRUE(factory->VloadContainerXMLFromResource("CastorinSchematic.xml"));
    VBaseEditor display(factory.get());
    display.VrebuildFromModel();
    const auto blockNamed = [&display](const char* name) -> VGUIDSPModuleComponent* {
        for (auto* child : display.getChildren())
            if (auto* view = dynamic_cast<VGUIDSPModuleComponent*>(child))
                if (const auto* module = dynamic_cast<VDSPModuleComponent*>(view->VgetDataModel());
                    module != nullptr && module->VgetName() == name)
                    return view;
        return nullptr;
    };
    auto* mute = blockNamed("Output Mute");
    auto* before = blockNamed("Output Limiter");
    ASSERT_TRUE(mute != nullptr && before != nullptr);
    // The model keeps the logic "Mute" point first; the block shows it under its sixteen audio inputs.
    ASSERT_EQ(mute->VgetInputPinCount(), 17);
    ASSERT_EQ(mute->VgetInputPoint(0)->VgetLabel(), "Mute");
    for (int32_t audio = 1; audio <= 16; ++audio)
    {
        EXPECT_GT(mute->VgetInputPoint(0)->VgetY(), mute->VgetInputPoint(audio)->VgetY());
        EXPECT_EQ(mute->VgetInputPoint(audio)->VgetY(), mute->VgetOutputPoint(audio - 1)->VgetY())
            << "input " << audio << " stands on the row of output " << audio;
        // The wire from the block before arrives on its own row.
        const auto* wire = mute->VgetInputPoint(audio)->VgetInputLinkView();
        ASSERT_NE(wire, nullptr);
        EXPECT_EQ(wire->VgetRoute().VgetKind(), VLinkRoute::straight) << vdescribeRoute(wire->VgetRoute());
    }
    EXPECT_EQ(mute->VgetInputPoint(0)->VgetY(), mute->VgetInputPoint(16)->VgetY() + 10) << "right below the last";
    // A block of one kind keeps its pins in their order.
    for (int32_t output = 1; output < before->VgetOutputPinCount(); ++output)
        EXPECT_GT(before->VgetOutputPoint(output)->VgetY(), before->VgetOutputPoint(output - 1)->VgetY());
}

TEST_F(VDSPSchematicViewsTest, ABlockWithInputsOnlyGivesItsLabelsTheWholeWidth)
{
    auto factory = vcreateObjectAs<VSchematicContainer>(130005, project.get());
    ASSERT_NE(factory, nullptr);
    ASSERT_TRUE(factory->VloadContainerXMLFromResource("CastorinSchematic.xml"));
    VBaseEditor display(factory.get());
    display.VrebuildFromModel();
    VGUIDSPModuleComponent* block = nullptr;
    for (int32_t index = 0; auto* child = display.VgetNextChild(index);)
        if (auto* view = dynamic_cast<VGUIDSPModuleComponent*>(child);
            view != nullptr && dynamic_cast<VDSPModuleComponent*>(view->VgetDataModel()) != nullptr
            && dynamic_cast<VDSPModuleComponent*>(view->VgetDataModel())->VgetName() == "Logic Output")
            block = view;
    ASSERT_NE(block, nullptr) << "the factory design's logic output block";
    ASSERT_GT(block->VgetInputPinCount(), 0);
    ASSERT_EQ(block->VgetOutputPinCount(), 0);

    // The first label row: with half the width its text was cut short of the middle; now it reaches past it.
    const auto image = vpaint(*block);
    const int32_t rowTop = 35;
    int32_t inkRightOfMiddle = 0;
    for (int32_t y = rowTop; y < rowTop + 10; ++y)
        for (int32_t x = block->getWidth() / 2; x < block->getWidth() - 5; ++x)
            if (image.getPixelAt(x, y).getBrightness() > 0.8f)
                ++inkRightOfMiddle;
    EXPECT_GT(inkRightOfMiddle, 0) << "the label stops at the middle of the block";
}
