#pragma once

#include "ui/editors/VDeviceGUIComponent.h"

/** The block of a device of another maker: the VDeviceGUIComponent as it is, a class of its own for the object factory. Made by the
    factory, owned by the display; message thread only. */
class V3rdPartyDeviceGUIComponent : public VDeviceGUIComponent
{
public:
    using VDeviceGUIComponent::VDeviceGUIComponent;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(V3rdPartyDeviceGUIComponent)
};
