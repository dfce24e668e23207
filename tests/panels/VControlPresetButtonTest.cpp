#include "VPanelControlTestSupport.h"

#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "model/VPropertySet.h"
#include "panels/VControlPresetButtonComponent.h"
#include "panels/VControlTextBoxComponent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>

// The preset button, which recalls a project preset and shows its name as the project's preset list changes,
// and the text box of generic devices.

namespace
{
constexpr int32_t vpresetButtonID = 112012;
constexpr int32_t vtextBoxID = 116004;

class VControlPresetButtonTest : public VPanelControlTest
{
protected:
    void SetUp() override
    {
        VPanelControlTest::SetUp();
        project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
        ASSERT_NE(project, nullptr);
        presets = project->VgetPresetList();
        ASSERT_NE(presets, nullptr);
        ASSERT_TRUE(presets->VaddProjectPresetData(3, "Evening", true));
        ASSERT_TRUE(presets->VaddProjectPresetData(4, "Night", true));
    }

    std::unique_ptr<VControlPresetButtonComponent> vbutton(uint16_t presetID)
    {
        auto button = vcreateObjectAs<VControlPresetButtonComponent>(vpresetButtonID, project.get());
        button->VsetRecallPresetID(presetID);
        return button;
    }

    static juce::String vwrite(const VBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(object.VwriteXML(stream, true, 0, 0));
        return stream.toString();
    }

    std::unique_ptr<VProjectContainer> project;
    VProjectPresetContainer* presets = nullptr;
};

/** Counts the change messages a control sends its views. */
struct VChangeCounter : public juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++changes; }
    int changes = 0;
};
} // namespace

TEST_F(VControlPresetButtonTest, ANewPresetButtonRecallsNoPresetAndWritesEachPress)
{
    auto button = vbutton(70);
    EXPECT_EQ(button->VgetRecallPresetID(), 70);
    EXPECT_TRUE(button->VgetShownPresetName().isEmpty());
    EXPECT_TRUE(button->VisAlwaysSend());
    EXPECT_FALSE(button->VisEnabledFlag());
    EXPECT_EQ(button->VgetWidth(), 80);
    EXPECT_EQ(button->VgetHeight(), 40);
    EXPECT_EQ(button->VgetFollowedPresetList(), presets);

    // Outside a project there is no list to follow.
    auto loose = vcreateObjectAs<VControlPresetButtonComponent>(vpresetButtonID, nullptr);
    EXPECT_EQ(loose->VgetFollowedPresetList(), nullptr);
}

TEST_F(VControlPresetButtonTest, ItsPresetIsReadWithSeventyForAMissingIdAndAlwaysWritten)
{
    const struct
    {
        const char* attributes;
        uint16_t presetID;
        const char* name;
        const char* written;
    } cases[] = {
        { "", 70, "", " PRESET_ID=\"70\"" },
        { " PRESET_ID=\"3\" PRESET_NAME=\"Evening &amp; late\"", 3, "Evening & late",
          " PRESET_NAME=\"Evening &amp; late\" PRESET_ID=\"3\"" },
        { " PRESET_ID=\"0\"", 0, "", " PRESET_ID=\"0\"" },
    };
    for (const auto& row : cases)
    {
        const auto button = vreadControl<VControlPresetButtonComponent>(
            juce::String("<COMPONENT DEF_ID=\"112012\" COMP_ID=\"2\"") + row.attributes + "/>", vpresetButtonID);
        ASSERT_NE(button, nullptr) << row.attributes;
        EXPECT_EQ(button->VgetRecallPresetID(), row.presetID) << row.attributes;
        EXPECT_EQ(button->VgetShownPresetName(), row.name) << row.attributes;
        const auto written = vwrite(*button);
        EXPECT_TRUE(written.contains(juce::String(row.written) + ">")) << written;

        auto copy = vcreateObjectAs<VControlPresetButtonComponent>(vpresetButtonID, nullptr);
        button->VobjectClone(copy.get(), true);
        EXPECT_EQ(vwrite(*copy), written);
    }
}

TEST_F(VControlPresetButtonTest, RenamesAndRemovalsOfItsPresetReachEveryButtonOfThatPreset)
{
    auto first = vbutton(3);
    auto second = vbutton(3);
    auto other = vbutton(4);
    VChangeCounter views;
    first->addChangeListener(&views);

    ASSERT_TRUE(presets->VmodifyProjectPresetName(3, "Dinner"));
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_EQ(first->VgetShownPresetName(), "Dinner");
    EXPECT_EQ(second->VgetShownPresetName(), "Dinner");
    EXPECT_EQ(other->VgetShownPresetName(), "Night");
    EXPECT_EQ(views.changes, 1);

    ASSERT_TRUE(presets->VremoveProjectPresetData(3));
    EXPECT_TRUE(first->VgetShownPresetName().isEmpty());
    EXPECT_TRUE(second->VgetShownPresetName().isEmpty());
    EXPECT_EQ(other->VgetShownPresetName(), "Night");
    first->removeChangeListener(&views);
}

TEST_F(VControlPresetButtonTest, AButtonThatIsGoneIsNeverCalledAndOutlivesItsList)
{
    // A button destroyed in storage the test keeps and then clears: a call from the list after the destructor
    // would end the run at once, instead of passing unseen in freed memory.
    alignas(VControlPresetButtonComponent) unsigned char storage[sizeof(VControlPresetButtonComponent)];
    auto* gone = new (storage) VControlPresetButtonComponent();
    gone->VsetOwner(project.get());
    gone->VobjectInitialize();
    ASSERT_EQ(gone->VgetFollowedPresetList(), presets);
    gone->~VControlPresetButtonComponent();
    std::memset(storage, 0, sizeof(storage));

    auto kept = vbutton(3);
    ASSERT_TRUE(presets->VmodifyProjectPresetName(3, "Dinner"));
    EXPECT_EQ(kept->VgetShownPresetName(), "Dinner");

    // The project deletes its preset list first: a button still alive forgets it and goes later safely.
    project.reset();
    EXPECT_EQ(kept->VgetFollowedPresetList(), nullptr);
    kept.reset();
}

TEST_F(VControlPresetButtonTest, ThePresetButtonShowsNoRangeRows)
{
    auto button = vbutton(3);
    VPropertySet set;
    for (const int32_t row : { 24, 25, 26 })
        set.VaddValue(row, false, juce::var("10")); // as the control base's range rows are filled
    ASSERT_TRUE(button->VfillPropertySet(&set, true, true));
    for (const int32_t row : { 24, 25, 26 })
        EXPECT_FALSE(set.VhasValue(row)) << row;
    EXPECT_TRUE(set.VhasValue(vpropertyWidth));
}

TEST_F(VControlPresetButtonTest, TheTextBoxIsAPlainControlOfItsOwnSize)
{
    auto box = vcreateObjectAs<VControlTextBoxComponent>(vtextBoxID, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->VgetWidth(), 100);
    EXPECT_EQ(box->VgetHeight(), 30);
    EXPECT_FALSE(box->VisEnabledFlag());
    EXPECT_FALSE(box->VisAlwaysSend()); // the same text typed twice goes out once
    const auto text = "<COMPONENT DEF_ID=\"116004\" COMP_ID=\"4\" GENERIC=\"TRUE\" NET_DELAY=\"300\">"
                      "<GENERIC_CONTROL DEVICE_PERM_ID=\"2\" PROTOCOL=\"1\"></GENERIC_CONTROL></COMPONENT>";
    const auto read = vreadControl<VControlTextBoxComponent>(text, vtextBoxID);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->VisGenericControl());
    const auto reread = vreadControl<VControlTextBoxComponent>(vwrite(*read), vtextBoxID);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(vwrite(*reread), vwrite(*read));
}
