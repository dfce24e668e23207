#pragma once

#include "ui/views/VNVCastorinDeviceGUIComponent.h"
#include "ui/views/VNVDeviceGUIComponent.h"

// The cards of the device families that show what their base card shows: each family has a card type of its own
// (its factory type id), so that its popup menu can differ from the others'. Owned by the network view display;
// message thread only.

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
/** Dante devices (410007), the current-line DSP device (410008), current-line control devices (410009) and serial
    bridges (410010). */
VNV_FAMILY_CARD(VNVDanteDeviceGUIComponent, VNVDeviceGUIComponent)
VNV_FAMILY_CARD(VNVTenoroDSPDeviceGUIComponent, VNVDeviceGUIComponent)
VNV_FAMILY_CARD(VNVTenoroControlDeviceGUIComponent, VNVDeviceGUIComponent)
VNV_FAMILY_CARD(VNVIP232DeviceGUIComponent, VNVDeviceGUIComponent)

#undef VNV_FAMILY_CARD
