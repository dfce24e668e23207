#include "ui/views/VComponentSelectionPanel.h"

#include "core/lifetime/VSingletonHolder.h"
#include "ui/editors/VComponentSelectionDisplay.h"
#include "ui/kit/VTopLevelPanelResizeListener.h"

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

namespace
{
constexpr int32_t titleTextId = 238; // "Component Library"
} // namespace

VComponentSelectionPanel::VComponentSelectionPanel()
    : VSidePanelFrame(Edge::left, VTopLevelPanelResizeListener::componentLibraryPanel, titleTextId)
{
    VEditorSidePanels::VregisterLibraryPanel(*this);
}

VComponentSelectionPanel::~VComponentSelectionPanel()
{
    VEditorSidePanels::VunregisterLibraryPanel(*this);
    VsetFrameContent(nullptr);
}

void VComponentSelectionPanel::VsetLibraryDisplay(std::unique_ptr<VComponentSelectionDisplay> display)
{
    VsetFrameContent(nullptr);
    libraryDisplay = std::move(display);
    VsetFrameContent(libraryDisplay.get());
    VonlineModeChanged();
}

void VComponentSelectionPanel::VonlineModeChanged()
{
    // The tree is what could be dragged from; the notice alone would let a drag start under it.
    if (libraryDisplay == nullptr)
        return;
    if (auto* tree = libraryDisplay->findChildWithID("libraryTree"))
    {
        if (VgetOnlineMode() == 0)
            tree->setVisible(true);
        else if (VgetOnlineMode() == 1)
            tree->setVisible(false);
    }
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

