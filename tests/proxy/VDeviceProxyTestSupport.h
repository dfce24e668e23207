#pragma once

#include "VProxyTestSupport.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "identities/VCastorinDeviceID.h"
#include "proxy/VProxyListener.h"
#include "proxy/VProxyProcessorPool.h"

#include <gtest/gtest.h>

/** The definition libraries loaded for the tests of a suite (device proxies find their definitions by model). */
class VDeviceProxyTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        auto& definitions = VDefinitionLibraryManager::VgetInstance();
        definitions.VunloadAllLibraries();
        definitions.VloadAllLibraries();
    }
    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }

protected:
    /** A fresh worker pool for each test: a worker keeps the network namespace its thread was started in, and a
        test's site enters a namespace of its own, so the workers are made once the test posts. */
    void SetUp() override { VProxyProcessorPool::VdeleteInstance(); }

    /** Lets the pooled commands finish (online and offline actions), so that no worker outlives its proxy. */
    static void VwaitForPooledCommands() { vwaitForPooledCommands(); }
};

/** A processor-family record as a device-information report carries it. */
inline std::unique_ptr<VCastorinDeviceID> vmakeFamilyRecord(int64_t id, const juce::String& name,
                                                            const juce::String& model,
                                                            const juce::String& version = "1.0.0")
{
    auto record = std::make_unique<VCastorinDeviceID>();
    record->VsetID(id);
    record->VsetName(name);
    record->VsetModelName(model);
    record->VsetVersion(version);
    return record;
}

/** Records the proxies it is told of. */
class VRecordingProxyListener : public VProxyListener
{
public:
    void VproxyAddedHandler(VBaseProxy* proxy) override { added.add(proxy); }
    void VproxyRemovedHandler(VBaseProxy* proxy) override { removed.add(proxy); }
    juce::Array<VBaseProxy*> added, removed;
};
