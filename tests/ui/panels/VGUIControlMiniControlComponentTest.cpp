#include "VControlViewTestSupport.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "model/VModelRegistration.h"
#include "model/VProjectPreset.h"
#include "net/VNetRegistration.h"
#include "panels/VControlMiniButtonComponent.h"
#include "panels/VControlMiniDialComponent.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/panels/VGUIControlDialComponent.h"
#include "ui/panels/VGUIControlMiniButtonComponent.h"
#include "ui/panels/VGUIControlMiniDialComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// The wall panel's tiles: which dragged controls a knob and a key take (by the parameters' wall-panel kinds, the
// 32-parameter limit and one module parameter), a project preset bound to an unbound key, "Clear Control" and the
// tile's colour by its binding.

namespace
{
// Parameters of the library's trim module: gain for knobs, mute for keys; the router's connect for both.
constexpr uint8_t gainParameter = 0;
constexpr uint8_t muteParameter = 1;

class VGUIControlMiniControlComponentTest : public VControlViewTest
{
protected:
    void SetUp() override
    {
        VControlViewTest::SetUp();
        // The generic protocols, the last library, are read by the network subsystem's definition class.
        vregisterNetClasses(VObjectFactory::VgetInstance());
        vregisterModelClasses(VObjectFactory::VgetInstance());
        VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
        ASSERT_TRUE(VDefinitionLibraryManager::VgetInstance().VloadAllLibraries());
        data = new VDragAndDropData(VDragAndDropData::draggedViewsKind);
        data->VsetPayload(&dragged);
    }
    void TearDown() override { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }

    /** A fader on a parameter of a library module, on a device, shown in the editor and added to the drag. */
    void vdrag(const char* moduleName, uint8_t parameter, int64_t device = 1, int32_t identities = 1)
    {
        auto dial = vmakeDial("X=\"200\" Y=\"10\" WIDTH=\"60\" HEIGHT=\"100\" DIAL_TYPE=\"2\"", 0);
        for (int32_t index = 0; index < identities; ++index)
        {
            auto identity = std::make_unique<VDSPCastorinParameterID>();
            identity->VsetDevicePhysicalID(device + index);
            identity->VsetDevicePermID(static_cast<uint16_t>(device + index));
            identity->VsetModuleID(3);
            identity->VsetModuleName(moduleName);
            identity->VsetParam(parameter);
            dial->VappendParameterID(std::move(identity));
        }
        dial->vobtainDSPParameterCache(dial->VgetFirstParameterID());
        draggedViews.push_back(vshowViewIn<VGUIControlDialComponent>(editor, dial.get()));
        dragged.add(draggedViews.back().get());
        draggedModels.push_back(std::move(dial));
    }

    void vclearDrag()
    {
        dragged.clear();
        draggedViews.clear();
        draggedModels.clear();
    }

    template <typename Model, typename View>
    View& vshowTile(std::unique_ptr<Model>& model, std::unique_ptr<View>& view, int32_t identities = 0)
    {
        model = vmakeControl<Model>("X=\"10\" Y=\"10\" WIDTH=\"60\" HEIGHT=\"40\" MINI_LABEL=\"Key 1\"", 0);
        if (identities > 0)
        {
            auto identity = std::make_unique<VDSPCastorinParameterID>();
            identity->VsetDevicePermID(1);
            identity->VsetModuleName("Trim___0");
            identity->VsetParam(gainParameter);
            model->VappendParameterID(std::move(identity));
        }
        view = vshowViewIn<View>(editor, model.get());
        return *view;
    }

    juce::Array<VGUIComponent*> dragged;
    VDragAndDropData::Ptr data;
    std::vector<std::unique_ptr<VControlDialComponent>> draggedModels;
    std::vector<std::unique_ptr<VGUIControlDialComponent>> draggedViews;
    std::unique_ptr<VControlMiniDialComponent> miniDial;
    std::unique_ptr<VGUIControlMiniDialComponent> miniDialView;
    std::unique_ptr<VControlMiniButtonComponent> miniButton;
    std::unique_ptr<VGUIControlMiniButtonComponent> miniButtonView;
};
} // namespace

TEST_F(VGUIControlMiniControlComponentTest, KnobsAndKeysTakeControlsOfTheirOwnKindOfParameter)
{
    auto& knob = vshowTile(miniDial, miniDialView);
    auto& key = vshowTile(miniButton, miniButtonView);
    const struct
    {
        const char* module;
        uint8_t parameter;
        bool knob, key;
    } cases[] = {
        { "Trim___0", gainParameter, true, false },
        { "Trim___0", muteParameter, false, true },
        { "Router_0", 0, true, true },
    };
    for (const auto& c : cases)
    {
        vclearDrag();
        vdrag(c.module, c.parameter);
        EXPECT_EQ(knob.VisInterestedInControlDrop(data.get()), c.knob) << c.module << " " << int(c.parameter);
        EXPECT_EQ(key.VisInterestedInControlDrop(data.get()), c.key) << c.module << " " << int(c.parameter);
    }
    vclearDrag();
    EXPECT_FALSE(knob.VisInterestedInControlDrop(data.get())); // nothing dragged: nothing to take
    EXPECT_FALSE(knob.VisInterestedInControlDrop(nullptr));
}

TEST_F(VGUIControlMiniControlComponentTest, DraggedControlsMustShareOneModuleParameterAndFitInThirtyTwo)
{
    auto& unbound = vshowTile(miniDial, miniDialView);
    vdrag("Trim___0", gainParameter, 1);
    vdrag("Comp___0", 0, 2); // a threshold: a knob's parameter too, but another one
    EXPECT_FALSE(unbound.VisInterestedInControlDrop(data.get()));
    vclearDrag();
    vdrag("Trim___0", gainParameter, 1);
    vdrag("Trim___0", gainParameter, 2);
    EXPECT_TRUE(unbound.VisInterestedInControlDrop(data.get()));

    // A knob bound to the trim's gain refuses the threshold alone.
    auto& bound = vshowTile(miniDial, miniDialView, 1);
    vclearDrag();
    vdrag("Comp___0", 0, 2);
    EXPECT_FALSE(bound.VisInterestedInControlDrop(data.get()));
    vclearDrag();
    vdrag("Trim___0", gainParameter, 2, 31);
    EXPECT_TRUE(bound.VisInterestedInControlDrop(data.get()));
    vclearDrag();
    vdrag("Trim___0", gainParameter, 2, 32);
    EXPECT_FALSE(bound.VisInterestedInControlDrop(data.get()));

    // The dragged controls count together: three of 20 each are far past 32, though each would fit alone.
    vclearDrag();
    for (int64_t device : { 2, 30, 60 })
        vdrag("Trim___0", gainParameter, device, 20);
    EXPECT_FALSE(bound.VisInterestedInControlDrop(data.get()));
    vclearDrag();
    vdrag("Trim___0", gainParameter, 2, 16);
    vdrag("Trim___0", gainParameter, 30, 15);
    EXPECT_TRUE(bound.VisInterestedInControlDrop(data.get()));
}

TEST_F(VGUIControlMiniControlComponentTest, AProjectPresetBindsAnUnboundKeyToItsRecall)
{
    auto& key = vshowTile(miniButton, miniButtonView);
    VProjectPreset preset;
    preset.VsetID(7);
    VDragAndDropData presetDrag(VDragAndDropData::projectPresetKind);
    presetDrag.VsetPayload(&preset);
    ASSERT_TRUE(key.VisInterestedInControlDrop(&presetDrag));
    ASSERT_TRUE(key.VaddDroppedControls(&presetDrag));
    ASSERT_EQ(miniButton->VgetParameterCount(), 1);
    const auto* identity = miniButton->VgetFirstParameterID();
    EXPECT_EQ(identity->VgetModuleName(), "CPU____0");
    EXPECT_EQ(identity->VgetModuleID(), 1);
    EXPECT_EQ(identity->VgetModuleType(), 7);
    EXPECT_EQ(identity->VgetChannel(), 255);
    EXPECT_EQ(identity->VgetDevicePermID(), 0);
    EXPECT_TRUE(miniButton->VisToAllDevices());
    EXPECT_EQ(miniButton->VgetValueAttribute(), 7);

    // Now bound, it takes no preset; a knob never does.
    EXPECT_FALSE(key.VisInterestedInControlDrop(&presetDrag));
    EXPECT_FALSE(key.VaddDroppedControls(&presetDrag));
    EXPECT_EQ(miniButton->VgetParameterCount(), 1);
    auto& knob = vshowTile(miniDial, miniDialView);
    EXPECT_FALSE(knob.VisInterestedInControlDrop(&presetDrag));
}

TEST_F(VGUIControlMiniControlComponentTest, ClearControlUnbindsTheTileWhichTurnsFromGreenToPink)
{
    auto& knob = vshowTile(miniDial, miniDialView, 1);
    const auto corner = [&knob] {
        return knob.createComponentSnapshot(knob.getLocalBounds(), false).getPixelAt(knob.getWidth() / 2, 3);
    };
    const auto green = corner();
    EXPECT_GT(green.getGreen(), green.getRed());

    juce::PopupMenu menu;
    ASSERT_TRUE(knob.VaddPopupItems(menu));
    bool found = false;
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
        if (items.getItem().itemID == VGUIControlMiniControlComponent::clearControlItem)
        {
            found = true;
            EXPECT_TRUE(items.getItem().isEnabled);
            EXPECT_EQ(items.getItem().text, "Clear Control");
        }
    EXPECT_TRUE(found);

    knob.VperformPopupAction(VGUIControlMiniControlComponent::clearControlItem);
    EXPECT_EQ(miniDial->VgetParameterCount(), 0);
    const auto pink = corner();
    EXPECT_GT(pink.getRed(), pink.getGreen());
    juce::PopupMenu cleared;
    knob.VaddPopupItems(cleared);
    for (juce::PopupMenu::MenuItemIterator items(cleared); items.next();)
    {
        if (items.getItem().itemID == VGUIControlMiniControlComponent::clearControlItem)
        {
            EXPECT_FALSE(items.getItem().isEnabled);
        }
    }

    // Run mode offers no "Clear Control".
    knob.VsetDisplayMode(1, true);
    juce::PopupMenu run;
    knob.VaddPopupItems(run);
    for (juce::PopupMenu::MenuItemIterator items(run); items.next();)
        EXPECT_NE(items.getItem().itemID, VGUIControlMiniControlComponent::clearControlItem);
}

TEST_F(VGUIControlMiniControlComponentTest, TheLabelReadsOnABoundAndOnAnUnboundTileOverALightPage)
{
    // The darkest and lightest pixels of the tile painted over the page's light grey: the label must stand
    // apart from the fill around it by a clear contrast, bound (green) and unbound (pink) alike.
    const auto contrast = [](juce::Component& tile) {
        juce::Image image(juce::Image::ARGB, tile.getWidth(), tile.getHeight(), true);
        {
            juce::Graphics g(image);
            g.fillAll(juce::Colour(0xFFE6E6E6));
            tile.paintEntireComponent(g, false);
        }
        const auto luminance = [](juce::Colour c) {
            const auto channel = [](uint8_t v) {
                const double s = v / 255.0;
                return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.getRed()) + 0.7152 * channel(c.getGreen()) + 0.0722 * channel(c.getBlue());
        };
        const double fill = luminance(image.getPixelAt(2, image.getHeight() / 2));
        double furthest = 1.0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 8; x < image.getWidth() - 8; ++x)
            {
                const double l = luminance(image.getPixelAt(x, y));
                const double ratio = (std::max(l, fill) + 0.05) / (std::min(l, fill) + 0.05);
                furthest = std::max(furthest, ratio);
            }
        return furthest;
    };
    auto& unbound = vshowTile(miniButton, miniButtonView, 0);
    EXPECT_GE(contrast(unbound), 4.5);
    auto& bound = vshowTile(miniDial, miniDialView, 1);
    EXPECT_GE(contrast(bound), 4.5);
}
