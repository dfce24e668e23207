#include "VControlViewTestSupport.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "model/VModelRegistration.h"
#include "net/VNetRegistration.h"
#include "panels/VControlButtonComponent.h"
#include "panels/VControlLedComponent.h"
#include "panels/VControlMeterComponent.h"
#include "panels/VControlMiniButtonComponent.h"
#include "panels/VControlMiniDialComponent.h"
#include "panels/VControlPresetButtonComponent.h"
#include "panels/VControlPresetUpdateComponent.h"
#include "panels/VControlTextBoxComponent.h"
#include "support/VTestConfigHome.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/panels/VGUIControlButtonComponent.h"
#include "ui/panels/VGUIControlLedComponent.h"
#include "ui/panels/VGUIControlMeterComponent.h"
#include "ui/panels/VGUIControlMiniButtonComponent.h"
#include "ui/panels/VGUIControlMiniDialComponent.h"
#include "ui/panels/VGUIControlPresetButtonComponent.h"
#include "ui/panels/VGUIControlPresetUpdateComponent.h"
#include "ui/panels/VGUIControlTextBoxComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A page of meters, LEDs, every button type, preset buttons, a text box and wall-panel tiles, in run mode (one
// selected) and in design mode, written to build/screenshots for inspection in each language at the smallest and a
// large size.

namespace
{
struct VItemLanguage
{
    int32_t index;
    const char* code;
    const char* on;
    const char* off;
    const char* clip;
    const char* preset;
    const char* key;
};

const VItemLanguage languages[] {
    { 0, "en", "On", "Off", "CLIP", "Speech", "Volume" },
    { 3, "de", "Ein", "Aus", "\xc3\x9c" "BER", "Sprache", "Lautst\xc3\xa4rke" },
    { 1, "zh", "\xe5\xbc\x80", "\xe5\x85\xb3", "\xe5\x89\x8a\xe6\xb3\xa2", "\xe8\xaf\xad\xe9\x9f\xb3",
      "\xe9\x9f\xb3\xe9\x87\x8f" },
};

juce::String vbounds(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return "X=\"" + juce::String(x) + "\" Y=\"" + juce::String(y) + "\" WIDTH=\"" + juce::String(w) + "\" HEIGHT=\""
           + juce::String(h) + "\" F_SIZE=\"12\" ";
}

juce::String vpicture(juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, 16, 16, true);
    {
        juce::Graphics g(image);
        g.setColour(colour);
        g.fillEllipse(1.0f, 1.0f, 14.0f, 14.0f);
    }
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat().writeImageToStream(image, stream);
    return stream.getMemoryBlock().toBase64Encoding();
}

class VItemPage
{
public:
    VItemPage(VRecordingEditor& display, const VItemLanguage& language, int32_t displayMode)
        : editor(display), mode(displayMode)
    {
        const juce::String on = juce::String::fromUTF8(language.on);
        const juce::String off = juce::String::fromUTF8(language.off);
        const juce::String clip = juce::String::fromUTF8(language.clip);
        // Meters over the trim module's gain (-100 dB to +15 dB), one held at its top.
        const struct
        {
            int32_t type, x, y, w, h, leds, value;
        } meters[] = {
            { 1, 10, 10, 50, 150, 16, -20000 }, { 3, 65, 10, 50, 150, 32, 15000 },
            { 2, 120, 10, 180, 50, 16, -5000 }, { 4, 120, 65, 180, 50, 24, -40000 },
        };
        for (const auto& m : meters)
        {
            auto& meter = vadd<VControlMeterComponent, VGUIControlMeterComponent>(
                vbounds(m.x, m.y, m.w, m.h) + "NUM_LED=\"" + juce::String(m.leds) + "\" METER_TYPE=\"" + juce::String(m.type)
                + "\" MAX_LABEL=\"" + clip + "\" MAX=\"15000\" MIN=\"-100000\" STEP=\"1\"");
            meter.VupdateNetworkDSPValue(m.value);
        }
        vaddAll<VControlLedComponent, VGUIControlLedComponent>(
            { vbounds(120, 120, 90, 30) + "THRESHOLD=\"-20000\" MAX=\"15000\" MIN=\"-100000\" STEP=\"1\"",
              vbounds(215, 120, 90, 30) + "THRESHOLD=\"-20000\" LED_COLOR=\"lime\" MAX=\"15000\" MIN=\"-100000\" STEP=\"1\"" },
            { 0, -50000 });

        // Buttons of every type, alternately on and off.
        for (int32_t type = 1; type <= 8; ++type)
        {
            const int32_t x = 310 + 70 * ((type - 1) % 3);
            const int32_t y = 10 + 45 * ((type - 1) / 3);
            juce::String attributes = vbounds(x, y, 65, 40) + "BUTTON_TYPE=\"" + juce::String(type) + "\" BUTTON_TEXT=\""
                                      + off + "\" BUTTON_ON_TEXT=\"" + on + "\" COMP_COLOR=\"steelblue\" VALUE=\"1\" "
                                                                             "MAX=\"1\" MIN=\"0\" STEP=\"1\" ";
            if (type >= 7)
                attributes += "BUTTON_IMG_NAME=\"off.png\" BUTTON_IMG_DATA=\"" + vpicture(juce::Colours::grey)
                              + "\" BUTTON_ON_IMG_NAME=\"on.png\" BUTTON_ON_IMG_DATA=\"" + vpicture(juce::Colours::orange) + "\"";
            auto& button = vadd<VControlButtonComponent, VGUIControlButtonComponent>(attributes);
            button.VupdateNetworkDSPValue(type % 2);
        }
        views[6]->VsetSelected(true);

        const juce::String preset = juce::String::fromUTF8(language.preset);
        for (const int32_t id : { 0, 1 })
        {
            auto& presetButton = vadd<VControlPresetButtonComponent, VGUIControlPresetButtonComponent>(
                vbounds(10 + 95 * id, 170, 90, 40) + "PRESET_ID=\"" + juce::String(id) + "\" PRESET_NAME=\"" + preset + " "
                + juce::String(id + 1) + "\" MAX=\"69\" MIN=\"0\" STEP=\"1\" COMP_COLOR=\"dimgrey\"");
            presetButton.VupdateNetworkDSPValue(1);
        }
        vadd<VControlPresetUpdateComponent, VGUIControlPresetUpdateComponent>(vbounds(200, 170, 60, 40)
                                                                             + "COMP_COLOR=\"darkkhaki\" MAX=\"1\" MIN=\"0\"");
        auto& text = vadd<VControlTextBoxComponent, VGUIControlTextBoxComponent>(vbounds(270, 170, 170, 30)
                                                                                 + "COMP_COLOR=\"white\" TEXT_COLOR=\"black\"", 0);
        text.VmakeGenericControl();
        text.VupdateNetworkDSPText(preset + " / " + on);
        dynamic_cast<VGUIControlTextBoxComponent&>(*views.back()).VcontrolValueChanged(&text);

        const juce::String key = juce::String::fromUTF8(language.key);
        vadd<VControlMiniDialComponent, VGUIControlMiniDialComponent>(vbounds(450, 150, 70, 40) + "MINI_LABEL=\"" + key + "\"");
        vadd<VControlMiniButtonComponent, VGUIControlMiniButtonComponent>(vbounds(450, 195, 70, 40) + "MINI_LABEL=\"" + on
                                                                          + "\"",
                                                                          0);
        for (auto& view : views)
            view->repaint();
    }

private:
    template <typename Model, typename View>
    Model& vadd(const juce::String& attributes, int32_t identities = 1)
    {
        auto model = vmakeControl<Model>(attributes, 0);
        for (int32_t index = 0; index < identities; ++index)
        {
            auto identity = std::make_unique<VDSPCastorinParameterID>();
            identity->VsetDevicePermID(1);
            identity->VsetModuleName("Trim___0");
            model->VappendParameterID(std::move(identity));
        }
        model->vobtainDSPParameterCache(model->VgetFirstParameterID());
        auto view = vshowViewIn<View>(editor, model.get());
        view->VsetDisplayMode(mode, true);
        auto& added = *model;
        models.push_back(std::move(model));
        views.push_back(std::move(view));
        return added;
    }

    template <typename Model, typename View>
    void vaddAll(std::initializer_list<juce::String> attributes, std::initializer_list<int32_t> values)
    {
        auto value = values.begin();
        for (const auto& each : attributes)
            vadd<Model, View>(each).VupdateNetworkDSPValue(*value++);
    }

    VRecordingEditor& editor;
    int32_t mode;
    std::vector<std::unique_ptr<VControlBaseComponent>> models;
    std::vector<std::unique_ptr<VGUIControlComponent>> views;

public:
    ~VItemPage()
    {
        views.clear();
        models.clear();
    }
};
} // namespace

TEST_F(VControlViewTest, EveryItemViewIsDrawnForInspection)
{
    VTestConfigHome configHome;
    vregisterNetClasses(VObjectFactory::VgetInstance());
    vregisterModelClasses(VObjectFactory::VgetInstance());
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    definitions.VunloadAllLibraries();
    ASSERT_TRUE(definitions.VloadAllLibraries());
    editor.setSize(530, 245);
    for (const auto& language : languages)
        for (const auto& [sizeName, fontSize, scale] : { std::tuple { "small", 3, 1.0f }, { "large", 0, 2.0f } })
            for (const int32_t mode : { 0, 1 })
            {
                const VScopedScreenLanguage scoped(language.index, fontSize);
                // run mode is the page ONLINE, where the editor shows no grid
                editor.VsetEditingAllowed(mode == 0);
                VItemPage page(editor, language, mode);
                juce::Image image(juce::Image::ARGB, juce::roundToInt(530 * scale), juce::roundToInt(245 * scale), true);
                {
                    juce::Graphics g(image);
                    g.addTransform(juce::AffineTransform::scale(scale));
                    g.fillAll(juce::Colour(0xFFCBCBCB));
                    editor.paintEntireComponent(g, false);
                }
                EXPECT_TRUE(vsaveScreenshot(image, "panel-items-" + juce::String(language.code) + "-" + sizeName
                                                       + (mode == 1 ? "-run" : "-design") + ".png"));
                // The tiles' labels and the preset buttons' numbers and names are held to the caption rule too
                // (they were drawn around it, below the least size at the smallest font size).
                const auto preset = juce::String::fromUTF8(language.preset);
                for (const auto& caption : { juce::String::fromUTF8(language.key), juce::String::fromUTF8(language.on),
                                             juce::String("1"), juce::String("2"), preset + " 1", preset + " 2" })
                    EXPECT_NE(scoped.VgetCaptionProbe().VfindRecord(caption), nullptr)
                        << language.code << " " << sizeName << ": " << caption;
            }
    definitions.VunloadAllLibraries();
}
