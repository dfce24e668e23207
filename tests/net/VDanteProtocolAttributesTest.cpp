#include "compiler/VCompilerRegistration.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "devices/VDanteDevice.h"
#include "devices/VDevicesRegistration.h"
#include "identities/VDeviceGenericParameterID.h"
#include "identities/VGenericProtocolAccess.h"
#include "model/VModelRegistration.h"
#include "net/VGenericProtocolDefinition.h"
#include "net/VNetRegistration.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int32_t vprotocolDanteID = 900001;  // a Dante processor of the 3rd-party library, protocol 2000009
constexpr int32_t vplainDanteID = 950000;     // a Dante amplifier without a control protocol
constexpr int32_t vprotocolID = 2000009;      // one device attribute: "Unit", type 2, DEFAULT 1

/** The definition libraries read with the network subsystem's protocol class, and the classes of the model, the
    devices and the compiler, so that a Dante device of a model with a protocol can be made and read. */
class VDanteProtocolAttributesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& factory = VObjectFactory::VgetInstance();
        vregisterNetClasses(factory);
        vregisterModelClasses(factory);
        vregisterDevicesClasses(factory);
        vregisterCompilerClasses(factory);
        auto& definitions = VDefinitionLibraryManager::VgetInstance();
        definitions.VunloadAllLibraries();
        ASSERT_TRUE(definitions.VloadAllLibraries());
    }

    void TearDown() override
    {
        VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
        VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(nullptr);
        vregisterGenericProtocolAccess({});
    }

    static std::unique_ptr<VDanteDevice> vmakeDante(int32_t typeID)
    {
        auto device = vcreateObjectAs<VDanteDevice>(typeID, nullptr);
        if (device != nullptr)
            device->VreConstructIOPointsFromDefinition();
        return device;
    }

    static juce::String vwritten(const VDanteDevice& device)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(device.VwriteXML(stream, true, 0, 0));
        return stream.toUTF8();
    }
};
} // namespace

TEST_F(VDanteProtocolAttributesTest, ADanteDeviceOfAModelWithAProtocolGetsTheProtocolsAttributesOnce)
{
    auto device = vmakeDante(vprotocolDanteID);
    ASSERT_NE(device, nullptr);
    const auto* protocol = device->VgetGenericProtocolDefinition();
    ASSERT_NE(protocol, nullptr);
    EXPECT_EQ(protocol->VgetID(), vprotocolID);

    auto* attributes = device->VgetDeviceGenericParameterID();
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->VgetEntryCount(), protocol->VgetDeviceAttributeCount());
    ASSERT_EQ(attributes->VgetEntryCount(), 1);
    EXPECT_EQ(attributes->VgetEntryType(0), 2);
    uint8_t unit = 0;
    ASSERT_TRUE(attributes->VgetDevAttrUInt8(0, unit));
    EXPECT_EQ(unit, 1);
    EXPECT_EQ(device->VgetDeviceGenericParameterID(), attributes) << "made once, then kept";

    // The attributes are written with the device and read back into the list the model's protocol makes.
    ASSERT_TRUE(attributes->VsetDevAttrUInt8(0, 7));
    const auto text = vwritten(*device);
    EXPECT_TRUE(text.contains("<DEV_ATTR"));
    const auto element = vparseDocumentText(text);
    ASSERT_NE(element, nullptr);
    auto reread = vmakeDante(vprotocolDanteID);
    ASSERT_TRUE(reread->VloadXML(element.get()));
    auto* rereadAttributes = reread->VgetDeviceGenericParameterID();
    ASSERT_NE(rereadAttributes, nullptr);
    ASSERT_EQ(rereadAttributes->VgetEntryCount(), 1);
    ASSERT_TRUE(rereadAttributes->VgetDevAttrUInt8(0, unit));
    EXPECT_EQ(unit, 7);
    EXPECT_EQ(vwritten(*reread), text);
}

TEST_F(VDanteProtocolAttributesTest, WithoutAProtocolOrItsLookupTheDeviceHasNoAttributes)
{
    // A model without protocol: no list, and DEV_ATTR children of its element are passed over.
    auto plain = vmakeDante(vplainDanteID);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->VgetGenericProtocolDefinition(), nullptr);
    EXPECT_EQ(plain->VgetDeviceGenericParameterID(), nullptr);
    auto withAttributes = vparseDocumentText(vwritten(*plain).replace("</DANTE_DEVICE>",
                                                                      "<DEV_ATTR T=\"2\" V=\"7\"/></DANTE_DEVICE>"));
    ASSERT_NE(withAttributes, nullptr);
    auto reread = vmakeDante(vplainDanteID);
    EXPECT_TRUE(reread->VloadXML(withAttributes.get()));
    EXPECT_EQ(reread->VgetDeviceGenericParameterID(), nullptr);
    EXPECT_FALSE(vwritten(*reread).contains("DEV_ATTR"));

    // Until the network subsystem has registered its lookup, no protocol is found; a later call tries again.
    vregisterGenericProtocolAccess({});
    auto device = vmakeDante(vprotocolDanteID);
    EXPECT_EQ(device->VgetGenericProtocolDefinition(), nullptr);
    EXPECT_EQ(device->VgetDeviceGenericParameterID(), nullptr);
    vregisterNetClasses(VObjectFactory::VgetInstance());
    EXPECT_NE(device->VgetDeviceGenericParameterID(), nullptr);
}
