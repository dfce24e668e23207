#include "core/definitions/VDeviceModelDefinition.h"

#include "core/definitions/VConnectivityObjectDefinition.h"
#include "core/definitions/VDefinitionAttributes.h"
#include "core/util/VXmlAttributes.h"

int32_t VDeviceModelDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VManufacturerDefinition::VloadXML(element);
    if (result == 0)
        return 0;

    cpuFirmware = vreadTextAttribute(*element, "CPU_FW");
    analogFirmware = vreadTextAttribute(*element, "ANALOG_FW");
    panelFirmware = vreadTextAttribute(*element, "PANEL_FW");
    bootID = vparseBootID(vreadTextAttribute(*element, "BOOT_ID"));
    proxyID = vreadIntAttribute(*element, "PROXY_ID");
    networkViewGUIObjectID = vreadIntAttribute(*element, "NV_GUI_COMPONENT");

    for (int32_t number = 1; number <= 16; ++number)
    {
        const auto typeName =
            vreadTextAttribute(*element, VConnectivityObjectDefinition::VgetModelTypeAttributeName(number));
        if (typeName.isNotEmpty())
            modelTypeNames.add(typeName);
    }
    return result;
}
