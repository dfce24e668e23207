#include "VEngine.h"

#include "core/lifetime/VSingletonRegistry.h"
#include "dante/VDanteBase.h"
#include "dante/VDanteProxyConnection.h"
#include "identities/VCastorinDeviceID.h"
#include "net/V3rdPartyService.h"
#include "net/VCastorinService.h"
#include "net/VGenericDSPService.h"
#include "net/VIP232Service.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VIP232DeviceProxyManager.h"
#include "proxy/VPhysicalDeviceManager.h"

bool VEngine::Vstart(const VCastorinDeviceID& console, juce::Array<int>& failedPorts, const VStartOptions& options)
{
    // The services first, each with its clients on the network timer and its thread.
    bool started = VCastorinService::VgetInstance().VstartService(console, failedPorts);
    // The serial-bridge service makes its own UDP client anew, on the network timer, and starts its thread.
    started = VIP232Service::VgetInstance().VstartService(console) && started;
    auto& thirdParty = V3rdPartyService::VgetInstance();
    started = thirdParty.VinitClients() && started;
    thirdParty.VstartServiceThread();
    auto& generic = VGenericDSPService::VgetInstance();
    generic.VinitClients();
    generic.VstartServiceThread();

    // Then the managers on their services and on the Dante facade, the physical devices from the known-devices
    // file on the managers, and the DSP proxies.
    VIP232DeviceProxyManager::VregisterWithService(&VIP232DeviceProxyManager::VgetInstance());
    VDanteProxyConnection::VregisterWithDanteBase();
    VCastorinDeviceProxyManager::VregisterWithService(&VCastorinDeviceProxyManager::VgetInstance());
    VPhysicalDeviceManager::VgetInstance().VregisterWithProxyManagers();
    VDSPProxyManager::VgetInstance().VinitialiseManager();

    // The Dante threads last: what they learn reaches proxies that are there.
    if (options.startDante)
    {
        auto* dante = VDanteBase::getInstance();
        if (options.danteErrors != nullptr)
            dante->VaddDanteSystemErrorListener(options.danteErrors);
        started = dante->VstartDanteProcessing() && started;
    }
    return started;
}

int VEngine::Vstop() { return VSingletonRegistry::VdeleteAllInstances(); }
