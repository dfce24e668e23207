// Every resource the console and its definitions name by name is in the table, and is what its name says: the
// images the console names decode at their listed sizes, the documents parse as envelopes of their kind, and
// every name the definition libraries' catalogue (docs/definition-libraries.md) lists is there.

#include "core/resources/VNamedResource.h"
#include "core/util/VDocumentTextParser.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <regex>
#include <string>

namespace
{
struct VImageEntry
{
    const char* name;
    int width, height;
};

// The images the console names itself, with their sizes.
const VImageEntry consoleImages[] = {
    { "NetworkInterface_png", 10, 8 }, { "Pot_png", 10, 8 }, { "RS232_png", 10, 8 }, { "RS485_png", 10, 8 },
    { "ReadyIcon_png", 15, 15 }, { "NetworkPortOff_png", 20, 15 }, { "NetworkPortOn_png", 20, 15 },
    { "CloseButton_png", 20, 20 }, { "DanteIcon_png", 20, 20 }, { "MaximizeButton_png", 20, 20 },
    { "MinimizeButton_png", 20, 20 }, { "MuteButton_png", 20, 20 }, { "PinButton_png", 20, 20 },
    { "PinnedButton_png", 20, 20 }, { "ResumeButton_png", 20, 20 }, { "SaveButton_png", 20, 20 },
    { "StopCursor_png", 20, 20 }, { "TileButton_png", 20, 20 }, { "TileResumeButton_png", 20, 20 },
    { "UnmuteButton_png", 20, 20 },
    { "ClockOkIcon_png", 30, 30 }, { "ClockWarningIcon_png", 30, 30 }, { "ErrorIcon_png", 30, 30 },
    // The collapse and expand arrows are drawn for the side panels' 20-pixel strips (docs/images.md).
    { "LeftArrowIcon_png", 20, 20 }, { "ModifiedIcon_png", 30, 30 }, { "MuteIcon_png", 30, 30 },
    { "OverheatIcon_png", 30, 30 }, { "RightArrowIcon_png", 20, 20 }, { "UnlockIcon_png", 30, 30 },
    { "WarningIcon_png", 30, 30 }, { "LockIcon_png", 30, 36 },
    { "RefreshButton_png", 50, 50 }, { "Tile_png", 50, 50 }, { "TransparentTileBlack_png", 50, 50 },
    { "PleaseWait_png", 100, 100 }, { "Ready_png", 100, 100 }, { "Stop_png", 100, 100 }, { "Warning_png", 100, 100 },
    { "WebBack_png", 256, 256 }, { "WebForward_png", 256, 256 }, { "WebHome_png", 256, 256 },
    { "WebRefresh_png", 256, 256 }, { "LogoWhiteOnBlack_png", 360, 120 }, { "BlankImage_png", 400, 400 },
    { "device_default_png", 150, 15 }, { "device_dante_png", 52, 15 }, { "device_ip232_png", 50, 20 },
    { "device_vorlan_png", 66, 20 }, { "device_ashley_png", 112, 15 }, { "device_bose_png", 100, 15 },
    { "device_powersoft_png", 80, 15 }, { "device_rdl_png", 45, 20 }, { "device_yamaha_png", 63, 15 },
};

// The other fixed names: the documents with their envelope's XML_TYPE and document element.
struct VDocumentEntry
{
    const char* name;
    int xmlType;
    const char* element;
};
const VDocumentEntry fixedDocuments[] = {
    { "SystemDevice_xml", 4, "DEVICE" }, { "ControlNotAvailable_xml", 4, "TENORO_PANEL" },
    { "WorkInProgress_xml", 4, "TENORO_PANEL" }, { "Vorlan_Castorin_CPU_xml", 3, "TOUCH_PANEL" },
    { "Vorlan_Castorin_SYS_xml", 3, "EXPANABLE_PANEL" }, { "Vorlan_SystemPresetPanel_xml", 3, "EXPANABLE_PANEL" },
    { "Vorlan_DeviceResource_xml", 3, "EXPANABLE_PANEL" }, { "CastorinSchematic_xml", 1, "SCHEMATIC" },
    { "CastorinNoLogicSchematic_xml", 1, "SCHEMATIC" }, { "CastorinNetworkSchematic_xml", 1, "SCHEMATIC" },
    { "CastorinNetworkNoLogicSchematic_xml", 1, "SCHEMATIC" }, { "GenericDante_xml", 3, "TENORO_PANEL" },
    { "GenericConfigurableDante_xml", 3, "TENORO_PANEL" },
};

juce::MemoryBlock vresource(const juce::String& name)
{
    int32_t size = 0;
    const char* bytes = vgetNamedResource(name.toRawUTF8(), size);
    return bytes != nullptr ? juce::MemoryBlock(bytes, static_cast<size_t>(size)) : juce::MemoryBlock();
}

/** A resource that is an image decodes; one that is a document parses as an envelope. What is wrong, or empty. */
juce::String vcheckResource(const juce::String& name)
{
    const auto block = vresource(name);
    if (block.isEmpty())
        return "missing";
    if (name.endsWith("_png"))
    {
        const auto image = juce::ImageFileFormat::loadFrom(block.getData(), block.getSize());
        return image.isValid() ? juce::String() : "does not decode";
    }
    if (name.endsWith("_xml"))
    {
        juce::String reason;
        const auto root = vparseDocumentBytes(block.getData(), block.getSize(), &reason);
        if (root == nullptr)
            return "does not parse: " + reason;
        if (!root->hasTagName("VORLAN") || root->getChildByName("VORLAN_HEADER") == nullptr)
            return "no envelope";
    }
    return {};
}
} // namespace

TEST(VResourceCatalogue, TheImagesTheConsoleNamesDecodeAtTheirSizes)
{
    for (const auto& entry : consoleImages)
    {
        const auto block = vresource(entry.name);
        ASSERT_FALSE(block.isEmpty()) << entry.name << " is missing";
        const auto image = juce::ImageFileFormat::loadFrom(block.getData(), block.getSize());
        ASSERT_TRUE(image.isValid()) << entry.name << " does not decode";
        EXPECT_EQ(image.getWidth(), entry.width) << entry.name;
        EXPECT_EQ(image.getHeight(), entry.height) << entry.name;
    }
}

TEST(VResourceCatalogue, TheFixedDocumentsAreEnvelopesOfTheirKind)
{
    for (const auto& entry : fixedDocuments)
    {
        const auto block = vresource(entry.name);
        ASSERT_FALSE(block.isEmpty()) << entry.name << " is missing";
        juce::String reason;
        const auto root = vparseDocumentBytes(block.getData(), block.getSize(), &reason);
        ASSERT_NE(root, nullptr) << entry.name << ": " << reason;
        const auto* header = root->getChildByName("VORLAN_HEADER");
        ASSERT_NE(header, nullptr) << entry.name;
        EXPECT_EQ(header->getIntAttribute("XML_TYPE"), entry.xmlType) << entry.name;
        EXPECT_NE(root->getChildByName(entry.element), nullptr) << entry.name << " has no " << entry.element;
    }
    for (const char* section : { "HEADER_dxf", "CLASSES_dxf", "TABLES_dxf", "BLOCKS_dxf", "OBJECTS_dxf" })
        EXPECT_TRUE(vresource(section).toString().contains("SECTION")) << section;
}

TEST(VResourceCatalogue, EveryNameTheCatalogueListsIsThereAndReadable)
{
    // Every quoted resource name of the catalogue document: a name in resource form ends in _xml or _png.
    const auto catalogue = juce::File(TENORO_SOURCE_DIR).getChildFile("docs/definition-libraries.md").loadFileAsString();
    ASSERT_TRUE(catalogue.isNotEmpty());
    const std::string text = catalogue.toStdString();
    const std::regex quotedName("\"([A-Za-z0-9_]+_(xml|png))\"");
    juce::StringArray names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), quotedName); it != std::sregex_iterator(); ++it)
        names.addIfNotAlreadyThere((*it)[1].str());
    EXPECT_GT(names.size(), 150);
    juce::StringArray wrong;
    for (const auto& name : names)
        if (const auto problem = vcheckResource(name); problem.isNotEmpty())
            wrong.add(name + ": " + problem);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.joinIntoString("\n");
}
