#pragma once

#include "core/definitions/VObjectDefinition.h"
#include "core/definitions/VProcessorBudgetFields.h"

#include <cstdint>

/** One DSP processor: the processing and memory budget a schematic may use, the sample rates, the numbers of
    IO buffers and the module ids (with their DSP module definitions) of the hardware, system and CPU modules
    every schematic of the processor holds. The object factory never builds objects of these IDs. Read-only
    after loading. */
class VDeviceProcessorDefinition : public VObjectDefinition, public VProcessorBudgetFields
{
public:
    VDeviceProcessorDefinition() : VProcessorBudgetFields(true) {}

protected:
    /** Sets every field: a read definition reports 48 kHz only when SAMPLE_RATE_48K is "TRUE". */
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    JUCE_DECLARE_NON_COPYABLE(VDeviceProcessorDefinition)
};
