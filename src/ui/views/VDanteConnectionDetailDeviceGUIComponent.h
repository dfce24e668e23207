#pragma once

#include "ui/schematic/VGUIConnectivityComponent.h"

#include <cstdint>

class VDanteConnectionDetailDevice;
class VDiscoveredDevice;

/** The common base of the Dante view's four blocks of one device (the overview tile, the grid block and the two
    header blocks): each holds its position and size itself, since the same model device is shown in four places,
    and tells its editor to lay out again whenever the device changes.

    Made by the object factory (420000 to 420003) for a connection-detail device, owned by its editor. Message
    thread only. */
class VDanteConnectionDetailDeviceGUIComponent : public VGUIConnectivityComponent
{
public:
    explicit VDanteConnectionDetailDeviceGUIComponent(VComponent* modelToShow);
    ~VDanteConnectionDetailDeviceGUIComponent() override;

    /** The base's initialisation (outline black); then the bounds stay in the view. */
    void VobjectInitialize() override;
    /** Re-reads the device, applies the bounds, repaints, and asks the editors to lay out again. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    /** The model as a connection-detail device; null for another model or none. */
    VDanteConnectionDetailDevice* VgetDanteModel() const noexcept;
    /** The discovered device the model maps; null without one. */
    VDiscoveredDevice* VgetDanteSide() const noexcept;
    /** The discovered device's channel counts (0 without one). */
    int32_t VgetTransmitChannelCount() const;
    int32_t VgetReceiveChannelCount() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteConnectionDetailDeviceGUIComponent)
};
