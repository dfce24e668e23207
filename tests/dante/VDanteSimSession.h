#pragma once

// The simulated Dante network of the console's end-to-end tests above the proxies: the Avahi daemon of the
// test's network namespaces, the console's Dante device proxies registered with the Dante base, and the facade
// that feeds them; stopped in the order the console stops them.

#include "core/object/VObjectFactory.h"
#include "dante/VAvahiTestDaemon.h"
#include "dante/VDanteFacadeFixture.h"
#include "dante/VDanteProxyConnection.h"
#include "proxy/VProxyRegistration.h"

#include <juce_events/juce_events.h>

#include <memory>

class VDanteSimSession
{
public:
    /** Whether the machine can run it (root, ip and the avahi, dbus and unshare programs). */
    static bool isAvailable() { return VAvahiTestDaemon::isAvailable(); }

    /** The daemon started and the proxies registered; false, with the daemon's failure, when it did not start. */
    bool start(juce::String& failure)
    {
        vregisterProxyClasses(VObjectFactory::VgetInstance());
        daemon = std::make_unique<VAvahiTestDaemon>();
        if (! daemon->isRunning())
        {
            failure = daemon->getFailure();
            return false;
        }
        VDanteProxyConnection::VregisterWithDanteBase();
        return true;
    }

    /** After the views, devices and physical devices of the test have gone; nothing when never started. */
    void stop()
    {
        if (daemon == nullptr)
            return;
        VDanteProxyConnection::VunregisterFromDanteBase();
        facade.stop();
        daemon.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }

    bool isStarted() const noexcept { return daemon != nullptr; }
    VAvahiTestDaemon& getDaemon() { return *daemon; }

    VDanteFacadeFixture facade;

private:
    std::unique_ptr<VAvahiTestDaemon> daemon;
};
