#pragma once

#include "ui/editors/VCastorinDeviceGUIComponent.h"

/** The block of a PC control panel: the VCastorinDeviceGUIComponent as it is, a class of its own for the object factory. Made by the
    factory, owned by the display; message thread only. */
class VCastorinPCDeviceGUIComponent : public VCastorinDeviceGUIComponent
{
public:
    using VCastorinDeviceGUIComponent::VCastorinDeviceGUIComponent;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinPCDeviceGUIComponent)
};
