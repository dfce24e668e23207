#include "ui/schematic/VGUIDSPLocalAudioIO.h"

VGUIDSPLocalAudioIO::VGUIDSPLocalAudioIO(VComponent* modelToShow) : VGUIDSPIO(modelToShow)
{
    VsetSize(15, 10);
}

VGUIDSPLocalAudioIO::~VGUIDSPLocalAudioIO() = default;

void VGUIDSPLocalAudioIO::paint(juce::Graphics& g)
{
    VpaintKindSymbol(g, VPinSymbol::audioInput);
}
