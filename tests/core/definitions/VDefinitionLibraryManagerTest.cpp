#include "VDefinitionTestDocuments.h"

#include "core/definitions/VDSPModuleDefinition.h"
#include "core/definitions/VDeviceModelDefinition.h"
#include "core/definitions/VTenoroDeviceDefinition.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Manager = VDefinitionLibraryManager;

const char* const resourceOrder[] = {
    "VorlanIOConf_xml",
    "VorlanLinkConf_xml",
    "VorlanDeviceModelComponentConf_xml",
    "VorlanDeviceProcessorConf_xml",
    "VorlanIOBoardConf_xml",
    "VorlanControlComponentConf_xml",
    "VorlanContainerConf_xml",
    "VorlanEditorConf_xml",
    "VorlanMiniPanelConf_xml",
    "VorlanDSPComponentConf_xml",
    "VorlanSystemComponentConf_xml",
    "VorlanCastorinDeviceComponentConf_xml",
    "VorlanTenoroDeviceComponentConf_xml",
    "Vorlan3rdPartyDeviceConf_xml",
    "Vorlan3rdPartyControlComponentConf_xml",
    "VorlanGenericControlComponentConf_xml",
    "VorlanGenericProtocolConf_xml",
};

// Answers the documents a test scripted, an empty library for every other name, and records what was asked.
class VScriptedDocuments
{
public:
    std::map<juce::String, juce::String> documents;
    std::vector<juce::String> asked;

    Manager::DocumentSource source()
    {
        return [this](const juce::String& name) {
            asked.push_back(name);
            const auto found = documents.find(name);
            return found != documents.end() ? found->second : vlibraryDocument({});
        };
    }
};

// A protocol definition as the network subsystem would register it: the base fields only.
class VFakeProtocolDefinition : public VObjectDefinition
{
};

std::unique_ptr<VObjectDefinition> vmakeFakeProtocol()
{
    return std::make_unique<VFakeProtocolDefinition>();
}

juce::String vdefinition(int32_t id, const juce::String& name, const juce::String& extra = {})
{
    return "<DEFINITION ID=\"" + juce::String(id) + "\" NAME=\"" + name + "\" " + extra + "/>";
}

class VDefinitionLibraryManagerTest : public VDefinitionLibraryTest
{
protected:
    void TearDown() override
    {
        VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(nullptr);
        VDefinitionLibraryTest::TearDown();
    }

    VScriptedDocuments documents;
};
} // namespace

TEST_F(VDefinitionLibraryManagerTest, LoadsTheSeventeenDocumentsInTheirFixedOrder)
{
    EXPECT_TRUE(manager().VloadAllLibraries(documents.source()));
    EXPECT_TRUE(manager().VgetFailedLibraryName().isEmpty());
    ASSERT_EQ(documents.asked.size(), std::size(resourceOrder));
    for (size_t index = 0; index < documents.asked.size(); ++index)
        EXPECT_EQ(documents.asked[index], resourceOrder[index]) << index;
}

TEST_F(VDefinitionLibraryManagerTest, LoadStopsAtTheFirstFailedDocumentAndKeepsWhatWasRead)
{
    documents.documents["VorlanIOConf_xml"] = vlibraryDocument(vdefinition(80000, "GENERIC_IO"));
    documents.documents["VorlanContainerConf_xml"] =
        vlibraryDocument(vdefinition(130001, "PROJECT") + "<DEFINITION NAME=\"NO_ID\"/>" + vdefinition(130005, "LATE"));
    documents.documents["VorlanEditorConf_xml"] = vlibraryDocument(vdefinition(220000, "PROJECT_EDITOR"));

    EXPECT_FALSE(manager().VloadAllLibraries(documents.source()));
    EXPECT_EQ(documents.asked.size(), 7u); // up to and including the container document
    EXPECT_EQ(documents.asked.back(), "VorlanContainerConf_xml");
    EXPECT_EQ(manager().VgetFailedLibraryName(), "VorlanContainerConf_xml") << "the name the start-up reports";
    EXPECT_NE(manager().VgetDefinition(80000), nullptr);
    EXPECT_NE(manager().VgetDefinition(130001), nullptr); // read before the failed definition
    EXPECT_EQ(manager().VgetDefinition(130005), nullptr);
    EXPECT_EQ(manager().VgetDefinition(220000), nullptr); // a later library stays empty
}

TEST_F(VDefinitionLibraryManagerTest, MissingOrUnparsableDocumentFailsButAnotherRootIsAnEmptyLibrary)
{
    documents.documents["VorlanLinkConf_xml"] =
        "<OTHER><LIBRARY>" + vdefinition(90000, "GENERIC_LINK") + "</LIBRARY></OTHER>";
    documents.documents["VorlanDeviceModelComponentConf_xml"] = "<vorlan><LIBRARY/></vorlan>"; // case counts
    documents.documents["VorlanIOBoardConf_xml"] = "";
    EXPECT_FALSE(manager().VloadAllLibraries(documents.source()));
    EXPECT_EQ(documents.asked.back(), "VorlanIOBoardConf_xml");
    EXPECT_EQ(manager().VgetDefinition(90000), nullptr);

    documents.documents["VorlanIOBoardConf_xml"] = "<VORLAN><LIBRARY><DEFINITION ID=\"1\"</LIBRARY>";
    documents.asked.clear();
    EXPECT_FALSE(manager().VloadAllLibraries(documents.source()));
    EXPECT_EQ(documents.asked.back(), "VorlanIOBoardConf_xml");
}

TEST_F(VDefinitionLibraryManagerTest, OnlyDefinitionsInsideLibraryElementsAreRead)
{
    ASSERT_TRUE(manager().VgetLibrary(Manager::editorLibrary)
                    ->VloadLibraryXMLText("<VORLAN><!-- a comment -->" + vdefinition(220001, "OUTSIDE")
                                              + "<LIBRARY><OTHER ID=\"220002\"/>" + vdefinition(220003, "INSIDE")
                                              + "</LIBRARY><LIBRARY>" + vdefinition(220004, "SECOND")
                                              + "</LIBRARY><library>" + vdefinition(220005, "LOWER")
                                              + "</library></VORLAN>",
                                          "inline"));
    EXPECT_EQ(manager().VgetDefinition(220001), nullptr);
    EXPECT_EQ(manager().VgetDefinition(220002), nullptr);
    EXPECT_NE(manager().VgetDefinition(220003), nullptr);
    EXPECT_NE(manager().VgetDefinition(220004), nullptr);
    EXPECT_EQ(manager().VgetDefinition(220005), nullptr);
}

TEST_F(VDefinitionLibraryManagerTest, DuplicateIdKeepsTheFirstAndDuplicateNameIsReachableByIdOnly)
{
    ASSERT_TRUE(load(Manager::containerLibrary, vdefinition(130001, "PROJECT", "DESC=\"first\"")
                                                    + vdefinition(130001, "OTHER", "DESC=\"second\"")
                                                    + vdefinition(130003, "PROJECT", "DESC=\"same name\"")));
    EXPECT_EQ(manager().VgetDefinition(130001)->VgetDesc(), "first");
    EXPECT_EQ(manager().VgetDefinition("OTHER"), nullptr); // the refused duplicate entered no table
    EXPECT_EQ(manager().VgetDefinition("PROJECT")->VgetID(), 130001);
    EXPECT_EQ(manager().VgetDefinition(130003)->VgetDesc(), "same name");
    EXPECT_EQ(manager().VgetDefinitionList(Manager::containerLibrary).size(), 2);
}

TEST_F(VDefinitionLibraryManagerTest, NamesAreComparedOnlyThroughTheirHash)
{
    // "za" and "y\u00c6" hash alike (101 * 122 + 97 == 101 * 121 + 198); the second counts as a duplicate name.
    const auto collidingName = juce::String::fromUTF8("y\xc3\x86");
    ASSERT_EQ(juce::String("za").hashCode64(), collidingName.hashCode64());
    ASSERT_TRUE(load(Manager::editorLibrary, vdefinition(220000, "za") + vdefinition(220001, collidingName)));
    EXPECT_EQ(manager().VgetDefinition(collidingName)->VgetID(), 220000);
    EXPECT_EQ(manager().VgetDefinition(220001)->VgetName(), collidingName);

    // Two nameless definitions share the empty name.
    ASSERT_TRUE(load(Manager::linkLibrary, "<DEFINITION ID=\"90000\"/><DEFINITION ID=\"90001\"/>"));
    EXPECT_EQ(manager().VgetDefinition(juce::String())->VgetID(), 90000);
}

TEST_F(VDefinitionLibraryManagerTest, LookupsAskTheLibrariesInTheirFixedOrder)
{
    // The same name in the device model library and the Tenoro device library resolves to the device.
    ASSERT_TRUE(load(Manager::deviceModelLibrary, vdefinition(243005, "SHARED_NAME", "BOOT_ID=\"0x3005\"")));
    ASSERT_TRUE(load(Manager::tenoroDeviceLibrary, vdefinition(700100, "SHARED_NAME")));
    EXPECT_NE(dynamic_cast<VTenoroDeviceDefinition*>(manager().VgetDefinition("SHARED_NAME")), nullptr);

    // The same ID in the DSP library and the I/O library resolves to the module.
    ASSERT_TRUE(load(Manager::ioLibrary, vdefinition(5, "AN_IO")));
    ASSERT_TRUE(load(Manager::dspLibrary, vdefinition(5, "Level__0")));
    EXPECT_NE(dynamic_cast<VDSPModuleDefinition*>(manager().VgetDefinition(5)), nullptr);

    EXPECT_EQ(manager().VgetDefinition(123456), nullptr);
    EXPECT_EQ(manager().VgetDefinition("NO_SUCH_NAME"), nullptr);
}

TEST_F(VDefinitionLibraryManagerTest, ALookupAnsweredBeforeALibraryChangesSeesTheChange)
{
    // Answers are remembered for repeated lookups; a definition added or deleted anywhere ends that.
    ASSERT_TRUE(load(Manager::ioLibrary, vdefinition(5, "AN_IO")));
    auto* point = manager().VgetDefinition(5);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(manager().VgetDefinition(5), point);
    EXPECT_EQ(manager().VgetDefinition(5 + 64), nullptr); // the same place of a small cache, another id

    ASSERT_TRUE(load(Manager::dspLibrary, vdefinition(5, "Level__0")));
    EXPECT_NE(dynamic_cast<VDSPModuleDefinition*>(manager().VgetDefinition(5)), nullptr);

    manager().VunloadAllLibraries();
    EXPECT_EQ(manager().VgetDefinition(5), nullptr);
    ASSERT_TRUE(load(Manager::ioLibrary, vdefinition(5, "AN_IO")));
    EXPECT_NE(manager().VgetDefinition(5), nullptr);
    manager().VgetLibrary(Manager::ioLibrary)->VclearDefinitions();
    EXPECT_EQ(manager().VgetDefinition(5), nullptr);
}

TEST_F(VDefinitionLibraryManagerTest, FirstModelKeepsItsBootIdAndRefusedDuplicatesNeverEnter)
{
    ASSERT_TRUE(load(Manager::deviceModelLibrary, vdefinition(240000, "FIRST", "BOOT_ID=\"0x2020\"")
                                                      + vdefinition(240001, "SECOND_SAME_BOOT", "BOOT_ID=\"2020\"")
                                                      + vdefinition(240000, "DUPLICATE_ID", "BOOT_ID=\"0x2099\"")
                                                      + vdefinition(240002, "NEGATIVE", "BOOT_ID=\"0xFFFF\"")));
    EXPECT_EQ(manager().VgetDeviceModelDefinitionByBootID(0x2020)->VgetName(), "FIRST");
    EXPECT_EQ(manager().VgetDeviceModelDefinitionByBootID(0x2099), nullptr);
    EXPECT_EQ(manager().VgetDeviceModelDefinitionByBootID(-1)->VgetName(), "NEGATIVE");
    EXPECT_EQ(manager().VgetDefinition(240000)->VgetName(), "FIRST");
}

TEST_F(VDefinitionLibraryManagerTest, TheTwoDeviceDocumentsShareOneLibrary)
{
    documents.documents["VorlanTenoroDeviceComponentConf_xml"] =
        vlibraryDocument(vdefinition(700000, "DSP_A", "DESC=\"Tenoro\""));
    documents.documents["Vorlan3rdPartyDeviceConf_xml"] = vlibraryDocument(
        vdefinition(700000, "REPEATED", "DESC=\"3rd party\"") + vdefinition(900001, "AMP", "BOOT_ID=\"0x4001\""));
    ASSERT_TRUE(manager().VloadAllLibraries(documents.source()));
    EXPECT_EQ(manager().VgetDefinition(700000)->VgetDesc(), "Tenoro");
    EXPECT_EQ(manager().VgetDefinition("REPEATED"), nullptr);
    EXPECT_EQ(manager().VgetDefinitionList(Manager::tenoroDeviceLibrary).size(), 2);
}

TEST_F(VDefinitionLibraryManagerTest, DefinitionListsFollowTheIdTableAndOtherIndexesAreEmpty)
{
    juce::String definitions;
    for (int32_t id = 1; id <= 300; ++id)
        definitions << vdefinition(id * 7, "M" + juce::String(id), "DESC=\"d" + juce::String(id) + "\"");
    ASSERT_TRUE(load(Manager::dspLibrary, definitions));

    const auto list = manager().VgetDefinitionList(Manager::dspLibrary);
    ASSERT_EQ(list.size(), 300);
    // JUCE's hash map iterates slot by slot: ids of equal slot order ascend, so the list is not in document
    // order once the table holds more ids than slots.
    const auto* library = manager().VgetLibrary(Manager::dspLibrary);
    EXPECT_EQ(library->VgetDescriptionList().size(), 300);
    for (int32_t index = 0; index < list.size(); ++index)
        EXPECT_EQ(library->VgetDescriptionList()[index], list[index]->VgetDesc());

    EXPECT_TRUE(manager().VgetDefinitionList(16).isEmpty());
    EXPECT_TRUE(manager().VgetDefinitionList(-1).isEmpty());
    EXPECT_EQ(manager().VgetLibrary(16), nullptr);
}

TEST_F(VDefinitionLibraryManagerTest, UnloadEmptiesEveryTableTheBootIdTableIncluded)
{
    ASSERT_TRUE(load(Manager::dspLibrary, vdefinition(5, "Level__0")));
    ASSERT_TRUE(load(Manager::deviceModelLibrary, vdefinition(240000, "M", "BOOT_ID=\"0x2020\"")));
    manager().VunloadAllLibraries();
    EXPECT_EQ(manager().VgetDefinition(5), nullptr);
    EXPECT_EQ(manager().VgetDefinition("Level__0"), nullptr);
    EXPECT_EQ(manager().VgetDeviceModelDefinitionByBootID(0x2020), nullptr);
    for (int32_t index = 0; index < Manager::libraryCount; ++index)
        EXPECT_TRUE(manager().VgetDefinitionList(index).isEmpty()) << index;
}

TEST_F(VDefinitionLibraryManagerTest, ProtocolLibraryNeedsTheRegisteredProtocolClass)
{
    const auto protocols = vdefinition(2000001, "P1", "DESC=\"Protocol one\"")
                           + vdefinition(2000002, "P2", "DESC=\"Protocol two\"");
    documents.documents["VorlanGenericProtocolConf_xml"] = vlibraryDocument(protocols);
    documents.documents["VorlanDSPComponentConf_xml"] = vlibraryDocument(vdefinition(5, "Level__0"));

    // Without the network subsystem the last document cannot be read; everything before it is.
    EXPECT_FALSE(manager().VloadAllLibraries(documents.source()));
    EXPECT_NE(manager().VgetDefinition(5), nullptr);
    EXPECT_TRUE(manager().VgetDefinitionList(Manager::genericProtocolLibrary).isEmpty());

    manager().VunloadAllLibraries();
    VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(vmakeFakeProtocol);
    EXPECT_TRUE(manager().VloadAllLibraries(documents.source()));
    const auto list = manager().VgetDefinitionList(Manager::genericProtocolLibrary);
    const auto descriptions = manager().VgetGenericProtocolDescriptionList();
    ASSERT_EQ(list.size(), 2);
    ASSERT_EQ(descriptions.size(), 2);
    for (int32_t index = 0; index < list.size(); ++index)
    {
        EXPECT_NE(dynamic_cast<VFakeProtocolDefinition*>(list[index]), nullptr);
        EXPECT_EQ(descriptions[index], list[index]->VgetDesc());
    }
}
