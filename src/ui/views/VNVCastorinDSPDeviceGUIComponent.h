#pragma once

#include "ui/views/VNVCastorinDeviceGUIComponent.h"

/** The card of a DSP processor of the console's own family (type 410002): the processor card with an "Open
    Device" button that asks the display for a read-only live view of the device's design at the card's place.
    The button is enabled only while the device is online and ready, its firmware is supported and the console is
    logged in; its tooltip says which of these is missing. Its popup adds the export of the device's design to a
    file first. Owned by the network view display; message thread
    only. */
class VNVCastorinDSPDeviceGUIComponent : public VNVCastorinDeviceGUIComponent,
                                         public juce::Button::Listener
{
public:
    explicit VNVCastorinDSPDeviceGUIComponent(VComponent* modelToShow);
    ~VNVCastorinDSPDeviceGUIComponent() override;

    void VupdateDeviceControls() override;
    VNetworkCardMenuKind VgetMenuKind() const override;
    /** 11 exports the design the device holds to a chosen file; the rest as on every processor-family card. */
    void VperformPopupAction(int32_t itemId) override;
    void VsetSelected(bool selected) override;

    void VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online) override;
    void VphysicalDeviceReadyStatusChanged(VDiscoveredDevice* device, bool ready) override;

    void buttonClicked(juce::Button* button) override;
    void resized() override;

    juce::TextButton& VgetOpenDeviceButton() noexcept { return openDeviceButton; }

private:
    void vexportDesignTo(const juce::File& file);

    juce::TextButton openDeviceButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNVCastorinDSPDeviceGUIComponent)
};
