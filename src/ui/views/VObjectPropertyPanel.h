#pragma once

#include "ui/editors/VEditorSidePanels.h"
#include "ui/editors/VObjectPropertySheet.h"
#include "ui/views/VSidePanelFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VBaseEditor;
class VGUIIO;
class VGUILink;
class VGUISizableComponent;
class VUndoableContainer;

/** The side panel on the right of the main window that holds the one property sheet of the process, in a
    scrolling window under its title line whose vertical scroll bar is 12 px wide: it tells the sheet its size on
    every resize and passes the editors' selection on to it (nothing while it has no sheet). Its frame collapses it
    and shows the ONLINE notice; it tells its resize listeners with reason 1.

    One instance for the process (getInstance), made on first use (the main window makes it as it starts) and
    deleted at shutdown; while it exists the editors reach it as their side panel (VEditorSidePanels). It owns
    its sheet. Message thread only. */
class VObjectPropertyPanel : public VSidePanelFrame, public VEditorSidePanels::PropertyPanel
{
public:
    static constexpr int32_t scrollBarWidth = 12;

    static VObjectPropertyPanel& getInstance();
    /** The instance when one has been made; never makes one. */
    static VObjectPropertyPanel* VgetInstanceWithoutCreating();
    static void VdeleteInstance();

    ~VObjectPropertyPanel() override;

    /** Takes the sheet over, replacing one held (null leaves the panel empty), and tells it its size. */
    void VsetPropertySheet(std::unique_ptr<VObjectPropertySheet> sheet);
    VObjectPropertySheet* VgetPropertySheet() const noexcept { return propertySheet.get(); }

    // Passed on to the sheet.
    void VsetSelectedComponents(VUndoableContainer* container, const juce::Array<VGUISizableComponent*>& views,
                                bool editingAllowed, bool displayEditable) override;
    void VsetSelectedLinks(VUndoableContainer* container, const juce::Array<VGUILink*>& wires, bool editingAllowed,
                           bool displayEditable) override;
    void VsetSelectedIOPoints(VUndoableContainer* container, const juce::Array<VGUIIO*>& pins, bool editingAllowed,
                              bool displayEditable) override;
    void VsetContainer(VUndoableContainer* container, VBaseEditor* editor, bool editingAllowed,
                       bool displayEditable) override;

    const juce::Viewport& VgetScrollWindow() const noexcept { return scrollWindow; }

private:
    VObjectPropertyPanel();

    void VlayoutContent() override;

    juce::Viewport scrollWindow;
    std::unique_ptr<VObjectPropertySheet> propertySheet;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VObjectPropertyPanel)
};
