// The main component started for real inside the test program, OFFLINE on a host with loopback only: the
// start-up notice gives way to the network view once the main initialisation has run, the view buttons sit at
// the right end of the menu bar, and the view switching shows one view at a time with the active button
// coloured. The started console is drawn into build/screenshots in English, German and Chinese, at a small and a
// large window size. Needs a display.

#include "VRecordingApplication.h"
#include "app/MainWindow.h"
#include "compiler/VDSPModuleComponent.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VObjectDefinition.h"
#include "core/settings/VSystemSettings.h"
#include "devices/VBaseDevice.h"
#include "model/VDSPBaseDevice.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/devices/VFakePhysicalDevices.h"
#include "support/VTestConfigHome.h"
#include "support/VTestNetworkNamespace.h"
#include "support/VTestScreenGrab.h"
#include "support/VTestWindowManager.h"
#include "support/VTestWindowSystem.h"
#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VCastorinDeviceGUIComponent.h"
#include "ui/editors/VComponentSelectionDisplay.h"
#include "ui/editors/VControlPanelEditor.h"
#include "ui/editors/VDeviceGUIComponent.h"
#include "ui/editors/VObjectPropertyDisplay.h"
#include "ui/editors/VSchematicEditor.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VTitleBar.h"
#include "ui/kit/VTreeLeafItem.h"
#include "ui/schematic/VGUIDSPModuleComponent.h"
#include "ui/views/VComponentSelectionPanel.h"
#include "ui/views/VDanteConnectionViewPanel.h"
#include "ui/views/VEditorPanel.h"
#include "ui/views/VNetworkViewPanel.h"
#include "ui/views/VObjectPropertyPanel.h"
#include "ui/views/VProjectEditorPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
/** Answers the modal box that comes up (the OFFLINE question) with its positive button, as a user pressing Yes. */
class YesAnswerer : private juce::Timer
{
public:
    YesAnswerer() { startTimer(5); }
    int answered = 0;

private:
    void timerCallback() override
    {
        if (auto* box = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent()))
        {
            ++answered;
            box->exitModalState(1);
        }
    }
};

class TenoroStartedDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!VTestNetworkNamespace::isAvailable())
            GTEST_SKIP() << "needs root and the ip tool to keep the console inside a network namespace";
        juce::JUCEApplicationBase::createInstance = &vcreateRecordingApplication;
        network = std::make_unique<VTestNetworkNamespace>("started");
        ASSERT_TRUE(network->isValid());
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(*network);
        ASSERT_TRUE(entry->isEntered());
    }
    void TearDown() override
    {
        startedWindow.reset();
        startedApplication.reset();
        windowManager.reset();
        entry.reset();
        juce::JUCEApplicationBase::createInstance = nullptr;
    }

    void writeSettings(int32_t language, int32_t fontSize = 2) const
    {
        ASSERT_TRUE(home.getDataFolder().createDirectory());
        ASSERT_TRUE(home.getDataFolder().getChildFile("Settings.xml").replaceWithText(
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n<VORLAN_HEADER XML_TYPE=\"4\" "
            "XML_CONSOLE_APP=\"TenoroConsole\" XML_APP_VERSION=\"1.5.0\" XML_OEM_ID=\"0\"></VORLAN_HEADER>\n"
            "<SYSTEM_SETTINGS LANGUAGE=\""
            + juce::String(language) + "\" REGION=\"1\" FONT_SIZE_" + juce::String(language) + "=\"" + juce::String(fontSize)
            + "\" SELECTED_FONT_" + juce::String(language) + "=\"" + (language == 1 ? "Noto Sans CJK SC" : "Liberation Sans")
            + "\">\n</SYSTEM_SETTINGS>\n</VORLAN>"));
    }

    /** Runs the start-up until the main initialisation is over (the network view is there). */
    static bool startUp(Tenoro& console)
    {
        return vrunMessageLoopUntil([&] {
            return console.VgetNetworkViewPanel() != nullptr && !console.VisMainInitialisationRunning();
        }, 20000);
    }

    /** A project made from one fake processor (the network view's Create Project), shown in the project view;
        its block's view, or null. */
    static VCastorinDeviceGUIComponent* vprojectOfOneProcessor(Tenoro& console)
    {
        using VFakeCastorinDevice = VFakePhysical<VCastorinPhysicalDevice>;
        auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(700000);
        if (definition == nullptr)
            return nullptr;
        auto processor = std::make_unique<VFakeCastorinDevice>(0x7301, "Stage Rack");
        processor->identity.VsetModelName(definition->VgetName());
        if (!VPhysicalDeviceManager::VgetInstance().VaddDevice(0x7301, std::move(processor)))
            return nullptr;
        console.VcreateProjectFromDevices({ 0x7301 });
        auto* panel = console.VgetProjectEditorPanel();
        if (console.VgetProject() == nullptr || panel == nullptr || panel->VgetEditor() == nullptr)
            return nullptr;
        VCastorinDeviceGUIComponent* block = nullptr;
        vrunMessageLoopUntil([&] {
            for (int32_t index = 0; auto* child = panel->VgetEditor()->VgetNextChild(index);)
                if (auto* shown = dynamic_cast<VCastorinDeviceGUIComponent*>(child); shown != nullptr && shown->isShowing())
                    block = shown;
            return block != nullptr;
        });
        return block;
    }

    /** The console started in English with its start-up over and a project of one fake processor in the project
        view, as the tests of the project view begin; the processor's block, or null. The window goes with the
        project open, as when the shutdown question never came. A window manager keeps the dialogs the tests open
        from it above the main window, as on a desktop. */
    VCastorinDeviceGUIComponent* vstartWithOneProcessor()
    {
        writeSettings(0);
        windowManager = std::make_unique<VScopedTestWindowManager>();
        startedApplication = std::make_unique<VRecordingApplication>();
        YesAnswerer yes;
        startedWindow = std::make_unique<MainWindow>(*startedApplication);
        if (!startUp(*startedWindow->getMainComponent()))
            return nullptr;
        return vprojectOfOneProcessor(*startedWindow->getMainComponent());
    }

    VTestConfigHome home;
    std::unique_ptr<VRecordingApplication> startedApplication;
    std::unique_ptr<MainWindow> startedWindow;
    std::unique_ptr<VScopedTestWindowManager> windowManager;
    std::unique_ptr<VTestNetworkNamespace> network;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
};

constexpr int32_t vtouchPanelID = 700104; // a touch panel: its document is a control page

/** Every shown component of the class below the root, depth first. */
template <typename Wanted>
void vcollectShown(juce::Component& root, std::vector<Wanted*>& found)
{
    for (auto* child : root.getChildren())
    {
        if (auto* wanted = dynamic_cast<Wanted*>(child); wanted != nullptr && wanted->isShowing())
            found.push_back(wanted);
        vcollectShown(*child, found);
    }
}

juce::Colour vfaceOf(const juce::TextButton& button) { return button.findColour(juce::TextButton::buttonColourId); }
} // namespace

TEST_F(TenoroStartedDisplay, StartsOfflineLaysOutAndSwitchesViews)
{
    writeSettings(0);
    VRecordingApplication application;
    YesAnswerer yes;
    MainWindow window(application);
    auto& console = *window.getMainComponent();
    ASSERT_NE(console.VgetStartupNotice(), nullptr) << "the start-up notice covers the window at first";
    EXPECT_EQ(console.VgetStartupNotice()->getText(), "Starting Application.\n\nPlease Wait... ");
    ASSERT_TRUE(startUp(console));
    EXPECT_EQ(yes.answered, 1) << "one OFFLINE question";
    EXPECT_TRUE(VSystemSettings::getInstance().VisOfflineMode());
    EXPECT_EQ(console.VgetStartupNotice(), nullptr);
    EXPECT_EQ(application.quitRequests, 0);

    // Buttons on the menu bar, 80 x 22 at y 1, from the right; panels over the whole component.
    const int width = console.getWidth();
    auto* networkButton = console.VgetViewButton(Tenoro::networkView);
    auto* danteButton = console.VgetViewButton(Tenoro::danteView);
    auto* projectButton = console.VgetViewButton(Tenoro::projectView);
    ASSERT_TRUE(networkButton != nullptr && danteButton != nullptr && projectButton != nullptr);
    EXPECT_EQ(networkButton->getParentComponent(), window.getMenuBarComponent());
    EXPECT_EQ(danteButton->getBounds(), juce::Rectangle<int>(width - 81, 1, 80, 22));
    EXPECT_EQ(networkButton->getBounds(), juce::Rectangle<int>(width - 161, 1, 80, 22));
    EXPECT_EQ(projectButton->getBounds(), juce::Rectangle<int>(width - 241, 1, 80, 22));
    EXPECT_EQ(networkButton->getButtonText(), "Network View");
    EXPECT_FALSE(projectButton->isVisible()) << "no project is open";
    EXPECT_EQ(console.VgetNetworkViewPanel()->getBounds(), console.getLocalBounds());
    // The library side panel holds the component library, from which the user drags.
    auto* library = VComponentSelectionPanel::getInstance().VgetLibraryDisplay();
    ASSERT_NE(library, nullptr);
    auto* tree = dynamic_cast<juce::TreeView*>(library->findChildWithID("libraryTree"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(library->getParentComponent(), &VComponentSelectionPanel::getInstance());

    // The start choice: the network view.
    const juce::Colour active(0xFF808080), inactive(0xFFD3D3D3);
    EXPECT_EQ(console.VgetCurrentView(), Tenoro::networkView);
    EXPECT_TRUE(console.VgetNetworkViewPanel()->isVisible());
    EXPECT_FALSE(console.VgetDanteViewPanel()->isVisible());
    EXPECT_EQ(vfaceOf(*networkButton), active);
    EXPECT_EQ(vfaceOf(*danteButton), inactive);

    // A click on the Dante View button, as the user makes it.
    ASSERT_TRUE(vclickOnScreenUntil(*danteButton, [&] { return console.VgetCurrentView() == Tenoro::danteView; }));
    EXPECT_FALSE(console.VgetNetworkViewPanel()->isVisible());
    EXPECT_TRUE(console.VgetDanteViewPanel()->isVisible());
    EXPECT_EQ(vfaceOf(*danteButton), active);
    EXPECT_EQ(vfaceOf(*networkButton), inactive);
    EXPECT_EQ(danteButton->findColour(juce::TextButton::textColourOffId), juce::Colour(0xFF000000));
    EXPECT_EQ(networkButton->findColour(juce::TextButton::textColourOffId), juce::Colour(0xFF555555));
    // The window itself may keep the focus; no button of the menu bar does.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    EXPECT_TRUE(focused == nullptr || !window.getMenuBarComponent()->isParentOf(focused))
        << "focused: " << focused->getName();
    console.showNetworkView();
    EXPECT_TRUE(console.VgetNetworkViewPanel()->isVisible());

    // The shutdown notice covers the component once the shutdown may go on.
    ASSERT_TRUE(console.prepareShutdown());
    ASSERT_NE(console.VgetShutdownNotice(), nullptr);
    EXPECT_EQ(console.VgetShutdownNotice()->getBounds(), console.getLocalBounds());
}

TEST_F(TenoroStartedDisplay, TheDefinitionLibrariesAreReadInTheWaitBeforeTheMainInitialisation)
{
    writeSettings(0);
    VRecordingApplication application;
    YesAnswerer yes;
    MainWindow window(application);
    auto& console = *window.getMainComponent();
    const auto read = [] { return !VDefinitionLibraryManager::VgetInstance().VgetDefinitionList(0).isEmpty(); };
    ASSERT_FALSE(read()) << "nothing is read while the window is made";

    // The test takes the start-up timer's ticks itself, so that the main initialisation waits for as long as the
    // libraries take, however slow the machine: the network check (the OFFLINE answer) makes it due.
    console.stopTimer();
    console.timerCallback();
    console.stopTimer();
    ASSERT_EQ(console.VgetStartupSequence().VgetState(), VStartupSequence::mainInitialisation);
    ASSERT_TRUE(vrunMessageLoopUntil(read, 20000)) << "nothing read before the main initialisation";
    EXPECT_EQ(console.VgetNetworkViewPanel(), nullptr);
    EXPECT_NE(console.VgetStartupNotice(), nullptr) << "the start-up notice is still shown";

    // The initialisation then builds the views from them.
    console.timerCallback();
    EXPECT_NE(console.VgetNetworkViewPanel(), nullptr);
    EXPECT_EQ(console.VgetStartupNotice(), nullptr);
    EXPECT_EQ(yes.answered, 1);
    EXPECT_TRUE(read());
    EXPECT_EQ(application.quitRequests, 0);
}

TEST_F(TenoroStartedDisplay, AFontSizeChosenInThePreferencesResizesTheCaptionedButtonsAtOnce)
{
    // German at the smallest size, then the largest chosen as the preferences choose it: the view buttons and the
    // network view's buttons widen for their captions without waiting for the window to be resized.
    writeSettings(3, 3);
    VRecordingApplication application;
    YesAnswerer yes;
    MainWindow window(application);
    auto& console = *window.getMainComponent();
    ASSERT_TRUE(startUp(console));
    const auto bounds = window.getBounds();
    const auto fits = [](juce::TextButton& button) {
        return VLookAndFeel::VgetButtonWidthForCaption(button, 0, button.getHeight()) <= button.getWidth();
    };
    auto& create = console.VgetNetworkViewPanel()->VgetCreateProjectButton();
    ASSERT_TRUE(fits(create));
    const int narrowCreate = create.getWidth();
    ASSERT_TRUE(VSystemSettings::getInstance().VsetFontSize(0));
    EXPECT_EQ(window.getBounds(), bounds);
    EXPECT_TRUE(fits(create)) << create.getButtonText();
    EXPECT_GT(create.getWidth(), narrowCreate);
    int right = console.getWidth() - 1;
    for (const auto view : { Tenoro::danteView, Tenoro::networkView, Tenoro::projectView })
    {
        auto& button = *console.VgetViewButton(view);
        EXPECT_TRUE(fits(button)) << button.getButtonText() << " is cut";
        EXPECT_EQ(button.getRight(), right) << button.getButtonText();
        right = button.getX();
    }
    // the menu bar's items measured again at the new size, so that their names do not run into each other
    auto* bar = dynamic_cast<juce::MenuBarComponent*>(window.getMenuBarComponent());
    ASSERT_NE(bar, nullptr);
    const auto names = console.getMenuBarNames();
    int item = 0;
    for (auto* child : bar->getChildren())
        if (dynamic_cast<juce::Button*>(child) == nullptr && item < names.size())
        {
            EXPECT_EQ(child->getWidth(), bar->getLookAndFeel().getMenuBarItemWidth(*bar, item, names[item]))
                << names[item];
            ++item;
        }
    EXPECT_EQ(item, names.size());
    const auto folder = juce::File(TENORO_BINARY_DIR).getChildFile("screenshots");
    ASSERT_TRUE(folder.createDirectory());
    const auto file = folder.getChildFile("started-console-de-font-size-changed.png");
    file.deleteFile();
    juce::FileOutputStream stream(file);
    ASSERT_TRUE(stream.openedOk());
    EXPECT_TRUE(juce::PNGImageFormat().writeImageToStream(window.createComponentSnapshot(window.getLocalBounds()), stream));
    ASSERT_TRUE(console.prepareShutdown());
}

TEST_F(TenoroStartedDisplay, AConsoleClosedWithAMappedProjectOpenLetsItGoBeforeTheEngine)
{
    writeSettings(0);
    {
        VRecordingApplication application;
        auto yes = std::make_unique<YesAnswerer>();
        MainWindow window(application);
        auto& console = *window.getMainComponent();
        ASSERT_TRUE(startUp(console));
        yes.reset();
        using VFakeCastorinDevice = VFakePhysical<VCastorinPhysicalDevice>;
        auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(700000);
        ASSERT_NE(definition, nullptr);
        auto processor = std::make_unique<VFakeCastorinDevice>(0x7301, "Stage Rack");
        processor->identity.VsetModelName(definition->VgetName());
        auto* physical = processor.get();
        ASSERT_TRUE(VPhysicalDeviceManager::VgetInstance().VaddDevice(0x7301, std::move(processor)));

        console.VcreateProjectFromDevices({ 0x7301 });
        ASSERT_NE(console.VgetProject(), nullptr);
        int32_t index = 0;
        auto* device = dynamic_cast<VBaseDevice*>(console.VgetProject()->VgetNextChild(index));
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->VgetPhysicalDevice(), physical);
        ASSERT_EQ(console.VgetCurrentView(), Tenoro::projectView);
        ASSERT_TRUE(vrunMessageLoopUntilTimerFired(50)); // the project view is drawn: a window repaints on its refresh timer, which fires before a longer one
        // The window goes with the project still open, as when the shutdown question never came.
    }
    // Nothing the project or its views reach was made again once the engine had gone.
    EXPECT_EQ(VPhysicalDeviceManager::VgetInstanceWithoutCreating(), nullptr);
}

TEST_F(TenoroStartedDisplay, ScreenshotsOfTheStartedConsole)
{
    const struct { int32_t language; const char* code; } languages[] = { { 0, "en" }, { 3, "de" }, { 1, "zh" } };
    // A small window with the smallest font, a large one with the largest.
    const struct { int width, height; int32_t fontSize; const char* name; } sizes[] = {
        { 800, 600, 3, "small" }, { 1600, 1000, 0, "large" }
    };
    for (const auto& language : languages)
        for (const auto& size : sizes)
        {
            SCOPED_TRACE(juce::String(language.code) + " " + size.name);
            writeSettings(language.language, size.fontSize);
            VRecordingApplication application;
            YesAnswerer yes;
            MainWindow window(application);
            auto& console = *window.getMainComponent();
            ASSERT_TRUE(startUp(console));
            EXPECT_EQ(VLookAndFeel::VgetDefault()->VgetFontSize(), size.fontSize);
            // Drawn as the user sees it, the window active: an inactive one greys its menu bar and the view
            // buttons on it.
            window.toFront(true);
            EXPECT_TRUE(vrunMessageLoopUntil([&] { return window.isActiveWindow(); }));
            window.setFullScreen(false);
            window.setSize(size.width, size.height);
            ASSERT_TRUE(vdeliverPostedMessages());

            // Side by side from the right end, each at least 80 px and wide enough for its caption.
            int right = console.getWidth() - 1;
            for (const auto view : { Tenoro::danteView, Tenoro::networkView, Tenoro::projectView })
            {
                auto& button = *console.VgetViewButton(view);
                EXPECT_EQ(button.getRight(), right) << button.getButtonText();
                EXPECT_GE(button.getWidth(), 80);
                EXPECT_LE(VLookAndFeel::VgetButtonWidthForCaption(button, 0, button.getHeight()), button.getWidth())
                    << button.getButtonText() << " is cut";
                right = button.getX();
            }
            EXPECT_TRUE(console.VgetViewButton(Tenoro::danteView)->isEnabled());

            const auto folder = juce::File(TENORO_BINARY_DIR).getChildFile("screenshots");
            ASSERT_TRUE(folder.createDirectory());
            const auto file = folder.getChildFile(juce::String("started-console-") + language.code + "-" + size.name + ".png");
            file.deleteFile();
            juce::FileOutputStream stream(file);
            ASSERT_TRUE(stream.openedOk());
            const auto image = window.createComponentSnapshot(window.getLocalBounds());
            // The view buttons are drawn at the right end of the menu bar.
            EXPECT_NE(image.getPixelAt(image.getWidth() - 40, 12), image.getPixelAt(image.getWidth() - 300, 12));
            ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, stream));
        }
}

TEST_F(TenoroStartedDisplay, TheObjectPropertyPanelHoldsTheSheetAndAClickedBlockFillsIt)
{
    if (!vhasXdotool())
        GTEST_SKIP() << "needs xdotool";
    VScopedPointer pointer;
    auto* block = vstartWithOneProcessor();
    ASSERT_NE(block, nullptr);

    // The started console's property panel scrolls the one sheet, shown in the project view.
    auto& panel = VObjectPropertyPanel::getInstance();
    auto* sheet = dynamic_cast<VObjectPropertyDisplay*>(panel.VgetPropertySheet());
    ASSERT_NE(sheet, nullptr) << "the side panel has no sheet";
    EXPECT_EQ(panel.VgetScrollWindow().getViewedComponent(), sheet);
    EXPECT_GT(sheet->getWidth(), 0);
    ASSERT_TRUE(panel.isShowing()) << "the project view shows the property panel";
    // A click on the processor's block selects it, and the sheet shows its name.
    ASSERT_TRUE(vclickOnScreenUntil(*block, [&] {
        return sheet->VgetPropertySet().VhasValue(vpropertyName)
               && sheet->VgetPropertySet().VgetEntry(vpropertyName).value.toString() == "Stage Rack";
    })) << "the sheet shows: " << sheet->VgetPropertySet().VgetEntry(vpropertyName).value.toString();
    EXPECT_TRUE(sheet->VisRowVisible(vpropertyName));
}

TEST_F(TenoroStartedDisplay, APresetMadeFromAProcessorBlockIsStoredAndMarkedWithoutARunawayReport)
{
    // The block's "Create New Preset" and the dialog's Ok, clicked: the new preset takes the processor's values.
    // The report of the change once went round between the main component and the project editor panel until
    // the stack overflowed.
    if (!vhasXdotool())
        GTEST_SKIP() << "needs xdotool";
    VScopedPointer pointer;
    auto* block = vstartWithOneProcessor();
    ASSERT_NE(block, nullptr);
    auto& console = *startedWindow->getMainComponent();
    auto* dsp = dynamic_cast<VDSPBaseDevice*>(block->VgetDataModel());
    ASSERT_NE(dsp, nullptr);
    auto* presets = console.VgetProject()->VgetPresetList();
    ASSERT_NE(presets, nullptr);

    // The selection the preset is stored from is the block.
    console.VgetProjectEditorPanel()->VgetEditor()->VselectOnlyComponent(block);
    block->VperformPopupAction(VCastorinDeviceGUIComponent::newPresetItemID);
    auto& dialog = VConsoleNewPresetDialog::getInstance();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return dialog.VgetOkButton().isShowing(); }));
    const auto number = dialog.VgetChosenPresetNumber();
    ASSERT_GE(number, 0);
    ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetOkButton(), [&] { return !dialog.isShowing(); }));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return dsp->VhasPreset(static_cast<uint16_t>(number)); }));
    ASSERT_NE(presets->VgetPresetNameTable()[static_cast<size_t>(number)], nullptr);

    // Stored again into the preset the design shows, the block is marked as one of its members.
    presets->VsetLastOfflinePresetID(static_cast<uint16_t>(number));
    block->VsetPresetHighlight(false);
    block->VperformPopupAction(VCastorinDeviceGUIComponent::firstPresetItemID + number);
    EXPECT_TRUE(block->VisPresetHighlighted());
}

TEST_F(TenoroStartedDisplay, APresetMadeFromAModuleIsStoredWithoutARunawayReport)
{
    // A module of the processor's schematic, clicked: its "Save Module Values to Preset" > "Create New Preset" and
    // the dialog's Ok, clicked: the new preset takes the module's values. The report of the change once went round
    // between the main component and the project editor panel until the stack overflowed.
    if (!vhasXdotool())
        GTEST_SKIP() << "needs xdotool";
    VScopedPointer pointer;
    auto* block = vstartWithOneProcessor();
    ASSERT_NE(block, nullptr);
    auto& console = *startedWindow->getMainComponent();
    auto* presets = console.VgetProject()->VgetPresetList();
    ASSERT_NE(presets, nullptr);

    auto* projectPanel = console.VgetProjectEditorPanel();
    projectPanel->VgetEditor()->VopenComponentEditor(block);
    VSchematicEditor* schematic = nullptr;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        for (auto* child : projectPanel->getChildren())
            if (auto* panel = dynamic_cast<VEditorPanel*>(child); panel != nullptr && panel->isShowing())
                schematic = dynamic_cast<VSchematicEditor*>(panel->VgetEditor());
        return schematic != nullptr;
    }));
    // A module whose middle the schematic's visible area shows.
    VGUIDSPModuleComponent* module = nullptr;
    juce::StringArray seen;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        const auto visible = schematic->findParentComponentOfClass<juce::Viewport>()->getScreenBounds();
        seen.clear();
        for (auto* child : schematic->getChildren())
            if (auto* shown = dynamic_cast<VGUIDSPModuleComponent*>(child); shown != nullptr && shown->isShowing()
                && dynamic_cast<VDSPModuleComponent*>(shown->VgetDataModel()) != nullptr)
            {
                seen.add(shown->getScreenBounds().toString());
                if (visible.reduced(10).contains(shown->getScreenBounds().getCentre()))
                    module = shown;
            }
        return module != nullptr;
    })) << "the schematic shows a module; seen " << seen.joinIntoString(", ");
    auto* dspModule = dynamic_cast<VDSPModuleComponent*>(module->VgetDataModel());
    ASSERT_TRUE(vclickOnScreenUntil(*module, [&] { return module->VisSelected(); }));

    module->VperformPopupAction(VGUIDSPModuleComponent::createPresetItemID);
    auto& dialog = VConsoleNewPresetDialog::getInstance();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return dialog.VgetOkButton().isShowing(); }));
    const auto number = dialog.VgetChosenPresetNumber();
    ASSERT_GE(number, 0);
    ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetOkButton(), [&] { return !dialog.isShowing(); }));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return dspModule->VhasPreset(number); }));
    EXPECT_NE(presets->VgetPresetNameTable()[static_cast<size_t>(number)], nullptr);
}

TEST_F(TenoroStartedDisplay, AClosedSchematicGivesTheLibraryBackToTheProject)
{
    // The processor's schematic opened from its block and clicked into: the library offers its modules. Closed by
    // its title bar's button, the project view's library comes back at once, with no click into the project.
    if (!vhasXdotool())
        GTEST_SKIP() << "needs xdotool";
    VScopedPointer pointer;
    auto* block = vstartWithOneProcessor();
    ASSERT_NE(block, nullptr);
    auto& console = *startedWindow->getMainComponent();
    auto* library = VComponentSelectionPanel::getInstance().VgetLibraryDisplay();
    ASSERT_NE(library, nullptr);
    const auto projectLibrary = console.VgetProject()->VgetContainerType();
    ASSERT_TRUE(vclickOnScreenUntil(*block, [&] { return library->VgetLibraryType() == projectLibrary; }));

    auto* projectPanel = console.VgetProjectEditorPanel();
    projectPanel->VgetEditor()->VopenComponentEditor(block);
    VEditorPanel* schematic = nullptr;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        for (auto* child : projectPanel->getChildren())
            if (auto* panel = dynamic_cast<VEditorPanel*>(child);
                panel != nullptr && panel->isShowing() && dynamic_cast<VSchematicEditor*>(panel->VgetEditor()) != nullptr)
                schematic = panel;
        return schematic != nullptr;
    }));
    // A click into the schematic's visible area.
    ASSERT_TRUE(vclickOnScreenUntil(*schematic->VgetViewport(), [&] { return library->VgetLibraryType() != projectLibrary; }))
        << "the library shows " << library->VgetLibraryType();
    auto* close = schematic->VgetTitleBar()->VgetButton(VTitleBarButtonType::close);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(vclickOnScreenUntil(*close, [&] { return !schematic->isVisible(); }));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return library->VgetLibraryType() == projectLibrary; }))
        << "the library shows " << library->VgetLibraryType();
}

TEST_F(TenoroStartedDisplay, LabelsDraggedFromTheLibraryOntoAControlPageLeaveNoImageBehind)
{
    // Under a window manager, a Label leaf dragged from the library onto a touch panel's page: once the label has
    // landed, the screen shows the console as it paints itself. The drag's image, a window of its own that fades
    // out after the drop, once stayed on the page where it was let go until something repainted there.
    if (!vhasXdotool())
        GTEST_SKIP() << "needs xdotool";
    VScopedPointer pointer;
    auto* block = vstartWithOneProcessor();
    ASSERT_NE(block, nullptr);
    auto& console = *startedWindow->getMainComponent();
    auto* projectPanel = console.VgetProjectEditorPanel();
    auto* editor = projectPanel->VgetEditor();
    ASSERT_TRUE(vwaitForWindowOnScreen(*startedWindow));

    // A touch panel in the project, its page open in the panel editor.
    VDragAndDropData::Ptr data = new VDragAndDropData(VDragAndDropData::deviceDefinitionKind);
    data->VsetPayload(const_cast<VObjectDefinition*>(VDefinitionLibraryManager::VgetInstance().VgetDefinition(vtouchPanelID)));
    dynamic_cast<juce::DragAndDropTarget*>(editor)->itemDropped({ juce::var(data.get()), nullptr, { 400, 300 } });
    VGUIComponent* touch = nullptr;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        for (int32_t index = 0; auto* child = editor->VgetNextChild(index);)
            if (auto* shown = dynamic_cast<VDeviceGUIComponent*>(child); shown != nullptr && shown != block)
                touch = shown;
        return touch != nullptr;
    }));
    editor->VopenComponentEditor(touch);
    std::vector<VControlPanelEditor*> pages;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        pages.clear();
        vcollectShown(*projectPanel, pages);
        return !pages.empty();
    }));
    auto* page = pages.front();
    auto* container = dynamic_cast<VBaseContainer*>(page->VgetModelContainer());
    ASSERT_NE(container, nullptr);
    const auto labels = [&] {
        int count = 0;
        for (int32_t index = 0; auto* child = container->VgetNextChild(index);)
            count += child->VgetDefinitionID() == 112100 ? 1 : 0;
        return count;
    };

    // The library offers the page's items; its Label leaf.
    auto* library = VComponentSelectionPanel::getInstance().VgetLibraryDisplay();
    ASSERT_NE(library, nullptr);
    auto* tree = dynamic_cast<juce::TreeView*>(library->findChildWithID("libraryTree"));
    ASSERT_NE(tree, nullptr);
    VTreeLeafItem* labelLeaf = nullptr;
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        std::function<void(juce::TreeViewItem&)> find = [&](juce::TreeViewItem& item) {
            for (int index = 0; index < item.getNumSubItems(); ++index)
                if (auto* leaf = dynamic_cast<VTreeLeafItem*>(item.getSubItem(index));
                    leaf != nullptr && leaf->VgetDefinition() != nullptr && leaf->VgetDefinition()->VgetID() == 112100)
                    labelLeaf = leaf;
                else
                    find(*item.getSubItem(index));
        };
        if (tree->getRootItem() != nullptr)
            find(*tree->getRootItem());
        return labelLeaf != nullptr && library->isShowing();
    })) << "the library offers a Label";

    const auto onScreenAsPainted = [&] {
        const auto shown = vgrabScreenArea(startedWindow->getScreenBounds());
        const auto painted = startedWindow->createComponentSnapshot(startedWindow->getLocalBounds(), true)
                                 .convertedToFormat(juce::Image::RGB);
        return vcountDifferingPixels(shown, painted);
    };
    for (int drop = 0; drop < 3; ++drop)
    {
        SCOPED_TRACE(drop);
        const auto row = labelLeaf->getItemPosition(true);
        const auto leafAt = tree->getScreenPosition() + juce::Point<int>(row.getX() + 30, row.getCentreY());
        const auto before = labels();
        ASSERT_TRUE(vdragOnScreen(leafAt, page->getScreenPosition() + juce::Point<int>(30 + 40 * drop, 40 + 50 * drop)));
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return labels() == before + 1; }, 10000)) << "the label landed";
        int differing = 0;
        EXPECT_TRUE(vrunMessageLoopUntil([&] { return (differing = onScreenAsPainted()) == 0; }, 10000))
            << differing << " pixels on the screen are not what the console paints";
    }
}

TEST_F(TenoroStartedDisplay, AMenuItemChosenOverTheLibraryLeavesNoMenuBehind)
{
    // Under a window manager, the View menu opened over the project view's library and its Project View chosen
    // (the view already shown): the screen shows the console as it paints itself. The chosen item once stayed
    // painted over the library's header until something repainted there.
    if (!vhasXdotool())
        GTEST_SKIP() << "needs xdotool";
    VScopedPointer pointer;
    auto* block = vstartWithOneProcessor();
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(vwaitForWindowOnScreen(*startedWindow));
    auto& console = *startedWindow->getMainComponent();
    auto* library = VComponentSelectionPanel::getInstance().VgetLibraryDisplay();
    ASSERT_TRUE(library != nullptr && library->isShowing());
    auto* menuBar = startedWindow->getMenuBarComponent();
    ASSERT_NE(menuBar, nullptr);

    // The View menu's name, laid out from the left as the look and feel makes each name.
    constexpr int viewMenu = 3;
    const auto names = console.getMenuBarNames();
    auto& lookAndFeel = menuBar->getLookAndFeel();
    int left = 0;
    for (int index = 0; index < viewMenu; ++index)
        left += lookAndFeel.getMenuBarItemWidth(*dynamic_cast<juce::MenuBarComponent*>(menuBar), index, names[index]);
    const auto viewAt = menuBar->localPointToGlobal(juce::Point<int>(
        left + lookAndFeel.getMenuBarItemWidth(*dynamic_cast<juce::MenuBarComponent*>(menuBar), viewMenu, names[viewMenu]) / 2,
        menuBar->getHeight() / 2));
    juce::Component* popup = nullptr;
    for (int attempt = 0; attempt < 3 && popup == nullptr; ++attempt)
    {
        ASSERT_TRUE(vrunXdotool({ "mousemove", juce::String(viewAt.x), juce::String(viewAt.y), "sleep", "0.15", "click", "1" }));
        vrunMessageLoopUntil([] { return vopenMenuWindow() != nullptr; }, 3000);
        popup = vsettledMenuWindow(20);
    }
    ASSERT_NE(popup, nullptr) << "the View menu opened";
    ASSERT_TRUE(popup->getScreenBounds().intersects(library->getScreenBounds())) << "the menu lies over the library";
    std::vector<juce::Component*> items;
    for (auto* child : popup->getChildren())
        if (child->isVisible() && child->getHeight() > 0)
            items.push_back(child);
    ASSERT_EQ(items.size(), 3u);
    // The item clicked once it has seen the pointer come in (a menu takes a click only on the item it highlights),
    // and again only while the menu is still open: on a loaded machine the motion comes late.
    juce::Component::SafePointer<juce::Component> projectViewItem(items[2]);
    for (int attempt = 0; attempt < 3 && vopenMenuWindow() != nullptr && projectViewItem != nullptr; ++attempt)
    {
        const auto projectViewAt = projectViewItem->getScreenBounds().getCentre();
        ASSERT_TRUE(vrunXdotool({ "mousemove", juce::String(projectViewAt.x), juce::String(projectViewAt.y) }));
        vrunMessageLoopUntil([&] { return projectViewItem == nullptr || projectViewItem->isMouseOver(); }, 10000);
        if (projectViewItem == nullptr)
            break;
        ASSERT_TRUE(vrunXdotool({ "click", "1" }));
        vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; }, 10000);
    }
    // The menu gone and its fade over: what the screen shows from then on stays.
    ASSERT_TRUE(vrunMessageLoopUntil([] {
        return vopenMenuWindow() == nullptr && !juce::Desktop::getInstance().getAnimator().isAnimating();
    }));
    EXPECT_TRUE(library->isShowing());

    int differing = 0;
    EXPECT_TRUE(vrunMessageLoopUntil([&] {
        const auto shown = vgrabScreenArea(startedWindow->getScreenBounds());
        const auto painted = startedWindow->createComponentSnapshot(startedWindow->getLocalBounds(), true)
                                 .convertedToFormat(juce::Image::RGB);
        return (differing = vcountDifferingPixels(shown, painted)) == 0;
    }, 10000)) << differing << " pixels on the screen are not what the console paints";
}
