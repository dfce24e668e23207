#include "compiler/VDSPModulePreset.h"

#include "core/util/VXmlAttributes.h"
#include "core/util/VXmlEnvelope.h"

VDSPModulePreset::VDSPModulePreset() = default;
VDSPModulePreset::~VDSPModulePreset() = default;

void VDSPModulePreset::VobjectClone(VBaseObject* target, bool deep) const
{
    VBaseObject::VobjectClone(target, deep);
    if (auto* preset = dynamic_cast<VDSPModulePreset*>(target))
    {
        preset->presetID = presetID;
        preset->values = values;
    }
}

bool VDSPModulePreset::VloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    presetID = vreadIntAttribute(*element, "PRESET_ID", 0);
    values.clear();
    for (auto* child : element->getChildWithTagNameIterator("V"))
    {
        if (! child->hasAttribute("K") || ! child->hasAttribute("D"))
            continue;
        const auto key = static_cast<uint32_t>(vreadInt64Attribute(*child, "K", 0));
        values[key] = vreadIntAttribute(*child, "D", 0);
    }
    return true;
}

bool VDSPModulePreset::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    juce::ignoreUnused(full);
    if (! vwriteToStream(stream, "\n<DSP_PRESET") || ! VwriteXMLAttribute(stream, a, b)
        || ! vwriteAttribute(stream, "PRESET_ID", presetID) || ! vwriteToStream(stream, ">"))
        return false;
    for (const auto& [key, value] : values)
        if (! vwriteToStream(stream, "<V" + vformatAttribute("K", key) + vformatAttribute("D", value) + "/>"))
            return false;
    return vwriteToStream(stream, "</DSP_PRESET>");
}

bool VDSPModulePreset::VgetValue(uint32_t key, int32_t& value) const
{
    const auto found = values.find(key);
    if (found == values.end())
        return false;
    value = found->second;
    return true;
}

bool VDSPModulePreset::VsetValue(uint32_t key, int32_t value)
{
    values[key] = value;
    return true;
}

bool VDSPModulePreset::VremoveValue(uint32_t key)
{
    return values.erase(key) != 0;
}
