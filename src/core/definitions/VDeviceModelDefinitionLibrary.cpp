#include "core/definitions/VDeviceModelDefinitionLibrary.h"

#include "core/log/VDebugLog.h"

bool VDeviceModelDefinitionLibrary::vloadComponentDefinition(const juce::XmlElement& element)
{
    VObjectDefinition* entered = nullptr;
    if (! vreadDefinition(std::make_unique<VDeviceModelDefinition>(), element, entered))
        return false;

    if (auto* model = static_cast<VDeviceModelDefinition*>(entered))
    {
        const auto bootID = static_cast<int16_t>(model->VgetBootID());
        if (! definitionsByBootID.contains(bootID))
        {
            definitionsByBootID.set(bootID, model);
        }
        else
        {
            VDEBUG_LOG(error,
                       "VDeviceModelDefinitionLibrary::vloadComponentDefinition: try to add in duplicate boot ID="
                           + juce::String(bootID));
        }
    }
    return true;
}

void VDeviceModelDefinitionLibrary::VclearDefinitions()
{
    definitionsByBootID.clear();
    VObjectDefinitionLibrary::VclearDefinitions();
}

VDeviceModelDefinition* VDeviceModelDefinitionLibrary::VgetDefinitionByBootID(int16_t bootID) const
{
    return definitionsByBootID[bootID];
}
