#include "net/VNetworkTimerManager.h"

#include <gtest/gtest.h>

namespace
{
/** The network timer is a singleton that the console deletes at shutdown; the test program does the same once
    every test has run, so that JUCE's leak detector finds nothing left at exit. */
class VNetTestEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { VNetworkTimerManager::VdeleteInstance(); }
};

[[maybe_unused]] ::testing::Environment* const netTestEnvironment
    = ::testing::AddGlobalTestEnvironment(new VNetTestEnvironment());
} // namespace
