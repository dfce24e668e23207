#include "ui/schematic/VGUIDSPLocalControlLink.h"

VGUIDSPLocalControlLink::VGUIDSPLocalControlLink(VComponent* modelToShow) : VGUIDSPLink(modelToShow, true) {}

VGUIDSPLocalControlLink::~VGUIDSPLocalControlLink() = default;
