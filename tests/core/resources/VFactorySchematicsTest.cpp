#include "core/definitions/VCastorinDeviceDefinition.h"
#include "core/definitions/VDSPModuleDefinition.h"
#include "core/definitions/VDSPResourceTally.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VDeviceProcessorDefinition.h"
#include "core/definitions/VGenericProtocolDefinitionLibrary.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/resources/VNamedResource.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VFileHelpers.h"
#include "core/util/VXmlAttributes.h"
#include "core/util/VXmlEnvelope.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

// The factory schematics a new processor's DSP schematic is made from, read as the console reads them: from the
// resource table, through the strict document reader, and checked against the embedded definition libraries.
// The documents come from tools/library-authoring/generate_schematics.py; these tests guard what is committed.

namespace
{
using Manager = VDefinitionLibraryManager;

constexpr int32_t vschematicTypeID = 130005;
constexpr int32_t vpointTypeIDBase = 280000;
constexpr int32_t vlinkTypeIDBase = 290000;

const juce::StringArray& vfactorySchematicNames()
{
    static const juce::StringArray names {
        "CastorinSchematic_xml", "CastorinNoLogicSchematic_xml", "CastorinNetworkSchematic_xml",
        "CastorinNetworkNoLogicSchematic_xml", "CASTORIN_C0404_AEC_Schematic_xml", "CASTORIN_C0804_AEC_Schematic_xml",
        "CASTORIN_C0808_AEC_Schematic_xml", "CASTORIN_C1208_AEC_Schematic_xml", "CASTORIN_C1616_AEC_Schematic_xml",
        "KIV_K0404_Schematic_xml", "KIV_K0404_N_Schematic_xml", "KIV_K0808_Schematic_xml", "KIV_K0808_N_Schematic_xml",
        "KIV_K0816_Schematic_xml", "KIV_K0816_N_Schematic_xml", "KIV_K1208_Schematic_xml", "KIV_K1208_N_Schematic_xml",
        "KIV_K1212_Schematic_xml", "KIV_K1212_N_Schematic_xml", "KIV_K1608_Schematic_xml", "KIV_K1608_N_Schematic_xml",
        "KIV_K1616_Schematic_xml", "KIV_K1616_N_Schematic_xml", "TENORO_T16_Schematic_xml", "YARL_Y0004_Schematic_xml",
        "YARL_Y0008_Schematic_xml", "YARL_Y0202_Schematic_xml", "YARL_Y0400_Schematic_xml", "YARL_Y0404_Schematic_xml",
        "YARL_Y0800_Schematic_xml", "YARL_Y0808_Schematic_xml",
    };
    return names;
}

// ---- a plain reading of a schematic document --------------------------------------------------------------------

struct Point
{
    int32_t type = 0;
    int32_t direction = 0;
    int32_t group = 0;
    int32_t repetition = 0;
    int32_t number = 0;
    juce::String baseLabel;
};

struct Link
{
    int32_t pointType = 0;
    uint16_t source = 0;
    int32_t sourceIndex = 0;
    uint16_t destination = 0;
    int32_t destinationIndex = 0;
};

struct Module
{
    int32_t definitionID = 0;
    uint16_t compID = 0;
    juce::String name;
    int32_t numIn = 0;
    int32_t numOut = 0;
    int32_t bands = 0;
    int32_t declaredInputs = 0;
    int32_t declaredOutputs = 0;
    std::vector<Point> inputs;
    std::vector<Point> outputs;
};

struct Schematic
{
    std::vector<Module> modules;
    std::vector<Link> links;
};

/** The point type of a DSP point or link tag ("LA", "LL", "LC"); -1 for any other. */
int32_t vpointTypeOfTag(const juce::String& tag)
{
    if (tag == "LA")
        return 0;
    if (tag == "LL")
        return 1;
    if (tag == "LC")
        return 6;
    return -1;
}

/** Reads the SCHEMATIC element's modules, their points and the links the output points hold. Anything that a
    DSP module element may not hold in this form is a problem. */
Schematic vreadSchematic(const juce::XmlElement& schematicElement, juce::StringArray& problems)
{
    Schematic schematic;
    for (const auto* component : schematicElement.getChildIterator())
    {
        if (component->getTagName() != "COMPONENT")
        {
            problems.add("unexpected element " + component->getTagName());
            continue;
        }
        Module module;
        module.definitionID = vreadIntAttribute(*component, "DEF_ID");
        module.compID = static_cast<uint16_t>(vreadIntAttribute(*component, "COMP_ID"));
        module.name = component->getStringAttribute("NAME");
        module.numIn = vreadIntAttribute(*component, "NUM_IN");
        module.numOut = vreadIntAttribute(*component, "NUM_OUT");
        module.bands = vreadIntAttribute(*component, "NUM_FRQ");
        module.declaredInputs = vreadIntAttribute(*component, "NUM_IN_IO");
        module.declaredOutputs = vreadIntAttribute(*component, "NUM_OUT_IO");
        for (const auto* pointElement : component->getChildIterator())
        {
            const auto tag = pointElement->getTagName();
            const auto type = vpointTypeOfTag(tag.upToFirstOccurrenceOf("_", false, false));
            const auto suffix = tag.fromFirstOccurrenceOf("_", false, false);
            const int32_t direction = suffix == "IN" ? 0 : suffix == "OUT" ? 1 : suffix == "INOUT" ? 2 : -1;
            if (type < 0 || direction < 0)
            {
                problems.add(module.name + ": unexpected element " + tag);
                continue;
            }
            Point point;
            point.type = vreadIntAttribute(*pointElement, "PT", 0);
            point.direction = vreadIntAttribute(*pointElement, "IO", 0);
            point.group = vreadIntAttribute(*pointElement, "GT");
            point.repetition = vreadIntAttribute(*pointElement, "GI");
            point.number = vreadIntAttribute(*pointElement, "NU");
            point.baseLabel = pointElement->getStringAttribute("BLBL");
            if (point.type != type || point.direction != direction
                || vreadIntAttribute(*pointElement, "DEF_ID") != vpointTypeIDBase + type)
                problems.add(module.name + ": " + tag + " " + point.baseLabel + " says PT " + juce::String(point.type)
                             + ", IO " + juce::String(point.direction) + ", DEF_ID "
                             + pointElement->getStringAttribute("DEF_ID"));
            auto& list = direction == 1 ? module.outputs : module.inputs;
            const auto index = static_cast<int32_t>(list.size());
            for (const auto* linkElement : pointElement->getChildIterator())
            {
                if (direction != 1 || linkElement->getTagName() != tag.upToFirstOccurrenceOf("_", false, false) + "_LNK")
                {
                    problems.add(module.name + ": " + tag + " holds " + linkElement->getTagName());
                    continue;
                }
                Link link;
                link.pointType = vreadIntAttribute(*linkElement, "DEF_ID") - vlinkTypeIDBase;
                link.source = static_cast<uint16_t>(vreadIntAttribute(*linkElement, "SRCID"));
                link.sourceIndex = vreadIntAttribute(*linkElement, "SRCIDX");
                link.destination = static_cast<uint16_t>(vreadIntAttribute(*linkElement, "DSTID"));
                link.destinationIndex = vreadIntAttribute(*linkElement, "DSTIDX");
                if (link.pointType != type || link.source != module.compID || link.sourceIndex != index
                    || vreadIntAttribute(*linkElement, "B") != 0)
                    problems.add(module.name + ": the link of " + point.baseLabel + " does not name its own point");
                schematic.links.push_back(link);
            }
            list.push_back(point);
        }
        schematic.modules.push_back(module);
    }
    return schematic;
}

/** The document's SCHEMATIC element, parsed from the resource; null with a problem when it is not a schematic
    document (XML_TYPE 1, one SCHEMATIC element of the schematic's type id). */
std::unique_ptr<juce::XmlElement> vparseSchematicDocument(const juce::String& text, juce::StringArray& problems)
{
    juce::String reason;
    auto root = vparseDocumentText(text, &reason);
    if (root == nullptr)
    {
        problems.add("does not parse: " + reason);
        return nullptr;
    }
    juce::String consoleApp, appVersion;
    int32_t edition = -1;
    if (vreadDocumentHeader(root.get(), consoleApp, appVersion, edition) != vxmlTypeSchematic)
        problems.add("the envelope is not that of a schematic document");
    int schematics = 0;
    for (const auto* child : root->getChildWithTagNameIterator("SCHEMATIC"))
    {
        ++schematics;
        if (vreadIntAttribute(*child, "DEF_ID") != vschematicTypeID)
            problems.add("SCHEMATIC has DEF_ID " + child->getStringAttribute("DEF_ID"));
    }
    if (schematics != 1)
    {
        problems.add(juce::String(schematics) + " SCHEMATIC elements");
        return nullptr;
    }
    return std::make_unique<juce::XmlElement>(*root->getChildByName("SCHEMATIC"));
}

const VDSPModuleDefinition* vmoduleDefinition(int32_t id)
{
    return dynamic_cast<const VDSPModuleDefinition*>(
        Manager::VgetInstance().VgetLibrary(Manager::dspLibrary)->VgetDefinition(id));
}

/** The points a module with these counts builds from its definition, in the order the console builds them. */
void vexpectedPoints(const VDSPModuleDefinition& definition, int32_t numIn, int32_t numOut, std::vector<Point>& inputs,
                     std::vector<Point>& outputs)
{
    for (int32_t group = 0; group < VConnectivityObjectDefinition::groupCount; ++group)
    {
        const int32_t repetitions = group == 1 ? numIn : group == 2 ? numOut : 1;
        if (repetitions <= 0 || ! definition.VisIOGroupUsed(group))
            continue;
        for (int32_t repetition = 0; repetition < repetitions; ++repetition)
            for (int32_t type = 0; type < VConnectivityObjectDefinition::typeCount; ++type)
                for (const int32_t direction : { 0, 2, 1 })
                    for (int32_t k = 0; k < definition.VgetIOCount(group, type, direction); ++k)
                    {
                        auto& list = direction == 1 ? outputs : inputs;
                        auto label = definition.VgetIOLabel(group, type, direction, static_cast<uint16_t>(k));
                        if (repetitions > 1)
                            label << " " << juce::String(repetition + 1);
                        list.push_back({ type, direction, group, repetition, static_cast<int32_t>(list.size()), label });
                    }
    }
}

bool vsamePoint(const Point& a, const Point& b)
{
    return a.type == b.type && a.direction == b.direction && a.group == b.group && a.repetition == b.repetition
           && a.number == b.number && a.baseLabel == b.baseLabel;
}

/** Every module is one the DSP library defines, with counts it offers and exactly the points it builds; COMP_IDs
    and names are unique. */
juce::StringArray vcheckModules(const Schematic& schematic)
{
    juce::StringArray problems;
    std::set<uint16_t> compIDs;
    std::set<juce::String> names;
    std::map<int32_t, int32_t> instances;
    for (const auto& module : schematic.modules)
    {
        if (module.compID == 0 || ! compIDs.insert(module.compID).second)
            problems.add(module.name + ": COMP_ID " + juce::String(module.compID) + " is not a free id");
        if (! names.insert(module.name.toLowerCase()).second)
            problems.add(module.name + ": the name is used twice");
        const auto* definition = vmoduleDefinition(module.definitionID);
        if (definition == nullptr)
        {
            problems.add(module.name + ": no DSP module " + juce::String(module.definitionID));
            continue;
        }
        if (definition->VisLimitedObject() && ++instances[module.definitionID] > definition->VgetLimitedObjectCount())
            problems.add(module.name + ": more instances of " + definition->VgetName() + " than the library allows");
        const auto offered = [](const juce::Array<int32_t>& choices, int32_t count) {
            return choices.isEmpty() ? count == 0 : choices.contains(count);
        };
        if (! offered(definition->VgetInputCountChoices(), module.numIn)
            || ! offered(definition->VgetOutputCountChoices(), module.numOut))
            problems.add(module.name + ": " + definition->VgetName() + " offers no " + juce::String(module.numIn) + " x "
                         + juce::String(module.numOut) + " channels");
        if (! offered(definition->VgetFrequencyList(), module.bands))
            problems.add(module.name + ": " + definition->VgetName() + " offers no " + juce::String(module.bands)
                         + " bands");
        std::vector<Point> inputs, outputs;
        vexpectedPoints(*definition, module.numIn, module.numOut, inputs, outputs);
        const auto samePoints = [](const std::vector<Point>& read, const std::vector<Point>& built) {
            return read.size() == built.size() && std::equal(read.begin(), read.end(), built.begin(), vsamePoint);
        };
        if (! samePoints(module.inputs, inputs) || ! samePoints(module.outputs, outputs)
            || module.declaredInputs != static_cast<int32_t>(inputs.size())
            || module.declaredOutputs != static_cast<int32_t>(outputs.size()))
            problems.add(module.name + ": the points are not those " + definition->VgetName() + " builds with "
                         + juce::String(module.numIn) + " x " + juce::String(module.numOut) + " channels");
    }
    return problems;
}

const Module* vfindModule(const Schematic& schematic, uint16_t compID)
{
    for (const auto& module : schematic.modules)
        if (module.compID == compID)
            return &module;
    return nullptr;
}

/** Every link starts at an output and ends at an existing input of the same kind; no input is fed twice. */
juce::StringArray vcheckLinks(const Schematic& schematic)
{
    juce::StringArray problems;
    std::set<std::pair<uint16_t, int32_t>> fedInputs;
    for (const auto& link : schematic.links)
    {
        const auto* source = vfindModule(schematic, link.source);
        const auto* destination = vfindModule(schematic, link.destination);
        const auto text = juce::String(link.source) + ":" + juce::String(link.sourceIndex) + " -> "
                          + juce::String(link.destination) + ":" + juce::String(link.destinationIndex);
        if (source == nullptr || destination == nullptr || link.destinationIndex < 0
            || link.destinationIndex >= static_cast<int32_t>(destination->inputs.size()))
        {
            problems.add("link " + text + " ends at no pin");
            continue;
        }
        const auto& input = destination->inputs[static_cast<size_t>(link.destinationIndex)];
        if (input.type != link.pointType || input.direction != 0)
            problems.add("link " + text + " joins pins of different kinds");
        if (! fedInputs.insert({ link.destination, link.destinationIndex }).second)
            problems.add("link " + text + " feeds an input that another link feeds");
    }
    return problems;
}

/** The modules that lie on a feedback loop: those that no ordering of the links puts after all their sources. */
juce::StringArray vmodulesOnLoops(const Schematic& schematic)
{
    std::map<uint16_t, std::set<uint16_t>> downstream;
    std::map<uint16_t, int> sources;
    for (const auto& module : schematic.modules)
        sources[module.compID] = 0;
    for (const auto& link : schematic.links)
        if (downstream[link.source].insert(link.destination).second)
            ++sources[link.destination];
    std::vector<uint16_t> ready;
    for (const auto& [compID, count] : sources)
        if (count == 0)
            ready.push_back(compID);
    while (! ready.empty())
    {
        const auto compID = ready.back();
        ready.pop_back();
        sources.erase(compID);
        for (const auto next : downstream[compID])
            if (--sources[next] == 0)
                ready.push_back(next);
    }
    juce::StringArray names;
    for (const auto& [compID, count] : sources)
        if (const auto* module = vfindModule(schematic, compID))
            names.add(module->name);
    return names;
}

/** What the schematic costs its processor: each module charged with its larger channel count times its bands. */
VDSPModuleCost vcostOf(const Schematic& schematic)
{
    VDSPResourceTally tally;
    for (const auto& module : schematic.modules)
        if (const auto* definition = vmoduleDefinition(module.definitionID))
            tally.Vadd(*definition, std::max({ module.numIn, module.numOut, 1 }) * std::max(module.bands, 1));
    return tally.VgetTotal();
}

/** A device model that names a factory schematic, with what its schematic must fit. */
struct Offer
{
    juce::String modelName;
    juce::String physicalModel;
    int64_t maxMIPS = 0;
    int64_t maxDM = 0;
    int64_t maxPM = 0;
    int64_t maxEM = 0;
    // (COMP_ID, DSP module ID) of the hardware, system and CPU modules.
    std::set<std::pair<int32_t, int32_t>> systemModules;
    // The channels the device gives its I/O modules, by the DSP module ID of the module that takes them.
    std::map<int32_t, int32_t> ioChannels;
};

/** The I/O modules' channels of a schematic by module ID: the input modules' outputs, the output modules'
    inputs. */
std::map<int32_t, int32_t> vioChannelsOf(const Schematic& schematic)
{
    std::map<int32_t, int32_t> channels { { 3, 0 }, { 4, 0 }, { 63, 0 }, { 64, 0 }, { 73, 0 }, { 74, 0 } };
    for (const auto& module : schematic.modules)
        if (const auto found = channels.find(module.definitionID); found != channels.end())
            found->second += std::max(module.numIn, module.numOut);
    return channels;
}

/** The counts of a device definition as the I/O modules of its schematic take them. */
std::map<int32_t, int32_t> vioChannelsOf(const VDeviceDefinitionFields& device)
{
    return { { 3, device.VgetNumIn() },     { 4, device.VgetNumOut() },     { 63, device.VgetNumNetIn() },
             { 64, device.VgetNumNetOut() }, { 73, device.VgetNumLogIn() }, { 74, device.VgetNumLogOut() } };
}

/** A system module's (COMP_ID, DSP module ID) as the definitions give them: 16-bit fields, whose module IDs
    (65528 to 65531) only read right as unsigned numbers. */
std::pair<int32_t, int32_t> vsystemModule(int16_t compID, int16_t moduleID)
{
    return { static_cast<uint16_t>(compID), static_cast<uint16_t>(moduleID) };
}

class VFactorySchematicsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The protocol definitions belong to the network subsystem, which this program does not link.
        VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(
            [] { return std::unique_ptr<VObjectDefinition>(std::make_unique<VBaseFieldsProtocolDefinition>()); });
        Manager::VgetInstance().VunloadAllLibraries();
        librariesLoaded = Manager::VgetInstance().VloadAllLibraries();
    }

    static void TearDownTestSuite()
    {
        Manager::VgetInstance().VunloadAllLibraries();
        VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(nullptr);
    }

    void SetUp() override { ASSERT_TRUE(librariesLoaded); }

    /** Every schematic read from its resource; a resource that is missing or no schematic document fails. */
    static std::map<juce::String, Schematic> schematics()
    {
        std::map<juce::String, Schematic> read;
        for (const auto& name : vfactorySchematicNames())
        {
            int32_t size = 0;
            const char* bytes = vgetNamedResource(name.toRawUTF8(), size);
            EXPECT_NE(bytes, nullptr) << name;
            if (bytes == nullptr)
                continue;
            juce::StringArray problems;
            auto element = vparseSchematicDocument(juce::String::fromUTF8(bytes, size), problems);
            if (element != nullptr)
                read[name] = vreadSchematic(*element, problems);
            EXPECT_TRUE(problems.isEmpty()) << name << ": " << problems.joinIntoString("; ");
        }
        return read;
    }

    /** The device models of both device lines whose CHILD_CONTAINER_TEMPLATE names each resource. */
    static std::map<juce::String, std::vector<Offer>> offersByTemplate()
    {
        std::map<juce::String, std::vector<Offer>> offers;
        for (const auto libraryIndex : { Manager::tenoroDeviceLibrary, Manager::castorinDeviceLibrary })
        {
            for (const auto* definition : Manager::VgetInstance().VgetDefinitionList(libraryIndex))
            {
                Offer offer;
                offer.modelName = definition->VgetName();
                juce::String templateName;
                if (const auto* current = dynamic_cast<const VTenoroDeviceDefinition*>(definition))
                {
                    templateName = current->VgetChildContainerTemplate();
                    offer.physicalModel = current->VgetPhysicalModel();
                    offer.maxMIPS = current->VgetMaxMIPS();
                    offer.maxDM = current->VgetMaxDM();
                    offer.maxPM = current->VgetMaxPM();
                    offer.maxEM = current->VgetMaxEM();
                    offer.ioChannels = vioChannelsOf(*current);
                    if (const auto* processor = current->VgetDeviceProcessorDefinition())
                        offer.systemModules = { vsystemModule(processor->VgetHWModID(), processor->VgetHWModDef()),
                                                vsystemModule(processor->VgetSysModID(), processor->VgetSysModDef()),
                                                vsystemModule(processor->VgetCPUModID(), processor->VgetCPUModDef()) };
                }
                else if (const auto* legacy = dynamic_cast<const VCastorinDeviceDefinition*>(definition))
                {
                    templateName = legacy->VgetChildContainerTemplate();
                    offer.physicalModel = legacy->VgetPhysicalModel();
                    offer.maxMIPS = legacy->VgetMaxMIPS();
                    offer.maxDM = legacy->VgetMaxDM();
                    offer.maxPM = legacy->VgetMaxPM();
                    offer.maxEM = legacy->VgetMaxEM();
                    offer.ioChannels = vioChannelsOf(*legacy);
                    offer.systemModules = { vsystemModule(legacy->VgetHWModID(), legacy->VgetHWModDef()),
                                            vsystemModule(legacy->VgetSysModID(), legacy->VgetSysModDef()),
                                            vsystemModule(legacy->VgetCPUModID(), legacy->VgetCPUModDef()) };
                }
                if (templateName.isNotEmpty())
                    offers[vsanitizeName(templateName)].push_back(offer);
            }
        }
        return offers;
    }

    class VBaseFieldsProtocolDefinition : public VObjectDefinition
    {
    };

    static inline bool librariesLoaded = false;
};
} // namespace

TEST_F(VFactorySchematicsTest, EveryFactorySchematicIsAnEmbeddedSchematicDocument)
{
    ASSERT_EQ(vfactorySchematicNames().size(), 31);
    for (const auto& name : vfactorySchematicNames())
    {
        SCOPED_TRACE(name.toStdString());
        int32_t size = 0;
        const char* bytes = vgetNamedResource(name.toRawUTF8(), size);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(bytes[size], '\0');
        juce::StringArray problems;
        const auto element = vparseSchematicDocument(juce::String::fromUTF8(bytes, size), problems);
        ASSERT_NE(element, nullptr) << problems.joinIntoString("; ");
        EXPECT_TRUE(problems.isEmpty()) << problems.joinIntoString("; ");
        EXPECT_TRUE(element->getStringAttribute("MODEL").isNotEmpty());
        EXPECT_FALSE(vreadSchematic(*element, problems).modules.empty());
        EXPECT_TRUE(problems.isEmpty()) << problems.joinIntoString("; ");
    }
}

TEST_F(VFactorySchematicsTest, EveryModuleIsALibraryModuleWithThePointsItsDefinitionBuilds)
{
    for (const auto& [name, schematic] : schematics())
    {
        const auto problems = vcheckModules(schematic);
        EXPECT_TRUE(problems.isEmpty()) << name << ": " << problems.joinIntoString("; ");
    }
}

TEST_F(VFactorySchematicsTest, EveryLinkJoinsExistingPinsOfOneKindAndNoInputIsFedTwice)
{
    for (const auto& [name, schematic] : schematics())
    {
        EXPECT_FALSE(schematic.links.empty()) << name;
        const auto problems = vcheckLinks(schematic);
        EXPECT_TRUE(problems.isEmpty()) << name << ": " << problems.joinIntoString("; ");
    }
}

TEST_F(VFactorySchematicsTest, NoFactorySchematicHoldsAFeedbackLoop)
{
    for (const auto& [name, schematic] : schematics())
    {
        const auto looping = vmodulesOnLoops(schematic);
        EXPECT_TRUE(looping.isEmpty()) << name << ": a loop through " << looping.joinIntoString(", ");
    }
}

TEST_F(VFactorySchematicsTest, EveryModelNamingASchematicFindsItAndEverySchematicIsOfferedByAModel)
{
    const auto offers = offersByTemplate();
    std::set<juce::String> offered;
    for (const auto& [resourceName, models] : offers)
    {
        if (! resourceName.endsWith("Schematic_xml"))
            continue;
        offered.insert(resourceName);
        EXPECT_TRUE(vfactorySchematicNames().contains(resourceName))
            << models.front().modelName << " names " << resourceName << ", which is no factory schematic";
        int32_t size = 0;
        EXPECT_NE(vgetNamedResource(resourceName.toRawUTF8(), size), nullptr) << resourceName;
    }
    for (const auto& name : vfactorySchematicNames())
        EXPECT_EQ(offered.count(name), 1u) << name << " is named by no device model";
}

TEST_F(VFactorySchematicsTest, EachSchematicFitsTheBudgetAndTheModuleListsOfEveryModelThatOffersIt)
{
    const auto offers = offersByTemplate();
    for (const auto& [name, schematic] : schematics())
    {
        const auto used = vcostOf(schematic);
        std::set<std::pair<int32_t, int32_t>> systemModules;
        for (const auto& module : schematic.modules)
            if (module.compID == 511 || module.compID == 513 || module.compID == 514)
                systemModules.insert({ module.compID, module.definitionID });
        const auto found = offers.find(name);
        ASSERT_NE(found, offers.end()) << name;
        for (const auto& offer : found->second)
        {
            SCOPED_TRACE((name + " on " + offer.modelName).toStdString());
            EXPECT_LE(used.mips, offer.maxMIPS);
            EXPECT_LE(used.dataMemory, offer.maxDM);
            EXPECT_LE(used.programMemory, offer.maxPM);
            EXPECT_LE(used.externalMemory, offer.maxEM);
            EXPECT_EQ(systemModules, offer.systemModules);
            for (const auto& module : schematic.modules)
            {
                const auto* definition = vmoduleDefinition(module.definitionID);
                ASSERT_NE(definition, nullptr) << module.name;
                EXPECT_TRUE(definition->VisModelSupported(offer.physicalModel))
                    << module.name << " (" << definition->VgetName() << ") on " << offer.physicalModel;
            }
        }
    }
}

TEST_F(VFactorySchematicsTest, EveryChannelOfAModelHasItsPinOnTheIOModulesOfItsSchematic)
{
    const auto offers = offersByTemplate();
    for (const auto& [name, schematic] : schematics())
    {
        // A generic schematic serves models of several sizes: its I/O modules hold the channels of the largest.
        const bool generic = name.startsWith("Castorin");
        auto channels = vioChannelsOf(schematic);
        for (const auto& offer : offers.at(name))
        {
            for (const auto& [moduleID, count] : offer.ioChannels)
            {
                SCOPED_TRACE((name + " on " + offer.modelName + ", module " + juce::String(moduleID)).toStdString());
                if (generic)
                    EXPECT_GE(channels[moduleID], count);
                else
                    EXPECT_EQ(channels[moduleID], count);
            }
        }
    }
}

// The checks above must find what they look for: each of these small schematics carries one fault.
TEST_F(VFactorySchematicsTest, TheChecksFindTheFaultOfEachBrokenSchematic)
{
    // A gain (module 5) of one channel: Input 1 in, Output 1 out; the input module (3) with two outputs.
    const auto gain = [](int compID, const char* name, const juce::String& link) {
        return juce::String("<COMPONENT DEF_ID=\"5\" COMP_ID=\"") + juce::String(compID) + "\" NAME=\"" + name
               + "\" NUM_IN_IO=\"1\" NUM_OUT_IO=\"1\" NUM_IN=\"1\" NUM_OUT=\"1\">"
                 "<LA_IN DEF_ID=\"280000\" BLBL=\"Input\" GT=\"1\"/>"
                 "<LA_OUT DEF_ID=\"280000\" BLBL=\"Output\" GT=\"2\" IO=\"1\">"
               + link + "</LA_OUT></COMPONENT>";
    };
    const auto link = [](int from, int to) {
        return juce::String("<LA_LNK DEF_ID=\"290000\" SRCID=\"") + juce::String(from) + "\" DSTID=\""
               + juce::String(to) + "\"/>";
    };
    const juce::String input = "<COMPONENT DEF_ID=\"3\" COMP_ID=\"1\" NAME=\"In\" NUM_OUT_IO=\"2\" NUM_OUT=\"2\">"
                               "<LA_OUT DEF_ID=\"280000\" BLBL=\"Input 1\" GT=\"2\" IO=\"1\">"
                               + link(1, 2) + "</LA_OUT><LA_OUT DEF_ID=\"280000\" BLBL=\"Input 2\" GT=\"2\" GI=\"1\" "
                                              "IO=\"1\" NU=\"1\">"
                               + juce::String("<LA_LNK DEF_ID=\"290000\" SRCID=\"1\" DSTID=\"2\" SRCIDX=\"1\"/>")
                               + "</LA_OUT></COMPONENT>";
    struct Case
    {
        const char* fault;
        juce::String components;
        const char* expected;
    };
    const std::vector<Case> cases = {
        { "two gains feeding each other", gain(2, "A", link(2, 3)) + gain(3, "B", link(3, 2)), "loop" },
        { "both inputs into one pin", input + gain(2, "A", ""), "feeds an input" },
        { "a logic output linked to an audio input",
          "<COMPONENT DEF_ID=\"73\" COMP_ID=\"1\" NAME=\"Logic\" NUM_OUT_IO=\"1\" NUM_OUT=\"1\">"
          "<LL_OUT DEF_ID=\"280001\" BLBL=\"Logic In\" GT=\"2\" PT=\"1\" IO=\"1\">"
          "<LL_LNK DEF_ID=\"290001\" SRCID=\"1\" DSTID=\"2\"/></LL_OUT></COMPONENT>"
              + gain(2, "A", ""),
          "different kinds" },
        { "a module the library lacks", "<COMPONENT DEF_ID=\"2\" COMP_ID=\"2\" NAME=\"X\"/>", "no DSP module" },
        { "a gain with a point too few",
          "<COMPONENT DEF_ID=\"5\" COMP_ID=\"2\" NAME=\"A\" NUM_IN_IO=\"1\" NUM_IN=\"1\" NUM_OUT=\"1\">"
          "<LA_IN DEF_ID=\"280000\" BLBL=\"Input\" GT=\"1\"/></COMPONENT>",
          "the points are not" },
        { "a link into a pin past the end", gain(2, "A", "<LA_LNK DEF_ID=\"290000\" SRCID=\"2\" DSTID=\"3\" DSTIDX=\"4\"/>")
                                                + gain(3, "B", ""),
          "ends at no pin" },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.fault);
        juce::StringArray problems;
        const auto element = vparseSchematicDocument(
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?><VORLAN><VORLAN_HEADER XML_TYPE=\"1\"/><SCHEMATIC DEF_ID=\"130005\">"
                + testCase.components + "</SCHEMATIC></VORLAN>",
            problems);
        ASSERT_NE(element, nullptr) << problems.joinIntoString("; ");
        const auto schematic = vreadSchematic(*element, problems);
        problems.addArray(vcheckModules(schematic));
        problems.addArray(vcheckLinks(schematic));
        for (const auto& name : vmodulesOnLoops(schematic))
            problems.add("a loop through " + name);
        EXPECT_TRUE(problems.joinIntoString("; ").contains(testCase.expected)) << problems.joinIntoString("; ");
    }
}
