#include "../model/VModelTestSupport.h"
#include "VProjectTestSupport.h"
#include "devices/VTenoroDSPDevice.h"

#include "core/util/VXmlEnvelope.h"
#include "model/VConnectivityPropertyIDs.h"
#include "model/VContainerEditingAttributes.h"
#include "model/VIO.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestFileSupport.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
/** Makes a folder impossible to write for this thread while it lives: its permissions lose every write bit,
    and the thread gives up the capability by which root writes anyway (capabilities belong to each thread, so
    the rest of the process keeps them). Everything comes back with the destructor. */
class VScopedWriteProtectedFolder
{
public:
    explicit VScopedWriteProtectedFolder(const juce::File& folderToProtect) : folder(folderToProtect)
    {
        const auto path = folder.getFullPathName().toRawUTF8();
        chmodDone = ::chmod(path, 0555) == 0;
        capabilitiesRead = syscall(SYS_capget, &header, saved) == 0;
        if (capabilitiesRead)
        {
            __user_cap_data_struct reduced[2] = { saved[0], saved[1] };
            reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            capabilitiesDropped = syscall(SYS_capset, &header, reduced) == 0;
        }
    }

    ~VScopedWriteProtectedFolder()
    {
        if (capabilitiesDropped)
            syscall(SYS_capset, &header, saved);
        if (chmodDone)
            ::chmod(folder.getFullPathName().toRawUTF8(), 0755);
    }

    /** True when a file really cannot be created in the folder now. */
    bool isActive() const
    {
        const auto probe = folder.getChildFile("probe");
        const bool created = probe.create().wasOk();
        if (created)
            probe.deleteFile();
        return chmodDone && ! created;
    }

private:
    juce::File folder;
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct saved[2] {};
    bool chmodDone = false;
    bool capabilitiesRead = false;
    bool capabilitiesDropped = false;

    JUCE_DECLARE_NON_COPYABLE(VScopedWriteProtectedFolder)
};

class VProjectFileTest : public VProjectTest
{
protected:
    void SetUp() override
    {
        VProjectTest::SetUp();
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("tenoro-project-file-test-" + juce::Uuid().toString());
        ASSERT_TRUE(folder.createDirectory().wasOk());
        projectFile = folder.getChildFile("site.pjxml");
    }

    void TearDown() override
    {
        folder.deleteRecursively();
        VProjectTest::TearDown();
    }

    /** A project of every kind of thing a file holds: texts that need escaping, a password, system components
        and devices joined by cables (one of them with its texts), a device with a document inside it, presets
        and the editor window's attributes. */
    std::unique_ptr<VProjectContainer> vmakeSite()
    {
        auto project = vmakeProject();
        project->VsetName("Site \"North\" & <South>");
        project->VsetCompanyName("Acme & Sons");
        project->VsetCompanyAddress("1 Main St\nSpringfield");
        project->VsetAuthor("Ann O'Neil");
        project->VsetDescription("Hall");
        project->VsetNote("");
        project->VsetDocumentTitle("Overview");
        project->VsetDocumentNumber("7");
        project->VsetProjectPassword("Open Sesame");

        auto* player = vaddSystemComponent(*project, vcdPlayerID, "CD", 100, 100);
        auto* amplifier = vaddSystemComponent(*project, vamplifierID, "Amp", 300, 100);
        auto* speaker = vaddSystemComponent(*project, vspeakerID, "Speaker", 500, 100);
        auto* processor = vaddDevice(*project, vtestProcessorID, "Processor", 300, 300);
        processor->VaddAudioPoints(1, 1);
        auto* dante = vaddDevice(*project, vtestDanteID, "Dante Box", 500, 300);
        dante->VaddAudioPoints(1, 0);
        vaddDevice<VTenoroDSPDevice>(*project, vtestTenoroDSPID, "Tenoro", 700, 300);
        processor->heldPresets = { 0, 5 };

        auto* cable = vconnect(*player, 0, *amplifier, 0);
        vconnect(*amplifier, 0, *speaker, 0);
        vconnect(*player, 1, *processor, 0);
        vconnect(*processor, 0, *dante, 0);
        if (cable != nullptr)
        {
            cable->VsetPropertyValue(vpropertyCableID, "C-1");
            cable->VsetPropertyValue(vpropertyCableType, "XLR \"balanced\"");
            cable->VsetPropertyValue(vpropertyCableLength, "5 m");
        }

        auto* schematic = dynamic_cast<VTestDocument*>(
            VBaseObject::VcreateObject(vtestDeviceDocumentID, processor, nullptr));
        EXPECT_NE(schematic, nullptr);
        if (schematic != nullptr)
        {
            schematic->VsetName("Schematic");
            schematic->VsetDocumentTitle("DSP");
            EXPECT_TRUE(processor->VaddChild(schematic));
            // Two blocks of the document joined by a link of its own.
            auto* source = dynamic_cast<VSystemComponent*>(VBaseObject::VcreateObject(vcdPlayerID, schematic, nullptr));
            auto* monitor = dynamic_cast<VSystemComponent*>(VBaseObject::VcreateObject(vspeakerID, schematic, nullptr));
            EXPECT_TRUE(source != nullptr && monitor != nullptr);
            if (source != nullptr && monitor != nullptr)
            {
                source->VreConstructIOPointsFromDefinition();
                monitor->VreConstructIOPointsFromDefinition();
                source->VsetName("Source");
                monitor->VsetName("Monitor");
                monitor->VsetBounds(200, 0, 80, 40);
                EXPECT_TRUE(schematic->VaddChild(source));
                EXPECT_TRUE(schematic->VaddChild(monitor));
                vconnect(*source, 1, *monitor, 0);
            }
        }

        auto* presets = project->VgetPresetList();
        EXPECT_TRUE(presets->VaddProjectPresetData(5, "Evening", false));
        EXPECT_TRUE(presets->VaddProjectPresetData(0, "Morning", true));
        presets->VsetLastOnlinePresetID(0);
        presets->VsetLastOfflinePresetID(5);

        auto* window = project->VgetEditingAttributes();
        EXPECT_NE(window, nullptr);
        if (window != nullptr)
        {
            window->VsetEditPosition(40, 60);
            window->VsetEditSize(1200, 800);
            window->VsetEditScale(0.75);
        }
        return project;
    }

    /** A new project that has read the file; null (and a failed test) when it could not. */
    std::unique_ptr<VProjectContainer> vopen(const juce::File& file)
    {
        auto project = vmakeProject();
        if (project == nullptr || ! project->VloadProjectXML(file))
        {
            ADD_FAILURE() << "cannot open " << file.getFullPathName();
            return nullptr;
        }
        return project;
    }

    /** A project file of the given PROJECT element text in the console's envelope. */
    juce::File vwriteProjectText(const juce::String& projectElement, const juce::String& name = "site.pjxml")
    {
        const auto file = folder.getChildFile(name);
        juce::MemoryOutputStream text;
        EXPECT_TRUE(vwriteFileHeader(text, vxmlTypeProject));
        text << projectElement;
        EXPECT_TRUE(vwriteFileFooter(text));
        EXPECT_TRUE(file.replaceWithText(text.toString()));
        return file;
    }

    static juce::String vnamesOf(const VBaseContainer& container)
    {
        juce::StringArray names;
        int32_t index = 0;
        while (auto* child = container.VgetNextChild(index))
            names.add(dynamic_cast<VNamedComponent*>(child) != nullptr ? dynamic_cast<VNamedComponent*>(child)->VgetName()
                                                                       : juce::String("?"));
        return names.joinIntoString(", ");
    }

    /** The file and its three backups, as given, and nothing else in the folder. */
    void vwriteFileAndBackups()
    {
        ASSERT_TRUE(projectFile.replaceWithText("version 4"));
        for (int backup = 1; backup <= 3; ++backup)
            ASSERT_TRUE(vgetBackupFile(projectFile, backup).replaceWithText("version " + juce::String(4 - backup)));
    }

    void vexpectFileAndBackupsUnchanged()
    {
        EXPECT_EQ(projectFile.loadFileAsString(), "version 4");
        for (int backup = 1; backup <= 3; ++backup)
            EXPECT_EQ(vgetBackupFile(projectFile, backup).loadFileAsString(), "version " + juce::String(4 - backup));
        EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 4) << "no temporary file is left";
    }

    juce::File folder;
    juce::File projectFile;
};

// --- saving and reopening ----------------------------------------------------------------------------------------

TEST_F(VProjectFileTest, AProjectReopensWithTheSameTreeAndSavesToTheSameBytes)
{
    auto site = vmakeSite();
    ASSERT_TRUE(site->VsaveProjectXML(projectFile));
    EXPECT_FALSE(site->VisModified());
    EXPECT_EQ(site->VgetProjectFilePath(), "") << "saving does not choose the project's file";
    const auto firstSave = projectFile.loadFileAsString();

    auto reopened = vopen(projectFile);
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->VisModified());
    EXPECT_EQ(reopened->VgetProjectFilePath(), projectFile.getFullPathName());

    // The same tree, order and attributes: the reopened project writes exactly the element the site wrote.
    EXPECT_EQ(vwriteElement(*reopened), vwriteElement(*site));
    EXPECT_EQ(vnamesOf(*reopened), "CD, Amp, Speaker, Processor, Dante Box, Tenoro");
    EXPECT_EQ(reopened->VgetName(), "Site \"North\" & <South>");
    EXPECT_EQ(reopened->VgetCompanyAddress(), "1 Main St\nSpringfield");
    EXPECT_EQ(reopened->VgetAuthor(), "Ann O'Neil");
    auto* amplifier = dynamic_cast<VConnectivityComponent*>(reopened->VgetChildByCompID(2));
    ASSERT_NE(amplifier, nullptr);
    ASSERT_NE(amplifier->VgetInputPoint(0), nullptr);
    EXPECT_NE(amplifier->VgetInputPoint(0)->VgetInputLink(), nullptr) << "the cable is connected again";
    auto* processor = dynamic_cast<VTestProjectDevice*>(reopened->VgetChildByCompID(4));
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(vnamesOf(*processor), "Schematic");
    auto* schematic = dynamic_cast<VBaseContainer*>(processor->VgetChildByCompID(1));
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(vnamesOf(*schematic), "Source, Monitor");
    auto* monitor = dynamic_cast<VConnectivityComponent*>(schematic->VgetChildByCompID(2));
    ASSERT_NE(monitor, nullptr);
    ASSERT_NE(monitor->VgetInputPoint(0), nullptr);
    EXPECT_NE(monitor->VgetInputPoint(0)->VgetInputLink(), nullptr) << "the document's link is connected again";
    EXPECT_EQ(reopened->VgetPresetList()->VgetPresetName(5), "Evening");
    EXPECT_EQ(reopened->VgetPresetList()->VgetChildCount(), 2) << "the devices' presets are in the list already";
    EXPECT_EQ(reopened->VgetPresetList()->VgetLastOfflinePresetID(), 5);

    // Saving the reopened project over the file gives the same bytes; the first save becomes the backup.
    ASSERT_TRUE(reopened->VsaveProject());
    EXPECT_EQ(projectFile.loadFileAsString(), firstSave);
    EXPECT_EQ(vgetBackupFile(projectFile, 1).loadFileAsString(), firstSave);
}

TEST_F(VProjectFileTest, TheFileIsTheEnvelopeAroundOneProjectElement)
{
    auto project = vmakeProject();
    project->VsetName("Plain");
    ASSERT_TRUE(project->VsaveProjectXML(projectFile));
    const auto text = projectFile.loadFileAsString();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n  <VORLAN_HEADER XML_TYPE=\"4\""));
    EXPECT_TRUE(text.contains("></VORLAN_HEADER>\n<PROJECT DEF_ID=\"130001\" X=\"0\" Y=\"0\""));
    // A project with no presets still writes its (empty) list; empty texts are not written.
    EXPECT_TRUE(text.endsWith(" LAST_ONLINE=\"70\" LAST_OFFLINE=\"70\">\n</PROJECT_PRESET_LIST>\n</PROJECT></VORLAN>"))
        << text;
    for (const auto* absent : { "COMPANY_NAME", "AUTHOR", "NOTE", "KEY", "DOC_TITLE" })
        EXPECT_FALSE(text.contains(absent)) << absent;

    juce::String consoleApp, version;
    int32_t oem = -1;
    EXPECT_EQ(vreadFileHeader(projectFile, consoleApp, version, oem), vxmlTypeProject);
}

TEST_F(VProjectFileTest, SavingOverAFileKeepsItsLastThreeVersions)
{
    vwriteFileAndBackups();
    auto project = vmakeProject();
    ASSERT_TRUE(project->VsaveProjectXML(projectFile));
    EXPECT_TRUE(projectFile.loadFileAsString().contains("<PROJECT "));
    EXPECT_EQ(vgetBackupFile(projectFile, 1).loadFileAsString(), "version 4");
    EXPECT_EQ(vgetBackupFile(projectFile, 2).loadFileAsString(), "version 3");
    EXPECT_EQ(vgetBackupFile(projectFile, 3).loadFileAsString(), "version 2");
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 4);
}

// --- saves that fail ---------------------------------------------------------------------------------------------

TEST_F(VProjectFileTest, ASaveThatFailsMidwayLeavesTheFileAndItsBackupsAsTheyWere)
{
    struct FailureCase
    {
        const char* description;
        std::function<bool(VProjectContainer& project, const juce::File& target, const juce::File& folder)> save;
    };
    const FailureCase cases[] = {
        { "a device whose element cannot be written",
          [](VProjectContainer& project, const juce::File& target, const juce::File&) {
              dynamic_cast<VTestProjectDevice*>(project.VgetChildByCompID(5))->writeFails = true;
              return project.VsaveProjectXML(target);
          } },
        { "a disk that takes only part of the file when it is flushed",
          [](VProjectContainer& project, const juce::File& target, const juce::File&) {
              VScopedFileSizeLimit limit(2000);
              EXPECT_TRUE(limit.isActive());
              return project.VsaveProjectXML(target);
          } },
        { "a folder that cannot be written",
          [](VProjectContainer& project, const juce::File& target, const juce::File& writableFolder) {
              VScopedWriteProtectedFolder protection(writableFolder);
              EXPECT_TRUE(protection.isActive());
              return project.VsaveProjectXML(target);
          } },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.description);
        vwriteFileAndBackups();
        auto site = vmakeSite();
        EXPECT_FALSE(testCase.save(*site, projectFile, folder));
        vexpectFileAndBackupsUnchanged();
        EXPECT_TRUE(site->VisModified()) << "the changes are still unsaved";
    }
}

TEST_F(VProjectFileTest, ASaveWithoutAFileNameFails)
{
    auto project = vmakeProject();
    EXPECT_FALSE(project->VsaveProject());
    EXPECT_FALSE(project->VsaveProjectXML(juce::File()));
    EXPECT_FALSE(project->VsaveProjectXML(folder));
}

// --- the design check before a save ----------------------------------------------------------------------------

TEST_F(VProjectFileTest, DesignErrorsStopTheSaveBeforeAnythingIsTouched)
{
    vwriteFileAndBackups();
    VScriptedMessageBoxes boxes;
    auto project = vmakeProject();
    auto* processor = vaddDevice(*project, vtestProcessorID, "P1");
    processor->designStatus = 2;
    processor->designMessage = "P1 does not compile";
    auto* dante = vaddDevice(*project, vtestDanteID, "D1");
    dante->designStatus = 1;
    dante->designMessage = "D1 has no channels";
    auto* third = vaddDevice(*project, vtestConsoleID, "C1");
    ASSERT_NE(third, nullptr);

    EXPECT_FALSE(project->VsaveProjectXML(projectFile));
    vexpectFileAndBackupsUnchanged();
    EXPECT_EQ(deviceLog, juce::StringArray({ "P1 validate", "D1 validate", "C1 validate" }));
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].title, "Warning Detected!");
    EXPECT_EQ(boxes.getAsked()[0].message, "P1 does not compile\nD1 has no channels\n");
}

TEST_F(VProjectFileTest, DesignWarningsAskWhetherToSave)
{
    auto project = vmakeProject();
    auto* dante = vaddDevice(*project, vtestDanteID, "D1");
    dante->designStatus = 1;
    dante->designMessage = "D1 has no channels";

    VScriptedMessageBoxes boxes;
    boxes.pressButton("Cancel");
    EXPECT_FALSE(project->VsaveProjectXML(projectFile));
    EXPECT_FALSE(projectFile.exists());
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].title, "Please Select");
    EXPECT_EQ(VScriptedMessageBoxes::getCaptions(boxes.getAsked()[0]), juce::StringArray({ "Ok", "Cancel" }));

    boxes.pressButton("Ok");
    EXPECT_TRUE(project->VsaveProjectXML(projectFile));
    EXPECT_TRUE(projectFile.existsAsFile());

    // A valid design asks nothing; the devices' panel controls are re-targeted to the project's devices.
    dante->designStatus = 0;
    dante->VsetAddresses(77, "0.0.0.88");
    ASSERT_TRUE(project->VsaveProjectXML(projectFile));
    EXPECT_EQ(boxes.getNumAsked(), 2);
    EXPECT_EQ(dante->retargetedWith,
              juce::StringArray({ "1=" + juce::String(VBaseDevice::controlIDPrefix | 88) + " attributes" }));
}

// --- reading -------------------------------------------------------------------------------------------------------

TEST_F(VProjectFileTest, OlderPresetFormsOpenAndAreSavedInTheNewForm)
{
    const auto older = vwriteProjectText(
        "\n<PROJECT DEF_ID=\"130001\" NAME=\"Old\">"
        "\n<PROJECT_PRESET DEF_ID=\"78101\" ID=\"2\" NAME=\"Speech\" NOMUTE=\"TRUE\">\n</PROJECT_PRESET>"
        "\n<PROJECT_PRESET ID=\"9\" NAME=\"Music\">\n</PROJECT_PRESET>"
        "\n</PROJECT>");
    auto project = vopen(older);
    ASSERT_NE(project, nullptr);
    auto* presets = project->VgetPresetList();
    ASSERT_EQ(presets->VgetChildCount(), 2);
    EXPECT_EQ(presets->VgetPresetName(2), "Speech");
    EXPECT_TRUE(presets->VfindProjectPreset(2)->VgetNoMute());
    EXPECT_EQ(presets->VgetPresetName(9), "Music");
    EXPECT_FALSE(presets->VfindProjectPreset(9)->VgetNoMute());
    EXPECT_FALSE(project->VisModified());

    ASSERT_TRUE(project->VsaveProject());
    const auto saved = juce::parseXML(projectFile);
    ASSERT_NE(saved, nullptr);
    const auto* projectElement = saved->getChildByName("PROJECT");
    ASSERT_NE(projectElement, nullptr);
    EXPECT_EQ(projectElement->getChildByName("PROJECT_PRESET"), nullptr) << "nothing is left in the older form";
    const auto* list = projectElement->getChildByName("PROJECT_PRESET_LIST");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getNumChildElements(), 2);
    EXPECT_EQ(list->getChildElement(0)->getStringAttribute("NAME"), "Speech");
    EXPECT_EQ(list->getChildElement(1)->getStringAttribute("NAME"), "Music");
}

TEST_F(VProjectFileTest, OnlyTheFirstPresetListIsRead)
{
    const auto file = vwriteProjectText(
        "\n<PROJECT DEF_ID=\"130001\">"
        "\n<PROJECT_PRESET DEF_ID=\"78101\" ID=\"1\" NAME=\"Stray\">\n</PROJECT_PRESET>"
        "\n<PROJECT_PRESET_LIST DEF_ID=\"78100\" LAST_OFFLINE=\"3\">"
        "\n<PROJECT_PRESET DEF_ID=\"78101\" ID=\"3\" NAME=\"First\">\n</PROJECT_PRESET>\n</PROJECT_PRESET_LIST>"
        "\n<PROJECT_PRESET_LIST DEF_ID=\"78100\">"
        "\n<PROJECT_PRESET DEF_ID=\"78101\" ID=\"4\" NAME=\"Second\">\n</PROJECT_PRESET>\n</PROJECT_PRESET_LIST>"
        "\n</PROJECT>");
    auto project = vopen(file);
    ASSERT_NE(project, nullptr);
    auto* presets = project->VgetPresetList();
    ASSERT_EQ(presets->VgetChildCount(), 1);
    EXPECT_EQ(presets->VgetPresetName(3), "First");
    EXPECT_EQ(presets->VgetLastOfflinePresetID(), 3);
}

TEST_F(VProjectFileTest, PresetsThatDevicesAskForWhileReadingAreNotDoubled)
{
    // The processor holds presets 0 and 5; the file knows preset 0 by its own name.
    const auto file = vwriteProjectText(
        "\n<PROJECT DEF_ID=\"130001\">"
        "\n<CASTORIN_DEVICE DEF_ID=\"700000\" NAME=\"P1\" HELD_PRESETS=\"0 5\">\n</CASTORIN_DEVICE>"
        "\n<PROJECT_PRESET_LIST DEF_ID=\"78100\">"
        "\n<PROJECT_PRESET DEF_ID=\"78101\" ID=\"0\" NAME=\"Morning\">\n</PROJECT_PRESET>\n</PROJECT_PRESET_LIST>"
        "\n</PROJECT>");
    auto project = vopen(file);
    ASSERT_NE(project, nullptr);
    auto* presets = project->VgetPresetList();
    ASSERT_EQ(presets->VgetChildCount(), 2);
    EXPECT_EQ(presets->VgetPresetName(0), "Morning");
    EXPECT_EQ(presets->VgetPresetName(5), "Preset 6");
}

TEST_F(VProjectFileTest, AProjectElementWithoutAttributesReadsAsAnEmptyProject)
{
    const auto file = vwriteProjectText("\n<PROJECT>\n</PROJECT>");
    auto project = vopen(file);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->VgetName(), "");
    EXPECT_EQ(project->VgetCompanyName(), "");
    EXPECT_EQ(project->VgetNote(), "");
    EXPECT_FALSE(project->VhasProjectPassword());
    EXPECT_EQ(project->VgetContainerWidth(), 0);
    EXPECT_EQ(project->VgetContainerHeight(), 0);
    EXPECT_EQ(project->VgetPresetList()->VgetChildCount(), 0);
}

TEST_F(VProjectFileTest, FilesThatAreNoProjectFilesAreRefused)
{
    const juce::String hostile[] = {
        "not xml at all",
        "<VORLAN><OTHER/></VORLAN>",
        "<VORLAN><project/></VORLAN>",
        "<?xml version=\"1.0\"?><!DOCTYPE VORLAN [<!ENTITY secret SYSTEM \"/etc/passwd\">]>"
        "<VORLAN><PROJECT NAME=\"&secret;\"/></VORLAN>",
        "<VORLAN><PROJECT NAME=\"&#x",
        "<VORLAN><PROJECT><CASTORIN_DEVICE DEF_ID=\"700000\">" + juce::String::repeatedString("<E>", 5000),
    };
    for (const auto& text : hostile)
    {
        const auto file = folder.getChildFile("hostile.pjxml");
        ASSERT_TRUE(file.replaceWithText(text));
        auto project = vmakeProject();
        EXPECT_FALSE(project->VloadProjectXML(file)) << text.substring(0, 80);
        EXPECT_EQ(project->VgetProjectFilePath(), file.getFullPathName()) << "the path is taken before parsing";
        EXPECT_EQ(project->VgetChildCount(), 0);
    }

    auto project = vmakeProject();
    EXPECT_FALSE(project->VloadProjectXML(juce::File()));
    EXPECT_FALSE(project->VloadProjectXML(folder.getChildFile("missing.pjxml")));
    EXPECT_FALSE(project->VloadProjectXML(folder));
    EXPECT_EQ(project->VgetProjectFilePath(), "");
}

// --- the password ----------------------------------------------------------------------------------------------------

TEST_F(VProjectFileTest, AProjectSavedWithAPasswordOpensOnlyWithIt)
{
    auto project = vmakeProject();
    project->VsetProjectPassword("Open Sesame");
    ASSERT_TRUE(project->VsaveProjectXML(projectFile));
    const auto text = projectFile.loadFileAsString();
    EXPECT_FALSE(text.contains("Sesame"));
    EXPECT_TRUE(text.contains(" KEY=\"$argon2id$v=19$m=65536,t=2,p=1$"));

    auto reopened = vopen(projectFile);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->VhasProjectPassword());
    EXPECT_TRUE(reopened->VcheckProjectPassword("Open Sesame"));
    EXPECT_FALSE(reopened->VcheckProjectPassword("open sesame"));
    EXPECT_FALSE(reopened->VcheckProjectPassword(""));
}

TEST_F(VProjectFileTest, ALegacyPlainPasswordStillOpensAndIsHashedOnTheNextSave)
{
    const auto legacy = vwriteProjectText("\n<PROJECT DEF_ID=\"130001\" NAME=\"Old\" KEY=\"let &amp; me in\">\n</PROJECT>");
    auto project = vopen(legacy);
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(project->VcheckProjectPassword("let & me in"));
    EXPECT_FALSE(project->VcheckProjectPassword("let me in"));
    EXPECT_FALSE(project->VisModified());

    ASSERT_TRUE(project->VsaveProject());
    const auto text = projectFile.loadFileAsString();
    EXPECT_FALSE(text.contains("let &amp; me in"));
    EXPECT_TRUE(text.contains(" KEY=\"$argon2id$"));
    auto reopened = vopen(projectFile);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->VcheckProjectPassword("let & me in"));
}

TEST_F(VProjectFileTest, AnEarlierHashedPasswordStillOpensAndIsSavedInTheCurrentForm)
{
    const juce::MemoryBlock salt("0123456789abcdef", 16);
    const auto hash = VProjectPassword::VderiveKey(juce::MemoryBlock("Open Sesame", 11), salt, 100000);
    const auto earlierKey = "$tnr1$100000$" + juce::String::toHexString(salt.getData(), 16, 0) + "$"
                            + juce::String::toHexString(hash.getData(), static_cast<int>(hash.getSize()), 0);
    vwriteProjectText("\n<PROJECT DEF_ID=\"130001\" NAME=\"Earlier\" KEY=\"" + earlierKey + "\">\n</PROJECT>");

    auto project = vopen(projectFile);
    ASSERT_NE(project, nullptr);
    EXPECT_FALSE(project->VcheckProjectPassword("open sesame"));
    EXPECT_TRUE(project->VcheckProjectPassword("Open Sesame"));
    ASSERT_TRUE(project->VsaveProject());
    const auto text = projectFile.loadFileAsString();
    EXPECT_FALSE(text.contains("$tnr1$"));
    EXPECT_TRUE(text.contains(" KEY=\"$argon2id$"));

    auto reopened = vopen(projectFile);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->VcheckProjectPassword("Open Sesame"));
    EXPECT_FALSE(reopened->VcheckProjectPassword("open sesame"));
}

TEST_F(VProjectFileTest, NoBackupKeepsAPasswordThatAnOlderConsoleWroteInTheClear)
{
    // An older console's file and the two backups it made, each with the password in the clear.
    const auto olderElement = [](const char* name)
    {
        return "\n<PROJECT DEF_ID=\"130001\" NAME=\"" + juce::String(name) + "\" AUTHOR=\""
               + juce::String::fromUTF8("Zo\xc3\xab &amp; Co") + "\" KEY=\"let &amp; me in\">\n</PROJECT>";
    };
    vwriteProjectText(olderElement("Current"));
    vwriteProjectText(olderElement("Older"), "site.pjxml_Backup_1");
    vwriteProjectText(olderElement("Oldest"), "site.pjxml_Backup_2");

    auto project = vopen(projectFile);
    ASSERT_NE(project, nullptr);
    project->VsetAuthor("New author");
    ASSERT_TRUE(project->VsaveProject());

    // Each backup is the content it had, the password hashed: it opens with the same password.
    const std::pair<int, const char*> backups[] = { { 1, "Current" }, { 2, "Older" }, { 3, "Oldest" } };
    for (const auto& [backupNumber, name] : backups)
    {
        const auto backup = vgetBackupFile(projectFile, backupNumber);
        SCOPED_TRACE(backup.getFileName());
        EXPECT_FALSE(backup.loadFileAsString().contains("me in"));
        juce::String consoleApp, version;
        int32_t oem = -1;
        EXPECT_EQ(vreadFileHeader(backup, consoleApp, version, oem), vxmlTypeProject);
        auto reopened = vopen(backup);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->VgetName(), name);
        EXPECT_EQ(reopened->VgetAuthor(), juce::String::fromUTF8("Zo\xc3\xab & Co"));
        EXPECT_TRUE(reopened->VcheckProjectPassword("let & me in"));
        EXPECT_FALSE(reopened->VcheckProjectPassword("let me in"));
    }
    EXPECT_FALSE(projectFile.loadFileAsString().contains("me in"));
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 4) << "no temporary file is left";
}
} // namespace
