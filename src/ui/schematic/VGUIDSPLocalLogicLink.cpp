#include "ui/schematic/VGUIDSPLocalLogicLink.h"

VGUIDSPLocalLogicLink::VGUIDSPLocalLogicLink(VComponent* modelToShow) : VGUIDSPLink(modelToShow, true) {}

VGUIDSPLocalLogicLink::~VGUIDSPLocalLogicLink() = default;

void VGUIDSPLocalLogicLink::VsetSelected(bool shouldBeSelected)
{
    VselectAsKind(shouldBeSelected);
}

void VGUIDSPLocalLogicLink::VsetHighlighted(bool on)
{
    VhighlightAsKind(on);
}
