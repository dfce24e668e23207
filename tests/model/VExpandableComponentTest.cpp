#include "VModelTestSupport.h"

#include "model/VExpandableComponent.h"

namespace
{
// What a sizable component without a container writes after DEF_ID with its initial values.
const juce::String vsizableAttributes = " DEF_ID=\"9999999\" X=\"0\" Y=\"0\" WIDTH=\"10\" HEIGHT=\"10\""
                                        " COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\"";

std::unique_ptr<VExpandableComponent> vmakeExpandable()
{
    auto component = std::make_unique<VExpandableComponent>();
    component->VobjectInitialize();
    return component;
}

std::unique_ptr<VExpandableComponent> vreadExpandable(const juce::String& attributes)
{
    auto component = vmakeExpandable();
    EXPECT_TRUE(component->VloadXMLAttribute(vparseElement("<CONTROL" + attributes + "/>").get())) << attributes;
    return component;
}

using VExpandableComponentTest = VModelTest;

struct WriteCase
{
    const char* description;
    std::function<void(VExpandableComponent&)> set;
    juce::String written; // after the sizable attributes
};

TEST_F(VExpandableComponentTest, EachDynamicAttributeIsWrittenOnlyUnderItsCondition)
{
    using D = VExpandableComponent::VChannelDirection;
    const WriteCase cases[] = {
        { "nothing set writes nothing", [](VExpandableComponent&) {}, "" },
        { "a negative offset keeps its sign", [](VExpandableComponent& c) { c.VsetDynamicMaxOffset(-1); },
          " DYN_MAX_OFFSET=\"-1\"" },
        { "the flags in their order",
          [](VExpandableComponent& c) {
              c.VsetPerFrequency(true);
              c.VsetDynamicInputMax(true);
              c.VsetDynamicOutputLabel(true);
          },
          " DYN_INPUT_MAX=\"TRUE\" DYN_OUTPUT_LABEL=\"TRUE\" PER_FREQUENCY=\"TRUE\" CHANNEL_DIRECTION=\"Horizontal\"" },
        { "a direction without a PER flag is not written",
          [](VExpandableComponent& c) { c.VsetChannelDirection(D::vertical); }, "" },
        { "a direction with PER_OUTPUT",
          [](VExpandableComponent& c) {
              c.VsetPerOutput(true);
              c.VsetChannelDirection(D::vertical);
          },
          " PER_OUTPUT=\"TRUE\" CHANNEL_DIRECTION=\"Vertical\"" },
        { "the gaps between copies",
          [](VExpandableComponent& c) {
              c.VsetMultiXOffset(5);
              c.VsetMultiYOffset(-7);
          },
          " MULTI_X_OFFSET=\"5\" MULTI_Y_OFFSET=\"-7\"" },
    };
    for (const auto& testCase : cases)
    {
        auto component = vmakeExpandable();
        testCase.set(*component);
        const auto written = vwriteAttributes(*component);
        EXPECT_EQ(written, vsizableAttributes + testCase.written) << testCase.description;

        // What is written reads back as the same component, except a direction that was not written.
        auto reread = vreadExpandable(written);
        EXPECT_EQ(vwriteAttributes(*reread), written) << testCase.description;
    }
}

TEST_F(VExpandableComponentTest, AVerticalDirectionWithoutPerFlagReadsBackHorizontal)
{
    auto component = vmakeExpandable();
    component->VsetChannelDirection(VExpandableComponent::VChannelDirection::vertical);
    auto reread = vreadExpandable(vwriteAttributes(*component));
    EXPECT_EQ(reread->VgetChannelDirection(), VExpandableComponent::VChannelDirection::horizontal);
}

TEST_F(VExpandableComponentTest, FlagsAndTheDirectionAreExactWords)
{
    auto read = vreadExpandable(" DYN_INPUT_MAX=\"true\" PER_INPUT=\"TRUE\" CHANNEL_DIRECTION=\"vertical\""
                                " DYN_MAX_OFFSET=\"abc\" MULTI_X_OFFSET=\"12px\"");
    EXPECT_FALSE(read->VisDynamicInputMax());
    EXPECT_TRUE(read->VisPerInput());
    EXPECT_EQ(read->VgetChannelDirection(), VExpandableComponent::VChannelDirection::horizontal);
    EXPECT_EQ(read->VgetDynamicMaxOffset(), 0);
    EXPECT_EQ(read->VgetMultiXOffset(), 12);
}

TEST_F(VExpandableComponentTest, DynamicNamesKeepTheirIndexesAndOnlyTheFirst64AreStored)
{
    const juce::String a("A"), empty, c("C \"&\" <D>");
    juce::Array<const juce::String*> names { &a, &empty, nullptr, &c };
    auto component = vmakeExpandable();
    component->VsetDynamicNames(&names);
    EXPECT_TRUE(component->VhasDynamicName());

    const auto written = vwriteAttributes(*component);
    EXPECT_EQ(written, vsizableAttributes + " HAS_DYN_NAME=\"TRUE\" DYN_NAME_0=\"A\""
                                            " DYN_NAME_3=\"C &quot;&amp;&quot; &lt;D&gt;\"");
    auto reread = vreadExpandable(written);
    ASSERT_EQ(reread->VgetDynamicNames().size(), 64);
    EXPECT_EQ(reread->VgetDynamicName(0), "A");
    EXPECT_EQ(reread->VgetDynamicName(1), "");
    EXPECT_EQ(reread->VgetDynamicName(3), "C \"&\" <D>");
    EXPECT_EQ(reread->VgetDynamicName(63), "");

    juce::StringArray many;
    juce::Array<const juce::String*> manyNames;
    for (int index = 0; index < 70; ++index)
        many.add("N" + juce::String(index));
    for (const auto& text : many)
        manyNames.add(&text);
    component->VsetDynamicNames(&manyNames);
    const auto longList = vwriteAttributes(*component);
    EXPECT_TRUE(longList.contains(" DYN_NAME_63=\"N63\""));
    EXPECT_FALSE(longList.contains("DYN_NAME_64"));

    component->VsetDynamicNames(nullptr);
    EXPECT_TRUE(component->VhasDynamicName());
    EXPECT_TRUE(component->VgetDynamicNames().isEmpty());
}

TEST_F(VExpandableComponentTest, CopiesKeepTheDynamicDataButNotTheGeneratedMark)
{
    const juce::String name("In 1");
    juce::Array<const juce::String*> names { &name };
    auto original = vmakeExpandable();
    original->VsetDynamicNames(&names);
    original->VsetPerInput(true);
    original->VsetDynamicMaxOffset(3);
    original->VsetMultiYOffset(20);
    original->VsetChannelDirection(VExpandableComponent::VChannelDirection::vertical);
    original->VsetGeneratedCopy(true);

    auto copy = vmakeExpandable();
    original->VobjectClone(copy.get(), true);
    EXPECT_EQ(vwriteAttributes(*copy), vwriteAttributes(*original));
    EXPECT_EQ(copy->VgetDynamicName(0), "In 1");
    EXPECT_FALSE(copy->VisGeneratedCopy());

    // Initialising forgets everything again.
    original->VobjectInitialize();
    EXPECT_EQ(vwriteAttributes(*original), vsizableAttributes);
    EXPECT_FALSE(original->VisGeneratedCopy());
}

TEST_F(VExpandableComponentTest, SettingNamesPostsAChangeMessage)
{
    class VChangeCounter : public juce::ChangeListener
    {
    public:
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++changes; }
        int changes = 0;
    } counter;

    auto component = vmakeExpandable();
    component->addChangeListener(&counter);
    juce::Array<const juce::String*> none;
    component->VsetDynamicNames(&none);
    component->dispatchPendingMessages();
    EXPECT_EQ(counter.changes, 1);
    component->removeChangeListener(&counter);
}
} // namespace
