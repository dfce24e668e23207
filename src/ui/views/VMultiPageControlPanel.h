#pragma once

#include "ui/editors/VControlPanelPageChangeListener.h"
#include "ui/kit/VTopLevelPanelResizeListener.h"
#include "ui/views/VControlPanel.h"

#include <cstdint>
#include <memory>
#include <vector>

class VBaseObject;

/** A child panel of an editor panel that shows one of a device's run-time control pages and switches between
    them when a page button on the shown page names another page. In ONLINE mode every page is bound to the
    panel's device.

    Owned by its editor panel; it owns the page displays handed to VsetPages and observes their pages and the
    editor they were built for. Message thread only. */
class VMultiPageControlPanel : public VControlPanel,
                               public VControlPanelPageChangeListener,
                               public VTopLevelPanelResizeListener
{
public:
    explicit VMultiPageControlPanel(VBaseTitleBarPanel* parentPanel);
    ~VMultiPageControlPanel() override;

    /** Takes the displays (and their names, in the same order) in place of the pages held, and shows page 0.
        The shown page is let go before the old pages are deleted. */
    void VsetPages(VBaseObject* editorRef, juce::Array<VBaseObject*>& displays, const juce::StringArray& names);
    /** Shows the page; a number outside the pages only logs. */
    void vchangePage(int page);
    /** Every parameter identity of every control on the pages takes the device's COMP_ID. */
    void VsetControlsDevicePermID(int compId);

    int VgetCurrentPage() const noexcept { return currentPage; }
    int VgetPageCount() const noexcept { return static_cast<int>(pages.size()); }
    VBaseObject* VgetPage(int index) const;
    const juce::StringArray& VgetPageNames() const noexcept { return pageNames; }

    /** The first page of that name, letter case ignored; an unknown name changes nothing. */
    void VcontrolPanelPageChanged(const juce::String& pageName) override;
    void VtopLevelPanelResized(int32_t reason) override;

    void VsetDisplayMode(int mode, uint64_t deviceID, VDeviceGenericParameterID* deviceParameters) override;
    void VsetZoom(float zoom) override;
    void VactivatePanel(VBaseTitleBarPanel* panel) override;
    void resized() override;

private:
    void vdeletePages();
    template <typename Call>
    void vforEachPage(Call&& call) const;

    int currentPage = -1;
    VBaseObject* editorRef = nullptr;
    std::vector<std::unique_ptr<VBaseObject>> pages;
    juce::StringArray pageNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VMultiPageControlPanel)
};
