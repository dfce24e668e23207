#include "ui/views/VEditorPanel.h"

#include "compiler/VDSPComponentEditingAttributes.h"
#include "compiler/VDSPIOModuleComponent.h"
#include "compiler/VDSPModuleComponent.h"
#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "devices/VBaseDevice.h"
#include "model/VBaseContainer.h"
#include "model/VComponent.h"
#include "model/VContainerEditingAttributes.h"
#include "model/VExpandableControlPanelContainer.h"
#include "model/VNamedComponent.h"
#include "model/VNamedContainer.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "model/VSizableComponent.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VControlDisplay.h"
#include "ui/editors/VSchematicEditor.h"
#include "ui/kit/VScrollWindow.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VControlPanel.h"
#include "ui/views/VEditorPanelGeometry.h"
#include "ui/views/VMultiPageControlPanel.h"
#include "ui/views/VMultiPageEditorPanel.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int newPanelSize = 400;
constexpr int32_t singleEditorPanel = 0;
constexpr int32_t multiPagePanel = 1;
const juce::String micPrePageName { "Vorlan_MicPrePanel" };
const juce::String micPreTitle { "Mic/Line Pre Control Panel" };
} // namespace

VEditorPanel::VEditorPanel(VBaseTitleBarPanel* parent, int titleKind)
    : VBaseTitleBarPanel(parent, titleKind)
{
}

VEditorPanel::VEditorPanel(VBaseTitleBarPanel* parent) : VEditorPanel(parent, 0) {}

VEditorPanel::~VEditorPanel()
{
    VreleaseEditor();
    containerPanels.clear();
    moduleParameterPanels.clear();
    deviceControlPanels.clear();
    ownedEditor.reset();
}

// --- the editor ------------------------------------------------------------------------------------------------------

void VEditorPanel::VsetEditor(std::unique_ptr<VBaseEditor> newEditor)
{
    auto* panelContent = VgetContent();
    if (panelContent == nullptr || newEditor == nullptr)
        return;
    VreleaseEditor();
    panelContent->removeAllChildren();
    newEditor->VrebuildFromModel();
    auto* shown = newEditor.get();
    ownedEditor = std::move(newEditor);
    VattachEditor(shown);
}

void VEditorPanel::VattachEditor(VBaseEditor* newEditor)
{
    auto* panelContent = VgetContent();
    if (panelContent == nullptr || newEditor == nullptr || newEditor == editor)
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
    panelContent->addAndMakeVisible(*editor);
    if (auto* container = editor->VgetModelContainer())
        editor->setBounds(0, 0, container->VgetContainerWidth(), container->VgetContainerHeight());
    vsizeContent(VgetTitleBar() != nullptr ? VgetTitleBar()->VgetZoom() : 1.0);
}

void VEditorPanel::VreleaseEditor()
{
    if (editor == nullptr)
        return;
    if (auto* panelContent = VgetContent(); panelContent != nullptr && editor->getParentComponent() == panelContent)
        panelContent->removeChildComponent(editor);
    editor->VclearSelection();
    editor->VremoveEditorListener(this);
    editor->VremoveSelectableDisplayListener(this);
    editor->removeChangeListener(this);
    editor = nullptr;
}

void VEditorPanel::vsizeContent(double zoom)
{
    auto* panelViewport = VgetViewport();
    auto* panelContent = VgetContent();
    if (editor == nullptr || panelViewport == nullptr || panelContent == nullptr)
        return;
    const auto viewPosition = panelViewport->getViewPosition();
    juce::Point<int> size;
    if (auto* container = editor->VgetModelContainer())
    {
        int width = container->VgetContainerWidth();
        int height = container->VgetContainerHeight();
        if (pageFillsWindow && zoom > 0.0)
        {
            // up to the visible area less a scroll bar's room, so that filling it shows no bar of its own
            const int bar = panelViewport->getScrollBarThickness();
            width = juce::jmax(width, static_cast<int>((panelViewport->getMaximumVisibleWidth() - bar) / zoom));
            height = juce::jmax(height, static_cast<int>((panelViewport->getMaximumVisibleHeight() - bar) / zoom));
        }
        editor->setBounds(0, 0, width, height);
        size = VscaledEditorSize(width, height, zoom);
    }
    panelContent->setBounds(0, 0, size.x, size.y);
    panelViewport->setViewPosition(viewPosition);
}

// --- the sub-panels --------------------------------------------------------------------------------------------------

template <typename Call>
void VEditorPanel::vforEachSubPanel(Call&& call) const
{
    for (const auto& [compID, entry] : containerPanels)
        call(*entry.panel, entry.owner, VSubPanelKind::container);
    for (const auto& [compID, entry] : moduleParameterPanels)
        call(static_cast<VBaseTitleBarPanel&>(*entry.panel), static_cast<VBaseContainer*>(nullptr),
             VSubPanelKind::moduleParameters);
    for (const auto& [compID, entry] : deviceControlPanels)
        call(static_cast<VBaseTitleBarPanel&>(*entry.panel), entry.device, VSubPanelKind::deviceControl);
}

VControlPanel* VEditorPanel::VgetModuleParameterPanel(uint16_t compID) const
{
    const auto found = moduleParameterPanels.find(compID);
    return found != moduleParameterPanels.end() ? found->second.panel.get() : nullptr;
}

VMultiPageControlPanel* VEditorPanel::VgetDeviceControlPanel(uint16_t compID) const
{
    const auto found = deviceControlPanels.find(compID);
    return found != deviceControlPanels.end() ? found->second.panel.get() : nullptr;
}

VBaseTitleBarPanel* VEditorPanel::VgetContainerPanel(uint16_t compID) const
{
    const auto found = containerPanels.find(compID);
    return found != containerPanels.end() ? found->second.panel.get() : nullptr;
}

juce::Point<int> VEditorPanel::vproposedOrigin(const VSizableComponent* block) const
{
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

void VEditorPanel::vplaceFromAttributes(VBaseTitleBarPanel& panel, VComponentEditingAttributes& attributes)
{
    panel.VsetPanelBounds(attributes.VgetEditX(), attributes.VgetEditY(), attributes.VgetEditWidth(),
                          attributes.VgetEditHeight());
    panel.VsetZoom(static_cast<float>(attributes.VgetEditScale()));
    panel.VsetEditingAttributes(&attributes);
}

void VEditorPanel::vstoreFirstPlace(VComponentEditingAttributes& attributes, const VControlPagePanelPlace& place)
{
    attributes.VsetEditPosition(place.bounds.getX(), place.bounds.getY());
    attributes.VsetEditSize(place.bounds.getWidth(), place.bounds.getHeight());
    attributes.VsetEditScale(place.zoom);
}

void VEditorPanel::vcontrolBindingFor(VBaseContainer* device, uint64_t& deviceID,
                                      VDeviceGenericParameterID*& parameters)
{
    if (auto* known = dynamic_cast<VBaseDevice*>(device))
    {
        deviceID = static_cast<uint64_t>(known->VgetControlID());
        parameters = known->VgetDeviceGenericParameterID();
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

std::unique_ptr<VBaseTitleBarPanel> VEditorPanel::VcreateChildEditorPanel(uint16_t, int panelX, int panelY,
                                                                         VBaseContainer* owner)
{
    if (editor == nullptr || owner == nullptr)
        return nullptr;
    int32_t panelType = 0;
    juce::Array<VBaseObject*> displays;
    const bool created = owner->VcreateObjectEditor(static_cast<VBaseObject*>(editor), panelType, displays);
    juce::OwnedArray<VBaseObject> madeDisplays; // deleted unless handed over
    madeDisplays.addArray(displays);
    if (! created)
        return nullptr;

    std::unique_ptr<VBaseTitleBarPanel> made;
    if (panelType == multiPagePanel)
    {
        auto pages = std::make_unique<VMultiPageEditorPanel>(this);
        juce::Array<VBaseObject*> editors;
        for (auto* display : madeDisplays)
            editors.add(display);
        madeDisplays.clear(false);
        pages->VsetPages(static_cast<VBaseObject*>(editor), editors, owner);
        made = std::move(pages);
    }
    else
    {
        auto* first = panelType == singleEditorPanel ? dynamic_cast<VBaseEditor*>(madeDisplays.getFirst()) : nullptr;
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
        made = std::move(panel);
    }

    auto* attributes = owner->VgetEditingAttributes();
    if (attributes != nullptr && attributes->VgetEditWidth() <= 0 && attributes->VgetEditHeight() <= 0)
    {
        // Never placed before: where the block is, at the default size.
        attributes->VsetEditPosition(panelX, panelY);
        attributes->VsetEditSize(newPanelSize, newPanelSize);
        attributes->VsetEditScale(1.0);
    }
    return made;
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
        const auto origin = vproposedOrigin(dynamic_cast<VSizableComponent*>(container));
        auto made = VcreateChildEditorPanel(compID, origin.x, origin.y, container);
        if (made == nullptr)
            return;
        panel = made.get();
        containerPanels[compID] = { std::move(made), container };
        addAndMakeVisible(*panel);
        if (auto* attributes = container->VgetEditingAttributes())
        {
            vplaceFromAttributes(*panel, *attributes);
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

bool VEditorPanel::vexpandFor(VExpandableControlPanelContainer& page, const juce::Array<VComponent*>& modules)
{
    auto* first = dynamic_cast<VDSPModuleComponent*>(modules.getFirst());
    if (first == nullptr)
        return false;
    VExpandableControlPanelContainer::NameList inputLabels, outputLabels;
    first->VgetInputLabels(inputLabels);
    first->VgetOutputLabels(outputLabels);
    // A block may report fewer points than its stored counts while it is being rebuilt.
    const int32_t inputs = std::min(first->VgetNumIn(), first->VgetNumInIO());
    const int32_t outputs = std::min(first->VgetNumOut(), first->VgetNumOutIO());
    return page.VexpandMultiChannelControlElements(inputs, outputs, first->VgetNumFrequency(), &inputLabels,
                                                   &outputLabels, first->VgetNumInIO(), first->VgetNumOutIO(),
                                                   modules);
}

void VEditorPanel::vsetTitle(VBaseTitleBarPanel& panel, const juce::String& title) const
{
    if (auto* bar = panel.VgetTitleBar())
        bar->VsetTitle(title);
}

VControlPanel* VEditorPanel::vopenModuleParameterPanel(uint16_t compID, int panelX, int panelY,
                                                       const juce::String& templateName,
                                                       const juce::Array<VComponent*>& modules)
{
    if (const auto found = moduleParameterPanels.find(compID); found != moduleParameterPanels.end())
    {
        vexpandFor(*found->second.page, modules);
        found->second.panel->VfitToParent();
        return found->second.panel.get();
    }
    auto* first = dynamic_cast<VDSPModuleComponent*>(modules.getFirst());
    if (editor == nullptr || first == nullptr)
        return nullptr;
    auto page = std::make_unique<VExpandableControlPanelContainer>();
    if (! page->VloadContainerXMLFromResource("Vorlan_" + templateName + "_xml") || ! vexpandFor(*page, modules))
        return nullptr;
    std::unique_ptr<VBaseObject> made(page->VcreateControlDisplay(static_cast<VBaseObject*>(editor)));
    auto* display = dynamic_cast<VControlDisplay*>(made.get());
    if (display == nullptr)
        return nullptr;
    made.release();
    const int pageW = page->VgetContainerWidth();
    const int pageH = page->VgetContainerHeight();

    VComponentEditingAttributes* attributes = nullptr;
    if (modules.size() == 1)
    {
        attributes = first->VgetEditingAttributes();
        if (attributes != nullptr && attributes->VgetEditWidth() <= 0 && attributes->VgetEditHeight() <= 0)
        {
            vstoreFirstPlace(*attributes, VfirstControlPagePanelPlace(panelX, panelY, pageW, pageH));
        }
    }
    display->VaddPageChangeListener(this);

    auto panel = std::make_unique<VControlPanel>(this);
    auto* shown = panel.get();
    moduleParameterPanels[compID] = { std::move(page), std::move(panel) };
    addAndMakeVisible(*shown);
    shown->VsetDisplay(display);
    if (attributes != nullptr)
    {
        vplaceFromAttributes(*shown, *attributes);
    }
    else
    {
        // The preamplifier page of several modules keeps no place of its own.
        const auto place = VmicPrePanelPlace(pageW, pageH);
        shown->VsetPanelBounds(panelX, panelY, place.bounds.getWidth(), place.bounds.getHeight());
        shown->VsetZoom(place.zoom);
    }
    shown->VaddPanelListener(this);
    shown->VsetDisplayMode(VgetDisplayMode(), VgetDisplayDeviceID(), VgetDisplayDeviceParameters());
    vapplyPresetMarks(*shown);
    return shown;
}

void VEditorPanel::VeditDSPParameterRequest(uint16_t compID, VDSPModuleComponent* module)
{
    if (module == nullptr)
        return;
    const auto origin = vproposedOrigin(module);
    const auto* definition = module->VgetDSPDefinition();
    const juce::String templateName = definition != nullptr ? module->VgetDefinitionName() : juce::String();
    auto* panel = vopenModuleParameterPanel(compID, origin.x, origin.y, templateName, { module });
    if (panel == nullptr)
        return;
    vsetTitle(*panel, module->VgetName());
    vopened(*panel);
}

void VEditorPanel::VeditDSPMicPreParameterRequest(uint16_t compID, const juce::String& templateName,
                                                  VDSPIOModuleComponent* inputModule, VDSPModuleComponent* hardware,
                                                  VDSPModuleComponent* cpu)
{
    if (inputModule == nullptr || hardware == nullptr || cpu == nullptr)
        return;
    auto* panel = vopenModuleParameterPanel(compID, 0, 0, templateName,
                                            { static_cast<VComponent*>(inputModule), hardware, cpu });
    if (panel == nullptr)
        return;
    vsetTitle(*panel, micPreTitle);
    vopened(*panel);
}

void VEditorPanel::VeditDSPParameterCloseRequest(uint16_t compID, VDSPModuleComponent*)
{
    const auto found = moduleParameterPanels.find(compID);
    if (found == moduleParameterPanels.end())
        return;
    auto entry = std::move(found->second);
    moduleParameterPanels.erase(found);
    removeChildComponent(entry.panel.get());
}

std::unique_ptr<VMultiPageControlPanel> VEditorPanel::vcreateDeviceControlPanel(int panelX, int panelY, VBaseContainer* device)
{
    if (editor == nullptr || device == nullptr)
        return nullptr;
    juce::Array<VBaseObject*> displays;
    juce::StringArray names;
    const bool made = device->VcreateObjectControlPanel(static_cast<VBaseObject*>(editor), displays, names);
    juce::OwnedArray<VBaseObject> madeDisplays; // deleted unless handed over
    madeDisplays.addArray(displays);
    if (! made || madeDisplays.isEmpty())
        return nullptr;

    auto* attributes = device->VgetEditingAttributes();
    if (attributes != nullptr && attributes->VgetEditWidth() <= 0 && attributes->VgetEditHeight() <= 0)
    {
        int pageW = newPanelSize, pageH = newPanelSize;
        if (auto* first = dynamic_cast<VControlDisplay*>(madeDisplays.getFirst()))
            if (auto* page = first->VgetModelContainer())
            {
                pageW = page->VgetContainerWidth();
                pageH = page->VgetContainerHeight();
            }
        vstoreFirstPlace(*attributes, VfirstControlPagePanelPlace(panelX, panelY, pageW, pageH));
    }

    auto panel = std::make_unique<VMultiPageControlPanel>(this);
    juce::Array<VBaseObject*> pages;
    for (auto* display : madeDisplays)
        pages.add(display);
    madeDisplays.clear(false);
    panel->VsetPages(editor, pages, names);
    return panel;
}

void VEditorPanel::VeditDeviceControlContainerRequest(uint16_t compID, VBaseContainer* device)
{
    VBaseTitleBarPanel* panel = VgetDeviceControlPanel(compID);
    if (panel == nullptr)
    {
        const auto origin = vproposedOrigin(dynamic_cast<VSizableComponent*>(device));
        auto made = vcreateDeviceControlPanel(origin.x, origin.y, device);
        if (made == nullptr)
            return;
        auto* shown = made.get();
        panel = shown;
        deviceControlPanels[compID] = { std::move(made), device };
        addAndMakeVisible(*shown);
        if (auto* attributes = device->VgetEditingAttributes())
        {
            vplaceFromAttributes(*shown, *attributes);
        }
        shown->VaddPanelListener(this);
        if (const auto* component = dynamic_cast<VComponent*>(device))
            shown->VsetControlsDevicePermID(component->VgetCompID());
        // The panel's own binding becomes the device's control binding.
        uint64_t deviceID = VgetDisplayDeviceID();
        auto* parameters = VgetDisplayDeviceParameters();
        vcontrolBindingFor(device, deviceID, parameters);
        VBaseTitleBarPanel::VsetDisplayMode(VgetDisplayMode(), deviceID, parameters);
        shown->VsetDisplayMode(VgetDisplayMode(), deviceID, parameters);
    }
    if (auto* named = dynamic_cast<VNamedComponent*>(device))
        vsetTitle(*panel, named->VgetName());
    vopened(*panel);
}

void VEditorPanel::VeditDeviceControlContainerCloseRequest(uint16_t compID, VBaseContainer*)
{
    const auto found = deviceControlPanels.find(compID);
    if (found == deviceControlPanels.end())
        return;
    auto entry = std::move(found->second);
    deviceControlPanels.erase(found);
    removeChildComponent(entry.panel.get());
}

void VEditorPanel::VcontrolPanelPageChanged(const juce::String& pageName)
{
    if (pageName != micPrePageName)
        return;
    if (auto* schematic = dynamic_cast<VSchematicEditor*>(editor))
        schematic->VopenMicPrePanel();
}

void VEditorPanel::VeditComponentRemoveRequest(uint16_t compID)
{
    if (moduleParameterPanels.find(compID) != moduleParameterPanels.end())
    {
        VeditDSPParameterCloseRequest(compID, nullptr);
        return;
    }
    if (containerPanels.find(compID) != containerPanels.end())
    {
        VeditContainerCloseRequest(compID, nullptr);
        return;
    }
    if (deviceControlPanels.find(compID) != deviceControlPanels.end())
    {
        VeditDeviceControlContainerCloseRequest(compID, nullptr);
        return;
    }
    VDEBUG_LOG(info, "VEditorPanel::VeditComponentRemoveRequest: component editing panel not found. ID:"
                         + juce::String(compID));
}

void VEditorPanel::VeditorSizeChanged(int32_t width, int32_t height)
{
    auto* panelViewport = VgetViewport();
    auto* panelContent = VgetContent();
    if (panelViewport == nullptr || panelContent == nullptr || (panelContent->getWidth() == width && panelContent->getHeight() == height))
        return;
    const auto viewPosition = panelViewport->getViewPosition();
    panelContent->setBounds(0, 0, width, height);
    panelViewport->setViewPosition(viewPosition);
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
    // The side panels showed the closed panel's document (its library, its selection): they follow this panel's
    // own editor again, without waiting for a click into it.
    if (editor != nullptr)
        editor->VupdateSidePanels(editor->VisEditingAllowed());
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
    vforEachSubPanel([this, &panels](VBaseTitleBarPanel& panel, VBaseContainer*, VSubPanelKind) {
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
    vforEachSubPanel([this](VBaseTitleBarPanel& panel, VBaseContainer*, VSubPanelKind) {
        if (panel.VisTiled() && panel.isVisible() && panel.getParentComponent() == this)
            panel.VuntilePanel();
    });
}

bool VEditorPanel::VhasMaximizedSubPanel() const
{
    bool found = false;
    vforEachSubPanel([&found](VBaseTitleBarPanel& panel, VBaseContainer*, VSubPanelKind) { found = found || panel.VisMaximised(); });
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
    vforEachSubPanel([panel](VBaseTitleBarPanel& subPanel, VBaseContainer*, VSubPanelKind) { subPanel.VactivatePanel(panel); });
    if (panel != this && editor != nullptr)
        editor->VclearSelection();
}

void VEditorPanel::VmarkComponentsInPreset(int presetId)
{
    if (editor != nullptr)
        editor->VmarkComponentsInPreset(presetId);
    // A device's control pages show no preset marks of the project.
    vforEachSubPanel([presetId](VBaseTitleBarPanel& panel, VBaseContainer*, VSubPanelKind kind) {
        if (kind != VSubPanelKind::deviceControl)
            panel.VmarkComponentsInPreset(presetId);
    });
}

void VEditorPanel::VmarkComponentsWith3rdPartyControl()
{
    if (editor != nullptr)
        editor->VmarkComponentsWith3rdPartyControl();
    vforEachSubPanel([](VBaseTitleBarPanel& panel, VBaseContainer*, VSubPanelKind kind) {
        if (kind != VSubPanelKind::deviceControl)
            panel.VmarkComponentsWith3rdPartyControl();
    });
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
    vforEachSubPanel([&](VBaseTitleBarPanel& panel, VBaseContainer* owner, VSubPanelKind kind) {
        if (kind == VSubPanelKind::container)
            vbindingFor(owner, deviceID, deviceParameters);
        else if (kind == VSubPanelKind::deviceControl)
            vcontrolBindingFor(owner, deviceID, deviceParameters);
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

void VEditorPanel::VsetPageFillsWindow(bool on)
{
    pageFillsWindow = on;
    vsizeContent(VgetTitleBar() != nullptr ? VgetTitleBar()->VgetZoom() : 1.0);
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
    vforEachSubPanel([this](VBaseTitleBarPanel& panel, VBaseContainer*, VSubPanelKind) {
        panel.VfitToParent();
        if (tileModeOn && panel.isVisible())
            panel.VupdateTileBounds();
    });
}
