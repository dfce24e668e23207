#include "ui/editors/VSchematicEditor.h"

#include "core/definitions/VDSPModuleDefinition.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/text/VLocalisedText.h"
#include "ui/editors/VComponentSelectionDisplay.h"
#include "ui/editors/VSchematicEditingFixture.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/schematic/VGUIConnectivityComponent.h"
#include "ui/schematic/VGUILink.h"
#include "ui/views/VComponentSelectionPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int32_t vechoCancellerID = 55; // "AEC": one per design, only on the echo-cancelling models
constexpr int32_t vautoGainID = 51;      // "Auto Gain Control": not on the smallest models
constexpr int32_t vgatingMixerID = 41;   // "Gating Auto Mixer": not on the smallest models

class VSchematicEditorTest : public VSchematicEditingTest
{
protected:
    VSchematicEditor& vshowSchematic(const juce::String& modelName = "CASTORIN_C1616")
    {
        auto& shown = vshow<VSchematicEditor>();
        shown.VsetDeviceModelName(modelName);
        return shown;
    }

    /** A drop of the module definition at (x, y) of the editor. */
    static void vdrop(VSchematicEditor& shown, int32_t definitionID, int32_t x, int32_t y,
                      int32_t kind = VDragAndDropData::dspModuleDefinitionKind)
    {
        VDragAndDropData::Ptr data = new VDragAndDropData(kind);
        data->VsetPayload(VDefinitionLibraryManager::VgetInstance().VgetDefinition(definitionID));
        const juce::DragAndDropTarget::SourceDetails details(juce::var(data.get()), nullptr, { x, y });
        shown.itemDropped(details);
    }

    std::vector<VDSPModuleComponent*> vmodulesOf(int32_t definitionID) const
    {
        std::vector<VDSPModuleComponent*> found;
        for (auto* module : schematic->VgetModules())
            if (module->VgetDefinitionID() == definitionID)
                found.push_back(module);
        return found;
    }

    juce::String vunsupportedText(const juce::String& type, const juce::String& model) const
    {
        return vgetMessage(122) + "\"" + type + "\"" + vgetMessage(123) + "\"" + model + "\"" + vgetMessage(124);
    }
};
} // namespace

TEST_F(VSchematicEditorTest, TheFactoryMakesTheSchematicEditorOfItsDefinition)
{
    std::unique_ptr<VBaseObject> made(VBaseObject::VcreateObject(VTypeID::schematicEditor, nullptr,
                                                                 static_cast<VBaseObject*>(schematic.get())));
    auto* shown = dynamic_cast<VSchematicEditor*>(made.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->VgetModelContainer(), schematic.get());
    EXPECT_TRUE(shown->VisZoomable());
}

TEST_F(VSchematicEditorTest, ADroppedModuleLandsOnTheGridInsideTheSchematicSelectedAndNamed)
{
    schematic->VsetMinimumSize(3000, 2000);
    auto& shown = vshowSchematic();
    EXPECT_TRUE(shown.isInterestedInDragSource({ juce::var(new VDragAndDropData(4)), nullptr, {} }));
    EXPECT_FALSE(shown.isInterestedInDragSource({ juce::var(new VDragAndDropData(1)), nullptr, {} }));

    vdrop(shown, gainID, 57, 33);
    auto gains = vmodulesOf(gainID);
    ASSERT_EQ(gains.size(), 4u);
    auto* dropped = gains.back();
    EXPECT_EQ(juce::Point<int32_t>(dropped->VgetX(), dropped->VgetY()), juce::Point<int32_t>(50, 30));
    EXPECT_TRUE(dropped->VgetName().startsWith("Gain"));
    EXPECT_TRUE(dropped->VisValid());
    ASSERT_EQ(shown.VgetSelectedComponents().size(), 1);
    EXPECT_EQ(shown.VgetSelectedComponents()[0]->VgetDataModel(), dropped);
    EXPECT_EQ(boxes.getNumAsked(), 0);

    // Kept inside the container: 250 wide at 2900 of 3000 moves to 2750; (0, 0) stays.
    for (const auto& [start, expected] : { std::pair { juce::Point<int32_t>(2900, 33), juce::Point<int32_t>(2750, 30) },
                                           std::pair { juce::Point<int32_t>(0, 0), juce::Point<int32_t>(0, 0) } })
    {
        auto module = vcreateObjectAs<VDSPModuleComponent>(gainID, schematic.get());
        module->VsetNumIn(1);
        module->VsetNumOut(1);
        module->VsetBounds(start.x, start.y, 250, 60);
        ASSERT_TRUE(shown.VaddComponentChecked(module.get()));
        auto* placed = module.release();
        EXPECT_EQ(juce::Point<int32_t>(placed->VgetX(), placed->VgetY()), expected);
    }

    // Another kind of drop, or any drop while ONLINE, places nothing.
    vdrop(shown, gainID, 100, 100, VDragAndDropData::deviceDefinitionKind);
    shown.VsetEditingAllowed(false);
    vdrop(shown, gainID, 100, 100);
    EXPECT_EQ(vmodulesOf(gainID).size(), 6u);
}

TEST_F(VSchematicEditorTest, AModuleDroppedOrMovedOntoAWireSendsTheWireRoundIt)
{
    // A and B far apart: their two wires run a long way side by side. A block that comes to stand across that
    // run, dropped from the library or moved there, once left them running through it.
    schematic->VsetMinimumSize(3000, 2000);
    b->VsetBounds(900, 40, 100, 60);
    for (const bool dropped : { true, false })
    {
        SCOPED_TRACE(dropped ? "dropped" : "moved");
        auto& shown = vshowSchematic();
        const auto wiresOf = [&] {
            std::vector<const VGUILink*> wires;
            for (auto* child : shown.getChildren())
                if (const auto* wire = dynamic_cast<const VGUILink*>(child))
                    wires.push_back(wire);
            return wires;
        };
        // The place: on the middle of the longest level run of A's first wire to B, on the grid.
        const VGUILink* first = nullptr;
        for (const auto* wire : wiresOf())
            if (wire->VgetDestinationBlock() == vviewOf(*b) && (first == nullptr || wire->getY() < first->getY()))
                first = wire;
        ASSERT_NE(first, nullptr);
        const auto points = first->VgetRoute().VgetPolyline();
        juce::Point<int32_t> runStart, runEnd;
        for (int index = 1; index < points.size(); ++index)
            if (points[index].y == points[index - 1].y
                && std::abs(points[index].x - points[index - 1].x) > std::abs(runEnd.x - runStart.x))
                runStart = points[index - 1], runEnd = points[index];
        ASSERT_GT(std::abs(runEnd.x - runStart.x), 200);
        const juce::Rectangle<int32_t> onTheRun { (runStart.x + runEnd.x) / 20 * 10 - 50, runStart.y / 10 * 10 - 20,
                                                  100, 60 };
        const juce::Rectangle<int32_t> across[] = { onTheRun };
        int32_t crossing = 0;
        for (const auto* wire : wiresOf())
            crossing += wire->VgetRoute().VcrossesBlocks(across) ? 1 : 0;
        ASSERT_GE(crossing, 1) << onTheRun.toString();

        VDSPModuleComponent* standing = nullptr;
        if (dropped)
        {
            vdrop(shown, gainID, onTheRun.getX(), onTheRun.getY());
            standing = vmodulesOf(gainID).back();
        }
        else
        {
            standing = c;
            shown.VclearSelection();
            vselect({ c });
            shown.VbeginMoveSelection();
            shown.VmoveSelectionBy(onTheRun.getX() - c->VgetX(), onTheRun.getY() - c->VgetY(), 0, 0);
            shown.VendMoveSelection();
        }
        auto* block = dynamic_cast<VGUIConnectivityComponent*>(vviewOf(*standing));
        ASSERT_NE(block, nullptr);
        const juce::Rectangle<int32_t> itsBounds[] = { block->VgetRoutingBounds() };
        ASSERT_TRUE(itsBounds[0].intersects(onTheRun)) << itsBounds[0].toString() << " " << onTheRun.toString();
        for (const auto* wire : wiresOf())
        {
            if (wire->VgetSourceBlock() == block || wire->VgetDestinationBlock() == block)
                continue;
            EXPECT_FALSE(wire->VgetRoute().VcrossesBlocks(itsBounds)) << "a wire still runs through the block";
        }
        editor.reset();
    }
}

TEST_F(VSchematicEditorTest, AModuleTypeLimitedToOnePerDesignRefusesTheSecond)
{
    auto& shown = vshowSchematic("CASTORIN_C0404_AEC");
    vdrop(shown, vechoCancellerID, 400, 400);
    ASSERT_EQ(vmodulesOf(vechoCancellerID).size(), 1u);
    EXPECT_EQ(boxes.getNumAsked(), 0);

    vdrop(shown, vechoCancellerID, 500, 400);
    EXPECT_EQ(vmodulesOf(vechoCancellerID).size(), 1u);
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].message, vgetMessage(122) + "\"AEC\"" + vgetMessage(164) + "1" + vgetMessage(165));
}

TEST_F(VSchematicEditorTest, AModuleTheModelDoesNotSupportIsPlacedInvalidAfterAWarning)
{
    for (const juce::String model : { "CASTORIN_C1616", "" })
    {
        SCOPED_TRACE(model.isEmpty() ? "no model name" : model.toRawUTF8());
        auto& shown = vshowSchematic(model);
        const auto asked = boxes.getNumAsked();
        vdrop(shown, vechoCancellerID, 400, 400);
        auto modules = vmodulesOf(vechoCancellerID);
        ASSERT_EQ(modules.size(), 1u);
        EXPECT_FALSE(modules[0]->VisValid());
        ASSERT_EQ(boxes.getNumAsked(), asked + 1);
        EXPECT_EQ(boxes.getAsked().back().message, vunsupportedText("AEC", model));
        schematic->VremoveChild(modules[0]);
    }
    EXPECT_TRUE(boxes.getAsked().back().message.contains("\"\"")) << "an empty name shows as two quotes";
}

TEST_F(VSchematicEditorTest, APasteOfUnsupportedModulesShowsOneMessageListingThemAll)
{
    auto* agc = vaddModule(*schematic, vautoGainID, 2, 2, "Level");
    auto* mixer = vaddModule(*schematic, vgatingMixerID, 2, 2, "Mix");
    ASSERT_TRUE(agc != nullptr && mixer != nullptr);
    agc->VsetBounds(500, 40, 100, 60);
    mixer->VsetBounds(500, 200, 100, 60);
    auto& shown = vshowSchematic("CASTORIN_C0204");
    vselect({ agc, mixer, a, b });
    shown.VcopySelection();
    shown.VpasteClipboard();
    const auto gains = vmodulesOf(gainID);
    ASSERT_EQ(gains.size(), 5u);
    EXPECT_EQ(gains[3]->VgetOutputPoint(0)->VgetOutputLinks().size(), 1) << "rebuilt points take the links back";
    EXPECT_EQ(gains[4]->VgetInputPoint(1)->VgetInputLink()->VgetSourceID(), gains[3]->VgetCompID());

    EXPECT_EQ(vmodulesOf(vautoGainID).size(), 2u);
    EXPECT_EQ(vmodulesOf(vgatingMixerID).size(), 2u);
    EXPECT_FALSE(vmodulesOf(vautoGainID).back()->VisValid());
    ASSERT_EQ(boxes.getNumAsked(), 1);
    const auto& message = boxes.getAsked()[0].message;
    const auto agcType = agc->VgetDSPDefinition()->VgetDesc();
    const auto mixerType = mixer->VgetDSPDefinition()->VgetDesc();
    EXPECT_TRUE(message.contains("\"" + agcType + "\"")) << message;
    EXPECT_TRUE(message.contains("\"" + mixerType + "\"")) << message;
    EXPECT_TRUE(message.endsWith(vgetMessage(124)));
}

TEST_F(VSchematicEditorTest, TheMicPrePanelIsAskedForWithTheHardwareModule)
{
    auto& shown = vshowSchematic();
    shown.VopenMicPrePanel();
    EXPECT_TRUE(requests.calls.empty()) << "no hardware module";

    auto* hardware = vaddModule(*schematic, 65531, 0, 0, "HW");
    ASSERT_NE(hardware, nullptr);
    requests.calls.clear(); // the schematic may have grown around the new module
    shown.VopenMicPrePanel();
    ASSERT_EQ(requests.calls.size(), 1u);
    EXPECT_EQ(requests.calls[0], "VeditDSPMicPreParameterRequest(" + juce::String(hardware->VgetCompID()) + ")");
    EXPECT_EQ(requests.micPreHardware, hardware);
    EXPECT_EQ(requests.micPreInput, in);
}

TEST_F(VSchematicEditorTest, ADoubleClickedModuleAsksForItsParameterPanel)
{
    auto& shown = vshowSchematic();
    shown.VopenComponentEditor(vviewOf(*a));
    shown.VcloseComponentEditor(vviewOf(*a));
    const auto id = juce::String(a->VgetCompID());
    EXPECT_EQ(requests.calls, (std::vector<juce::String> { "VeditDSPParameterRequest(" + id + ")",
                                                           "VeditDSPParameterCloseRequest(" + id + ")" }));
}

TEST_F(VSchematicEditorTest, TheLibraryBesideTheEditorOffersWhatASchematicTakes)
{
    auto& panel = VComponentSelectionPanel::getInstance();
    panel.VsetLibraryDisplay(std::make_unique<VComponentSelectionDisplay>());
    vshowSchematic();
    ASSERT_NE(panel.VgetLibraryDisplay(), nullptr);
    EXPECT_EQ(panel.VgetLibraryDisplay()->VgetLibraryType(), VComponentSelectionDisplay::schematicLibrary);
    panel.VsetLibraryDisplay(nullptr);
}
