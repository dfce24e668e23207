#include "ui/panels/VDrawingGeometry.h"

#include <algorithm>
#include <cmath>

namespace VDrawingGeometry
{
bool VrectangleHit(int32_t x, int32_t y, int32_t width, int32_t height, int32_t lineThickness, bool filled) noexcept
{
    if (filled)
        return true;
    const int32_t band = lineThickness + hitMargin;
    return (x >= 0 && x <= band) || x >= width - band || (y >= 0 && y <= band) || y >= height - band;
}

bool VellipseHit(int32_t x, int32_t y, int32_t width, int32_t height, int32_t lineThickness, bool filled) noexcept
{
    if (filled)
        return true;
    if (width <= 0 || height <= 0)
        return false;
    const int32_t band = lineThickness + hitMargin;
    // Scaled to a circle of the smaller side; 64 bits, so that a large view's products stay exact.
    int64_t scaledX = x;
    int64_t scaledY = y;
    int64_t radius = 0;
    if (width <= height)
    {
        scaledY = static_cast<int64_t>(y) * width / height;
        radius = width / 2;
    }
    else
    {
        scaledX = static_cast<int64_t>(x) * height / width;
        radius = height / 2;
    }
    const double distance = std::hypot(static_cast<double>(scaledX - radius), static_cast<double>(scaledY - radius));
    return static_cast<double>(radius - band) < distance && distance < static_cast<double>(radius);
}

bool VlineHit(int32_t x, int32_t y, int32_t width, int32_t height, int32_t lineType, int32_t lineThickness) noexcept
{
    const int32_t band = lineThickness + hitMargin;
    const auto within = [band](int64_t at, int64_t line) { return line - band < at && at < line + band; };
    if (lineType >= 1 && lineType <= 4)
        return within(y, height / 2);
    if (lineType >= 5 && lineType <= 8)
        return within(x, width / 2);
    if (width <= 0)
        return false;
    if (lineType >= 9 && lineType <= 12)
        return within(y, height - static_cast<int64_t>(height) * x / width);
    if (lineType >= 13 && lineType <= 16)
        return within(y, static_cast<int64_t>(height) * x / width);
    return true;
}

VLineStrokes VgetLineStrokes(int32_t lineType, int32_t width, int32_t height) noexcept
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const auto halfW = static_cast<float>(width / 2);
    const auto halfH = static_cast<float>(height / 2);
    const juce::Point<float> middle(w * 0.5f, h * 0.5f);
    VLineStrokes result;
    const auto add = [&result](juce::Point<float> start, juce::Point<float> end, bool arrow) {
        result.strokes[static_cast<size_t>(result.count++)] = { start, end, arrow };
    };
    switch (lineType)
    {
        case 1: add({ 0.0f, halfH }, { w, halfH }, false); break;
        case 2: add({ 0.0f, halfH }, { w, halfH }, true); break;
        case 3: add({ w, halfH }, { 0.0f, halfH }, true); break;
        case 4:
            add({ middle.x, halfH }, { w, halfH }, true);
            add({ middle.x, halfH }, { 0.0f, halfH }, true);
            break;
        case 5: add({ halfW, 0.0f }, { halfW, h }, false); break;
        case 6: add({ halfW, h }, { halfW, 0.0f }, true); break;
        case 7: add({ halfW, 0.0f }, { halfW, h }, true); break;
        case 8:
            add({ halfW, middle.y }, { halfW, 0.0f }, true);
            add({ halfW, middle.y }, { halfW, h }, true);
            break;
        case 9: add({ 0.0f, h }, { w, 0.0f }, false); break;
        case 10: add({ 0.0f, h }, { w, 0.0f }, true); break;
        case 11: add({ w, 0.0f }, { 0.0f, h }, true); break;
        case 12:
            add(middle, { w, 0.0f }, true);
            add(middle, { 0.0f, h }, true);
            break;
        case 13: add({ 0.0f, 0.0f }, { w, h }, false); break;
        case 14: add({ 0.0f, 0.0f }, { w, h }, true); break;
        case 15: add({ w, h }, { 0.0f, 0.0f }, true); break;
        case 16:
            add(middle, { w, h }, true);
            add(middle, { 0.0f, 0.0f }, true);
            break;
        default: break;
    }
    return result;
}

bool VclipInsideOutline(juce::Rectangle<int> clip, int32_t width, int32_t height, int32_t lineThickness) noexcept
{
    return clip.getX() >= lineThickness && clip.getRight() <= width - lineThickness && clip.getY() >= lineThickness
           && clip.getBottom() <= height - lineThickness;
}

VButtonRow VgetWebButtonRow(int32_t width, int32_t buttonCount) noexcept
{
    if (buttonCount <= 0)
        return {};
    const int32_t room = width - 4;
    const int32_t spare = room - webButtonSize * buttonCount - webButtonGap * (buttonCount - 1);
    if (spare >= 0)
        return { spare / 2, webButtonGap };
    if (buttonCount == 1)
        return { 0, 0 };
    return { 0, std::max(0, (room - webButtonSize * buttonCount) / (buttonCount - 1)) };
}
} // namespace VDrawingGeometry
