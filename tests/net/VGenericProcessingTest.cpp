#include "net/VGenericDSPService.h"

#include "net/VGenericProtocolLibrary.h"
#include "support/VTestDisplay.h"
#include "support/VTestNetworkNamespace.h"

#include <gtest/gtest.h>

// The registrations and the per-port UDP servers of the generic service, in a namespace of the test's own so
// that the protocols' ports are free.
TEST(VGenericProcessingTest, RegistrationsServersAndTheirClearingStayWithinTheirBounds)
{
    if (! VTestNetworkNamespace::isAvailable())
        GTEST_SKIP() << "network namespaces are not available here";
    VTestNetworkNamespace space("genreg");
    ASSERT_TRUE(space.isValid());
    const VScopedNetworkNamespaceEntry entry(space);
    const VGenericProtocolLibrary library;

    VGenericDSPServiceSettings settings;
    settings.maxProcessings = 3;
    settings.maxUDPServers = 1;
    VGenericDSPService service(settings);
    service.VinitClients();
    service.VstartServiceThread();

    juce::String errors;
    EXPECT_TRUE(service.VregisterGenericProtocolProcessing("127.0.0.2", library.get(2000001), nullptr, errors)) << errors;
    // The same device and protocol again replaces its registration.
    EXPECT_TRUE(service.VregisterGenericProtocolProcessing("127.0.0.2", library.get(2000001), nullptr, errors));
    EXPECT_EQ(service.VgetProcessingCount(), 1);
    EXPECT_TRUE(service.VregisterGenericProtocolProcessing("127.0.0.2", library.get(2000002), nullptr, errors));
    EXPECT_TRUE(service.VhasUDPServer(5001));
    // A second UDP server port is beyond the bound of one.
    EXPECT_FALSE(service.VregisterGenericProtocolProcessing("127.0.0.2", library.get(2000004), nullptr, errors));
    EXPECT_TRUE(errors.contains("Too many UDP server ports"));
    EXPECT_FALSE(service.VhasUDPServer(6001));

    errors.clear();
    for (const auto* address : { "", "10.0.0", "0.0.0.0", "300.1.1.1" })
    {
        EXPECT_FALSE(service.VregisterGenericProtocolProcessing(address, library.get(2000001), nullptr, errors)) << address;
        EXPECT_TRUE(errors.contains("Invalid control IP")) << address;
    }
    EXPECT_FALSE(service.VregisterGenericProtocolProcessing("127.0.0.3", nullptr, nullptr, errors));
    EXPECT_TRUE(service.VregisterGenericProtocolProcessing("127.0.0.3", library.get(2000003), nullptr, errors));
    EXPECT_FALSE(service.VregisterGenericProtocolProcessing("127.0.0.4", library.get(2000003), nullptr, errors));
    EXPECT_TRUE(errors.contains("Too many protocol processings"));

    // Clearing stops the servers at once; the service's thread then removes the processings.
    const auto started = juce::Time::getMillisecondCounter();
    service.VclearGenericProtocolProcessing();
    EXPECT_LT(juce::Time::getMillisecondCounter() - started, static_cast<juce::uint32>(VGenericDSPService::stopTimeoutMs));
    EXPECT_EQ(service.VgetUDPServerCount(), 0);
    EXPECT_EQ(service.VgetProcessingCount(), 0);
    EXPECT_TRUE(vwaitUntil([&] { return service.VgetProcessingCount(true) == 0; }, 10000));

    // A registration after the clearing works again, its server bound anew.
    EXPECT_TRUE(service.VregisterGenericProtocolProcessing("127.0.0.2", library.get(2000002), nullptr, errors));
    EXPECT_TRUE(service.VhasUDPServer(5001));
    service.VstopServiceThread();
}
