#include "ui/editors/VPageBackground.h"

#include "model/VControlPanelContainer.h"
#include "ui/panels/VPanelPictureDecoder.h"

namespace
{
// The pages' default colour text: no colour of their own.
const juce::String vdefaultPageColour { "transparentBlack" };

bool visTransparentName(const juce::String& text)
{
    return text.equalsIgnoreCase("transparentBlack") || text.equalsIgnoreCase("transparentWhite")
           || text.equalsIgnoreCase("transparent");
}
} // namespace

VPageBackgroundFill vpageBackgroundFill(const juce::String& colourText, bool imageLoaded)
{
    if (colourText.isEmpty() || colourText == vdefaultPageColour || imageLoaded)
        return { false, juce::Colours::transparentBlack, imageLoaded };
    if (visTransparentName(colourText))
        return { true, juce::Colours::transparentBlack, false };
    return { true, juce::Colours::findColourForName(colourText, juce::Colours::transparentBlack), true };
}

void vloadPageBackgroundImage(VBaseContainer* container, VPageBackgroundImage& picture)
{
    auto* page = dynamic_cast<VControlPanelContainer*>(container);
    if (page == nullptr)
        return;
    if (page->VgetBackgroundImage().isEmpty())
    {
        picture = {};
        return;
    }
    if (page->VgetBackgroundImageData().isEmpty() || page->VisImageDataStale())
    {
        // The reason goes nowhere: a page whose picture cannot be read shows what it showed before.
        juce::String error;
        if (! page->VloadBackgroundImageData(error))
            return;
    }
    // Decoded from the bytes themselves (a cache keyed by the bytes' address would hand a page the picture of
    // other bytes that once lay at the same place), and held at the page's size.
    picture.image = vdecodePanelPicture(page->VgetBackgroundImageData(), page->VgetContainerWidth(),
                                        page->VgetContainerHeight());
    picture.width = picture.image.isValid() ? picture.image.getWidth() : 0;
    picture.height = picture.image.isValid() ? picture.image.getHeight() : 0;
}

void vdrawPageBackgroundImage(juce::Graphics& g, const VPageBackgroundImage& picture, int32_t width, int32_t height)
{
    if (! picture.VisLoaded())
        return;
    g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
    g.drawImage(picture.image, 0, 0, width, height, 0, 0, picture.width, picture.height);
}
