#include "ui/views/VComponentSelectionPanel.h"

#include "core/lifetime/VSingletonHolder.h"
#include "ui/editors/VComponentSelectionDisplay.h"

namespace
{
// Goes with the console's dialogs: a component that only the editors reach, which are gone by then.
VSingletonHolder<VComponentSelectionPanel>& vholder()
{
    static VSingletonHolder<VComponentSelectionPanel> holder("VComponentSelectionPanel",
                                                             VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VComponentSelectionPanel& VComponentSelectionPanel::getInstance()
{
    return vholder().VgetOrCreate(
        [] { return std::unique_ptr<VComponentSelectionPanel>(new VComponentSelectionPanel()); });
}

VComponentSelectionPanel* VComponentSelectionPanel::VgetInstanceWithoutCreating()
{
    return vholder().VgetWithoutCreating();
}

void VComponentSelectionPanel::VdeleteInstance()
{
    vholder().VdeleteInstance();
}

VComponentSelectionPanel::VComponentSelectionPanel() = default;

VComponentSelectionPanel::~VComponentSelectionPanel()
{
    if (libraryDisplay != nullptr)
        removeChildComponent(libraryDisplay.get());
}

void VComponentSelectionPanel::VsetLibraryDisplay(std::unique_ptr<VComponentSelectionDisplay> display)
{
    if (libraryDisplay != nullptr)
        removeChildComponent(libraryDisplay.get());
    libraryDisplay = std::move(display);
    if (libraryDisplay == nullptr)
        return;
    addAndMakeVisible(*libraryDisplay);
    resized();
}

void VComponentSelectionPanel::VsetLibraryType(int32_t libraryType)
{
    if (libraryDisplay != nullptr)
        libraryDisplay->VsetLibraryType(libraryType);
}

void VComponentSelectionPanel::VsetProjectPresetContainer(VProjectPresetContainer* presets)
{
    if (libraryDisplay != nullptr)
        libraryDisplay->VsetProjectPresetContainer(presets);
}

void VComponentSelectionPanel::resized()
{
    if (libraryDisplay != nullptr)
        libraryDisplay->setBounds(getLocalBounds());
}
