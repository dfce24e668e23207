#include "identities/VConsoleDeviceID.h"
#include "identities/VIdentitiesRegistration.h"

#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "core/util/VConversions.h"
#include "support/VTestConfigHome.h"

#include <gtest/gtest.h>

namespace
{
// A private data folder with the settings located in it and the console identity class registered; the
// identity is deleted again afterwards, as the main component does.
class VConsoleDeviceIDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configHome.isValid());
        vregisterIdentitiesClasses(VObjectFactory::VgetInstance());
        settings.VinitSettings();
        settings.VdeleteConsoleDeviceID();
    }

    void TearDown() override { settings.VdeleteConsoleDeviceID(); }

    void writeSystemDevice(const juce::String& content) const
    {
        ASSERT_TRUE(configHome.getDataFolder().getChildFile("SystemDevice.xml").replaceWithText(content, false, false, "\n"));
    }

    VTestConfigHome configHome;
    VSystemSettings& settings = VSystemSettings::getInstance();
};

const juce::String documentStart = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n"
                                   "  <VORLAN_HEADER XML_TYPE=\"4\"/>\n";
} // namespace

TEST_F(VConsoleDeviceIDTest, WithoutAFileTheEmbeddedDocumentGivesTheIdentity)
{
    settings.VsetupSystemDevice("00-00-00-00-00-65", "10.0.0.5");
    const auto* identity = vgetConsoleDeviceID();
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(identity->VgetID(), 101);
    EXPECT_EQ(identity->VgetName(), "TENORO_CONSOLE");
    EXPECT_EQ(identity->VgetModelName(), "TENORO_CONSOLE");
    EXPECT_EQ(vmacToText(identity->VgetMAC()), "00-00-00-00-00-65");
    EXPECT_EQ(identity->VgetIPText(), "10.0.0.5");
    EXPECT_EQ(vipToText(identity->VgetGateway()), "0.0.0.0");
    EXPECT_FALSE(identity->VisDHCP());
    EXPECT_EQ(identity->VgetVersion(), "1.5.0");
    EXPECT_EQ(settings.VgetLastUsedIP(), "10.0.0.5");
    EXPECT_EQ(settings.VgetLastUsedMAC(), "00-00-00-00-00-65");
    const auto savedSettings = configHome.getDataFolder().getChildFile("Settings.xml").loadFileAsString();
    EXPECT_TRUE(savedSettings.contains("LAST_USED_IP=\"10.0.0.5\" LAST_USED_MAC=\"00-00-00-00-00-65\""));
    EXPECT_FALSE(configHome.getDataFolder().getChildFile("SystemDevice.xml").exists());

    // Through the network-interface dialog: no MAC text, the same identity, an empty last used MAC.
    settings.VdeleteConsoleDeviceID();
    settings.VsetupSystemDevice({}, "10.0.0.5");
    EXPECT_EQ(vgetConsoleDeviceID()->VgetID(), 101);
    EXPECT_EQ(vmacToText(vgetConsoleDeviceID()->VgetMAC()), "00-00-00-00-00-65");
    EXPECT_TRUE(settings.VgetLastUsedMAC().isEmpty());
}

TEST_F(VConsoleDeviceIDTest, TheFileInTheDataFolderWinsAndItsLastDeviceElementCounts)
{
    writeSystemDevice(documentStart + "  <DEVICE ID=\"500\" NAME=\"FIRST\"/>\n  <DEVICE ID=\"500\" NAME=\"SECOND\"/>\n</VORLAN>\n");
    settings.VsetupSystemDevice({}, "192.168.0.2");
    EXPECT_EQ(vgetConsoleDeviceID()->VgetName(), "SECOND");
    EXPECT_EQ(vgetConsoleDeviceID()->VgetID(), 500);

    // The one-interface caller's MAC text replaces the id.
    settings.VsetupSystemDevice("00-00-00-00-00-65", "192.168.0.2");
    EXPECT_EQ(vgetConsoleDeviceID()->VgetID(), 101);
    const auto text = configHome.getDataFolder().getChildFile("SystemDevice.xml").loadFileAsString();
    EXPECT_TRUE(text.contains("NAME=\"FIRST\""));  // never written
}

TEST_F(VConsoleDeviceIDTest, AnUnreadableFileLeavesTheDefaultsAndTheEmbeddedDocumentUnused)
{
    const juce::String unreadable[] = { "not xml at all", documentStart + "</VORLAN>",
                                        documentStart + "<!DOCTYPE x [<!ENTITY a \"b\">]><DEVICE NAME=\"&a;\"/></VORLAN>" };
    for (const auto& content : unreadable)
    {
        settings.VdeleteConsoleDeviceID();
        writeSystemDevice(content);
        settings.VsetupSystemDevice({}, "not an address");
        const auto* identity = vgetConsoleDeviceID();
        ASSERT_NE(identity, nullptr);
        EXPECT_TRUE(identity->VgetName().isEmpty()) << content;
        EXPECT_EQ(identity->VgetID(), 0) << content;
        EXPECT_EQ(vipToText(identity->VgetIP()), "0.0.0.0");
        EXPECT_EQ(identity->VgetVersion(), "1.5.0");
        EXPECT_EQ(settings.VgetLastUsedIP(), "not an address");
    }
}
