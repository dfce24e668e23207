#pragma once

#include "core/definitions/VConnectivityObjectDefinition.h"
#include "core/definitions/VDeviceDefinitionFields.h"
#include "core/definitions/VProcessorBudgetFields.h"

#include <cstdint>

/** The definition of one device model of the legacy line (processors, wall, touch and PC panels, site
    masters, control devices), kept for designs made before the current line. Unlike the current definitions
    it states the device's points itself (its DSP_IO data) and its processing budget (MAX_MIPS and its
    siblings). Read-only after loading; any thread may read it. */
class VCastorinDeviceDefinition : public VConnectivityObjectDefinition,
                                  public VDeviceDefinitionFields,
                                  public VProcessorBudgetFields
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

    VCastorinDeviceDefinition() : VProcessorBudgetFields(false) {}

    int32_t VgetCompileType() const noexcept { return compileType; }
protected:
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    int32_t compileType = compileNone;
    JUCE_DECLARE_NON_COPYABLE(VCastorinDeviceDefinition)
};
