#pragma once

#include "ui/panels/VGUIDrawingComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

/** The view of a web browser item (view id 501316). The console embeds no browser, so the view shows its
    placeholder: a picture and the text "Embedded Web Browser", with the row of navigation buttons the item asks
    for (home with the menu bar; back, forward and reload) along its bottom. The buttons are there to show the
    page's layout and have no effect. Owned by the display that holds it; message thread only. */
class VGUIDrawingWebBrowserComponent : public VGUIDrawingComponent,
                                       public juce::Button::Listener
{
public:
    /** The buttons, in the order of the row. */
    enum VWebButton : int32_t
    {
        vhomeButton = 0,
        vbackButton = 1,
        vforwardButton = 2,
        vreloadButton = 3
    };
    static constexpr int32_t webButtonCount = 4;

    explicit VGUIDrawingWebBrowserComponent(VComponent* modelToShow);
    ~VGUIDrawingWebBrowserComponent() override;

    /** No address and no buttons asked for; the movable view's initialisation; the placeholder picture. */
    void VobjectInitialize() override;
    /** The movable view's reading, then the address and the buttons the model asks for (made or deleted only
        when their flag changed), then the layout. */
    void VobtainDataFromModel() override;

    // juce::Component
    void paint(juce::Graphics& g) override;
    /** The overlays, then the button row when the menu bar is shown. */
    void resized() override;

    // juce::Button::Listener
    /** Nothing: there is no browser to steer. */
    void buttonClicked(juce::Button* button) override;

    const juce::String& VgetURL() const noexcept { return url; }
    bool VshowsMenu() const noexcept { return showMenu; }
    /** The button, or null while its flag is clear. */
    juce::ImageButton* VgetButton(VWebButton which) const noexcept;
    /** The area the placeholder picture fills: the view inside 2 pixels, above the button row with the menu. */
    juce::Rectangle<int> VgetPictureArea() const noexcept;

private:
    void vupdateButton(VWebButton which, bool wanted);

    juce::String url;
    bool showMenu = false;
    bool showBack = false;
    bool showForward = false;
    bool showReload = false;
    std::array<std::unique_ptr<juce::ImageButton>, webButtonCount> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDrawingWebBrowserComponent)
};
