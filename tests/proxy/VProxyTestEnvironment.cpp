#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "net/VNetworkTimerManager.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/VProxyProcessorPool.h"
#include "proxy/VProxyRegistration.h"

#include "support/VTestConfigHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** The proxy classes are registered once before the tests; the singletons the console deletes at shutdown
    are deleted once every test has run (the pool waits for its workers), in the console's order and while the
    private data folder, where the device caches and the known-devices file go, still exists. */
class VProxyTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        vregisterProxyClasses(VObjectFactory::VgetInstance());
        configHome = std::make_unique<VTestConfigHome>();
        VSystemSettings::getInstance().VinitSettings();
    }
    void TearDown() override
    {
        // Before the private data folder goes: the physical-device manager writes a pending known-devices change.
        VSingletonRegistry::VdeleteAllInstances();
        configHome.reset();
    }

private:
    std::unique_ptr<VTestConfigHome> configHome;
};

[[maybe_unused]] ::testing::Environment* const proxyTestEnvironment
    = ::testing::AddGlobalTestEnvironment(new VProxyTestEnvironment());
} // namespace
