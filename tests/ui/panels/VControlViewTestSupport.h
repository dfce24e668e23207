#pragma once

#include "identities/VDSPCastorinParameterID.h"
#include "panels/VControlDialComponent.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewTestSupport.h"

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

/** A control of the kind with its attributes read from the text (X, Y, WIDTH, HEIGHT, MAX, MIN ...) and the
    identities asked for. */
template <typename Control>
std::unique_ptr<Control> vmakeControl(const juce::String& attributes, int32_t identities = 1, int64_t firstDevice = 1)
{
    auto control = std::make_unique<Control>();
    control->VobjectInitialize();
    const auto element = juce::parseXML("<COMPONENT " + attributes + "/>");
    EXPECT_NE(element, nullptr) << attributes;
    if (element != nullptr)
    {
        EXPECT_TRUE(control->VloadXMLAttribute(element.get())) << attributes;
    }
    vaddIdentities(*control, identities, firstDevice);
    return control;
}

/** A dial model with its attributes (DIAL_TYPE ...) and the identities asked for. */
inline std::unique_ptr<VControlDialComponent> vmakeDial(const juce::String& attributes, int32_t identities = 1,
                                                        int64_t firstDevice = 1)
{
    return vmakeControl<VControlDialComponent>(attributes, identities, firstDevice);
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
