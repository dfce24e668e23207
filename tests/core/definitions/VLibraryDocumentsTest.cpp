#include "core/definitions/VCastorinDeviceDefinition.h"
#include "core/definitions/VDSPModuleDefinition.h"
#include "core/definitions/VDSPResourceTally.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VDeviceModelDefinition.h"
#include "core/definitions/VDeviceProcessorDefinition.h"
#include "core/definitions/VIOBoardDefinition.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/object/VObjectTypeTable.h"
#include "core/resources/VNamedResource.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VXmlAttributes.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <vector>

// The embedded library documents as the console reads them at start-up: through the resource table and the
// library manager. These tests guard the data: a broken edit of a document fails here.

namespace
{
using Manager = VDefinitionLibraryManager;

// The protocol definition class belongs to the network subsystem, which this program does not link. The
// stand-in reads the base fields, which are all that the library and these tests look at.
class VBaseFieldsProtocolDefinition : public VObjectDefinition
{
};

std::unique_ptr<VObjectDefinition> vmakeBaseFieldsProtocol()
{
    return std::make_unique<VBaseFieldsProtocolDefinition>();
}

struct IdSpan
{
    int32_t first;
    int32_t last;
};

struct DocumentRow
{
    const char* resourceName;
    Manager::LibraryIndex library;
    int definitionCount;
    std::vector<IdSpan> ids;
};

// The 17 documents in the start-up load order, with what each must hold.
const std::vector<DocumentRow>& vdocumentRows()
{
    static const std::vector<DocumentRow> rows = {
        { "VorlanIOConf_xml", Manager::ioLibrary, 17, { { 80000, 80002 }, { 280000, 280013 } } },
        { "VorlanLinkConf_xml", Manager::linkLibrary, 17, { { 90000, 90002 }, { 290000, 290013 } } },
        { "VorlanDeviceModelComponentConf_xml", Manager::deviceModelLibrary, 66,
          { { 240000, 240033 }, { 243000, 243019 }, { 245000, 245001 }, { 320000, 320009 } } },
        { "VorlanDeviceProcessorConf_xml", Manager::deviceProcessorLibrary, 9, { { 610000, 610008 } } },
        { "VorlanIOBoardConf_xml", Manager::ioBoardLibrary, 125,
          { { 600000, 600029 }, { 600100, 600116 }, { 601000, 601077 } } },
        { "VorlanControlComponentConf_xml", Manager::controlLibrary, 34,
          { { 112000, 112021 }, { 112100, 112105 }, { 113000, 113002 }, { 114000, 114001 }, { 120000, 120000 } } },
        { "VorlanContainerConf_xml", Manager::containerLibrary, 32,
          { { 78100, 78101 }, { 130000, 130021 }, { 215000, 215000 }, { 230000, 230003 }, { 231000, 231002 } } },
        { "VorlanEditorConf_xml", Manager::editorLibrary, 17, { { 220000, 220016 } } },
        { "VorlanMiniPanelConf_xml", Manager::miniPanelLibrary, 6, { { 210000, 210005 } } },
        { "VorlanDSPComponentConf_xml", Manager::dspLibrary, 102, { { 1, 1006 }, { 65528, 65534 }, { 66000, 66000 } } },
        { "VorlanSystemComponentConf_xml", Manager::systemComponentLibrary, 72,
          { { 70000, 70020 }, { 75000, 77004 }, { 78000, 78000 } } },
        { "VorlanCastorinDeviceComponentConf_xml", Manager::castorinDeviceLibrary, 174, { { 200000, 200198 } } },
        { "VorlanTenoroDeviceComponentConf_xml", Manager::tenoroDeviceLibrary, 184, { { 700000, 702000 } } },
        { "Vorlan3rdPartyDeviceConf_xml", Manager::tenoroDeviceLibrary, 202, { { 900001, 1002000 } } },
        { "Vorlan3rdPartyControlComponentConf_xml", Manager::thirdPartyControlLibrary, 4, { { 115000, 115003 } } },
        { "VorlanGenericControlComponentConf_xml", Manager::genericControlLibrary, 5, { { 116000, 116004 } } },
        { "VorlanGenericProtocolConf_xml", Manager::genericProtocolLibrary, 10, { { 2000000, 2000010 } } },
    };
    return rows;
}

bool vcontains(const std::vector<IdSpan>& spans, int32_t id)
{
    return std::any_of(spans.begin(), spans.end(), [id](const IdSpan& span) { return span.first <= id && id <= span.last; });
}

/** The embedded document of that name, parsed as the libraries parse it; null (and a failed expectation) when
    the resource is missing, lacks its terminating zero or does not parse. */
std::unique_ptr<juce::XmlElement> vparseResource(const char* resourceName)
{
    int32_t size = 0;
    const char* bytes = vgetNamedResource(resourceName, size);
    EXPECT_NE(bytes, nullptr) << resourceName;
    if (bytes == nullptr)
        return nullptr;
    EXPECT_GT(size, 0) << resourceName;
    EXPECT_EQ(bytes[size], '\0') << resourceName;

    juce::String reason;
    auto root = vparseDocumentText(juce::String::fromUTF8(bytes, size), &reason);
    EXPECT_NE(root, nullptr) << resourceName << ": " << reason;
    return root;
}

/** The DEFINITION elements of a parsed library document, in document order. */
std::vector<const juce::XmlElement*> vdefinitionElements(const juce::XmlElement& root)
{
    std::vector<const juce::XmlElement*> definitions;
    for (const auto* library : root.getChildWithTagNameIterator("LIBRARY"))
        for (const auto* definition : library->getChildWithTagNameIterator("DEFINITION"))
            definitions.push_back(definition);
    return definitions;
}

/** The names in a SUPPORTED_MODEL or EXCLUDED_MODEL text, "(A)(B)" giving A and B; false when the text holds
    anything besides such tokens. */
bool vsplitModelTokens(const juce::String& text, juce::StringArray& names)
{
    names.clear();
    auto rest = text;
    while (rest.isNotEmpty())
    {
        const auto close = rest.indexOfChar(')');
        if (! rest.startsWithChar('(') || close < 1 || rest.substring(1, close).containsAnyOf("()"))
            return false;
        names.add(rest.substring(1, close));
        rest = rest.substring(close + 1);
    }
    return true;
}

template <typename Definition>
std::vector<const Definition*> vdefinitionsOf(int32_t libraryIndex)
{
    std::vector<const Definition*> definitions;
    for (const auto* definition : VDefinitionLibraryManager::VgetInstance().VgetDefinitionList(libraryIndex))
    {
        const auto* typed = dynamic_cast<const Definition*>(definition);
        EXPECT_NE(typed, nullptr) << "library " << libraryIndex << " ID " << definition->VgetID();
        if (typed != nullptr)
            definitions.push_back(typed);
    }
    return definitions;
}

juce::String vdescribe(const VObjectDefinition& definition)
{
    return juce::String(definition.VgetID()) + " " + definition.VgetName();
}

class VLibraryDocumentsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(vmakeBaseFieldsProtocol);
        manager().VunloadAllLibraries();
        if (manager().VloadAllLibraries())
            return;

        // Read them again one by one to name the document that failed.
        manager().VunloadAllLibraries();
        for (const auto& row : vdocumentRows())
        {
            if (! manager().VgetLibrary(row.library)->VloadLibraryXML(row.resourceName))
            {
                failedDocument = row.resourceName;
                break;
            }
        }
        if (failedDocument.isEmpty())
            failedDocument = "(none when read one by one)";
    }

    static void TearDownTestSuite()
    {
        manager().VunloadAllLibraries();
        VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(nullptr);
    }

    void SetUp() override { ASSERT_TRUE(failedDocument.isEmpty()) << "the load failed at " << failedDocument; }

    static VDefinitionLibraryManager& manager() { return VDefinitionLibraryManager::VgetInstance(); }

    static const VObjectDefinitionLibrary& library(int32_t libraryIndex) { return *manager().VgetLibrary(libraryIndex); }

    static const VIOBoardDefinition* board(const juce::String& name)
    {
        return dynamic_cast<const VIOBoardDefinition*>(library(Manager::ioBoardLibrary).VgetDefinition(name));
    }

    static const VDSPModuleDefinition* module(int32_t id)
    {
        return dynamic_cast<const VDSPModuleDefinition*>(library(Manager::dspLibrary).VgetDefinition(id));
    }

    static inline juce::String failedDocument;
};
} // namespace

TEST_F(VLibraryDocumentsTest, AllSeventeenDocumentsLoadWithTheirCountsOfDefinitionsInTheirIdRanges)
{
    std::map<int32_t, int> elementsPerLibrary;
    for (const auto& row : vdocumentRows())
    {
        SCOPED_TRACE(row.resourceName);
        const auto root = vparseResource(row.resourceName);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getTagName(), "VORLAN");

        const auto elements = vdefinitionElements(*root);
        EXPECT_EQ(static_cast<int>(elements.size()), row.definitionCount);
        elementsPerLibrary[row.library] += static_cast<int>(elements.size());
        for (const auto* element : elements)
        {
            const auto id = vreadIntAttribute(*element, "ID");
            EXPECT_TRUE(vcontains(row.ids, id)) << "ID " << id << " lies outside the library's ranges";
            EXPECT_NE(library(row.library).VgetDefinition(id), nullptr) << "ID " << id << " was not read";
        }
    }

    // A library that holds fewer definitions than its documents have elements refused a repeated ID.
    for (const auto& [libraryIndex, elementCount] : elementsPerLibrary)
        EXPECT_EQ(manager().VgetDefinitionList(libraryIndex).size(), elementCount) << "library " << libraryIndex;
}

TEST_F(VLibraryDocumentsTest, NoLibraryHoldsANameOrABootIdTwice)
{
    for (int32_t libraryIndex = 0; libraryIndex < Manager::libraryCount; ++libraryIndex)
    {
        for (const auto* definition : manager().VgetDefinitionList(libraryIndex))
        {
            EXPECT_TRUE(definition->VgetName().isNotEmpty()) << "library " << libraryIndex << " ID "
                                                               << definition->VgetID();
            // A repeated NAME leaves the later definition out of the name table.
            EXPECT_EQ(library(libraryIndex).VgetDefinition(definition->VgetName()), definition)
                << "library " << libraryIndex << ": " << vdescribe(*definition);
        }
    }

    for (const auto* model : vdefinitionsOf<VDeviceModelDefinition>(Manager::deviceModelLibrary))
    {
        EXPECT_NE(model->VgetBootID(), 0) << vdescribe(*model);
        EXPECT_EQ(manager().VgetDeviceModelDefinitionByBootID(static_cast<int16_t>(model->VgetBootID())), model)
            << vdescribe(*model) << " shares its BOOT_ID";
    }
}

TEST_F(VLibraryDocumentsTest, LookupsThroughTheManagerFindEveryDefinitionOfItsOwnLibrary)
{
    // A name lookup asks every library, so a NAME that two libraries hold finds only one of them. The only
    // shared NAMEs are those of four device models named after their current-line device, which a name
    // lookup finds.
    int sharedModelNames = 0;
    for (int32_t libraryIndex = 0; libraryIndex < Manager::libraryCount; ++libraryIndex)
    {
        for (const auto* definition : manager().VgetDefinitionList(libraryIndex))
        {
            EXPECT_EQ(manager().VgetDefinition(definition->VgetID()), definition)
                << "library " << libraryIndex << ": the ID of " << vdescribe(*definition) << " is taken";

            const auto* byName = manager().VgetDefinition(definition->VgetName());
            if (byName == definition)
                continue;
            if (libraryIndex == Manager::deviceModelLibrary)
            {
                ++sharedModelNames;
                EXPECT_NE(dynamic_cast<const VTenoroDeviceDefinition*>(byName), nullptr) << vdescribe(*definition);
                continue;
            }
            ADD_FAILURE() << "library " << libraryIndex << ": the NAME of " << vdescribe(*definition)
                          << " is taken by " << (byName != nullptr ? vdescribe(*byName) : juce::String("nothing"));
        }
    }
    EXPECT_EQ(sharedModelNames, 4);
}

TEST_F(VLibraryDocumentsTest, CurrentLineDevicesNameAProcessorBoardsAndAProtocolThatExist)
{
    const auto devices = vdefinitionsOf<VTenoroDeviceDefinition>(Manager::tenoroDeviceLibrary);
    EXPECT_EQ(devices.size(), 184u + 202u);
    for (const auto* device : devices)
    {
        SCOPED_TRACE(vdescribe(*device).toStdString());
        EXPECT_NE(device->VgetDeviceProcessorDefinition(), nullptr)
            << "DEVICE_PROCESSOR " << device->VgetDeviceProcessorName();

        const auto* master = board(device->VgetMasterIOCard());
        EXPECT_TRUE(master != nullptr && master->VisMaster()) << "MASTER_IO_CARD " << device->VgetMasterIOCard();

        for (int32_t slot = 0; slot < VTenoroDeviceDefinition::slotCount; ++slot)
        {
            const auto& names = device->VgetSlotCardNames(slot);
            for (int index = 0; index < names.size(); ++index)
            {
                // Only the first option, the slot's fixed card, may be empty ("no card"); an empty option
                // further on comes from a doubled blank in a card list and would be offered as "None".
                if (index == 0 && names[index].isEmpty())
                    continue;
                const auto* card = board(names[index]);
                EXPECT_TRUE(card != nullptr && ! card->VisMaster())
                    << "slot " << slot << " offers \"" << names[index] << "\"";
                if (card != nullptr)
                {
                    EXPECT_EQ(device->VgetSlotCardDescriptions(slot)[index], card->VgetDesc()) << names[index];
                }
            }
        }

        const auto& danteCards = device->VgetDanteOptionNames();
        for (int index = 1; index < danteCards.size(); ++index)
        {
            const auto* card = board(danteCards[index]);
            EXPECT_TRUE(card != nullptr && (card->VgetIOCount(3, 2, 0) > 0 || card->VgetIOCount(3, 2, 1) > 0))
                << "DANTE_TYPE offers \"" << danteCards[index] << "\", which is no network audio card";
            if (card != nullptr)
            {
                EXPECT_EQ(device->VgetDanteOptionDescriptions()[index], card->VgetDesc()) << danteCards[index];
            }
        }

        if (device->VgetControlProtocol() != vnoDefinitionID)
        {
            EXPECT_NE(library(Manager::genericProtocolLibrary).VgetDefinition(device->VgetControlProtocol()), nullptr)
                << "CONTROL_PROTOCOL " << device->VgetControlProtocol();
        }
    }
}

TEST_F(VLibraryDocumentsTest, EveryDeviceFindsItsDeviceModelByBootId)
{
    std::vector<const VDeviceDefinitionFields*> devices;
    std::vector<juce::String> names;
    for (const auto* device : vdefinitionsOf<VTenoroDeviceDefinition>(Manager::tenoroDeviceLibrary))
    {
        devices.push_back(device);
        names.push_back(vdescribe(*device));
    }
    for (const auto* device : vdefinitionsOf<VCastorinDeviceDefinition>(Manager::castorinDeviceLibrary))
    {
        devices.push_back(device);
        names.push_back(vdescribe(*device));
    }

    for (size_t index = 0; index < devices.size(); ++index)
    {
        EXPECT_NE(devices[index]->VgetBootID(), 0) << names[index];
        EXPECT_NE(devices[index]->VgetDeviceModelDefinition(), nullptr)
            << names[index] << ": BOOT_ID " << juce::String::toHexString(devices[index]->VgetBootID());
    }
}

TEST_F(VLibraryDocumentsTest, DeviceModelsNameDevicesProxiesAndViewsThatExist)
{
    for (const auto* model : vdefinitionsOf<VDeviceModelDefinition>(Manager::deviceModelLibrary))
    {
        SCOPED_TRACE(vdescribe(*model).toStdString());
        for (const auto& name : model->VgetModelTypeNames())
            EXPECT_TRUE(library(Manager::tenoroDeviceLibrary).VgetDefinition(name) != nullptr
                        || library(Manager::castorinDeviceLibrary).VgetDefinition(name) != nullptr)
                << "model name " << name << " names no device";

        // The physical device kinds carry neither a proxy nor a view.
        if (model->VgetProxyID() != 0)
        {
            EXPECT_TRUE(model->VgetProxyID() >= 300000 && model->VgetProxyID() <= 300010) << model->VgetProxyID();
            EXPECT_EQ(vlookUpObjectType(model->VgetProxyID()).kind, VObjectTypeKind::buildsClass);
        }
        if (model->VgetNetworkViewGUIObjectID() != 0)
        {
            // A network-view card, never a project-view block of the same family.
            const auto card = model->VgetNetworkViewGUIObjectID();
            EXPECT_TRUE(card >= 410000 && card <= 410010) << card;
            EXPECT_EQ(vlookUpObjectType(card).kind, VObjectTypeKind::buildsClass) << card;
        }
    }
}

TEST_F(VLibraryDocumentsTest, HardwareSystemAndCpuModulesOfProcessorsAndLegacyDevicesExist)
{
    const auto root = vparseResource("VorlanDeviceProcessorConf_xml");
    ASSERT_NE(root, nullptr);
    for (const auto* element : vdefinitionElements(*root))
    {
        for (const auto* attribute : { "HW_MOD_DEF", "SYS_MOD_DEF", "CPU_MOD_DEF" })
        {
            if (const auto moduleID = vreadIntAttribute(*element, attribute); moduleID != 0)
            {
                EXPECT_NE(module(moduleID), nullptr)
                    << element->getStringAttribute("NAME") << ": " << attribute << " " << moduleID;
            }
        }
    }

    // The legacy definition keeps these module IDs in 16 bits, where 65528 to 65531 read as negative numbers.
    for (const auto* device : vdefinitionsOf<VCastorinDeviceDefinition>(Manager::castorinDeviceLibrary))
    {
        for (const auto moduleID : { device->VgetHWModDef(), device->VgetSysModDef(), device->VgetCPUModDef() })
        {
            if (moduleID != 0)
            {
                EXPECT_NE(module(static_cast<uint16_t>(moduleID)), nullptr)
                    << vdescribe(*device) << ": module " << static_cast<uint16_t>(moduleID);
            }
        }
    }
}

TEST_F(VLibraryDocumentsTest, ModuleModelListsNameModelsOfExistingDevices)
{
    std::set<juce::String> physicalModels;
    for (const auto* device : vdefinitionsOf<VTenoroDeviceDefinition>(Manager::tenoroDeviceLibrary))
        physicalModels.insert(device->VgetPhysicalModel());
    for (const auto* device : vdefinitionsOf<VCastorinDeviceDefinition>(Manager::castorinDeviceLibrary))
        physicalModels.insert(device->VgetPhysicalModel());

    for (const auto* dspModule : vdefinitionsOf<VDSPModuleDefinition>(Manager::dspLibrary))
    {
        for (const auto* list : { &dspModule->VgetSupportedModel(), &dspModule->VgetExcludedModel() })
        {
            juce::StringArray models;
            EXPECT_TRUE(vsplitModelTokens(*list, models)) << vdescribe(*dspModule) << ": \"" << *list << "\"";
            for (const auto& model : models)
            {
                EXPECT_TRUE(model.isNotEmpty() && physicalModels.count(model) == 1)
                    << vdescribe(*dspModule) << " names the model \"" << model << "\"";
            }
        }
    }
}

TEST_F(VLibraryDocumentsTest, EveryIdTheFactoryBuildsFromADefinitionHasOne)
{
    // Proxies and views are made for devices and models, not from definitions of their own. The factory
    // builds every legacy device id and every id from 950000 on as a whole range, of which the libraries
    // define some ids only.
    const auto madeFromADefinition = [](const VObjectTypeRange& range) {
        const auto inside = [&range](int32_t first, int32_t last) { return range.first >= first && range.last <= last; };
        return ! inside(300000, 310003) && ! inside(400000, 420003) && ! inside(500000, 501317)
               && ! inside(200000, 200198) && ! inside(950000, 1999999);
    };
    // Module ids the factory builds that the module library does not define, and the one id of the
    // current-line device ranges that the device library leaves out.
    const std::set<int32_t> withoutDefinition = { 2, 8, 22, 23, 24, 25, 26, 33, 53, 54, 56, 57, 520, 521, 700270 };

    int checked = 0;
    for (const auto& range : vgetObjectTypeRanges())
    {
        if (range.entry.kind != VObjectTypeKind::buildsClass || ! madeFromADefinition(range))
            continue;
        for (int32_t id = range.first; id <= range.last; ++id)
        {
            if (withoutDefinition.count(id) != 0)
            {
                EXPECT_EQ(manager().VgetDefinition(id), nullptr) << id << " is defined now: take it off the list";
                continue;
            }
            EXPECT_NE(manager().VgetDefinition(id), nullptr) << "the factory builds " << id;
            ++checked;
        }
    }
    EXPECT_GT(checked, 600);
}

TEST_F(VLibraryDocumentsTest, EveryPlaceableDefinitionIsAnIdTheFactoryBuilds)
{
    for (const auto libraryIndex : { Manager::ioLibrary, Manager::linkLibrary, Manager::ioBoardLibrary,
                                     Manager::miniPanelLibrary, Manager::dspLibrary, Manager::systemComponentLibrary,
                                     Manager::castorinDeviceLibrary, Manager::tenoroDeviceLibrary,
                                     Manager::thirdPartyControlLibrary, Manager::genericControlLibrary })
        for (const auto* definition : manager().VgetDefinitionList(libraryIndex))
            EXPECT_EQ(vlookUpObjectType(definition->VgetID()).kind, VObjectTypeKind::buildsClass)
                << "library " << libraryIndex << ": " << vdescribe(*definition);
}

TEST_F(VLibraryDocumentsTest, EveryParameterDefaultLiesInItsRangeAndOnItsStep)
{
    int parameterCount = 0;
    for (const auto* dspModule : vdefinitionsOf<VDSPModuleDefinition>(Manager::dspLibrary))
    {
        for (const auto parameterID : dspModule->VgetParameterIDList())
        {
            const auto* parameter = dspModule->VgetParameterDefinition(parameterID);
            ASSERT_NE(parameter, nullptr);
            ++parameterCount;
            SCOPED_TRACE((vdescribe(*dspModule) + " parameter " + vdescribe(*parameter)).toStdString());

            const auto step = parameter->VgetStep(std::numeric_limits<int32_t>::max());
            const auto minimum = parameter->VgetMinRaw();
            const auto maximum = parameter->VgetMaxRaw();
            const auto defaultValue = parameter->VgetDefault();
            ASSERT_GE(step, 1);
            EXPECT_LE(minimum, maximum);
            EXPECT_TRUE(minimum <= defaultValue && defaultValue <= maximum)
                << defaultValue << " outside " << minimum << " to " << maximum;
            EXPECT_EQ(defaultValue % step, 0) << defaultValue << " with step " << step;
            // The grid the controls snap to starts at the minimum.
            EXPECT_EQ((static_cast<int64_t>(defaultValue) - minimum) % step, 0)
                << defaultValue << " off the grid from " << minimum << " in steps of " << step;
        }
    }
    // A parameter dropped for a repeated or negative ID is missing here.
    EXPECT_EQ(parameterCount, 409);
}

TEST_F(VLibraryDocumentsTest, EveryModuleCostsProcessingForEachOfItsChannelAndBandChoices)
{
    for (const auto* dspModule : vdefinitionsOf<VDSPModuleDefinition>(Manager::dspLibrary))
    {
        std::set<int32_t> channelChoices = { 1 };
        for (const auto count : dspModule->VgetInputCountChoices())
            channelChoices.insert(count);
        for (const auto count : dspModule->VgetOutputCountChoices())
            channelChoices.insert(count);
        auto bandChoices = dspModule->VgetFrequencyList();
        if (bandChoices.isEmpty())
            bandChoices.add(1);

        for (const auto channels : channelChoices)
        {
            for (const auto bands : bandChoices)
            {
                const auto cost = dspModule->VgetCost(channels * bands);
                EXPECT_GT(cost.mips, 0) << vdescribe(*dspModule) << ", " << channels << " channels, " << bands << " bands";
                EXPECT_TRUE(cost.dataMemory >= 0 && cost.programMemory >= 0 && cost.externalMemory >= 0)
                    << vdescribe(*dspModule) << ", " << channels << " channels, " << bands << " bands";
            }
        }
    }
}

TEST_F(VLibraryDocumentsTest, RealisticDesignFitsAMidSizeProcessorAndAnOversizedOneDoesNot)
{
    std::vector<const VDeviceProcessorDefinition*> processors;
    for (const auto* processor : vdefinitionsOf<VDeviceProcessorDefinition>(Manager::deviceProcessorLibrary))
        if (processor->VgetMaxMIPS() > 0)
            processors.push_back(processor);
    ASSERT_EQ(processors.size(), 8u);
    std::sort(processors.begin(), processors.end(),
              [](const auto* a, const auto* b) { return a->VgetMaxMIPS() < b->VgetMaxMIPS(); });
    const auto& midSize = *processors[processors.size() / 2 - 1];

    struct Instance
    {
        int32_t moduleID;
        int32_t channels;
        int32_t bands;
    };
    // Sixteen inputs with equaliser and compressor into a matrix, delays, a loudspeaker manager per output.
    const std::vector<Instance> realistic = { { 3, 16, 1 },    { 13, 16, 5 },  { 9, 16, 1 }, { 11, 16, 1 },
                                              { 1003, 16, 1 }, { 111, 16, 8 }, { 4, 16, 1 } };
    // The same with a second loudspeaker manager and feedback suppression on eight microphones.
    auto oversized = realistic;
    oversized.push_back({ 111, 16, 8 });
    oversized.push_back({ 32, 8, 8 });

    const auto load = [](const std::vector<Instance>& design) {
        VDSPResourceTally tally;
        for (const auto& instance : design)
        {
            const auto* dspModule = module(instance.moduleID);
            EXPECT_NE(dspModule, nullptr) << instance.moduleID;
            if (dspModule != nullptr)
                tally.Vadd(*dspModule, instance.channels * instance.bands);
        }
        return tally.VgetTotal();
    };

    const auto fits = load(realistic);
    EXPECT_LE(fits.mips, midSize.VgetMaxMIPS()) << midSize.VgetName();
    EXPECT_LE(fits.dataMemory, midSize.VgetMaxDM());
    EXPECT_LE(fits.programMemory, midSize.VgetMaxPM());
    EXPECT_LE(fits.externalMemory, midSize.VgetMaxEM());
    EXPECT_GT(load(oversized).mips, midSize.VgetMaxMIPS()) << midSize.VgetName();
}
