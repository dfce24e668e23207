#pragma once

/** How the project stops every generic protocol processing when it leaves ONLINE: the service that runs the
    processing belongs to the network subsystem, which builds on this one and registers its clearer once from
    its registration function. Until it has, nothing is stopped. Set before a project goes ONLINE; read on the
    message thread. */
using VGenericProcessingClearer = void (*)();

/** Stores the clearer; a later call replaces it, null removes it. */
void vregisterGenericProcessingClearer(VGenericProcessingClearer clearer) noexcept;

/** Every protocol processing of the service stopped; nothing without a clearer. */
void vclearGenericProtocolProcessing();
