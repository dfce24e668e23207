#include "identities/VCastorinDeviceID.h"
#include "identities/VDanteDeviceID.h"
#include "identities/VDeviceID.h"
#include "identities/VTenoroDeviceID.h"

#include "core/log/VDebugLog.h"
#include "core/util/VConversions.h"
#include "core/util/VXmlEnvelope.h"
#include "identities/VIdentityTestSupport.h"
#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

namespace
{
const uint8_t mac[6] = { 0x00, 0x1D, 0xC1, 0x0A, 0xFF, 0x03 };
const uint8_t address[4] = { 192, 168, 1, 20 };
const uint8_t gateway[4] = { 192, 168, 1, 1 };
const uint8_t mask[4] = { 255, 255, 255, 0 };

template <typename Record>
void vfillBase(Record& record)
{
    record.VsetID(0x001DC10AFF03);
    record.VsetName("Stage <Left> & \"Main\"");
    record.VsetModelName("TX-8");
    record.VsetVersion("2.1.0");
    record.VsetMAC(mac);
    record.VsetIP(address);
    record.VsetGateway(gateway);
    record.VsetSubnetMask(mask);
    record.VsetDHCP(false);
}

const char* const baseAttributes = " ID=\"127792774915\" NAME=\"Stage &lt;Left&gt; &amp; &quot;Main&quot;\""
                                   " MODEL_NAME=\"TX-8\" VERSION=\"2.1.0\" MAC=\"00-1D-C1-0A-FF-03\""
                                   " IP=\"192.168.1.20\" GATEWAY=\"192.168.1.1\" SUBNET_MASK=\"255.255.255.0\" DHCP=\"0\"";

template <typename Record>
juce::String vwrite(const Record& record)
{
    return vwrittenText([&record](juce::OutputStream& stream) { return record.VwriteXML(stream); });
}

template <typename Record>
std::unique_ptr<Record> vreadBack(const juce::String& text)
{
    auto element = vparseElement(text);
    auto record = std::make_unique<Record>();
    if (element != nullptr)
    {
        EXPECT_TRUE(record->VloadXML(*element));
    }
    return record;
}
} // namespace

TEST(VDeviceID, ANewRecordHasItsDefaults)
{
    VDeviceID record;
    EXPECT_EQ(record.VgetID(), 0);
    EXPECT_TRUE(record.VisDHCP());
    EXPECT_EQ(vipToText(record.VgetIP()), "0.0.0.0");
    EXPECT_TRUE(record.VgetIPText().isEmpty());
    EXPECT_EQ(vwrite(record), "\n<DEVICE ID=\"0\" MAC=\"00-00-00-00-00-00\" IP=\"0.0.0.0\" GATEWAY=\"0.0.0.0\""
                              " SUBNET_MASK=\"0.0.0.0\" DHCP=\"1\">\n</DEVICE>");
}

TEST(VDeviceID, GoldenElementsOfTheBaseAndTenoroKinds)
{
    VDeviceID base;
    vfillBase(base);
    EXPECT_EQ(vwrite(base), juce::String("\n<DEVICE") + baseAttributes + ">\n</DEVICE>");

    VTenoroDeviceID tenoro;
    vfillBase(tenoro);
    const auto written = vwrite(tenoro);
    EXPECT_EQ(written, juce::String("\n<DEVICE_TENORO") + baseAttributes + ">\n</DEVICE_TENORO>");

    const auto readBack = vreadBack<VTenoroDeviceID>(written);
    EXPECT_TRUE(readBack->VisEqual(tenoro));
    EXPECT_EQ(readBack->VgetName(), "Stage <Left> & \"Main\"");
    EXPECT_EQ(readBack->VgetIPText(), "192.168.1.20");
}

TEST(VDeviceID, IdsAboveTheSignedRangeReadBackWhole)
{
    VDeviceID record;
    record.VsetID(static_cast<int64_t>(0xF123456789ABCDEFull));
    const auto written = vwrite(record);
    EXPECT_TRUE(written.contains(" ID=\"17375808098319191535\""));
    EXPECT_EQ(vreadBack<VDeviceID>(written)->VgetID(), static_cast<int64_t>(0xF123456789ABCDEFull));
}

TEST(VDeviceID, ReadersTakeTheMissingValuesOfHostileOrAbsentAttributes)
{
    struct Case
    {
        const char* attributes;
        const char* ip;
        const char* macText;
        bool dhcp;
    };
    const Case cases[] = {
        { "", "0.0.0.0", "00-00-00-00-00-00", false },  // DHCP absent reads as off
        { " IP=\"10.0.0\" MAC=\"aa:bb:cc:dd:ee:ff\" DHCP=\"1\"", "0.0.0.0", "AA-BB-CC-DD-EE-FF", true },
        { " IP=\"10.0.0.1.5\" MAC=\"aa:bb\"", "0.0.0.0", "00-00-00-00-00-00", false },
        { " IP=\"10.0.0.256\" MAC=\"zz-00-00-00-00-00\" DHCP=\"256\"", "0.0.0.0", "00-00-00-00-00-00", false },
        { " IP=\"010.000.001.002\" DHCP=\"x\"", "10.0.1.2", "00-00-00-00-00-00", false },
    };
    for (const auto& testCase : cases)
    {
        const auto record = vreadBack<VDeviceID>(juce::String("<DEVICE") + testCase.attributes + "/>");
        EXPECT_EQ(vipToText(record->VgetIP()), testCase.ip) << testCase.attributes;
        EXPECT_EQ(record->VgetIPText(), testCase.ip) << testCase.attributes;
        EXPECT_EQ(vmacToText(record->VgetMAC()), testCase.macText) << testCase.attributes;
        EXPECT_EQ(record->VisDHCP(), testCase.dhcp) << testCase.attributes;
        EXPECT_TRUE(record->VgetName().isEmpty());
    }
}

TEST(VDeviceID, EqualityAndCopyLeaveRunTimeFieldsOut)
{
    VDeviceID first;
    VDeviceID second;
    vfillBase(first);
    vfillBase(second);
    second.VsetStatusFlags(0xFFFF);
    second.VsetProgress("download", 0.5);
    EXPECT_TRUE(first.VisEqual(second));
    EXPECT_EQ(second.VgetStatusFlags(), 0x3F);

    // The base comparison does not tell kinds apart; the Tenoro kind does.
    VTenoroDeviceID tenoro;
    vfillBase(tenoro);
    EXPECT_TRUE(first.VisEqual(tenoro));
    EXPECT_FALSE(tenoro.VisEqual(first));

    VDeviceID target;
    target.VsetStatusFlags(0x05);
    target.VsetProgress("upload", 0.25);
    target.VcopyFrom(tenoro, false);
    EXPECT_TRUE(target.VisEqual(first));
    EXPECT_EQ(target.VgetIPText(), "192.168.1.20");
    EXPECT_EQ(target.VgetStatusFlags(), 0x05);
    EXPECT_TRUE(target.VisInProgress());
    target.VclearProgress();
    EXPECT_FALSE(target.VisInProgress());
    EXPECT_EQ(target.VgetProgressValue(), 0.0);

    second.VsetGateway(address);
    EXPECT_FALSE(first.VisEqual(second));
    EXPECT_EQ(second.VgetIPText(), "192.168.1.20");
}

TEST(VDeviceID, AFailingStreamEndsTheElementWithoutItsEndTag)
{
    VTenoroDeviceID record;
    vfillBase(record);
    for (int refused = 1; refused <= 11; ++refused)
    {
        VFailingOutputStream stream(refused);
        EXPECT_FALSE(record.VwriteXML(stream)) << refused;
        EXPECT_FALSE(stream.getText().contains("</DEVICE_TENORO>")) << refused;
    }
}

// --- the processor family ------------------------------------------------------------------------------

namespace
{
void vfillFamily(VCastorinDeviceID& record)
{
    vfillBase(record);
    record.VsetBootID(513);
    record.VsetAnalogBoard(3, 4);
    record.VsetPanelBoard(5, 6);
    record.VsetLastRecalledPreset(7);
    record.VsetUninit(1);
    const uint8_t danteIP[4] = { 10, 1, 2, 3 };
    record.VsetDanteIP1(danteIP);
    record.VsetDanteDHCP1(false);
    record.VsetConsoleApp(-2);
    record.VsetNetlistSize(4000000000u);
    record.VsetNetlistHash("abc");
    record.VsetSchematicSize(12);
}

const char* const familyAttributes = " BOOT_ID=\"513\" ANALOG_ID=\"3\" ANALOG_VERSION=\"4\" PANEL_ID=\"5\""
                                     " PANEL_VERSION=\"6\" LAST_RECALLED_PRESET=\"7\" UNINIT=\"1\""
                                     " DANTE_IP_1=\"10.1.2.3\" DANTE_GATEWAY_1=\"0.0.0.0\" DANTE_SUBNET_1=\"0.0.0.0\""
                                     " DANTE_DHCP_1=\"0\" DANTE_IP_2=\"0.0.0.0\" DANTE_GATEWAY_2=\"0.0.0.0\""
                                     " DANTE_SUBNET_2=\"0.0.0.0\" DANTE_DHCP_2=\"1\" CONSOLE_APP=\"-2\""
                                     " NETLIST_SIZE=\"4000000000\" NETLIST_HASH=\"abc\" SCHEMATIC_SIZE=\"12\""
                                     " SCHEMATIC_HASH=\"\"";
} // namespace

TEST(VCastorinDeviceID, GoldenElementInBothForms)
{
    VCastorinDeviceID record;
    vfillFamily(record);
    const auto written = vwrite(record);
    EXPECT_EQ(written, juce::String("\n<DEVICE_CASTORIN") + baseAttributes + familyAttributes + ">\n</DEVICE_CASTORIN>");

    const auto readBack = vreadBack<VCastorinDeviceID>(written);
    EXPECT_TRUE(readBack->VisEqual(record));
    EXPECT_EQ(readBack->VgetNetlistSize(), 4000000000u);
    EXPECT_EQ(readBack->VgetExtraByte1(), 255);
    EXPECT_EQ(readBack->VgetExtraByte2(), 1);

    // The system-device form: the same attributes under an element of the owner's name.
    const auto systemForm = vwrittenText([&record](juce::OutputStream& stream)
                                         { return vwriteToStream(stream, "<DEVICE") && record.VwriteXMLAttribute(stream)
                                                  && vwriteToStream(stream, "/>"); });
    EXPECT_TRUE(vreadBack<VCastorinDeviceID>(systemForm)->VisEqual(record));
}

TEST(VCastorinDeviceID, ANewRecordAndItsOptionalAttributes)
{
    VCastorinDeviceID record;
    EXPECT_TRUE(record.VisDanteDHCP1());
    EXPECT_TRUE(record.VisDanteDHCP2());
    EXPECT_EQ(record.VgetExtraByte1(), 255);
    EXPECT_EQ(record.VgetExtraByte2(), 1);
    auto written = vwrite(record);
    EXPECT_FALSE(written.contains("LOCAL_PASS"));
    EXPECT_FALSE(written.contains("PASSWORD0"));
    EXPECT_FALSE(written.contains("UPGRADING"));
    EXPECT_TRUE(written.contains(" NETLIST_HASH=\"\" SCHEMATIC_SIZE=\"0\" SCHEMATIC_HASH=\"\">"));

    record.VsetUpgrading();
    written = vwrite(record);
    EXPECT_TRUE(written.contains(" UPGRADING=\"TRUE\">"));
    EXPECT_TRUE(vreadBack<VCastorinDeviceID>(written)->VisUpgrading());

    const auto lenient = vreadBack<VCastorinDeviceID>("<DEVICE_CASTORIN UPGRADING=\"true\" BOOT_ID=\"70000\""
                                                      " ANALOG_ID=\"300\" NETLIST_SIZE=\"99999999999\"/>");
    EXPECT_FALSE(lenient->VisUpgrading());
    EXPECT_EQ(lenient->VgetBootID(), 70000 & 0xFFFF);
    EXPECT_EQ(lenient->VgetAnalogBoard()[0], 300 & 0xFF);
    EXPECT_EQ(lenient->VgetNetlistSize(), 0xFFFFFFFFu);
    EXPECT_FALSE(lenient->VisDanteDHCP1());
    EXPECT_FALSE(lenient->VisDanteDHCP2());
    EXPECT_FALSE(vreadBack<VCastorinDeviceID>("<DEVICE_CASTORIN UPGRADING=\"1\"/>")->VisUpgrading());
}

TEST(VCastorinDeviceID, PasswordsNeverReachTheFileInTheClear)
{
    VDebugLog::getInstance().VsetLevel(VDebugLogLevel::tuning);
    juce::StringArray logged;
    VDebugLog::VScopedSink sink([&logged](VDebugLogLevel, const juce::String& text) { logged.add(text); });

    VCastorinDeviceID record;
    vfillFamily(record);
    record.VsetDevicePassword("DEVPASS1");
    record.VsetLocalPassword("DEVPASS1");
    EXPECT_TRUE(record.VisLoggedIn());

    const auto written = vwrite(record);
    EXPECT_FALSE(written.contains("DEVPASS1"));
    EXPECT_FALSE(written.contains("PASSWORD0"));
    EXPECT_TRUE(written.contains(" LOCAL_PASS=\""));

    // Read back: the hash of the login is kept; the device's password comes again from the device.
    const auto readBack = vreadBack<VCastorinDeviceID>(written);
    EXPECT_TRUE(readBack->VgetDevicePassword().isEmpty());
    EXPECT_TRUE(readBack->VhasLocalPassword());
    readBack->VsetDevicePassword("DEVPASS1");
    EXPECT_TRUE(readBack->VisLoggedIn());
    readBack->VsetDevicePassword("OTHER");
    EXPECT_FALSE(readBack->VisLoggedIn());

    // An older file with both passwords in the clear: the login is hashed, PASSWORD0 dropped, and neither is
    // written back.
    const auto legacy = vreadBack<VCastorinDeviceID>("<DEVICE_CASTORIN LOCAL_PASS=\"SECRET7\" PASSWORD0=\"SECRET7\"/>");
    EXPECT_TRUE(legacy->VgetDevicePassword().isEmpty());
    const auto rewritten = vwrite(*legacy);
    EXPECT_FALSE(rewritten.contains("SECRET7"));
    EXPECT_TRUE(rewritten.contains(" LOCAL_PASS=\""));
    legacy->VsetDevicePassword("SECRET7");
    EXPECT_TRUE(legacy->VisLoggedIn());

    // No password on the device: logged in; a password but no login: not.
    VCastorinDeviceID fresh;
    EXPECT_TRUE(fresh.VisLoggedIn());
    fresh.VsetDevicePassword("X");
    EXPECT_FALSE(fresh.VisLoggedIn());
    fresh.VsetLocalPassword("X");
    EXPECT_TRUE(fresh.VisLoggedIn());
    fresh.VsetLocalPassword("");
    EXPECT_FALSE(fresh.VhasLocalPassword());
    EXPECT_FALSE(fresh.VisLoggedIn());

    for (const auto& text : logged)
        EXPECT_FALSE(text.contains("DEVPASS1") || text.contains("SECRET7")) << text;
    VDebugLog::getInstance().VsetLevel(VDebugLogLevel::error);
}

TEST(VCastorinDeviceID, EqualityAndCopyFollowTheFamilyRules)
{
    VCastorinDeviceID first;
    VCastorinDeviceID second;
    vfillFamily(first);
    vfillFamily(second);
    second.VsetLocalPassword("A");
    second.VsetLastRecalledPreset(9);
    second.VsetUninit(3);
    second.VsetExtraByte1(1);
    second.VsetNetlistHash("other");
    second.VsetSchematicSize(99);
    EXPECT_TRUE(first.VisEqual(second));
    second.VsetDevicePassword("P");
    EXPECT_FALSE(first.VisEqual(second));

    VDeviceID base;
    vfillBase(base);
    EXPECT_FALSE(first.VisEqual(base));
    VTenoroDeviceID tenoro;
    vfillBase(tenoro);
    EXPECT_FALSE(first.VisEqual(tenoro));

    // keepLocalPassword true keeps the target's login and takes every other field.
    VCastorinDeviceID target;
    target.VsetLocalPassword("MINE");
    target.VsetDevicePassword("MINE");
    target.VcopyFrom(second, true);
    EXPECT_TRUE(target.VisEqual(second));
    EXPECT_EQ(target.VgetExtraByte1(), 1);
    target.VsetDevicePassword("MINE");
    EXPECT_TRUE(target.VisLoggedIn());
    target.VcopyFrom(second, false);
    target.VsetDevicePassword("A");
    EXPECT_TRUE(target.VisLoggedIn());

    // From another kind only the base fields come over.
    VCastorinDeviceID fromBase;
    fromBase.VsetBootID(44);
    fromBase.VcopyFrom(base, false);
    EXPECT_EQ(fromBase.VgetBootID(), 44);
    EXPECT_EQ(fromBase.VgetName(), base.VgetName());
}

// --- Dante ------------------------------------------------------------------------------------------------

namespace
{
void vfillDante(VDanteDeviceID& record)
{
    vfillBase(record);
    record.VsetDanteManufacturerID(static_cast<int64_t>(0x8000000000000001ull));
    record.VsetDanteVendorName("A&B \"Audio\"");
    record.VsetDanteSamplingRate(48000);
    record.VsetDanteAvailableSamplingRates({ 44100, 48000, 96000 });
    record.VsetDanteEncoding(24);
    record.VsetDanteCapabilityMask(0x80000001u);
    record.VsetDanteNumIn(16);
    record.VsetDanteNumOut(8);
    record.VsetDanteNumInterface(2);
    const uint8_t secondMac[6] = { 1, 2, 3, 4, 5, 6 };
    const uint8_t dns[4] = { 8, 8, 8, 8 };
    record.VsetDanteDeviceMac(0, mac);
    record.VsetDanteDeviceMac(1, secondMac);
    record.VsetDanteDeviceIP(0, address);
    record.VsetDanteDeviceSubnetMask(0, mask);
    record.VsetDanteDeviceGateway(1, gateway);
    record.VsetDanteDeviceDNS(1, dns);
    record.VsetDanteDeviceDHCP(0, true);
}
} // namespace

TEST(VDanteDeviceID, GoldenElements)
{
    VDanteDeviceID empty;
    EXPECT_EQ(vwrite(empty), "\n<DEVICE_DANTE ID=\"0\" MAC=\"00-00-00-00-00-00\" IP=\"0.0.0.0\" GATEWAY=\"0.0.0.0\""
                             " SUBNET_MASK=\"0.0.0.0\" DHCP=\"1\" DANTE_SRATE=\"0\" DANTE_ENC=\"0\" DANTE_CAP_MASK=\"0\""
                             " DANTE_NUM_IN=\"0\" DANTE_NUM_OUT=\"0\" DANTE_NUM_INTERFACE=\"0\" DANTE_AVAIL_SRATE=\"\""
                             " DANTE_AVAIL_ENC=\"\">\n</DEVICE_DANTE>");

    VDanteDeviceID record;
    vfillDante(record);
    const auto written = vwrite(record);
    EXPECT_EQ(written,
              juce::String("\n<DEVICE_DANTE") + baseAttributes
                  + " DANTE_MANUFACTURER_ID=\"9223372036854775809\" DANTE_VENDOR_NAME=\"A&amp;B &quot;Audio&quot;\""
                    " DANTE_SRATE=\"48000\" DANTE_ENC=\"24\" DANTE_CAP_MASK=\"2147483649\" DANTE_NUM_IN=\"16\""
                    " DANTE_NUM_OUT=\"8\" DANTE_NUM_INTERFACE=\"2\""
                    " DANTE_MAC_ADDRESS_0=\"00-1D-C1-0A-FF-03\" DANTE_IP_ADDRESS_0=\"192.168.1.20\""
                    " DANTE_SUBNET_0=\"255.255.255.0\" DANTE_GATEWAY_0=\"0.0.0.0\" DANTE_DNS_0=\"0.0.0.0\""
                    " DANTE_DHCP_0=\"TRUE\" DANTE_MAC_ADDRESS_1=\"01-02-03-04-05-06\" DANTE_IP_ADDRESS_1=\"0.0.0.0\""
                    " DANTE_SUBNET_1=\"0.0.0.0\" DANTE_GATEWAY_1=\"192.168.1.1\" DANTE_DNS_1=\"8.8.8.8\""
                    " DANTE_DHCP_1=\"FALSE\" DANTE_AVAIL_SRATE=\"44100 48000 96000\" DANTE_AVAIL_ENC=\"\">"
                    "\n</DEVICE_DANTE>");

    const auto readBack = vreadBack<VDanteDeviceID>(written);
    EXPECT_TRUE(readBack->VisEqual(record));
    EXPECT_EQ(readBack->VgetDanteManufacturerID(), record.VgetDanteManufacturerID());
    EXPECT_EQ(readBack->VgetDanteAvailableSamplingRates(), record.VgetDanteAvailableSamplingRates());
    EXPECT_EQ(readBack->VgetDanteVendorName(), "A&B \"Audio\"");
}

TEST(VDanteDeviceID, HostileInterfaceCountsAreLimitedToTheStorage)
{
    // Nine interfaces claimed: two are read, written, compared and copied, nothing past the storage.
    juce::String element = "<DEVICE_DANTE DANTE_NUM_INTERFACE=\"9\"";
    for (int n = 0; n < 9; ++n)
        element << " DANTE_IP_ADDRESS_" << n << "=\"10.0.0." << (n + 1) << "\" DANTE_DHCP_" << n << "=\"TRUE\"";
    element << "/>";
    const auto record = vreadBack<VDanteDeviceID>(element);
    EXPECT_EQ(record->VgetDanteNumInterface(), 2);
    EXPECT_EQ(vipToText(record->VgetDanteDeviceIP(1)), "10.0.0.2");
    const auto written = vwrite(*record);
    EXPECT_TRUE(written.contains("DANTE_NUM_INTERFACE=\"2\""));
    EXPECT_FALSE(written.contains("DANTE_IP_ADDRESS_2"));

    VDanteDeviceID copy;
    copy.VcopyFrom(*record, false);
    EXPECT_TRUE(copy.VisEqual(*record));

    const auto negative = vreadBack<VDanteDeviceID>("<DEVICE_DANTE DANTE_NUM_INTERFACE=\"-3\" DANTE_MAC_ADDRESS_0=\"01-02-03-04-05-06\"/>");
    EXPECT_EQ(negative->VgetDanteNumInterface(), 0);
    EXPECT_EQ(vmacToText(negative->VgetDanteDeviceMac(0)), "00-00-00-00-00-00");

    VDanteDeviceID set;
    set.VsetDanteNumInterface(7);
    EXPECT_EQ(set.VgetDanteNumInterface(), 2);
}

TEST(VDanteDeviceID, ReadingFollowsTheListAndFlagRules)
{
    const auto record = vreadBack<VDanteDeviceID>(
        "<DEVICE_DANTE DANTE_NUM_INTERFACE=\"1\" DANTE_DHCP_0=\"true\" DANTE_AVAIL_ENC=\" 24 32\""
        " DANTE_MAC_ADDRESS_1=\"01-02-03-04-05-06\" DANTE_IP_ADDRESS_0=\"1.2.3\" DANTE_CLOCK_SLAVE_ONLY=\"TRUE\"/>");
    EXPECT_FALSE(record->VgetDanteDeviceDHCP(0));
    EXPECT_EQ(record->VgetDanteAvailableEncodings(), juce::Array<int64_t>({ 0, 24, 32 }));
    EXPECT_EQ(vmacToText(record->VgetDanteDeviceMac(1)), "00-00-00-00-00-00");
    EXPECT_EQ(vipToText(record->VgetDanteDeviceIP(0)), "0.0.0.0");
    EXPECT_TRUE(vwrite(*record).contains(" DANTE_CLOCK_SLAVE_ONLY=\"TRUE\""));
}

TEST(VDanteDeviceID, EqualityIgnoresIdsAndListsAndCopyKeepsThem)
{
    VDanteDeviceID first;
    VDanteDeviceID second;
    vfillDante(first);
    vfillDante(second);
    second.VsetDanteManufacturerID(5);
    second.VsetDanteModelID(6);
    second.VsetDanteAvailableEncodings({ 16, 24, 32 });
    EXPECT_TRUE(first.VisEqual(second));

    first.VsetDanteAvailableEncodings({ 16 });
    first.VcopyFrom(second, false);
    EXPECT_EQ(first.VgetDanteAvailableEncodings().size(), 3);
    EXPECT_EQ(first.VgetDanteManufacturerID(), static_cast<int64_t>(0x8000000000000001ull));
    first.VcopyFrom(first, false);
    EXPECT_EQ(first.VgetDanteAvailableEncodings().size(), 3);

    VCastorinDeviceID family;
    vfillBase(family);
    EXPECT_FALSE(first.VisEqual(family));
}

TEST(VDanteDeviceID, InterfaceNumbersOutsideTheStorageAreRefusedWithADiagnostic)
{
    juce::StringArray logged;
    VDebugLog::VScopedSink sink([&logged](VDebugLogLevel, const juce::String& text) { logged.add(text); });

    VDanteDeviceID record;
    EXPECT_EQ(record.VgetDanteDeviceIP(2), nullptr);
    EXPECT_FALSE(record.VgetDanteDeviceDHCP(5));
    record.VsetDanteDeviceGateway(2, gateway);
    record.VsetDanteDeviceDHCP(-1, true);
    EXPECT_EQ(vipToText(record.VgetDanteDeviceGateway(1)), "0.0.0.0");
    EXPECT_EQ(logged, juce::StringArray({ "VDanteDeviceID->VgetDanteDeviceIP: Invalid interface Number 2",
                                          "VDanteDeviceID->VgetDanteDeviceDHCP: Invalid interface Number 5",
                                          "VDanteDeviceID->VsetDanteDeviceGateway: Invalid interface Number 2",
                                          "VDanteDeviceID->VsetDanteDeviceDHCP: Invalid interface Number -1" }));
}
