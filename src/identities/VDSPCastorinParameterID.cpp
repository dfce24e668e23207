#include "identities/VDSPCastorinParameterID.h"

#include "core/util/VXmlEnvelope.h"
#include "identities/VIdentityText.h"

const VDSPCastorinParameterID* VDSPCastorinParameterID::vasSameKind(const VDSPParameterID& other) const
{
    return dynamic_cast<const VDSPCastorinParameterID*>(&other);
}

bool VDSPCastorinParameterID::VloadDSPParamXMLAttribute(const juce::XmlElement& element)
{
    moduleKey.VloadXMLAttribute(element);
    parameterKey.VloadXMLAttribute(element);
    return true;
}

bool VDSPCastorinParameterID::VwriteXML(juce::OutputStream& stream) const
{
    return vwriteIdentityElement(stream, elementName, [this, &stream] { return VwriteXMLAttribute(stream); });
}

bool VDSPCastorinParameterID::VwriteXMLAttribute(juce::OutputStream& stream) const
{
    return moduleKey.VwriteXMLAttribute(stream) && parameterKey.VwriteXMLAttribute(stream);
}

bool VDSPCastorinParameterID::VisEqual(const VDSPParameterID& other) const
{
    const auto* same = vasSameKind(other);
    return same != nullptr && moduleKey.VisEqual(&same->moduleKey) && parameterKey.VisEqual(&same->parameterKey);
}

bool VDSPCastorinParameterID::VisSameModule(const VDSPParameterID& other) const
{
    const auto* same = vasSameKind(other);
    return same != nullptr && moduleKey.VisSameModuleName(&same->moduleKey);
}

bool VDSPCastorinParameterID::VisSameDevice(const VDSPParameterID& other) const
{
    const auto* same = vasSameKind(other);
    return same != nullptr && moduleKey.VisSameDevice(&same->moduleKey);
}

bool VDSPCastorinParameterID::VisSameModuleID(const VDSPParameterID& other) const
{
    const auto* same = vasSameKind(other);
    return same != nullptr && moduleKey.VisSameModuleID(&same->moduleKey);
}

bool VDSPCastorinParameterID::VisSameModuleParameter(const VDSPParameterID& other) const
{
    const auto* same = vasSameKind(other);
    return same != nullptr && parameterKey.VisSameModuleTypeAndParam(&same->parameterKey)
           && moduleKey.VisSameModuleName(&same->moduleKey);
}

bool VDSPCastorinParameterID::VisSameChannel(const VDSPParameterID& other) const
{
    const auto* same = vasSameKind(other);
    return same != nullptr && parameterKey.VisSameChannel(&same->parameterKey);
}

bool VDSPCastorinParameterID::VisSameAux(const VDSPParameterID& other) const
{
    const auto* same = vasSameKind(other);
    return same != nullptr && parameterKey.VisSameAux(&same->parameterKey);
}

bool VDSPCastorinParameterID::VisSameParam(const VDSPParameterID& other) const
{
    const auto* same = vasSameKind(other);
    return same != nullptr && parameterKey.VisSameParam(&same->parameterKey);
}

void VDSPCastorinParameterID::VcopyFrom(const VDSPParameterID& other)
{
    const auto* same = vasSameKind(other);
    if (same == nullptr || same == this)
        return;
    moduleKey.VcopyFrom(&same->moduleKey);
    parameterKey.VcopyFrom(&same->parameterKey);
}

int64_t VDSPCastorinParameterID::VmakeKey64(uint16_t moduleID, uint32_t key32) noexcept
{
    // module id x 2^32 plus the key as a signed 32-bit number, in wrapping 64-bit arithmetic.
    const auto upper = static_cast<uint64_t>(moduleID) << 32;
    const auto lower = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(key32)));
    return static_cast<int64_t>(upper + lower);
}

int64_t VDSPCastorinParameterID::VgetKey64() const
{
    if (key64 == notComputed64)
        key64 = VmakeKey64(moduleKey.moduleID, parameterKey.VgetKey32());
    return key64;
}

int64_t VDSPCastorinParameterID::VcomputeKey64()
{
    key64 = VmakeKey64(moduleKey.moduleID, parameterKey.VcomputeKey32());
    return key64;
}
