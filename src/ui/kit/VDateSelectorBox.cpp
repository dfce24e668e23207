#include "ui/kit/VDateSelectorBox.h"

VDateSelectorBox::VDateSelectorBox() = default;
VDateSelectorBox::~VDateSelectorBox() = default;
