#pragma once

#include "identities/VDeviceID.h"

/** The identity record of a current-line device: the fields of VDeviceID, written as the element
    DEVICE_TENORO. Equal only to a record of its own kind. Owned and used as VDeviceID is. */
class VTenoroDeviceID : public VDeviceID
{
public:
    static constexpr const char* elementName = "DEVICE_TENORO";

    VTenoroDeviceID() = default;

    bool VwriteXML(juce::OutputStream& stream) const override;
    bool VisEqual(const VDeviceID& other) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroDeviceID)
};
