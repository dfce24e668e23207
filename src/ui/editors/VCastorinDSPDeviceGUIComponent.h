#pragma once

#include "ui/editors/VCastorinDeviceGUIComponent.h"

/** The block of a processor: the family's block, with a red mark in its top left corner while the editor marks
    it as holding 3rd-party control configurations (design mode only). Made by the object factory, owned by the
    display; message thread only. */
class VCastorinDSPDeviceGUIComponent : public VCastorinDeviceGUIComponent
{
public:
    using VCastorinDeviceGUIComponent::VCastorinDeviceGUIComponent;

    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinDSPDeviceGUIComponent)
};
