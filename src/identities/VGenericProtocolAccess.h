#pragma once

#include <cstdint>
#include <memory>

namespace juce
{
class String;
}

class VDeviceGenericParameterID;
class VGenericProtocolDefinition;

/** How the devices reach the generic protocol definitions, whose class belongs to the network subsystem (which
    builds on this one): that subsystem registers the two operations once from its registration function. Until
    it has, no protocol is found and no device gets an attribute list. Set before any device is read; read on
    the message thread. */
struct VGenericProtocolAccess
{
    /** The protocol definition of the definition libraries with that id; null when there is none. */
    using Finder = const VGenericProtocolDefinition* (*)(int32_t protocolID);
    /** A new attribute list filled from the protocol's device attributes; null when it defines none. */
    using AttributeMaker = std::unique_ptr<VDeviceGenericParameterID> (*)(const VGenericProtocolDefinition& protocol);

    /** The generic protocol service registers a device's protocol processing at its control address; false
        with the reason appended. */
    using ProcessingRegistrar = bool (*)(const juce::String& controlIP, const VGenericProtocolDefinition& protocol,
                                         const VDeviceGenericParameterID* deviceAttributes, juce::String& errorText);

    Finder finder = nullptr;
    AttributeMaker attributeMaker = nullptr;
    ProcessingRegistrar registrar = nullptr;
};

/** Stores the operations; a later call replaces them. */
void vregisterGenericProtocolAccess(VGenericProtocolAccess access) noexcept;

/** The protocol with that id through the registered finder; null without one. */
const VGenericProtocolDefinition* vfindGenericProtocol(int32_t protocolID);

/** The protocol's attribute list through the registered maker; null without one. */
std::unique_ptr<VDeviceGenericParameterID> vmakeProtocolAttributes(const VGenericProtocolDefinition& protocol);

/** The device's protocol processing registered with the service; false (with the reason) without a registrar. */
bool vregisterGenericProtocolProcessing(const juce::String& controlIP, const VGenericProtocolDefinition& protocol,
                                        const VDeviceGenericParameterID* deviceAttributes, juce::String& errorText);
