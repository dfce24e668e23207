#pragma once

#include "net/VSimulatedSite.h"
#include "panels/VControlFixtureLibrary.h"
#include "proxy/VProxyTestSupport.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "identities/VCastorinDeviceID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "model/VModelRegistration.h"
#include "net/VCastorinService.h"
#include "net/VNetRegistration.h"
#include "panels/VPanelsRegistration.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VDSPProxyServices.h"
#include "proxy/VProxyProcessorPool.h"
#include "support/VTestConsoleIdentity.h"
#include "support/VTestNetworkNamespace.h"

#include <gtest/gtest.h>

#include <memory>

// A processor that tools/devsim plays in a network namespace, and the console's own proxy manager, network services
// and processor-family service in the test's namespace, for the tests of panel controls and their views end to end.

/** Answers for the one simulated processor as the family's device proxy manager would once it was found. */
class VOneProcessorDirectory : public VCastorinDeviceDirectory
{
public:
    bool VcopyDeviceRecord(int64_t deviceID, VCastorinDeviceID& record) const override
    {
        if (deviceID != VSimulatedSite::deviceIDOf(0))
            return false;
        record.VcopyFrom(*VSimulatedSite::recordOf(0), false);
        return true;
    }
    bool VisDeviceOnline(int64_t deviceID) const override { return deviceID == VSimulatedSite::deviceIDOf(0); }
};

/** The console's services and proxy manager in one namespace of a two-host network, the other host a processor
    that devsim plays; the test thread is the message thread and stays in the console's namespace. */
class VProcessorSiteTest : public ::testing::Test
{
protected:
    explicit VProcessorSiteTest(const char* purpose = "pnl") : networkPurpose(purpose) {}

    void SetUp() override
    {
        if (! VTestNetworkNamespace::isAvailable())
            GTEST_SKIP() << "network namespaces need root and the ip tool";
        auto& factory = VObjectFactory::VgetInstance();
        vregisterNetClasses(factory);
        vregisterModelClasses(factory);
        vregisterPanelsClasses(factory);
        ASSERT_TRUE(vloadLibrariesWithFixtureModule());
        network = std::make_unique<VTestNetwork>(2, networkPurpose);
        ASSERT_TRUE(network->isValid());
        ASSERT_TRUE(vstartDevsim(simulator, { TENORO_DEVSIM_PATH, "--lifetime", "120", "--device",
                                              "ip=" + VSimulatedSite::deviceAddressOf(0) + ",netns="
                                                  + network->getHost(1).getName() + ",kind=processor" }));
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(network->getHost(0));
        ASSERT_TRUE(entry->isEntered());
        // Threads keep the namespace they were started in: the workers are made from here on.
        VProxyProcessorPool::VdeleteInstance();
        auto& service = VCastorinService::VgetInstance();
        // Reports count from devices the service knows: one heard of is asked who it is by the service thread.
        service.VaddDeviceListener(&devices);
        VCastorinDeviceID console;
        vsetTestConsoleIdentity(console, VTestNetwork::getHostAddress(0));
        juce::Array<int> failedPorts;
        ASSERT_TRUE(service.VstartService(console, failedPorts));
        VDSPProxyServices::VsetCastorinDeviceDirectory(&directory);
        VDSPProxyManager::VgetInstance().VinitialiseManager();
    }

    void TearDown() override
    {
        VDSPProxyServices::VsetCastorinDeviceDirectory(nullptr);
        if (entry != nullptr && entry->isEntered())
            VCastorinService::VgetInstance().VremoveDeviceListener(&devices);
        VSingletonRegistry::VdeleteAllInstances(); // the manager, the pool's workers, then the services
        entry.reset();
        if (simulator.isRunning())
            simulator.kill();
        VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
    }

    const char* networkPurpose;
    VOneProcessorDirectory directory;
    VRecordingDeviceListener devices;
    std::unique_ptr<VTestNetwork> network;
    juce::ChildProcess simulator;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
};
