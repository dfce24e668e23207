#pragma once

#include "model/VDSPDownloadImages.h"
#include "ui/views/VNVDeviceGUIComponent.h"

class VCastorinPhysicalDevice;

/** The card of a device of the console's own processor family (type 410001) and the base of that family's other
    cards: over the base card it marks the firmware check (warning or error) and, on a password-protected device,
    the login state, and it covers the whole card while the device reports a firmware upgrade. Its popup offers
    the family's operations as far as the device's definition supports them: login and logout, setup, mute, front
    panel flashing, clearing the user data, firmware upgrade and remote reset. Every operation that changes the
    device is confirmed by the user before it is posted; the file choosers do not wait. Owned by the network view
    display; message thread only. */
class VNVCastorinDeviceGUIComponent : public VNVDeviceGUIComponent
{
public:
    explicit VNVCastorinDeviceGUIComponent(VComponent* modelToShow);
    ~VNVCastorinDeviceGUIComponent() override;

    /** The upgrade flag first, then the base. */
    void VobtainDataFromModel() override;
    /** Nothing here; the DSP processor's card updates its "Open Device" button. */
    virtual void VupdateDeviceControls();

    /** The upgrade overlay follows the device's reports as its progress does. */
    void VphysicalDeviceStatusFlagsChanged(VDiscoveredDevice* device) override;
    void VphysicalDeviceProgressChanged(VDiscoveredDevice* device) override;

    VNetworkCardMenuKind VgetMenuKind() const override;
    void VperformPopupAction(int32_t itemId) override;

    /** The operations that the processor family's cards share, on the card's device; each ends silently when
        the model is no processor-family device. Login asks for the password (masked), logout, mute, flashing,
        clearing and reset ask the user to confirm first; nothing is posted on Cancel. */
    static void VloginDevice(VNVDeviceGUIComponent& card);
    static void VlogoutDevice(VNVDeviceGUIComponent& card);
    static void VconfirmDeviceMute(VNVDeviceGUIComponent& card, bool mute);
    static void VconfirmFrontPanelFlashing(VNVDeviceGUIComponent& card, bool on);
    static void VconfirmClearAllUserData(VNVDeviceGUIComponent& card);
    static void VconfirmRemoteReset(VNVDeviceGUIComponent& card, const char* className);

    bool VisUpgrading() const noexcept { return upgrading; }
    /** Whether a chosen firmware file is still being read (on a thread of its own). */
    bool VisReadingFirmwareFile() const;

    void paint(juce::Graphics& g) override;

protected:
    /** Shows a file chooser for opening or for saving (asking before an existing file is replaced) without
        waiting; a chosen file reaches the callback while the card exists. One chooser at a time, owned by the
        card. */
    virtual void VchooseFile(const juce::String& title, const juce::String& pattern, bool saving,
                             std::function<void(const juce::File&)> chosen);

private:
    void vupgradeFirmware();
    void vupgradeFirmwareFrom(int32_t type, const juce::File& file);
    /** The read file back on the message thread: the device takes it, or the refusal is shown. */
    void vupgradeWithReadFirmware(VCastorinFirmware::Ptr loaded, bool read, const juce::String& refusal);
    void vopenDeviceSetup();
    void vreadUpgrading();

    bool upgrading = false;
    std::unique_ptr<juce::FileChooser> chooser;
    // The thread that reads a chosen firmware file; stopped (it leaves between two chunks) before the card goes
    // or another file is read.
    std::unique_ptr<juce::Thread> firmwareReader;
    // Counts the reads started; a read's result is taken only while it is the latest.
    uint32_t firmwareReads = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNVCastorinDeviceGUIComponent)
};
