#include "identities/VDSPGenericParameterID.h"

#include "core/util/VConversions.h"
#include "core/util/VNumberText.h"
#include "core/util/VXmlAttributes.h"
#include "identities/VGenericValueLookup.h"
#include "identities/VIdentityText.h"

#include <cmath>
#include <limits>

namespace
{
template <typename Value>
bool vstore(Value& field, const Value& newValue, bool& changed)
{
    changed = false;
    if (field == newValue)
        return true;
    field = newValue;
    changed = true;
    return true;
}
} // namespace

bool VDSPGenericParameterID::VloadDSPParamXMLAttribute(const juce::XmlElement& element)
{
    ip = vreadTextAttribute(element, "IP");
    periodicRead = element.getStringAttribute("PERIODIC_READ") != "FALSE";
    devicePermID = static_cast<uint16_t>(vreadIntAttribute(element, "DEVICE_PERM_ID", 0));
    // Written unsigned, so read unsigned: an id above 2^31 comes back as it was.
    protocol = vreadUnsigned32Attribute(element, "PROTOCOL");
    writeMsgID = vreadUnsigned32Attribute(element, "WRITE_MSG_ID");
    writeReplyID = vreadUnsigned32Attribute(element, "WRITE_REPLY_ID");
    readMsgID = vreadUnsigned32Attribute(element, "READ_MSG_ID");
    readReplyID = vreadUnsigned32Attribute(element, "READ_REPLY_ID");
    dspMax = vreadIntAttribute(element, "DSP_MAX", 1);
    dspMin = vreadIntAttribute(element, "DSP_MIN", 0);
    dspDecimal = vreadIntAttribute(element, "DSP_DECIMAL", 0);
    dspUnit = vreadTextAttribute(element, "DSP_UNIT");
    keyAttributes.VloadAttributeElements(element, keyAttrElementName);
    VloadDevAttrXML(element);
    return true;
}

bool VDSPGenericParameterID::VwriteXML(juce::OutputStream& stream) const
{
    return vwriteIdentityElement(stream, elementName, [this, &stream] { return VwriteXMLAttribute(stream); },
                                 [this, &stream]
                                 {
                                     return keyAttributes.VwriteAttributeElements(stream, keyAttrElementName)
                                            && VwriteDevAttrXML(stream);
                                 });
}

bool VDSPGenericParameterID::VwriteXMLAttribute(juce::OutputStream& stream) const
{
    return vwriteAttribute(stream, "IP", ip)
           && (periodicRead || vwriteFlagAttribute(stream, "PERIODIC_READ", false))
           && (devicePermID == 0 || vwriteAttribute(stream, "DEVICE_PERM_ID", devicePermID))
           && (protocol == 0 || vwriteAttribute(stream, "PROTOCOL", protocol))
           && (writeMsgID == 0 || vwriteAttribute(stream, "WRITE_MSG_ID", writeMsgID))
           && (writeReplyID == 0 || vwriteAttribute(stream, "WRITE_REPLY_ID", writeReplyID))
           && (readMsgID == 0 || vwriteAttribute(stream, "READ_MSG_ID", readMsgID))
           && (readReplyID == 0 || vwriteAttribute(stream, "READ_REPLY_ID", readReplyID))
           && (dspMax == 1 || vwriteAttribute(stream, "DSP_MAX", dspMax))
           && (dspMin == 0 || vwriteAttribute(stream, "DSP_MIN", dspMin))
           && (dspDecimal == 0 || vwriteAttribute(stream, "DSP_DECIMAL", dspDecimal))
           && (dspUnit.isEmpty() || vwriteAttribute(stream, "DSP_UNIT", dspUnit));
}

bool VDSPGenericParameterID::VisEqual(const VDSPParameterID& other) const
{
    // Through the keys themselves: two identities whose keys were never computed are not equal by that.
    return dynamic_cast<const VDSPGenericParameterID*>(&other) != nullptr && other.VgetKey64() == VgetKey64();
}

bool VDSPGenericParameterID::VisSameDevice(const VDSPParameterID& other) const
{
    const auto* same = dynamic_cast<const VDSPGenericParameterID*>(&other);
    return same != nullptr && same->ip == ip;
}

void VDSPGenericParameterID::VcopyFrom(const VDSPParameterID& other)
{
    const auto* same = dynamic_cast<const VDSPGenericParameterID*>(&other);
    if (same == nullptr || same == this)
        return;
    ip = same->ip;
    periodicRead = same->periodicRead;
    devicePermID = same->devicePermID;
    key64 = same->key64;
    key32 = same->key32;
    devicePhysicalID = same->devicePhysicalID;
    valueTable = same->valueTable;
    protocol = same->protocol;
    writeMsgID = same->writeMsgID;
    writeReplyID = same->writeReplyID;
    readMsgID = same->readMsgID;
    readReplyID = same->readReplyID;
    dspMax = same->dspMax;
    dspMin = same->dspMin;
    dspDecimal = same->dspDecimal;
    dspUnit = same->dspUnit;
    keyAttributes.VcopyAttributes(&same->keyAttributes);
    VcopyAttributes(same);
}

int64_t VDSPGenericParameterID::VmakeDevicePhysicalID(const juce::String& addressText)
{
    return static_cast<int64_t>((static_cast<uint64_t>(addressIDTag) << 32) | vtextToIPValue(addressText));
}

void VDSPGenericParameterID::VsetDevicePhysicalID(int64_t id)
{
    const auto addressValue = static_cast<uint32_t>(static_cast<uint64_t>(id));
    ip = vipValueToText(addressValue);
    devicePhysicalID = static_cast<int64_t>((static_cast<uint64_t>(addressIDTag) << 32) | addressValue);
}

int64_t VDSPGenericParameterID::VgetKey64() const
{
    if (key64 == notComputed64)
    {
        devicePhysicalID = VmakeDevicePhysicalID(ip);
        key64 = vgetParameterKey64(keyAttributes.VgetBuffer(), keyAttributes.VgetUsedLength());
    }
    return key64;
}

int64_t VDSPGenericParameterID::VcomputeKey64()
{
    key64 = notComputed64;
    return VgetKey64();
}

uint32_t VDSPGenericParameterID::VgetKey32() const
{
    if (key32 == notComputed32)
        key32 = vgetParameterKey32(keyAttributes.VgetBuffer(), keyAttributes.VgetUsedLength());
    return static_cast<uint32_t>(key32);
}

uint32_t VDSPGenericParameterID::VcomputeKey32()
{
    key32 = notComputed32;
    return VgetKey32();
}

int32_t VDSPGenericParameterID::VconvertControlToDSPValue(int32_t controlMax, int32_t controlMin,
                                                          int32_t controlValue) const
{
    int32_t deviceValue = 0;
    if (valueTable != nullptr && valueTable->VgetDSPValue(controlValue, deviceValue))
        return deviceValue;
    return vsaturateToInt32(vmapLinearRange(controlValue, controlMin, controlMax, dspMin, dspMax));
}

int32_t VDSPGenericParameterID::VconvertDSPToControlValue(int32_t controlMax, int32_t controlMin,
                                                          int32_t deviceValue) const
{
    int32_t controlValue = 0;
    if (valueTable != nullptr && valueTable->VgetUIValue(deviceValue, controlValue))
        return controlValue;
    return vsaturateToInt32(vmapLinearRange(deviceValue, dspMin, dspMax, controlMin, controlMax));
}

juce::String VDSPGenericParameterID::VgetControlTextForDSPValue(int32_t controlMax, int32_t controlMin,
                                                                int32_t deviceValue) const
{
    if (valueTable != nullptr)
    {
        juce::String text;
        return valueTable->VgetDSText(deviceValue, text) ? text : juce::String();
    }
    return juce::String(vmapLinearRange(deviceValue, dspMin, dspMax, controlMin, controlMax));
}

int32_t VDSPGenericParameterID::VconvertDisplayToDSPValue(double displayValue) const
{
    int32_t deviceValue = 0;
    if (valueTable != nullptr && valueTable->VgetDSPValueFromDisplay(displayValue, deviceValue))
        return deviceValue;
    const double scale = vdecimalScale(dspDecimal);
    return vsaturateToInt32(std::floor(displayValue * scale + 0.5));
}

double VDSPGenericParameterID::VconvertDSPToDisplayValue(int32_t value) const
{
    return value / vdecimalScale(dspDecimal);
}

juce::String VDSPGenericParameterID::VgetDSPValueText(int32_t value) const
{
    if (valueTable != nullptr)
    {
        juce::String text;
        return valueTable->VgetUIText(value, text) ? text : juce::String();
    }
    if (dspDecimal >= 1 && dspDecimal <= 3)
        return vformatFixed(value / vdecimalScale(dspDecimal), dspDecimal);
    return juce::String(value);
}

bool VDSPGenericParameterID::VsetDSPDecimal(int32_t decimals, bool& changed)
{
    changed = false;
    if (decimals != dspDecimal && decimals > 4)
        return false;
    return vstore(dspDecimal, decimals, changed);
}

bool VDSPGenericParameterID::VsetDSPMin(int32_t minimum, bool& changed)
{
    changed = false;
    if (minimum != dspMin && minimum > dspMax)
        return false;
    return vstore(dspMin, minimum, changed);
}

bool VDSPGenericParameterID::VsetDSPMax(int32_t maximum, bool& changed)
{
    changed = false;
    if (maximum != dspMax && maximum < dspMin)
        return false;
    return vstore(dspMax, maximum, changed);
}

bool VDSPGenericParameterID::VsetDSPUnit(const juce::String& unit, bool& changed)
{
    return vstore(dspUnit, unit, changed);
}

bool VDSPGenericParameterID::VsetProtocol(uint32_t protocolID, bool& changed)
{
    return vstore(protocol, protocolID, changed);
}

bool VDSPGenericParameterID::VsetWriteMsgID(uint32_t id, bool& changed)
{
    return vstore(writeMsgID, id, changed);
}

bool VDSPGenericParameterID::VsetWriteReplyID(uint32_t id, bool& changed)
{
    return vstore(writeReplyID, id, changed);
}

bool VDSPGenericParameterID::VsetReadMsgID(uint32_t id, bool& changed)
{
    return vstore(readMsgID, id, changed);
}

bool VDSPGenericParameterID::VsetReadReplyID(uint32_t id, bool& changed)
{
    return vstore(readReplyID, id, changed);
}

juce::String VDSPGenericParameterID::VgetKeyDiagnostic() const
{
    return "Parameter Key:" + juce::String(VgetKey64()) + " Parameter Other Value:"
           + juce::String(static_cast<int32_t>(VgetKey32()));
}

void VDSPGenericParameterID::VclearAttributes()
{
    keyAttributes.VclearDevAttr();
    VclearDevAttr();
}

int32_t vroundToInt(double x) noexcept
{
    if (std::isnan(x))
        return 0;
    const double rounded = std::floor(x + 0.5);
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

juce::String vintToText(int32_t value)
{
    return juce::String(value);
}
