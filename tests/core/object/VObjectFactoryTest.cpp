#include "core/object/VBaseObject.h"
#include "core/object/VObjectFactory.h"
#include "core/object/VObjectTypeTable.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using C = VObjectClass;
using K = VObjectTypeKind;

// An object that records how the factory treated it.
class VRecordingObject : public VBaseObject
{
public:
    explicit VRecordingObject(void* subjectGiven) : subject(subjectGiven) { ++liveCount; }
    ~VRecordingObject() override { --liveCount; }

    void VobjectInitialize() override
    {
        VBaseObject::VobjectInitialize();
        ++initializeCalls;
        definitionIDAtInitialize = VgetDefinitionID();
        ownerAtInitialize = VgetOwner();
    }

    void* subject = nullptr;
    int initializeCalls = 0;
    int32_t definitionIDAtInitialize = 0;
    VBaseObject* ownerAtInitialize = nullptr;
    bool nameRegistry = false;
    bool idRegistry = false;
    int policyCalls = 0;
    bool isView = false;

    static inline int liveCount = 0;
    static inline int createdCount = 0;
};

VBaseObject* vcreateRecording(void* subject)
{
    ++VRecordingObject::createdCount;
    return new VRecordingObject(subject);
}

VBaseObject* vcreateRecordingView(void* subject)
{
    auto* view = new VRecordingObject(subject);
    view->isView = true;
    ++VRecordingObject::createdCount;
    return view;
}

void vrecordPolicy(VBaseObject& object, bool nameRegistry, bool idRegistry)
{
    auto& recording = dynamic_cast<VRecordingObject&>(object);
    recording.nameRegistry = nameRegistry;
    recording.idRegistry = idRegistry;
    ++recording.policyCalls;
}

bool vrecordingIsView(const VBaseObject& object)
{
    const auto* recording = dynamic_cast<const VRecordingObject*>(&object);
    return recording != nullptr && recording->isView;
}

// A factory of the test's own, with fake creators for the classes a test needs.
class VObjectFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VRecordingObject::liveCount = 0;
        VRecordingObject::createdCount = 0;
        factory.VregisterContainerPolicy(vrecordPolicy);
        factory.VregisterViewTest(vrecordingIsView);
    }

    std::unique_ptr<VRecordingObject> create(int32_t id, VBaseObject* owner = nullptr, void* subject = nullptr)
    {
        return std::unique_ptr<VRecordingObject>(
            dynamic_cast<VRecordingObject*>(factory.VcreateObject(id, owner, subject)));
    }

    VObjectFactory factory;
};

struct TypeCase
{
    int32_t id;
    VObjectTypeKind kind;
    VObjectClass objectClass;
    int32_t viewDefinitionID;
    bool subject;
    bool names;
    bool ids;
};

constexpr int32_t none = vnoDefinitionID;

// The edge ids of the type table: each family's first and last id, the ids next to them that name no class,
// the ranges that share one class, and the refused kinds.
const TypeCase typeCases[] = {
    { 130001, K::buildsClass, C::VProjectContainer, none, false, true, true },
    { 130005, K::buildsClass, C::VSchematicContainer, none, false, true, true },
    { 130003, K::buildsClass, C::VControlPanelPCContainer, none, false, false, false },
    { 130012, K::buildsClass, C::VCastorinTouchDevice, 400004, true, true, false },
    { 70010, K::buildsClass, C::VDrawingLabelComponent, 501304, false, false, false },
    { 112100, K::buildsClass, C::VDrawingLabelComponent, 501304, false, false, false },
    { 3, K::buildsClass, C::VDSPAudioIOModuleComponent, 500001, false, false, false },
    { 4, K::buildsClass, C::VDSPAudioIOModuleComponent, 500001, false, false, false },
    { 5, K::buildsClass, C::VDSPCompilableComponent, 500000, false, false, false },
    { 1, K::buildsClass, C::VDSPCompilableComponent, 500000, false, false, false },
    { 2, K::buildsClass, C::VDSPCompilableComponent, 500000, false, false, false },
    { 65531, K::buildsClass, C::VDSPCompilableComponent, 500000, false, false, false },
    { 65532, K::buildsClass, C::VSystemComponent, 501000, false, false, false },
    { 66000, K::buildsClass, C::VSystemComponent, 501000, false, false, false },
    { 78000, K::buildsClass, C::VSystemComponent, 501000, false, false, false },
    { 78101, K::buildsClass, C::VProjectPreset, none, false, false, false },
    { 280000, K::buildsClass, C::VDSPLocalAudioIO, 500102, false, false, false },
    { 280013, K::buildsClass, C::VSystemDanteConnectionDetailIO, 501112, false, false, false },
    { 290009, K::buildsClass, C::VSystemEthernetLink, 501211, false, false, false },
    { 116004, K::buildsClass, C::VControlTextBoxComponent, 501317, false, false, false },
    { 210005, K::buildsClass, C::VControlPanelMiniContainer, none, false, false, false },
    { 215000, K::buildsClass, C::VControlDisplay, none, true, false, false },
    { 220005, K::buildsClass, C::VMiniControlPanelEditor, none, true, false, false },
    { 220013, K::buildsClass, C::VControlPanelEditor, none, true, false, false },
    { 200000, K::buildsClass, C::VCasConsoleDevice, 400001, true, true, false },
    { 200198, K::buildsClass, C::VCasConsoleDevice, 400001, true, true, false },
    { 700165, K::buildsClass, C::VTenoroControlDevice, 400009, true, true, false },
    { 701000, K::buildsClass, C::VCastorinPCDevice, 400005, true, true, false },
    { 701007, K::buildsClass, C::VGenericDevice, 400012, true, false, false },
    { 702000, K::buildsClass, C::VDanteConnectionDetailDevice, 420001, true, false, false },
    { 950000, K::buildsClass, C::VDanteDevice, 400007, true, false, false },
    { 1500000, K::buildsClass, C::VDanteDevice, 400007, true, false, false },
    { 1999999, K::buildsClass, C::VDanteDevice, 400007, true, false, false },
    { 300010, K::buildsClass, C::VIP232DeviceProxy, none, true, false, false },
    { 310001, K::buildsClass, C::VDSPCastorinProxy, none, false, false, false },
    { 320006, K::buildsClass, C::VDantePhysicalDevice, 400007, true, false, false },
    { 320009, K::buildsClass, C::VIP232PhysicalDevice, 400011, true, false, false },
    { 601077, K::buildsClass, C::VDeviceIOCard, none, true, false, false },
    { 400000, K::buildsClass, C::VDeviceGUIComponent, none, true, false, false },
    { 400012, K::buildsClass, C::VGenericDeviceGUIComponent, none, true, false, false },
    { 410010, K::buildsClass, C::VNVIP232DeviceGUIComponent, none, true, false, false },
    { 420003, K::buildsClass, C::VDVDanteVerReceiverGUIComponent, none, true, false, false },
    { 500000, K::buildsClass, C::VGUIDSPModuleComponent, none, true, false, false },
    { 501317, K::buildsClass, C::VGUIControlTextBoxComponent, none, true, false, false },
    { 52, K::unknown, {}, none, false, false, false },
    { 35, K::unknown, {}, none, false, false, false },
    { 121, K::unknown, {}, none, false, false, false },
    { -1, K::unknown, {}, none, false, false, false },
    { 9999999, K::unknown, {}, none, false, false, false },
    { 4000000, K::unknown, {}, none, false, false, false },
    { 949999, K::unknown, {}, none, false, false, false },
    { 200199, K::unknown, {}, none, false, false, false },
    { 280014, K::unknown, {}, none, false, false, false },
    { 601078, K::unknown, {}, none, false, false, false },
    { 610009, K::unknown, {}, none, false, false, false },
    { 700040, K::unknown, {}, none, false, false, false },
    { 240031, K::unknown, {}, none, false, false, false },
    { 0, K::notYetImplemented, {}, none, false, false, false },
    { 120000, K::notYetImplemented, {}, none, false, false, false },
    { 310000, K::notYetImplemented, {}, none, false, false, false },
    { 240005, K::notYetImplemented, {}, none, false, false, false },
    { 2000000, K::notYetImplemented, {}, none, false, false, false },
    { 2000005, K::notYetImplemented, {}, none, false, false, false },
    { 3999999, K::notYetImplemented, {}, none, false, false, false },
    { 610000, K::processor, {}, none, false, false, false },
    { 610003, K::processor, {}, none, false, false, false },
    { 610008, K::processor, {}, none, false, false, false },
};
} // namespace

TEST(VObjectTypeTable, AnswersTheEdgeIdsOfEveryFamily)
{
    for (const auto& expected : typeCases)
    {
        SCOPED_TRACE("type id " + std::to_string(expected.id));
        const auto entry = vlookUpObjectType(expected.id);
        EXPECT_EQ(entry.kind, expected.kind);
        if (expected.kind != K::buildsClass)
            continue;
        EXPECT_STREQ(vgetObjectClassName(entry.objectClass), vgetObjectClassName(expected.objectClass));
        EXPECT_EQ(entry.viewDefinitionID, expected.viewDefinitionID);
        EXPECT_EQ(entry.takesSubject, expected.subject);
        EXPECT_EQ(entry.nameRegistry, expected.names);
        EXPECT_EQ(entry.idRegistry, expected.ids);
    }
}

TEST(VObjectTypeTable, RangesAreSortedApartAndEveryClassIsBuiltBySomeId)
{
    const auto ranges = vgetObjectTypeRanges();
    std::set<int32_t> builtClasses;
    for (size_t index = 0; index < ranges.size(); ++index)
    {
        EXPECT_LE(ranges[index].first, ranges[index].last);
        if (index > 0)
        {
            EXPECT_LT(ranges[index - 1].last, ranges[index].first) << "ranges overlap at " << ranges[index].first;
        }
        if (ranges[index].entry.kind == K::buildsClass)
            builtClasses.insert(static_cast<int32_t>(ranges[index].entry.objectClass));
    }
    EXPECT_EQ(static_cast<int32_t>(builtClasses.size()), vobjectClassCount);
}

TEST(VObjectTypeTable, EveryViewTakesItsModelAndHasNoViewOfItsOwn)
{
    for (const auto& range : vgetObjectTypeRanges())
    {
        const bool isView = juce::String(vgetObjectClassName(range.entry.objectClass)).contains("GUI");
        if (range.entry.kind != K::buildsClass || ! isView)
            continue;
        EXPECT_TRUE(range.entry.takesSubject) << range.first;
        EXPECT_EQ(range.entry.viewDefinitionID, vnoDefinitionID) << range.first;
        EXPECT_TRUE(range.first >= 400000 && range.last <= 501317) << range.first;
    }
}

TEST(VObjectTypeTable, RefusalsNameTheirKindAndTheId)
{
    EXPECT_EQ(vgetObjectTypeRefusal(K::processor, 610003),
              "VBaseObject->VcreateObject: Should not instantiate DSP Processor Object object ID 610003");
    EXPECT_EQ(vgetObjectTypeRefusal(K::notYetImplemented, 2000005),
              "VBaseObject->VcreateObject: Not Yet Implemented object ID 2000005");
    EXPECT_EQ(vgetObjectTypeRefusal(K::unknown, -1), "VBaseObject->VcreateObject: Unknown object ID -1");
}

TEST_F(VObjectFactoryTest, RefusedIdsBuildNothingAndGiveTheirDiagnostic)
{
    factory.VregisterCreator(C::VDSPCompilableComponent, vcreateRecording);
    const std::pair<int32_t, const char*> refusals[] = {
        { 52, "VBaseObject->VcreateObject: Unknown object ID 52" },
        { 9999999, "VBaseObject->VcreateObject: Unknown object ID 9999999" },
        { 0, "VBaseObject->VcreateObject: Not Yet Implemented object ID 0" },
        { 610003, "VBaseObject->VcreateObject: Should not instantiate DSP Processor Object object ID 610003" },
    };
    for (const auto& [id, text] : refusals)
    {
        juce::String diagnostic;
        EXPECT_EQ(factory.VcreateObject(id, nullptr, nullptr, &diagnostic), nullptr);
        EXPECT_EQ(diagnostic, text);
    }
    EXPECT_EQ(VRecordingObject::createdCount, 0);
}

TEST_F(VObjectFactoryTest, AnIdWhoseClassHasNoCreatorIsRefusedLikeAnUnknownId)
{
    juce::String diagnostic;
    EXPECT_EQ(factory.VcreateObject(130001, nullptr, nullptr, &diagnostic), nullptr);
    EXPECT_EQ(diagnostic, "VBaseObject->VcreateObject: Unknown object ID 130001");
}

TEST_F(VObjectFactoryTest, StampsDefinitionIdOwnerAndViewIdAroundOneInitialize)
{
    factory.VregisterCreator(C::VDSPCompilableComponent, vcreateRecording);
    VRecordingObject owner(nullptr);
    for (int32_t id : { 1, 5, 34, 1006, 65531 })
    {
        const auto object = create(id, &owner);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->VgetDefinitionID(), id);
        EXPECT_EQ(object->VgetOwner(), &owner);
        EXPECT_EQ(object->initializeCalls, 1);
        EXPECT_EQ(object->definitionIDAtInitialize, id);
        EXPECT_EQ(object->ownerAtInitialize, &owner);
        EXPECT_EQ(object->VgetViewDefinitionID(), 500000); // stored after initialize reset it
        EXPECT_EQ(object->VgetDisplayOrder(), -1);
        EXPECT_FALSE(object->VisUndoHeld());
    }
}

TEST_F(VObjectFactoryTest, HandsTheSubjectOnlyToClassesThatTakeOne)
{
    factory.VregisterCreator(C::VDanteDevice, vcreateRecording);
    factory.VregisterCreator(C::VProjectContainer, vcreateRecording);
    int subject = 0;

    const auto device = create(1500000, nullptr, &subject);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->subject, &subject);
    EXPECT_EQ(device->VgetViewDefinitionID(), 400007);

    const auto project = create(130001, nullptr, &subject);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->subject, nullptr);
}

TEST_F(VObjectFactoryTest, GivesContainersTheRegistriesTheirClassAsksFor)
{
    factory.VregisterCreator(C::VProjectContainer, vcreateRecording);
    factory.VregisterCreator(C::VControlPanelPCContainer, vcreateRecording);
    factory.VregisterCreator(C::VCasConsoleDevice, vcreateRecording);

    const auto project = create(130001);
    EXPECT_EQ(project->policyCalls, 1);
    EXPECT_TRUE(project->nameRegistry);
    EXPECT_TRUE(project->idRegistry);

    const auto panel = create(130003);
    EXPECT_FALSE(panel->nameRegistry);
    EXPECT_FALSE(panel->idRegistry);

    const auto console = create(200050);
    EXPECT_TRUE(console->nameRegistry);
    EXPECT_FALSE(console->idRegistry);
}

TEST_F(VObjectFactoryTest, ViewsKeepTheOwnerGivenAndHaveNoView)
{
    factory.VregisterCreator(C::VNVDanteDeviceGUIComponent, vcreateRecordingView);
    VRecordingObject display(nullptr);
    const auto view = create(410007, &display);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->VgetOwner(), &display);
    EXPECT_EQ(view->VgetViewDefinitionID(), vnoDefinitionID);
}

TEST_F(VObjectFactoryTest, ViewOfAnObjectWithoutViewIsNullAndAsksNothing)
{
    factory.VregisterCreator(C::VProjectPreset, vcreateRecording);
    const auto preset = create(78101);
    ASSERT_NE(preset, nullptr);
    VRecordingObject::createdCount = 0;

    EXPECT_EQ(factory.VcreateGUIComponent(*preset, nullptr), nullptr);
    EXPECT_EQ(VRecordingObject::createdCount, 0);
}

TEST_F(VObjectFactoryTest, ViewThatIsNotAViewIsDeletedAndGivesNull)
{
    // The model's view id names a class whose creator makes something that is not a view.
    factory.VregisterCreator(C::VDSPCompilableComponent, vcreateRecording);
    factory.VregisterCreator(C::VGUIDSPModuleComponent, vcreateRecording);
    const auto module = create(5);
    ASSERT_NE(module, nullptr);
    const int liveBefore = VRecordingObject::liveCount;

    EXPECT_EQ(factory.VcreateGUIComponent(*module, nullptr), nullptr);
    EXPECT_EQ(VRecordingObject::createdCount, 2);
    EXPECT_EQ(VRecordingObject::liveCount, liveBefore);
}

TEST_F(VObjectFactoryTest, ViewIsMadeForItsModelAndHostedByItsOwner)
{
    factory.VregisterCreator(C::VDSPCompilableComponent, vcreateRecording);
    factory.VregisterCreator(C::VGUIDSPModuleComponent, vcreateRecordingView);
    const auto module = create(5);
    VRecordingObject display(nullptr);

    std::unique_ptr<VBaseObject> view(factory.VcreateGUIComponent(*module, &display));
    auto* recordingView = dynamic_cast<VRecordingObject*>(view.get());
    ASSERT_NE(recordingView, nullptr);
    EXPECT_EQ(recordingView->subject, module.get());
    EXPECT_EQ(recordingView->VgetOwner(), &display);
    EXPECT_EQ(recordingView->VgetDefinitionID(), 500000);
}

// A view class's creator is registered as such: what it makes is taken without the test, and a class registered
// again by the plain call is tested again (here the test refuses everything, so a tested class gives null).
TEST_F(VObjectFactoryTest, AViewClassIsTakenWithoutTheViewTestUntilRegisteredAsAPlainClass)
{
    factory.VregisterViewTest([](const VBaseObject&) { return false; });
    factory.VregisterCreator(C::VDSPCompilableComponent, vcreateRecording);
    const auto module = create(5);
    ASSERT_NE(module, nullptr);

    factory.VregisterViewCreator(C::VGUIDSPModuleComponent, vcreateRecordingView);
    std::unique_ptr<VBaseObject> view(factory.VcreateGUIComponent(*module, nullptr));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dynamic_cast<VRecordingObject&>(*view).subject, module.get());

    factory.VregisterCreator(C::VGUIDSPModuleComponent, vcreateRecordingView);
    const int liveBefore = VRecordingObject::liveCount;
    EXPECT_EQ(factory.VcreateGUIComponent(*module, nullptr), nullptr);
    EXPECT_EQ(VRecordingObject::liveCount, liveBefore);
}

TEST(VObjectFactory, TheCoreAloneBuildsNoClassOfTheSubsystemsAboveIt)
{
    for (int32_t id : { 5, 130001, 300002, 320006, 400000, 501317, 601000 })
        EXPECT_EQ(VBaseObject::VcreateObject(id, nullptr, nullptr), nullptr) << id;
}
