#include "ui/panels/VControlGraphThumb.h"

#include "core/text/VLocalisedText.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VMouseMoveEventFilter.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/panels/VResponseGraphGeometry.h"

#include <algorithm>
#include <cmath>

using namespace VResponseGraphGeometry;

namespace
{
// The captions under a spread handle's two ends.
constexpr int32_t angleTextID = 753;
constexpr int32_t bandwidthTextID = 754;

juce::String vlabelOf(int32_t graphType, int32_t band)
{
    if (graphType == 5)
        return "HP";
    if (graphType == 6)
        return "LP";
    return juce::String(band + 1);
}

juce::MouseCursor vcursorOf(int32_t kind)
{
    switch (kind)
    {
        case gainHandle: return juce::MouseCursor::UpDownResizeCursor;
        case frequencyHandle:
        case angleHandle:
        case allPassBandwidthHandle: return juce::MouseCursor::LeftRightResizeCursor;
        default: return juce::MouseCursor::UpDownLeftRightResizeCursor;
    }
}

juce::Colour vfaded(juce::uint32 argb, float alpha)
{
    return VSharedGUIResources::VwithAlphaFraction(juce::Colour(argb), alpha);
}

void vfillDisc(juce::Graphics& g, int32_t cx, int32_t cy, int32_t diameter)
{
    g.fillEllipse(static_cast<float>(cx - diameter / 2), static_cast<float>(cy - diameter / 2),
                  static_cast<float>(diameter), static_cast<float>(diameter));
}
} // namespace

VControlGraphThumb::VControlGraphThumb(int32_t handleKind, VControlGraphThumbListener* graphView,
                                       bool isNonControllable, int32_t type, int32_t bandIndex)
    : kind(handleKind),
      graphType(type),
      band(static_cast<uint8_t>(bandIndex)),
      label(vlabelOf(type, bandIndex)),
      view(graphView),
      nonControllable(isNonControllable)
{
    setInterceptsMouseClicks(true, true);
    const auto* stop = VSharedGUIResources::VgetInstance().VgetStopCursor();
    if (nonControllable)
        setMouseCursor(stop != nullptr ? *stop : juce::MouseCursor(juce::MouseCursor::NoCursor));
    else
        setMouseCursor(vcursorOf(kind));
}

VControlGraphThumb::~VControlGraphThumb()
{
    vleaveFilter();
}

VMouseMoveEventFilter* VControlGraphThumb::VgetMouseFilter() const noexcept
{
    return VSharedGUIResources::VgetInstance().VgetGraphThumbFilter();
}

void VControlGraphThumb::vleaveFilter()
{
    if (auto* filter = VgetMouseFilter(); filter != nullptr && inFilter)
    {
        filter->VcancelMouseEvent();
        filter->VremoveMouseFilterEventListener(this);
    }
    inFilter = false;
}

int32_t VControlGraphThumb::vboxWidth() const noexcept
{
    if (!selected)
        return unselectedWidth;
    return vhandleHasSpread(kind) ? selectedSpreadWidth : selectedWidth;
}

void VControlGraphThumb::vplace()
{
    const auto width = static_cast<float>(vboxWidth());
    const auto left = static_cast<float>(centreX) - width / 2.0f;
    const auto top = static_cast<float>(centreY - height / 2);
    setRectangle(juce::Parallelogram<float>(juce::Rectangle<float>(left, top, width, static_cast<float>(height))));
    needsPlacement = false;
}

void VControlGraphThumb::VsetCentre(int32_t x, int32_t y)
{
    if (x == centreX && y == centreY && !needsPlacement)
        return;
    centreX = x;
    centreY = y;
    vplace();
}

void VControlGraphThumb::VsetSpread(double value)
{
    if (!vhandleHasSpread(kind) || value == spread)
        return;
    spread = value;
    spreadOffset = vspreadOffset(value);
    repaint();
}

void VControlGraphThumb::VsetBandSelected(bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;
    selected = shouldBeSelected;
    needsPlacement = true;
    VsetCentre(centreX, centreY);
}

bool VControlGraphThumb::hitTest(int x, int y)
{
    return vhitHandle(kind, selected, spreadOffset, x - getWidth() / 2, y - getHeight() / 2) != VHandlePart::none;
}

void VControlGraphThumb::mouseDown(const juce::MouseEvent& event)
{
    if (nonControllable)
        return;
    dragDivisor = vdragDivisor(event.getNumberOfClicks());
    if (view == nullptr)
        return;
    if (!event.mods.isLeftButtonDown())
    {
        repaint();
        return;
    }
    auto* filter = VgetMouseFilter();
    if (filter == nullptr)
        return;
    filter->VaddMouseFilterEventListener(this);
    inFilter = true;

    const auto at = event.getPosition();
    const auto part = vhandleHasSpread(kind)
                          ? vhitHandle(kind, true, spreadOffset, at.x - getWidth() / 2, at.y - getHeight() / 2)
                          : VHandlePart::centre;
    spreadDrag = part == VHandlePart::leftMarker || part == VHandlePart::rightMarker;
    if (spreadDrag)
    {
        rightSide = part == VHandlePart::rightMarker;
        spreadOffsetAtPress = spreadOffset;
    }
    else
    {
        // Selects the band and remembers where its centre was, as the view's own press does.
        view->VbandThumbAction(0, kind, graphType, band, centreX, centreY);
    }
    pressed = true;
    toFront(false);
    repaint();
}

void VControlGraphThumb::mouseDrag(const juce::MouseEvent& event)
{
    if (nonControllable || view == nullptr || !pressed || !event.mods.isLeftButtonDown())
        return;
    const auto offset = event.getOffsetFromDragStart();
    if (auto* filter = VgetMouseFilter(); filter != nullptr && inFilter)
        filter->VpostMouseEvent(offset.x, offset.y, 0, 0);
}

void VControlGraphThumb::VhandleMouseFilterEvent(int32_t dx, int32_t dy, int32_t, int32_t)
{
    if (view == nullptr || !pressed)
        return;
    if (spreadDrag)
        view->VbandSpreadChanged(kind, graphType, band, vspreadFromDrag(dx, dragDivisor, rightSide, spreadOffsetAtPress));
    else
        view->VbandThumbAction(2, kind, graphType, band, static_cast<double>(dx) / dragDivisor,
                               static_cast<double>(dy) / dragDivisor);
}

void VControlGraphThumb::mouseUp(const juce::MouseEvent& event)
{
    if (! pressed)
        return;
    vleaveFilter();
    // A handle locked while it was dragged, or released by another button, ends its drag without an action.
    if (nonControllable || view == nullptr || ! event.mods.isLeftButtonDown())
    {
        pressed = false;
        spreadDrag = false;
        dragDivisor = 1;
        repaint();
        return;
    }
    view->VbandThumbAction(1, kind, graphType, band, 0.0, 0.0);
    pressed = false;
    spreadDrag = false;
    dragDivisor = 1;
    repaint();
}

void VControlGraphThumb::vpaintLabel(juce::Graphics& g, int32_t cx, int32_t cy) const
{
    VLookAndFeel::VdrawCaption(g, label, { cx - 15, cy - 10, 30, 20 }, juce::Justification::centred,
                               juce::Font(VFontHeight15()), juce::Colour(0xFFFF0000), juce::Colours::transparentBlack);
}

void VControlGraphThumb::paint(juce::Graphics& g)
{
    const int32_t cx = getWidth() / 2;
    const int32_t cy = getHeight() / 2;
    if (!selected)
    {
        g.setColour(vfaded(0xFFFFFFFF, 0.2f));
        vfillDisc(g, cx, cy, 40);
        g.setColour(juce::Colour(0xFFD3D3D3));
        vfillDisc(g, cx, cy, 16);
        vpaintLabel(g, cx, cy);
        return;
    }

    juce::Colour dragColour = vfaded(0xFFFFC0CB, 0.4f);
    if (dragDivisor > 8)
        dragColour = vfaded(0xFFFF0000, 0.5f);
    else if (dragDivisor >= 2)
        dragColour = vfaded(0xFFFF0000, 0.3f);
    const juce::Colour idle = vfaded(0xFF00FF00, 0.7f);

    g.setColour(pressed && !spreadDrag ? dragColour : idle);
    vfillDisc(g, cx, cy, 40);

    if (vhandleHasSpread(kind))
    {
        g.setColour(pressed && spreadDrag ? dragColour : idle);
        vfillDisc(g, cx + spreadOffset, cy, 20);
        vfillDisc(g, cx - spreadOffset, cy, 20);
        g.setColour(vfaded(0xFFFFFFFF, pressed ? 0.5f : 0.7f));
        if (cx - 20 > cx - spreadOffset + 10)
            g.drawHorizontalLine(cy, static_cast<float>(cx - spreadOffset + 10), static_cast<float>(cx - 20));
        if (cx + spreadOffset - 10 > cx + 20)
            g.drawHorizontalLine(cy, static_cast<float>(cx + 20), static_cast<float>(cx + spreadOffset - 10));
    }

    g.setColour(juce::Colour(0xFF006400));
    const auto line = [&g](int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        g.drawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
    };
    if (vhandleMovesGain(kind))
    {
        line(cx - 4, cy - 10, cx, cy - 14);
        line(cx + 4, cy - 10, cx, cy - 14);
        line(cx - 4, cy + 10, cx, cy + 14);
        line(cx + 4, cy + 10, cx, cy + 14);
    }
    if (vhandleMovesFrequency(kind))
    {
        line(cx - 14, cy, cx - 10, cy - 4);
        line(cx - 14, cy, cx - 10, cy + 4);
        line(cx + 14, cy, cx + 10, cy - 4);
        line(cx + 14, cy, cx + 10, cy + 4);
    }

    if (vhandleHasSpread(kind))
    {
        const auto& side = vgetText(kind == angleHandle ? angleTextID : bandwidthTextID);
        const juce::Font sideFont(VFontHeight9());
        // The labels lie on the curves' light fills and the grid: each on a dark backing of its own, as wide as its
        // text, so that the light grey stays readable.
        const juce::Colour backing(0xC0000000);
        for (const int32_t x : { cx - spreadOffset, cx + spreadOffset })
        {
            const juce::Rectangle<int> box { x - 30, cy + 10, 60, 12 };
            const auto fit = VLookAndFeel::VfitCaption(side, sideFont, box);
            float textWidth = 0.0f;
            for (const auto& fittedLine : fit.lines)
                textWidth = std::max(textWidth, fit.font.getStringWidthFloat(fittedLine));
            g.setColour(backing);
            g.fillRoundedRectangle(box.toFloat().withSizeKeepingCentre(std::min(textWidth + 4.0f, 60.0f), 12.0f), 2.0f);
            VLookAndFeel::VdrawCaption(g, side, box, juce::Justification::centred, sideFont, juce::Colour(0xFFD3D3D3),
                                       backing);
        }
    }
    vpaintLabel(g, cx, cy);
}
