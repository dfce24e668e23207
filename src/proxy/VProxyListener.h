#pragma once

class VBaseProxy;

/** How the device proxy managers tell the physical-device manager that a device proxy appeared or is about to
    go. Called on the manager's reporting thread (the announcement while holding the message-manager lock). */
class VProxyListener
{
public:
    virtual ~VProxyListener() = default;

    /** 1: a manager has created a device proxy. */
    virtual void VproxyAddedHandler(VBaseProxy* proxy) = 0;
    /** 2: a manager is about to delete a device proxy. */
    virtual void VproxyRemovedHandler(VBaseProxy* proxy) = 0;
};
