#pragma once

#include "core/util/VDrawingHelpers.h"

#include <cstdint>

// The 10 px grid of the schematic displays. Its two roundings are not interchangeable: wire corners, press points
// and dragged targets are rounded to the nearest grid line, while wire ends read from pin positions and the
// editor's move offsets are truncated. Both move toward zero, so -19 truncates to -10, as 19 does to 10.

// The editors' grid, seen one value at a time; the snapping itself is the drawing helpers'.
inline constexpr int32_t vschematicGridStep = vgridPitch;

/** trunc((v + 5) / 10) x 10: from 0 on the nearest grid line, halves upward; below 0 the same formula, which
    leans toward zero (-16 gives -10). */
int32_t vgridRound(int32_t value) noexcept;

/** trunc(v / 10) x 10: the grid line between v and zero. */
int32_t vgridTruncate(int32_t value) noexcept;

/** The smallest multiple of 10 that is not below v (for v >= 0; minimum sizes). */
int32_t vgridRoundUp(int32_t value) noexcept;
