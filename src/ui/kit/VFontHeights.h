#pragma once

#include "ui/kit/VLookAndFeel.h"

// The font heights that views, title bars and input boxes build their fonts from: a base height times the
// current font scale of the look-and-feel, so every text follows the font size the user picked (30 is 39 at
// the largest size, 24 at the smallest). Message thread only, like the scale.

inline float VFontHeight30() noexcept { return 30.0f * VLookAndFeel::VgetFontScale(); }
inline float VFontHeight18() noexcept { return 18.0f * VLookAndFeel::VgetFontScale(); }
inline float VFontHeight15() noexcept { return 15.0f * VLookAndFeel::VgetFontScale(); }
inline float VFontHeight12() noexcept { return 12.0f * VLookAndFeel::VgetFontScale(); }
inline float VFontHeight10() noexcept { return 10.0f * VLookAndFeel::VgetFontScale(); }
inline float VFontHeight9() noexcept { return 9.0f * VLookAndFeel::VgetFontScale(); }
