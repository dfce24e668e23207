#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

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
