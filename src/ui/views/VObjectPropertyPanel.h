#pragma once

#include "ui/views/VSidePanelFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VBaseEditor;
class VGUIIO;
class VGUILink;
class VGUISizableComponent;
class VUndoableContainer;

/** What the property panel shows and hands the editors' selection to: the property sheet. Each call replaces
    what the sheet shows by the rows of the given objects (the selected views, wires or pins, or the editor's
    document when nothing is selected), with the container that records the sheet's edits (null when it records
    none), whether editing is allowed and whether the display is editable. */
class VObjectPropertySheet
{
public:
    virtual ~VObjectPropertySheet() = default;

    virtual void VsetSelectedComponents(VUndoableContainer* container, const juce::Array<VGUISizableComponent*>& views,
                                        bool editingAllowed, bool displayEditable) = 0;
    virtual void VsetSelectedLinks(VUndoableContainer* container, const juce::Array<VGUILink*>& wires,
                                   bool editingAllowed, bool displayEditable) = 0;
    virtual void VsetSelectedIOPoints(VUndoableContainer* container, const juce::Array<VGUIIO*>& pins,
                                      bool editingAllowed, bool displayEditable) = 0;
    virtual void VsetContainer(VUndoableContainer* container, VBaseEditor* editor, bool editingAllowed,
                               bool displayEditable) = 0;
    /** The room the panel gives the sheet, in pixels. */
    virtual void VsetViewSize(int32_t width, int32_t height) = 0;
    /** The component the panel scrolls. */
    virtual juce::Component& VgetSheetComponent() = 0;
};

/** The side panel on the right of the main window that holds the one property sheet of the process, in a
    scrolling window under its title line whose vertical scroll bar is 12 px wide: it tells the sheet its size on
    every resize and passes the editors' selection on to it (nothing while it has no sheet). Its frame collapses it
    and shows the ONLINE notice; it tells its resize listeners with reason 1.

    One instance for the process (getInstance), made on first use by the editors and deleted at shutdown; it owns
    its sheet. Message thread only. */
class VObjectPropertyPanel : public VSidePanelFrame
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
                                bool editingAllowed, bool displayEditable);
    void VsetSelectedLinks(VUndoableContainer* container, const juce::Array<VGUILink*>& wires, bool editingAllowed,
                           bool displayEditable);
    void VsetSelectedIOPoints(VUndoableContainer* container, const juce::Array<VGUIIO*>& pins, bool editingAllowed,
                              bool displayEditable);
    void VsetContainer(VUndoableContainer* container, VBaseEditor* editor, bool editingAllowed, bool displayEditable);

    const juce::Viewport& VgetScrollWindow() const noexcept { return scrollWindow; }

private:
    VObjectPropertyPanel();

    void VlayoutContent() override;

    juce::Viewport scrollWindow;
    std::unique_ptr<VObjectPropertySheet> propertySheet;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VObjectPropertyPanel)
};
