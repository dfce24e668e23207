#include "ui/editors/VCastorinDeviceGUIComponent.h"

#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "model/VDSPBaseDevice.h"
#include "model/VProjectPresetContainer.h"
#include "support/VTestFileSupport.h"
#include "ui/editors/VCastorinDSPDeviceGUIComponent.h"
#include "ui/editors/VCastorinSMDeviceGUIComponent.h"
#include "ui/editors/VDeviceBlockTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class VCastorinBlockTest : public VDeviceBlockTest
{
protected:
    VCastorinDeviceGUIComponent* vprocessorBlock(int32_t definitionID = processorID, int32_t x = 100)
    {
        auto* device = vplace(definitionID, x, 100);
        return device != nullptr ? vblockOf<VCastorinDeviceGUIComponent>(*device) : nullptr;
    }

    VScopedTemporaryFolder folder { "tenoro-design-file-test-" };
};
} // namespace

TEST_F(VCastorinBlockTest, PresetItemsListNamedPresetsAndOfferANewOneWhileANumberIsFree)
{
    auto* block = vprocessorBlock();
    ASSERT_NE(block, nullptr);
    auto* presets = project->VgetPresetList();
    ASSERT_NE(presets, nullptr);
    ASSERT_TRUE(presets->VaddProjectPresetData(4, "Evening", true));

    auto entries = vpopupOf(*block);
    const auto* evening = vfindEntry(entries, VCastorinDeviceGUIComponent::firstPresetItemID + 4);
    ASSERT_NE(evening, nullptr);
    EXPECT_EQ(evening->text, "(5) - Evening");
    EXPECT_TRUE(evening->enabled);
    EXPECT_FALSE(evening->ticked);
    EXPECT_NE(vfindEntry(entries, VCastorinDeviceGUIComponent::newPresetItemID), nullptr);
    EXPECT_NE(vfindEntry(entries, vgetText(311)), nullptr) << "the sub-menu";

    // The current preset is none (70): the removal is there, disabled. No 3rd-party configuration: 51 alone,
    // disabled, without a count. Import and export by their own flags.
    ASSERT_EQ(presets->VgetLastOfflinePresetID(), 70);
    const auto* remove = vfindEntry(entries, VCastorinDeviceGUIComponent::removeFromPresetItemID);
    ASSERT_NE(remove, nullptr);
    EXPECT_FALSE(remove->enabled);
    const auto* thirdParty = vfindEntry(entries, VCastorinDeviceGUIComponent::removeThirdPartyItemID);
    ASSERT_NE(thirdParty, nullptr);
    EXPECT_FALSE(thirdParty->enabled);
    EXPECT_EQ(thirdParty->text, "Remove All 3rd Party Control Configuration");
    EXPECT_NE(vfindEntry(entries, VCastorinDeviceGUIComponent::importDesignItemID), nullptr);
    EXPECT_NE(vfindEntry(entries, VCastorinDeviceGUIComponent::exportDesignItemID), nullptr);

    for (uint16_t preset = 0; preset < 70; ++preset)
    {
        if (preset == 4)
            continue;
        ASSERT_TRUE(presets->VaddProjectPresetData(preset, "Preset " + juce::String(preset + 1), true));
    }
    entries = vpopupOf(*block);
    EXPECT_EQ(vfindEntry(entries, VCastorinDeviceGUIComponent::newPresetItemID), nullptr) << "every number taken";
    EXPECT_NE(vfindEntry(entries, VCastorinDeviceGUIComponent::firstPresetItemID + 69), nullptr);
}

TEST_F(VCastorinBlockTest, StoringAndRemovingPresetsGoThroughTheEditorsSelection)
{
    auto* block = vprocessorBlock();
    ASSERT_NE(block, nullptr);
    auto* dsp = dynamic_cast<VDSPBaseDevice*>(block->VgetDataModel());
    ASSERT_NE(dsp, nullptr);
    auto* presets = project->VgetPresetList();
    ASSERT_TRUE(presets->VaddProjectPresetData(2, "Day", true));
    editor->VclearSelection();
    editor->VaddComponentToSelection(block);

    block->VperformPopupAction(VCastorinDeviceGUIComponent::firstPresetItemID + 2);
    EXPECT_TRUE(dsp->VhasPreset(2));
    EXPECT_TRUE(vfindEntry(vpopupOf(*block), VCastorinDeviceGUIComponent::firstPresetItemID + 2)->ticked);

    presets->VsetLastOfflinePresetID(2);
    EXPECT_TRUE(vfindEntry(vpopupOf(*block), VCastorinDeviceGUIComponent::removeFromPresetItemID)->enabled);
    block->VperformPopupAction(VCastorinDeviceGUIComponent::removeFromPresetItemID);
    EXPECT_FALSE(dsp->VhasPreset(2));

    // The new-preset dialog's answers: a dismissal (-1) or another dialog stores nothing; a made preset does.
    ASSERT_TRUE(presets->VaddProjectPresetData(6, "Night", true));
    block->VmodalDialogResultCallback(VCastorinDeviceGUIComponent::newPresetDialogID, -1);
    block->VmodalDialogResultCallback(2, 6);
    EXPECT_FALSE(dsp->VhasPreset(6));
    block->VmodalDialogResultCallback(VCastorinDeviceGUIComponent::newPresetDialogID, 6);
    EXPECT_TRUE(dsp->VhasPreset(6));
}

TEST_F(VCastorinBlockTest, TheSiteMasterShowsItsComingSoonItemsFirstAndNoProcessorItems)
{
    auto* block = vprocessorBlock(siteMasterID);
    ASSERT_NE(block, nullptr);
    const auto entries = vpopupOf(*block);
    const auto ids = vitemIDs(entries);
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 3), (std::vector<int32_t> { 70, 71, 72 }));
    for (const auto id : { 70, 71, 72 })
        EXPECT_FALSE(vfindEntry(entries, id)->enabled);
    for (const auto id : { 50, 51, 52, 54, 271 })
        EXPECT_EQ(vfindEntry(entries, id), nullptr) << id;
    block->VperformPopupAction(70); // does nothing
}

TEST_F(VCastorinBlockTest, AnUnmappedProcessorShowsTheIconOfItsModel)
{
    for (const int32_t definitionID : { processorID, 700001, 700010 })
    {
        auto* device = dynamic_cast<VBaseDevice*>(vplace(definitionID));
        if (device == nullptr)
            continue;
        SCOPED_TRACE(definitionID);
        EXPECT_FALSE(device->VisMapped());
        EXPECT_NE(device->VgetDeviceIconName(), "device_default_png");
        EXPECT_TRUE(device->VgetDeviceIconName().startsWith("device_")) << device->VgetDeviceIconName();
    }
}

TEST_F(VCastorinBlockTest, ABlockDeletedWhileTheImportQuestionIsUpOpensNoFileChooser)
{
    auto* block = vprocessorBlock();
    ASSERT_NE(block, nullptr);
    const auto compID = block->VgetDataModel()->VgetCompID();
    boxes.whileNextBoxShown([this, compID] { project->VremoveChildByCompID(compID); });
    boxes.pressButton("Yes");

    block->VperformPopupAction(VCastorinDeviceGUIComponent::importDesignItemID);
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(editor->VgetChildByCompID(compID), nullptr);
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ(juce::TopLevelWindow::getNumTopLevelWindows(), 0);
}

TEST_F(VCastorinBlockTest, ADesignFileRoundTrips)
{
    auto* source = vprocessorBlock();
    auto* target = vprocessorBlock(processorID, 500);
    ASSERT_TRUE(source != nullptr && target != nullptr);
    auto* sourceDevice = dynamic_cast<VBaseDevice*>(source->VgetDataModel());
    ASSERT_FALSE(sourceDevice->VisFixedArchitecture());
    const auto file = folder.VgetFolder().getChildFile("design.sxml");

    source->VexportDesignToFile(file);
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].message, vgetMessage(137));
    ASSERT_TRUE(file.existsAsFile());

    target->VimportDesignFromFile(file);
    ASSERT_EQ(boxes.getNumAsked(), 2);
    EXPECT_EQ(boxes.getAsked()[1].message, vgetMessage(141));

    // Not a design at all: the device keeps its own, and says so.
    const auto other = folder.VgetFolder().getChildFile("other.sxml");
    ASSERT_TRUE(other.replaceWithText("<?xml version=\"1.0\"?>\n<NOTHING/>"));
    target->VimportDesignFromFile(other);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(140));

    // A file that cannot be written: its folder is a file.
    source->VexportDesignToFile(file.getChildFile("design.sxml"));
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(136));
}

TEST_F(VCastorinBlockTest, AFixedDesignTakesOnlyASignedFileWhoseHashHolds)
{
    auto* source = vprocessorBlock(fixedProcessorID);
    auto* target = vprocessorBlock(fixedProcessorID, 500);
    ASSERT_TRUE(source != nullptr && target != nullptr);
    ASSERT_TRUE(dynamic_cast<VBaseDevice*>(target->VgetDataModel())->VisFixedArchitecture());
    const auto file = folder.VgetFolder().getChildFile("design.sxml");
    source->VexportDesignToFile(file);
    ASSERT_TRUE(file.existsAsFile());

    // The console's own export carries no signature: refused.
    auto* device = dynamic_cast<VBaseContainer*>(target->VgetDataModel());
    const auto firstChild = [device] { int32_t index = 0; return device->VgetNextChild(index); };
    auto* held = firstChild();
    target->VimportDesignFromFile(file);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(142));
    EXPECT_EQ(firstChild(), held);

    // Signed as the maker signs: FILE_HASH over the text with the hash field blank.
    const juce::String blank = juce::String::repeatedString(" ", 32);
    auto text = file.loadFileAsString();
    const auto rootEnd = text.indexOf("<SCHEMATIC") + juce::String("<SCHEMATIC").length();
    ASSERT_GT(rootEnd, 10);
    text = text.replaceSection(rootEnd, 0, " FILE_HASH=\"" + blank + "\"");
    const auto utf8 = text.toUTF8();
    const auto hash = vgetMD5Hex(utf8.getAddress(), utf8.sizeInBytes() - 1);
    ASSERT_TRUE(file.replaceWithText(text.replace(blank, hash), false, false, "\n"));
    const auto signedSize = boxes.getNumAsked();
    target->VimportDesignFromFile(file);
    ASSERT_EQ(boxes.getNumAsked(), signedSize + 1);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(141));
    held = firstChild();

    // One character changed after signing: refused, the design kept.
    text = file.loadFileAsString();
    const auto at = text.indexOf("NAME=\"") + 6;
    ASSERT_TRUE(file.replaceWithText(text.replaceSection(at, 1, text.substring(at, at + 1) == "X" ? "Y" : "X"), false,
                                     false, "\n"));
    target->VimportDesignFromFile(file);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(142));
    EXPECT_EQ(firstChild(), held);
}

TEST_F(VCastorinBlockTest, TheThirdPartyMarkIsDrawnInDesignModeOnly)
{
    auto* block = dynamic_cast<VCastorinDSPDeviceGUIComponent*>(vprocessorBlock());
    ASSERT_NE(block, nullptr);
    block->setSize(200, 120);
    const auto pixel = [&] { return block->createComponentSnapshot(block->getLocalBounds(), false).getPixelAt(5, 5); };
    const auto unmarked = pixel();
    block->VsetThirdPartyHighlight(true);
    EXPECT_EQ(pixel().getARGB(), 0xFFFF0000u);
    block->VsetDisplayMode(1, true);
    EXPECT_EQ(pixel(), unmarked);
}
