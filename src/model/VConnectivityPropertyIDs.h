#pragma once

// The rows that points, links, cables and blocks with points fill are in VPropertyID.h.
#include "model/VPropertyID.h"

#include <cstdint>

/** The most points a block has in one direction (inputs with inouts, or outputs). */
inline constexpr int32_t vmaxPointsPerDirection = 128;
