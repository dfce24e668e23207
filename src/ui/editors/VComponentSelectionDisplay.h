#pragma once

#include "model/VComponentDestroyedListener.h"
#include "ui/kit/VDragAndDropContainer.h"
#include "model/VProjectPresetContainerListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VComponent;
class VProjectPresetContainer;
class VTreeBranchItem;
class VTreeLeafItem;

/** The component library beside the editors: for the kind of document being edited, a tree of the definitions
    the user drags into the editor (device models and system components for the project, DSP modules for a
    schematic, panel controls and the project's presets for a control-panel page), a search box that lists the
    entries whose text contains what is typed, and for the project two buttons that order its tree by maker or by
    kind of component. Every entry is a leaf whose drag carries a VDragAndDropData with the definition (or the
    preset) as payload; the editors decide what a drop does.

    The trees are built once, from the definition libraries, when the browser is made; only the presets branch
    and the search result change afterwards. The browser owns its roots (and with them every branch and library
    leaf) and its search entries, which the search result only borrows. It observes the preset list it is given
    and empties its presets branch when that list is replaced or destroyed, so no leaf ever points at a preset
    that is gone. The library side panel holds the one browser of the process. Message thread only. */
class VComponentSelectionDisplay : public VProjectPresetContainerListener,
                                   public VComponentDestroyedListener,
                                   public juce::Component,
                                   public VDragAndDropContainer,
                                   public juce::Button::Listener,
                                   public juce::TextEditor::Listener
{
public:
    /** The entries the search box looks through, one list per library type; they own their leaves. */
    using VSearchList = juce::OwnedArray<VTreeLeafItem>;

    /** The library types of the edited containers. */
    static constexpr int32_t noLibrary = 0;
    static constexpr int32_t projectLibrary = 1;
    static constexpr int32_t schematicLibrary = 2;
    static constexpr int32_t controlPanelLibrary = 3;

    /** Builds the widgets, every tree and the search lists from the loaded definition libraries and the settings;
        shows no tree until a library type is set. */
    VComponentSelectionDisplay();
    ~VComponentSelectionDisplay() override;

    /** Shows the tree of a library type (0 none, 1 project, 2 schematic, 3 control panel); ends a search. The
        type already shown changes nothing. */
    void VsetLibraryType(int32_t libraryType);
    int32_t VgetLibraryType() const noexcept { return libraryType; }

    /** Attaches the project's preset list (null when no project is open): the presets branch of the panel tree
        then lists its presets. The list attached before is let go and its leaves removed. */
    void VsetProjectPresetContainer(VProjectPresetContainer* presetList);

    /** Fills the current tree's search result with the entries whose text contains the text, ignoring case, in
        DISPLAY_ORDER; an empty text leaves it empty. */
    void VsearchLibrary(const juce::String& text);

    /** Leaves search mode and shows the library type's own tree again. */
    void VendSearch();

    bool VisSearchActive() const noexcept { return searchActive; }
    bool VisManufacturerOrder() const noexcept { return manufacturerOrder; }

    /** Adds the draggable definitions of one library below the parent, grouped by their two category keys
        (CATEGORY1 then CATEGORY2, or the other way round), leaving out what the settings and the definitions'
        flags hide and every definition whose first key is in the excluded list; with addSearchEntries each leaf
        also gets a search entry in the list. Nothing happens for a null parent. */
    static void VfillLibraryTree(VTreeBranchItem* parent, int32_t libraryNumber, int32_t dragKind,
                                 bool category1First, const juce::StringArray& excludedCategories,
                                 bool addSearchEntries, VSearchList* searchList);

    /** The same for the definitions whose CATEGORY1 is the category, always with search entries. */
    static void VfillLibraryCategory(VTreeBranchItem* parent, int32_t libraryNumber, int32_t dragKind,
                                     const juce::String& category, VSearchList& searchList);

    /** Puts the branch, its category branches and theirs into library order, and opens or closes them. */
    static void VsortLibraryTree(VTreeBranchItem* branch, bool open);

    // VProjectPresetContainerListener
    void VprojectPresetListChanged(VProjectPresetContainer* presetList) override;

    // VComponentDestroyedListener
    void VcomponentDestroyed(VComponent* component) override;

    // juce::Component
    void paint(juce::Graphics& g) override;
    void resized() override;

    // juce::Button::Listener
    void buttonClicked(juce::Button* button) override;

    // juce::TextEditor::Listener
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

private:
    void vbuildTrees();
    void vbuildWidgets();
    void vshowTreeOfLibraryType();
    void vstartSearch(const juce::String& text);
    void vupdateOrganizeButtons();
    void vshowProjectOrder(bool byManufacturer);
    void vremoveSearchResult();
    void vforgetPresetList();

    VProjectPresetContainer* attachedPresetList = nullptr;
    // The same list seen as a component, kept from when it was attached: its destruction is reported through it.
    VComponent* attachedPresetListComponent = nullptr;

    std::unique_ptr<juce::TreeView> treeView;
    std::unique_ptr<VTreeBranchItem> manufacturerOrderRoot;
    VTreeBranchItem* devicesBranch = nullptr;
    VTreeBranchItem* otherComponentsBranch = nullptr;
    std::unique_ptr<VTreeBranchItem> componentTypeOrderRoot;
    std::unique_ptr<VTreeBranchItem> dspRoot;
    std::unique_ptr<VTreeBranchItem> panelRoot;
    VTreeBranchItem* presetsBranch = nullptr;
    std::unique_ptr<VTreeBranchItem> searchResultRoot;

    bool manufacturerOrder = true;
    bool searchActive = false;
    int32_t libraryType = noLibrary;
    VSearchList* currentSearchList = nullptr;
    VSearchList projectSearchList;
    VSearchList dspSearchList;
    VSearchList panelSearchList;

    juce::Label searchLabel;
    juce::TextEditor searchBox;
    juce::TextButton doneButton;
    juce::TextButton manufacturerOrderButton;
    juce::TextButton componentTypeOrderButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VComponentSelectionDisplay)
};
