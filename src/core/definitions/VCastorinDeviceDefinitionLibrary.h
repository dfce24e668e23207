#pragma once

#include "core/definitions/VCastorinDeviceDefinition.h"
#include "core/definitions/VObjectDefinitionLibrary.h"

/** The library of legacy device models (library 11); read after the device model library, whose boot ids its
    definitions look up. */
class VCastorinDeviceDefinitionLibrary : public VTypedDefinitionLibrary<VCastorinDeviceDefinition>
{
public:
    VCastorinDeviceDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VCastorinDeviceDefinitionLibrary)
};
