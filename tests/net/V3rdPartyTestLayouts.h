#pragma once

#include "identities/VDSP3rdPartyParameterID.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** The six 3rd-party devices of docs/device-protocol.md ("The six devices and their bytes") as the installer
    would define them in a 3rd-party control, and as devsim plays them (--thirdparty layout=<name>). */
struct V3rdPartyTestLayout
{
    const char* name;
    std::vector<std::pair<const char*, juce::String>> attributes;
};

inline const std::vector<V3rdPartyTestLayout>& v3rdPartyTestLayouts()
{
    static const std::vector<V3rdPartyTestLayout> layouts {
        { "projector", { { "STRING_FORMAT", "0" }, { "END_TYPE", "1" }, { "VALUE_FORMAT", "1" },
                         { "WRITE_RAW", "VOL=000" }, { "WRITE_VALUE_START", "5" }, { "WRITE_VALUE_LENGTH", "3" },
                         { "READ_RAW", "VOL?" }, { "READ_RESULT_RAW", "VOL=000" },
                         { "READ_RESULT_VALUE_START", "5" }, { "READ_RESULT_VALUE_LENGTH", "3" } } },
        { "camera", { { "STRING_FORMAT", "0" }, { "END_TYPE", "3" }, { "VALUE_FORMAT", "1" }, { "DSP_DECIMAL", "1" },
                      { "WRITE_RAW", "ZOOM 000.0" }, { "WRITE_VALUE_START", "6" }, { "WRITE_VALUE_LENGTH", "5" },
                      { "READ_RAW", "ZOOM?" }, { "READ_RESULT_RAW", "ZOOM 000.0" },
                      { "READ_RESULT_VALUE_START", "6" }, { "READ_RESULT_VALUE_LENGTH", "5" } } },
        { "amplifier", { { "STRING_FORMAT", "1" }, { "START_TYPE", "1" }, { "START_RAW", "2" }, { "END_TYPE", "4" },
                         { "END_RAW", "3" }, { "CHECK_SUM", "2" }, { "CHECK_SUM_START", "6" },
                         { "CHECK_SUM_LENGTH", "1" }, { "VALUE_FORMAT", "3" },
                         { "WRITE_RAW", "20 01 00 00 00" }, { "WRITE_VALUE_START", "4" }, { "WRITE_VALUE_LENGTH", "2" },
                         { "READ_RAW", "10 01 00 00 00" }, { "READ_RESULT_RAW", "90 01 00 00 00" },
                         { "READ_RESULT_VALUE_START", "4" }, { "READ_RESULT_VALUE_LENGTH", "2" } } },
        { "matrix", { { "STRING_FORMAT", "2" }, { "CHECK_SUM", "1" }, { "CHECK_SUM_START", "8" },
                      { "CHECK_SUM_LENGTH", "2" }, { "VALUE_FORMAT", "2" },
                      { "WRITE_RAW", "A5,21,03,00,00,00,00,00,00" }, { "WRITE_VALUE_START", "4" },
                      { "WRITE_VALUE_LENGTH", "4" }, { "READ_RAW", "A5,11,03,00,00,00,00,00,00" },
                      { "READ_RESULT_RAW", "A5,91,03,00,00,00,00,00,00" },
                      { "READ_RESULT_VALUE_START", "4" }, { "READ_RESULT_VALUE_LENGTH", "4" } } },
        { "processor", { { "STRING_FORMAT", "0" }, { "END_TYPE", "1" }, { "CHECK_SUM", "3" }, { "VALUE_FORMAT", "5" },
                         { "WRITE_RAW", "S1   ?" }, { "WRITE_VALUE_START", "3" }, { "WRITE_VALUE_LENGTH", "3" },
                         { "READ_RAW", "GV1?" }, { "READ_RESULT_RAW", "V1   ?" },
                         { "READ_RESULT_VALUE_START", "3" }, { "READ_RESULT_VALUE_LENGTH", "3" } } },
        { "mixer", { { "STRING_FORMAT", "4" }, { "END_TYPE", "2" }, { "VALUE_FORMAT", "4" },
                     { "WRITE_RAW", "200,2,0" }, { "WRITE_VALUE_START", "3" }, { "WRITE_VALUE_LENGTH", "1" },
                     { "READ_RAW", "100,2,0" }, { "READ_RESULT_RAW", "228,2,0" },
                     { "READ_RESULT_VALUE_START", "3" }, { "READ_RESULT_VALUE_LENGTH", "1" } } },
    };
    return layouts;
}

inline const V3rdPartyTestLayout* vfind3rdPartyTestLayout(const juce::String& name)
{
    for (const auto& layout : v3rdPartyTestLayouts())
        if (name == layout.name)
            return &layout;
    return nullptr;
}

/** The identity of a layout's device at an address and port, read from its THIRD_PARTY_CONTROL element as a
    project file holds it; keys computed. */
inline std::unique_ptr<VDSP3rdPartyParameterID> vmake3rdPartyIdentity(const V3rdPartyTestLayout& layout,
                                                                      const juce::String& address, int port,
                                                                      bool keepConnected = true, int transport = 0)
{
    juce::XmlElement element("THIRD_PARTY_CONTROL");
    element.setAttribute("IP", address);
    element.setAttribute("PORT", port);
    element.setAttribute("TRANSPORT", transport);
    if (keepConnected)
        element.setAttribute("TCP_KEEP", "TRUE");
    element.setAttribute("WRITE_ENABLE", "TRUE");
    element.setAttribute("READ_ENABLE", "TRUE");
    for (const auto& [name, value] : layout.attributes)
        element.setAttribute(name, value);
    auto identity = std::make_unique<VDSP3rdPartyParameterID>();
    identity->VloadXML(element);
    identity->VcomputeKey64();
    identity->VcomputeKey32();
    return identity;
}
