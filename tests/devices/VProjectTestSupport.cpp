#include "VProjectTestSupport.h"

#include "../model/VModelTestSupport.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VXmlAttributes.h"
#include "devices/VTenoroDSPDevice.h"
#include "model/VIO.h"
#include "model/VModelRegistration.h"

namespace
{
using C = VObjectClass;

constexpr int32_t vsystemAudioPointID = 280004;
constexpr int32_t vnameCount = 1;
constexpr const char* vinputNames[vnameCount] = { "SA_IN" };
constexpr const char* vinOutNames[vnameCount] = { "SA_INOUT" };
constexpr const char* voutputNames[vnameCount] = { "SA_OUT" };

const C vtestClasses[] = { C::VCastorinDSPDevice, C::VCasConsoleDevice, C::VTenoroDSPDevice, C::VDanteDevice,
                           C::VControlPanelPCContainer };
} // namespace

juce::StringArray* VTestProjectDevice::log = nullptr;

VTestProjectDevice::VTestProjectDevice(const char* elementTag, bool schematic)
    : tag(elementTag), holdsSchematic(schematic)
{
    VsetChildElementNames({ "DOCUMENT" });
}

VTestProjectDevice::~VTestProjectDevice()
{
    // The documents go while the component side that owns them is whole.
    VdeleteAllChildren();
}

void VTestProjectDevice::VobjectInitialize()
{
    VConnectivityComponent::VobjectInitialize();
    VsetPointElementNames(vinputNames, vinOutNames, voutputNames, vnameCount);
}

bool VTestProjectDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (writeFails)
        return vwriteToStream(stream, juce::String("\n<") + tag) && false;
    return vwriteToStream(stream, juce::String("\n<") + tag) && VConnectivityComponent::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, juce::String("\n</") + tag + ">");
}

bool VTestProjectDevice::VloadXML(const juce::XmlElement* element)
{
    if (! VConnectivityComponent::VloadXML(element))
        return false;
    // What a DSP device knows of its presets comes from its schematic; here from one attribute.
    for (const auto& presetID : juce::StringArray::fromTokens(vreadTextAttribute(*element, "HELD_PRESETS"), false))
        heldPresets.insert(static_cast<uint16_t>(presetID.getIntValue()));
    return true;
}

bool VTestDSPProjectDevice::VloadXML(const juce::XmlElement* element)
{
    if (! VTestProjectDevice::VloadXML(element))
        return false;
    if (auto* project = dynamic_cast<VProjectContainer*>(VgetOwner()))
        project->vsyncProjectPresets();
    return true;
}

bool VTestProjectDevice::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VConnectivityComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    if (heldPresets.empty())
        return true;
    juce::StringArray presetIDs;
    for (const auto presetID : heldPresets)
        presetIDs.add(juce::String(presetID));
    return vwriteAttribute(stream, "HELD_PRESETS", presetIDs.joinIntoString(" "));
}

void VTestProjectDevice::VaddAudioPoints(int32_t inputs, int32_t outputs)
{
    for (int32_t index = 0; index < inputs + outputs; ++index)
    {
        auto* point = dynamic_cast<VIO*>(VBaseObject::VcreateObject(vsystemAudioPointID, this, nullptr));
        ASSERT_NE(point, nullptr);
        const bool isInput = index < inputs;
        point->VsetDirection(isInput ? VIO::input : VIO::output);
        point->VsetIndex(isInput ? index : index - inputs);
        (isInput ? VgetInputArray() : VgetOutputArray()).emplace_back(point);
    }
}

void VTestProjectDevice::vrecord(const juce::String& call) const
{
    if (log != nullptr)
        log->add(VgetName() + " " + call);
}

bool VTestProjectDevice::VisConfigIPUsed(const juce::String& ipAddress, juce::String& message)
{
    vrecord("ip " + ipAddress);
    if (ipAddress != usedControlIP)
        return false;
    message << VgetName() << " uses " << ipAddress;
    return true;
}

bool VTestProjectDevice::VvalidateDesign(int32_t& status, juce::String& message)
{
    vrecord("validate");
    if (designStatus == 0)
        return true;
    status = designStatus;
    message << designMessage << "\n";
    return false;
}

void VTestProjectDevice::VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                        const VDeviceAttributeListMap& attributeLists)
{
    vrecord("retarget");
    retargetedWith.clear();
    for (VDeviceIDMap::Iterator entry(deviceIDs); entry.next();)
        retargetedWith.add(juce::String(entry.getKey()) + "=" + juce::String(entry.getValue())
                           + (dspDeviceIDs.contains(entry.getKey()) ? " dsp" : "")
                           + (attributeLists.contains(entry.getKey()) ? " attributes" : ""));
    retargetedWith.sort(false);
}

bool VTestDSPProjectDevice::VapplyPreset(bool onDevice, int32_t presetID)
{
    vrecord(juce::String("apply ") + (onDevice ? "live " : "design ") + juce::String(presetID));
    return presetCallsSucceed;
}

bool VTestDSPProjectDevice::VcopyPreset(int32_t fromPresetID, int32_t toPresetID)
{
    vrecord("copy " + juce::String(fromPresetID) + " " + juce::String(toPresetID));
    return presetCallsSucceed;
}

bool VTestDSPProjectDevice::VdeletePreset(uint16_t presetID)
{
    vrecord("delete " + juce::String(presetID));
    return presetCallsSucceed;
}

juce::String VTestDSPProjectDevice::VgetDSPModuleName(uint16_t moduleCompID)
{
    return VgetName() + " module " + juce::String(moduleCompID);
}

juce::String VTestDSPProjectDevice::VgetDSPParameterName(uint16_t moduleCompID, int32_t parameterID)
{
    return VgetName() + " parameter " + juce::String(moduleCompID) + "." + juce::String(parameterID);
}

bool VTestDSPProjectDevice::VisThirdPartyConfigNameFree(const juce::String& configName)
{
    return ! configNames.contains(configName);
}

bool VTestDSPProjectDevice::VaddThirdPartyControlConfig(uint32_t configurationKey, uint16_t moduleCompID,
                                                        const juce::String& configName)
{
    vrecord("add config " + juce::String(configurationKey) + " " + juce::String(moduleCompID) + " " + configName);
    if (! presetCallsSucceed)
        return false;
    configNames.add("config " + juce::String(configNames.size() + 1));
    return true;
}

bool VTestDSPProjectDevice::VremoveThirdPartyControlConfig(int32_t configurationKey, uint16_t moduleCompID)
{
    vrecord("remove config " + juce::String(configurationKey) + " " + juce::String(moduleCompID));
    return presetCallsSucceed;
}

// --- the fixture ---------------------------------------------------------------------------------------------

void VProjectTest::SetUp()
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    factory.VregisterCreator(C::VCastorinDSPDevice, [](void*) -> VBaseObject* {
        return new VTestDSPProjectDevice("CASTORIN_DEVICE", true);
    });
    factory.VregisterCreator(C::VCasConsoleDevice, [](void*) -> VBaseObject* {
        return new VTestDSPProjectDevice("CASCONSOLE_DEVICE", false);
    });
    factory.VregisterCreator(C::VTenoroDSPDevice, [](void*) -> VBaseObject* { return new VTenoroDSPDevice(); });
    factory.VregisterCreator(C::VDanteDevice, [](void*) -> VBaseObject* {
        auto* device = new VTestProjectDevice("DANTE_DEVICE", false);
        device->controlMapped = true;
        return device;
    });
    factory.VregisterCreator(C::VControlPanelPCContainer, [](void*) -> VBaseObject* { return new VTestDocument(); });

    // The libraries the system view needs; the model tests link no network subsystem, whose protocol
    // definitions the whole set would need.
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    const std::pair<VDefinitionLibraryManager::LibraryIndex, const char*> libraries[] = {
        { VDefinitionLibraryManager::ioLibrary, "VorlanIOConf_xml" },
        { VDefinitionLibraryManager::linkLibrary, "VorlanLinkConf_xml" },
        { VDefinitionLibraryManager::systemComponentLibrary, "VorlanSystemComponentConf_xml" },
    };
    for (const auto& [library, resourceName] : libraries)
        ASSERT_TRUE(definitions.VgetLibrary(library)->VloadLibraryXMLText(
            VObjectDefinitionLibrary::VreadResourceText(resourceName), resourceName));
    VTestProjectDevice::log = &deviceLog;
}

void VProjectTest::TearDown()
{
    VTestProjectDevice::log = nullptr;
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
    auto& factory = VObjectFactory::VgetInstance();
    for (const auto objectClass : vtestClasses)
        factory.VregisterCreator(objectClass, nullptr);
    vregisterModelClasses(factory);
}

std::unique_ptr<VProjectContainer> VProjectTest::vmakeProject()
{
    auto* object = VBaseObject::VcreateObject(130001, nullptr, nullptr);
    auto* project = dynamic_cast<VProjectContainer*>(object);
    EXPECT_NE(project, nullptr);
    if (project == nullptr)
        delete object;
    return std::unique_ptr<VProjectContainer>(project);
}

VSystemComponent* VProjectTest::vaddSystemComponent(VProjectContainer& project, int32_t typeID,
                                                    const juce::String& name, int32_t x, int32_t y)
{
    auto* component = dynamic_cast<VSystemComponent*>(VBaseObject::VcreateObject(typeID, &project, nullptr));
    EXPECT_NE(component, nullptr) << typeID;
    if (component == nullptr)
        return nullptr;
    EXPECT_TRUE(component->VreConstructIOPointsFromDefinition());
    component->VsetName(name);
    component->VsetBounds(x, y, 100, 50);
    EXPECT_TRUE(project.VaddChild(component));
    return component;
}

VLink* VProjectTest::vconnect(VConnectivityComponent& from, int32_t output, VConnectivityComponent& to, int32_t input)
{
    auto* point = from.VgetOutputPoint(output);
    EXPECT_NE(point, nullptr);
    if (point == nullptr)
        return nullptr;
    auto* link = point->VcreateNewOutputLink(from.VgetCompID(), output, to.VgetCompID(), input);
    EXPECT_NE(link, nullptr);
    return link;
}
