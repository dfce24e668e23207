#include "ui/panels/VGUIDrawingWebBrowserComponent.h"

#include "core/text/VLocalisedText.h"
#include "panels/VDrawingWebBrowserComponent.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/panels/VDrawingGeometry.h"

#include <algorithm>

namespace
{
// The pictures of the buttons, in the order of VWebButton.
constexpr std::array<const char*, VGUIDrawingWebBrowserComponent::webButtonCount> buttonPictures { {
    "WebHome_png", "WebBack_png", "WebForward_png", "WebRefresh_png" } };

constexpr int32_t placeholderTextID = 787; // "Embedded Web Browser"
constexpr int32_t placeholderMargin = 4;    // the 2 px border and as much again
} // namespace

VGUIDrawingWebBrowserComponent::VGUIDrawingWebBrowserComponent(VComponent* modelToShow)
    : VGUIDrawingComponent(modelToShow)
{
}

VGUIDrawingWebBrowserComponent::~VGUIDrawingWebBrowserComponent()
{
    for (auto& button : buttons)
        if (button != nullptr)
            button->removeListener(this);
}

void VGUIDrawingWebBrowserComponent::VobjectInitialize()
{
    url = {};
    showMenu = showBack = showForward = showReload = false;
    VGUIDrawingComponent::VobjectInitialize();
    if (const auto picture = VSharedGUIResources::VgetResourceImage(VSharedGUIResources::blankImageName);
        picture.isValid())
        VsetIcon(picture);
}

juce::ImageButton* VGUIDrawingWebBrowserComponent::VgetButton(VWebButton which) const noexcept
{
    return which >= 0 && which < webButtonCount ? buttons[static_cast<size_t>(which)].get() : nullptr;
}

void VGUIDrawingWebBrowserComponent::vupdateButton(VWebButton which, bool wanted)
{
    auto& button = buttons[static_cast<size_t>(which)];
    if (wanted)
    {
        if (button != nullptr)
            return;
        button = std::make_unique<juce::ImageButton>();
        const auto picture = VSharedGUIResources::VgetResourceImage(buttonPictures[static_cast<size_t>(which)]);
        const juce::Colour noOverlay;
        button->setImages(false, true, true, picture, 1.0f, noOverlay, picture, 0.8f, noOverlay, picture, 0.8f,
                          noOverlay);
        button->addListener(this);
        addAndMakeVisible(*button);
        return;
    }
    if (button == nullptr)
        return;
    button->removeListener(this);
    removeChildComponent(button.get());
    button.reset();
}

void VGUIDrawingWebBrowserComponent::VobtainDataFromModel()
{
    VGUIDrawingComponent::VobtainDataFromModel();
    const auto* browser = dynamic_cast<const VDrawingWebBrowserComponent*>(VgetDataModel());
    if (browser == nullptr)
        return;
    url = browser->VgetHomeURL();
    const struct
    {
        VWebButton which;
        bool& shown;
        bool wanted;
    } buttonFlags[] = {
        { vhomeButton, showMenu, browser->VhasMenuBar() },
        { vbackButton, showBack, browser->VhasBackButton() },
        { vforwardButton, showForward, browser->VhasForwardButton() },
        { vreloadButton, showReload, browser->VhasReloadButton() },
    };
    for (const auto& flag : buttonFlags)
    {
        if (flag.shown == flag.wanted)
            continue;
        flag.shown = flag.wanted;
        vupdateButton(flag.which, flag.wanted);
    }
    // New buttons lie under the design handle, which takes the mouse in design mode.
    VraiseOverlays();
    resized();
}

void VGUIDrawingWebBrowserComponent::resized()
{
    VGUIDrawingComponent::resized();
    if (! showMenu)
        return;
    juce::Array<juce::ImageButton*> row;
    for (auto& button : buttons)
        if (button != nullptr)
            row.add(button.get());
    const auto layout = VDrawingGeometry::VgetWebButtonRow(getWidth(), row.size());
    const auto top = VDrawingGeometry::VgetWebButtonRowTop(getHeight());
    int32_t left = layout.start;
    for (auto* button : row)
    {
        button->setBounds(left, top, VDrawingGeometry::webButtonSize, VDrawingGeometry::webButtonSize);
        left += VDrawingGeometry::webButtonSize + layout.gap;
    }
}

juce::Rectangle<int> VGUIDrawingWebBrowserComponent::VgetPictureArea() const noexcept
{
    return { 2, 2, getWidth() - 4, getHeight() - (showMenu ? 34 : 4) };
}

void VGUIDrawingWebBrowserComponent::paint(juce::Graphics& g)
{
    VsetFillColour(VgetComponentColour());
    VGUIDragableComponent::paint(g);
    VpaintRunModeSelection(g);
    const auto& picture = VgetIcon();
    if (! picture.isValid())
        return;
    g.drawImage(picture, VgetPictureArea().toFloat(), juce::RectanglePlacement::centred);
    // The text takes the colour the box was drawn in last (its border, else its face), made readable on the face;
    // it keeps clear of the border, and stands on a backing of the face as large as its lines, so that the picture's
    // outlines do not run through it.
    const auto held = VgetHeldBounds();
    const auto face = VgetComponentColour();
    const auto border = VgetBorderColour();
    const auto& text = vgetText(placeholderTextID);
    const auto box = juce::Rectangle<int>(0, 0, held.getWidth(), held.getHeight()).reduced(placeholderMargin);
    const juce::Font font(VFontHeight15());
    const auto fit = VLookAndFeel::VfitCaption(text, font, box);
    const float textWidth = fit.VgetWidth();
    constexpr float backingMargin = 4.0f;
    g.setColour(face.withAlpha(1.0f));
    g.fillRoundedRectangle(box.toFloat().withSizeKeepingCentre(
                               std::min(textWidth + 2.0f * backingMargin, static_cast<float>(box.getWidth())),
                               std::min(fit.font.getHeight() * static_cast<float>(fit.lines.size()) + backingMargin,
                                        static_cast<float>(box.getHeight()))),
                           3.0f);
    VLookAndFeel::VdrawCaption(g, text, box, juce::Justification::centred, font, border.isTransparent() ? face : border,
                               face);
}

void VGUIDrawingWebBrowserComponent::buttonClicked(juce::Button*)
{
}
