#pragma once

#include "ui/kit/VTitleBarListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

/** The index of a title-bar button, which is also the code the bar reports when the button is clicked. */
namespace VTitleBarButtonType
{
constexpr int close = 0;
constexpr int save = 1;
constexpr int pin = 2;
constexpr int pinned = 3;
constexpr int tile = 4;
constexpr int tileResume = 5;
constexpr int mute = 6;
constexpr int unmute = 7;
constexpr int maximize = 8;
constexpr int minimize = 9;
constexpr int resume = 10;
/** No button has this type. */
constexpr int none = 11;
/** The project title bar's ONLINE / OFFLINE button. */
constexpr int online = 12;
constexpr int count = 13;

/** The embedded image of a button type, or null for the types without an image (11, 12 and any other). */
const char* VgetImageName(int buttonType) noexcept;
} // namespace VTitleBarButtonType

/** The pixel distance a title bar reports for a drag: the exact distance rounded to the nearest integer, ties to
    the even neighbour. */
int VroundTitleBarDragDistance(float distance) noexcept;

/** The bar along the top edge of a panel: a title, a row of small image buttons placed from the right edge and an
    optional zoom slider. It reports presses, drags, button clicks and the zoom to its listeners and never acts on
    the panel itself. Owned by its panel; message thread only. */
class VTitleBar : public juce::Component, public juce::Button::Listener, public juce::Slider::Listener
{
public:
    static constexpr uint32_t defaultBackground = 0xFF555555;
    static constexpr int buttonSize = 13;
    static constexpr double minimumZoom = 0.3;
    static constexpr double maximumZoom = 1.0;

    VTitleBar();
    ~VTitleBar() override;

    void VsetTitle(const juce::String& newTitle);
    const juce::String& VgetTitle() const noexcept { return title; }
    void VsetBackgroundColour(juce::Colour colour);
    juce::Colour VgetBackgroundColour() const noexcept { return backgroundColour; }
    /** An active bar is drawn without the light overlay; a left press makes the bar active. */
    void VsetActive(bool isActive);
    bool VisActive() const noexcept { return active; }

    /** A null listener is ignored and a listener is added once. */
    void VaddListener(VTitleBarListener* listener);
    void VremoveListener(VTitleBarListener* listener);

    /** Creates the button on first use (types without an image get none), else shows it again. The bar is not
        laid out anew: the button takes its place at the next resized. */
    virtual void VshowButton(int buttonType);
    virtual void VhideButton(int buttonType);
    /** Creates the 0.3 .. 1.0 slider on first use (the zoom becomes 1.0), then shows it. */
    virtual void VshowZoomSlider();
    virtual void VhideZoomSlider();

    /** Stores the zoom clamped to 0.3 .. 1.0 and moves the slider to it; the slider's asynchronous change
        message, when the value changed, reaches the listeners as VtitleBarZoomChanged. */
    void VsetZoom(double newZoom);
    double VgetZoom() const noexcept { return zoom; }

    bool VisButtonShown(int buttonType) const noexcept;
    /** The button of this type, or null while it has not been created. */
    juce::ImageButton* VgetButton(int buttonType) const noexcept;
    juce::Slider* VgetZoomSlider() const noexcept { return zoomSlider.get(); }
    bool VisZoomSliderShown() const noexcept { return zoomSliderShown; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void sliderValueChanged(juce::Slider* slider) override;

protected:
    /** Calls the operation on every listener, the last registered first; a listener removed by an earlier call
        is not called any more. */
    template <typename Operation>
    void VcallListeners(Operation&& operation)
    {
        listeners.call(std::forward<Operation>(operation));
    }

    /** Sets the images of a title-bar button from the embedded image of its type: 0.7 opacity, 1.0 while the
        mouse is over it. False when the image is missing. */
    static bool VsetButtonImages(juce::ImageButton& button, int buttonType);

private:
    juce::String title;
    juce::ListenerList<VTitleBarListener> listeners;
    juce::Colour backgroundColour { defaultBackground };
    std::unique_ptr<juce::Slider> zoomSlider;
    double zoom = 1.0;
    bool zoomSliderShown = false;
    std::array<std::unique_ptr<juce::ImageButton>, VTitleBarButtonType::count> buttons;
    std::array<bool, VTitleBarButtonType::count> buttonShown {};
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTitleBar)
};
