#include "core/definitions/VDefinitionLibraryManager.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"

#include <array>

namespace
{
using Manager = VDefinitionLibraryManager;

struct LoadStep
{
    Manager::LibraryIndex library;
    const char* resourceName;
};

// The device model, processor and I/O board libraries come before the device libraries, whose definitions
// look them up while they are read.
constexpr LoadStep vloadOrder[] = {
    { Manager::ioLibrary, "VorlanIOConf_xml" },
    { Manager::linkLibrary, "VorlanLinkConf_xml" },
    { Manager::deviceModelLibrary, "VorlanDeviceModelComponentConf_xml" },
    { Manager::deviceProcessorLibrary, "VorlanDeviceProcessorConf_xml" },
    { Manager::ioBoardLibrary, "VorlanIOBoardConf_xml" },
    { Manager::controlLibrary, "VorlanControlComponentConf_xml" },
    { Manager::containerLibrary, "VorlanContainerConf_xml" },
    { Manager::editorLibrary, "VorlanEditorConf_xml" },
    { Manager::miniPanelLibrary, "VorlanMiniPanelConf_xml" },
    { Manager::dspLibrary, "VorlanDSPComponentConf_xml" },
    { Manager::systemComponentLibrary, "VorlanSystemComponentConf_xml" },
    { Manager::castorinDeviceLibrary, "VorlanCastorinDeviceComponentConf_xml" },
    { Manager::tenoroDeviceLibrary, "VorlanTenoroDeviceComponentConf_xml" },
    { Manager::tenoroDeviceLibrary, "Vorlan3rdPartyDeviceConf_xml" },
    { Manager::thirdPartyControlLibrary, "Vorlan3rdPartyControlComponentConf_xml" },
    { Manager::genericControlLibrary, "VorlanGenericControlComponentConf_xml" },
    { Manager::genericProtocolLibrary, "VorlanGenericProtocolConf_xml" },
};

// The order in which lookups by ID and by name ask the libraries.
constexpr Manager::LibraryIndex vlookUpOrder[] = {
    Manager::dspLibrary,           Manager::tenoroDeviceLibrary,      Manager::castorinDeviceLibrary,
    Manager::systemComponentLibrary, Manager::controlLibrary,         Manager::thirdPartyControlLibrary,
    Manager::genericControlLibrary, Manager::containerLibrary,        Manager::ioLibrary,
    Manager::linkLibrary,          Manager::editorLibrary,            Manager::miniPanelLibrary,
    Manager::deviceModelLibrary,   Manager::deviceProcessorLibrary,   Manager::ioBoardLibrary,
    Manager::genericProtocolLibrary
};
} // namespace

VDefinitionLibraryManager& VDefinitionLibraryManager::VgetInstance()
{
    // Lives to the process's exit: the objects deleted by the shutdown still look their definitions up.
    static VSingletonHolder<VDefinitionLibraryManager> holder("VDefinitionLibraryManager",
                                                              VShutdownRank::processLifetime);
    return holder.VgetOrCreate([] { return std::make_unique<VDefinitionLibraryManager>(); });
}

bool VDefinitionLibraryManager::VloadAllLibraries()
{
    failedLibrary = {};
    for (const auto& step : vloadOrder)
        if (! VgetLibrary(step.library)->VloadLibraryXML(step.resourceName))
        {
            failedLibrary = step.resourceName;
            return false;
        }
    return true;
}

bool VDefinitionLibraryManager::VloadAllLibraries(const DocumentSource& source)
{
    failedLibrary = {};
    for (const auto& step : vloadOrder)
        if (! VgetLibrary(step.library)->VloadLibraryXMLText(source(step.resourceName), step.resourceName))
        {
            failedLibrary = step.resourceName;
            return false;
        }
    return true;
}

VObjectDefinition* VDefinitionLibraryManager::VgetDefinition(int32_t id) const
{
    // Every object made or read looks its definition up, and the points and links of a project (tens of
    // thousands) sit in libraries late in the order: a small cache per thread remembers recent answers for as
    // long as no library changes.
    struct CachedDefinition
    {
        const VDefinitionLibraryManager* manager = nullptr;
        uint32_t generation = 0;
        int32_t id = 0;
        VObjectDefinition* definition = nullptr;
    };
    static constexpr size_t cacheSize = 64;
    thread_local std::array<CachedDefinition, cacheSize> cache;

    const auto generation = VObjectDefinitionLibrary::VgetTablesGeneration();
    auto& cached = cache[static_cast<uint32_t>(id) % cacheSize];
    if (cached.manager == this && cached.generation == generation && cached.id == id)
        return cached.definition;

    for (const auto library : vlookUpOrder)
        if (auto* definition = VgetLibrary(library)->VgetDefinition(id))
        {
            cached = { this, generation, id, definition };
            return definition;
        }

    VDEBUG_LOG(error, "VDefinitionLibraryManager->VgetDefinition: Definition ID not found: " + juce::String(id));
    return nullptr;
}

VObjectDefinition* VDefinitionLibraryManager::VgetDefinition(const juce::String& name) const
{
    const auto nameHash = name.hashCode64();
    for (const auto library : vlookUpOrder)
        if (auto* definition = VgetLibrary(library)->VgetDefinitionByNameHash(nameHash))
            return definition;

    VDEBUG_LOG(error, "VDefinitionLibraryManager->VgetDefinition: Definition Name not found: " + name);
    return nullptr;
}

VDeviceModelDefinition* VDefinitionLibraryManager::VgetDeviceModelDefinitionByBootID(int16_t bootID) const
{
    return deviceModelDefinitions.VgetDefinitionByBootID(bootID);
}

juce::Array<VObjectDefinition*> VDefinitionLibraryManager::VgetDefinitionList(int32_t libraryIndex) const
{
    if (const auto* library = VgetLibrary(libraryIndex))
        return library->VgetDefinitionList();
    return {};
}

juce::StringArray VDefinitionLibraryManager::VgetGenericProtocolDescriptionList() const
{
    return genericProtocolDefinitions.VgetDescriptionList();
}

void VDefinitionLibraryManager::VunloadAllLibraries()
{
    for (int32_t index = 0; index < libraryCount; ++index)
        VgetLibrary(index)->VclearDefinitions();
}

VObjectDefinitionLibrary* VDefinitionLibraryManager::VgetLibrary(int32_t libraryIndex) noexcept
{
    return const_cast<VObjectDefinitionLibrary*>(std::as_const(*this).VgetLibrary(libraryIndex));
}

const VObjectDefinitionLibrary* VDefinitionLibraryManager::VgetLibrary(int32_t libraryIndex) const noexcept
{
    switch (libraryIndex)
    {
        case ioLibrary: return &ioDefinitions;
        case linkLibrary: return &linkDefinitions;
        case deviceModelLibrary: return &deviceModelDefinitions;
        case deviceProcessorLibrary: return &deviceProcessorDefinitions;
        case ioBoardLibrary: return &ioBoardDefinitions;
        case controlLibrary: return &controlDefinitions;
        case containerLibrary: return &containerDefinitions;
        case editorLibrary: return &editorDefinitions;
        case miniPanelLibrary: return &miniPanelDefinitions;
        case dspLibrary: return &dspDefinitions;
        case systemComponentLibrary: return &systemComponentDefinitions;
        case castorinDeviceLibrary: return &castorinDeviceDefinitions;
        case tenoroDeviceLibrary: return &tenoroDeviceDefinitions;
        case thirdPartyControlLibrary: return &thirdPartyControlDefinitions;
        case genericControlLibrary: return &genericControlDefinitions;
        case genericProtocolLibrary: return &genericProtocolDefinitions;
        default: return nullptr;
    }
}
