#include "ui/editors/VCastorinDSPDeviceGUIComponent.h"

#include "ui/kit/VSharedGUIResources.h"

void VCastorinDSPDeviceGUIComponent::paint(juce::Graphics& g)
{
    VCastorinDeviceGUIComponent::paint(g);
    if (VgetDisplayMode() != 0 || ! VisThirdPartyHighlighted())
        return;
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    g.setColour(palette.thirdPartyMarkRing);
    g.drawEllipse(2.0f, 2.0f, 8.0f, 8.0f, 1.0f);
    g.setColour(palette.thirdPartyMark);
    g.fillEllipse(3.0f, 3.0f, 6.0f, 6.0f);
}
