#include "ui/schematic/VGUIDSPLocalAudioLink.h"

VGUIDSPLocalAudioLink::VGUIDSPLocalAudioLink(VComponent* modelToShow) : VGUIDSPLink(modelToShow, true) {}

VGUIDSPLocalAudioLink::~VGUIDSPLocalAudioLink() = default;

void VGUIDSPLocalAudioLink::VsetSelected(bool shouldBeSelected)
{
    VselectAsKind(shouldBeSelected);
}

void VGUIDSPLocalAudioLink::VsetHighlighted(bool on)
{
    VhighlightAsKind(on);
}
