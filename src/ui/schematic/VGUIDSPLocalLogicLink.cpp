#include "ui/schematic/VGUIDSPLocalLogicLink.h"

VGUIDSPLocalLogicLink::VGUIDSPLocalLogicLink(VComponent* modelToShow) : VGUIDSPLink(modelToShow, true) {}

VGUIDSPLocalLogicLink::~VGUIDSPLocalLogicLink() = default;
