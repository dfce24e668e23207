#include "core/util/VUnique16BitID.h"
#include "core/util/VUnique32BitID.h"
#include "core/util/VUnique64BitID.h"

#include <gtest/gtest.h>

namespace
{
// The registry only compares and hands back object pointers; it never looks behind them.
VBaseObject* vobject(uintptr_t number)
{
    return reinterpret_cast<VBaseObject*>(number * 16);
}
} // namespace

TEST(VUnique16BitID, CountsFromOneAndPastRegisteredIds)
{
    VUnique16BitID ids;
    EXPECT_EQ(ids.VgetNewID(vobject(1)), 1);
    EXPECT_EQ(ids.VgetNewID(vobject(2)), 2);
    EXPECT_TRUE(ids.VaddID(10, vobject(3)));
    EXPECT_EQ(ids.VgetCounter(), 10);
    EXPECT_EQ(ids.VgetNewID(vobject(4)), 11);
    EXPECT_EQ(ids.VgetObject(10), vobject(3));
    EXPECT_EQ(ids.VgetObject(5), nullptr);
}

TEST(VUnique16BitID, ReleasedIdsComeBackBeforeCounting)
{
    VUnique16BitID ids;
    ids.VgetNewID(vobject(1));
    ids.VgetNewID(vobject(2));
    ids.VreleaseID(1);
    EXPECT_EQ(ids.VgetNewID(vobject(3)), 1);
    EXPECT_EQ(ids.VgetObject(1), vobject(3));
    EXPECT_EQ(ids.VgetNewID(vobject(4)), 3);
}

TEST(VUnique16BitID, ReleasingAnUnusedIdMakesItNextAndRaisesTheCounter)
{
    VUnique16BitID ids;
    ids.VreleaseID(500);
    EXPECT_EQ(ids.VgetNewID(vobject(1)), 500);
    EXPECT_EQ(ids.VgetCounter(), 500);
    EXPECT_EQ(ids.VgetNewID(vobject(2)), 501);
}

TEST(VUnique16BitID, ZeroIsNeverHandedOut)
{
    VUnique16BitID ids;
    ids.VreleaseID(0);
    EXPECT_EQ(ids.VgetNewID(vobject(1)), 1);
    EXPECT_EQ(ids.VgetNewID(vobject(2)), 2);
    EXPECT_TRUE(ids.VaddID(0, vobject(3)));  // registered like any other id
    EXPECT_EQ(ids.VgetObject(0), vobject(3));
}

TEST(VUnique16BitID, ReleasingTwiceKeepsOneFreeEntry)
{
    VUnique16BitID ids;
    ids.VgetNewID(vobject(1));
    ids.VreleaseID(1);
    ids.VreleaseID(1);
    EXPECT_EQ(ids.VgetFreeCount(), 1);
    EXPECT_EQ(ids.VgetNewID(vobject(2)), 1);
    EXPECT_EQ(ids.VgetNewID(vobject(3)), 2);
}

TEST(VUnique16BitID, AnIdHeldByAnotherObjectIsReportedAndStays)
{
    VUnique16BitID ids;
    EXPECT_TRUE(ids.VaddID(7, vobject(1)));
    EXPECT_TRUE(ids.VaddID(7, vobject(1)));
    EXPECT_FALSE(ids.VaddID(7, vobject(2)));
    EXPECT_EQ(ids.VgetObject(7), vobject(1));
}

TEST(VUnique16BitID, AddingAReleasedIdTakesItOutOfTheFreeSet)
{
    VUnique16BitID ids;
    ids.VreleaseID(4);
    EXPECT_TRUE(ids.VaddID(4, vobject(1)));
    EXPECT_EQ(ids.VgetFreeCount(), 0);
    EXPECT_EQ(ids.VgetNewID(vobject(2)), 5);
}

TEST(VUnique16BitID, AtTheTopTheLowestFreeIdIsTaken)
{
    VUnique16BitID ids;
    EXPECT_TRUE(ids.VaddID(65535, vobject(1)));
    EXPECT_EQ(ids.VgetCounter(), 65535);
    EXPECT_EQ(ids.VgetNewID(vobject(2)), 1);
    EXPECT_EQ(ids.VgetNewID(vobject(3)), 2);
    EXPECT_EQ(ids.VgetCounter(), 65535);
}

TEST(VUnique16BitID, CountingStopsBelow65535AndZeroMeansFull)
{
    VUnique16BitID ids;
    for (uint32_t expected = 1; expected <= 65534; ++expected)
        ASSERT_EQ(ids.VgetNewID(vobject(expected)), expected);
    EXPECT_EQ(ids.VgetNewID(vobject(70000)), 0);
    EXPECT_EQ(ids.VgetObject(65535), nullptr);

    ids.VreleaseID(300);
    EXPECT_EQ(ids.VgetNewID(vobject(70001)), 300);
    EXPECT_EQ(ids.VgetNewID(vobject(70002)), 0);
}

TEST(VUnique16BitID, HighIdsAreKeptLikeLowOnes)
{
    VUnique16BitID ids;
    ids.VreleaseID(40000);
    EXPECT_EQ(ids.VgetNewID(vobject(1)), 40000);
    EXPECT_EQ(ids.VgetObject(40000), vobject(1));
    ids.VreleaseID(40000);
    EXPECT_EQ(ids.VgetObject(40000), nullptr);
    EXPECT_EQ(ids.VgetNewID(vobject(2)), 40000);
}

TEST(VUnique64BitID, CountsReusesAndWrapsAtTheTop)
{
    VUnique64BitID ids;
    EXPECT_EQ(ids.VgetNewID(), 1u);
    EXPECT_EQ(ids.VgetNewID(), 2u);
    ids.VreleaseID(1);
    ids.VreleaseID(1);
    EXPECT_EQ(ids.VgetNewID(), 1u);
    EXPECT_EQ(ids.VgetNewID(), 3u);

    ids.VreleaseID(0);
    EXPECT_EQ(ids.VgetNewID(), 4u);

    ids.VreleaseID(VUnique64BitID::limit - 1);
    EXPECT_EQ(ids.VgetNewID(), VUnique64BitID::limit - 1);
    EXPECT_EQ(ids.VgetCounter(), VUnique64BitID::limit - 1);
    EXPECT_EQ(ids.VgetNewID(), 5u);  // counting has reached the top; the lowest free id follows
}

TEST(VUnique32BitID, StartsWithItsCounterAtOne)
{
    VUnique32BitID ids;
    EXPECT_EQ(ids.VgetCounter(), 1u);
}
