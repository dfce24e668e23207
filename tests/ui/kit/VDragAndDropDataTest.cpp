#include "ui/kit/VDragAndDropData.h"

#include <gtest/gtest.h>

namespace
{
class VCountedData : public VDragAndDropData
{
public:
    explicit VCountedData(int32_t dragKind) : VDragAndDropData(dragKind) {}
    ~VCountedData() override { ++deleted; }
    static inline int deleted = 0;
};
} // namespace

TEST(VDragAndDropData, TheLastHolderOfTheDescriptionDeletesThePayload)
{
    VCountedData::deleted = 0;
    int payload = 7;
    juce::var description;
    {
        VDragAndDropData::Ptr data(new VCountedData(VDragAndDropData::dspModuleDefinitionKind));
        EXPECT_EQ(data->VgetPayload(), nullptr);
        data->VsetPayload(&payload);
        description = juce::var(data.get());
    }
    EXPECT_EQ(VCountedData::deleted, 0) << "the description still holds it";
    auto copy = description;
    description = juce::var();
    EXPECT_EQ(VCountedData::deleted, 0);
    ASSERT_NE(VDragAndDropData::VfromDescription(copy), nullptr);
    EXPECT_EQ(VDragAndDropData::VfromDescription(copy)->VgetPayload(), &payload);
    copy = juce::var();
    EXPECT_EQ(VCountedData::deleted, 1);
}

TEST(VDragAndDropData, ATargetFindsOnlyThePayloadOfTheKindItAccepts)
{
    const juce::var pins(new VDragAndDropData(VDragAndDropData::draggedPinsKind));
    EXPECT_TRUE(VDragAndDropData::VisOfKind(pins, 7));
    for (int32_t other : { 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12 })
        EXPECT_FALSE(VDragAndDropData::VisOfKind(pins, other)) << other;

    // Descriptions that other drags (JUCE's own, text, files) carry.
    const juce::var crafted[] = { juce::var(), juce::var("VDragAndDropData"), juce::var(7),
                                  juce::var(new juce::DynamicObject()) };
    for (const auto& description : crafted)
    {
        EXPECT_EQ(VDragAndDropData::VfromDescription(description), nullptr) << description.toString();
        EXPECT_FALSE(VDragAndDropData::VisOfKind(description, 0)) << description.toString();
    }
}
