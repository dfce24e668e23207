#pragma once

#include "ui/editors/VEditorSidePanels.h"
#include "ui/views/VSidePanelFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VComponentSelectionDisplay;
class VProjectPresetContainer;

/** The side panel on the left of the main window that holds the one component library of the process: it passes
    the editors' library type (0 none, 1 project, 2 schematic, 3 control-panel page) and the open project's presets
    on to the library (nothing while it has none). Its frame collapses it and, while ONLINE, hides the library's
    tree under the notice; it tells its resize listeners with reason 0.

    One instance for the process (getInstance), made on first use (the main window makes it as it starts) and
    deleted at shutdown; while it exists the editors reach it as their side panel (VEditorSidePanels). It owns
    its library display. Message thread only. */
class VComponentSelectionPanel : public VSidePanelFrame, public VEditorSidePanels::LibraryPanel
{
public:
    static VComponentSelectionPanel& getInstance();
    /** The instance when one has been made; never makes one. */
    static VComponentSelectionPanel* VgetInstanceWithoutCreating();
    static void VdeleteInstance();

    ~VComponentSelectionPanel() override;

    /** Takes the library over, replacing one held (null leaves the panel empty). */
    void VsetLibraryDisplay(std::unique_ptr<VComponentSelectionDisplay> display);
    VComponentSelectionDisplay* VgetLibraryDisplay() const noexcept { return libraryDisplay.get(); }

    void VsetLibraryType(int32_t libraryType) override;
    void VsetProjectPresetContainer(VProjectPresetContainer* presets);

private:
    VComponentSelectionPanel();

    void VonlineModeChanged() override;

    std::unique_ptr<VComponentSelectionDisplay> libraryDisplay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VComponentSelectionPanel)
};
