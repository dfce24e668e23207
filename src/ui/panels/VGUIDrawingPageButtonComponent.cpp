#include "ui/panels/VGUIDrawingPageButtonComponent.h"

#include "ui/kit/VLookAndFeel.h"
#include "ui/panels/VGUIDrawingPageButtonListener.h"
#include "panels/VDrawingPageButtonComponent.h"

namespace
{
VDrawingPageButtonComponent* vpageButtonOf(VComponent* button)
{
    return dynamic_cast<VDrawingPageButtonComponent*>(button);
}
} // namespace

VGUIDrawingPageButtonComponent::VGUIDrawingPageButtonComponent(VComponent* modelToShow)
    : VGUIDrawingComponent(modelToShow)
{
}

VGUIDrawingPageButtonComponent::~VGUIDrawingPageButtonComponent() = default;

void VGUIDrawingPageButtonComponent::VobjectInitialize()
{
    pressed = false;
    VGUIDrawingComponent::VobjectInitialize();
    buttonType = 0;
    if (auto* button = vpageButtonOf(VgetDataModel()))
    {
        buttonType = button->VgetButtonType();
        vloadPicture();
    }
}

void VGUIDrawingPageButtonComponent::VobtainDataFromModel()
{
    VGUIDrawingComponent::VobtainDataFromModel();
    auto* button = vpageButtonOf(VgetDataModel());
    if (button == nullptr)
        return;
    const bool typeChanged = buttonType != button->VgetButtonType();
    buttonType = button->VgetButtonType();
    vloadPicture();
    if (typeChanged)
    {
        resized();
        repaint();
    }
}

void VGUIDrawingPageButtonComponent::vloadPicture()
{
    if (auto* button = vpageButtonOf(VgetDataModel()))
        VshowItemPicture(*button);
}

void VGUIDrawingPageButtonComponent::vcontrolMouseDown(const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void VGUIDrawingPageButtonComponent::vcontrolMouseUp(const juce::MouseEvent&)
{
    pressed = false;
    if (const auto* button = vpageButtonOf(VgetDataModel()))
    {
        // A listener may switch the page and so delete this view and its model: the name is taken first, and
        // the calls stop (without touching the list again) once the view has gone.
        const auto pageName = button->VgetPageName();
        const juce::Component::BailOutChecker viewGone(this);
        listeners.callChecked(viewGone, [&pageName](VGUIDrawingPageButtonListener& l) { l.VpageButtonPressed(pageName); });
        if (viewGone.shouldBailOut())
            return;
    }
    repaint();
}

juce::String VGUIDrawingPageButtonComponent::VgetCaption() const
{
    const auto* button = vpageButtonOf(VgetDataModel());
    if (button == nullptr)
        return {};
    return button->VgetLabel().isNotEmpty() ? button->VgetLabel() : button->VgetPageName();
}

void VGUIDrawingPageButtonComponent::paint(juce::Graphics& g)
{
    const bool textButton = buttonType == VDrawingPageButtonComponent::vtextLabelButton;
    VsetFillColour(textButton ? VgetComponentColour() : juce::Colours::transparentBlack);
    VGUIDragableComponent::paint(g);
    VpaintRunModeSelection(g);

    const auto held = VgetHeldBounds();
    if (const auto* button = vpageButtonOf(VgetDataModel()))
    {
        if (textButton)
        {
            VLookAndFeel::VdrawCaption(g, VgetCaption(), { 0, 0, held.getWidth(), held.getHeight() },
                                       juce::Justification::centred,
                                       juce::Font(static_cast<float>(button->VgetFontSize())), VgetTextColour(),
                                       VgetComponentColour());
        }
        else
        {
            VpaintPicture(g);
        }
    }
    if (pressed)
    {
        g.setColour(juce::Colour(pressedShade));
        g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(held.getWidth()), static_cast<float>(held.getHeight()),
                               5.0f);
    }
}

void VGUIDrawingPageButtonComponent::VaddPageButtonListener(VGUIDrawingPageButtonListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VGUIDrawingPageButtonComponent::VremovePageButtonListener(VGUIDrawingPageButtonListener* listener)
{
    listeners.remove(listener);
}
