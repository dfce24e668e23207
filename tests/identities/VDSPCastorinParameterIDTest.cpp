#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "identities/VDSPGenericParameterID.h"

#include "identities/VIdentityTestSupport.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<VDSPCastorinParameterID> vreadCastorin(const juce::String& text)
{
    auto element = vparseElement(text);
    auto identity = std::make_unique<VDSPCastorinParameterID>();
    if (element != nullptr)
    {
        EXPECT_TRUE(identity->VloadXML(*element));
    }
    return identity;
}

juce::String vwrite(const VDSPParameterID& identity)
{
    return vwrittenText([&identity](juce::OutputStream& stream) { return identity.VwriteXML(stream); });
}
} // namespace

TEST(VDSPCastorinParameterID, KeysPackTheNumbersAndAHighModuleTypeLowersTheUpperHalf)
{
    struct Case
    {
        uint16_t moduleID;
        uint8_t moduleType;
        uint32_t key32;
        uint32_t upperHalf;
    };
    const Case cases[] = { { 5, 0x81, 0x81020007u, 4 }, { 5, 0x10, 0x10020007u, 5 }, { 0, 0xFF, 0xFF020007u, 0xFFFFFFFFu } };
    for (const auto& testCase : cases)
    {
        VDSPCastorinParameterID identity;
        identity.VsetModuleID(testCase.moduleID);
        identity.VsetModuleType(testCase.moduleType);
        identity.VsetChannel(2);
        identity.VsetParam(7);
        const auto key64 = static_cast<uint64_t>(identity.VgetKey64());
        EXPECT_EQ(identity.VgetKey32(), testCase.key32);
        EXPECT_EQ(static_cast<uint32_t>(key64 >> 32), testCase.upperHalf);
        EXPECT_EQ(static_cast<uint32_t>(key64), testCase.key32);
        EXPECT_EQ(identity.VgetKey64(), VDSPCastorinParameterID::VmakeKey64(testCase.moduleID, testCase.key32));
    }
}

TEST(VDSPCastorinParameterID, CachedKeysStayUntilComputedAgain)
{
    VDSPCastorinParameterID identity;
    identity.VsetModuleID(1);
    const auto first = identity.VgetKey64();
    identity.VsetChannel(9);
    EXPECT_EQ(identity.VgetKey64(), first);
    EXPECT_NE(identity.VcomputeKey64(), first);
    EXPECT_EQ(identity.VgetKey32(), 0x00090000u);
}

TEST(VDSPCastorinParameterID, GoldenElementAndTheOlderForm)
{
    VDSPCastorinParameterID identity;
    identity.VsetModuleName("EQ<1>&");
    identity.VsetModuleID(12);
    identity.VsetDevicePhysicalID(static_cast<int64_t>(0x8000000000000005ull));
    identity.VsetModuleType(3);
    identity.VsetChannel(1);
    identity.VsetAux(2);
    identity.VsetParam(4);
    const auto written = vwrite(identity);
    EXPECT_EQ(written, "\n<DSP_CONTROL MN=\"EQ&lt;1&gt;&amp;\" MID=\"12\" DEVICE_PHYSICAL_ID=\"9223372036854775813\""
                       " MT=\"3\" C=\"1\" A=\"2\" P=\"4\">\n</DSP_CONTROL>");
    const auto readBack = vreadCastorin(written);
    EXPECT_TRUE(readBack->VisEqual(identity));
    EXPECT_EQ(readBack->VgetModuleName(), "EQ<1>&");
    EXPECT_EQ(readBack->VgetDevicePhysicalID(), identity.VgetDevicePhysicalID());

    EXPECT_EQ(vwrite(VDSPCastorinParameterID()), "\n<DSP_CONTROL MN=\"\" MT=\"0\" C=\"0\" A=\"0\" P=\"0\">\n</DSP_CONTROL>");

    // The older form: only the older names count when MOD_DEF_NAME is present and not empty.
    const auto older = vreadCastorin("<DSP_CONTROL MOD_DEF_NAME=\"GAIN\" MOD_ID=\"4\" DEV_ID=\"9\" MOD_TYPE=\"300\""
                                     " CHNL_ID=\"1\" AUX_ID=\"2\" PARAM_ID=\"3\" MN=\"X\" MID=\"8\" DEVICE_PHYSICAL_ID=\"77\"/>");
    EXPECT_EQ(older->VgetModuleName(), "GAIN");
    EXPECT_EQ(older->VgetModuleID(), 4);
    EXPECT_EQ(older->VgetDevicePermID(), 9);
    EXPECT_EQ(older->VgetDevicePhysicalID(), 0);
    EXPECT_EQ(older->VgetModuleType(), 44);
    EXPECT_EQ(older->VgetParam(), 3);
    const auto current = vreadCastorin("<DSP_CONTROL MOD_DEF_NAME=\"\" MN=\"X\" MID=\"8\" MT=\"2\"/>");
    EXPECT_EQ(current->VgetModuleName(), "X");
    EXPECT_EQ(current->VgetModuleID(), 8);
}

TEST(VDSPCastorinParameterID, ComparisonsNeedNamedModulesOfTheSameKind)
{
    VDSPCastorinParameterID first;
    VDSPCastorinParameterID second;
    EXPECT_FALSE(first.VisEqual(second));  // both names empty
    EXPECT_FALSE(first.VisSameModule(second));
    first.VsetModuleName("MIX");
    second.VsetModuleName("MIX");
    EXPECT_TRUE(first.VisEqual(second));
    EXPECT_TRUE(first.VisSameModuleParameter(second));
    second.VsetAux(1);
    EXPECT_FALSE(first.VisEqual(second));
    EXPECT_TRUE(first.VisSameChannel(second));
    EXPECT_FALSE(first.VisSameAux(second));

    VDSP3rdPartyParameterID other;
    EXPECT_FALSE(first.VisEqual(other));
    EXPECT_FALSE(first.VisSameDevice(other));
    first.VcopyFrom(other);
    EXPECT_EQ(first.VgetModuleName(), "MIX");

    // A 3rd-party identity answers the module questions neutrally.
    EXPECT_EQ(other.VgetModuleType(), 0);
    EXPECT_TRUE(other.VgetModuleName().isEmpty());
    EXPECT_FALSE(other.VisSameChannel(other));
}

TEST(VDSPCastorinParameterID, ModuleNamesFromDeviceBytes)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        juce::String name;
    };
    const Case cases[] = {
        { { 'A', 'B', 'C', 0 }, "ABC" },
        { { 'M', 'I', 'X', 'E', 'R', '_', '0', '1', 0xFF, 0xFF, 0xFF, 0xFF, 0 }, "MIXER_01" },
        { { 'L', 'O', 'N', 'G', 'N', 'A', 'M', 'E', 'S', 'X', 0 }, "LONGNAME" },
        { { 'A', 'B', 0xFF, 0 }, juce::String("AB") + juce::String::charToString(0xFF) },
    };
    for (const auto& testCase : cases)
    {
        VDSPCastorinParameterID identity;
        identity.VsetModuleNameFromBytes(testCase.bytes.data());
        EXPECT_EQ(identity.VgetModuleName(), testCase.name);
    }
}

TEST(VDSPParameterID, OwnersCreateAndDuplicateIdentitiesByElementName)
{
    const auto element = vparseElement("<CONTROL><3RD_PARTY_CONTROL IP=\"10.0.0.1\" PORT=\"23\"/></CONTROL>");
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->getFirstChildElement(), nullptr);
    auto identity = vcreateParameterIDForElement(element->getFirstChildElement()->getTagName());
    ASSERT_NE(identity, nullptr);
    EXPECT_TRUE(identity->VloadXML(*element->getFirstChildElement()));
    EXPECT_TRUE(vwrite(*identity).startsWith("\n<THIRD_PARTY_CONTROL IP=\"10.0.0.1\""));

    EXPECT_NE(dynamic_cast<VDSPCastorinParameterID*>(vcreateParameterIDForElement("DSP_CONTROL").get()), nullptr);
    EXPECT_NE(dynamic_cast<VDSPGenericParameterID*>(vcreateParameterIDForElement("GENERIC_CONTROL").get()), nullptr);
    EXPECT_EQ(vcreateParameterIDForElement("dsp_control"), nullptr);

    const auto copy = vduplicateParameterID(*identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->VisEqual(*identity));
    EXPECT_EQ(copy->VgetDevicePhysicalID(), identity->VgetDevicePhysicalID());
}
