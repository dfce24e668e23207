#include "ui/schematic/VGUIDSPLocalControlLink.h"

VGUIDSPLocalControlLink::VGUIDSPLocalControlLink(VComponent* modelToShow) : VGUIDSPLink(modelToShow, true) {}

VGUIDSPLocalControlLink::~VGUIDSPLocalControlLink() = default;

void VGUIDSPLocalControlLink::VsetSelected(bool selected)
{
    VselectAsKind(selected);
}

void VGUIDSPLocalControlLink::VsetHighlighted(bool on)
{
    VhighlightAsKind(on);
}
