#include "ui/views/VDanteConnectionDetailDeviceGUIComponent.h"

#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDiscoveredDevice.h"
#include "ui/kit/VGUIComponentListener.h"

#include <algorithm>

VDanteConnectionDetailDeviceGUIComponent::VDanteConnectionDetailDeviceGUIComponent(VComponent* modelToShow)
    : VGUIConnectivityComponent(modelToShow)
{
}

VDanteConnectionDetailDeviceGUIComponent::~VDanteConnectionDetailDeviceGUIComponent() = default;

void VDanteConnectionDetailDeviceGUIComponent::VobjectInitialize()
{
    VGUIConnectivityComponent::VobjectInitialize();
    VsetBorderColour(juce::Colour(0xFF000000));
    VholdBoundsInView();
}

void VDanteConnectionDetailDeviceGUIComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    VobtainDataFromModel();
    VrefreshBounds();
    VcallListeners([](VGUIComponentListener& listener) { listener.VrepaintDisplay(); });
}

VDanteConnectionDetailDevice* VDanteConnectionDetailDeviceGUIComponent::VgetDanteModel() const noexcept
{
    return dynamic_cast<VDanteConnectionDetailDevice*>(VgetDataModel());
}

VDiscoveredDevice* VDanteConnectionDetailDeviceGUIComponent::VgetDanteSide() const noexcept
{
    auto* device = VgetDanteModel();
    return device != nullptr ? device->VgetPhysicalDevice() : nullptr;
}

int32_t VDanteConnectionDetailDeviceGUIComponent::VgetTransmitChannelCount() const
{
    auto* side = VgetDanteSide();
    return side != nullptr ? std::max(side->VgetDanteNumberOfTransmitChannels(), 0) : 0;
}

int32_t VDanteConnectionDetailDeviceGUIComponent::VgetReceiveChannelCount() const
{
    auto* side = VgetDanteSide();
    return side != nullptr ? std::max(side->VgetDanteNumberOfReceiveChannels(), 0) : 0;
}
