#include "compiler/VDSP3rdPartyControlList.h"

#include "core/definitions/VDSPModuleDefinition.h"
#include "core/util/VUniqueName.h"
#include "core/util/VXmlAttributes.h"
#include "core/util/VXmlEnvelope.h"

uint32_t VDSP3rdPartyControlEntry::VgetKey() const noexcept
{
    return (static_cast<uint32_t>(moduleType) << 24) | (static_cast<uint32_t>(channel) << 16)
           | (static_cast<uint32_t>(aux) << 8) | parameter;
}

void VDSP3rdPartyControlEntry::VsetKey(uint32_t key) noexcept
{
    moduleType = static_cast<uint8_t>(key >> 24);
    channel = static_cast<uint8_t>(key >> 16);
    aux = static_cast<uint8_t>(key >> 8);
    parameter = static_cast<uint8_t>(key);
}

VDSP3rdPartyControlList::VDSP3rdPartyControlList() = default;
VDSP3rdPartyControlList::~VDSP3rdPartyControlList() = default;

void VDSP3rdPartyControlList::VobjectClone(VBaseObject* target, bool deep) const
{
    VBaseObject::VobjectClone(target, deep);
    if (auto* list = dynamic_cast<VDSP3rdPartyControlList*>(target))
    {
        list->entries.clear();
        for (const auto& entry : entries)
        {
            auto copy = std::make_unique<VDSP3rdPartyControlEntry>();
            copy->name = entry->name;
            copy->VsetKey(entry->VgetKey());
            list->entries.push_back(std::move(copy));
        }
    }
}

bool VDSP3rdPartyControlList::VloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    entries.clear();
    for (auto* child : element->getChildWithTagNameIterator("ENTRY"))
    {
        auto entry = std::make_unique<VDSP3rdPartyControlEntry>();
        entry->name = vreadTextAttribute(*child, "N");
        if (! VisValidName(entry->name))
            continue;
        entry->moduleType = static_cast<uint8_t>(vreadIntAttribute(*child, "MT"));
        entry->channel = static_cast<uint8_t>(vreadIntAttribute(*child, "C"));
        entry->aux = static_cast<uint8_t>(vreadIntAttribute(*child, "A"));
        entry->parameter = static_cast<uint8_t>(vreadIntAttribute(*child, "P"));
        if (vfind(entry->VgetKey()) == nullptr)
            entries.push_back(std::move(entry));
    }
    return true;
}

bool VDSP3rdPartyControlList::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    juce::ignoreUnused(full);
    if (entries.empty())
        return true;
    if (! vwriteToStream(stream, "\n<THIRD_PARTY_CONTROL") || ! VwriteXMLAttribute(stream, a, b)
        || ! vwriteToStream(stream, ">"))
        return false;
    for (const auto& entry : entries)
        if (! vwriteToStream(stream, "<ENTRY" + vformatAttribute("N", vescapeXml(entry->name))
                                         + vformatAttribute("MT", entry->moduleType) + vformatAttribute("C", entry->channel)
                                         + vformatAttribute("A", entry->aux) + vformatAttribute("P", entry->parameter)
                                         + "/>"))
            return false;
    return vwriteToStream(stream, "</THIRD_PARTY_CONTROL>");
}

VDSP3rdPartyControlEntry* VDSP3rdPartyControlList::vfind(uint32_t key) const
{
    for (const auto& entry : entries)
        if (entry->VgetKey() == key)
            return entry.get();
    return nullptr;
}

const VDSP3rdPartyControlEntry* VDSP3rdPartyControlList::VfindEntry(uint32_t key) const
{
    return vfind(key);
}

bool VDSP3rdPartyControlList::VisValidName(const juce::String& name)
{
    if (name.isEmpty())
        return false;
    for (auto character = name.getCharPointer(); ! character.isEmpty(); ++character)
        if (const auto code = *character; code < 0x20 || (code >= 0x7F && code <= 0x9F))
            return false;
    return true;
}

bool VDSP3rdPartyControlList::vaddConfig(uint32_t key, const juce::String& name, VUniqueName& registry, uint8_t& count)
{
    if (! VisValidName(name))
        return false;
    if (auto* entry = vfind(key))
    {
        if (entry->name == name)
            return true;
        if (registry.VhasName(name))
            return false;
        registry.VremoveName(entry->name);
        registry.VaddName(name);
        entry->name = name;
        entry->filled = false;
        return true;
    }
    if (name.isEmpty() || registry.VhasName(name) || count >= maxDeviceEntries)
        return false;
    auto entry = std::make_unique<VDSP3rdPartyControlEntry>();
    entry->name = name;
    entry->VsetKey(key);
    registry.VaddName(name);
    ++count;
    entries.push_back(std::move(entry));
    return true;
}

bool VDSP3rdPartyControlList::vremoveConfig(int64_t key, VUniqueName& registry, uint8_t& count)
{
    bool removed = false;
    for (auto position = entries.begin(); position != entries.end();)
    {
        if (key == -1 || (*position)->VgetKey() == static_cast<uint32_t>(key))
        {
            registry.VremoveName((*position)->name);
            if (count > 0)
                --count;
            position = entries.erase(position);
            removed = true;
        }
        else
            ++position;
    }
    return removed;
}

bool VDSP3rdPartyControlList::VregisterNames(VUniqueName& registry) const
{
    bool all = true;
    for (const auto& entry : entries)
        all = registry.VaddName(entry->name) && all;
    return all;
}

int VDSP3rdPartyControlList::VcompareEntries(const VDSP3rdPartyControlEntry& first,
                                            const VDSP3rdPartyControlEntry& second)
{
    if (const int byDevice = first.deviceName.compare(second.deviceName); byDevice != 0)
        return byDevice;
    if (const int byModule = first.moduleName.compare(second.moduleName); byModule != 0)
        return byModule;
    if (first.channel != second.channel)
        return first.channel < second.channel ? -1 : 1;
    if (first.aux != second.aux)
        return first.aux < second.aux ? -1 : 1;
    if (first.parameter != second.parameter)
        return first.parameter < second.parameter ? -1 : 1;
    return 0;
}

void VDSP3rdPartyControlList::VcollectConfigs(juce::Array<VDSP3rdPartyControlEntry*>& list, int32_t& itemCounter,
                                              uint16_t deviceCompID, const juce::String& deviceName,
                                              uint16_t moduleCompID, const juce::String& moduleName,
                                              const VDSPModuleDefinition* definition)
{
    for (const auto& entry : entries)
    {
        entry->itemNumber = ++itemCounter;
        if (! entry->filled)
        {
            entry->filled = true;
            entry->deviceName = deviceName;
            entry->moduleName = moduleName;
            entry->deviceCompID = deviceCompID;
            entry->moduleCompID = moduleCompID;
            entry->readOnly = entry->moduleType == 1;
            entry->auxShown = definition != nullptr && definition->VisUseAux() ? entry->aux : -1;
            if (const auto* parameter = definition != nullptr
                                            ? definition->VgetParameterDefinition(static_cast<int8_t>(entry->parameter))
                                            : nullptr)
            {
                entry->parameterName = parameter->VgetName();
                entry->thirdType = parameter->VgetThirdType();
                entry->maxRaw = parameter->VgetMaxRaw();
                entry->minRaw = parameter->VgetMinRaw();
                entry->maxText = parameter->VgetValueText(entry->maxRaw);
                entry->minText = parameter->VgetValueText(entry->minRaw);
                entry->toggle = parameter->VisThirdToggle();
                entry->increment = parameter->VisThirdInc();
            }
        }
        int position = 0;
        while (position < list.size() && VcompareEntries(*list.getUnchecked(position), *entry) <= 0)
            ++position;
        list.insert(position, entry.get());
    }
}
