#pragma once

#include <cstdint>

// The pictures of the property sheet that the screenshot tests draw: English, German and Chinese, narrow at the
// smallest font size and wide at the largest.

struct VSheetPicture
{
    int32_t language;
    const char* code;
    int32_t fontSizeIndex;
    int32_t viewWidth;
    const char* size;
};

inline constexpr VSheetPicture vsheetPictures[] = {
    { 0, "en", 3, 200, "small" }, { 0, "en", 0, 360, "large" }, { 3, "de", 3, 200, "small" },
    { 3, "de", 0, 360, "large" }, { 1, "zh", 3, 200, "small" }, { 1, "zh", 0, 360, "large" },
};
