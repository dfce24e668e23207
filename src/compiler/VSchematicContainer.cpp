#include "compiler/VSchematicContainer.h"

#include "compiler/VDSP3rdPartyControlList.h"
#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "compiler/VDSPIOModuleComponent.h"
#include "compiler/VDSPModuleComponent.h"
#include "compiler/VPresetDetailRow.h"
#include "compiler/VUniqueIOBufferID.h"
#include "core/definitions/VDSPResourceTally.h"
#include "core/log/VDebugLog.h"
#include "core/resources/VNamedResource.h"
#include "core/resources/VResourceNames.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VSafeFileSave.h"
#include "core/util/VXmlAttributes.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VBaseDevice.h"
#include "model/VContainerListener.h"
#include "model/VDSPDownloadImages.h"
#include "model/VDSPImageBytes.h"
#include "model/VIO.h"
#include "model/VLink.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

namespace
{
const char* const vcountNames[] = { "NUM_IN", "NUM_OUT", "NUM_NET_IN", "NUM_NET_OUT", "NUM_LOG_IN", "NUM_LOG_OUT" };

// The index into the channel counts of an I/O type, or -1.
int32_t vcountIndex(int32_t ioType) noexcept
{
    switch (ioType)
    {
        case VDSPIOModuleComponent::audioIO: return 0;
        case VDSPIOModuleComponent::networkIO: return 2;
        case VDSPIOModuleComponent::logicIO: return 4;
        default: return -1;
    }
}

// Bits 15-14 of a buffer word.
uint16_t vdomainOf(int32_t pointType) noexcept
{
    return pointType == 1 ? 1 : pointType == 6 ? 2 : 0;
}

uint16_t vbufferWord(int32_t pointType, int32_t number) noexcept
{
    return static_cast<uint16_t>((vdomainOf(pointType) << 14) | (static_cast<uint32_t>(number) & 0x3FFF));
}

bool vcompareByCompID(const VDSPModuleComponent* first, const VDSPModuleComponent* second) noexcept
{
    return first->VgetCompID() < second->VgetCompID();
}

// The module a wire feeds: none when the wire ends at a module that is not there, or is not the wire that its
// destination point reads.
const VDSPModuleComponent* vfedModule(const VLink& link)
{
    const auto* point = link.VgetDestinationPoint();
    if (point == nullptr || point->VgetInputLink() != &link)
        return nullptr;
    return dynamic_cast<const VDSPModuleComponent*>(link.VgetDestinationComponent());
}

// A hostile document can name thousands of faults; the first few tell the user what is wrong.
constexpr int32_t vmaxReportedFaults = 16;

// The COMP_IDs of a schematic document that the model would not keep as written: module ids and wire ends
// outside 0 to 65535 (0: none, the model gives one), and module ids that two modules hold.
juce::StringArray vfindDocumentIDFaults(const juce::XmlElement& schematic)
{
    juce::StringArray moduleFaults, wireFaults;
    const auto outOfRange = [](int64_t id) { return id < 0 || id > 0xFFFF; };
    std::map<int64_t, juce::StringArray> holders;
    for (const auto* module : schematic.getChildWithTagNameIterator("COMPONENT"))
    {
        const auto name = module->getStringAttribute("NAME");
        const int64_t id = vreadInt64Attribute(*module, "COMP_ID", 0);
        if (outOfRange(id))
            moduleFaults.add("Module id out of range: " + name + " " + juce::String(id));
        else if (id != 0)
            holders[id].add(name);
        for (const auto* point : module->getChildIterator())
            for (const auto* wire : point->getChildIterator())
                if (wire->getTagName().endsWith("_LNK"))
                    for (const char* end : { "SRCID", "DSTID" })
                        if (const int64_t named = vreadInt64Attribute(*wire, end, 0); outOfRange(named))
                            wireFaults.add("Wire end id out of range: " + name + " " + end + " " + juce::String(named));
    }
    for (const auto& [id, names] : holders)
        if (names.size() > 1)
            moduleFaults.add("Module id used twice: " + juce::String(id) + " (" + names.joinIntoString(", ") + ")");
    moduleFaults.addArray(wireFaults);
    if (moduleFaults.size() > vmaxReportedFaults)
    {
        moduleFaults.removeRange(vmaxReportedFaults, moduleFaults.size());
        moduleFaults.add("...");
    }
    return moduleFaults;
}
} // namespace

VSchematicContainer::VSchematicContainer()
{
    VsetChildElementNames({ "COMPONENT" });
    VsetDrawsChildren(true);
    VsetContainerType(2);
}

VSchematicContainer::~VSchematicContainer()
{
    VdeleteAllChildren();
}

// --- document -------------------------------------------------------------------------------------------------

bool VSchematicContainer::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VDocumentContainer::VloadXMLAttribute(element))
        return false;
    modelText = vreadTextAttribute(*element, "MODEL");
    for (size_t index = 0; index < ioCounts.size(); ++index)
        ioCounts[index] = vreadIntAttribute(*element, vcountNames[index], 0);
    limits.mips = vreadIntAttribute(*element, "MAX_MIPS", 0);
    limits.dataMemory = vreadIntAttribute(*element, "MAX_DM", 0);
    limits.programMemory = vreadIntAttribute(*element, "MAX_PM", 0);
    limits.externalMemory = vreadIntAttribute(*element, "MAX_EM", 0);
    sampleRate48K = vreadTextAttribute(*element, "SAMPLE_RATE_48K") != "FALSE";
    maxIO = vreadIntAttribute(*element, "MAX_IO", 0);
    maxNetworkIO = vreadIntAttribute(*element, "MAX_NETWORK_IO", 0);
    return true;
}

bool VSchematicContainer::VloadContainerXML(const juce::XmlElement* element)
{
    documentIDFaults = element != nullptr ? vfindDocumentIDFaults(*element) : juce::StringArray();
    return VDocumentContainer::VloadContainerXML(element);
}

bool VSchematicContainer::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VDocumentContainer::VwriteXMLAttribute(stream, a, b))
        return false;
    if (modelText.isNotEmpty() && ! vwriteAttribute(stream, "MODEL", vescapeXml(modelText)))
        return false;
    for (size_t index = 0; index < ioCounts.size(); ++index)
        if (ioCounts[index] != 0 && ! vwriteAttribute(stream, vcountNames[index], ioCounts[index]))
            return false;
    const std::pair<const char*, int64_t> budget[] = { { "MAX_MIPS", limits.mips },
                                                       { "MAX_DM", limits.dataMemory },
                                                       { "MAX_PM", limits.programMemory },
                                                       { "MAX_EM", limits.externalMemory },
                                                       { "MAX_IO", maxIO },
                                                       { "MAX_NETWORK_IO", maxNetworkIO } };
    for (const auto& [attribute, value] : budget)
        if (value != 0 && ! vwriteAttribute(stream, attribute, value))
            return false;
    return sampleRate48K || vwriteAttribute(stream, "SAMPLE_RATE_48K", juce::String("FALSE"));
}

bool VSchematicContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return vwriteToStream(stream, "\n<SCHEMATIC") && VDocumentContainer::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, "\n</SCHEMATIC>");
}

bool VSchematicContainer::VloadContainerXMLFromDataBuffer(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return false;
    juce::String reason;
    const auto document = vparseDocumentBytes(data, size, &reason);
    const auto* element = document == nullptr ? nullptr
                          : document->hasTagName("SCHEMATIC") ? document.get()
                                                              : document->getChildByName("SCHEMATIC");
    if (element == nullptr)
    {
        VDEBUG_LOG(error, "VSchematicContainer::VloadContainerXMLFromDataBuffer: no schematic in the data: " + reason);
        return false;
    }
    return VloadXML(element);
}

bool VSchematicContainer::VloadContainerXMLFromDataBuffer(const juce::MemoryBlock& data)
{
    return VloadContainerXMLFromDataBuffer(data.getData(), data.getSize());
}

bool VSchematicContainer::VloadContainerXMLFromResource(const juce::String& resourceName)
{
    int32_t size = 0;
    const auto embeddedName = vresourceNameOf(resourceName.toStdString());
    const char* bytes = vgetNamedResource(embeddedName.c_str(), size);
    if (bytes == nullptr || size <= 0)
    {
        VDEBUG_LOG(error, "VSchematicContainer->VloadContainerXMLFromResource: no resource " + resourceName);
        return false;
    }
    return VloadContainerXMLFromDataBuffer(bytes, static_cast<size_t>(size));
}

bool VSchematicContainer::VsaveSchematicXML(const juce::String& path, bool full) const
{
    if (! juce::File::isAbsolutePath(path))
        return false;
    return vsaveXmlDocument(juce::File(path), "Schematic.xml", vxmlTypeSchematic,
                            [this, full](juce::OutputStream& stream) { return VwriteXML(stream, full, 0, 0); });
}

bool VSchematicContainer::VloadSchematicXML(const juce::String& path)
{
    if (! juce::File::isAbsolutePath(path))
        return false;
    const juce::File file(path);
    juce::String consoleApp, appVersion;
    int32_t oemID = 0;
    if (vreadFileHeader(file, consoleApp, appVersion, oemID) != vxmlTypeSchematic)
        return false;
    const auto document = vreadDocumentFile(file);
    const auto* element = document != nullptr ? document->getChildByName("SCHEMATIC") : nullptr;
    return element != nullptr && VloadXML(element);
}

// --- modules, I/O and budget ----------------------------------------------------------------------------------

std::vector<VDSPModuleComponent*> VSchematicContainer::VgetModules() const
{
    std::vector<VDSPModuleComponent*> modules;
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (auto* module = dynamic_cast<VDSPModuleComponent*>(child))
            modules.push_back(module);
    return modules;
}

VDSPModuleComponent* VSchematicContainer::VgetModuleByCompID(uint16_t moduleCompID) const
{
    return dynamic_cast<VDSPModuleComponent*>(VgetChildByCompID(moduleCompID));
}

void VSchematicContainer::VsetIOModuleChannelCount(int32_t ioType, int32_t inputs, int32_t outputs)
{
    const int32_t index = vcountIndex(ioType);
    if (index < 0)
        return;
    ioCounts[static_cast<size_t>(index)] = inputs;
    ioCounts[static_cast<size_t>(index) + 1] = outputs;
    for (auto* module : VgetModules())
        if (auto* ioModule = dynamic_cast<VDSPIOModuleComponent*>(module); ioModule != nullptr && ioModule->VgetIOType() == ioType)
        {
            const int32_t count = ioModule->VisInputModule() ? inputs : outputs;
            if (count != ioModule->VgetIOChannelCount() || (ioModule->VgetNumInIO() + ioModule->VgetNumOutIO()) == 0)
                ioModule->VsetIOChannelCount(count);
        }
}

void VSchematicContainer::VgetIOModuleChannelCount(int32_t ioType, int32_t& inputs, int32_t& outputs) const
{
    const int32_t index = vcountIndex(ioType);
    inputs = index < 0 ? 0 : ioCounts[static_cast<size_t>(index)];
    outputs = index < 0 ? 0 : ioCounts[static_cast<size_t>(index) + 1];
}

bool VSchematicContainer::VsetIOModulePointLabel(int32_t pointType, int32_t direction, int32_t ordinal,
                                                 const juce::String& label)
{
    int32_t seen = 0;
    for (auto* module : VgetModules())
    {
        if (dynamic_cast<VDSPIOModuleComponent*>(module) == nullptr)
            continue;
        for (int32_t side = 0; side < 2; ++side)
        {
            const int32_t count = side == 0 ? module->VgetNumInIO() : module->VgetNumOutIO();
            for (int32_t index = 0; index < count; ++index)
            {
                auto* point = side == 0 ? module->VgetInputPoint(index) : module->VgetOutputPoint(index);
                if (point == nullptr || point->VgetPointType() != pointType || point->VgetDirection() != direction)
                    continue;
                if (seen++ == ordinal)
                {
                    point->VsetLabel(label);
                    return true;
                }
            }
        }
    }
    return false;
}

void VSchematicContainer::VsetResourceLimits(int32_t maxMIPS, int32_t maxDM, int32_t maxPM, int32_t maxEM,
                                             bool rate48K, int32_t maxIOCount, int32_t maxNetworkIOCount)
{
    limits.mips = maxMIPS;
    limits.dataMemory = maxDM;
    limits.programMemory = maxPM;
    limits.externalMemory = maxEM;
    sampleRate48K = rate48K;
    maxIO = maxIOCount;
    maxNetworkIO = maxNetworkIOCount;
}

bool VSchematicContainer::VcalculateResourceUsage(bool notify, int32_t unused)
{
    juce::ignoreUnused(unused);
    VDSPResourceTally tally;
    for (const auto* module : VgetModules())
        if (const auto* definition = module->VgetDSPDefinition())
            // The tally counts 32-bit units; more than that costs more than any processor holds all the same.
            tally.Vadd(*definition, static_cast<int32_t>(std::min<int64_t>(module->VgetChannelUnits(),
                                                                           std::numeric_limits<int32_t>::max())));
    usage = tally.VgetTotal();
    if (! sampleRate48K)
        usage.mips *= 2;
    if (notify)
        VsendChangeNotification();
    return usage.mips <= limits.mips && usage.dataMemory <= limits.dataMemory
           && usage.programMemory <= limits.programMemory && usage.externalMemory <= limits.externalMemory;
}

VSchematicContainer::SystemModules VSchematicContainer::VgetSystemModules() const
{
    SystemModules found;
    found.model = modelText;
    for (auto* module : VgetModules())
    {
        if (auto* ioModule = dynamic_cast<VDSPIOModuleComponent*>(module))
            if (found.audioInput == nullptr && ioModule->VgetDefinitionID() == 3)
                found.audioInput = ioModule;
        switch (module->VgetDefinitionID())
        {
            case 65528:
            case 65529: found.cpu = found.cpu != nullptr ? found.cpu : module; break;
            case 65531: found.hardware = found.hardware != nullptr ? found.hardware : module; break;
            case 65530: found.system = found.system != nullptr ? found.system : module; break;
            default: break;
        }
    }
    return found;
}

bool VSchematicContainer::VhasReachedModuleLimit(int32_t moduleDefinitionID, uint32_t maximum) const
{
    uint32_t count = 0;
    for (const auto* module : VgetModules())
        if (module->VgetDefinitionID() == moduleDefinitionID)
            ++count;
    return count >= maximum;
}

// --- model support and compile --------------------------------------------------------------------------------

juce::String VSchematicContainer::VformatUnsupportedModuleLine(const juce::String& moduleType, const juce::String& model)
{
    return vgetMessage(122) + "\"" + moduleType + "\"" + vgetMessage(123) + "\"" + model + "\"\n";
}

VSchematicContainer* VSchematicContainer::VfindFirstSchematic(const VBaseContainer& device)
{
    int32_t index = 0;
    while (auto* child = device.VgetNextChild(index))
        if (auto* schematic = dynamic_cast<VSchematicContainer*>(child))
            return schematic;
    return nullptr;
}

bool VSchematicContainer::VcompileDeviceSchematic(const VBaseContainer& device, const juce::String& deviceName,
                                                  VDSPCastorinNetlist& netlist, VDSPCastorinPreset& presets,
                                                  VDSPCastorin3rdPartyControlConfig& thirdParty, int32_t& errorStatus,
                                                  juce::String& errorText)
{
    auto* schematic = VfindFirstSchematic(device);
    if (schematic == nullptr)
    {
        errorStatus = 2;
        errorText << vgetMessage(69) << deviceName << "\n";
        return false;
    }
    const auto* deviceObject = dynamic_cast<const VBaseObject*>(&device);
    juce::String unsupported;
    if (! schematic->VvalidateDSPModules(deviceObject, unsupported))
    {
        errorStatus = 2;
        errorText << vgetMessage(125) << "\"" << deviceName << "\"\n\n" << unsupported << vgetMessage(126);
        return false;
    }
    return schematic->VcompileSchematic(deviceObject, netlist, presets, thirdParty, errorStatus, errorText);
}

juce::String VSchematicContainer::vgetDeviceModelName(const VBaseObject* device) const
{
    if (const auto* projectDevice = dynamic_cast<const VBaseDevice*>(device))
        if (const auto physicalModel = projectDevice->VgetPhysicalModelName(); physicalModel.isNotEmpty())
            return physicalModel;
    if (const auto* component = dynamic_cast<const VComponent*>(device))
        return component->VgetDefinitionName();
    return {};
}

bool VSchematicContainer::vfail(int32_t& errorStatus, juce::String& errorText, const juce::String& text) const
{
    errorStatus = 2;
    errorText << text << "\n";
    VDEBUG_LOG(error, "VSchematicContainer::VcompileSchematic: " + text);
    return false;
}

bool VSchematicContainer::VvalidateDSPModules(const VBaseObject* device, juce::String& errorText)
{
    const auto model = vgetDeviceModelName(device);
    std::set<int32_t> reported;
    bool allSupported = true;
    for (auto* module : VgetModules())
    {
        const auto* definition = module->VgetDSPDefinition();
        const bool supported = definition != nullptr && definition->VisModelSupported(model);
        module->VsetValid(supported);
        if (supported)
            continue;
        allSupported = false;
        if (reported.insert(module->VgetDefinitionID()).second)
            errorText << VformatUnsupportedModuleLine(definition != nullptr ? definition->VgetDesc()
                                                                            : juce::String(module->VgetDefinitionID()),
                                                      model);
    }
    return allSupported;
}

bool VSchematicContainer::vcheckModuleCounts(const std::vector<VDSPModuleComponent*>& modules, int32_t& errorStatus,
                                             juce::String& errorText) const
{
    for (const auto* module : modules)
    {
        const std::pair<const char*, int32_t> counts[] = { { "NUM_IN", module->VgetNumIn() },
                                                           { "NUM_OUT", module->VgetNumOut() },
                                                           { "NUM_FRQ", module->VgetNumFrequency() },
                                                           { "NUM_IN_IO", module->VgetNumInIO() },
                                                           { "NUM_OUT_IO", module->VgetNumOutIO() } };
        for (const auto& [attribute, count] : counts)
            if (count < 0 || count > VDSPCastorinNetlist::maxModuleField)
                return vfail(errorStatus, errorText,
                             vgetMessage(64) + " Module " + module->VgetName() + " " + attribute + " " + juce::String(count));
    }
    return true;
}

bool VSchematicContainer::vpreCompileSchematic(const VBaseObject* device, CompilePlan& plan, int32_t unused,
                                               int32_t& errorStatus, juce::String& errorText)
{
    juce::ignoreUnused(device, unused);
    plan = {};
    auto modules = VgetModules();
    std::sort(modules.begin(), modules.end(), vcompareByCompID);
    if (static_cast<int32_t>(modules.size()) > VDSPCastorinNetlist::maxModules)
        return vfail(errorStatus, errorText, vgetMessage(64) + " Modules " + juce::String(static_cast<int32_t>(modules.size())));
    if (! documentIDFaults.isEmpty())
        return vfail(errorStatus, errorText, documentIDFaults.joinIntoString("\n"));

    // The edges of the signal graph, from every wire that starts at an output point.
    std::unordered_map<const VDSPModuleComponent*, size_t> position;
    for (size_t index = 0; index < modules.size(); ++index)
    {
        const auto* definition = modules[index]->VgetDSPDefinition();
        if (definition == nullptr || modules[index]->VgetDefinitionID() > 0xFFFF)
            return vfail(errorStatus, errorText,
                         "Unknown DSP module: " + modules[index]->VgetName() + " " + juce::String(modules[index]->VgetDefinitionID()));
        position[modules[index]] = index;
    }
    if (! vcheckModuleCounts(modules, errorStatus, errorText))
        return false;
    const auto fedModule = [&position](const VLink& link) {
        const auto found = position.find(vfedModule(link));
        return found != position.end() ? std::optional<size_t>(found->second) : std::nullopt;
    };
    std::vector<std::vector<size_t>> successors(modules.size());
    std::vector<int32_t> waiting(modules.size(), 0);
    for (size_t index = 0; index < modules.size(); ++index)
    {
        const auto* module = modules[index];
        for (int32_t output = 0; output < module->VgetNumOutIO(); ++output)
            if (const auto* point = module->VgetOutputPoint(output))
                for (const auto* link : point->VgetOutputLinks())
                {
                    // An input finds its buffer through the source its wire names: that must be the point
                    // that holds the wire.
                    if (link->VgetSourcePoint() != point)
                        return vfail(errorStatus, errorText,
                                     "Wire names another source: " + module->VgetName() + " output "
                                         + juce::String(output + 1));
                    if (const auto fed = fedModule(*link))
                    {
                        // Audio and logic buffers are numbered apart: such a wire would read another signal.
                        if ((point->VgetPointType() == 0) != (link->VgetDestinationPoint()->VgetPointType() == 0))
                            return vfail(errorStatus, errorText,
                                         "Wire joins audio and logic points: " + module->VgetName() + " -> "
                                             + modules[*fed]->VgetName());
                        successors[index].push_back(*fed);
                        ++waiting[*fed];
                    }
                }
    }

    // Kahn's sort, ready modules in COMP_ID order; the levels follow.
    std::set<size_t> ready;
    for (size_t index = 0; index < modules.size(); ++index)
        if (waiting[index] == 0)
            ready.insert(index);
    std::vector<int32_t> level(modules.size(), 0);
    std::vector<size_t> order;
    order.reserve(modules.size());
    while (! ready.empty())
    {
        const size_t next = *ready.begin();
        ready.erase(ready.begin());
        order.push_back(next);
        for (const size_t successor : successors[next])
        {
            level[successor] = std::max(level[successor], level[next] + 1);
            if (--waiting[successor] == 0)
                ready.insert(successor);
        }
    }
    if (order.size() != modules.size())
    {
        juce::StringArray names;
        for (size_t index = 0; index < modules.size(); ++index)
            if (waiting[index] > 0)
                names.add(modules[index]->VgetName());
        return vfail(errorStatus, errorText, "Feedback loop between modules: " + names.joinIntoString(", "));
    }
    std::stable_sort(order.begin(), order.end(), [&level](size_t first, size_t second) { return level[first] < level[second]; });
    if (const int32_t levels = order.empty() ? 0 : level[order.back()] + 1; levels > VDSPCastorinNetlist::maxLevels)
        return vfail(errorStatus, errorText, vgetMessage(64) + " Levels " + juce::String(levels));

    // I/O channel counts against the processor, one direction at a time.
    for (const auto* module : modules)
        if (const auto* ioModule = dynamic_cast<const VDSPIOModuleComponent*>(module))
        {
            const int32_t channels = ioModule->VgetIOChannelCount();
            const bool network = ioModule->VgetIOType() == VDSPIOModuleComponent::networkIO;
            const int32_t limit = network ? maxNetworkIO : maxIO;
            if (ioModule->VgetIOType() != VDSPIOModuleComponent::logicIO && channels > limit && (network || maxIO > 0))
                return vfail(errorStatus, errorText,
                             vgetMessage(64) + " I/O " + module->VgetName() + " " + juce::String(channels) + "/"
                                 + juce::String(limit));
        }

    // Buffers: the caller's allocators, or a pair of our own.
    std::unique_ptr<VUniqueIOBufferID> ownAudio;
    std::unique_ptr<VUniqueIOBufferID> ownLogic;
    auto* audio = VUniqueIOBufferID::VgetCurrentAudio();
    auto* logic = VUniqueIOBufferID::VgetCurrentLogic();
    if (audio == nullptr)
    {
        ownAudio = std::make_unique<VUniqueIOBufferID>(maxIO, maxNetworkIO, 2);
        audio = ownAudio.get();
    }
    if (logic == nullptr)
    {
        ownLogic = std::make_unique<VUniqueIOBufferID>(16, 0, 0);
        logic = ownLogic.get();
    }
    audio->Vreset();
    logic->Vreset();

    struct Net
    {
        int32_t number = 0;
        int32_t readersLeft = 0;
        VUniqueIOBufferID* allocator = nullptr;
    };
    std::unordered_map<const VIO*, Net> nets;
    for (const size_t index : order)
    {
        auto* module = modules[index];
        PlannedModule planned;
        planned.module = module;
        planned.level = level[index];
        module->compileLevel = level[index];

        std::vector<Net*> read;
        for (int32_t input = 0; input < module->VgetNumInIO(); ++input)
        {
            const auto* point = module->VgetInputPoint(input);
            const auto* link = point != nullptr ? point->VgetInputLink() : nullptr;
            const auto* source = link != nullptr ? link->VgetSourcePoint() : nullptr;
            const auto net = source != nullptr ? nets.find(source) : nets.end();
            if (net == nets.end())
            {
                planned.inputs.push_back(vbufferWord(point != nullptr ? point->VgetPointType() : 0,
                                                     VUniqueIOBufferID::silentBuffer));
                continue;
            }
            planned.inputs.push_back(vbufferWord(point->VgetPointType(), net->second.number));
            read.push_back(&net->second);
        }
        for (int32_t output = 0; output < module->VgetNumOutIO(); ++output)
        {
            const auto* point = module->VgetOutputPoint(output);
            const int32_t readers = point == nullptr ? 0
                                                     : static_cast<int32_t>(std::count_if(
                                                         point->VgetOutputLinks().begin(), point->VgetOutputLinks().end(),
                                                         [&fedModule](const VLink* link) { return fedModule(*link).has_value(); }));
            if (readers == 0)
            {
                planned.outputs.push_back(vbufferWord(point != nullptr ? point->VgetPointType() : 0,
                                                      VUniqueIOBufferID::discardBuffer));
                continue;
            }
            auto* allocator = point->VgetPointType() == 0 ? audio : logic;
            const int32_t number = allocator->VobtainID();
            if (number < 0)
                return vfail(errorStatus, errorText,
                             vgetMessage(64) + " Buffers " + juce::String(allocator->VgetCapacity()));
            nets[point] = { number, readers, allocator };
            planned.outputs.push_back(vbufferWord(point->VgetPointType(), number));
        }
        for (auto* net : read)
            if (--net->readersLeft == 0)
                net->allocator->VreleaseID(net->number);
        plan.levelCount = std::max(plan.levelCount, planned.level + 1);
        plan.modules.push_back(std::move(planned));
    }
    plan.audioBuffersUsed = audio->VgetUsedCount();
    plan.logicBuffersUsed = logic->VgetUsedCount();
    return true;
}

bool VSchematicContainer::VcompileSchematic(const VBaseObject* device, VDSPCastorinNetlist& netlist,
                                            VDSPCastorinPreset& presets, VDSPCastorin3rdPartyControlConfig& thirdParty,
                                            int32_t& errorStatus, juce::String& errorText)
{
    CompilePlan plan;
    if (! vpreCompileSchematic(device, plan, 0, errorStatus, errorText))
        return false;

    if (! VcalculateResourceUsage(false, 0))
    {
        const auto figure = [](const char* resource, int64_t used, int64_t limit) {
            return juce::String(" ") + resource + " " + juce::String(used) + "/" + juce::String(limit);
        };
        return vfail(errorStatus, errorText,
                     vgetMessage(64) + figure("MIPS", usage.mips, limits.mips) + figure("DM", usage.dataMemory, limits.dataMemory)
                         + figure("PM", usage.programMemory, limits.programMemory)
                         + figure("EM", usage.externalMemory, limits.externalMemory));
    }

    // The parameter index, in execution sequence.
    struct Parameter
    {
        VDSPModuleComponent* module;
        uint32_t key;
    };
    std::vector<Parameter> parameters;
    int32_t meters = 0;
    std::vector<uint32_t> keys;
    for (const auto& planned : plan.modules)
    {
        keys.clear();
        planned.module->VgetParameterKeys(keys);
        for (const auto key : keys)
        {
            parameters.push_back({ planned.module, key });
            if ((key >> 24) == 1)
                ++meters;
        }
    }
    if (static_cast<int32_t>(parameters.size()) > VDSPCastorinNetlist::maxParameters)
        return vfail(errorStatus, errorText, vgetMessage(65) + juce::String(static_cast<int32_t>(parameters.size())));
    if (meters > VDSPCastorinNetlist::maxMeters)
        return vfail(errorStatus, errorText, vgetMessage(66) + juce::String(meters));

    size_t bufferBytes = 0;
    for (const auto& planned : plan.modules)
        bufferBytes += 2 + 2 * (planned.inputs.size() + planned.outputs.size());
    if (bufferBytes > VDSPCastorinNetlist::bufferAreaSize)
        return vfail(errorStatus, errorText, vgetMessage(64) + " Buffer table " + juce::String(static_cast<int64_t>(bufferBytes)));

    // The netlist.
    netlist.Vclear();
    auto* data = netlist.VgetData();
    std::memcpy(data, "TNL1", 4);
    vputU16(data + 0x04, 1);
    vputU16(data + 0x06, static_cast<uint32_t>(plan.modules.size()));
    vputU16(data + 0x08, static_cast<uint32_t>(parameters.size()));
    vputU16(data + 0x0A, static_cast<uint32_t>(meters));
    vputU16(data + 0x0C, static_cast<uint32_t>(plan.audioBuffersUsed));
    vputU16(data + 0x0E, static_cast<uint32_t>(plan.logicBuffersUsed));
    data[0x10] = sampleRate48K ? 0 : 1;
    data[0x11] = static_cast<uint8_t>(std::min(plan.levelCount, 255));
    vputU16(data + 0x12, static_cast<uint32_t>(bufferBytes));
    vputU32(data + 0x14, static_cast<uint32_t>(usage.mips));
    vputU32(data + 0x18, static_cast<uint32_t>(usage.dataMemory));
    vputU32(data + 0x1C, static_cast<uint32_t>(usage.programMemory));
    vputU32(data + 0x20, static_cast<uint32_t>(usage.externalMemory));
    auto* entry = data + VDSPCastorinNetlist::headerSize;
    auto* buffers = data + VDSPCastorinNetlist::bufferAreaOffset;
    for (const auto& planned : plan.modules)
    {
        const auto* module = planned.module;
        vputU16(entry, static_cast<uint32_t>(module->VgetDefinitionID()));
        vputU16(entry + 2, module->VgetCompID());
        entry[4] = static_cast<uint8_t>(std::min(planned.level, 255));
        entry[5] = static_cast<uint8_t>(std::clamp(module->VgetNumIn(), 0, 255));
        entry[6] = static_cast<uint8_t>(std::clamp(module->VgetNumOut(), 0, 255));
        entry[7] = static_cast<uint8_t>(std::clamp(module->VgetNumFrequency(), 0, 255));
        entry += VDSPCastorinNetlist::moduleEntrySize;
        *buffers++ = static_cast<uint8_t>(planned.inputs.size());
        *buffers++ = static_cast<uint8_t>(planned.outputs.size());
        for (const auto word : planned.inputs)
            vputU16(std::exchange(buffers, buffers + 2), word);
        for (const auto word : planned.outputs)
            vputU16(std::exchange(buffers, buffers + 2), word);
    }
    auto* index = data + VDSPCastorinNetlist::parameterIndexOffset;
    for (const auto& parameter : parameters)
    {
        vputU16(index, parameter.module->VgetCompID());
        vputU32(index + 2, parameter.key);
        index += VDSPCastorinNetlist::parameterEntrySize;
    }
    netlist.VgenerateHash();
    netlist.VrebuildParameterIndex();

    // The preset slots the caller enabled, filled with their values.
    std::vector<int32_t> values(parameters.size());
    for (int32_t id = 0; id < VDSPCastorinPreset::slotCount; ++id)
    {
        if (! presets.VhasPreset(id))
            continue;
        for (size_t position = 0; position < parameters.size(); ++position)
        {
            const auto& parameter = parameters[position];
            int32_t value = 0;
            if (const auto* preset = parameter.module->VgetPreset(id); preset != nullptr && preset->VgetValue(parameter.key, value))
                values[position] = value;
            else if (parameter.module->VgetCurrentValue(parameter.key, value))
                values[position] = value;
            else if (const auto* definition = parameter.module->VgetDSPDefinition()->VgetParameterDefinition(
                         static_cast<int8_t>(parameter.key & 0xFF)))
                values[position] = definition->VgetDefault();
            else
                values[position] = 0;
        }
        if (! presets.VsetPresetValues(id, values))
            return vfail(errorStatus, errorText, vgetMessage(65) + juce::String(static_cast<int32_t>(values.size())));
        presets.VgenerateHash(id);
    }

    // The 3rd-party control configuration.
    thirdParty.Vclear();
    juce::Array<VDSP3rdPartyControlEntry*> entries;
    int32_t itemCounter = 0;
    const auto* holder = dynamic_cast<const VNamedComponent*>(VgetOwner());
    VcollectDSP3rdPartyConfigs(entries, itemCounter, holder != nullptr ? holder->VgetCompID() : 0,
                               holder != nullptr ? holder->VgetName() : juce::String());
    for (const auto* control : entries)
    {
        const uint8_t flags = static_cast<uint8_t>((control->readOnly ? 1 : 0) | (control->toggle ? 2 : 0)
                                                   | (control->increment ? 4 : 0));
        if (! thirdParty.VappendEntry(control->name, control->moduleCompID, control->VgetKey(), control->thirdType,
                                      flags, control->maxRaw, control->minRaw))
            return vfail(errorStatus, errorText, "3rd party control name too long or too many: " + control->name);
    }
    thirdParty.VgenerateHash();
    return true;
}

// --- presets --------------------------------------------------------------------------------------------------

bool VSchematicContainer::VrecallPreset(int32_t presetID)
{
    bool any = false;
    for (auto* module : VgetModules())
        any = module->VrecallPreset(presetID) || any;
    return any;
}

bool VSchematicContainer::VhasPreset(int32_t presetID) const
{
    for (const auto* module : VgetModules())
        if (module->VhasPreset(presetID))
            return true;
    return false;
}

bool VSchematicContainer::VsetCurrentValueToPreset(int32_t presetID)
{
    for (auto* module : VgetModules())
        if (module->VgetCurrentValues() != nullptr && ! module->VsetCurrentValueToPreset(presetID))
            return false;
    return true;
}

bool VSchematicContainer::VcopyPreset(int32_t fromID, int32_t toID)
{
    if (fromID < 0 || fromID >= VDSPModuleComponent::presetCount || toID < 0 || toID >= VDSPModuleComponent::presetCount)
        return false;
    for (auto* module : VgetModules())
    {
        if (module->VhasPreset(fromID))
            module->VcopyPreset(fromID, toID);
        else if (fromID != toID)
            module->VdeletePreset(toID);
    }
    return true;
}

bool VSchematicContainer::VdeletePreset(int32_t presetID)
{
    if (presetID < 0 || presetID >= VDSPModuleComponent::presetCount)
        return false;
    for (auto* module : VgetModules())
        module->VdeletePreset(presetID);
    return true;
}

void VSchematicContainer::VcollectPresetValues(juce::Array<VPresetDetailRow*>& rows, uint16_t presetID,
                                               const juce::String& deviceName) const
{
    for (const auto* module : VgetModules())
    {
        const auto* preset = module->VgetPreset(presetID);
        const auto* definition = module->VgetDSPDefinition();
        if (preset == nullptr || definition == nullptr)
            continue;
        for (const auto& [key, value] : preset->VgetValues())
        {
            auto row = std::make_unique<VPresetDetailRow>();
            row->deviceName = deviceName;
            row->moduleName = module->VgetName();
            row->moduleCompID = module->VgetCompID();
            row->parameterKey = key;
            row->channel = static_cast<int32_t>((key >> 16) & 0xFF);
            row->aux = static_cast<int32_t>((key >> 8) & 0xFF);
            row->rawValue = value;
            if (const auto* parameter = definition->VgetParameterDefinition(static_cast<int8_t>(key & 0xFF)))
            {
                row->parameterName = parameter->VgetName();
                row->valueText = parameter->VgetValueText(value);
            }
            rows.add(row.release());
        }
    }
}

bool VSchematicContainer::VsetPresetValue(int32_t presetID, uint16_t moduleCompID, uint32_t parameterKey, int32_t value)
{
    auto* module = VgetModuleByCompID(moduleCompID);
    return module != nullptr && module->VsetPresetValue(presetID, parameterKey, value);
}

bool VSchematicContainer::VreGenerateCurrentValueList(int64_t deviceID)
{
    juce::ignoreUnused(deviceID);
    for (auto* module : VgetModules())
        module->VregenerateCurrentValues();
    return true;
}

// --- 3rd-party control elements -------------------------------------------------------------------------------

bool VSchematicContainer::VhasDSP3rdPartyConfig() const
{
    for (const auto* module : VgetModules())
        if (module->VgetThirdPartyConfigCount() > 0)
            return true;
    return false;
}

void VSchematicContainer::VgetDSP3rdPartyConfigCount(uint8_t& count) const
{
    // Saturated: a wrapped count would let a device read from an edited file go past its limit.
    for (const auto* module : VgetModules())
        count = static_cast<uint8_t>(std::min(255, count + module->VgetThirdPartyConfigCount()));
}

bool VSchematicContainer::VregisterDSP3rdPartyConfigNames(VUniqueName& registry) const
{
    bool all = true;
    for (const auto* module : VgetModules())
        if (const auto* list = module->VgetThirdPartyControlList())
            all = list->VregisterNames(registry) && all;
    return all;
}

void VSchematicContainer::VcollectDSP3rdPartyConfigs(juce::Array<VDSP3rdPartyControlEntry*>& list, int32_t& itemCounter,
                                                     uint16_t deviceCompID, const juce::String& deviceName) const
{
    for (auto* module : VgetModules())
        if (auto* controls = module->VgetThirdPartyControlList())
            controls->VcollectConfigs(list, itemCounter, deviceCompID, deviceName, module->VgetCompID(),
                                      module->VgetName(), module->VgetDSPDefinition());
}

bool VSchematicContainer::VaddDSP3rdPartyConfig(uint32_t key, const juce::String& configName, uint16_t moduleCompID,
                                                VUniqueName& registry, uint8_t& count)
{
    auto* module = VgetModuleByCompID(moduleCompID);
    return module != nullptr && module->VsetThirdPartyConfigName(key, configName, registry, count);
}

bool VSchematicContainer::VremoveDSP3rdPartyConfig(int64_t key, uint16_t moduleCompID, VUniqueName& registry,
                                                   uint8_t& count)
{
    if (moduleCompID == 0)
    {
        bool any = false;
        for (auto* module : VgetModules())
            any = module->VremoveThirdPartyConfig(key, registry, count) || any;
        return any;
    }
    auto* module = VgetModuleByCompID(moduleCompID);
    return module != nullptr && module->VremoveThirdPartyConfig(key, registry, count);
}
