#pragma once

class VObjectFactory;

/** Registers the creators of the proxy layer's classes with the factory: the device proxy (300000, created
    around the identity record given as the subject, which it then owns) and the three DSP parameter proxies
    (310001 to 310003). Called once during start-up by vregisterAllClasses; test programs call it before
    their first proxy. */
void vregisterProxyClasses(VObjectFactory& factory);
