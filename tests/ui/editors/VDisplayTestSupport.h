#pragma once

#include "model/VNamedComponent.h"
#include "model/VUndoableContainer.h"
#include "ui/editors/VSelectableDisplay.h"
#include "ui/editors/VSelectableDisplayListener.h"
#include "ui/editors/VTestBlockViews.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VSharedGUIResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

/** Records what a display tells its selection listeners. */
class VRecordingSelectionListener : public VSelectableDisplayListener
{
public:
    void VdisplaySelectionChanged(VSelectableDisplay* display) override { selectionChanges.push_back(display); }
    void VdisplayPresetChanged(int32_t presetId) override { presetChanges.push_back(presetId); }

    std::vector<VSelectableDisplay*> selectionChanges;
    std::vector<int32_t> presetChanges;
};

/** The test blocks and their views registered with the process's factory while a test runs; a page (an undoable
    container) and its blocks. */
class VDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vloadSharedGUIResources();
        vregisterTestBlockClasses(VObjectFactory::VgetInstance(), true);
        page = std::make_unique<VUndoableContainer>();
        page->VstoreContainerSize(400, 300);
    }

    void TearDown() override
    {
        shown.reset();
        page.reset();
        vregisterTestBlockClasses(VObjectFactory::VgetInstance(), false);
        EXPECT_EQ(VTestBlockView::alive, 0) << "every view went with its display";
        EXPECT_EQ(VTestNotAView::alive, 0);
    }

    /** A display of the page with its views, told to the test's selection listener. */
    VSelectableDisplay& vshowPage()
    {
        shown = std::make_unique<VSelectableDisplay>(page.get());
        shown->VrebuildFromModel();
        shown->VaddSelectableDisplayListener(&listener);
        return *shown;
    }

    /** A block of the page at these bounds, made by the factory; an order of -1 takes the next. */
    VNamedComponent* vaddBlock(juce::Rectangle<int32_t> bounds, int32_t order = -1, int32_t typeID = vtestViewedBlockID)
    {
        auto block = vcreateObjectAs<VNamedComponent>(typeID, nullptr);
        if (block == nullptr)
            return nullptr;
        block->VsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        block->VsetDisplayOrder(order);
        if (! page->VaddChild(block.get()))
            return nullptr;
        return block.release();
    }

    /** The display's view of the block, or null. */
    static VGUISizableComponent* vviewOf(const VSelectableDisplay& display, const VComponent* model)
    {
        for (int32_t index = 0; auto* child = display.VgetNextChild(index);)
            if (auto* view = dynamic_cast<VGUISizableComponent*>(child); view != nullptr && view->VgetDataModel() == model)
                return view;
        return nullptr;
    }

    /** The models of the display's child components that are views, from the bottom to the top. */
    static std::vector<VComponent*> vmodelsBottomToTop(const VSelectableDisplay& display)
    {
        std::vector<VComponent*> models;
        for (auto* component : display.getChildren())
            if (auto* view = dynamic_cast<VGUISizableComponent*>(component))
                models.push_back(view->VgetDataModel());
        return models;
    }

    static std::vector<VComponent*> vselectedModels(const VSelectableDisplay& display)
    {
        std::vector<VComponent*> models;
        for (auto* view : display.VgetSelectedComponents())
            models.push_back(view->VgetDataModel());
        return models;
    }

    std::unique_ptr<VUndoableContainer> page;
    VRecordingSelectionListener listener;
    std::unique_ptr<VSelectableDisplay> shown;
};
