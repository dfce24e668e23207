#include "identities/VDanteDeviceID.h"

#include "core/log/VDebugLog.h"
#include "core/util/VConversions.h"
#include "core/util/VXmlAttributes.h"
#include "identities/VIdentityText.h"

#include <algorithm>

namespace
{
template <size_t size>
void vcopyBytes(std::array<uint8_t, size>& target, const uint8_t* bytes)
{
    if (bytes != nullptr)
        std::copy(bytes, bytes + size, target.begin());
}
} // namespace

void VDanteDeviceID::VsetDanteNumInterface(int32_t count) noexcept
{
    interfaceCount = std::clamp(count, 0, interfaceCapacity);
}

int32_t VDanteDeviceID::vinterfacesInUse() const noexcept
{
    return std::clamp(interfaceCount, 0, interfaceCapacity);
}

bool VDanteDeviceID::VloadXMLAttribute(const juce::XmlElement& element)
{
    VDeviceID::VloadXMLAttribute(element);

    manufacturerID = static_cast<int64_t>(vreadUnsigned64Attribute(element, "DANTE_MANUFACTURER_ID"));
    modelID = static_cast<int64_t>(vreadUnsigned64Attribute(element, "DANTE_MODEL_ID"));
    vendorName = vreadTextAttribute(element, "DANTE_VENDOR_NAME");
    productType = vreadTextAttribute(element, "DANTE_PRODUCT_TYPE");
    productVersion = vreadTextAttribute(element, "DANTE_PRODUCT_VERSION");
    danteModelName = vreadTextAttribute(element, "DANTE_MODEL_NAME");
    softwareVersion = vreadTextAttribute(element, "DANTE_SW_VERSION");
    firmwareVersion = vreadTextAttribute(element, "DANTE_FW_VERSION");
    samplingRate = static_cast<int64_t>(vreadUnsigned64Attribute(element, "DANTE_SRATE"));
    encoding = static_cast<int64_t>(vreadUnsigned64Attribute(element, "DANTE_ENC"));
    availableSamplingRates = vreadNumberList(element, "DANTE_AVAIL_SRATE");
    availableEncodings = vreadNumberList(element, "DANTE_AVAIL_ENC");
    capabilityMask = vreadUnsigned32Attribute(element, "DANTE_CAP_MASK");
    receiveChannelCount = vreadIntAttribute(element, "DANTE_NUM_IN", 0);
    transmitChannelCount = vreadIntAttribute(element, "DANTE_NUM_OUT", 0);
    preferredClockMaster = vreadFlagAttribute(element, "DANTE_CLOCK_PREFERRED_MASTER");
    clockSlaveOnly = vreadFlagAttribute(element, "DANTE_CLOCK_SLAVE_ONLY");

    const auto countRead = vreadIntAttribute(element, "DANTE_NUM_INTERFACE", 0);
    if (countRead > interfaceCapacity)
        VDEBUG_LOG(warning, "VDanteDeviceID->VloadXMLAttribute: max interface too large : " + juce::String(countRead));
    VsetDanteNumInterface(countRead);

    for (int32_t n = 0; n < vinterfacesInUse(); ++n)
    {
        auto& danteInterface = interfaces[static_cast<size_t>(n)];
        const auto number = juce::String(n);
        vreadMACAttribute(element, "DANTE_MAC_ADDRESS_" + number, danteInterface.mac.data());
        vreadIPAttribute(element, "DANTE_IP_ADDRESS_" + number, danteInterface.ip.data());
        vreadIPAttribute(element, "DANTE_SUBNET_" + number, danteInterface.subnetMask.data());
        vreadIPAttribute(element, "DANTE_GATEWAY_" + number, danteInterface.gateway.data());
        vreadIPAttribute(element, "DANTE_DNS_" + number, danteInterface.dns.data());
        danteInterface.dhcp = vreadFlagAttribute(element, "DANTE_DHCP_" + number);
    }
    return true;
}

bool VDanteDeviceID::VwriteXML(juce::OutputStream& stream) const
{
    return vwriteElement(stream, elementName);
}

bool VDanteDeviceID::VwriteXMLAttribute(juce::OutputStream& stream) const
{
    if (! (VDeviceID::VwriteXMLAttribute(stream)
           && (manufacturerID == 0
               || vwriteAttribute(stream, "DANTE_MANUFACTURER_ID", static_cast<uint64_t>(manufacturerID)))
           && (modelID == 0 || vwriteAttribute(stream, "DANTE_MODEL_ID", static_cast<uint64_t>(modelID)))
           && (vendorName.isEmpty() || vwriteAttribute(stream, "DANTE_VENDOR_NAME", vendorName))
           && (productType.isEmpty() || vwriteAttribute(stream, "DANTE_PRODUCT_TYPE", productType))
           && (productVersion.isEmpty() || vwriteAttribute(stream, "DANTE_PRODUCT_VERSION", productVersion))
           && (danteModelName.isEmpty() || vwriteAttribute(stream, "DANTE_MODEL_NAME", danteModelName))
           && (softwareVersion.isEmpty() || vwriteAttribute(stream, "DANTE_SW_VERSION", softwareVersion))
           && (firmwareVersion.isEmpty() || vwriteAttribute(stream, "DANTE_FW_VERSION", firmwareVersion))
           && vwriteAttribute(stream, "DANTE_SRATE", static_cast<uint64_t>(samplingRate))
           && vwriteAttribute(stream, "DANTE_ENC", static_cast<uint64_t>(encoding))
           && vwriteAttribute(stream, "DANTE_CAP_MASK", capabilityMask)
           && (! preferredClockMaster || vwriteFlagAttribute(stream, "DANTE_CLOCK_PREFERRED_MASTER", true))
           && (! clockSlaveOnly || vwriteFlagAttribute(stream, "DANTE_CLOCK_SLAVE_ONLY", true))
           && vwriteAttribute(stream, "DANTE_NUM_IN", receiveChannelCount)
           && vwriteAttribute(stream, "DANTE_NUM_OUT", transmitChannelCount)
           && vwriteAttribute(stream, "DANTE_NUM_INTERFACE", vinterfacesInUse())))
        return false;

    for (int32_t n = 0; n < vinterfacesInUse(); ++n)
    {
        const auto& danteInterface = interfaces[static_cast<size_t>(n)];
        const auto number = juce::String(n);
        if (! (vwriteAttribute(stream, "DANTE_MAC_ADDRESS_" + number, vmacToText(danteInterface.mac.data()))
               && vwriteAttribute(stream, "DANTE_IP_ADDRESS_" + number, vipToText(danteInterface.ip.data()))
               && vwriteAttribute(stream, "DANTE_SUBNET_" + number, vipToText(danteInterface.subnetMask.data()))
               && vwriteAttribute(stream, "DANTE_GATEWAY_" + number, vipToText(danteInterface.gateway.data()))
               && vwriteAttribute(stream, "DANTE_DNS_" + number, vipToText(danteInterface.dns.data()))
               && vwriteFlagAttribute(stream, "DANTE_DHCP_" + number, danteInterface.dhcp)))
            return false;
    }

    return vwriteAttribute(stream, "DANTE_AVAIL_SRATE", vformatNumberList(availableSamplingRates))
           && vwriteAttribute(stream, "DANTE_AVAIL_ENC", vformatNumberList(availableEncodings));
}

bool VDanteDeviceID::VisEqual(const VDeviceID& other) const
{
    const auto* dante = dynamic_cast<const VDanteDeviceID*>(&other);
    if (dante == nullptr || ! VDeviceID::VisEqual(other))
        return false;
    if (receiveChannelCount != dante->receiveChannelCount || transmitChannelCount != dante->transmitChannelCount
        || interfaceCount != dante->interfaceCount)
        return false;
    if (vendorName != dante->vendorName || productType != dante->productType
        || productVersion != dante->productVersion || danteModelName != dante->danteModelName
        || softwareVersion != dante->softwareVersion || firmwareVersion != dante->firmwareVersion)
        return false;
    if (samplingRate != dante->samplingRate || encoding != dante->encoding || capabilityMask != dante->capabilityMask
        || preferredClockMaster != dante->preferredClockMaster || clockSlaveOnly != dante->clockSlaveOnly)
        return false;
    for (int32_t n = 0; n < vinterfacesInUse(); ++n)
        if (! (interfaces[static_cast<size_t>(n)] == dante->interfaces[static_cast<size_t>(n)]))
            return false;
    return true;
}

void VDanteDeviceID::VcopyFrom(const VDeviceID& other, bool keepLocalPassword)
{
    VDeviceID::VcopyFrom(other, keepLocalPassword);
    const auto* dante = dynamic_cast<const VDanteDeviceID*>(&other);
    if (dante == nullptr || dante == this)
        return;

    vendorName = dante->vendorName;
    receiveChannelCount = dante->receiveChannelCount;
    transmitChannelCount = dante->transmitChannelCount;
    interfaceCount = dante->interfaceCount;
    productType = dante->productType;
    productVersion = dante->productVersion;
    danteModelName = dante->danteModelName;
    softwareVersion = dante->softwareVersion;
    firmwareVersion = dante->firmwareVersion;
    samplingRate = dante->samplingRate;
    availableSamplingRates = dante->availableSamplingRates;
    encoding = dante->encoding;
    availableEncodings = dante->availableEncodings;
    capabilityMask = dante->capabilityMask;
    preferredClockMaster = dante->preferredClockMaster;
    clockSlaveOnly = dante->clockSlaveOnly;
    for (int32_t n = 0; n < vinterfacesInUse(); ++n)
        interfaces[static_cast<size_t>(n)] = dante->interfaces[static_cast<size_t>(n)];
}

const VDanteDeviceID::VInterface* VDanteDeviceID::vfindInterface(int32_t interfaceNumber,
                                                                 const char* operationName) const
{
    if (interfaceNumber >= 0 && interfaceNumber < interfaceCapacity)
        return &interfaces[static_cast<size_t>(interfaceNumber)];
    VDEBUG_LOG(error, juce::String("VDanteDeviceID->") + operationName + ": Invalid interface Number "
                          + juce::String(interfaceNumber));
    return nullptr;
}

VDanteDeviceID::VInterface* VDanteDeviceID::vfindInterface(int32_t interfaceNumber, const char* operationName)
{
    return const_cast<VInterface*>(std::as_const(*this).vfindInterface(interfaceNumber, operationName));
}

const uint8_t* VDanteDeviceID::VgetDanteDeviceMac(int32_t interfaceNumber) const
{
    const auto* found = vfindInterface(interfaceNumber, "VgetDanteDeviceMac");
    return found != nullptr ? found->mac.data() : nullptr;
}

const uint8_t* VDanteDeviceID::VgetDanteDeviceIP(int32_t interfaceNumber) const
{
    const auto* found = vfindInterface(interfaceNumber, "VgetDanteDeviceIP");
    return found != nullptr ? found->ip.data() : nullptr;
}

const uint8_t* VDanteDeviceID::VgetDanteDeviceSubnetMask(int32_t interfaceNumber) const
{
    const auto* found = vfindInterface(interfaceNumber, "VgetDanteDeviceSubnetMask");
    return found != nullptr ? found->subnetMask.data() : nullptr;
}

const uint8_t* VDanteDeviceID::VgetDanteDeviceGateway(int32_t interfaceNumber) const
{
    const auto* found = vfindInterface(interfaceNumber, "VgetDanteDeviceGateway");
    return found != nullptr ? found->gateway.data() : nullptr;
}

const uint8_t* VDanteDeviceID::VgetDanteDeviceDNS(int32_t interfaceNumber) const
{
    const auto* found = vfindInterface(interfaceNumber, "VgetDanteDeviceDNS");
    return found != nullptr ? found->dns.data() : nullptr;
}

bool VDanteDeviceID::VgetDanteDeviceDHCP(int32_t interfaceNumber) const
{
    const auto* found = vfindInterface(interfaceNumber, "VgetDanteDeviceDHCP");
    return found != nullptr && found->dhcp;
}

void VDanteDeviceID::VsetDanteDeviceMac(int32_t interfaceNumber, const uint8_t* macBytes)
{
    if (auto* found = vfindInterface(interfaceNumber, "VsetDanteDeviceMac"))
        vcopyBytes(found->mac, macBytes);
}

void VDanteDeviceID::VsetDanteDeviceIP(int32_t interfaceNumber, const uint8_t* addressBytes)
{
    if (auto* found = vfindInterface(interfaceNumber, "VsetDanteDeviceIP"))
        vcopyBytes(found->ip, addressBytes);
}

void VDanteDeviceID::VsetDanteDeviceSubnetMask(int32_t interfaceNumber, const uint8_t* addressBytes)
{
    if (auto* found = vfindInterface(interfaceNumber, "VsetDanteDeviceSubnetMask"))
        vcopyBytes(found->subnetMask, addressBytes);
}

void VDanteDeviceID::VsetDanteDeviceGateway(int32_t interfaceNumber, const uint8_t* addressBytes)
{
    if (auto* found = vfindInterface(interfaceNumber, "VsetDanteDeviceGateway"))
        vcopyBytes(found->gateway, addressBytes);
}

void VDanteDeviceID::VsetDanteDeviceDNS(int32_t interfaceNumber, const uint8_t* addressBytes)
{
    if (auto* found = vfindInterface(interfaceNumber, "VsetDanteDeviceDNS"))
        vcopyBytes(found->dns, addressBytes);
}

void VDanteDeviceID::VsetDanteDeviceDHCP(int32_t interfaceNumber, bool isDHCP)
{
    if (auto* found = vfindInterface(interfaceNumber, "VsetDanteDeviceDHCP"))
        found->dhcp = isDHCP;
}
