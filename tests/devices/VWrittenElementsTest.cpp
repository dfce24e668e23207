#include "devices/VGraphControlDescriptor.h"
#include "identities/VCastorinDeviceID.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "identities/VDSPGenericParameterID.h"
#include "identities/VDanteDeviceID.h"
#include "identities/VTenoroDeviceID.h"

#include "VDevicesTestSupport.h"

#include <gtest/gtest.h>

// Every element the identity records write, filled with the texts that XML reserves, must be well-formed for a
// strict parser, not only for the console's own reader.
TEST(VWrittenElements, AStrictParserAcceptsEveryWrittenElement)
{
    const juce::String hostile = "a&b<c>\"d\"'e'";
    juce::MemoryOutputStream stream;

    VDeviceID base;
    base.VsetName(hostile);
    base.VsetModelName(hostile);
    base.VsetVersion(hostile);
    VTenoroDeviceID tenoro;
    tenoro.VsetName(hostile);
    VCastorinDeviceID family;
    family.VsetName(hostile);
    family.VsetLocalPassword(hostile);
    family.VsetDevicePassword(hostile);
    family.VsetNetlistHash(hostile);
    family.VsetSchematicHash(hostile);
    family.VsetUpgrading();
    VDanteDeviceID dante;
    dante.VsetDanteVendorName(hostile);
    dante.VsetDanteProductType(hostile);
    dante.VsetDanteModelName(hostile);
    dante.VsetDanteNumInterface(2);
    dante.VsetDanteAvailableEncodings({ 16, 24 });
    for (const VDeviceID* record : std::initializer_list<const VDeviceID*> { &base, &tenoro, &family, &dante })
        ASSERT_TRUE(record->VwriteXML(stream));

    VDSPCastorinParameterID processor;
    processor.VsetModuleName(hostile);
    VDSP3rdPartyParameterID thirdParty;
    thirdParty.VsetIP(hostile);
    bool changed = false;
    thirdParty.VsetReadEnabled(true, changed);
    thirdParty.VsetDSPUnit(hostile, changed);
    thirdParty.VsetWriteText(hostile, changed);
    thirdParty.VsetReadText(hostile, changed);
    thirdParty.VsetReplyText(hostile, changed);
    VDSPGenericParameterID generic;
    generic.VsetIP(hostile);
    generic.VsetDSPUnit(hostile, changed);
    generic.VaddKeyAttrString(hostile);
    generic.VaddKeyAttrDouble(1234567.0);
    const uint8_t bytes[] = { 0, 0x3C, 0xFF };
    generic.VaddDevAttrBytes(bytes, 3);
    generic.VaddDevAttrString(hostile);
    for (const VDSPParameterID* identity :
         std::initializer_list<const VDSPParameterID*> { &processor, &thirdParty, &generic })
        ASSERT_TRUE(identity->VwriteXML(stream));

    VGraphControlDescriptor graph;
    graph.moduleDefinitionName = hostile;
    graph.parameterIDs[VGraphControlDescriptor::gain] = 3;
    ASSERT_TRUE(graph.VwriteXML(stream));

    juce::String complaint;
    EXPECT_TRUE(vxmllintAccepts(stream.toUTF8(), complaint)) << complaint << "\n" << stream.toUTF8();
}
