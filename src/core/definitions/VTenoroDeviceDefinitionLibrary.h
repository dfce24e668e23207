#pragma once

#include "core/definitions/VObjectDefinitionLibrary.h"
#include "core/definitions/VTenoroDeviceDefinition.h"

/** The library of current device models and 3rd-party devices (library 12), read from two documents into one ID
    table and one name table; read after the device model, processor and I/O board libraries. */
class VTenoroDeviceDefinitionLibrary : public VTypedDefinitionLibrary<VTenoroDeviceDefinition>
{
public:
    VTenoroDeviceDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VTenoroDeviceDefinitionLibrary)
};
