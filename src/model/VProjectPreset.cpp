#include "model/VProjectPreset.h"

#include "core/util/VXmlAttributes.h"

VProjectPreset::VProjectPreset() = default;
VProjectPreset::~VProjectPreset() = default;

void VProjectPreset::VobjectInitialize()
{
    name.clear();
    presetID = vnoPresetID;
    noMute = true;
    VComponent::VobjectInitialize();
}

void VProjectPreset::VobjectClone(VBaseObject* target, bool deep) const
{
    VComponent::VobjectClone(target, deep);
    if (auto* preset = dynamic_cast<VProjectPreset*>(target))
    {
        preset->name = name;
        preset->presetID = presetID;
        preset->noMute = noMute;
    }
}

bool VProjectPreset::VloadXML(const juce::XmlElement* element)
{
    return VloadXMLAttribute(element);
}

bool VProjectPreset::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VComponent::VloadXMLAttribute(element))
        return false;

    name = vreadTextAttribute(*element, "NAME");
    // A number beyond 16 bits keeps its low 16 bits, as every 16-bit attribute of the console does.
    presetID = static_cast<uint16_t>(vreadIntAttribute(*element, "ID", vnoPresetID));
    noMute = vreadFlagAttribute(*element, "NOMUTE");
    return true;
}

bool VProjectPreset::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return vwriteToStream(stream, "\n<PROJECT_PRESET") && VComponent::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, "\n</PROJECT_PRESET>");
}

bool VProjectPreset::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    if (presetID == vnoPresetID)
        return true;
    return vwriteAttribute(stream, "ID", static_cast<int32_t>(presetID)) && vwriteAttribute(stream, "NAME", name)
           && vwriteFlagAttribute(stream, "NOMUTE", noMute);
}
