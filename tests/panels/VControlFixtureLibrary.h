#pragma once

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/resources/VNamedResource.h"

#include <juce_core/juce_core.h>

// The definition libraries with one module of test parameters added to the DSP library: ranges that the
// embedded modules do not have (a grid that ends at the largest 32-bit value, a mapped parameter with 1001
// values, a step of 0, a unit that needs escaping).

/** The fixture module's definition id and name; its parameters by number. */
constexpr int32_t vfixtureModuleID = 521; // free in the library, and built as a compilable module
constexpr const char* vfixtureModuleName = "Fixture_0";
enum VFixtureParameter : int
{
    vlevelParameter = 0, // 0 to 1000, step 5, precision 2, unit "d<B>"
    vwideParameter = 1,  // 2147483000 to 2147483647, step 100, mapped
    vmanyParameter = 2,  // 0 to 1000, step 1, mapped
    vflatParameter = 3,  // 0 to 3, step 0, mapped
    vmodeParameter = 4   // 0 to 3, step 1, mapped: "A" to "D"
};

inline juce::String vfixtureModuleDefinition()
{
    const auto parameter = [](int id, const char* name, const char* range, const char* extra) {
        return juce::String("<DSP_PARAMETER ID=\"") + juce::String(id) + "\" NAME=\"" + name + "\" DESC=\"" + name
               + "\" " + range + " DEFAULT=\"0\" MODTYPE=\"0\" DUPLICATE_POLICY=\"CHANNEL\" " + extra + "/>";
    };
    return juce::String("<DEFINITION ID=\"") + juce::String(vfixtureModuleID) + "\" NAME=\"" + vfixtureModuleName
           + "\" DESC=\"Fixture\" CATEGORY1=\"SIGNALS\" MANUFACTURER=\"Vorlan\" OEM=\"OEM_ALL\" REGION=\"All\""
             " DRAG_TYPE=\"DSP_MODULE\" DISPLAY_ORDER=\"999\" IS_MULTI_CHANNEL=\"TRUE\">"
             "<DSP_IO IS_SAME_INPUTOUTPUT=\"TRUE\" GROUP_1_TYPE_0_IN=\"1\" GROUP_1_TYPE_0_IN_0=\"Input\""
             " GROUP_2_TYPE_0_OUT=\"1\" GROUP_2_TYPE_0_OUT_0=\"Output\" IN_1=\"TRUE\" OUT_1=\"TRUE\"/>"
             "<DSP_MIPS MIPS_BASE=\"1\" MIPS_FIRST_CH=\"0\" MIPS_ADD_CH=\"0\" DM_BASE=\"0\" DM_FIRST_CH=\"0\""
             " DM_ADD_CH=\"0\" PM_BASE=\"0\" PM_FIRST_CH=\"0\" PM_ADD_CH=\"0\" EM_BASE=\"0\" EM_FIRST_CH=\"0\""
             " EM_ADD_CH=\"0\"/>"
           + parameter(vlevelParameter, "Level", "D_MAX=\"1000\" D_MIN=\"0\" D_STEP=\"5\" UNIT=\"d&lt;B&gt;\" PRECISION=\"2\"",
                       "MINI_CONTROL_TYPE=\"MINI_CONTROL_DIAL\"")
           + parameter(vwideParameter, "Wide", "D_MAX=\"2147483647\" D_MIN=\"2147483000\" D_STEP=\"100\" UNIT=\"\" PRECISION=\"0\"",
                       "MAP_STR=\"TRUE\"")
           + parameter(vmanyParameter, "Many", "D_MAX=\"1000\" D_MIN=\"0\" D_STEP=\"1\" UNIT=\"\" PRECISION=\"0\"", "MAP_STR=\"TRUE\"")
           + parameter(vflatParameter, "Flat", "D_MAX=\"3\" D_MIN=\"0\" D_STEP=\"0\" UNIT=\"\" PRECISION=\"0\"", "MAP_STR=\"TRUE\"")
           + parameter(vmodeParameter, "Mode", "D_MAX=\"3\" D_MIN=\"0\" D_STEP=\"1\" UNIT=\"\" PRECISION=\"0\"",
                       "MAP_STR=\"TRUE\" STR_0=\"A\" STR_1=\"B\" STR_2=\"C\" STR_3=\"D\"")
           + "</DEFINITION>";
}

/** Loads every library, the DSP library with the fixture module; true when all loaded. */
inline bool vloadLibrariesWithFixtureModule()
{
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    definitions.VunloadAllLibraries();
    return definitions.VloadAllLibraries([](const juce::String& resourceName) {
        int32_t size = 0;
        const char* data = vgetNamedResource(resourceName.toRawUTF8(), size);
        auto text = data == nullptr ? juce::String() : juce::String::fromUTF8(data, size);
        if (resourceName == "VorlanDSPComponentConf_xml")
            text = text.replace("</LIBRARY>", vfixtureModuleDefinition() + "</LIBRARY>");
        return text;
    });
}

/** A DSP_CONTROL element for a parameter of the fixture module on a device. */
inline juce::String vfixtureControl(int parameter, int64_t deviceID, int channel = 0)
{
    return "<DSP_CONTROL MN=\"" + juce::String(vfixtureModuleName) + "\" MID=\"1\" DEVICE_PERM_ID=\"1\" DEVICE_PHYSICAL_ID=\""
           + juce::String(deviceID) + "\" MT=\"0\" C=\"" + juce::String(channel) + "\" A=\"0\" P=\"" + juce::String(parameter)
           + "\"/>";
}
