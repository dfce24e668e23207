#pragma once

#include "model/VDanteConnectionListener.h"
#include "model/VNamedContainer.h"

#include <cstdint>

class VConnectivityComponent;
class VIO;
class VSystemDanteConnectionDetailIO;

/** The model of the Dante connection view: one connection-detail device per discovered Dante device (a child
    that is a connectivity component, a VDanteConnectionSource and a VDanteChannelSource), and one link per
    Dante subscription, from the transmit channel's output point of the sending device to the subscribed
    receive channel's input point. It builds every link of a device when the device is added and
    rebuilds the links of one channel when a device reports a changed subscription (codes 3 and 6) or
    transmit channel name (code 7); it never asks a device for anything.

    Owned by the Dante view panel; never written to a file. Listens to the devices it holds. Message thread
    only. Every channel loop stops at the smallest of the reported count, the 128 table entries and the
    device's points; event channels of 128 or more are ignored. */
class VDanteConnectionDetailContainer : public VNamedContainer, public VDanteConnectionListener
{
public:
    static constexpr int32_t tableCapacity = 128;

    VDanteConnectionDetailContainer();
    ~VDanteConnectionDetailContainer() override;

    /** NON_EDITABLE, then the named container's initialisation. */
    void VobjectInitialize() override;

    bool VaddChild(VBaseObject* child) override;
    bool VremoveChild(VBaseObject* child) override;

    void VdanteConnectionInputModifiedHandler(int32_t eventCode, VDanteConnectionSource* device,
                                              int32_t channel) override;
    void VdanteConnectionOutputModifiedHandler(int32_t eventCode, VDanteConnectionSource* device,
                                               int32_t channel) override;

    void VreConstructDanteIOConnection(VBaseObject* device);
    void vreConstructDanteInputConnection(VBaseObject* device, int32_t receiveChannel);
    void vreConstructDanteOutputConnection(VBaseObject* device, int32_t transmitChannel);
    /** The device's input point at the index when it is a Dante connection-detail point; else null. */
    VSystemDanteConnectionDetailIO* vgetDanteInputIO(VBaseObject* device, int32_t index) const;

    /** Whether the subscription text names transmit channel t of the device (exact device name, then the
        channel's name or label). */
    static bool vnamesTransmitChannel(const juce::String& subscription, VConnectivityComponent& device,
                                      int32_t transmitChannel);

private:
    /** The child as a connection-detail device (its connectivity component), when it is one. */
    static VConnectivityComponent* vdetailDeviceOf(VBaseObject* object);
    juce::Array<VConnectivityComponent*> vdanteDevices() const;
    /** Creates the link from E's output t to D's input r when both points exist and it is not there yet. */
    void vlink(VConnectivityComponent& sender, int32_t transmitChannel, VConnectivityComponent& receiver,
               int32_t receiveChannel);
    static void vmark(VIO* point);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteConnectionDetailContainer)
};
