#include "ui/kit/VMouseMoveEventFilter.h"

#include "support/VTestWindowSystem.h"
#include "ui/kit/VViewTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using Values = std::array<int32_t, 4>;

class VRecordingFilterListener : public VMouseFilterEventListener
{
public:
    explicit VRecordingFilterListener(std::vector<juce::String>* order = nullptr, juce::String name = {})
        : sharedOrder(order), listenerName(std::move(name))
    {
    }

    void VhandleMouseFilterEvent(int32_t a, int32_t b, int32_t c, int32_t d) override
    {
        deliveries.push_back({ a, b, c, d });
        if (sharedOrder != nullptr)
            sharedOrder->push_back(listenerName);
        if (onDelivery)
            onDelivery();
    }

    std::vector<Values> deliveries;
    std::function<void()> onDelivery;

private:
    std::vector<juce::String>* sharedOrder;
    juce::String listenerName;
};

class MouseMoveEventFilter : public ::testing::Test
{
protected:
    MouseMoveEventFilter()
    {
        auto manualClock = std::make_unique<VManualFilterClock>(time);
        clock = manualClock.get();
        filter = std::make_unique<VMouseMoveEventFilter>(std::move(manualClock));
        filter->VaddMouseFilterEventListener(&listener);
    }

    VManualTime time;
    VManualFilterClock* clock = nullptr;
    std::unique_ptr<VMouseMoveEventFilter> filter;
    VRecordingFilterListener listener;
};
} // namespace

TEST_F(MouseMoveEventFilter, PostsWithinTheDelayGiveOneDeliveryOfTheLastValues)
{
    for (int32_t post = 1; post <= 10; ++post)
    {
        filter->VpostMouseEvent(post, post * 10, -post, 0);
        time.Vadvance(3);
    }
    EXPECT_TRUE(listener.deliveries.empty()) << "30 ms after the first post nothing is delivered yet";
    EXPECT_EQ(clock->starts, 1) << "posts while the wake-up runs start no second one";

    time.Vadvance(10);
    ASSERT_EQ(listener.deliveries.size(), 1u);
    EXPECT_EQ(listener.deliveries[0], (Values { 10, 100, -10, 0 }));
    EXPECT_FALSE(filter->VisPending());

    time.Vadvance(200);
    EXPECT_EQ(listener.deliveries.size(), 1u) << "no delivery without a new post";
}

TEST_F(MouseMoveEventFilter, DeliversFortyMillisecondsAfterTheFirstPost)
{
    filter->VpostMouseEvent(1, 2, 3, 4);
    time.Vadvance(39);
    EXPECT_TRUE(listener.deliveries.empty());
    time.Vadvance(1);
    EXPECT_EQ(listener.deliveries.size(), 1u);
}

TEST_F(MouseMoveEventFilter, ACancelBeforeTheDeliverySuppressesIt)
{
    filter->VpostMouseEvent(1, 2, 3, 4);
    time.Vadvance(10);
    filter->VcancelMouseEvent();
    time.Vadvance(100);
    EXPECT_TRUE(listener.deliveries.empty());

    // The next post is delivered as usual.
    filter->VpostMouseEvent(5, 6, 7, 8);
    time.Vadvance(40);
    ASSERT_EQ(listener.deliveries.size(), 1u);
    EXPECT_EQ(listener.deliveries[0], (Values { 5, 6, 7, 8 }));
}

TEST_F(MouseMoveEventFilter, AContinuousDragIsDeliveredAtMostOncePerDelay)
{
    // A post every millisecond for 400 ms.
    for (int32_t step = 0; step < 400; ++step)
    {
        filter->VpostMouseEvent(step, 0, 0, 0);
        time.Vadvance(1);
    }
    EXPECT_EQ(listener.deliveries.size(), 10u);
    for (size_t index = 0; index < listener.deliveries.size(); ++index)
        EXPECT_EQ(listener.deliveries[index][0], static_cast<int32_t>(index * 40 + 39)) << "the value current then";
}

TEST_F(MouseMoveEventFilter, APostDuringTheDeliveryIsDeliveredByTheNextWakeUp)
{
    bool postedAgain = false;
    listener.onDelivery = [&] {
        if (! postedAgain)
        {
            postedAgain = true;
            filter->VpostMouseEvent(9, 9, 9, 9);
        }
    };
    filter->VpostMouseEvent(1, 1, 1, 1);
    time.Vadvance(40);
    ASSERT_EQ(listener.deliveries.size(), 1u);
    time.Vadvance(39);
    EXPECT_EQ(listener.deliveries.size(), 1u);
    time.Vadvance(1);
    ASSERT_EQ(listener.deliveries.size(), 2u);
    EXPECT_EQ(listener.deliveries[1], (Values { 9, 9, 9, 9 }));
}

TEST_F(MouseMoveEventFilter, ListenersAreCalledOnceEachTheLastAddedFirst)
{
    std::vector<juce::String> order;
    VRecordingFilterListener first(&order, "first"), second(&order, "second"), third(&order, "third");
    filter->VremoveMouseFilterEventListener(&listener);
    for (auto* l : { &first, &second, &third, &second })
        filter->VaddMouseFilterEventListener(l);
    filter->VaddMouseFilterEventListener(nullptr);

    filter->VpostMouseEvent(1, 2, 3, 4);
    time.Vadvance(40);
    EXPECT_EQ(order, (std::vector<juce::String> { "third", "second", "first" }));
}

TEST_F(MouseMoveEventFilter, AListenerThatLeftIsNotCalledAndOneLeavingDuringTheCallSkipsNoOther)
{
    VRecordingFilterListener gone, staying;
    filter->VaddMouseFilterEventListener(&staying);
    filter->VaddMouseFilterEventListener(&gone);
    // Called first (added last), it takes itself off the list.
    VRecordingFilterListener leaving;
    leaving.onDelivery = [&] {
        filter->VremoveMouseFilterEventListener(&leaving);
    };
    filter->VaddMouseFilterEventListener(&leaving);

    filter->VpostMouseEvent(1, 2, 3, 4);
    filter->VremoveMouseFilterEventListener(&gone);
    time.Vadvance(40);
    EXPECT_TRUE(gone.deliveries.empty());
    EXPECT_EQ(leaving.deliveries.size(), 1u);
    EXPECT_EQ(staying.deliveries.size(), 1u);
    EXPECT_EQ(listener.deliveries.size(), 1u);

    filter->VpostMouseEvent(5, 6, 7, 8);
    time.Vadvance(40);
    EXPECT_EQ(leaving.deliveries.size(), 1u);
    EXPECT_EQ(staying.deliveries.size(), 2u);
}

TEST_F(MouseMoveEventFilter, ADeletedFilterDeliversNothing)
{
    filter->VpostMouseEvent(1, 2, 3, 4);
    time.Vadvance(20);
    filter.reset();
    time.Vadvance(100);
    EXPECT_TRUE(listener.deliveries.empty());
}

TEST(MouseMoveEventFilterOnTheMessageThread, TheTimerClockDeliversOnceAndNotAfterTheFilterIsGone)
{
    VRecordingFilterListener listener;
    {
        VMouseMoveEventFilter filter;
        filter.VaddMouseFilterEventListener(&listener);
        for (int32_t post = 1; post <= 5; ++post)
            filter.VpostMouseEvent(post, 0, 0, 0);
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! listener.deliveries.empty(); }));
        EXPECT_EQ(listener.deliveries, (std::vector<Values> { { 5, 0, 0, 0 } }));

        filter.VpostMouseEvent(6, 0, 0, 0);
    }
    // The filter went with a delivery pending: its timer went with it (it would have fired before a longer one).
    ASSERT_TRUE(vrunMessageLoopUntilTimerFired(VMouseMoveEventFilter::deliveryDelayMs + 10));
    EXPECT_EQ(listener.deliveries.size(), 1u);
}
