// The run-time control panels: the page fitted to the panel, the SCALE it stores in design mode, the pages of a
// device switched by number, by name and by a page button, and the editor panel opening module parameter,
// preamplifier and device control panels.

#include "compiler/VDSPComponentEditingAttributes.h"
#include "compiler/VDSPIOModuleComponent.h"
#include "compiler/VDSPModuleComponent.h"
#include "model/VContainerEditingAttributes.h"
#include "model/VExpandableControlPanelContainer.h"
#include "model/VPropertyID.h"
#include "model/VUndoableContainer.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VControlDisplay.h"
#include "ui/editors/VPanelPageTestSupport.h"
#include "ui/kit/VTitleBar.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/panels/VGUIDrawingPageButtonComponent.h"
#include "ui/views/VControlPanel.h"
#include "ui/views/VEditorPanel.h"
#include "ui/views/VEditorPanelGeometry.h"
#include "ui/views/VMultiPageControlPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** A device-like container whose control pages are the pages it was given. */
struct VPagedDevice : VUndoableContainer
{
    bool VcreateObjectControlPanel(VBaseObject*, juce::Array<VBaseObject*>& displays, juce::StringArray& names) override
    {
        for (auto& page : pages)
            displays.add(new VControlDisplay(page.get()));
        names = pageNames;
        return ! pages.empty();
    }
    std::vector<std::unique_ptr<VControlPanelContainer>> pages;
    juce::StringArray pageNames;
};

class VControlPanelTest : public VPanelPageTest
{
protected:
    void SetUp() override
    {
        VPanelPageTest::SetUp();
        editorPage.VstoreContainerSize(1000, 800);
        host.setSize(1204, 1000);
        host.addAndMakeVisible(editorPanel);
        editorPanel.VsetPanelBounds(0, 0, 1200, 1000);
        editorPanel.VsetEditor(std::make_unique<VBaseEditor>(&editorPage));
    }

    /** A module of the definition at (x, y) of the schematic, of two channels where it has channels. */
    static std::unique_ptr<VDSPModuleComponent> vmakeModule(const char* definitionName, uint16_t compID, int x, int y)
    {
        const auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(juce::String(definitionName));
        if (definition == nullptr)
            return nullptr;
        auto module = vcreateObjectAs<VDSPModuleComponent>(definition->VgetID(), nullptr);
        if (module == nullptr)
            return nullptr;
        module->VsetCompID(compID);
        module->VsetPosition(x, y);
        module->VsetName(juce::String(definitionName) + " block");
        if (module->VgetNumIn() > 0)
            module->VsetNumIn(2);
        if (module->VgetNumOut() > 0)
            module->VsetNumOut(2);
        module->VreConstructIOPointsFromDefinition();
        module->VregenerateCurrentValues();
        return module;
    }

    /** A panel of those pages, named "One", "Two", "Three" by default, the first with a page button to "three". */
    void vfillPages(VMultiPageControlPanel& panel, int count = 3)
    {
        juce::Array<VBaseObject*> displays;
        const juce::StringArray allNames { "One", "Two", "Three" };
        juce::StringArray names;
        for (int index = 0; index < count; ++index)
        {
            pages.push_back(vmakePage(supporting.get(), 400 + 100 * index, 300));
            displays.add(new VControlDisplay(pages.back().get()));
            names.add(allNames[index]);
        }
        panel.VsetPages(nullptr, displays, names);
    }

    VUndoableContainer editorPage;
    juce::Component host;
    VEditorPanel editorPanel { nullptr, 0 };
    std::vector<std::unique_ptr<VControlPanelContainer>> pages;
};
} // namespace

TEST(VControlPanelGeometryTest, ThePageFitsThePanelBetween03And10)
{
    const struct
    {
        int panelW, panelH, pageW, pageH;
        float zoom;
    } cases[] = {
        { 200, 300, 400, 300, 0.5f }, { 100, 60, 400, 300, 0.3f }, { 900, 900, 400, 300, 1.0f },
        { 400, 150, 400, 300, 0.5f }, // the tighter side rules
        { 200, 300, 0, 300, 1.0f },   { 200, 300, 400, 0, 1.0f }, // a page without a size is not divided by
    };
    for (const auto& row : cases)
        EXPECT_FLOAT_EQ(VfitControlPageZoom(row.panelW, row.panelH, row.pageW, row.pageH), row.zoom)
            << row.panelW << "x" << row.panelH << " over " << row.pageW << "x" << row.pageH;
}

TEST_F(VControlPanelTest, AModulePanelOpensAtZoom08AndStoresAFitZoomOnlyInDesignMode)
{
    auto module = vmakeModule("AGC____0", 21, 100, 50);
    ASSERT_NE(module, nullptr);
    editorPanel.VeditDSPParameterRequest(21, module.get());
    auto* panel = editorPanel.VgetModuleParameterPanel(21);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->VgetDisplay(), nullptr);
    EXPECT_EQ(panel->getParentComponent(), &editorPanel);
    EXPECT_EQ(panel->VgetTitleBar()->VgetTitle(), "AGC____0 block");
    EXPECT_EQ(editorPanel.VgetOpenSubPanelCount(), 1);

    const auto* page = panel->VgetDisplay()->VgetModelContainer();
    ASSERT_NE(page, nullptr);
    const int pageW = page->VgetContainerWidth(), pageH = page->VgetContainerHeight();
    ASSERT_GT(pageW, 0);
    auto* attributes = module->VgetEditingAttributes();
    ASSERT_NE(attributes, nullptr);
    // W x 0.8 + 4 by H x 0.8 + 27, 30 px right of and below the block.
    const juce::Rectangle<int> first { 130, 80, static_cast<int>(pageW * 0.8 + 4), static_cast<int>(pageH * 0.8 + 27) };
    EXPECT_EQ(panel->VgetNormalBounds(), first);
    EXPECT_EQ(juce::Rectangle<int>(attributes->VgetEditX(), attributes->VgetEditY(), attributes->VgetEditWidth(),
                                   attributes->VgetEditHeight()),
              first);
    EXPECT_NEAR(attributes->VgetEditScale(), 0.8, 0.001);

    // The second request shows the same panel.
    editorPanel.VeditDSPParameterRequest(21, module.get());
    EXPECT_EQ(editorPanel.VgetModuleParameterPanel(21), panel);
    EXPECT_EQ(editorPanel.VgetOpenSubPanelCount(), 2);

    // Design mode: a resize whose fit zoom differs stores it and marks the page's expanded items modified.
    const auto modifiedItems = [page] {
        int count = 0;
        for (int32_t index = 0; auto* child = page->VgetNextChild(index);)
            if (auto* item = dynamic_cast<VComponent*>(child); item != nullptr && item->VisModified())
                ++count;
        return count;
    };
    for (int32_t index = 0; auto* child = page->VgetNextChild(index);)
        if (auto* item = dynamic_cast<VComponent*>(child))
            item->VsetModified(false);
    ASSERT_EQ(modifiedItems(), 0);
    panel->VsetPanelBounds(130, 80, pageW / 2, pageH);
    const float fit = VfitControlPageZoom(panel->getWidth(), panel->getHeight(), pageW, pageH);
    EXPECT_NEAR(panel->VgetTitleBar()->VgetZoom(), fit, 0.001);
    EXPECT_NEAR(attributes->VgetEditScale(), fit, 0.001);
    EXPECT_GT(modifiedItems(), 0);

    // ONLINE: the page is refitted but nothing is stored.
    editorPanel.VsetDisplayMode(1, 0x0A000001, nullptr);
    panel->VsetPanelBounds(130, 80, pageW + 4, pageH + 27);
    EXPECT_NEAR(panel->VgetTitleBar()->VgetZoom(), 1.0, 0.001);
    EXPECT_NEAR(attributes->VgetEditScale(), fit, 0.001);

    editorPanel.VeditComponentRemoveRequest(21);
    EXPECT_EQ(editorPanel.VgetModuleParameterPanel(21), nullptr);
}

TEST_F(VControlPanelTest, ThePreamplifierPanelOpensAtTheOriginAndKeepsNoPlace)
{
    constexpr int32_t audioInputID = 3;
    auto input = vcreateObjectAs<VDSPIOModuleComponent>(audioInputID, nullptr);
    auto hardware = vmakeModule("ANALOG_0", 31, 300, 300);
    auto cpu = vmakeModule("CPU____0", 32, 400, 300);
    ASSERT_TRUE(input != nullptr && hardware != nullptr && cpu != nullptr);
    input->VsetCompID(30);

    // Without all three modules, or without a page of that name, nothing opens.
    editorPanel.VeditDSPMicPreParameterRequest(31, "Castorin_08HW", input.get(), hardware.get(), nullptr);
    editorPanel.VeditDSPMicPreParameterRequest(31, "No_Such_Page", input.get(), hardware.get(), cpu.get());
    EXPECT_EQ(editorPanel.VgetModuleParameterPanel(31), nullptr);
    EXPECT_EQ(editorPanel.VgetOpenSubPanelCount(), 0);

    editorPanel.VeditDSPMicPreParameterRequest(31, "Castorin_08HW", input.get(), hardware.get(), cpu.get());
    auto* panel = editorPanel.VgetModuleParameterPanel(31);
    ASSERT_NE(panel, nullptr);
    const auto* page = panel->VgetDisplay()->VgetModelContainer();
    EXPECT_EQ(panel->VgetNormalBounds(),
              juce::Rectangle<int>(0, 0, page->VgetContainerWidth() + 4, page->VgetContainerHeight() + 17));
    EXPECT_EQ(panel->VgetTitleBar()->VgetTitle(), "Mic/Line Pre Control Panel");
    EXPECT_EQ(hardware->VgetEditingAttributes()->VgetEditWidth(), 0);
}

TEST_F(VControlPanelTest, PagesChangeByNumberByNameInAnyCaseAndByAPageButton)
{
    VMultiPageControlPanel panel(nullptr);
    host.addAndMakeVisible(panel);
    panel.VsetPanelBounds(0, 0, 600, 400);
    EXPECT_EQ(panel.VgetCurrentPage(), -1);
    pages.push_back(vmakePage(supporting.get(), 400, 300));
    auto* button = vaddItem(*pages.back(), pageButtonID, { 10, 10, 120, 40 });
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->VsetPropertyValue(vpropertyScreenName, "three"));
    juce::Array<VBaseObject*> displays { new VControlDisplay(pages.back().get()) };
    for (int index = 1; index < 3; ++index)
    {
        pages.push_back(vmakePage(supporting.get(), 400 + 100 * index, 300));
        displays.add(new VControlDisplay(pages.back().get()));
    }
    panel.VsetPages(nullptr, displays, { "One", "Two", "Three" });
    ASSERT_EQ(panel.VgetPageCount(), 3);
    EXPECT_EQ(panel.VgetCurrentPage(), 0);
    EXPECT_EQ(panel.VgetDisplay(), panel.VgetPage(0));

    for (const int invalid : { -1, 3 })
    {
        panel.vchangePage(invalid);
        EXPECT_EQ(panel.VgetCurrentPage(), 0) << invalid;
        EXPECT_EQ(panel.VgetDisplay(), panel.VgetPage(0)) << invalid;
    }
    panel.VcontrolPanelPageChanged("tWO");
    EXPECT_EQ(panel.VgetCurrentPage(), 1);
    EXPECT_EQ(panel.VgetDisplay(), panel.VgetPage(1));
    panel.VcontrolPanelPageChanged("Four");
    EXPECT_EQ(panel.VgetCurrentPage(), 1);

    // Page 0's button names page "Three" in other letters.
    panel.vchangePage(0);
    auto* shown = panel.VgetDisplay();
    VGUIDrawingPageButtonComponent* view = nullptr;
    for (int32_t index = 0; auto* child = shown->VgetNextChild(index);)
        if (auto* found = dynamic_cast<VGUIDrawingPageButtonComponent*>(child))
            view = found;
    ASSERT_NE(view, nullptr);
    view->mouseDown(vmouseAt(*view, { 20, 20 }, vleft));
    view->mouseUp(vmouseAt(*view, { 20, 20 }, vleft));
    EXPECT_EQ(panel.VgetCurrentPage(), 2);
    EXPECT_EQ(panel.VgetDisplay(), panel.VgetPage(2));
    EXPECT_EQ(panel.VgetDisplay()->getParentComponent(), panel.VgetContent());

    // New pages replace the old ones while one of them is shown.
    vfillPages(panel, 2);
    EXPECT_EQ(panel.VgetPageCount(), 2);
    EXPECT_EQ(panel.VgetCurrentPage(), 0);
    EXPECT_EQ(panel.VgetDisplay(), panel.VgetPage(0));
    EXPECT_EQ(panel.VgetContent()->getNumChildComponents(), 1);
}

TEST_F(VControlPanelTest, EveryPageIsBoundToTheDeviceAndItsControlsTakeTheDevicePermID)
{
    VMultiPageControlPanel panel(nullptr);
    host.addAndMakeVisible(panel);
    panel.VsetPanelBounds(0, 0, 600, 400);
    juce::Array<VBaseObject*> displays;
    std::vector<VControlBaseComponent*> dials;
    for (int index = 0; index < 2; ++index)
    {
        pages.push_back(vmakePage(supporting.get(), 400, 300));
        auto* dial = vaddItem<VControlBaseComponent>(*pages.back(), dialID, { 0, 0, 100, 60 });
        ASSERT_NE(dial, nullptr);
        vaddIdentity(*dial, 0x0A000001);
        dials.push_back(dial);
        displays.add(new VControlDisplay(pages.back().get()));
    }
    panel.VsetPages(nullptr, displays, { "A", "B" });
    panel.VsetControlsDevicePermID(77);
    for (auto* dial : dials)
        EXPECT_EQ(dial->VgetParameterIDs().getFirst()->VgetDevicePermID(), 77);

    panel.VsetDisplayMode(1, 0x0A000001, nullptr);
    for (auto* dial : dials)
        EXPECT_TRUE(dial->VisOnlineMode()) << "page of dial " << (dial == dials[0] ? 0 : 1);
    panel.VsetDisplayMode(0, 0x0A000001, nullptr);
    for (auto* dial : dials)
        EXPECT_FALSE(dial->VisOnlineMode());
}

TEST_F(VControlPanelTest, ADeviceControlPanelOpensOverItsFirstPageAndShowsAllItsPages)
{
    VPagedDevice device;
    device.VsetName("Stage rack");
    device.VsetPosition(20, 40);
    device.VsetCompID(9);

    // A device without control pages gets no panel.
    editorPanel.VeditDeviceControlContainerRequest(9, &device);
    EXPECT_EQ(editorPanel.VgetDeviceControlPanel(9), nullptr);
    EXPECT_EQ(editorPanel.VgetOpenSubPanelCount(), 0);

    device.pages.push_back(vmakePage(supporting.get(), 500, 300));
    device.pages.push_back(vmakePage(supporting.get(), 200, 200));
    device.pageNames = { "Main", "Zones" };
    editorPanel.VeditDeviceControlContainerRequest(9, &device);
    auto* panel = editorPanel.VgetDeviceControlPanel(9);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->VgetPageCount(), 2);
    EXPECT_EQ(panel->VgetCurrentPage(), 0);
    EXPECT_EQ(panel->VgetTitleBar()->VgetTitle(), "Stage rack");
    EXPECT_EQ(panel->VgetNormalBounds(), juce::Rectangle<int>(50, 70, 404, 267));
    EXPECT_NEAR(device.VgetEditingAttributes()->VgetEditScale(), 0.8, 0.001);

    editorPanel.VeditDeviceControlContainerRequest(9, &device);
    EXPECT_EQ(editorPanel.VgetDeviceControlPanel(9), panel);
    editorPanel.VtileSubPanels(); // one panel counted twice: two tiles, the one panel in the first
    EXPECT_TRUE(panel->VisTiled());
    editorPanel.VeditDeviceControlContainerCloseRequest(9, &device);
    EXPECT_EQ(editorPanel.VgetDeviceControlPanel(9), nullptr);
}
