#include "ui/kit/VTimeSelectorBox.h"

VTimeSelectorBox::VTimeSelectorBox() = default;
VTimeSelectorBox::~VTimeSelectorBox() = default;
