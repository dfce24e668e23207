#include "core/lifetime/VSingletonHolder.h"
#include "core/lifetime/VSingletonRegistry.h"

#include "support/VTestLogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The shutdown's order over objects of the ranks of a manager, a service and the network timer: the service's
// destructor asks for the timer (as a service's clients leave the timer) when no timer exists yet. Each class's
// own delete step and each destructor write to the record.

namespace
{
std::vector<std::string>& vrecord()
{
    static std::vector<std::string> names;
    return names;
}

template <int32_t rank>
class VRankedObject
{
public:
    static VRankedObject& VgetInstance()
    {
        return vholder().VgetOrCreate([] { return std::make_unique<VRankedObject>(); });
    }
    static VRankedObject* VgetInstanceWithoutCreating() noexcept { return vholder().VgetWithoutCreating(); }
    /** What the shutdown calls: a step of the class's own, then the delete. */
    static void VdeleteInstance()
    {
        if (vholder().VgetWithoutCreating() != nullptr)
            vrecord().push_back("leave " + std::to_string(rank));
        vholder().VdeleteInstance();
    }

    ~VRankedObject();

private:
    static VSingletonHolder<VRankedObject>& vholder()
    {
        static VSingletonHolder<VRankedObject> holder("VRankedObject", rank, &VRankedObject::VdeleteInstance);
        return holder;
    }
};

using VManager = VRankedObject<VShutdownRank::deviceProxyManagers>;
using VService = VRankedObject<VShutdownRank::deviceServices>;
using VTimer = VRankedObject<VShutdownRank::networkTimer>;

template <int32_t rank>
VRankedObject<rank>::~VRankedObject()
{
    vrecord().push_back("delete " + std::to_string(rank));
    if constexpr (rank == VShutdownRank::deviceServices)
        VTimer::VgetInstance();
}
} // namespace

TEST(VSingletonRegistry, DeletesFromTheHighestRankDownAndWhatADestructorMakesInItsTurn)
{
    VSingletonRegistry::VdeleteAllInstances();
    vrecord().clear();
    VLogCapture log(VDebugLogLevel::error);
    // Made in an order of their own: the shutdown's order is the ranks'.
    VService::VgetInstance();
    VManager::VgetInstance();
    EXPECT_EQ(VSingletonRegistry::VgetLiveInstanceNames().size(), 2);

    EXPECT_EQ(VSingletonRegistry::VdeleteAllInstances(), 3);
    const std::vector<std::string> expected { "leave 60", "delete 60", "leave 30", "delete 30", "leave 20",
                                              "delete 20" };
    EXPECT_EQ(vrecord(), expected);
    EXPECT_EQ(VManager::VgetInstanceWithoutCreating(), nullptr);
    EXPECT_EQ(VService::VgetInstanceWithoutCreating(), nullptr);
    EXPECT_EQ(VTimer::VgetInstanceWithoutCreating(), nullptr);
    EXPECT_TRUE(VSingletonRegistry::VgetLiveInstanceNames().isEmpty());
    EXPECT_FALSE(log.VcontainsPrefix("VSingletonRegistry::VdeleteAllInstances")) << log.Vtext();

    // Made again after a shutdown, an object goes at the next one; with nothing made, nothing goes.
    VService::VgetInstance();
    vrecord().clear();
    EXPECT_EQ(VSingletonRegistry::VdeleteAllInstances(), 2);
    EXPECT_EQ(VSingletonRegistry::VdeleteAllInstances(), 0);
    EXPECT_EQ(vrecord().size(), 4u);
}
