#pragma once

#include "ui/views/VNVCastorinDeviceGUIComponent.h"
#include "ui/views/VNVDeviceGUIComponent.h"

// The cards of the device families that show what their base card shows: each family has a card type of its own
// (its factory type id), so that its popup menu can differ from the others'. Owned by the network view display;
// message thread only.

/** The card of a family whose popup begins with "Device Setup...": the base card with that item first. */
class VNVSetupFirstDeviceGUIComponent : public VNVDeviceGUIComponent
{
public:
    explicit VNVSetupFirstDeviceGUIComponent(VComponent* modelToShow) : VNVDeviceGUIComponent(modelToShow) {}
    VNetworkCardMenuKind VgetMenuKind() const override { return VNetworkCardMenuKind::setupFirst; }
};

#define VNV_FAMILY_CARD(CardClass, BaseClass)                                                                         \
    class CardClass : public BaseClass                                                                                 \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit CardClass(VComponent* modelToShow) : BaseClass(modelToShow) {}                                        \
        ~CardClass() override = default;                                                                               \
                                                                                                                       \
    private:                                                                                                           \
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CardClass)                                                        \
    };

/** Wall panels (410003), touch panels (410004), PC panels (410005) and site managers (410006). */
VNV_FAMILY_CARD(VNVCastorinMiniDeviceGUIComponent, VNVCastorinDeviceGUIComponent)
VNV_FAMILY_CARD(VNVCastorinTouchDeviceGUIComponent, VNVCastorinDeviceGUIComponent)
VNV_FAMILY_CARD(VNVCastorinPCDeviceGUIComponent, VNVCastorinDeviceGUIComponent)
VNV_FAMILY_CARD(VNVCastorinSMDeviceGUIComponent, VNVCastorinDeviceGUIComponent)
/** The current-line DSP device (410008). */
VNV_FAMILY_CARD(VNVTenoroDSPDeviceGUIComponent, VNVDeviceGUIComponent)

/** Dante devices (410007): "Device Setup..." opens the Dante device setup. */
class VNVDanteDeviceGUIComponent : public VNVSetupFirstDeviceGUIComponent
{
public:
    explicit VNVDanteDeviceGUIComponent(VComponent* modelToShow) : VNVSetupFirstDeviceGUIComponent(modelToShow) {}
    void VperformPopupAction(int32_t itemId) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNVDanteDeviceGUIComponent)
};

/** Serial bridges (410010): "Device Setup..." opens the serial-bridge setup dialog over the bridge. */
class VNVIP232DeviceGUIComponent : public VNVSetupFirstDeviceGUIComponent
{
public:
    explicit VNVIP232DeviceGUIComponent(VComponent* modelToShow) : VNVSetupFirstDeviceGUIComponent(modelToShow) {}
    void VperformPopupAction(int32_t itemId) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNVIP232DeviceGUIComponent)
};

/** The current line's control devices (410009): the processor family's menu and operations over a control
    device, with "Firmware Upgrade" listed but never enabled and the plain device setup; only the removal of an
    offline device over any other device. */
class VNVTenoroControlDeviceGUIComponent : public VNVDeviceGUIComponent
{
public:
    explicit VNVTenoroControlDeviceGUIComponent(VComponent* modelToShow) : VNVDeviceGUIComponent(modelToShow) {}
    VNetworkCardMenuKind VgetMenuKind() const override;
    void VperformPopupAction(int32_t itemId) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNVTenoroControlDeviceGUIComponent)
};

#undef VNV_FAMILY_CARD
