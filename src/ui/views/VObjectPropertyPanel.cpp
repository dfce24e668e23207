#include "ui/views/VObjectPropertyPanel.h"

#include "core/lifetime/VSingletonHolder.h"
#include "ui/kit/VTopLevelPanelResizeListener.h"

namespace
{
// Goes with the console's dialogs: a component that only the editors reach, which are gone by then.
VSingletonHolder<VObjectPropertyPanel>& vholder()
{
    static VSingletonHolder<VObjectPropertyPanel> holder("VObjectPropertyPanel", VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VObjectPropertyPanel& VObjectPropertyPanel::getInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VObjectPropertyPanel>(new VObjectPropertyPanel()); });
}

VObjectPropertyPanel* VObjectPropertyPanel::VgetInstanceWithoutCreating()
{
    return vholder().VgetWithoutCreating();
}

void VObjectPropertyPanel::VdeleteInstance()
{
    vholder().VdeleteInstance();
}

namespace
{
constexpr int32_t titleTextId = 239; // "Object Property"
} // namespace

VObjectPropertyPanel::VObjectPropertyPanel()
    : VSidePanelFrame(Edge::right, VTopLevelPanelResizeListener::objectPropertyPanel, titleTextId)
{
    scrollWindow.setScrollBarsShown(true, false);
    scrollWindow.setScrollBarThickness(scrollBarWidth);
    VsetFrameContent(&scrollWindow);
    VEditorSidePanels::VregisterPropertyPanel(*this);
}

VObjectPropertyPanel::~VObjectPropertyPanel()
{
    VEditorSidePanels::VunregisterPropertyPanel(*this);
    scrollWindow.setViewedComponent(nullptr, false);
    VsetFrameContent(nullptr);
}

void VObjectPropertyPanel::VsetPropertySheet(std::unique_ptr<VObjectPropertySheet> sheet)
{
    scrollWindow.setViewedComponent(nullptr, false);
    propertySheet = std::move(sheet);
    if (propertySheet == nullptr)
        return;
    scrollWindow.setViewedComponent(&propertySheet->VgetSheetComponent(), false);
    propertySheet->VsetViewSize(getWidth(), getHeight());
}

void VObjectPropertyPanel::VsetSelectedComponents(VUndoableContainer* container,
                                                  const juce::Array<VGUISizableComponent*>& views,
                                                  bool editingAllowed, bool displayEditable)
{
    if (propertySheet != nullptr)
        propertySheet->VsetSelectedComponents(container, views, editingAllowed, displayEditable);
}

void VObjectPropertyPanel::VsetSelectedLinks(VUndoableContainer* container, const juce::Array<VGUILink*>& wires,
                                             bool editingAllowed, bool displayEditable)
{
    if (propertySheet != nullptr)
        propertySheet->VsetSelectedLinks(container, wires, editingAllowed, displayEditable);
}

void VObjectPropertyPanel::VsetSelectedIOPoints(VUndoableContainer* container, const juce::Array<VGUIIO*>& pins,
                                                bool editingAllowed, bool displayEditable)
{
    if (propertySheet != nullptr)
        propertySheet->VsetSelectedIOPoints(container, pins, editingAllowed, displayEditable);
}

void VObjectPropertyPanel::VsetContainer(VUndoableContainer* container, VBaseEditor* editor, bool editingAllowed,
                                         bool displayEditable)
{
    if (propertySheet != nullptr)
        propertySheet->VsetContainer(container, editor, editingAllowed, displayEditable);
}

void VObjectPropertyPanel::VlayoutContent()
{
    // The sheet lays its rows out for at least 200 px and scrolls within the window.
    if (propertySheet != nullptr)
        propertySheet->VsetViewSize(getWidth(), getHeight());
}
