#pragma once

#include "ui/views/VNVDeviceGUIComponent.h"

/** The card of a device of the console's own processor family (type 410001) and the base of that family's other
    cards: over the base card it marks the firmware check (warning or error) and, on a password-protected device,
    the login state, and it covers the whole card while the device reports a firmware upgrade. Owned by the
    network view display; message thread only. */
class VNVCastorinDeviceGUIComponent : public VNVDeviceGUIComponent
{
public:
    explicit VNVCastorinDeviceGUIComponent(VComponent* modelToShow);
    ~VNVCastorinDeviceGUIComponent() override;

    /** The upgrade flag first, then the base. */
    void VobtainDataFromModel() override;
    /** Nothing here; the DSP processor's card updates its "Open Device" button. */
    virtual void VupdateDeviceControls();

    bool VisUpgrading() const noexcept { return upgrading; }

    void paint(juce::Graphics& g) override;

private:
    bool upgrading = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNVCastorinDeviceGUIComponent)
};
