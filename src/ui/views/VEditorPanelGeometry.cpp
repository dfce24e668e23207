#include "ui/views/VEditorPanelGeometry.h"

#include <algorithm>

namespace
{
constexpr float controlPageZoom = 0.8f;
constexpr int subPanelOffset = 30;
constexpr int unplacedOrigin = 10;
constexpr int borderWidth = 4;
constexpr int titleAndMargins = 15 + 2 + 10;
constexpr int titleOnly = 15 + 2;
} // namespace

juce::Point<int> VsubPanelOrigin(bool sizable, int blockX, int blockY, int viewX, int viewY) noexcept
{
    if (! sizable)
        return { unplacedOrigin, unplacedOrigin };
    return { blockX - viewX + subPanelOffset, blockY - viewY + subPanelOffset };
}

VControlPagePanelPlace VfirstControlPagePanelPlace(int x, int y, int pageW, int pageH) noexcept
{
    const auto width = static_cast<int>(static_cast<double>(pageW) * controlPageZoom + borderWidth);
    const auto height = static_cast<int>(static_cast<double>(pageH) * controlPageZoom + titleAndMargins);
    return { { x, y, width, height }, controlPageZoom };
}

VControlPagePanelPlace VmicPrePanelPlace(int pageW, int pageH) noexcept
{
    return { { 0, 0, pageW + borderWidth, pageH + titleOnly }, controlPageZoom };
}

juce::Point<int> VscaledEditorSize(int width, int height, double zoom) noexcept
{
    return { static_cast<int>(width * zoom), static_cast<int>(height * zoom) };
}

float VfitControlPageZoom(int panelW, int panelH, int pageW, int pageH) noexcept
{
    constexpr double smallestZoom = 0.3;
    constexpr double largestZoom = 1.0;
    if (pageW <= 0 || pageH <= 0)
        return static_cast<float>(largestZoom);
    const double fit = std::min(static_cast<double>(panelW) / pageW, static_cast<double>(panelH) / pageH);
    return static_cast<float>(std::clamp(fit, smallestZoom, largestZoom));
}
