#include "VDevicesTestSupport.h"

#include "core/text/VLocalisedText.h"
#include "devices/VCastorinDSPDevice.h"
#include "devices/VDeviceDesignAccess.h"

#include <gtest/gtest.h>

#include <memory>

// This program links no compiler: the devices' schematic operations answer as for a device without schematic,
// and nothing reaches a design that is not there.

namespace
{
constexpr int32_t vprocessorID = 700000; // CASTORIN_C0204, whose template is a schematic

class VDeviceDesignAccessTest : public VProjectDevicesTest
{
};
} // namespace

TEST_F(VDeviceDesignAccessTest, WithoutTheCompilerAProcessorHoldsNoSchematicAndRefusesToBuildADesign)
{
    auto device = vcreateObjectAs<VCastorinDSPDevice>(vprocessorID, nullptr);
    ASSERT_NE(device, nullptr);
    device->VsetName("Stage");

    // The factory makes no schematic without the compiler's classes: no default child, and none is found.
    EXPECT_EQ(device->VcreateDefaultChild(), nullptr);
    EXPECT_EQ(device->VgetSchematic(), nullptr);

    int32_t code = 0;
    juce::String message;
    EXPECT_TRUE(device->VvalidateDesign(code, message));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(message.isEmpty());

    EXPECT_FALSE(device->VcompileDesignImages(code, message));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(message, vgetMessage(69) + "Stage\n");
    EXPECT_EQ(device->VgetNetlistImage(), nullptr);
    EXPECT_EQ(device->VgetSchematicImage(), nullptr);

    EXPECT_FALSE(device->VhasPreset(0));
    EXPECT_FALSE(device->VsaveSchematicToFile("/nonexistent/never-written.xml"));
    EXPECT_FALSE(device->VloadSchematicFromFile("/nonexistent/never-read.xml"));
    EXPECT_TRUE(device->VgetDSPParameterName(1, 1).isEmpty());
}
