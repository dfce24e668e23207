#include "ui/panels/VControlSliderThumb.h"

#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VMouseMoveEventFilter.h"
#include "ui/kit/VSharedGUIResources.h"

#include <cmath>

namespace
{
// The slider thumb being dragged, if any: one in the whole program.
VControlSliderThumb* draggedThumb = nullptr;

VMouseMoveEventFilter* vsliderFilter()
{
    return VSharedGUIResources::VgetInstance().VgetSliderThumbFilter();
}

bool vcachedAsImage(int32_t kind)
{
    return kind == VControlSliderThumb::vverticalFaderCap || kind == VControlSliderThumb::vhorizontalFaderCap
           || kind >= VControlSliderThumb::vupButton;
}

const juce::Colour bevelColour { 0xFF555555 };
const juce::Colour bodyColour { 0xFF2F4F4F };
const juce::Colour indicatorColour { 0xFF008000 };

void vpaintCap(juce::Graphics& g, int32_t w, int32_t h)
{
    g.setColour(bevelColour);
    g.fillRoundedRectangle(0.0f, 0.0f, 4.0f, static_cast<float>(h), 5.0f);
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), 4.0f, 5.0f);
    g.fillRoundedRectangle(static_cast<float>(w - 1), 0.0f, 1.0f, static_cast<float>(h), 5.0f);
    g.fillRoundedRectangle(0.0f, static_cast<float>(h - 1), static_cast<float>(w), 1.0f, 5.0f);
    g.setGradientFill(juce::ColourGradient(bodyColour, 0.0f, 0.0f, juce::Colours::black, static_cast<float>(w),
                                           static_cast<float>(h), true));
    g.fillRoundedRectangle(2.0f, 2.0f, static_cast<float>(w - 3), static_cast<float>(h - 3), 2.0f);
}
} // namespace

VControlSliderThumb::VControlSliderThumb(int32_t thumbKind, VGUISizableComponent* owningView, bool notControllable)
    : kind(thumbKind), owner(owningView), nonControllable(notControllable)
{
    setInterceptsMouseClicks(true, true);
    setBufferedToImage(vcachedAsImage(kind));
    if (kind == vupButton)
        upPath = std::make_unique<juce::Path>();
    if (kind == vdownButton)
        downPath = std::make_unique<juce::Path>();
    vapplyCursor();
}

VControlSliderThumb::~VControlSliderThumb()
{
    // A thumb rebuilt or deleted in the middle of a drag must not leave every other slider frozen.
    if (draggedThumb == this)
        vendDrag();
    else if (auto* filter = vsliderFilter())
        filter->VremoveMouseFilterEventListener(this);
}

int32_t VControlSliderThumb::VgetDragState() noexcept
{
    return draggedThumb != nullptr ? sliderDrag : noDrag;
}

void VControlSliderThumb::vapplyCursor()
{
    if (nonControllable)
    {
        if (const auto* stop = VSharedGUIResources::VgetInstance().VgetStopCursor())
            setMouseCursor(*stop);
        return;
    }
    switch (kind)
    {
        case vverticalFaderCap:
        case vknob:
        case vtextDialStrip:
            setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
            break;
        case vhorizontalFaderCap:
        case vcompactBar:
            setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
            break;
        default:
            setMouseCursor(juce::MouseCursor::PointingHandCursor);
            break;
    }
}

void VControlSliderThumb::VsetNonControllable(bool notControllable)
{
    nonControllable = notControllable;
    vapplyCursor();
    if (! notControllable && (kind == vverticalFaderCap || kind == vhorizontalFaderCap))
        setBufferedToImage(true);
}

void VControlSliderThumb::VsetThumbSize(int32_t newWidth, int32_t newHeight)
{
    width = newWidth;
    height = newHeight;
    const auto fx = [](int32_t v) { return static_cast<float>(v); };
    if (upPath != nullptr)
    {
        upPath->clear();
        upPath->addTriangle(5.0f, fx(height - 5), fx(width / 2), 5.0f, fx(width - 5), fx(height - 5));
    }
    if (downPath != nullptr)
    {
        downPath->clear();
        downPath->addTriangle(5.0f, 5.0f, fx(width - 5), 5.0f, fx(width / 2), fx(height - 5));
    }
}

void VControlSliderThumb::VsetThumbPosition(int32_t x, int32_t y)
{
    setRectangle(juce::Rectangle<float>(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                        static_cast<float>(height)));
    // The drawable takes its bounds from the rectangle; an empty one would leave them where they were.
    setBounds(x, y, width, height);
}

void VControlSliderThumb::VsetScaleSelected(bool selected)
{
    scaleSelected = selected;
    repaint();
}

juce::Point<int32_t> VControlSliderThumb::VknobIndicatorPosition(float position, int32_t knobWidth) noexcept
{
    constexpr double pi = 3.1415927410125732;
    constexpr double quarterPi = 0.7853981852531433;
    const double angle = position * 1.5 * pi - quarterPi;
    const int32_t radius = (knobWidth - 8) / 2;
    return { static_cast<int32_t>((std::cos(angle) + 1.0) * radius),
             static_cast<int32_t>((1.0 - std::sin(angle)) * radius) };
}

// --- the mouse --------------------------------------------------------------------------------------------------

void VControlSliderThumb::mouseDown(const juce::MouseEvent& event)
{
    if (! nonControllable)
        fineFactor = event.getNumberOfClicks() < 2 ? 1 : 8 * (event.getNumberOfClicks() - 1);
    if (event.mods.isCtrlDown())
    {
        if (owner != nullptr)
            owner->VhandleChildMouseEvent(1, event.getEventRelativeTo(owner));
        return;
    }
    if (nonControllable || ! event.mods.isLeftButtonDown() || draggedThumb != nullptr)
        return;
    draggedThumb = this;
    postedDx = postedDy = 0;
    if (auto* filter = vsliderFilter())
        filter->VaddMouseFilterEventListener(this);
    pressed = true;
    if (owner != nullptr)
        owner->VperformThumbAction(kind, 0, 0.0, 0.0, event.mods.isShiftDown() ? 100 : 1);
    repaint();
}

void VControlSliderThumb::mouseDrag(const juce::MouseEvent& event)
{
    if (event.mods.isCtrlDown())
    {
        if (owner != nullptr)
            owner->VhandleChildMouseEvent(3, event.getEventRelativeTo(owner));
        return;
    }
    if (nonControllable || ! event.mods.isLeftButtonDown() || ! pressed)
        return;
    // The whole offset since the press: coalescing drops steps, never travel.
    const auto offset = event.position - event.mouseDownPosition;
    postedDx = static_cast<int32_t>(std::nearbyint(offset.x));
    postedDy = static_cast<int32_t>(std::nearbyint(offset.y));
    if (auto* filter = vsliderFilter())
        filter->VpostMouseEvent(postedDx, postedDy, 0, 0);
    else
        VhandleMouseFilterEvent(postedDx, postedDy, 0, 0);
}

void VControlSliderThumb::VhandleMouseFilterEvent(int32_t dx, int32_t dy, int32_t, int32_t)
{
    if (nonControllable || draggedThumb != this || owner == nullptr)
        return;
    owner->VperformThumbAction(kind, 2, static_cast<double>(dx) / fineFactor, static_cast<double>(dy) / fineFactor, 0);
}

void VControlSliderThumb::vendDrag()
{
    if (auto* filter = vsliderFilter())
    {
        filter->VcancelMouseEvent();
        filter->VremoveMouseFilterEventListener(this);
    }
    if (draggedThumb == this)
        draggedThumb = nullptr;
}

void VControlSliderThumb::mouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isCtrlDown())
    {
        if (owner != nullptr)
            owner->VhandleChildMouseEvent(0, event.getEventRelativeTo(owner));
        fineFactor = 1;
        if (! pressed)
            return;
    }
    if (! pressed)
        return;
    // A drag released with Ctrl held, or locked while it ran, still ends here: left running, it would keep
    // every other thumb from being dragged.
    if (nonControllable || ! event.mods.isLeftButtonDown())
    {
        vendDrag();
        pressed = false;
        fineFactor = 1;
        repaint();
        return;
    }
    // The step the filter still holds is the last move: it is delivered now rather than dropped.
    auto* filter = vsliderFilter();
    if (filter != nullptr && filter->VisPending())
        VhandleMouseFilterEvent(postedDx, postedDy, 0, 0);
    vendDrag();
    if (owner != nullptr)
        owner->VperformThumbAction(kind, 1, 0.0, 0.0, 0);
    pressed = false;
    fineFactor = 1;
    repaint();
}

bool VControlSliderThumb::hitTest(int x, int y)
{
    if (kind != vknob)
        return true;
    const auto dx = static_cast<double>(x - width / 2);
    const auto dy = static_cast<double>(y - height / 2);
    return std::sqrt(dx * dx + dy * dy) < static_cast<double>(width / 2);
}

// --- painting ---------------------------------------------------------------------------------------------------

void VControlSliderThumb::paint(juce::Graphics& g)
{
    const auto w = width;
    const auto h = height;
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    switch (kind)
    {
        // A cap is drawn again whenever its image cache is let go (a move off the screen does that): its look
        // is kept as a picture as well, so that this costs a copy.
        case vverticalFaderCap:
            staticLook.Vdraw(g, { 0, 0, w, h }, {}, [w, h, &f](juce::Graphics& cap) {
                vpaintCap(cap, w, h);
                cap.setColour(juce::Colours::white);
                cap.fillRoundedRectangle(7.0f, f((h - 3) / 2), f(w - 13), 4.0f, 2.0f);
            });
            break;
        case vhorizontalFaderCap:
            if (h <= 0)
                break;
            staticLook.Vdraw(g, { 0, 0, w, h }, {}, [w, h, &f](juce::Graphics& cap) {
                vpaintCap(cap, w, h);
                if (h > 13)
                {
                    cap.setColour(juce::Colours::white);
                    cap.fillRoundedRectangle(f((w - 3) / 2), 7.0f, 4.0f, f(h - 13), 2.0f);
                }
            });
            break;
        case vknob:
        {
            // The bevel and the body stay as they are while the value turns the dot: they are kept as a picture.
            staticLook.Vdraw(g, { 0, 0, w, h }, {}, [w, h, &f](juce::Graphics& body) {
                body.setColour(bevelColour);
                body.fillEllipse(2.0f, 2.0f, f(w - 4), f(h - 4));
                body.setGradientFill(
                    juce::ColourGradient(bodyColour, 0.0f, 0.0f, juce::Colours::black, f(w), f(h), true));
                body.fillEllipse(8.0f, 8.0f, f(w - 16), f(h - 16));
            });
            // The dot moves by whole pixels: its picture lands where the ellipse itself would.
            const auto dot = VknobIndicatorPosition(valuePosition, w);
            knobDot.Vdraw(g, { dot.x, dot.y, 8, 8 }, {}, [](juce::Graphics& picture) {
                picture.setColour(indicatorColour);
                picture.fillEllipse(0.0f, 0.0f, 8.0f, 8.0f);
            });
            break;
        }
        case vtextDialStrip:
            g.setColour(indicatorColour);
            g.fillRect(0, static_cast<int32_t>((1.0f - valuePosition) * f(h - 2)), w, 2);
            break;
        case vupButton:
        case vdownButton:
            if (const auto* triangle = kind == vupButton ? upPath.get() : downPath.get())
            {
                g.setColour(bodyColour);
                g.fillPath(*triangle);
            }
            break;
        case vscale1Button:
        case vscale5Button:
        case vscale10Button:
        {
            g.setColour(scaleSelected ? bodyColour : juce::Colours::black);
            g.fillRoundedRectangle(0.0f, 0.0f, f(w), f(h), 2.0f);
            g.setColour(juce::Colours::white);
            g.setFont(juce::Font(f(h - 3)));
            static const char* const texts[] = { "1x", "5x", "10x" };
            g.drawText(texts[kind - vscale1Button], 0, 0, w, h, juce::Justification::centred, false);
            break;
        }
        default: // the compact bar shows only while pressed
            break;
    }
    if (pressed)
        vpaintPressedOverlay(g);
}

void VControlSliderThumb::vpaintPressedOverlay(juce::Graphics& g) const
{
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    g.setColour(fineFactor <= 1   ? palette.controlHandleTranslucent
                : fineFactor <= 8 ? palette.sliderHandleHover
                                  : palette.sliderHandleActive);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (kind == vknob)
        g.fillEllipse(0.0f, 0.0f, w, h);
    else if (kind == vcompactBar)
        g.fillRect(0, 0, static_cast<int32_t>(static_cast<float>(width) * valuePosition), height);
    else
        g.fillRoundedRectangle(0.0f, 0.0f, w, h, 2.0f);
}
