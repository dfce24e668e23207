#include "VCompilerTestSupport.h"

#include "compiler/VCompilerRegistration.h"
#include "compiler/VDSPIOModuleComponent.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDevicesRegistration.h"
#include "model/VIO.h"
#include "model/VModelRegistration.h"

void VCompilerTest::SetUpTestSuite()
{
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    definitions.VunloadAllLibraries();
    definitions.VloadAllLibraries();
}

void VCompilerTest::TearDownTestSuite()
{
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
}

void VCompilerTest::SetUp()
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterDevicesClasses(factory);
    vregisterCompilerClasses(factory);
}

std::unique_ptr<VSchematicContainer> VCompilerTest::vmakeSchematic()
{
    auto schematic = vcreateObjectAs<VSchematicContainer>(130005, nullptr);
    if (schematic != nullptr)
    {
        schematic->VsetName("Schematic");
        schematic->VsetResourceLimits(601500, 43520, 28000, 8388608, true, 32, 16);
    }
    return schematic;
}

VDSPModuleComponent* VCompilerTest::vaddModule(VSchematicContainer& schematic, int32_t definitionID, int32_t numIn,
                                               int32_t numOut, const juce::String& name)
{
    auto module = vcreateObjectAs<VDSPModuleComponent>(definitionID, &schematic);
    if (module == nullptr)
        return nullptr;
    module->VsetNumIn(numIn);
    module->VsetNumOut(numOut);
    if (name.isNotEmpty())
        module->VsetName(name);
    if (! module->VreConstructIOPointsFromDefinition() || ! schematic.VaddChild(module.get()))
        return nullptr;
    return module.release();
}

bool VCompilerTest::vwire(VDSPModuleComponent& from, int32_t output, VDSPModuleComponent& to, int32_t input)
{
    auto* point = from.VgetOutputPoint(output);
    return point != nullptr && point->VcreateNewOutputLink(from.VgetCompID(), output, to.VgetCompID(), input) != nullptr;
}

std::unique_ptr<VSchematicContainer> VCompilerTest::vmakeSmallDesign()
{
    auto schematic = vmakeSchematic();
    auto* input = vaddModule(*schematic, 3, 0, 2, "Input");
    auto* gain = vaddModule(*schematic, 5, 2, 2, "Gain");
    auto* output = vaddModule(*schematic, 4, 2, 0, "Output");
    if (input == nullptr || gain == nullptr || output == nullptr)
        return nullptr;
    for (int32_t channel = 0; channel < 2; ++channel)
        if (! vwire(*input, channel, *gain, channel) || ! vwire(*gain, channel, *output, channel))
            return nullptr;
    return schematic;
}

std::unique_ptr<VSchematicContainer> VCompilerTest::vmakeGainChain(int32_t gains)
{
    auto schematic = vmakeSchematic();
    auto* previous = vaddModule(*schematic, 3, 0, 1, "Input");
    for (int32_t index = 0; index < gains && previous != nullptr; ++index)
    {
        auto* gain = vaddModule(*schematic, 5, 1, 1, "Gain " + juce::String(index + 1));
        if (gain == nullptr || ! vwire(*previous, 0, *gain, 0))
            return nullptr;
        previous = gain;
    }
    auto* output = vaddModule(*schematic, 4, 1, 0, "Output");
    if (previous == nullptr || output == nullptr || ! vwire(*previous, 0, *output, 0))
        return nullptr;
    return schematic;
}
