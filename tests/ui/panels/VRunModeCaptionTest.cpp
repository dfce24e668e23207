#include "VDrawingViewTestSupport.h"

#include "panels/VControlButtonComponent.h"
#include "panels/VControlLedComponent.h"
#include "panels/VControlMeterComponent.h"
#include "panels/VControlTextBoxComponent.h"
#include "ui/panels/VGUIControlButtonComponent.h"
#include "ui/panels/VGUIControlDialComponent.h"
#include "ui/panels/VGUIControlLedComponent.h"
#include "ui/panels/VGUIControlMeterComponent.h"
#include "ui/panels/VGUIControlTextBoxComponent.h"
#include "ui/panels/VMeterGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// In run mode no control stands as an empty box: each shows its value, or the placeholder of the text tables when
// nothing tells how its value reads, and a button its caption. Checked on the pixels the views paint.

namespace
{
/** The pixels of the area in the caption's colour: light ones for the white captions, or dark ones where the
    caption rule turns white to black on a light face (red); glyphs smoothed at their edges count too. */
int32_t vcaptionPixels(const juce::Image& image, juce::Rectangle<int> area, bool dark)
{
    int32_t count = 0;
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt(x, y);
            const bool light = pixel.getRed() > 160 && pixel.getGreen() > 160 && pixel.getBlue() > 160;
            const bool black = pixel.getRed() < 60 && pixel.getGreen() < 60 && pixel.getBlue() < 60;
            count += pixel.getAlpha() > 200 && (dark ? black : light) ? 1 : 0;
        }
    return count;
}

template <typename Model, typename View>
struct VShownControl
{
    VShownControl(VRecordingEditor& editor, const juce::String& attributes, int32_t value)
        : model(vmakeControl<Model>(attributes))
    {
        model->VupdateNetworkDSPValue(value);
        view = vshowViewIn<View>(editor, model.get());
        view->VsetDisplayMode(1, true);
        view->VobtainDataFromModel();
    }
    ~VShownControl()
    {
        view.reset();
        model.reset();
    }

    std::unique_ptr<Model> model;
    std::unique_ptr<View> view;
};
} // namespace

TEST_F(VControlViewTest, InRunModeEveryControlShowsItsValueOrThePlaceholderAndEveryButtonItsCaption)
{
    // No library is loaded: the controls' parameters are known to none, so none has a value text of its own.
    editor.VsetEditingAllowed(false);
    const juce::String look = " F_SIZE=\"12\" TEXT_COLOR=\"white\" COMP_COLOR=\"black\" MAX=\"100\" MIN=\"0\" STEP=\"1\"";
    const auto dialCase = [&](int32_t dialType, int32_t w, int32_t h) {
        return [=, &look](VRecordingEditor& display) {
            VShownControl<VControlDialComponent, VGUIControlDialComponent> dial(
                display, vboundsAttributes(10, 10, w, h) + look + " DIAL_TYPE=\"" + juce::String(dialType) + "\"", 40);
            const auto* label = dial.view->VgetValueLabel();
            const auto area = label != nullptr ? label->getBounds() : juce::Rectangle<int>();
            return std::pair { dial.view->createComponentSnapshot(dial.view->getLocalBounds()), area };
        };
    };
    const struct
    {
        const char* name;
        std::function<std::pair<juce::Image, juce::Rectangle<int>>(VRecordingEditor&)> show;
    } cases[] = {
        { "knob", dialCase(1, 70, 90) },
        { "vertical fader", dialCase(2, 55, 130) },
        { "horizontal fader", dialCase(3, 160, 50) },
        { "up/down dial", dialCase(5, 120, 40) },
        { "up/down dial with scale", dialCase(6, 150, 60) },
        { "compact dial", dialCase(8, 120, 30) },
        { "meter", [&](VRecordingEditor& display) {
             VShownControl<VControlMeterComponent, VGUIControlMeterComponent> meter(
                 display, vboundsAttributes(10, 10, 50, 130) + look + " METER_TYPE=\"1\"", 70);
             auto& view = *meter.view;
             return std::pair { view.createComponentSnapshot(view.getLocalBounds()),
                                vmeterTextBounds(view.getWidth(), view.getHeight(), view.VgetTextHeight()) };
         } },
        { "LED", [&](VRecordingEditor& display) {
             VShownControl<VControlLedComponent, VGUIControlLedComponent> led(
                 display, vboundsAttributes(10, 10, 90, 30) + look + " THRESHOLD=\"50\"", 80);
             auto& view = *led.view;
             return std::pair { view.createComponentSnapshot(view.getLocalBounds()),
                                view.getLocalBounds().withTrimmedLeft(25) };
         } },
        { "value text box", [&](VRecordingEditor& display) {
             VShownControl<VControlTextBoxComponent, VGUIControlTextBoxComponent> box(
                 display, vboundsAttributes(10, 10, 120, 30) + look, 25);
             auto& view = *box.view;
             return std::pair { view.createComponentSnapshot(view.getLocalBounds()), view.getLocalBounds() };
         } },
        { "toggle button on, without an on caption", [&](VRecordingEditor& display) {
             VShownControl<VControlButtonComponent, VGUIControlButtonComponent> button(
                 display, vboundsAttributes(10, 10, 80, 40) + look + " BUTTON_TYPE=\"4\" BUTTON_TEXT=\"Mute\"", 1);
             auto& view = *button.view;
             return std::pair { view.createComponentSnapshot(view.getLocalBounds()), view.getLocalBounds() };
         } },
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        const auto [image, captionArea] = each.show(editor);
        ASSERT_FALSE(captionArea.isEmpty()) << "the view has no place for its value";
        // Even the three thin dashes of the placeholder at 12 px set a dozen pixels; an empty box none. On the
        // red face of the toggle the white caption is turned black.
        EXPECT_GE(vcaptionPixels(image, captionArea, juce::String(each.name).startsWith("toggle")), 6) << "nothing shown in " << captionArea.toString();
    }
}
