#include "ui/schematic/VGUIDSPLocalAudioLink.h"

VGUIDSPLocalAudioLink::VGUIDSPLocalAudioLink(VComponent* modelToShow) : VGUIDSPLink(modelToShow, true) {}

VGUIDSPLocalAudioLink::~VGUIDSPLocalAudioLink() = default;
