#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VBaseEditor;
class VGUIIO;
class VGUILink;
class VGUISizableComponent;
class VUndoableContainer;

/** The two side panels of the main window as the editors see them: the property panel, which an editor hands
    its selection to, and the component library, which it tells the type of its document. The panels are views
    above the editors; each registers itself here for as long as it exists, so an editor reaches them without
    knowing their classes, and tells nothing while a panel is not there. Message thread only. */
class VEditorSidePanels
{
public:
    /** What the property panel takes of an editor: each call replaces what it shows. */
    class PropertyPanel
    {
    public:
        virtual ~PropertyPanel() = default;

        virtual void VsetSelectedComponents(VUndoableContainer* container,
                                            const juce::Array<VGUISizableComponent*>& views, bool editingAllowed,
                                            bool displayEditable) = 0;
        virtual void VsetSelectedLinks(VUndoableContainer* container, const juce::Array<VGUILink*>& wires,
                                       bool editingAllowed, bool displayEditable) = 0;
        virtual void VsetSelectedIOPoints(VUndoableContainer* container, const juce::Array<VGUIIO*>& pins,
                                          bool editingAllowed, bool displayEditable) = 0;
        virtual void VsetContainer(VUndoableContainer* container, VBaseEditor* editor, bool editingAllowed,
                                   bool displayEditable) = 0;
    };

    /** What the component library takes of an editor: the library type of its document. */
    class LibraryPanel
    {
    public:
        virtual ~LibraryPanel() = default;

        virtual void VsetLibraryType(int32_t libraryType) = 0;
    };

    /** The panel registered, or null. */
    static PropertyPanel* VgetPropertyPanel() noexcept { return propertyPanel; }
    static LibraryPanel* VgetLibraryPanel() noexcept { return libraryPanel; }

    /** Called by a panel as it is made, and as it goes (which leaves another one registered). */
    static void VregisterPropertyPanel(PropertyPanel& panel) noexcept { propertyPanel = &panel; }
    static void VunregisterPropertyPanel(PropertyPanel& panel) noexcept
    {
        if (propertyPanel == &panel)
            propertyPanel = nullptr;
    }
    static void VregisterLibraryPanel(LibraryPanel& panel) noexcept { libraryPanel = &panel; }
    static void VunregisterLibraryPanel(LibraryPanel& panel) noexcept
    {
        if (libraryPanel == &panel)
            libraryPanel = nullptr;
    }

private:
    static inline PropertyPanel* propertyPanel = nullptr;
    static inline LibraryPanel* libraryPanel = nullptr;
};
