#include "ui/kit/VCachedPicture.h"

void VCachedPicture::vshow(juce::Graphics& g, juce::Rectangle<int> area) const
{
    // Opaque black lets the image's own alpha through unchanged.
    g.setColour(juce::Colours::black);
    if (drawnScale == 1.0f)
    {
        g.drawImageAt(image, area.getX(), area.getY());
        return;
    }
    const auto scaleX = static_cast<float>(area.getWidth()) / static_cast<float>(image.getWidth());
    const auto scaleY = static_cast<float>(area.getHeight()) / static_cast<float>(image.getHeight());
    g.drawImageTransformed(image,
                           juce::AffineTransform::scale(scaleX, scaleY)
                               .translated(static_cast<float>(area.getX()), static_cast<float>(area.getY())),
                           false);
}
