#pragma once

#include "devices/VPhysicalDeviceStatusListener.h"
#include "ui/dialogs/setup/VDeviceSetupKind.h"
#include "ui/kit/VGUINamedComponent.h"
#include "ui/views/VNVDeviceGUIComponentListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/views/VNetworkCardPopupItem.h"

#include <cstdint>
#include <functional>
#include <memory>

class VPhysicalDevice;

/** The card that shows one discovered device in the network view: its name, icon, on-line and ready badges, MAC
    and IP address with the addressing mode, model, manufacturer and firmware version, the run-time status
    overlays (busy, front panel flashing, muted, overheated) and the progress of a running device operation. Its
    popup offers the removal of an offline device; the family cards add their device's operations. The base of
    every family's card, and itself the card of a device without a family (type 410000).

    Made by the object factory over its physical device (observed, never owned) and owned by the network view
    display, which removes it before the device is deleted. The texts it paints are taken when the device
    changes, and the progress is a copy of the device's, so that a paint neither allocates nor reads a record a
    worker writes. Message thread only. */
class VNVDeviceGUIComponent : public VGUINamedComponent,
                              public VPhysicalDeviceStatusListener
{
public:
    static constexpr int32_t removeDeviceItem = removeFromConsoleItem;

    /** The setup dialogs a card opens for its device, chosen by what the device is. */
    using SetupKind = VDeviceSetupKind;
    /** Hands the device to the setup dialog of the kind and shows it; the console installs it at start-up (a
        card does nothing on "Device Setup..." until then). */
    using SetupOpener = std::function<void(VPhysicalDevice&, SetupKind)>;
    static void VsetSetupOpener(SetupOpener opener);

    explicit VNVDeviceGUIComponent(VComponent* modelToShow);
    /** Leaves the device's status listeners when the device is still there. */
    ~VNVDeviceGUIComponent() override;

    /** The base initialisation; then the bounds live in the card and the status flags and progress are cleared. */
    void VobjectInitialize() override;

    void VaddNVDeviceGUIComponentListener(VNVDeviceGUIComponentListener* listener);
    void VremoveNVDeviceGUIComponentListener(VNVDeviceGUIComponentListener* listener);

    /** The device shown, or null when the model is not a physical device (or is gone). */
    VPhysicalDevice* VgetPhysicalDevice() const noexcept;
    /** The 64-bit ID of the device's identity; 0 without a physical device or proxy. */
    int64_t VgetDeviceID() const;
    /** The proxy's online flag; false without a physical device or proxy. */
    bool VisDeviceOnline() const;

    /** The menu of the card's kind over the device's state of this moment; shown in any case. */
    bool VaddPopupItems(juce::PopupMenu& menu) override;
    /** Item 14 asks the listeners to remove the device; any other id is an invalid popup action. */
    void VperformPopupAction(int32_t itemId) override;

    /** Which menu the card offers; the base offers only the removal of an offline device. */
    virtual VNetworkCardMenuKind VgetMenuKind() const;
    /** The device's state as the menus read it. */
    VNetworkCardMenuState VgetMenuState() const;

    /** Status flags, progress and the painted texts from the device, then the base re-reads the model. */
    void VobtainDataFromModel() override;

    // VPhysicalDeviceStatusListener
    void VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online) override;
    void VphysicalDeviceReadyStatusChanged(VDiscoveredDevice* device, bool ready) override;
    void VphysicalDeviceDanteProxyChanged(VDiscoveredDevice* device) override;
    void VphysicalDeviceStatusFlagsChanged(VDiscoveredDevice* device) override;
    void VphysicalDeviceProgressChanged(VDiscoveredDevice* device) override;
    void VphysicalDeviceNetworkTestChanged(VDiscoveredDevice* device) override;
    void VphysicalDeviceDeleted(VDiscoveredDevice* device) override;

    /** Shows the overlays of the set bits (0 busy, 1 flashing, 2 muted, 3 overheated), each made once and kept;
        nothing when the flags are the ones shown. */
    void VupdateStatusFlags(uint16_t flags);

    /** The value of an identity line as the card shows it: 0 MAC, 1 IP, 2 model, 3 manufacturer, 4 version. */
    const juce::String& VgetIdentityValue(int32_t line) const noexcept;
    /** Bit 0 shows the progress bar over the card's own copy of the device's progress; nothing when unchanged. */
    void VupdateProgressState(uint16_t state);

    uint16_t VgetStatusFlags() const noexcept { return statusFlags; }
    uint16_t VgetProgressState() const noexcept { return progressState; }
    double VgetProgressValue() const noexcept { return progressValue; }
    juce::ImageComponent* VgetBusyImage() const noexcept { return busyImage.get(); }
    /** The top of the area below the identity lines after the last paint (where the overlays may start). */
    int32_t VgetContentTop() const noexcept { return contentTop; }
    juce::ImageComponent* VgetMuteImage() const noexcept { return muteImage.get(); }
    juce::ImageComponent* VgetOverheatImage() const noexcept { return overheatImage.get(); }
    juce::Label* VgetFlashingLabel() const noexcept { return flashingLabel.get(); }
    juce::ProgressBar* VgetProgressBar() const noexcept { return progressBar.get(); }
    bool VhasDeviceIcon() const noexcept { return deviceIcon.isValid(); }

    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    /** Calls every card listener, the last registered first. */
    template <typename Call>
    void VcallCardListeners(Call&& call)
    {
        cardListeners.call(std::forward<Call>(call));
    }
    /** Hands the device to the installed setup opener; false when none is installed or there is no device. */
    bool VopenSetup(SetupKind kind);

private:
    void vreadTexts();
    void vreadProgress();
    static uint16_t vprogressStateOf(const VPhysicalDevice& device);

    juce::Colour cardColour;
    juce::ListenerList<VNVDeviceGUIComponentListener> cardListeners;
    juce::Image deviceIcon;
    int32_t deviceIconWidth = 0;
    int32_t deviceIconHeight = 0;
    uint16_t statusFlags = 0;
    uint16_t progressState = 0;
    double progressValue = 0.0; // the bar reads this copy on its own timer
    juce::String progressText;
    int32_t contentTop = 0;

    // What paint draws, read from the device when it changes.
    juce::String macText, ipText, modelText, manufacturerText, versionText;
    juce::String onOffText, notReadyLabel;
    int32_t onOffWidth = 30;
    int32_t notReadyWidth = 55;
    float widestLineLabel = 0.0f;  // the widest identity label at the line font, measured with the badges
    bool online = false;
    bool ready = false;
    bool dante = false;

    std::unique_ptr<juce::ImageComponent> busyImage, muteImage, overheatImage;
    std::unique_ptr<juce::Label> flashingLabel;
    std::unique_ptr<juce::ProgressBar> progressBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNVDeviceGUIComponent)
};
