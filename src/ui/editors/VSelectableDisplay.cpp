#include "ui/editors/VSelectableDisplay.h"

VSelectableDisplay::VSelectableDisplay() = default;

VSelectableDisplay::~VSelectableDisplay() = default;
