#include "ui/kit/VGUISizableComponent.h"

#include "core/log/VDebugLog.h"
#include "model/VSizableComponent.h"
#include "ui/kit/VDrawingDetail.h"
#include "ui/kit/VEditingDisplay.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewGeometry.h"

#include <algorithm>

namespace
{
const VSharedPalette& vpalette()
{
    return VSharedGUIResources::VgetInstance().VgetPalette();
}

bool visTransparentName(const juce::String& text)
{
    return text.isEmpty() || text.equalsIgnoreCase("transparentBlack") || text.equalsIgnoreCase("transparentWhite")
           || text.equalsIgnoreCase("transparent");
}

// A model's colour text: the transparent names (and no name) give transparent black, any other text the JUCE
// colour of that name, or the default when it names none.
juce::Colour vcolourFromText(const juce::String& text, juce::Colour fallback)
{
    if (visTransparentName(text))
        return juce::Colours::transparentBlack;
    return juce::Colours::findColourForName(text, fallback);
}

bool visNoColour(juce::Colour colour)
{
    return colour == juce::Colours::transparentBlack || colour == juce::Colours::transparentWhite;
}

constexpr float vcornerSize = 5.0f;
} // namespace

VGUISizableComponent::VGUISizableComponent(VComponent* modelToShow)
    : VGUIComponent(modelToShow),
      sizableModel(dynamic_cast<VSizableComponent*>(modelToShow)),
      positionInModel(modelToShow != nullptr),
      sizeInModel(modelToShow != nullptr)
{
}

VGUISizableComponent::~VGUISizableComponent() = default;

void VGUISizableComponent::VobjectInitialize()
{
    setEnabled(true);
    setVisible(true);

    const auto& palette = vpalette();
    componentColour = palette.defaultComponentColour;
    borderColour = palette.defaultBorderColour;
    textColour = palette.defaultTextColour;
    moveStartX = moveStartY = moveStartWidth = moveStartHeight = 0;
    moving = false;
    minWidth = std::max(minWidth, vminimumViewSize);
    minHeight = std::max(minHeight, vminimumViewSize);
    gradientFill = false;
    fillColour = palette.defaultFillColour;
    gradientColour = palette.defaultGradientColour;

    if (auto* sizable = VgetSizableModel())
    {
        x = sizable->VgetX();
        y = sizable->VgetY();
        width = vraisedWidth(sizable->VgetWidth());
        height = vraisedHeight(sizable->VgetHeight());
        if (width != sizable->VgetWidth() || height != sizable->VgetHeight())
            VwriteBoundsToModel();
        vreadColours(*sizable);
    }
    else
    {
        x = 0;
        y = 0;
        width = minWidth;
        height = minHeight;
    }

    for (auto& thumb : thumbs)
        thumb.reset();

    VGUIComponent::VobjectInitialize();
}

void VGUISizableComponent::VtriggerContainerAutoSelectNewComponent(bool selectNew)
{
    VcallListeners([selectNew](VGUIComponentListener& l) { l.VsetAutoSelectNewComponent(selectNew); });
}

void VGUISizableComponent::VtriggerContainerMultiObjectUndo(bool multiObjectUndo)
{
    VcallListeners([multiObjectUndo](VGUIComponentListener& l) { l.VsetMultiObjectUndo(multiObjectUndo); });
}

void VGUISizableComponent::VtriggerContainerSelectOnly()
{
    VcallListeners([this](VGUIComponentListener& l) { l.VselectOnlyComponent(this); });
}

void VGUISizableComponent::VtriggerContainerToggleSelection()
{
    VcallListeners([this](VGUIComponentListener& l) { l.VtoggleComponentSelection(this); });
}

void VGUISizableComponent::VtriggerContainerBeginSelectionChange()
{
    VcallListeners([](VGUIComponentListener& l) { l.VbeginSelectionChange(); });
}

void VGUISizableComponent::VtriggerContainerAddToSelection()
{
    VcallListeners([this](VGUIComponentListener& l) { l.VaddComponentToSelection(this); });
}

void VGUISizableComponent::VtriggerContainerEndSelectionChange()
{
    VcallListeners([](VGUIComponentListener& l) { l.VendSelectionChange(); });
}

void VGUISizableComponent::VtriggerContainerDeselect()
{
    VcallListeners([this](VGUIComponentListener& l) { l.VdeselectComponent(this); });
}

void VGUISizableComponent::VshowInDisplay()
{
    VobtainDataFromModel();
    setBounds(x, y, width, height);
}

void VGUISizableComponent::VremoveFromDisplay()
{
    VcreateThumbs(false);
}

void VGUISizableComponent::VrefreshBounds()
{
    setBounds(x, y, width, height);
    VplaceThumbs();
    repaint();
}

void VGUISizableComponent::VsetSelected(bool isSelected)
{
    const bool changed = isSelected != VisSelected();
    VGUIComponent::VsetSelected(isSelected);
    if (! changed)
        return;
    vshowSelectionMarks();
}

void VGUISizableComponent::VsetDisplayMode(int32_t mode, bool isEditable)
{
    const bool changed = mode != VgetDisplayMode();
    VGUIComponent::VsetDisplayMode(mode, isEditable);
    if (changed && VisSelected())
        vshowSelectionMarks();
}

void VGUISizableComponent::vshowSelectionMarks()
{
    const bool marked = VisSelected() && VgetDisplayMode() != 1;
    VcreateThumbs(false);
    if (marked)
        VcreateThumbs(true);
    setMouseCursor(marked ? juce::MouseCursor::UpDownLeftRightResizeCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void VGUISizableComponent::VsetPresetHighlight(bool highlight)
{
    const bool changed = highlight != VisPresetHighlighted();
    VGUIComponent::VsetPresetHighlight(highlight);
    if (changed)
        repaint();
}

void VGUISizableComponent::VsetThirdPartyHighlight(bool highlight)
{
    const bool changed = highlight != VisThirdPartyHighlighted();
    VGUIComponent::VsetThirdPartyHighlight(highlight);
    if (changed)
        repaint();
}

void VGUISizableComponent::VgetSelectionBounds(int32_t& minX, int32_t& minY, int32_t& maxRight, int32_t& maxBottom,
                                               int32_t& maxGrowWidth, int32_t& maxGrowHeight, int32_t& minGrowWidth,
                                               int32_t& minGrowHeight)
{
    VSelectionBounds limits { minX, minY, maxRight, maxBottom, maxGrowWidth, maxGrowHeight, minGrowWidth, minGrowHeight };
    vwidenSelectionBounds(limits, VgetHeldBounds(), minWidth, minHeight, maxWidth, maxHeight);
    minX = limits.minX;
    minY = limits.minY;
    maxRight = limits.maxRight;
    maxBottom = limits.maxBottom;
    maxGrowWidth = limits.maxGrowWidth;
    maxGrowHeight = limits.maxGrowHeight;
    minGrowWidth = limits.minGrowWidth;
    minGrowHeight = limits.minGrowHeight;
}

bool VGUISizableComponent::VselectIfInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool whollyInside)
{
    if (! vrubberBandSelects(x1, y1, x2, y2, VgetHeldBounds(), whollyInside))
        return false;
    VcallListeners([this](VGUIComponentListener& l) { l.VaddComponentToSelection(this); });
    return true;
}

void VGUISizableComponent::VbeginMove()
{
    moveStartX = VgetComponentX();
    moveStartY = VgetComponentY();
    moveStartWidth = VgetComponentWidth();
    moveStartHeight = VgetComponentHeight();
    VsetThumbsVisible(false);
    moving = true;
}

void VGUISizableComponent::VapplyMove(int32_t dx, int32_t dy, int32_t dw, int32_t dh, bool apply)
{
    if (apply)
        VsetComponentSizeAndPosition(moveStartX + dx, moveStartY + dy, moveStartWidth + dw, moveStartHeight + dh);
}

void VGUISizableComponent::VendMove()
{
    if (auto* sizable = VgetSizableModel())
    {
        const juce::Rectangle<int32_t> start(moveStartX, moveStartY, moveStartWidth, moveStartHeight);
        if (VgetHeldBounds() != start)
            sizable->VsetModified(true);
    }
    moving = false;
    moveStartX = moveStartY = moveStartWidth = moveStartHeight = 0;
    VsetThumbsVisible(true);
    VplaceThumbs();
    repaint();
    VupdateSizePositionToDataModel();
}

void VGUISizableComponent::VperformThumbAction(int32_t thumbType, int32_t action, double dx, double dy, int32_t)
{
    switch (action)
    {
        case 0:
            VcallListeners([](VGUIComponentListener& l) { l.VbeginMoveSelection(); });
            return;
        case 1:
            VcallListeners([](VGUIComponentListener& l) { l.VendMoveSelection(); });
            return;
        case 2:
            if (const auto offsets = vthumbMoveOffsets(thumbType, dx, dy))
            {
                const auto move = *offsets;
                VcallListeners([move](VGUIComponentListener& l) { l.VmoveSelectionBy(move.dx, move.dy, move.dw, move.dh); });
            }
            else
            {
                VDEBUG_LOG(debug, "VGUISizableComponent->VperformThumbAction : Invalid Thumb type:" + juce::String(thumbType));
            }
            return;
        default:
            VDEBUG_LOG(debug, "VGUISizableComponent->VperformThumbAction : Invalid Thumb action:" + juce::String(action));
            return;
    }
}

void VGUISizableComponent::VupdateSizePositionToDataModel()
{
    if (auto* sizable = VgetSizableModel())
        sizable->VsetBounds(x, y, width, height);
}

void VGUISizableComponent::VobtainDataFromModel()
{
    auto* sizable = VgetSizableModel();
    if (sizable == nullptr)
        return;

    if (sizeInModel)
    {
        width = sizable->VgetWidth();
        height = sizable->VgetHeight();
    }
    if (positionInModel)
    {
        x = sizable->VgetX();
        y = sizable->VgetY();
    }
    width = vraisedWidth(width);
    height = vraisedHeight(height);
    vreadColours(*sizable);
}

void VGUISizableComponent::vreadColours(const VSizableComponent& sizable)
{
    juce::String componentText, borderText, textText;
    sizable.VgetColours(componentText, borderText, textText);
    const auto& palette = vpalette();
    componentColour = vcolourFromText(componentText, palette.defaultComponentColour);
    borderColour = vcolourFromText(borderText, palette.defaultBorderColour);
    textColour = vcolourFromText(textText, palette.defaultTextColour);
}

void VGUISizableComponent::VhandleChildMouseEvent(int32_t, const juce::MouseEvent&)
{
}

void VGUISizableComponent::VsetComponentSizeAndPosition(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight)
{
    x = newX;
    y = newY;
    width = vraisedWidth(newWidth);
    height = vraisedHeight(newHeight);
    if (! positionInModel)
    {
        setBounds(x, y, width, height);
        return;
    }
    // Bounds that live in a model of another kind are held and not applied.
    if (auto* sizable = VgetSizableModel())
    {
        sizable->VsetBounds(x, y, width, height);
        setBounds(x, y, width, height);
    }
}

void VGUISizableComponent::VsetComponentSize(int32_t newWidth, int32_t newHeight)
{
    width = vraisedWidth(newWidth);
    height = vraisedHeight(newHeight);
    auto* sizable = VgetSizableModel();
    if (sizeInModel && sizable != nullptr)
    {
        sizable->VsetSize(width, height);
        setBounds(sizable->VgetX(), sizable->VgetY(), width, height);
    }
    else
    {
        setBounds(x, y, width, height);
    }
}

void VGUISizableComponent::VsetComponentPosition(int32_t newX, int32_t newY)
{
    x = newX;
    y = newY;
    if (positionInModel)
    {
        if (auto* sizable = VgetSizableModel())
        {
            sizable->VsetPosition(x, y);
            setBounds(x, y, vraisedWidth(sizable->VgetWidth()), vraisedHeight(sizable->VgetHeight()));
        }
    }
    else
    {
        setBounds(x, y, vraisedWidth(width), vraisedHeight(height));
    }
    if (VisSelected())
        VplaceThumbs();
}

void VGUISizableComponent::VsetComponentWidth(int32_t newWidth)
{
    width = vraisedWidth(newWidth);
    VsetComponentSize(width, height);
}

void VGUISizableComponent::VsetComponentHeight(int32_t newHeight)
{
    height = vraisedHeight(newHeight);
    VsetComponentSize(width, height);
}

int32_t VGUISizableComponent::VgetComponentX() const
{
    if (! positionInModel)
        return x;
    const auto* sizable = VgetSizableModel();
    return sizable != nullptr ? sizable->VgetX() : 0;
}

int32_t VGUISizableComponent::VgetComponentY() const
{
    if (! positionInModel)
        return y;
    const auto* sizable = VgetSizableModel();
    return sizable != nullptr ? sizable->VgetY() : 0;
}

int32_t VGUISizableComponent::VgetComponentWidth() const
{
    if (! sizeInModel)
        return width;
    const auto* sizable = VgetSizableModel();
    return sizable != nullptr ? vraisedWidth(sizable->VgetWidth()) : 0;
}

int32_t VGUISizableComponent::VgetComponentHeight() const
{
    if (! sizeInModel)
        return height;
    const auto* sizable = VgetSizableModel();
    return sizable != nullptr ? vraisedHeight(sizable->VgetHeight()) : 0;
}

void VGUISizableComponent::VgetComponentPosition(int32_t& heldX, int32_t& heldY) const
{
    heldX = x;
    heldY = y;
}

void VGUISizableComponent::VobtainSizePositionFromDataModel()
{
    auto* sizable = VgetSizableModel();
    if (sizable == nullptr)
        return;
    x = sizable->VgetX();
    y = sizable->VgetY();
    width = vraisedWidth(sizable->VgetWidth());
    height = vraisedHeight(sizable->VgetHeight());
    setBounds(x, y, width, height);
}

void VGUISizableComponent::VwriteBoundsToModel()
{
    if (auto* sizable = VgetSizableModel())
        sizable->VsetBounds(x, y, vraisedWidth(width), vraisedHeight(height));
}

void VGUISizableComponent::VplaceThumbs()
{
    const auto positions = vthumbPositions(VgetHeldBounds());
    for (size_t corner = 0; corner < thumbs.size(); ++corner)
        if (thumbs[corner] != nullptr)
            thumbs[corner]->VsetPosition(positions[corner].x, positions[corner].y);
}

void VGUISizableComponent::VsetThumbsVisible(bool visible)
{
    for (auto& thumb : thumbs)
        if (thumb != nullptr)
            thumb->setVisible(visible);
}

void VGUISizableComponent::VcreateThumbs(bool create)
{
    if (! create)
    {
        for (auto& thumb : thumbs)
        {
            if (thumb == nullptr)
                continue;
            if (auto* parent = thumb->getParentComponent())
                parent->removeChildComponent(thumb.get());
            thumb.reset();
        }
        return;
    }

    auto* display = dynamic_cast<VEditingDisplay*>(VgetOwnerComponent());
    if (display == nullptr)
        return;
    for (int32_t corner = 0; corner < static_cast<int32_t>(thumbs.size()); ++corner)
    {
        auto& thumb = thumbs[static_cast<size_t>(corner)];
        thumb = std::make_unique<VGUIThumb>(corner, juce::Colours::red, vthumbSize, vthumbSize, this);
    }
    VplaceThumbs();
    // Added last, so that the handles lie above the views (and below the wires).
    for (auto& thumb : thumbs)
        display->VaddAndMakeVisibleBelowAlwaysOnTop(*thumb);
}

VGUIThumb* VGUISizableComponent::VgetThumb(int32_t corner) const noexcept
{
    if (corner < 0 || corner >= static_cast<int32_t>(thumbs.size()))
        return nullptr;
    return thumbs[static_cast<size_t>(corner)].get();
}

void VGUISizableComponent::VsetMinimumSize(int32_t minimumWidth, int32_t minimumHeight) noexcept
{
    minWidth = minimumWidth;
    minHeight = minimumHeight;
}

void VGUISizableComponent::VsetMaximumSize(int32_t maximumWidth, int32_t maximumHeight) noexcept
{
    maxWidth = maximumWidth;
    maxHeight = maximumHeight;
}

void VGUISizableComponent::VsetSizeHint(int32_t hintWidth, int32_t hintHeight) noexcept
{
    sizeHintWidth = hintWidth;
    sizeHintHeight = hintHeight;
}

void VGUISizableComponent::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        VcallListeners([this](VGUIComponentListener& l) { l.VselectOnlyComponent(this); });
        VshowPopupMenu(this);
        return;
    }
    if (! event.mods.isLeftButtonDown())
        return;
    if (event.mods.isCtrlDown())
        VcallListeners([this](VGUIComponentListener& l) { l.VtoggleComponentSelection(this); });
    else
        VcallListeners([this](VGUIComponentListener& l) { l.VselectOnlyComponent(this); });
    VcallListeners([](VGUIComponentListener& l) { l.VbeginMoveSelection(); });
}

void VGUISizableComponent::mouseDrag(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    const auto offset = vdragOffset(event.position, event.mouseDownPosition);
    VcallListeners([offset](VGUIComponentListener& l) { l.VmoveSelectionBy(offset.x, offset.y, 0, 0); });
}

void VGUISizableComponent::mouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        VcallListeners([](VGUIComponentListener& l) { l.VendMoveSelection(); });
}

void VGUISizableComponent::mouseDoubleClick(const juce::MouseEvent&)
{
    VcallListeners([this](VGUIComponentListener& l) { l.VopenComponentEditor(this); });
}

void VGUISizableComponent::paint(juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    auto* sizable = VgetSizableModel();
    if (sizable == nullptr)
        return;
    captionTop = 0;

    // Painted at the size the model holds now, which a change message may not have brought yet.
    const auto paintWidth = sizeInModel ? vraisedWidth(sizable->VgetWidth()) : width;
    const auto paintHeight = sizeInModel ? vraisedHeight(sizable->VgetHeight()) : height;
    const bool meetsBorder = vclipMeetsBorderBand(clip, paintWidth, paintHeight);
    const auto box = juce::Rectangle<int32_t>(0, 0, paintWidth, paintHeight).toFloat();

    if (! visNoColour(fillColour))
    {
        vsetBoxFill(g, box);
        if (! meetsBorder)
        {
            g.fillRect(clip);
            return;
        }
        if (boxCached)
            vpaintCachedBox(g, box.toNearestInt());
        else
            vpaintBox(g, box);
    }

    const bool selectionFramed = VisSelected() && VgetDisplayMode() != 1;
    if (meetsBorder && (selectionFramed || VisPresetHighlighted()))
    {
        g.setColour(selectionFramed ? juce::Colours::red : juce::Colour(0xFFFFA500));
        VdrawRoundedBox(g, box, vcornerSize, 5.0f);
    }
}

void VGUISizableComponent::vsetBoxFill(juce::Graphics& g, juce::Rectangle<float> box) const
{
    if (gradientFill)
        g.setGradientFill(juce::ColourGradient(fillColour, box.getWidth() / 2.0f, box.getHeight() / 2.0f,
                                               gradientColour, 0.0f, box.getHeight(), true));
    else
        g.setColour(fillColour);
}

juce::Colour VGUISizableComponent::VgetFillColourAt(juce::Rectangle<float> box, juce::Point<float> point) const noexcept
{
    if (! gradientFill)
        return fillColour;
    // vsetBoxFill's radial gradient: the fill colour at the middle, the gradient colour from the corners out
    const juce::Point<float> middle(box.getWidth() / 2.0f, box.getHeight() / 2.0f);
    const float radius = middle.getDistanceFrom({ 0.0f, box.getHeight() });
    if (radius <= 0.0f)
        return fillColour;
    return fillColour.interpolatedWith(gradientColour, juce::jlimit(0.0f, 1.0f, middle.getDistanceFrom(point) / radius));
}

void VGUISizableComponent::vpaintBox(juce::Graphics& g, juce::Rectangle<float> box) const
{
    vsetBoxFill(g, box);
    VfillRoundedBox(g, box, vcornerSize);
    if (! visNoColour(borderColour))
    {
        g.setColour(borderColour);
        VdrawRoundedBox(g, box.reduced(1.0f), vcornerSize, 2.0f);
    }
}

void VGUISizableComponent::vpaintCachedBox(juce::Graphics& g, juce::Rectangle<int32_t> box)
{
    // Inside the band along the edges the box is its plain fill (as the clip-only repaint above has it): filled
    // directly, which is cheaper than blending the picture's pixels there; the picture supplies the band. Only
    // where the inside ends on whole screen pixels: elsewhere a translucent fill would be laid twice along it.
    const auto interior = box.reduced(vborderBandWidth);
    const juce::Graphics::ScopedSaveState band(g);
    if (! interior.isEmpty() && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
    {
        g.fillRect(interior);
        g.excludeClipRegion(interior);
    }
    boxPicture.Vdraw(g, box,
                     { fillColour.getARGB(), borderColour.getARGB(), gradientColour.getARGB(), gradientFill ? 1u : 0u },
                     [this, box](juce::Graphics& picture) { vpaintBox(picture, box.toFloat()); });
}

void VGUISizableComponent::resized()
{
}

VSizableComponent* VGUISizableComponent::VgetSizableModel() const noexcept
{
    // The model is set once, at construction, and only ever dropped: the cast made then holds while it is there.
    return VgetDataModel() != nullptr ? sizableModel : nullptr;
}

int32_t VGUISizableComponent::vraisedWidth(int32_t value) const noexcept
{
    return std::max(value, minWidth);
}

int32_t VGUISizableComponent::vraisedHeight(int32_t value) const noexcept
{
    return std::max(value, minHeight);
}
