#pragma once

#include "core/definitions/VConnectivityObjectDefinition.h"
#include "core/definitions/VDeviceDefinitionFields.h"

#include <cstdint>

/** The definition of one device model of the legacy line (processors, wall, touch and PC panels, site
    masters, control devices), kept for designs made before the current line. Unlike the current definitions
    it states the device's points itself (its DSP_IO data) and its processing budget (MAX_MIPS and its
    siblings). Read-only after loading; any thread may read it. */
class VCastorinDeviceDefinition : public VConnectivityObjectDefinition, public VDeviceDefinitionFields
{
public:
    /** COMPILE_TYPE codes. */
    enum CompileType : int32_t
    {
        compileNone = 0,
        compileCastorinDSP = 1,
        compileCastorinTouch = 2,
        compileCastorinMini = 3,
        compileCastorinPC = 4,
        compileCastorinSiteManager = 5,
        compileTenoroControl = 6,
        compileTenoroDSP = 7
    };

    VCastorinDeviceDefinition() = default;

    int32_t VloadXML(const juce::XmlElement* element) override;

    int32_t VgetCompileType() const noexcept { return compileType; }
    int32_t VgetMaxMIPS() const noexcept { return maxMIPS; }
    int32_t VgetMaxDM() const noexcept { return maxDM; }
    int32_t VgetMaxPM() const noexcept { return maxPM; }
    int32_t VgetMaxEM() const noexcept { return maxEM; }
    bool VisSampleRate96K() const noexcept { return sampleRate96K; }
    bool VisSampleRate48K() const noexcept { return sampleRate48K; }
    int16_t VgetMaxIO() const noexcept { return maxIO; }
    int16_t VgetMaxNetworkIO() const noexcept { return maxNetworkIO; }
    int16_t VgetMaxReservedIO() const noexcept { return maxReservedIO; }
    int16_t VgetMaxLogicIO() const noexcept { return maxLogicIO; }
    int16_t VgetHWModID() const noexcept { return hwModID; }
    int16_t VgetHWModDef() const noexcept { return hwModDef; }
    int16_t VgetSysModID() const noexcept { return sysModID; }
    int16_t VgetSysModDef() const noexcept { return sysModDef; }
    int16_t VgetCPUModID() const noexcept { return cpuModID; }
    int16_t VgetCPUModDef() const noexcept { return cpuModDef; }

private:
    int32_t compileType = compileNone;
    int32_t maxMIPS = 0;
    int32_t maxDM = 0;
    int32_t maxPM = 0;
    int32_t maxEM = 0;
    bool sampleRate96K = false;
    bool sampleRate48K = false;
    int16_t maxIO = 0;
    int16_t maxNetworkIO = 0;
    int16_t maxReservedIO = 0;
    int16_t maxLogicIO = 0;
    int16_t hwModID = 0;
    int16_t hwModDef = 0;
    int16_t sysModID = 0;
    int16_t sysModDef = 0;
    int16_t cpuModID = 0;
    int16_t cpuModDef = 0;

    JUCE_DECLARE_NON_COPYABLE(VCastorinDeviceDefinition)
};
