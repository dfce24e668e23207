#include "ui/schematic/VGUIDSPLocalControlIO.h"

VGUIDSPLocalControlIO::VGUIDSPLocalControlIO(VComponent* modelToShow) : VGUIDSPIO(modelToShow)
{
    VsetSize(15, 10);
}

VGUIDSPLocalControlIO::~VGUIDSPLocalControlIO() = default;

void VGUIDSPLocalControlIO::paint(juce::Graphics& g)
{
    VpaintKindSymbol(g, VPinSymbol::controlInput);
}
