#include "VConnectivityTestSupport.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/util/VXmlEnvelope.h"
#include "model/VModelRegistration.h"
#include "model/VNamedComponent.h"

namespace
{
using C = VObjectClass;

constexpr int32_t vcardNameCount = 11;
constexpr const char* vcardInputs[vcardNameCount] = { "SA_IN", "SL_IN", "SC_IN", "NA_IN", "NL_IN", "NC_IN",
                                                     "SE_IN", "S232_IN", "S485_IN", "SPOT_IN", "DD_IN" };
constexpr const char* vcardOutputs[vcardNameCount] = { "SA_OUT", "SL_OUT", "SC_OUT", "NA_OUT", "NL_OUT", "NC_OUT",
                                                      "SE_OUT", "S232_OUT", "S485_OUT", "SPOT_OUT", "DD_OUT" };
constexpr const char* vcardInOuts[vcardNameCount] = { "SA_INOUT", "SL_INOUT", "SC_INOUT", "NA_INOUT",
                                                     "NL_INOUT", "NC_INOUT", "SE_INOUT", "S232_INOUT",
                                                     "S485_INOUT", "SPOT_INOUT", "DD_INOUT" };

juce::String vpointName(const VConnectivityComponent& block, const VIO* point)
{
    for (int32_t index = 0; index < block.VgetNumInIO(); ++index)
        if (block.VgetInputPoint(index) == point)
            return block.VgetName() + ".in" + juce::String(index);
    for (int32_t index = 0; index < block.VgetNumOutIO(); ++index)
        if (block.VgetOutputPoint(index) == point)
            return block.VgetName() + ".out" + juce::String(index);
    return block.VgetName() + ".?";
}

juce::String vlinkEnd(const VBaseContainer& document, uint16_t compID, bool input, int32_t index)
{
    return document.VgetChildNameByCompID(compID) + (input ? ".in" : ".out") + juce::String(index);
}
} // namespace

VTestSystemDocument::VTestSystemDocument()
{
    VsetChildElementNames({ "COMPONENT", "DEVICE" });
}

bool VTestSystemDocument::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return vwriteToStream(stream, "\n<DOCUMENT") && VDocumentContainer::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, "\n</DOCUMENT>");
}

void VTestCardDevice::VobjectInitialize()
{
    VCardConnectivityComponent::VobjectInitialize();
    VsetPointElementNames(vcardInputs, vcardInOuts, vcardOutputs, vcardNameCount);
}

bool VTestCardDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return vwriteToStream(stream, "\n<DEVICE") && VCardConnectivityComponent::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, "\n</DEVICE>");
}

void VConnectivityTest::SetUpTestSuite()
{
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    definitions.VunloadAllLibraries();
    // The generic protocols, the last document, need the network subsystem's class and are not read here;
    // every library before them is.
    definitions.VloadAllLibraries();
    ASSERT_NE(definitions.VgetDefinition(vtestCardDeviceID), nullptr);
}

void VConnectivityTest::TearDownTestSuite()
{
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
}

void VConnectivityTest::SetUp()
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    factory.VregisterCreator(C::VControlPanelPCContainer, [](void*) -> VBaseObject* { return new VTestSystemDocument(); });
    factory.VregisterCreator(C::VTenoroDSPDevice, [](void*) -> VBaseObject* { return new VTestCardDevice(); });
    ASSERT_NE(VDefinitionLibraryManager::VgetInstance().VgetDefinition(vamplifierID), nullptr);
}

void VConnectivityTest::TearDown()
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory); // the real creators replace any a test displaced
    factory.VregisterCreator(C::VControlPanelPCContainer, nullptr);
    factory.VregisterCreator(C::VTenoroDSPDevice, nullptr);
}

std::unique_ptr<VTestSystemDocument> VConnectivityTest::vmakeDocument()
{
    auto* object = VBaseObject::VcreateObject(vtestSystemDocumentID, nullptr, nullptr);
    auto* document = dynamic_cast<VTestSystemDocument*>(object);
    EXPECT_NE(document, nullptr);
    if (document == nullptr)
        delete object;
    return std::unique_ptr<VTestSystemDocument>(document);
}

VSystemComponent* VConnectivityTest::vaddComponent(VTestSystemDocument& document, int32_t typeID,
                                                   const juce::String& name, int32_t x, int32_t y, int32_t numIn,
                                                   int32_t numOut)
{
    std::unique_ptr<VBaseObject> object(VBaseObject::VcreateObject(typeID, &document, nullptr));
    auto* component = dynamic_cast<VSystemComponent*>(object.get());
    EXPECT_NE(component, nullptr) << typeID;
    if (component == nullptr)
        return nullptr;
    if (numIn >= 0)
        component->VsetNumIn(numIn);
    if (numOut >= 0)
        component->VsetNumOut(numOut);
    EXPECT_TRUE(component->VreConstructIOPointsFromDefinition());
    component->VsetName(name);
    component->VsetBounds(x, y, 120, 100);
    EXPECT_TRUE(document.VaddChild(component));
    object.release();
    return component;
}

VSystemComponent* VConnectivityTest::vaddGenericBlock(VTestSystemDocument& document, const juce::String& name,
                                                      int inputs, int outputs)
{
    juce::String text = "<COMPONENT DEF_ID=\"70000\" NAME=\"" + name + "\">";
    for (int index = 0; index < inputs; ++index)
        text << "<SA_IN DEF_ID=\"280004\" NU=\"" << index << "\" BLBL=\"In " << index + 1 << "\"/>";
    for (int index = 0; index < outputs; ++index)
        text << "<SA_OUT DEF_ID=\"280004\" IO=\"1\" NU=\"" << index << "\" BLBL=\"Out " << index + 1 << "\"/>";
    auto element = juce::parseXML(text + "</COMPONENT>");
    std::unique_ptr<VBaseObject> object(VBaseObject::VcreateObject(70000, &document, nullptr));
    auto* component = dynamic_cast<VSystemComponent*>(object.get());
    EXPECT_NE(component, nullptr);
    if (component == nullptr || ! component->VloadXML(element.get()))
        return nullptr;
    EXPECT_TRUE(document.VaddChild(component));
    object.release();
    return component;
}

VTestCardDevice* VConnectivityTest::vaddCardDevice(VTestSystemDocument& document, const juce::String& name)
{
    std::unique_ptr<VBaseObject> object(VBaseObject::VcreateObject(vtestCardDeviceID, &document, nullptr));
    auto* device = dynamic_cast<VTestCardDevice*>(object.get());
    EXPECT_NE(device, nullptr);
    if (device == nullptr)
        return nullptr;
    EXPECT_TRUE(device->VreConstructIOPointsFromDefinition());
    device->VsetName(name);
    device->VsetBounds(400, 0, 150, 300);
    EXPECT_TRUE(document.VaddChild(device));
    object.release();
    return device;
}

VLink* VConnectivityTest::vconnect(VConnectivityComponent& source, int32_t from, VConnectivityComponent& destination,
                                   int32_t to)
{
    auto* point = source.VgetOutputPoint(from);
    EXPECT_NE(point, nullptr);
    return point != nullptr ? point->VcreateNewOutputLink(source.VgetCompID(), from, destination.VgetCompID(), to)
                            : nullptr;
}

VLink* VConnectivityTest::vconnectInOut(VConnectivityComponent& source, int32_t from,
                                        VConnectivityComponent& destination, int32_t to)
{
    auto* point = source.VgetInputPoint(from);
    EXPECT_NE(point, nullptr);
    return point != nullptr ? point->VcreateNewInputAndOutputSourceLink(source.VgetCompID(), from,
                                                                         destination.VgetCompID(), to)
                            : nullptr;
}

juce::String VConnectivityTest::vwrite(const VBaseObject& object)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(object.VwriteXML(stream, true, 0, 0));
    return stream.toUTF8();
}

std::unique_ptr<VTestSystemDocument> VConnectivityTest::vread(const juce::String& text)
{
    auto element = juce::parseXML(text);
    EXPECT_NE(element, nullptr) << text;
    auto document = vmakeDocument();
    if (element == nullptr || document == nullptr)
        return nullptr;
    EXPECT_TRUE(document->VloadXML(element.get())) << text;
    return document;
}

juce::StringArray VConnectivityTest::vdescribeWiring(const VBaseContainer& document)
{
    juce::StringArray lines;
    int32_t index = 0;
    while (auto* child = document.VgetNextChild(index))
    {
        auto* block = dynamic_cast<VConnectivityComponent*>(child);
        if (block == nullptr)
            continue;
        for (bool inputs : { true, false })
        {
            const int32_t count = inputs ? block->VgetNumInIO() : block->VgetNumOutIO();
            for (int32_t position = 0; position < count; ++position)
            {
                auto* point = inputs ? block->VgetInputPoint(position) : block->VgetOutputPoint(position);
                if (point->VgetUserLabel().isNotEmpty())
                    lines.add(vpointName(*block, point) + " label " + point->VgetUserLabel());
                for (const auto* links : { &point->VgetOutputLinks(), &point->VgetInOutSourceLinks() })
                {
                    for (auto* link : *links)
                    {
                        auto* destination = link->VgetDestinationPoint();
                        const bool attached = destination != nullptr
                                              && (destination->VgetInputLink() == link
                                                  || destination->VgetInOutDestinationLinks().contains(link));
                        lines.add(vpointName(*block, point) + " -> "
                                  + vlinkEnd(document, link->VgetDestinationID(), true, link->VgetDestinationIndex())
                                  + (attached ? "" : " (unattached)") + " def " + juce::String(link->VgetDefinitionID()));
                    }
                }
            }
        }
    }
    lines.sort(false);
    return lines;
}

int VConnectivityTest::vcountLinks(const VBaseContainer& document)
{
    int count = 0;
    int32_t index = 0;
    while (auto* child = document.VgetNextChild(index))
        if (auto* block = dynamic_cast<VConnectivityComponent*>(child))
            for (bool inputs : { true, false })
                for (int32_t position = 0; position < (inputs ? block->VgetNumInIO() : block->VgetNumOutIO()); ++position)
                {
                    auto* point = inputs ? block->VgetInputPoint(position) : block->VgetOutputPoint(position);
                    count += point->VgetOutputLinks().size() + point->VgetInOutSourceLinks().size();
                }
    return count;
}

VConnectivityComponent* vfindBlock(const VBaseContainer& document, const juce::String& name)
{
    int32_t index = 0;
    while (auto* child = document.VgetNextChild(index))
        if (auto* block = dynamic_cast<VConnectivityComponent*>(child); block != nullptr && block->VgetName() == name)
            return block;
    return nullptr;
}

std::unique_ptr<VIO> VConnectivityTest::vmakePoint(int32_t typeID, VBaseObject* block, int32_t direction)
{
    std::unique_ptr<VBaseObject> object(VBaseObject::VcreateObject(typeID, block, nullptr));
    std::unique_ptr<VIO> point(dynamic_cast<VIO*>(object.get()));
    EXPECT_NE(point, nullptr) << typeID;
    if (point != nullptr)
    {
        object.release();
        point->VsetDirection(direction);
    }
    return point;
}

void VTwoBlocksTest::SetUp()
{
    VConnectivityTest::SetUp();
    document = vmakeDocument();
    source = vaddComponent(*document, vamplifierID, "Source", 0, 0, 2, 2);
    sink = vaddComponent(*document, vamplifierID, "Sink", 200, 0, 2, 2);
    ASSERT_NE(sink, nullptr);
}

void VCableTest::SetUp()
{
    VConnectivityTest::SetUp();
    document = vmakeDocument();
    cd = vaddComponent(*document, vcdPlayerID, "CD");
    speaker = vaddComponent(*document, vspeakerID, "Speaker", 200, 0);
    cable = dynamic_cast<VSystemLink*>(vconnect(*cd, 0, *speaker, 0));
    ASSERT_NE(cable, nullptr);
}
