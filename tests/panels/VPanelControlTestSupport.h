#pragma once

#include "core/object/VBaseObject.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "model/VModelRegistration.h"
#include "panels/VPanelsRegistration.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>

// Helpers of the tests of the panel controls and of the wall panel's records they write.

/** The factory knows the model's and the panel controls' classes for each test. */
class VPanelControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& factory = VObjectFactory::VgetInstance();
        vregisterModelClasses(factory);
        vregisterPanelsClasses(factory);
    }

    /** A control of the type read from its COMPONENT element text (the test fails when the text is no XML). */
    template <typename Control>
    static std::unique_ptr<Control> vreadControl(const juce::String& text, int32_t typeID)
    {
        juce::String reason;
        const auto element = vparseDocumentText(text, &reason);
        EXPECT_NE(element, nullptr) << reason << "\n" << text;
        auto control = vcreateObjectAs<Control>(typeID, nullptr);
        if (element == nullptr || control == nullptr || ! control->VloadXML(element.get()))
            return nullptr;
        return control;
    }
};

/** The device id a wall-panel record starts with: 8 bytes, big-endian. */
inline int64_t vrecordDeviceID(const uint8_t* record)
{
    int64_t value = 0;
    for (int index = 0; index < 8; ++index)
        value = (value << 8) | record[index];
    return value;
}

/** A DSP_CONTROL parameter identity element; address holds its MT, C, A and P attributes. */
inline juce::String vdspControlText(const juce::String& name, int32_t moduleID, int32_t permID, int64_t physicalID,
                                    const juce::String& address)
{
    return "<DSP_CONTROL MN=\"" + name + "\" MID=\"" + juce::String(moduleID) + "\" DEVICE_PERM_ID=\""
           + juce::String(permID) + "\" DEVICE_PHYSICAL_ID=\"" + juce::String(physicalID) + "\" " + address + "/>";
}
