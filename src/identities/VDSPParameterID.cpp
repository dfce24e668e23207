#include "identities/VDSPParameterID.h"

#include "core/util/VXmlEnvelope.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "identities/VDSPGenericParameterID.h"

bool VDSPParameterID::VloadXML(const juce::XmlElement& element)
{
    return VloadDSPParamXMLAttribute(element);
}

bool VDSPParameterID::VloadDSPParamXMLAttribute(const juce::XmlElement&)
{
    return true;
}

bool VDSPParameterID::VwriteXML(juce::OutputStream& stream) const
{
    return VwriteXMLAttribute(stream) && vwriteToStream(stream, ">");
}

bool VDSPParameterID::VwriteXMLAttribute(juce::OutputStream&) const
{
    return true;
}

bool VDSPParameterID::VisEqual(const VDSPParameterID&) const
{
    return false;
}

const juce::String& VDSPParameterID::VgetModuleName() const
{
    static const juce::String noName;
    return noName;
}

std::unique_ptr<VDSPParameterID> vcreateParameterIDForElement(const juce::String& elementName)
{
    if (elementName == VDSPCastorinParameterID::elementName)
        return std::make_unique<VDSPCastorinParameterID>();
    if (elementName == VDSP3rdPartyParameterID::elementName || elementName == VDSP3rdPartyParameterID::olderElementName)
        return std::make_unique<VDSP3rdPartyParameterID>();
    if (elementName == VDSPGenericParameterID::elementName)
        return std::make_unique<VDSPGenericParameterID>();
    return nullptr;
}

std::unique_ptr<VDSPParameterID> vduplicateParameterID(const VDSPParameterID& source)
{
    std::unique_ptr<VDSPParameterID> copy;
    if (dynamic_cast<const VDSPCastorinParameterID*>(&source) != nullptr)
        copy = std::make_unique<VDSPCastorinParameterID>();
    else if (dynamic_cast<const VDSP3rdPartyParameterID*>(&source) != nullptr)
        copy = std::make_unique<VDSP3rdPartyParameterID>();
    else if (dynamic_cast<const VDSPGenericParameterID*>(&source) != nullptr)
        copy = std::make_unique<VDSPGenericParameterID>();
    if (copy == nullptr)
        return nullptr;
    copy->VcopyFrom(source);
    copy->VcomputeKey64();
    copy->VcomputeKey32();
    return copy;
}
