#include "ui/editors/VProjectEditor.h"

#include "compiler/VCompilerTestSupport.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/text/VLocalisedText.h"
#include "devices/VTenoroBaseDevice.h"
#include "model/VProjectContainer.h"
#include "model/VSystemComponent.h"
#include "panels/VDrawingLabelComponent.h"
#include "panels/VPanelsRegistration.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VEditorClipboard.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VSharedGUIResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
constexpr int32_t vprocessorID = 701001; // a card-based processor: its schematic is its default document
constexpr int32_t vdanteID = 950000;     // a Dante device, 250 wide by default
constexpr int32_t vspeakerComponentID = 70001;
constexpr int32_t vgainModuleID = 5;

class VProjectEditorTest : public VSchematicDevicesTest
{
protected:
    void SetUp() override
    {
        VSchematicDevicesTest::SetUp();
        vloadSharedGUIResources();
        vregisterUIClasses(VObjectFactory::VgetInstance());
        VEditorClipboard::VclearClipboard();
        project.reset(dynamic_cast<VProjectContainer*>(VBaseObject::VcreateObject(130001, nullptr, nullptr)));
        ASSERT_NE(project, nullptr);
        project->VsetMinimumSize(3000, 2000);
        editor = std::make_unique<VProjectEditor>(project.get());
        editor->VrebuildFromModel();
    }

    void TearDown() override
    {
        editor.reset();
        project.reset();
    }

    /** A drop of the definition at (x, y) of the editor, carried as the kind. */
    void vdrop(int32_t definitionID, int32_t x, int32_t y, int32_t kind)
    {
        VDragAndDropData::Ptr data = new VDragAndDropData(kind);
        data->VsetPayload(const_cast<VObjectDefinition*>(
            VDefinitionLibraryManager::VgetInstance().VgetDefinition(definitionID)));
        editor->itemDropped({ juce::var(data.get()), nullptr, { x, y } });
    }

    bool vinterested(int32_t kind) const
    {
        return editor->isInterestedInDragSource({ juce::var(new VDragAndDropData(kind)), nullptr, {} });
    }

    VBaseObject* vlastChild() const
    {
        int32_t index = 0;
        VBaseObject* last = nullptr;
        while (auto* child = project->VgetNextChild(index))
            last = child;
        return last;
    }

    std::unique_ptr<VProjectContainer> project;
    std::unique_ptr<VProjectEditor> editor;
    VScriptedMessageBoxes boxes;
};
} // namespace

TEST_F(VProjectEditorTest, TheFactoryMakesTheProjectEditorForTheProject)
{
    std::unique_ptr<VBaseObject> made(VBaseObject::VcreateObject(VTypeID::projectEditor, nullptr,
                                                                 static_cast<VBaseObject*>(project.get())));
    auto* shown = dynamic_cast<VProjectEditor*>(made.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->VgetModelContainer(), project.get());
    EXPECT_EQ(shown->VgetProjectPresetContainer(), project->VgetPresetList());
    made.reset();
    project->sendSynchronousChangeMessage(); // the destroyed editor left the project's listeners
}

TEST_F(VProjectEditorTest, ADroppedDeviceLandsOnTheGridNamedSelectedAndWithItsDocuments)
{
    vdrop(vprocessorID, 57, 33, VDragAndDropData::deviceDefinitionKind);
    auto* device = dynamic_cast<VSizableComponent*>(vlastChild());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(juce::Point<int32_t>(device->VgetX(), device->VgetY()), juce::Point<int32_t>(50, 30));
    const auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(vprocessorID);
    EXPECT_TRUE(dynamic_cast<VNamedComponent*>(device)->VgetName().startsWith(definition->VgetDesc()));
    EXPECT_GT(dynamic_cast<VBaseContainer*>(device)->VgetChildCount(), 0) << "its default documents";
    EXPECT_GT(dynamic_cast<VConnectivityComponent*>(device)->VgetNumOutIO()
                  + dynamic_cast<VConnectivityComponent*>(device)->VgetNumInIO(),
              0);
    ASSERT_EQ(editor->VgetSelectedComponents().size(), 1);
    EXPECT_EQ(editor->VgetSelectedComponents()[0]->VgetDataModel(), device);
    EXPECT_EQ(boxes.getNumAsked(), 0);

    // A second drop of the same definition gets a name of its own.
    vdrop(vprocessorID, 400, 400, VDragAndDropData::deviceDefinitionKind);
    EXPECT_NE(dynamic_cast<VNamedComponent*>(vlastChild())->VgetName(), dynamic_cast<VNamedComponent*>(device)->VgetName());
}

TEST_F(VProjectEditorTest, BlocksPassingTheRightOrBottomEdgeAreKeptInsideAndTruncated)
{
    vdrop(vdanteID, 2900, 33, VDragAndDropData::deviceDefinitionKind);
    auto* dante = dynamic_cast<VSizableComponent*>(vlastChild());
    ASSERT_NE(dante, nullptr);
    ASSERT_EQ(dante->VgetWidth(), 250);
    EXPECT_EQ(juce::Point<int32_t>(dante->VgetX(), dante->VgetY()), juce::Point<int32_t>(2750, 30));

    // The bottom edge likewise, with the height the component has when it is added.
    const auto height = project->VgetContainerHeight();
    auto tall = vcreateObjectAs<VSystemComponent>(vspeakerComponentID, project.get());
    ASSERT_NE(tall, nullptr);
    tall->VsetBounds(203, height - 5, 100, 80);
    ASSERT_TRUE(editor->VaddComponentChecked(tall.get()));
    EXPECT_EQ(juce::Point<int32_t>(tall->VgetX(), tall->VgetY()), juce::Point<int32_t>(200, (height - 80) / 10 * 10));
    tall.release();

    vdrop(vspeakerComponentID, 200, 200, VDragAndDropData::systemComponentDefinitionKind);
    auto* speaker = dynamic_cast<VSystemComponent*>(vlastChild());
    ASSERT_NE(speaker, nullptr);
    EXPECT_GT(speaker->VgetNumInIO(), 0);

    // Added directly (a paste) where it fits: its own position, not truncated; one left of the area is brought to
    // its left edge, and both coordinates are then truncated.
    for (const auto& [start, expected] : { std::pair { juce::Point<int32_t>(57, 33), juce::Point<int32_t>(57, 33) },
                                           std::pair { juce::Point<int32_t>(-15, 33), juce::Point<int32_t>(0, 30) } })
    {
        auto component = vcreateObjectAs<VSystemComponent>(vspeakerComponentID, project.get());
        ASSERT_NE(component, nullptr);
        component->VsetPosition(start.x, start.y);
        ASSERT_TRUE(editor->VaddComponentChecked(component.get()));
        auto* placed = component.release();
        EXPECT_EQ(juce::Point<int32_t>(placed->VgetX(), placed->VgetY()), expected);
    }
}

TEST_F(VProjectEditorTest, ALabelDroppedIntoTheSystemViewIsCaptioned)
{
    // The label's model is a drawing of the panels' library: registered as the console registers it.
    vregisterPanelsClasses(VObjectFactory::VgetInstance());
    vdrop(70010, 300, 300, VDragAndDropData::systemComponentDefinitionKind);
    auto* label = dynamic_cast<VDrawingLabelComponent*>(vlastChild());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->VgetLabelText(), vgetText(112));
}

TEST_F(VProjectEditorTest, AddedDeviceHoldingADocumentGetsNoDefaultOnes)
{
    auto device = vcreateObjectAs<VTenoroBaseDevice>(vprocessorID, project.get());
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->VcreateDefaultChild(), nullptr);
    const auto held = device->VgetChildCount();
    ASSERT_TRUE(editor->VaddComponentChecked(device.get()));
    EXPECT_EQ(device.release()->VgetChildCount(), held);
}

TEST_F(VProjectEditorTest, OnlyDeviceAndSystemComponentDropsAreTakenWhileEditing)
{
    EXPECT_TRUE(vinterested(VDragAndDropData::deviceDefinitionKind));
    EXPECT_TRUE(vinterested(VDragAndDropData::systemComponentDefinitionKind));
    for (const auto kind : { 0, 4, 5, 6, 9, 12 })
        EXPECT_FALSE(vinterested(kind)) << kind;
    EXPECT_FALSE(editor->isInterestedInDragSource({ juce::var("text"), nullptr, {} }));

    const auto before = project->VgetChildCount();
    vdrop(vgainModuleID, 100, 100, VDragAndDropData::dspModuleDefinitionKind);
    vdrop(vspeakerComponentID, 100, 100, VDragAndDropData::deviceDefinitionKind); // a kind-1 drag of another class
    vdrop(vprocessorID, 100, 100, VDragAndDropData::systemComponentDefinitionKind);
    EXPECT_EQ(project->VgetChildCount(), before);

    for (const auto& [allowed, editable] : { std::pair { false, true }, std::pair { true, false } })
    {
        editor->VsetEditingAllowed(allowed);
        editor->VsetDisplayEditable(editable);
        EXPECT_FALSE(vinterested(VDragAndDropData::deviceDefinitionKind));
        vdrop(vprocessorID, 100, 100, VDragAndDropData::deviceDefinitionKind);
        EXPECT_EQ(project->VgetChildCount(), before);
    }
    EXPECT_EQ(boxes.getNumAsked(), 0);
}

TEST_F(VProjectEditorTest, EveryOnlineStepWithoutAProjectFailsWithTheSameLine)
{
    auto page = vcreateObjectAs<VBaseContainer>(130020, nullptr); // a control panel page
    ASSERT_NE(page, nullptr);
    VProjectEditor other(page.get());
    const auto line = "\n" + vgetMessage(14);
    ASSERT_EQ(vgetMessage(14), "Cannot locate project! Please retry!");

    int32_t sameDesign = 0;
    juce::String loadList, sameList;
    VLoadedDeviceList loaded;
    const std::function<bool(int32_t&, juce::String&)> steps[] = {
        [&](int32_t& status, juce::String& text) { return other.VcheckDevicesForOnline(sameDesign, loadList, sameList, status, text); },
        [&](int32_t& status, juce::String& text) { return other.VdownloadProjectToDevices(loaded, true, status, text); },
        [&](int32_t& status, juce::String& text) { return other.VclearGenericProtocolProcessing(status, text); },
    };
    for (const auto& step : steps)
    {
        int32_t status = 0;
        juce::String text = "before";
        EXPECT_FALSE(step(status, text));
        EXPECT_EQ(status, 2);
        EXPECT_EQ(text, "before" + line) << "appended, never cleared";
    }
    int32_t status = 0;
    juce::String text;
    EXPECT_FALSE(other.VcopyDeviceValuesToProject(true, status, text));
    EXPECT_FALSE(other.VcopyDeviceValuesToProject(false, status, text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(other.VgetProjectPresetContainer(), nullptr);
}

TEST_F(VProjectEditorTest, OnlineStepsOnAnEmptyProjectPassThroughTheProject)
{
    int32_t status = 0;
    juce::String text;
    EXPECT_TRUE(editor->VcopyDeviceValuesToProject(false, status, text));
    EXPECT_TRUE(editor->VclearGenericProtocolProcessing(status, text));
    EXPECT_EQ(status, 0);
    int32_t sameDesign = 0;
    juce::String loadList, sameList;
    EXPECT_TRUE(editor->VcheckDevicesForOnline(sameDesign, loadList, sameList, status, text));
    VLoadedDeviceList loaded;
    EXPECT_TRUE(editor->VdownloadProjectToDevices(loaded, false, status, text));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(loaded.isEmpty());
}
