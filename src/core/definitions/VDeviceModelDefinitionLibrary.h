#pragma once

#include "core/definitions/VDeviceModelDefinition.h"
#include "core/definitions/VObjectDefinitionLibrary.h"

#include <cstdint>

/** The library of device models (library 2). Besides the ID and name tables it keeps the boot-ID table,
    through which the device definitions find their model: of two models with one BOOT_ID the first keeps the
    entry, and a model refused as a duplicate ID never enters it. */
class VDeviceModelDefinitionLibrary : public VObjectDefinitionLibrary
{
public:
    VDeviceModelDefinitionLibrary() = default;

    bool vloadComponentDefinition(const juce::XmlElement& element) override;
    void VclearDefinitions() override;

    /** The model with this BOOT_ID, or null. */
    VDeviceModelDefinition* VgetDefinitionByBootID(int16_t bootID) const;

private:
    juce::HashMap<int16_t, VDeviceModelDefinition*> definitionsByBootID;

    JUCE_DECLARE_NON_COPYABLE(VDeviceModelDefinitionLibrary)
};
