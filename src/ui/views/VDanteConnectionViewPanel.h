#pragma once

#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VPhysicalDanteDeviceStatusListener.h"
#include "devices/VPhysicalDeviceStatusListener.h"
#include "proxy/VPhysicalDeviceListener.h"
#include "ui/kit/VScrollWindow.h"
#include "ui/views/VDanteConnectionPanelListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VDanteConnectionDetailContainer;
class VDanteConnectionDetailDevice;
class VDanteDetailConnectionEditor;
class VDanteHorTransmitterEditor;
class VDanteOverviewEditor;
class VDanteVerReceiverEditor;
class VDiscoveredDevice;
class VPhysicalDevice;
class VRotatableLabel;

/** The Dante view of the console window: the Dante devices on line, each as a tile in the overview column and as
    a band of the routing grid with its transmitter and receiver headers, where subscriptions are made and cleared.
    It owns the view's model (one connection-detail device per device on line) and the four editors on it, keeps
    the model in step with the physical-device manager and the devices' status, scrolls the two header strips with
    the grid, lets the user resize them and collapse the overview.

    Made once by the main component; unregisters from the manager and from every device it listens to when it
    goes. Message thread only (the manager's added and changed calls come with the message-manager lock held). */
class VDanteConnectionViewPanel : public VDanteConnectionPanelListener,
                                  public VPhysicalDeviceListener,
                                  public VPhysicalDeviceStatusListener,
                                  public VPhysicalDanteDeviceStatusListener,
                                  public VScrollWindowListener,
                                  public juce::Component,
                                  public juce::Button::Listener
{
public:
    static constexpr int32_t connectionDetailTypeId = VDanteConnectionDetailDevice::typeId;

    VDanteConnectionViewPanel();
    ~VDanteConnectionViewPanel() override;

    void VsetOverviewMinimised(bool minimised);
    bool VisOverviewMinimised() const noexcept { return minimised; }

    void VrefreshConnectionViews() override;

    void VphysicalDeviceAdded(VPhysicalDevice* device) override;
    void VphysicalDeviceRemoved(VPhysicalDevice* device) override;
    void VphysicalDeviceChanged(VPhysicalDevice* device) override;
    void VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online) override;
    void VdanteDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online) override;
    /** A device about to be deleted leaves the view and is no longer listened to. */
    void VphysicalDeviceDeleted(VDiscoveredDevice* device) override;

    void VscrollWindowResized(VScrollWindow* window) override;
    void VscrollWindowVisibleAreaChanged(VScrollWindow* window, int visibleX, int visibleY) override;

    void buttonClicked(juce::Button* button) override;
    void resized() override;

    VDanteConnectionDetailContainer& VgetModel() noexcept { return *model; }
    VDanteOverviewEditor& VgetOverviewEditor() noexcept { return *overviewEditor; }
    VDanteDetailConnectionEditor& VgetGridEditor() noexcept { return *gridEditor; }
    VDanteHorTransmitterEditor& VgetTransmitterEditor() noexcept { return *transmitterEditor; }
    VDanteVerReceiverEditor& VgetReceiverEditor() noexcept { return *receiverEditor; }
    VScrollWindow& VgetGridWindow() noexcept { return gridWindow; }
    VScrollWindow& VgetTransmitterWindow() noexcept { return transmitterWindow; }
    VScrollWindow& VgetReceiverWindow() noexcept { return receiverWindow; }
    VScrollWindow& VgetOverviewWindow() noexcept { return overviewWindow; }
    const juce::Label& VgetOverviewHint() const noexcept { return overviewHint; }
    const juce::Label& VgetCornerHint() const noexcept { return cornerHint; }
    juce::Button& VgetMinimizeButton() noexcept { return minimizeButton; }
    juce::Button& VgetResumeButton() noexcept { return resumeButton; }
    int32_t VgetReceiverWidth() const noexcept { return receiverWidth; }
    int32_t VgetTransmitterHeight() const noexcept { return transmitterHeight; }

private:
    /** The model device mapped to the device (or to one with its id); null when none. */
    VDanteConnectionDetailDevice* vfindModelDevice(const VPhysicalDevice* physical) const;
    /** A model device for the device, made, filled and added; false when the factory gives none. */
    bool vaddModelDevice(VPhysicalDevice& device, bool ownDevice);
    void vremoveModelDevice(VDanteConnectionDetailDevice& device);
    void vlistenTo(VPhysicalDevice& device, bool standAlone);
    void vforget(VDiscoveredDevice* device);
    void vshowHints(bool devicesShown);
    void vsetupTitle(VRotatableLabel& title, juce::Colour background, juce::Colour text, int32_t orientation,
                     int32_t textID);
    void vsetupArrowButton(juce::ImageButton& button, const char* imageName);

    std::unique_ptr<VDanteConnectionDetailContainer> model;
    VScrollWindow overviewWindow;
    std::unique_ptr<VDanteOverviewEditor> overviewEditor;
    // drawn by the look-and-feel's caption rule: wrapped, and smaller only where the box needs it
    juce::Label overviewHint;
    juce::Label cornerHint;
    std::unique_ptr<VRotatableLabel> overviewTitle;
    std::unique_ptr<VRotatableLabel> transmitterTitle;
    juce::ComponentBoundsConstrainer transmitterConstrainer;
    VScrollWindow transmitterWindow;
    std::unique_ptr<juce::ResizableBorderComponent> transmitterResizer;
    std::unique_ptr<VRotatableLabel> receiverTitle;
    juce::ComponentBoundsConstrainer receiverConstrainer;
    VScrollWindow receiverWindow;
    std::unique_ptr<juce::ResizableBorderComponent> receiverResizer;
    VScrollWindow gridWindow;
    std::unique_ptr<VDanteHorTransmitterEditor> transmitterEditor;
    std::unique_ptr<VDanteVerReceiverEditor> receiverEditor;
    std::unique_ptr<VDanteDetailConnectionEditor> gridEditor;
    juce::DrawablePath frame;
    juce::ImageButton minimizeButton { "Minimize" };
    juce::ImageButton resumeButton { "Resume" };
    bool minimised = false;
    int32_t overviewWidth = 320;
    int32_t contentHeight = 0;
    int32_t transmitterHeight = 150;
    int32_t receiverWidth = 150;
    int32_t gridWidth = 0;
    int32_t gridHeight = 0;
    juce::Array<VPhysicalDevice*> standAloneDevices; // listened to for their Dante status
    juce::Array<VPhysicalDevice*> ownDevices;        // listened to for their status

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteConnectionViewPanel)
};
