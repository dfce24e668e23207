#include "ui/views/VTitleBarPanelGeometry.h"

int VgetTitleBarHeightOfKind(int titleBarKind) noexcept
{
    switch (titleBarKind)
    {
        case 0: return 15;
        case 1: return 30;
        default: return 0;
    }
}

juce::Rectangle<int> VfitPanelBounds(juce::Rectangle<int> bounds, int areaW, int areaH, int titleOffset) noexcept
{
    const int w = bounds.getWidth() > areaW ? areaW : juce::jmax(bounds.getWidth(), vminimumPanelWidth);
    const int h = bounds.getHeight() > areaH ? areaH : juce::jmax(bounds.getHeight(), vminimumPanelHeight);
    const int x = bounds.getX() + w > areaW ? areaW - w : bounds.getX();
    const int y = bounds.getY() + h > areaH + titleOffset ? areaH - h + titleOffset : bounds.getY();
    return { x, y, w, h };
}

juce::Rectangle<int> VplacePanelBounds(juce::Rectangle<int> bounds, int areaW, int areaH) noexcept
{
    int x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    if (x + w > areaW)
    {
        w = areaW - x;
        if (w < vminimumPanelWidth)
        {
            w = vminimumPanelWidth;
            x = areaW - vminimumPanelWidth;
        }
    }
    if (y + h > areaH)
    {
        h = areaH - y;
        if (h < vminimumPanelHeight)
        {
            h = vminimumPanelHeight;
            y = areaH - vminimumPanelHeight;
        }
    }
    return { x, y, w, h };
}

juce::Point<int> VdragPanelPosition(int startX, int startY, int dx, int dy, int w, int h, int areaW, int areaH,
                                    int parentTitle) noexcept
{
    // Integer division truncates toward zero: a drag of 9 px stays put, one of -15 px moves by -10 px.
    int x = startX + (dx / 10) * 10;
    int y = startY + (dy / 10) * 10;
    if (x < 0)
        x = 0;
    else if (x + w > areaW + 2)
        x = areaW - w + 2;
    if (y < parentTitle + 2)
        y = parentTitle + 2;
    else if (y + h > areaH + 2 + parentTitle)
        y = areaH - h + 2 + parentTitle;
    return { x, y };
}

std::optional<juce::Rectangle<int>> VtileBounds(int count, int position, int areaW, int areaH,
                                                int parentTitle) noexcept
{
    int tileW = 0, tileH = 0;
    switch (count)
    {
        case 2: tileW = areaW / 2; tileH = areaH; break;
        case 3: tileW = areaW / 3; tileH = areaH; break;
        case 4: tileW = areaW / 2; tileH = areaH / 2; break;
        default: return std::nullopt;
    }
    int ox = 0, oy = 0;
    switch (position)
    {
        case 1: break;
        case 2: ox = tileW; break;
        case 3:
            if (count == 3)
                ox = 2 * tileW;
            else if (count == 4)
                oy = tileH;
            else
                return std::nullopt;
            break;
        case 4:
            if (count != 4)
                return std::nullopt;
            ox = tileW;
            oy = tileH;
            break;
        default: return std::nullopt;
    }
    return juce::Rectangle<int>(ox + 2, oy + parentTitle + 2, tileW, tileH);
}
