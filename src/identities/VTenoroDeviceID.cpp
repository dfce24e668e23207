#include "identities/VTenoroDeviceID.h"

bool VTenoroDeviceID::VwriteXML(juce::OutputStream& stream) const
{
    return vwriteElement(stream, elementName);
}

bool VTenoroDeviceID::VisEqual(const VDeviceID& other) const
{
    return dynamic_cast<const VTenoroDeviceID*>(&other) != nullptr && VDeviceID::VisEqual(other);
}
