#pragma once

#include "boxes/VModalDialogResultListener.h"
#include "ui/editors/VPageSelectionDisplay.h"
#include "ui/editors/VPageSelectionDisplayListener.h"
#include "ui/kit/VTopLevelPanelResizeListener.h"
#include "ui/views/VEditorPanel.h"

#include <memory>
#include <vector>

class VBaseObject;

/** The editing panel of a device of several control pages: one page at a time in the editor area, and on the
    left the page list from which the user picks, adds, renames, deletes, reorders and resizes the pages. It
    keeps one editor per page, in page order, and swaps the shown one when another page is picked. Names and
    sizes are asked for with the text-input and page-size dialogs, whose answers come back by dialog id.

    Owned by the editor panel that opened the device; it owns the page editors and observes the device and the
    editor the device was opened in. Message thread only. */
class VMultiPageEditorPanel : public VEditorPanel,
                              public VPageSelectionDisplayListener,
                              public VTopLevelPanelResizeListener,
                              public VModalDialogResultListener
{
public:
    static constexpr int32_t renameDialogId = 100;
    static constexpr int32_t resizeDialogId = 101;
    static constexpr int32_t addDialogId = 102;
    static constexpr int collapsedPageListWidth = 20;

    explicit VMultiPageEditorPanel(VBaseTitleBarPanel* parentPanel);
    ~VMultiPageEditorPanel() override;

    /** Takes the page editors over (in page order) in place of those held, the shown one let go first; rebuilds
        them, fills the page list from the device and selects the first page, which shows it. */
    void VsetPages(VBaseObject* editorOfParent, juce::Array<VBaseObject*>& editors, VBaseContainer* device);
    /** The page's editor in the editor area, scaled by the stored SCALE; an index outside shows nothing. */
    void VshowPage(int index);
    void VhideCurrentPage();
    void VrefreshPageList();

    int VgetCurrentPage() const noexcept { return currentPage; }
    int VgetPageEditorCount() const noexcept { return static_cast<int>(pageEditors.size()); }
    VBaseEditor* VgetPageEditor(int index) const;
    VPageSelectionDisplay& VgetPageList() noexcept { return pageList; }
    int VgetExpandedPageListWidth() const noexcept { return expandedPageListWidth; }

    // --- the page list ---------------------------------------------------------------------------------------
    void VpageSelected(int32_t index, VBaseObject* page) override;
    void VaddPageRequested() override;
    void VrenamePageRequested() override;
    void VdeletePageRequested() override;
    void VresizePanelRequested() override;
    /** The dragged page (not the shown one) moves to the insertion index. */
    void VpageDropped(int32_t insertIndex, VBaseObject* page) override;
    void VtopLevelPanelResized(int32_t reason) override;

    void VmodalDialogResultCallback(int32_t dialogId, int32_t result) override;

    void VsetDisplayMode(int mode, uint64_t deviceID, VDeviceGenericParameterID* deviceParameters) override;
    void resized() override;

private:
    /** The shown page's editor and its page, when there is a page shown. */
    VBaseEditor* vcurrentEditor() const;
    VBaseContainer* vcurrentPage() const;
    /** The name to use for a wanted one: empty names are refused (message 118); a name in use is replaced by the
        suggested unique one when the user agrees (message 121). Empty when nothing is to be done. */
    juce::String vagreedName(const juce::String& wanted) const;
    void vrenameCurrentPage();
    void vaddPage();
    void vresizePages();
    /** Takes a page made for the device back off it when no editor could be made for it. */
    void vremoveUnshownPage(VBaseObject* made);
    void vaskForName(const juce::String& text, int32_t dialogId);
    /** Closes the sub-panels opened for the page's components. */
    void vcloseSubPanelsOf(const VBaseContainer& page);

    VPageSelectionDisplay pageList;
    int expandedPageListWidth = 140;
    bool pageListCollapsed = false;
    VBaseContainer* pageDevice = nullptr;
    int currentPage = -1;
    VBaseObject* parentEditor = nullptr;
    std::vector<std::unique_ptr<VBaseEditor>> pageEditors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VMultiPageEditorPanel)
};
