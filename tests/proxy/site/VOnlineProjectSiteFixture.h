#pragma once

#include "proxy/VDeviceProxyTestSupport.h"

#include "devices/VDevicesTestSupport.h"

#include "compiler/VCompilerRegistration.h"
#include "compiler/VDSPModuleComponent.h"
#include "compiler/VSchematicContainer.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "devices/VCastorinDSPDevice.h"
#include "devices/VCastorinTouchDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VDSPDownloadImages.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "proxy/VCastorinDSPDeviceProxy.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VCastorinTouchPhysicalDevice.h"
#include "proxy/VProxyProcessorPool.h"
#include "proxy/site/VFoundSite.h"
#include "support/VTestConfigHome.h"

#include <gtest/gtest.h>

#include <memory>

/** A project's ONLINE road against tools/devsim in network namespaces: the factory with the model, device and
    compiler classes, the settings' defaults and a private data folder; the site's devices found and their
    proxies' online actions done. */
class VOnlineProjectSiteTest : public VDeviceProxyTest
{
protected:
    void SetUp() override
    {
        VDeviceProxyTest::SetUp();
        ASSERT_TRUE(configHome.isValid());
        auto& settings = VSystemSettings::getInstance();
        settings.VinitDefaults();
        settings.VinitSettings();
        auto& factory = VObjectFactory::VgetInstance();
        vregisterModelClasses(factory);
        vregisterDevicesClasses(factory);
        vregisterCompilerClasses(factory);
    }

    /** The site's devices found: a proxy for each of the first count devices, their online actions done (a
        processor that holds no design is not ready until it has one). */
    static bool vdiscover(VFoundSite& found, int count)
    {
        const bool discovered = found.discover(count, 15000);
        VwaitForPooledCommands();
        return discovered;
    }

    static VCastorinDSPDeviceProxy* vprocessorProxy(VCastorinDeviceProxyManager& manager, int index)
    {
        return dynamic_cast<VCastorinDSPDeviceProxy*>(manager.VgetDeviceProxy(VSimulatedSite::deviceIDOf(index)));
    }

    /** A project device of the type, mapped to the physical device, with its first document. */
    template <typename Device>
    static Device* vaddDevice(VProjectContainer& project, int32_t typeID, VPhysicalDevice& physicalDevice,
                              const juce::String& name)
    {
        return vaddProjectDevice<Device>(project, typeID, &physicalDevice, name);
    }

    /** A project of the site's racks as the processors "Stage" and "Foyer" and, given a touch panel, the panel
        "Touch", each mapped to its physical device (the project as made: modified); null when one could not be
        added. */
    static std::unique_ptr<VProjectContainer> vmakeSiteProject(VPhysicalDevice& rackA, VPhysicalDevice& rackB,
                                                               VPhysicalDevice* lobby = nullptr)
    {
        auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
        if (project == nullptr || vaddDevice<VCastorinDSPDevice>(*project, 700000, rackA, "Stage") == nullptr
            || vaddDevice<VCastorinDSPDevice>(*project, 700000, rackB, "Foyer") == nullptr
            || (lobby != nullptr && vaddDevice<VCastorinTouchDevice>(*project, 700104, *lobby, "Touch") == nullptr))
            return nullptr;
        return project;
    }

    /** The devsim fields of the sites: two processors and a touch panel; two processors, the second dropping
        its connection after ten segments of a transfer. */
    static juce::StringArray vtwoProcessorsAndATouchPanel()
    {
        return { "kind=processor,model=CASTORIN_C0204,version=5.4.1,name=Rack A",
                 "kind=processor,model=CASTORIN_C0204,version=5.4.1,name=Rack B",
                 "kind=touch,model=CASTORIN_TP7,version=5.4.1,name=Lobby" };
    }
    static juce::StringArray vprocessorDroppingMidDownload()
    {
        return { "kind=processor,model=CASTORIN_C0204,version=5.4.1,name=Rack A",
                 "kind=processor,model=CASTORIN_C0204,version=5.4.1,name=Rack B,fail=drop-mid-transfer,drop-after=10" };
    }

    VTestConfigHome configHome;
};
