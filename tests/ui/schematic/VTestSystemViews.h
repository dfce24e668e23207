#pragma once

#include "core/object/VObjectClass.h"
#include "core/object/VObjectFactory.h"
#include "devices/VProjectTestSupport.h"
#include "model/VIO.h"
#include "model/VProjectContainer.h"
#include "model/VSystemComponent.h"
#include "model/VSystemLink.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"
#include "ui/schematic/VGUISystemComponent.h"
#include "ui/schematic/VGUISystemLink.h"

#include <gtest/gtest.h>

#include <memory>

// The project's system view as the console shows it: equipment blocks of the real libraries in a project, shown
// by an editor that makes every view through the factory (blocks, their pins and the pins' cables).

/** A piece of equipment that reads points of every cable kind from its element, so that one block can carry
    the serial and potentiometer points that the library's equipment leaves to the devices. */
class VTestEquipment : public VSystemComponent
{
public:
    void VobjectInitialize() override
    {
        VSystemComponent::VobjectInitialize();
        static constexpr const char* inputs[] = { "SA_IN", "SL_IN", "SC_IN", "NA_IN", "NL_IN", "NC_IN", "SE_IN",
                                                  "S232_IN", "S485_IN", "SPOT_IN" };
        static constexpr const char* inOuts[] = { "SA_INOUT", "SL_INOUT", "SC_INOUT", "NA_INOUT", "NL_INOUT",
                                                  "NC_INOUT", "SE_INOUT", "S232_INOUT", "S485_INOUT", "SPOT_INOUT" };
        static constexpr const char* outputs[] = { "SA_OUT", "SL_OUT", "SC_OUT", "NA_OUT", "NL_OUT", "NC_OUT",
                                                   "SE_OUT", "S232_OUT", "S485_OUT", "SPOT_OUT" };
        VsetPointElementNames(inputs, inOuts, outputs, 10);
    }
};

/** One cable kind: its element tag and its point type (the point's type id is 280000 plus it). */
struct VTestCableKind
{
    const char* tag;
    int32_t pointType;
};
inline constexpr VTestCableKind vtestCableKinds[] = { { "SA", 4 },   { "SL", 5 },    { "SC", 8 },    { "NA", 2 },
                                                      { "NL", 3 },   { "NC", 7 },    { "S232", 10 }, { "S485", 11 },
                                                      { "SPOT", 12 }, { "SE", 9 } };

class VSystemViewTest : public VProjectTest
{
protected:
    static constexpr int32_t genericComponentID = 70000;
    static constexpr int32_t cableTextID = 33;     // the cable's identifier
    static constexpr int32_t cableTypeTextID = 37; // the cable's type

    void SetUp() override
    {
        VProjectTest::SetUp();
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        auto& factory = VObjectFactory::VgetInstance();
        vregisterUIClasses(factory);
        factory.VregisterCreator(VObjectClass::VSystemComponent, [](void*) -> VBaseObject* { return new VTestEquipment(); });
        project = vmakeProject();
        ASSERT_NE(project, nullptr);
    }

    void TearDown() override
    {
        editor.reset();
        project.reset();
        VProjectTest::TearDown();
    }

    /** Equipment of the library type, or the generic block with the points of `points` ("<SA_IN .../>..."),
        named and placed, in the project. */
    VSystemComponent* vaddEquipment(int32_t typeID, const juce::String& name, int32_t x, int32_t y, int32_t width,
                                    int32_t height, const juce::String& points = {})
    {
        auto* component = dynamic_cast<VSystemComponent*>(VBaseObject::VcreateObject(typeID, project.get(), nullptr));
        EXPECT_NE(component, nullptr) << typeID;
        if (component == nullptr)
            return nullptr;
        if (points.isEmpty())
        {
            EXPECT_TRUE(component->VreConstructIOPointsFromDefinition());
        }
        else
        {
            const auto element = juce::parseXML("<COMPONENT DEF_ID=\"" + juce::String(typeID) + "\">" + points
                                                + "</COMPONENT>");
            EXPECT_TRUE(element != nullptr && component->VloadXML(element.get())) << points;
        }
        component->VsetName(name);
        component->VsetBounds(x, y, width, height);
        EXPECT_TRUE(project->VaddChild(component));
        return component;
    }

    /** A point element of the kind: direction 0 input, 1 output, 2 in-out. */
    static juce::String vpoint(const VTestCableKind& kind, int32_t direction, int32_t number, const juce::String& label)
    {
        const char* suffix = direction == 0 ? "_IN" : direction == 1 ? "_OUT" : "_INOUT";
        return "<" + juce::String(kind.tag) + suffix + " DEF_ID=\"" + juce::String(280000 + kind.pointType)
               + "\" IO=\"" + juce::String(direction) + "\" NU=\"" + juce::String(number) + "\" BLBL=\"" + label
               + "\"/>";
    }

    /** A cable with its type and identifier texts. */
    static VSystemLink* vcable(VConnectivityComponent& from, int32_t output, VConnectivityComponent& to, int32_t input,
                               const juce::String& type = {}, const juce::String& identifier = {})
    {
        auto* cable = dynamic_cast<VSystemLink*>(vconnect(from, output, to, input));
        EXPECT_NE(cable, nullptr);
        if (cable != nullptr)
        {
            cable->VsetPropertyValue(cableTypeTextID, type);
            cable->VsetPropertyValue(cableTextID, identifier);
        }
        return cable;
    }

    /** "From" with outputs of the two kinds at (20, 20) and "To" with inputs of them at (300, 60), output n cabled
        to input n with the texts given; null cables (and a failed test) when anything is missing. */
    std::pair<VSystemLink*, VSystemLink*> vaddTwoCables(const VTestCableKind& first, const VTestCableKind& second,
                                                        const juce::String& firstType = {},
                                                        const juce::String& firstID = {},
                                                        const juce::String& secondType = {},
                                                        const juce::String& secondID = {})
    {
        auto* from = vaddEquipment(genericComponentID, "From", 20, 20, 80, 60,
                                   vpoint(first, 1, 0, "1") + vpoint(second, 1, 1, "2"));
        auto* to = vaddEquipment(genericComponentID, "To", 300, 60, 80, 60,
                                 vpoint(first, 0, 0, "1") + vpoint(second, 0, 1, "2"));
        if (from == nullptr || to == nullptr)
            return {};
        return { vcable(*from, 0, *to, 0, firstType, firstID), vcable(*from, 1, *to, 1, secondType, secondID) };
    }

    /** The project in an editor (of the kind) of this size, every view made afresh. */
    template <typename Editor = VBaseEditor>
    Editor& vshowProject(int32_t width = 800, int32_t height = 500)
    {
        auto made = std::make_unique<Editor>(project.get());
        auto& shown = *made;
        editor = std::move(made);
        editor->setSize(width, height);
        editor->VrebuildFromModel();
        // A block's cables reach only the blocks made before it; once all are there, every wire attaches and is
        // routed, as after a project is opened.
        int32_t index = 0;
        while (auto* child = editor->VgetNextChild(index))
            if (auto* block = dynamic_cast<VGUIConnectivityComponent*>(child))
                block->VreConnectGUIComponentLinks();
        index = 0;
        while (auto* child = editor->VgetNextChild(index))
            if (auto* block = dynamic_cast<VGUIConnectivityComponent*>(child))
                for (int32_t output = 0; output < block->VgetOutputPinCount(); ++output)
                    if (auto* pin = block->VgetOutputPoint(output))
                        for (int32_t wire = 0; wire < pin->VgetNumOutputLinks(); ++wire)
                            pin->VgetOutputLinkView(wire)->VshowInDisplay();
        return shown;
    }

    /** The block view of the model in the editor; null when none. */
    VGUIConnectivityComponent* vblockOf(const VComponent& model) const
    {
        int32_t index = 0;
        while (auto* child = editor->VgetNextChild(index))
            if (auto* view = dynamic_cast<VGUIConnectivityComponent*>(child); view != nullptr && view->VgetDataModel() == &model)
                return view;
        return nullptr;
    }

    /** The wire view of the cable: the one its source pin holds; null when none. */
    VGUISystemLink* vwireOf(const VLink& cable) const
    {
        int32_t index = 0;
        while (auto* child = editor->VgetNextChild(index))
            if (auto* block = dynamic_cast<VGUIConnectivityComponent*>(child))
                for (int32_t output = 0; output < block->VgetOutputPinCount(); ++output)
                    if (auto* pin = block->VgetOutputPoint(output))
                        for (int32_t wire = 0; wire < pin->VgetNumOutputLinks(); ++wire)
                            if (pin->VgetOutputLinkView(wire)->VgetDataModel() == &cable)
                                return dynamic_cast<VGUISystemLink*>(pin->VgetOutputLinkView(wire));
        return nullptr;
    }

    /** Delivers the model's pending change messages. */
    static void vdeliverChanges() { vrunMessageLoopUntil([] { return false; }, 30); }

    static juce::Image vpaint(juce::Component& component)
    {
        return component.createComponentSnapshot(component.getLocalBounds());
    }

    std::unique_ptr<VProjectContainer> project;
    std::unique_ptr<VBaseEditor> editor;
};
