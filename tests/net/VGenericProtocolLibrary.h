#pragma once

#include "net/VGenericProtocolDefinition.h"

#include <map>
#include <memory>

/** The ten generic protocols of the embedded library 15, read from the document the console embeds, for the
    tests of the generic protocols. */
class VGenericProtocolLibrary
{
public:
    VGenericProtocolLibrary();

    const VGenericProtocolDefinition* get(int32_t protocolID) const;
    const std::map<int32_t, std::unique_ptr<VGenericProtocolDefinition>>& all() const noexcept { return protocols; }

private:
    std::map<int32_t, std::unique_ptr<VGenericProtocolDefinition>> protocols;
};
