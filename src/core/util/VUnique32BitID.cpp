#include "core/util/VUnique32BitID.h"

VUnique32BitID::VUnique32BitID() = default;
