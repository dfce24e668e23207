#include "ui/kit/VGUINamedComponent.h"

#include "model/VNamedComponent.h"
#include "ui/kit/VDrawingDetail.h"
#include "ui/kit/VViewGeometry.h"

namespace
{
// Icons this high or higher go below the caption, smaller ones above it.
constexpr int32_t vlargeIconHeight = 16;
constexpr float vcaptionCornerSize = 5.0f;
} // namespace

VGUINamedComponent::VGUINamedComponent(VComponent* modelToShow) : VGUISizableComponent(modelToShow)
{
}

VGUINamedComponent::~VGUINamedComponent() = default;

juce::String VGUINamedComponent::VgetComponentName() const
{
    if (const auto* named = dynamic_cast<const VNamedComponent*>(VgetDataModel()))
        return named->VgetName();
    return {};
}

void VGUINamedComponent::paint(juce::Graphics& g)
{
    VGUISizableComponent::paint(g);

    const auto* named = dynamic_cast<const VNamedComponent*>(VgetDataModel());
    if (named == nullptr)
        return;

    const auto viewWidth = getWidth();
    const auto viewHeight = getHeight();
    const bool iconShown = ! VisMoving() && VgetIcon().isValid();

    if (iconShown && VgetIconHeight() < vlargeIconHeight)
    {
        vpaintIcon(g, 3);
        captionTop += VgetIconHeight() + 3;
    }
    else
    {
        captionTop += 2;
    }

    juce::Rectangle<int32_t> band;
    switch (captionMode)
    {
        case 1:
            band = { 3, captionTop, viewWidth - 6, captionBandSize };
            break;
        case 2:
            band = { 3, 3, captionBandSize, viewHeight - 6 };
            break;
        case 3:
            band = { viewWidth - 18, 3, captionBandSize, viewHeight - 6 };
            break;
        default:
            break;
    }
    if (! band.isEmpty())
    {
        g.setColour(VgetComponentColour());
        VfillRoundedBox(g, band.toFloat(), vcaptionCornerSize);
        g.setColour(VgetTextColour());
        // The block's own caption size, at the font size the user chose.
        g.setFont(juce::Font(static_cast<float>(named->VgetFontSize()) * VLookAndFeel::VgetFontScale()));
        caption.Vdraw(g, named->VgetName(), band, juce::Justification::centred, true);
        if (captionMode == 1)
            captionTop += captionBandSize;
    }

    if (iconShown && VgetIconHeight() >= vlargeIconHeight)
    {
        vpaintIcon(g, 18);
        captionTop += VgetIconHeight() + 3;
    }
}

void VGUINamedComponent::vpaintIcon(juce::Graphics& g, int32_t top)
{
    const auto area = vcaptionIconBounds(getWidth(), VgetIconWidth(), VgetIconHeight(), top);
    g.drawImage(VgetIcon(), area.toFloat());
}
