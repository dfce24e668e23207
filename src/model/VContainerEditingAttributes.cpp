#include "model/VContainerEditingAttributes.h"

VContainerEditingAttributes::VContainerEditingAttributes() = default;
VContainerEditingAttributes::~VContainerEditingAttributes() = default;
