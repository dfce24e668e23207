#pragma once

#include "ui/kit/VTreeItemListener.h"
#include "ui/kit/VDragAndDropContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VBaseContainer;
class VBaseObject;
class VPageSelectionDisplayListener;
class VRotatableLabel;
class VTopLevelPanelResizeListener;
class VTreeBranchItem;

/** Where the page list places its children in a list of width w and height h (t = w / 3): the tree, the
    resize border over the whole list, the two arrows at the top right, the title (before it is turned),
    Resize Panel across the top, then Add, Delete and Rename side by side below it. */
struct VPageSelectionLayout
{
    juce::Rectangle<int32_t> tree, resizeBorder, arrow, title, resizePanel, add, remove, rename;
};
VPageSelectionLayout vpageSelectionLayout(int32_t width, int32_t height);

/** The narrow side panel that lists the pages of a multi-page control panel while it is edited, with the page
    commands Add, Rename, Delete and Resize Panel. A click on a page name selects that page and a page name
    dragged up or down asks for the page to move; every command, selection and drop goes to the
    VPageSelectionDisplayListeners, which carry them out and fill the list again. The list collapses to a thin
    strip with a turned title and expands again, and its right edge is dragged between 100 and 250 pixels.

    Owned by the multi-page editor panel, which registers in both listener lists. The page container is observed,
    not owned. Message thread only. */
class VPageSelectionDisplay : public VTreeItemListener,
                              public juce::Component,
                              public juce::Button::Listener,
                              public VDragAndDropContainer
{
public:
    static constexpr int32_t minimumWidth = 100;
    static constexpr int32_t maximumWidth = 250;

    /** Expanded, design mode, no pages yet, every text button enabled. */
    VPageSelectionDisplay();
    ~VPageSelectionDisplay() override;

    /** The container's children in display order (ties in child order), one leaf per named page; the other
        children are skipped. Rename, Delete and Resize Panel are enabled when a page is listed. A null container
        changes nothing. */
    void VsetPageList(VBaseContainer* pages);

    /** Selects the page at the index alone, which tells the listeners as a click does; an index outside the
        list does nothing. */
    void VselectPage(int32_t index);

    /** 0 design, 1 ONLINE: Add is enabled in design mode only, the other three in design mode with pages; the
        buttons reach the listeners in design mode only, whatever their enabled state. */
    void VsetOnlineMode(int32_t mode);
    int32_t VgetDisplayMode() const noexcept { return displayMode; }

    /** Collapsed: the right arrow and the turned title only; expanded: the left arrow and the four buttons. The
        resize listeners are told (2). Nothing when the state stays. */
    void VsetCollapsed(bool collapsed);
    bool VisCollapsed() const noexcept { return collapsed; }

    /** Null and a listener held already are ignored. */
    void VaddPageSelectionListener(VPageSelectionDisplayListener* listener);
    void VremovePageSelectionListener(VPageSelectionDisplayListener* listener);
    void VaddResizeListener(VTopLevelPanelResizeListener* listener);
    void VremoveResizeListener(VTopLevelPanelResizeListener* listener);

    /** The leaves in list order, for the hosting panel and the tests. */
    int32_t VgetPageCount() const;
    VBaseObject* VgetPage(int32_t index) const;

    juce::TextButton& VgetAddButton() noexcept { return addButton; }
    juce::TextButton& VgetRenameButton() noexcept { return renameButton; }
    juce::TextButton& VgetDeleteButton() noexcept { return deleteButton; }
    juce::TextButton& VgetResizePanelButton() noexcept { return resizePanelButton; }
    juce::ImageButton& VgetCollapseButton() noexcept { return collapseButton; }
    juce::ImageButton& VgetExpandButton() noexcept { return expandButton; }
    VRotatableLabel& VgetTitle() noexcept { return *title; }
    juce::TreeView& VgetTree() noexcept { return tree; }
    juce::ComponentBoundsConstrainer& VgetConstrainer() noexcept { return constrainer; }

    // VTreeItemListener: passed on unchanged.
    void VtreeLeafItemSelected(int32_t rowNumber, VTreeLeafItem& leaf) override;
    void VtreeItemDropped(int32_t insertIndex, void* payload) override;

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    /** Add in design mode; the other three in design mode with pages. */
    void vupdateButtons(bool hasPages);
    void vtellResizeListeners();

    std::unique_ptr<VRotatableLabel> title;
    juce::ImageButton collapseButton;
    juce::ImageButton expandButton;
    juce::TextButton addButton;
    juce::TextButton renameButton;
    juce::TextButton deleteButton;
    juce::TextButton resizePanelButton;
    juce::TreeView tree;
    std::unique_ptr<VTreeBranchItem> root;
    juce::ComponentBoundsConstrainer constrainer;
    std::unique_ptr<juce::ResizableBorderComponent> resizeBorder;

    int32_t displayMode = 0;
    bool collapsed = false;
    juce::ListenerList<VPageSelectionDisplayListener> pageListeners;
    juce::ListenerList<VTopLevelPanelResizeListener> resizeListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VPageSelectionDisplay)
};
