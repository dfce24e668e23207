#include "ui/schematic/VGUIDSPLocalControlLink.h"

VGUIDSPLocalControlLink::VGUIDSPLocalControlLink(VComponent* modelToShow) : VGUIDSPLink(modelToShow, true) {}

VGUIDSPLocalControlLink::~VGUIDSPLocalControlLink() = default;

void VGUIDSPLocalControlLink::VsetSelected(bool shouldBeSelected)
{
    VselectAsKind(shouldBeSelected);
}

void VGUIDSPLocalControlLink::VsetHighlighted(bool on)
{
    VhighlightAsKind(on);
}
