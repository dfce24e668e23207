#include "ui/views/VDanteConnectionViewPanel.h"

#include "core/object/VBaseObject.h"
#include "core/text/VLocalisedText.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "model/VDanteConnectionDetailContainer.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VPhysicalDevice.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VRotatableLabel.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VDanteDetailConnectionEditor.h"
#include "ui/views/VDanteOverviewEditor.h"
#include "ui/views/VDanteVerReceiverEditor.h"
#include "ui/views/VDanteViewGeometry.h"

namespace
{
constexpr int32_t vnoDeviceTextID = 189;
constexpr int32_t voverviewHintTextID = 177;
constexpr int32_t vcornerHintTextID = 184;
constexpr int32_t voverviewTitleTextID = 180;
constexpr int32_t vtransmittersTextID = 181;
constexpr int32_t vreceiversTextID = 182;
constexpr int32_t vkeptOnScreen = 0x0FFFFFFF;
} // namespace

VDanteConnectionViewPanel::VDanteConnectionViewPanel()
{
    model = std::make_unique<VDanteConnectionDetailContainer>();
    model->VobjectInitialize();

    overviewEditor = std::make_unique<VDanteOverviewEditor>(model.get());
    overviewEditor->VrebuildFromModel();
    overviewEditor->VaddDanteConnectionPanelListener(this);
    overviewWindow.VaddListener(this);
    overviewWindow.setViewedComponent(overviewEditor.get(), false);
    addAndMakeVisible(overviewWindow);

    transmitterTitle = std::make_unique<VRotatableLabel>();
    vsetupTitle(*transmitterTitle, juce::Colour(0xFFA2A2A2), juce::Colour(0xFFE2E2E2), 0, vtransmittersTextID);
    addAndMakeVisible(*transmitterTitle);

    transmitterEditor = std::make_unique<VDanteHorTransmitterEditor>(model.get());
    transmitterEditor->VrebuildFromModel();
    transmitterWindow.VaddListener(this);
    transmitterWindow.setViewedComponent(transmitterEditor.get(), false);
    transmitterWindow.setScrollBarsShown(false, false, false, false);
    addAndMakeVisible(transmitterWindow);

    receiverTitle = std::make_unique<VRotatableLabel>();
    vsetupTitle(*receiverTitle, juce::Colour(0xFFA2A2A2), juce::Colour(0xFFE2E2E2), 1, vreceiversTextID);
    addAndMakeVisible(*receiverTitle);

    receiverEditor = std::make_unique<VDanteVerReceiverEditor>(model.get());
    receiverEditor->VrebuildFromModel();
    receiverWindow.VaddListener(this);
    receiverWindow.setViewedComponent(receiverEditor.get(), false);
    receiverWindow.setScrollBarsShown(false, false, false, false);
    addAndMakeVisible(receiverWindow);

    gridEditor = std::make_unique<VDanteDetailConnectionEditor>(model.get());
    gridEditor->VrebuildFromModel();
    gridWindow.VaddListener(this);
    gridWindow.setViewedComponent(gridEditor.get(), false);
    addAndMakeVisible(gridWindow);

    receiverConstrainer.setSizeLimits(vdanteMinimumStripExtent, 10, vdanteMaximumStripExtent, 8192);
    receiverConstrainer.setMinimumOnscreenAmounts(vkeptOnScreen, vkeptOnScreen, vkeptOnScreen, vkeptOnScreen);
    receiverResizer = std::make_unique<juce::ResizableBorderComponent>(&receiverWindow, &receiverConstrainer);
    receiverResizer->setBorderThickness(juce::BorderSize<int>(0, 0, 0, 3));
    addAndMakeVisible(*receiverResizer);

    transmitterConstrainer.setSizeLimits(10, vdanteMinimumStripExtent, 8192, vdanteMaximumStripExtent);
    transmitterConstrainer.setMinimumOnscreenAmounts(vkeptOnScreen, vkeptOnScreen, vkeptOnScreen, vkeptOnScreen);
    transmitterResizer = std::make_unique<juce::ResizableBorderComponent>(&transmitterWindow, &transmitterConstrainer);
    transmitterResizer->setBorderThickness(juce::BorderSize<int>(0, 0, 3, 0));
    addAndMakeVisible(*transmitterResizer);

    for (auto* hint : { &overviewHint, &cornerHint })
    {
        hint->setText(vgetText(vnoDeviceTextID), juce::dontSendNotification);
        hint->setColour(juce::Label::textColourId, juce::Colour(0xFF808080));
        hint->setFont(juce::Font(VFontHeight12()));
        hint->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*hint);
    }

    auto& manager = VPhysicalDeviceManager::VgetInstance();
    manager.VaddPhysicalDeviceListener(this);
    manager.VaddPhysicalDeviceRemovedListener(this);

    vsetupArrowButton(minimizeButton, "LeftArrowIcon_png");
    addAndMakeVisible(minimizeButton);
    vsetupArrowButton(resumeButton, "RightArrowIcon_png");
    addChildComponent(resumeButton);

    overviewTitle = std::make_unique<VRotatableLabel>();
    vsetupTitle(*overviewTitle, juce::Colour(0xFF828282), juce::Colour(0xFFD2D2D2), 1, voverviewTitleTextID);
    addChildComponent(*overviewTitle);

    frame.setFill(juce::FillType(juce::Colours::transparentBlack));
    frame.setStrokeFill(juce::FillType(juce::Colour(0xFF808080)));
    frame.setStrokeThickness(2.0f);
    frame.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(frame);
}

VDanteConnectionViewPanel::~VDanteConnectionViewPanel()
{
    if (auto* manager = VPhysicalDeviceManager::VgetInstanceWithoutCreating())
    {
        manager->VremovePhysicalDeviceListener(this);
        manager->VremovePhysicalDeviceRemovedListener(this);
    }
    for (auto* device : standAloneDevices)
        device->VremovePhysicalDanteDeviceStatusListener(this);
    for (auto* device : ownDevices)
        device->VremovePhysicalDeviceStatusListener(this);
    overviewEditor->VremoveDanteConnectionPanelListener(this);
    overviewWindow.setViewedComponent(nullptr, false);
    transmitterWindow.setViewedComponent(nullptr, false);
    receiverWindow.setViewedComponent(nullptr, false);
    gridWindow.setViewedComponent(nullptr, false);
    // The editors are views of the model: they go first.
    transmitterEditor.reset();
    receiverEditor.reset();
    gridEditor.reset();
    overviewEditor.reset();
    model.reset();
}

void VDanteConnectionViewPanel::vsetupTitle(VRotatableLabel& title, juce::Colour background, juce::Colour text,
                                            int32_t orientation, int32_t textID)
{
    title.VsetColours(background, text);
    title.VsetOrientation(orientation, 0);
    title.VsetFontHeight(VFontHeight12());
    title.VsetText(vgetText(textID));
}

void VDanteConnectionViewPanel::vsetupArrowButton(juce::ImageButton& button, const char* imageName)
{
    const auto image = VSharedGUIResources::VgetResourceImageOrBlank(imageName);
    button.addListener(this);
    button.setSize(20, 20);
    button.setImages(false, true, false, image, 1.0f, {}, image, 0.8f, {}, image, 0.8f, {});
}

// --- layout --------------------------------------------------------------------------------------------------

void VDanteConnectionViewPanel::resized()
{
    const auto layout = VlayoutDanteView(getWidth(), getHeight(), overviewWidth, minimised, transmitterHeight,
                                         receiverWidth);
    contentHeight = getHeight() - 20;
    gridWidth = layout.grid.getWidth();
    gridHeight = layout.grid.getHeight();

    juce::Path path;
    for (const auto& line : layout.frame)
    {
        path.startNewSubPath(line.getStart());
        path.lineTo(line.getEnd());
    }
    frame.setPath(path);

    overviewWindow.setBounds(layout.overview);
    overviewEditor->VsetMinimumHeight(contentHeight);
    overviewEditor->VrefreshConnectionLines();
    transmitterTitle->setBounds(layout.transmitterTitle);
    transmitterWindow.setBounds(layout.transmitters);
    transmitterResizer->setBounds(layout.transmitters);
    transmitterEditor->VsetContainerSize(gridWidth, transmitterHeight);
    receiverTitle->setBounds(layout.receiverTitle);
    receiverWindow.setBounds(layout.receivers);
    receiverResizer->setBounds(layout.receivers);
    receiverEditor->VsetContainerSize(receiverWidth, gridHeight);
    gridWindow.setBounds(layout.grid);
    cornerHint.setBounds(layout.corner);
    minimizeButton.setBounds(layout.minimizeButton);
    resumeButton.setBounds(layout.resumeButton);
    overviewHint.setBounds(layout.overviewHint);
    overviewTitle->setBounds(layout.overviewTitle);
    // The header strips keep up with the grid's scrolling.
    VscrollWindowVisibleAreaChanged(&gridWindow, gridWindow.getViewPositionX(), gridWindow.getViewPositionY());
}

void VDanteConnectionViewPanel::buttonClicked(juce::Button* button)
{
    if (button == &minimizeButton)
        VsetOverviewMinimised(true);
    else if (button == &resumeButton)
        VsetOverviewMinimised(false);
}

void VDanteConnectionViewPanel::VsetOverviewMinimised(bool shouldBeMinimised)
{
    if (minimised == shouldBeMinimised)
        return;
    minimised = shouldBeMinimised;
    minimizeButton.setVisible(! minimised);
    overviewHint.setVisible(! minimised);
    resumeButton.setVisible(minimised);
    overviewTitle->setVisible(minimised);
    resized();
}

void VDanteConnectionViewPanel::VscrollWindowResized(VScrollWindow* window)
{
    if (window == &overviewWindow)
    {
        if (! minimised && window->getWidth() != overviewWidth)
        {
            overviewWidth = window->getWidth();
            resized();
        }
    }
    else if (window == &receiverWindow)
    {
        if (window->getWidth() != receiverWidth)
        {
            receiverWidth = window->getWidth();
            receiverEditor->VsetContainerSize(receiverWidth, window->getHeight());
            resized();
        }
    }
    else if (window == &transmitterWindow)
    {
        if (window->getHeight() != transmitterHeight)
        {
            transmitterHeight = window->getHeight();
            transmitterEditor->VsetContainerSize(window->getWidth(), transmitterHeight);
            resized();
        }
    }
}

void VDanteConnectionViewPanel::VscrollWindowVisibleAreaChanged(VScrollWindow* window, int visibleX, int visibleY)
{
    if (window != &gridWindow)
        return;
    receiverWindow.setViewPosition(0, visibleY);
    transmitterWindow.setViewPosition(visibleX, 0);
}

void VDanteConnectionViewPanel::VrefreshConnectionViews()
{
    transmitterEditor->VrepaintDisplay();
    receiverEditor->VrepaintDisplay();
    gridEditor->VrepaintDisplay();
}

// --- the devices ---------------------------------------------------------------------------------------------

VDanteConnectionDetailDevice* VDanteConnectionViewPanel::vfindModelDevice(const VPhysicalDevice* physical) const
{
    const int64_t deviceID = physical != nullptr ? physical->VgetDeviceID() : 0;
    for (int32_t index = 0; auto* child = model->VgetNextChild(index);)
        if (auto* device = dynamic_cast<VDanteConnectionDetailDevice*>(child))
        {
            // Devices without an identity all have id 0: those are told apart by the object itself.
            auto* mapped = dynamic_cast<VPhysicalDevice*>(device->VgetPhysicalDevice());
            if (mapped != nullptr && (mapped == physical || (deviceID != 0 && mapped->VgetDeviceID() == deviceID)))
                return device;
        }
    return nullptr;
}

bool VDanteConnectionViewPanel::vaddModelDevice(VPhysicalDevice& physical, bool ownDevice)
{
    // A device reported again keeps the one model device it has.
    if (vfindModelDevice(&physical) != nullptr)
        return true;
    auto device = vcreateObjectAs<VDanteConnectionDetailDevice>(connectionDetailTypeId, model.get(),
                                                                static_cast<VDiscoveredDevice*>(&physical));
    if (device == nullptr)
        return false;
    int32_t receiveCount = 0;
    int32_t transmitCount = 0;
    device->VupdateDanteIONamesFromPhysicalDevice(receiveCount, transmitCount);
    device->VsetDanteChannelCounts(-1, receiveCount, transmitCount);
    const auto danteName = physical.VgetDanteDeviceName();
    device->VsetName(danteName);
    device->VsetDanteDeviceName(ownDevice ? physical.VgetDeviceName() + "\n(" + danteName + ")" : danteName);
    if (! model->VaddChild(device.get()))
        return false;
    device.release();
    vshowHints(true);
    return true;
}

void VDanteConnectionViewPanel::vremoveModelDevice(VDanteConnectionDetailDevice& device)
{
    model->VremoveChild(&device);
    if (model->VgetChildCount() == 0)
        vshowHints(false);
}

void VDanteConnectionViewPanel::vshowHints(bool devicesShown)
{
    overviewHint.setText(vgetText(devicesShown ? voverviewHintTextID : vnoDeviceTextID), juce::dontSendNotification);
    cornerHint.setText(vgetText(devicesShown ? vcornerHintTextID : vnoDeviceTextID), juce::dontSendNotification);
}

void VDanteConnectionViewPanel::vlistenTo(VPhysicalDevice& device, bool standAlone)
{
    auto& list = standAlone ? standAloneDevices : ownDevices;
    if (list.contains(&device))
        return;
    list.add(&device);
    if (standAlone)
        device.VaddPhysicalDanteDeviceStatusListener(this);
    else
        device.VaddPhysicalDeviceStatusListener(this);
}

void VDanteConnectionViewPanel::VphysicalDeviceAdded(VPhysicalDevice* device)
{
    if (device == nullptr)
        return;
    if (dynamic_cast<VDantePhysicalDevice*>(device) != nullptr)
    {
        bool made = true;
        if (device->VisOnline())
            made = vaddModelDevice(*device, false);
        if (made)
            vlistenTo(*device, true);
    }
    else if (device->VhasDanteProxy())
    {
        bool made = true;
        if (device->VisOnline())
            made = vaddModelDevice(*device, true);
        if (made)
            vlistenTo(*device, false);
    }
    else
        return;
    model->VnormalizeDisplayOrder();
    VrefreshConnectionViews();
}

void VDanteConnectionViewPanel::VphysicalDeviceChanged(VPhysicalDevice* device)
{
    if (device == nullptr || dynamic_cast<VDantePhysicalDevice*>(device) != nullptr || ! device->VhasDanteProxy())
        return;
    if (! vaddModelDevice(*device, true))
        return;
    vlistenTo(*device, false);
    model->VnormalizeDisplayOrder();
    VrefreshConnectionViews();
}

void VDanteConnectionViewPanel::VphysicalDeviceRemoved(VPhysicalDevice* device)
{
    if (device == nullptr)
        return;
    auto* modelDevice = vfindModelDevice(device);
    if (modelDevice == nullptr)
    {
        vforget(device);
        return;
    }
    vremoveModelDevice(*modelDevice);
    vforget(device);
    model->VnormalizeDisplayOrder();
    VrefreshConnectionViews();
}

void VDanteConnectionViewPanel::vforget(VDiscoveredDevice* device)
{
    auto* physical = dynamic_cast<VPhysicalDevice*>(device);
    if (physical == nullptr)
        return;
    if (standAloneDevices.contains(physical))
    {
        physical->VremovePhysicalDanteDeviceStatusListener(this);
        standAloneDevices.removeAllInstancesOf(physical);
    }
    if (ownDevices.contains(physical))
    {
        physical->VremovePhysicalDeviceStatusListener(this);
        ownDevices.removeAllInstancesOf(physical);
    }
}

void VDanteConnectionViewPanel::VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online)
{
    auto* physical = dynamic_cast<VPhysicalDevice*>(device);
    if (physical == nullptr)
        return;
    auto* modelDevice = vfindModelDevice(physical);
    if (modelDevice == nullptr)
    {
        if (online)
            VphysicalDeviceAdded(physical);
        return;
    }
    if (online)
        return;
    // Off line: out of the view, still listened to, so that it comes back with the device.
    vremoveModelDevice(*modelDevice);
    model->VnormalizeDisplayOrder();
    VrefreshConnectionViews();
}

void VDanteConnectionViewPanel::VdanteDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online)
{
    VphysicalDeviceOnlineStatusChanged(device, online);
}

void VDanteConnectionViewPanel::VphysicalDeviceDeleted(VDiscoveredDevice* device)
{
    VphysicalDeviceRemoved(dynamic_cast<VPhysicalDevice*>(device));
}
