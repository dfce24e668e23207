#include "ui/schematic/VGUIDSPLocalLogicIO.h"

VGUIDSPLocalLogicIO::VGUIDSPLocalLogicIO(VComponent* modelToShow) : VGUIDSPIO(modelToShow)
{
    VsetSize(15, 10);
}

VGUIDSPLocalLogicIO::~VGUIDSPLocalLogicIO() = default;

void VGUIDSPLocalLogicIO::paint(juce::Graphics& g)
{
    VpaintKindSymbol(g, VPinSymbol::logicInput);
}
