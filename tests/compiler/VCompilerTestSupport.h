#pragma once

#include "compiler/VCompilerRegistration.h"
#include "compiler/VDSPModuleComponent.h"
#include "compiler/VSchematicContainer.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDevicesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

/** A device's schematic as the compiler's class: the devices hold it as a document container of the model. */
template <typename Device>
VSchematicContainer* vschematicOf(const Device& device)
{
    return dynamic_cast<VSchematicContainer*>(device.VgetSchematic());
}

/** The project devices' fixture with the compiler's classes as well, for the devices that hold schematics. */
class VSchematicDevicesTest : public VProjectDevicesTest
{
protected:
    void SetUp() override
    {
        VProjectDevicesTest::SetUp();
        vregisterCompilerClasses(VObjectFactory::VgetInstance());
    }
};

/** The fixture of the compiler's tests: the real definition libraries for the suite, the classes of the model,
    the devices and the compiler for each test. */
class VCompilerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    /** An empty schematic with a generous budget (a large processor, 48 kHz). */
    static std::unique_ptr<VSchematicContainer> vmakeSchematic();

    /** A module of the DSP library, its channel counts set and its points built, added to the schematic. */
    static VDSPModuleComponent* vaddModule(VSchematicContainer& schematic, int32_t definitionID, int32_t numIn,
                                           int32_t numOut, const juce::String& name = {});

    /** A wire from output point `output` of one module to input point `input` of another. */
    static bool vwire(VDSPModuleComponent& from, int32_t output, VDSPModuleComponent& to, int32_t input);

    /** The small design of the golden test: analog input (2), gain (2), analog output (2), chained. */
    static std::unique_ptr<VSchematicContainer> vmakeSmallDesign();

    /** A chain of gain modules between an input and an output module. */
    static std::unique_ptr<VSchematicContainer> vmakeGainChain(int32_t gains);
};
