#pragma once

#include "devices/identities/VDSPCastorinParameterID.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/panels/model/VControlDialComponent.h"
#include "ui/schematic/VSharedGUIResources.h"

#include <gtest/gtest.h>

#include <memory>

// A dial control with parameter identities, shown in a recording editor, for the tests of the control views.

/** Appends `count` identities of one parameter number on consecutive devices from `firstDevice`. */
inline void vaddIdentities(VControlBaseComponent& control, int32_t count, int64_t firstDevice, uint8_t param = 5)
{
    for (int32_t index = 0; index < count; ++index)
    {
        auto identity = std::make_unique<VDSPCastorinParameterID>();
        identity->VsetDevicePhysicalID(firstDevice + index);
        identity->VsetDevicePermID(static_cast<uint16_t>(firstDevice + index));
        identity->VsetModuleID(3);
        identity->VsetModuleName("Gain");
        identity->VsetParam(param);
        control.VappendParameterID(std::move(identity));
    }
}

/** A dial model with its attributes read from the text (X, Y, WIDTH, HEIGHT, DIAL_TYPE, MAX, MIN ...) and the
    identities asked for. */
inline std::unique_ptr<VControlDialComponent> vmakeDial(const juce::String& attributes, int32_t identities = 1,
                                                        int64_t firstDevice = 1)
{
    auto dial = std::make_unique<VControlDialComponent>();
    dial->VobjectInitialize();
    const auto element = juce::parseXML("<COMPONENT " + attributes + "/>");
    EXPECT_NE(element, nullptr) << attributes;
    if (element != nullptr)
        EXPECT_TRUE(dial->VloadXMLAttribute(element.get())) << attributes;
    vaddIdentities(*dial, identities, firstDevice);
    return dial;
}

inline const juce::String vplainDial { "X=\"10\" Y=\"10\" WIDTH=\"100\" HEIGHT=\"60\" MAX=\"80\" MIN=\"0\" STEP=\"1\"" };

class VControlViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        editor.setSize(400, 300);
    }

    VRecordingEditor editor;
};
