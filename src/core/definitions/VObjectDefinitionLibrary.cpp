#include "core/definitions/VObjectDefinitionLibrary.h"

#include "core/log/VDebugLog.h"
#include "core/resources/VNamedResource.h"
#include "core/util/VDocumentTextParser.h"

#include <atomic>
#include <cstring>

namespace
{
std::atomic<uint32_t> vtablesGeneration { 1 };

void vtablesChanged() noexcept
{
    // 0 is never a generation: a cache entry that was never filled holds it.
    if (vtablesGeneration.fetch_add(1) + 1 == 0)
        vtablesGeneration.fetch_add(1);
}
} // namespace

uint32_t VObjectDefinitionLibrary::VgetTablesGeneration() noexcept
{
    return vtablesGeneration.load(std::memory_order_acquire);
}

VObjectDefinitionLibrary::~VObjectDefinitionLibrary()
{
    vtablesChanged();
    // Not VclearDefinitions: a subclass's override would run after its own members are gone.
    for (juce::HashMap<int32_t, VObjectDefinition*>::Iterator entry(definitionsByID); entry.next();)
        delete entry.getValue();
}

void VObjectDefinitionLibrary::VclearDefinitions()
{
    vtablesChanged();
    definitionsByName.clear();
    for (juce::HashMap<int32_t, VObjectDefinition*>::Iterator entry(definitionsByID); entry.next();)
        delete entry.getValue();
    definitionsByID.clear();
}

bool VObjectDefinitionLibrary::VloadLibraryXML(const juce::String& resourceName)
{
    // The resource's bytes go to the reader as they are, never copied into a text first: the start-up reads
    // every embedded document this way.
    int32_t size = 0;
    const char* bytes = vgetNamedResource(resourceName.toRawUTF8(), size);
    const size_t length = bytes != nullptr ? ::strnlen(bytes, static_cast<size_t>(juce::jmax(0, size))) : 0;
    juce::String reason;
    const auto root = vparseDocumentBytes(bytes, length, &reason);
    return vloadLibraryDocument(root.get(), reason, resourceName);
}

juce::String VObjectDefinitionLibrary::VreadResourceText(const juce::String& resourceName)
{
    int32_t size = 0;
    const char* bytes = vgetNamedResource(resourceName.toRawUTF8(), size);
    return bytes != nullptr ? juce::String::fromUTF8(bytes) : juce::String();
}

bool VObjectDefinitionLibrary::VloadLibraryXMLText(const juce::String& documentText, const juce::String& sourceName)
{
    juce::String reason;
    const auto root = vparseDocumentText(documentText, &reason);
    return vloadLibraryDocument(root.get(), reason, sourceName);
}

bool VObjectDefinitionLibrary::vloadLibraryDocument(const juce::XmlElement* root, const juce::String& reason,
                                                    const juce::String& sourceName)
{
    if (root == nullptr)
    {
        VDEBUG_LOG(error, "VObjectDeifnitionLibrary->VloadLibraryXML: Cannot Parse XML from resource:"
                          + sourceName + " *** Error : " + reason);
        return false;
    }

    if (root->getTagName() != "VORLAN")
    {
        VDEBUG_LOG(error, "VObjectDeifnitionLibrary->VloadLibraryXML: Empty library, no definition found" + sourceName);
        return true;
    }

    for (const auto* library : root->getChildIterator())
    {
        if (library->getTagName() != "LIBRARY")
            continue;
        for (const auto* definition : library->getChildIterator())
            if (definition->getTagName() == "DEFINITION" && ! vloadComponentDefinition(*definition))
                return false;
    }
    return true;
}

bool VObjectDefinitionLibrary::vreadDefinition(std::unique_ptr<VObjectDefinition> definition,
                                               const juce::XmlElement& element, VObjectDefinition*& entered)
{
    entered = nullptr;
    if (definition->VloadXML(&element) == 0)
        return false;

    if (vaddDefinition(definition.get()))
        entered = definition.release();
    // Otherwise the duplicate goes with the unique_ptr, and no table keeps a pointer to it.
    return true;
}

bool VObjectDefinitionLibrary::vaddDefinition(VObjectDefinition* definition)
{
    if (definition == nullptr)
        return false;

    if (definitionsByID.contains(definition->VgetID()))
    {
        VDEBUG_LOG(error, "VObjectDefinitionLibrary::vaddDefinition: try to add in duplicate definition id="
                          + juce::String(definition->VgetID()));
        return false;
    }
    definitionsByID.set(definition->VgetID(), definition);
    vtablesChanged();

    const auto nameHash = definition->VgetName().hashCode64();
    if (definitionsByName.contains(nameHash))
    {
        VDEBUG_LOG(error, "VObjectDefinitionLibrary::vaddDefinition: try to add in duplicate definition name="
                          + definition->VgetName());
    }
    else
    {
        definitionsByName.set(nameHash, definition);
    }
    return true;
}

VObjectDefinition* VObjectDefinitionLibrary::VgetDefinition(int32_t id) const
{
    return definitionsByID[id];
}

VObjectDefinition* VObjectDefinitionLibrary::VgetDefinition(const juce::String& name) const
{
    return VgetDefinitionByNameHash(name.hashCode64());
}

VObjectDefinition* VObjectDefinitionLibrary::VgetDefinitionByNameHash(juce::int64 nameHash) const
{
    return definitionsByName[nameHash];
}

juce::Array<VObjectDefinition*> VObjectDefinitionLibrary::VgetDefinitionList() const
{
    juce::Array<VObjectDefinition*> list;
    for (juce::HashMap<int32_t, VObjectDefinition*>::Iterator entry(definitionsByID); entry.next();)
        list.add(entry.getValue());
    return list;
}

juce::StringArray VObjectDefinitionLibrary::VgetDescriptionList() const
{
    juce::StringArray descriptions;
    for (juce::HashMap<int32_t, VObjectDefinition*>::Iterator entry(definitionsByID); entry.next();)
        descriptions.add(entry.getValue()->VgetDesc());
    return descriptions;
}
