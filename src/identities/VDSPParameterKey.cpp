#include "identities/VDSPParameterKey.h"

#include "core/util/VXmlAttributes.h"

void VDSPParameterKey::VcopyFrom(const VDSPParameterKey* other)
{
    if (other == nullptr)
        return;
    moduleType = other->moduleType;
    channel = other->channel;
    aux = other->aux;
    param = other->param;
}

void VDSPParameterKey::VsetFromKey32(uint32_t key)
{
    moduleType = static_cast<uint8_t>(key >> 24);
    channel = static_cast<uint8_t>(key >> 16);
    aux = static_cast<uint8_t>(key >> 8);
    param = static_cast<uint8_t>(key);
}

uint32_t VDSPParameterKey::VcomputeKey32() const
{
    key32 = (static_cast<uint32_t>(moduleType) << 24) | (static_cast<uint32_t>(channel) << 16)
            | (static_cast<uint32_t>(aux) << 8) | static_cast<uint32_t>(param);
    return key32;
}

uint32_t VDSPParameterKey::VgetKey32() const
{
    return key32 == notComputed32 ? VcomputeKey32() : key32;
}

bool VDSPParameterKey::VwriteXMLAttribute(juce::OutputStream& stream) const
{
    return vwriteAttribute(stream, "MT", moduleType) && vwriteAttribute(stream, "C", channel)
           && vwriteAttribute(stream, "A", aux) && vwriteAttribute(stream, "P", param);
}

bool VDSPParameterKey::VloadXMLAttribute(const juce::XmlElement& element)
{
    const bool olderForm = element.getStringAttribute("MOD_DEF_NAME").isNotEmpty();
    const auto readByte = [&element](const char* name)
    { return static_cast<uint8_t>(vreadIntAttribute(element, name, 0)); };
    moduleType = readByte(olderForm ? "MOD_TYPE" : "MT");
    channel = readByte(olderForm ? "CHNL_ID" : "C");
    aux = readByte(olderForm ? "AUX_ID" : "A");
    param = readByte(olderForm ? "PARAM_ID" : "P");
    return true;
}
