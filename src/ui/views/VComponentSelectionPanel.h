#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VProjectPresetContainer;

/** What the library panel shows: the component library, which offers what the edited document accepts (its
    library type: 0 none, 1 project, 2 schematic, 3 control-panel page) and the project's presets. */
class VComponentLibraryDisplay
{
public:
    virtual ~VComponentLibraryDisplay() = default;

    virtual void VsetLibraryType(int32_t libraryType) = 0;
    virtual void VsetProjectPresetContainer(VProjectPresetContainer* presets) = 0;
    /** The component the panel shows. */
    virtual juce::Component& VgetLibraryComponent() = 0;
};

/** The side panel of the main window that holds the one component library of the process: it passes the
    editors' library type and the open project's presets on to the library (nothing while it has none).

    One instance for the process (getInstance), made on first use by the editors and deleted at shutdown; it owns
    its library display. Message thread only. */
class VComponentSelectionPanel : public juce::Component
{
public:
    static VComponentSelectionPanel& getInstance();
    /** The instance when one has been made; never makes one. */
    static VComponentSelectionPanel* VgetInstanceWithoutCreating();
    static void VdeleteInstance();

    ~VComponentSelectionPanel() override;

    /** Takes the library over, replacing one held (null leaves the panel empty). */
    void VsetLibraryDisplay(std::unique_ptr<VComponentLibraryDisplay> display);
    VComponentLibraryDisplay* VgetLibraryDisplay() const noexcept { return libraryDisplay.get(); }

    void VsetLibraryType(int32_t libraryType);
    void VsetProjectPresetContainer(VProjectPresetContainer* presets);

    void resized() override;

private:
    VComponentSelectionPanel();

    std::unique_ptr<VComponentLibraryDisplay> libraryDisplay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VComponentSelectionPanel)
};
