#include "ui/views/VNetworkViewPanel.h"

#include "compiler/VSchematicContainer.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VSchematicEditor.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VScrollWindow.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VEditorPanel.h"
#include "ui/views/VNetworkViewDisplay.h"

namespace
{
constexpr int32_t noTitleBar = 2;
constexpr int32_t plainTitleBar = 0;
constexpr int32_t createProjectText = 172;
constexpr int32_t createProjectTip = 5;
constexpr int32_t removeOfflineText = 347;
constexpr int32_t removeOfflineTip = 6;
constexpr int32_t refreshTip = 23;
constexpr int32_t schematicContainerType = 130005;
constexpr int32_t schematicEditorType = 220001;
constexpr int32_t onlineMode = 1;
} // namespace

VNetworkViewPanel::VNetworkViewPanel() : VBaseTitleBarPanel(nullptr, noTitleBar), refreshButton(juce::String())
{
    // The design panels keep clear of the line of buttons at the top.
    VsetChildAreaTop(buttonLineHeight);
    createProjectButton.setButtonText(vgetText(createProjectText));
    createProjectButton.setTooltip(vgetTooltip(createProjectTip));
    createProjectButton.setEnabled(false);
    removeOfflineButton.setButtonText(vgetText(removeOfflineText));
    removeOfflineButton.setTooltip(vgetTooltip(removeOfflineTip));

    const auto image = VSharedGUIResources::VgetResourceImage("RefreshButton_png");
    refreshButton.setImages(false, true, false, image, 0.7f, juce::Colours::transparentBlack, image, 1.0f,
                            juce::Colours::transparentBlack, image, 0.7f, juce::Colours::transparentBlack);
    refreshButton.setTooltip(vgetTooltip(refreshTip));

    for (auto* button : std::initializer_list<juce::Button*> { &createProjectButton, &removeOfflineButton, &refreshButton })
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }
}

VNetworkViewPanel::~VNetworkViewPanel()
{
    VsetDisplay(nullptr);
    for (auto& [key, design] : designPanels)
        if (design.panel != nullptr)
            removeChildComponent(design.panel.get());
    designPanels.clear();
    for (auto* button : std::initializer_list<juce::Button*> { &createProjectButton, &removeOfflineButton, &refreshButton })
        button->removeListener(this);
}

void VNetworkViewPanel::VsetDisplay(VNetworkViewDisplay* newDisplay)
{
    if (display != nullptr)
    {
        display->VremoveNetworkViewDisplayListener(this);
        if (auto* panelViewport = VgetViewport(); panelViewport != nullptr && panelViewport->getViewedComponent() == display)
            panelViewport->setViewedComponent(nullptr, false);
    }
    display = newDisplay;
    if (display != nullptr && VgetViewport() != nullptr)
    {
        display->VaddNetworkViewDisplayListener(this);
        VgetViewport()->setViewedComponent(display, false);
    }
}

void VNetworkViewPanel::VaddNetworkViewPanelListener(VNetworkViewPanelListener* listener)
{
    if (listener != nullptr)
        panelListeners.add(listener);
}

void VNetworkViewPanel::VremoveNetworkViewPanelListener(VNetworkViewPanelListener* listener)
{
    panelListeners.remove(listener);
}

void VNetworkViewPanel::resized()
{
    VBaseTitleBarPanel::resized();
    const int32_t panelWidth = getWidth();
    const int32_t panelHeight = getHeight();
    if (display != nullptr)
        display->VsetVisibleSize(panelWidth, panelHeight);
    // 160 wide each, or as wide as a longer caption (a larger font, another language) needs to stay on one line
    const int32_t removeWidth = VLookAndFeel::VgetButtonWidthForCaption(removeOfflineButton, 160, 20);
    const int32_t createWidth = VLookAndFeel::VgetButtonWidthForCaption(createProjectButton, 160, 20);
    removeOfflineButton.setBounds(panelWidth - 25 - removeWidth, 5, removeWidth, 20);
    createProjectButton.setBounds(panelWidth - 25 - removeWidth - createWidth, 5, createWidth, 20);
    refreshButton.setBounds(panelWidth - 25, 5, 20, 20);
    for (auto& [key, design] : designPanels)
        if (design.panel != nullptr)
            design.panel->VfitToParent();
}

void VNetworkViewPanel::buttonClicked(juce::Button* button)
{
    if (button == &removeOfflineButton)
    {
        if (display != nullptr)
            display->VremoveOfflineDevices();
    }
    else if (button == &createProjectButton)
    {
        if (display == nullptr)
            return;
        juce::Array<int64_t> deviceIDs;
        display->VgetSelectedDeviceIDs(deviceIDs);
        if (! deviceIDs.isEmpty())
            panelListeners.call([&deviceIDs](VNetworkViewPanelListener& l) { l.VcreateProjectFromDevices(deviceIDs); });
    }
    else if (button == &refreshButton)
    {
        // The answers come back as ordinary discovery reports; nothing waits for them here.
        if (! VSystemSettings::getInstance().VisOfflineMode())
            VCastorinDeviceProxyManager::VgetInstance().VsendDeviceInfoRequest();
    }
}

void VNetworkViewPanel::VdeviceSelectionChanged(bool anySelected)
{
    if (createProjectButton.isEnabled() != anySelected)
        createProjectButton.setEnabled(anySelected);
}

VEditorPanel* VNetworkViewPanel::VgetDesignPanel(int64_t deviceID) const
{
    const auto found = designPanels.find(deviceID);
    return found != designPanels.end() ? found->second.panel.get() : nullptr;
}

void VNetworkViewPanel::VopenDeviceDesign(VPhysicalDevice* device, int32_t panelX, int32_t panelY)
{
    auto* processor = dynamic_cast<VCastorinDSPPhysicalDevice*>(device);
    auto* proxy = processor != nullptr ? processor->VgetCastorinProxy() : nullptr;
    const auto* definition = proxy != nullptr ? proxy->VgetDeviceDefinition() : nullptr;
    if (definition == nullptr)
        return;
    const int64_t key = proxy->VgetDeviceID();
    if (designPanels.count(key) != 0)
        return; // one design panel per device; an open one stays where it is

    uint32_t size = 0;
    const uint8_t* data = processor->VgetCachedSchematicData(size);
    if (data == nullptr || size == 0)
        return;

    std::unique_ptr<VBaseObject> object(VObjectFactory::VgetInstance().VcreateObject(schematicContainerType, nullptr, nullptr));
    auto* schematic = dynamic_cast<VSchematicContainer*>(object.get());
    if (schematic == nullptr || ! schematic->VloadContainerXMLFromDataBuffer(data, size))
        return;
    std::unique_ptr<VBaseContainer> container(schematic);
    object.release();

    schematic->VsetModel(definition->VgetHWPanelName());
    schematic->VsetIOModuleChannelCount(4, definition->VgetNumIn(), definition->VgetNumOut());
    schematic->VsetIOModuleChannelCount(2, definition->VgetNumNetIn(), definition->VgetNumNetOut());
    schematic->VsetIOModuleChannelCount(5, definition->VgetNumLogIn(), definition->VgetNumLogOut());

    // The factory's subject is a VBaseObject pointer: the container's object part, not its container part.
    std::unique_ptr<VBaseObject> made(VObjectFactory::VgetInstance().VcreateObject(
        schematicEditorType, nullptr, static_cast<VBaseObject*>(schematic)));
    auto* schematicEditor = dynamic_cast<VSchematicEditor*>(made.get());
    if (schematicEditor == nullptr)
        return;
    std::unique_ptr<VBaseEditor> editor(schematicEditor);
    made.release();

    auto panel = std::make_unique<VEditorPanel>(this, plainTitleBar);
    panel->VsetEditor(std::move(editor));
    schematicEditor->VsetDeviceModelName(definition->VgetName());
    schematicEditor->VsetDisplayEditable(false);
    addAndMakeVisible(*panel);
    panel->VaddPanelListener(this);
    if (auto* bar = panel->VgetTitleBar())
        bar->VsetTitle(device->VgetDeviceName());
    panel->VsetPanelBounds(panelX, panelY, designPanelWidth, designPanelHeight);
    panel->VsetZoom(designPanelZoom);
    panel->VsetPageFillsWindow(true);
    // Live on the device: the views read the device's parameters.
    panel->VsetDisplayMode(onlineMode, static_cast<uint64_t>(key), nullptr);
    // The design fills the view; its title bar's resume button brings it to the card's place, at 500 x 400.
    panel->VmaximizePanel();

    auto& design = designPanels[key];
    design.container = std::move(container);
    design.panel = std::move(panel);
}

void VNetworkViewPanel::VpanelCloseRequest(juce::Component* closing)
{
    for (auto entry = designPanels.begin(); entry != designPanels.end(); ++entry)
        if (entry->second.panel.get() == closing)
        {
            removeChildComponent(closing);
            designPanels.erase(entry); // the panel with its editor, then the container
            return;
        }
}
