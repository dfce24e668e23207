#include "ui/views/VEditorPanel.h"

#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "devices/VBaseDevice.h"
#include "model/VBaseContainer.h"
#include "model/VContainerEditingAttributes.h"
#include "model/VNamedComponent.h"
#include "model/VNamedContainer.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "model/VSizableComponent.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VSchematicEditor.h"
#include "ui/kit/VScrollWindow.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VEditorPanelGeometry.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int newPanelSize = 400;
} // namespace

VEditorPanel::VEditorPanel(VBaseTitleBarPanel* parentPanel, int titleBarKind)
    : VBaseTitleBarPanel(parentPanel, titleBarKind)
{
}

VEditorPanel::VEditorPanel(VBaseTitleBarPanel* parentPanel) : VEditorPanel(parentPanel, 0) {}

VEditorPanel::~VEditorPanel()
{
    VreleaseEditor();
    containerPanels.clear();
    ownedEditor.reset();
}

// --- the editor ------------------------------------------------------------------------------------------------------

void VEditorPanel::VsetEditor(std::unique_ptr<VBaseEditor> newEditor)
{
    auto* content = VgetContent();
    if (content == nullptr || newEditor == nullptr)
        return;
    VreleaseEditor();
    content->removeAllChildren();
    newEditor->VrebuildFromModel();
    auto* shown = newEditor.get();
    ownedEditor = std::move(newEditor);
    VattachEditor(shown);
}

void VEditorPanel::VattachEditor(VBaseEditor* newEditor)
{
    auto* content = VgetContent();
    if (content == nullptr || newEditor == nullptr || newEditor == editor)
        return;
    VreleaseEditor();
    editor = newEditor;
    editor->VaddEditorListener(this);
    editor->VaddSelectableDisplayListener(this);
    editor->addChangeListener(this);
    if (auto* bar = VgetTitleBar())
    {
        if (editor->VisZoomable())
            bar->VshowZoomSlider();
        else
            bar->VhideZoomSlider();
    }
    content->addAndMakeVisible(*editor);
    if (auto* container = editor->VgetModelContainer())
        editor->setBounds(0, 0, container->VgetContainerWidth(), container->VgetContainerHeight());
    vsizeContent(VgetTitleBar() != nullptr ? VgetTitleBar()->VgetZoom() : 1.0);
}

void VEditorPanel::VreleaseEditor()
{
    if (editor == nullptr)
        return;
    if (auto* content = VgetContent(); content != nullptr && editor->getParentComponent() == content)
        content->removeChildComponent(editor);
    editor->VclearSelection();
    editor->VremoveEditorListener(this);
    editor->VremoveSelectableDisplayListener(this);
    editor->removeChangeListener(this);
    editor = nullptr;
}

void VEditorPanel::vsizeContent(double zoom)
{
    auto* viewport = VgetViewport();
    auto* content = VgetContent();
    if (editor == nullptr || viewport == nullptr || content == nullptr)
        return;
    const auto viewPosition = viewport->getViewPosition();
    juce::Point<int> size;
    if (auto* container = editor->VgetModelContainer())
    {
        const int width = container->VgetContainerWidth();
        const int height = container->VgetContainerHeight();
        editor->setBounds(0, 0, width, height);
        size = VscaledEditorSize(width, height, zoom);
    }
    content->setBounds(0, 0, size.x, size.y);
    viewport->setViewPosition(viewPosition);
}

// --- the sub-panels --------------------------------------------------------------------------------------------------

template <typename Call>
void VEditorPanel::vforEachSubPanel(Call&& call) const
{
    for (const auto& [compID, entry] : containerPanels)
        call(*entry.panel, entry.owner);
}

VBaseTitleBarPanel* VEditorPanel::VgetContainerPanel(uint16_t compID) const
{
    const auto found = containerPanels.find(compID);
    return found != containerPanels.end() ? found->second.panel.get() : nullptr;
}

juce::Point<int> VEditorPanel::vproposedOrigin(VBaseContainer* owner) const
{
    const auto* block = dynamic_cast<VSizableComponent*>(owner);
    const auto view = VgetViewport() != nullptr ? VgetViewport()->getViewPosition() : juce::Point<int>();
    return VsubPanelOrigin(block != nullptr, block != nullptr ? block->VgetX() : 0,
                           block != nullptr ? block->VgetY() : 0, view.x, view.y);
}

void VEditorPanel::vopened(VBaseTitleBarPanel& panel)
{
    if (panel.VisHidden())
    {
        panel.setVisible(true);
        panel.VsetHidden(false);
        panel.VsetPanelSelected(true);
    }
    ++openSubPanelCount;
}

void VEditorPanel::vbindingFor(VBaseContainer* owner, uint64_t& deviceID,
                               VDeviceGenericParameterID*& parameters) const
{
    if (auto* device = dynamic_cast<VBaseDevice*>(owner))
    {
        deviceID = static_cast<uint64_t>(device->VgetMappedDeviceID());
        parameters = device->VgetDeviceGenericParameterID();
    }
}

void VEditorPanel::vapplyPresetMarks(VBaseTitleBarPanel& panel) const
{
    const auto* project = editor != nullptr ? editor->VgetProjectContainer() : nullptr;
    if (const auto* presets = project != nullptr ? project->VgetPresetList() : nullptr)
        panel.VmarkComponentsInPreset(VgetDisplayMode() == 1 ? presets->VgetLastOnlinePresetID()
                                                             : presets->VgetLastOfflinePresetID());
    panel.VmarkComponentsWith3rdPartyControl();
}

std::unique_ptr<VBaseTitleBarPanel> VEditorPanel::VcreateChildEditorPanel(uint16_t, int x, int y,
                                                                         VBaseContainer* owner)
{
    if (editor == nullptr || owner == nullptr)
        return nullptr;
    int32_t panelType = 0;
    juce::Array<VBaseObject*> displays;
    const bool made = owner->VcreateObjectEditor(static_cast<VBaseObject*>(editor), panelType, displays);
    juce::OwnedArray<VBaseObject> madeDisplays; // deleted unless handed over
    madeDisplays.addArray(displays);
    // Only a single editor is shown here; the pages of a device with several are not offered yet.
    if (! made || panelType != 0 || madeDisplays.isEmpty())
        return nullptr;
    auto* first = dynamic_cast<VBaseEditor*>(madeDisplays.getFirst());
    if (first == nullptr)
        return nullptr;
    madeDisplays.removeObject(first, false);

    auto panel = std::make_unique<VEditorPanel>(this);
    panel->VsetEditor(std::unique_ptr<VBaseEditor>(first));
    auto* device = dynamic_cast<VBaseDevice*>(owner);
    if (auto* schematic = dynamic_cast<VSchematicEditor*>(first); schematic != nullptr && device != nullptr)
    {
        schematic->VsetDeviceModelName(device->VgetPhysicalModelName());
        // A fixed-architecture model's schematic is read-only unless the user is a super user.
        schematic->VsetDisplayEditable(VSystemSettings::getInstance().VisSuperUser()
                                       || ! device->VisFixedArchitecture());
    }

    auto* attributes = owner->VgetEditingAttributes();
    if (attributes != nullptr && attributes->VgetEditWidth() <= 0 && attributes->VgetEditHeight() <= 0)
    {
        // Never placed before: where the block is, at the default size.
        attributes->VsetEditPosition(x, y);
        attributes->VsetEditSize(newPanelSize, newPanelSize);
        attributes->VsetEditScale(1.0);
    }
    return panel;
}

void VEditorPanel::VeditContainerRequest(uint16_t compID, VBaseContainer* container)
{
    VBaseTitleBarPanel* panel = VgetContainerPanel(compID);
    if (panel != nullptr)
    {
        panel->VfitToParent();
    }
    else
    {
        const auto origin = vproposedOrigin(container);
        auto made = VcreateChildEditorPanel(compID, origin.x, origin.y, container);
        if (made == nullptr)
            return;
        panel = made.get();
        containerPanels[compID] = { std::move(made), container };
        addAndMakeVisible(*panel);
        if (auto* attributes = container->VgetEditingAttributes())
        {
            panel->VsetPanelBounds(attributes->VgetEditX(), attributes->VgetEditY(), attributes->VgetEditWidth(),
                                   attributes->VgetEditHeight());
            panel->VsetZoom(static_cast<float>(attributes->VgetEditScale()));
            panel->VsetEditingAttributes(attributes);
        }
        panel->VaddPanelListener(this);
        uint64_t deviceID = VgetDisplayDeviceID();
        auto* parameters = VgetDisplayDeviceParameters();
        vbindingFor(container, deviceID, parameters);
        panel->VsetDisplayMode(VgetDisplayMode(), deviceID, parameters);
        vapplyPresetMarks(*panel);
    }
    if (auto* named = dynamic_cast<VNamedComponent*>(container); named != nullptr && panel->VgetTitleBar() != nullptr)
        panel->VgetTitleBar()->VsetTitle(named->VgetName());
    vopened(*panel);
}

void VEditorPanel::VeditContainerCloseRequest(uint16_t compID, VBaseContainer*)
{
    const auto found = containerPanels.find(compID);
    if (found == containerPanels.end())
        return;
    auto entry = std::move(found->second);
    containerPanels.erase(found);
    removeChildComponent(entry.panel.get());
}

void VEditorPanel::VeditDSPParameterRequest(uint16_t, VDSPModuleComponent*) {}

void VEditorPanel::VeditDSPMicPreParameterRequest(uint16_t, const juce::String&, VDSPIOModuleComponent*,
                                                  VDSPModuleComponent*, VDSPModuleComponent*)
{
}

void VEditorPanel::VeditDSPParameterCloseRequest(uint16_t, VDSPModuleComponent*) {}

void VEditorPanel::VeditDeviceControlContainerRequest(uint16_t, VBaseContainer*) {}

void VEditorPanel::VeditDeviceControlContainerCloseRequest(uint16_t, VBaseContainer*) {}

void VEditorPanel::VeditComponentRemoveRequest(uint16_t compID)
{
    if (containerPanels.find(compID) != containerPanels.end())
    {
        VeditContainerCloseRequest(compID, nullptr);
        return;
    }
    VDEBUG_LOG(info, "VEditorPanel::VeditComponentRemoveRequest: component editing panel not found. ID:"
                         + juce::String(compID));
}

void VEditorPanel::VeditorSizeChanged(int32_t width, int32_t height)
{
    auto* viewport = VgetViewport();
    auto* content = VgetContent();
    if (viewport == nullptr || content == nullptr || (content->getWidth() == width && content->getHeight() == height))
        return;
    const auto viewPosition = viewport->getViewPosition();
    content->setBounds(0, 0, width, height);
    viewport->setViewPosition(viewPosition);
}

void VEditorPanel::VpanelSaveRequest(juce::Component*) {}

void VEditorPanel::VpanelCloseRequest(juce::Component* component)
{
    auto* panel = dynamic_cast<VBaseTitleBarPanel*>(component);
    if (panel == nullptr)
        return;
    if (! panel->VisHidden())
    {
        panel->setVisible(false);
        panel->VsetHidden(true);
    }
    if (panel->VisMaximised())
        panel->VresumePanel();
    if (openSubPanelCount > 0)
        --openSubPanelCount;
}

void VEditorPanel::VpanelActivated(juce::Component* panel)
{
    VcallPanelListeners([panel](VPanelListener& listener) { listener.VpanelActivated(panel); });
}

void VEditorPanel::VpanelPresetChanged(int32_t presetId)
{
    VcallPanelListeners([presetId](VPanelListener& listener) { listener.VpanelPresetChanged(presetId); });
}

// --- tiling ----------------------------------------------------------------------------------------------------------

void VEditorPanel::VtileSubPanels()
{
    std::vector<VBaseTitleBarPanel*> panels;
    vforEachSubPanel([this, &panels](VBaseTitleBarPanel& panel, VBaseContainer*) {
        if (panel.VisTiled() || ! panel.isVisible() || panel.getParentComponent() != this)
            return;
        // After those it equals or follows, before the first it precedes.
        const auto at = std::find_if(panels.begin(), panels.end(), [&panel](const VBaseTitleBarPanel* placed) {
            return panel.VcomparePanelPosition(placed) < 0;
        });
        panels.insert(at, &panel);
    });
    for (size_t index = 0; index < panels.size(); ++index)
        panels[index]->VtilePanel(openSubPanelCount, static_cast<int>(index) + 1);
}

void VEditorPanel::VuntileSubPanels()
{
    vforEachSubPanel([this](VBaseTitleBarPanel& panel, VBaseContainer*) {
        if (panel.VisTiled() && panel.isVisible() && panel.getParentComponent() == this)
            panel.VuntilePanel();
    });
}

bool VEditorPanel::VhasMaximizedSubPanel() const
{
    bool found = false;
    vforEachSubPanel([&found](VBaseTitleBarPanel& panel, VBaseContainer*) { found = found || panel.VisMaximised(); });
    return found;
}

// --- the title-bar panel ---------------------------------------------------------------------------------------------

void VEditorPanel::VtitleButtonActionHandler(int buttonId)
{
    switch (buttonId)
    {
        case VTitleBarButtonType::save:
            VBaseTitleBarPanel::VtitleButtonActionHandler(buttonId);
            if (editor != nullptr)
                editor->VsetModifiedFlag(false);
            break;
        case VTitleBarButtonType::mute:
        case VTitleBarButtonType::unmute:
            if (VgetParentPanel() != nullptr)
                VDEBUG_LOG(error, "VEditorPanel::VtitleButtonActionHandler: Unexpected title bar button ID:"
                                      + juce::String(buttonId));
            break;
        default: VBaseTitleBarPanel::VtitleButtonActionHandler(buttonId); break;
    }
}

void VEditorPanel::VactivatePanel(VBaseTitleBarPanel* panel)
{
    VsetPanelSelected(panel == this);
    vforEachSubPanel([panel](VBaseTitleBarPanel& subPanel, VBaseContainer*) { subPanel.VactivatePanel(panel); });
    if (panel != this && editor != nullptr)
        editor->VclearSelection();
}

void VEditorPanel::VmarkComponentsInPreset(int presetId)
{
    if (editor != nullptr)
        editor->VmarkComponentsInPreset(presetId);
    vforEachSubPanel([presetId](VBaseTitleBarPanel& panel, VBaseContainer*) { panel.VmarkComponentsInPreset(presetId); });
}

void VEditorPanel::VmarkComponentsWith3rdPartyControl()
{
    if (editor != nullptr)
        editor->VmarkComponentsWith3rdPartyControl();
    vforEachSubPanel([](VBaseTitleBarPanel& panel, VBaseContainer*) { panel.VmarkComponentsWith3rdPartyControl(); });
}

void VEditorPanel::VsetDisplayMode(int mode, uint64_t deviceID, VDeviceGenericParameterID* deviceParameters)
{
    VBaseTitleBarPanel::VsetDisplayMode(mode, deviceID, deviceParameters);
    if (auto* bar = VgetTitleBar())
        bar->repaint();
    if (editor != nullptr)
    {
        editor->VsetDisplayMode(mode);
        editor->VsetEditingAllowed(mode == 0);
    }
    // The binding is carried from one sub-panel to the next: a device's panel takes the device's own.
    vforEachSubPanel([&](VBaseTitleBarPanel& panel, VBaseContainer* owner) {
        vbindingFor(owner, deviceID, deviceParameters);
        panel.VsetDisplayMode(mode, deviceID, deviceParameters);
    });
}

void VEditorPanel::VmarkDisplayedDocumentModified()
{
    if (editor == nullptr)
        return;
    if (auto* named = dynamic_cast<VNamedContainer*>(editor->VgetModelContainer()))
        named->VsetModified(true);
}

void VEditorPanel::VsetZoom(float zoom)
{
    if (editor != nullptr && VgetViewport() != nullptr)
    {
        editor->setTransform(juce::AffineTransform::scale(zoom));
        vsizeContent(zoom);
    }
    VBaseTitleBarPanel::VsetZoom(zoom);
}

void VEditorPanel::resized()
{
    VBaseTitleBarPanel::resized();
    vsizeContent(VgetTitleBar() != nullptr ? VgetTitleBar()->VgetZoom() : 1.0);
    vforEachSubPanel([this](VBaseTitleBarPanel& panel, VBaseContainer*) {
        panel.VfitToParent();
        if (tileModeOn && panel.isVisible())
            panel.VupdateTileBounds();
    });
}
