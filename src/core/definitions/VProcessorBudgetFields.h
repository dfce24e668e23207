#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VAttributeIndex;

/** The processing budget that a DSP processor definition and a legacy device definition both state: MIPS and
    the three memories a schematic may use, the sample rates, the numbers of IO buffers and the module ids and
    definitions of the hardware, system and CPU modules every schematic holds. Both classes inherit it beside
    their definition base and read it with vreadBudgetFields. Read-only after loading. */
class VProcessorBudgetFields
{
public:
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

protected:
    /** The sample-rate default differs: a processor that was never read runs at 48 kHz, a legacy device not. */
    explicit VProcessorBudgetFields(bool defaultSampleRate48K) noexcept : sampleRate48K(defaultSampleRate48K) {}
    ~VProcessorBudgetFields() = default;

    /** Reads every budget attribute of the element; a flag is true only for "TRUE". */
    void vreadBudgetFields(const VAttributeIndex& attributes);

private:
    int32_t maxMIPS = 0;
    int32_t maxDM = 0;
    int32_t maxPM = 0;
    int32_t maxEM = 0;
    bool sampleRate96K = false;
    bool sampleRate48K;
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
};
