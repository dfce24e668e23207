#pragma once

class VObjectFactory;

/** Registers the creators of the proxy layer's classes with the factory: the device proxy (300000, created
    around the identity record given as the subject, which it then owns) and the three DSP parameter proxies
    (310001 to 310003) and the physical devices (320000 to 320009,
    created around the primary proxy given as the subject, which they observe). Called once during start-up by vregisterAllClasses; test programs call it before
    their first proxy. */
void vregisterProxyClasses(VObjectFactory& factory);
