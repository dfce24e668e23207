#pragma once

#include "core/definitions/VObjectDefinition.h"

#include <cstdint>

/** One DSP processor: the processing and memory budget a schematic may use, the sample rates, the numbers of
    IO buffers and the module ids (with their DSP module definitions) of the hardware, system and CPU modules
    every schematic of the processor holds. The object factory never builds objects of these IDs. Read-only
    after loading. */
class VDeviceProcessorDefinition : public VObjectDefinition
{
public:
    VDeviceProcessorDefinition() = default;

    /** Sets every field: a read definition reports 48 kHz only when SAMPLE_RATE_48K is "TRUE". */
    int32_t VloadXML(const juce::XmlElement* element) override;

    int32_t VgetMaxMIPS() const noexcept { return maxMIPS; }
    int32_t VgetMaxDM() const noexcept { return maxDM; }
    int32_t VgetMaxPM() const noexcept { return maxPM; }
    int32_t VgetMaxEM() const noexcept { return maxEM; }
    bool VisSampleRate48K() const noexcept { return sampleRate48K; }
    int16_t VgetMaxIO() const noexcept { return maxIO; }
    int16_t VgetMaxNetworkIO() const noexcept { return maxNetworkIO; }
    int16_t VgetMaxReservedIO() const noexcept { return maxReservedIO; }
    int16_t VgetMaxLogicIO() const noexcept { return maxLogicIO; }
    int16_t VgetHWModID() const noexcept { return hwModID; }
    int16_t VgetSysModID() const noexcept { return sysModID; }
    int16_t VgetCPUModID() const noexcept { return cpuModID; }

private:
    int32_t maxMIPS = 0;
    int32_t maxDM = 0;
    int32_t maxPM = 0;
    int32_t maxEM = 0;
    bool sampleRate96K = false;
    bool sampleRate48K = true; // a processor that was never read runs at 48 kHz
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

    JUCE_DECLARE_NON_COPYABLE(VDeviceProcessorDefinition)
};
