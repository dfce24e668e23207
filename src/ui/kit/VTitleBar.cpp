#include "ui/kit/VTitleBar.h"

#include "core/resources/VNamedResource.h"
#include "ui/kit/VLookAndFeel.h"

#include <cmath>

namespace
{
// In the order of VTitleBarButtonType.
constexpr const char* buttonImageNames[] = {
    "CloseButton_png",      "SaveButton_png",   "PinButton_png",     "PinnedButton_png",
    "TileButton_png",       "TileResumeButton_png", "MuteButton_png", "UnmuteButton_png",
    "MaximizeButton_png",   "MinimizeButton_png", "ResumeButton_png",
};

constexpr int buttonStep = VTitleBar::buttonSize + 1;
} // namespace

const char* VTitleBarButtonType::VgetImageName(int buttonType) noexcept
{
    if (buttonType < 0 || buttonType >= static_cast<int>(std::size(buttonImageNames)))
        return nullptr;
    return buttonImageNames[buttonType];
}

int VroundTitleBarDragDistance(float distance) noexcept
{
    // nearbyint follows the default rounding mode, which rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(distance));
}

VTitleBar::VTitleBar() = default;

VTitleBar::~VTitleBar()
{
    if (zoomSlider != nullptr)
        zoomSlider->removeListener(this);
    for (auto& button : buttons)
        if (button != nullptr)
            button->removeListener(this);
}

void VTitleBar::VsetTitle(const juce::String& newTitle)
{
    title = newTitle;
    repaint();
}

void VTitleBar::VsetBackgroundColour(juce::Colour colour)
{
    backgroundColour = colour;
    repaint();
}

void VTitleBar::VsetActive(bool isActive)
{
    active = isActive;
    repaint();
}

void VTitleBar::VaddListener(VTitleBarListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VTitleBar::VremoveListener(VTitleBarListener* listener)
{
    listeners.remove(listener);
}

bool VTitleBar::VsetButtonImages(juce::ImageButton& button, int buttonType)
{
    const char* name = VTitleBarButtonType::VgetImageName(buttonType);
    int32_t size = 0;
    const char* data = vgetNamedResource(name, size);
    if (data == nullptr || size <= 0)
        return false;
    const juce::Image image = juce::ImageCache::getFromMemory(data, size);
    if (!image.isValid())
        return false;
    const auto none = juce::Colours::transparentBlack;
    button.setImages(false, true, true, image, 0.7f, none, image, 1.0f, none, image, 0.7f, none);
    return true;
}

void VTitleBar::VshowButton(int buttonType)
{
    if (buttonType < 0 || buttonType >= VTitleBarButtonType::count)
        return;
    const auto index = static_cast<size_t>(buttonType);
    if (buttons[index] != nullptr)
    {
        buttonShown[index] = true;
        buttons[index]->setVisible(true);
        return;
    }
    if (VTitleBarButtonType::VgetImageName(buttonType) == nullptr)
        return;
    auto button = std::make_unique<juce::ImageButton>(juce::String());
    if (!VsetButtonImages(*button, buttonType))
        return;
    button->addListener(this);
    button->setSize(buttonSize, buttonSize);
    addAndMakeVisible(*button);
    buttons[index] = std::move(button);
    buttonShown[index] = true;
}

void VTitleBar::VhideButton(int buttonType)
{
    if (buttonType < 0 || buttonType >= VTitleBarButtonType::count)
        return;
    const auto index = static_cast<size_t>(buttonType);
    if (buttons[index] == nullptr)
        return;
    buttonShown[index] = false;
    buttons[index]->setVisible(false);
}

void VTitleBar::VshowZoomSlider()
{
    if (zoomSlider == nullptr)
    {
        zoomSlider = std::make_unique<juce::Slider>(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        zoomSlider->setRange(minimumZoom, maximumZoom, 0.01);
        zoomSlider->setValue(1.0, juce::sendNotificationAsync);
        zoomSlider->addListener(this);
        zoomSlider->setSize(70, buttonSize);
        addAndMakeVisible(*zoomSlider);
        zoom = 1.0;
    }
    zoomSliderShown = true;
    zoomSlider->setVisible(true);
}

void VTitleBar::VhideZoomSlider()
{
    if (zoomSlider == nullptr)
        return;
    zoomSliderShown = false;
    zoomSlider->setVisible(false);
}

void VTitleBar::VsetZoom(double newZoom)
{
    zoom = juce::jlimit(minimumZoom, maximumZoom, newZoom);
    if (zoomSlider == nullptr)
        return;
    zoomSlider->removeListener(this);
    zoomSlider->setValue(zoom, juce::sendNotificationAsync);
    zoomSlider->addListener(this);
}

bool VTitleBar::VisButtonShown(int buttonType) const noexcept
{
    if (buttonType < 0 || buttonType >= VTitleBarButtonType::count)
        return false;
    return buttonShown[static_cast<size_t>(buttonType)];
}

juce::ImageButton* VTitleBar::VgetButton(int buttonType) const noexcept
{
    if (buttonType < 0 || buttonType >= VTitleBarButtonType::count)
        return nullptr;
    return buttons[static_cast<size_t>(buttonType)].get();
}

void VTitleBar::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    VcallListeners([](VTitleBarListener& listener) { listener.VtitleBarMouseDown(); });
    active = true;
    repaint();
    VcallListeners([](VTitleBarListener& listener) { listener.VtitleBarDragStarted(); });
}

void VTitleBar::mouseDrag(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    const int dx = VroundTitleBarDragDistance(event.position.x - event.mouseDownPosition.x);
    const int dy = VroundTitleBarDragDistance(event.position.y - event.mouseDownPosition.y);
    VcallListeners([dx, dy](VTitleBarListener& listener) { listener.VtitleBarDragged(dx, dy); });
}

void VTitleBar::mouseUp(const juce::MouseEvent& event)
{
    // On the release the button that went up is still among the modifiers.
    if (!event.mods.isLeftButtonDown())
        return;
    VcallListeners([](VTitleBarListener& listener) { listener.VtitleBarDragEnded(); });
}

void VTitleBar::paint(juce::Graphics& g)
{
    const juce::Colour lightOverlay { 0x7FFFFFFFu };
    g.fillAll(backgroundColour);
    if (!active)
        g.fillAll(lightOverlay);
    // By the caption rule on the colour the bar shows: its contrast floor keeps the white title readable where the
    // inactive bar's light overlay (or a light bar) leaves too little (white on the washed grey was 2.3 to 1).
    if (title.isNotEmpty())
        VLookAndFeel::VdrawCaption(g, title, { 10, 0, 400, getHeight() }, juce::Justification::centredLeft,
                                   juce::Font(), juce::Colours::white,
                                   active ? backgroundColour : backgroundColour.overlaidWith(lightOverlay));
}

void VTitleBar::resized()
{
    int x = getWidth();
    for (size_t index = 0; index < buttons.size(); ++index)
    {
        if (buttons[index] == nullptr || !buttonShown[index])
            continue;
        x -= buttonStep;
        buttons[index]->setTopLeftPosition(x, 1);
    }
    if (zoomSlider != nullptr && zoomSliderShown)
        zoomSlider->setBounds(x - 71, 1, 70, 10);
}

void VTitleBar::buttonClicked(juce::Button* button)
{
    for (size_t index = 0; index < buttons.size(); ++index)
    {
        if (buttons[index].get() != button)
            continue;
        const int type = static_cast<int>(index);
        VcallListeners([type](VTitleBarListener& listener) { listener.VtitleButtonActionHandler(type); });
        return;
    }
}

void VTitleBar::sliderValueChanged(juce::Slider* slider)
{
    if (slider != zoomSlider.get() || slider == nullptr)
        return;
    zoom = slider->getValue();
    const double reported = zoom;
    VcallListeners([reported](VTitleBarListener& listener) { listener.VtitleBarZoomChanged(reported); });
}
