#include "identities/VDSPModuleKey.h"

#include "core/util/VXmlAttributes.h"
#include "identities/VIdentityText.h"

void VDSPModuleKey::VcopyFrom(const VDSPModuleKey* other)
{
    if (other == nullptr)
        return;
    VcopyIDsFrom(other);
    moduleName = other->moduleName;
}

void VDSPModuleKey::VcopyIDsFrom(const VDSPModuleKey* other)
{
    if (other == nullptr)
        return;
    devicePhysicalID = other->devicePhysicalID;
    devicePermID = other->devicePermID;
    moduleID = other->moduleID;
}

bool VDSPModuleKey::VisSameModuleName(const VDSPModuleKey* other) const
{
    return other != nullptr && moduleName.isNotEmpty() && other->moduleName.isNotEmpty()
           && moduleName == other->moduleName;
}

bool VDSPModuleKey::VisSameModuleID(const VDSPModuleKey* other) const
{
    return other != nullptr && moduleID == other->moduleID;
}

bool VDSPModuleKey::VisSameDevice(const VDSPModuleKey* other) const
{
    return other != nullptr && devicePhysicalID == other->devicePhysicalID && devicePermID == other->devicePermID;
}

bool VDSPModuleKey::VisEqual(const VDSPModuleKey* other) const
{
    return VisSameModuleName(other) && VisSameDevice(other) && moduleID == other->moduleID;
}

void VDSPModuleKey::VsetModuleNameFromBytes(const uint8_t* bytes)
{
    if (bytes == nullptr)
        return;
    size_t length = 0;
    while (bytes[length] != 0)
        ++length;
    if (length > 8)
    {
        length = 0;
        while (length < 8 && bytes[length] != 0 && bytes[length] != 0xFF)
            ++length;
    }
    // The bytes as they stand: UTF-8 when they are, else one character per byte (a name filled up with 0xFF).
    const auto* text = reinterpret_cast<const char*>(bytes);
    if (juce::CharPointer_UTF8::isValidString(text, static_cast<int>(length)))
    {
        moduleName = juce::String::fromUTF8(text, static_cast<int>(length));
        return;
    }
    moduleName.clear();
    for (size_t index = 0; index < length; ++index)
        moduleName += juce::String::charToString(static_cast<juce::juce_wchar>(bytes[index]));
}

bool VDSPModuleKey::VwriteXMLAttribute(juce::OutputStream& stream) const
{
    return vwriteAttribute(stream, "MN", moduleName)
           && (moduleID == 0 || vwriteAttribute(stream, "MID", moduleID))
           && (devicePhysicalID == 0
               || vwriteAttribute(stream, "DEVICE_PHYSICAL_ID", static_cast<uint64_t>(devicePhysicalID)))
           && (devicePermID == 0 || vwriteAttribute(stream, "DEVICE_PERM_ID", devicePermID));
}

bool VDSPModuleKey::VloadXMLAttribute(const juce::XmlElement& element)
{
    const auto olderName = element.getStringAttribute("MOD_DEF_NAME");
    if (olderName.isNotEmpty())
    {
        moduleName = olderName;
        moduleID = static_cast<uint16_t>(vreadIntAttribute(element, "MOD_ID", 0));
        devicePhysicalID = 0;
        devicePermID = static_cast<uint16_t>(vreadIntAttribute(element, "DEV_ID", 0));
        return true;
    }
    moduleName = vreadTextAttribute(element, "MN");
    moduleID = static_cast<uint16_t>(vreadIntAttribute(element, "MID", 0));
    devicePhysicalID = static_cast<int64_t>(vreadUnsigned64Attribute(element, "DEVICE_PHYSICAL_ID"));
    devicePermID = static_cast<uint16_t>(vreadIntAttribute(element, "DEVICE_PERM_ID", 0));
    return true;
}
