// The project editor with device blocks of every family drawn into build/screenshots for a person to look at:
// captions, icons, pins and the status lines, in English, German and Chinese, small at the smallest font size
// and large at the largest. Each picture is drawn in a fresh process, as the labels are built once per process.

#include "VPropertySheetPictures.h"
#include "ui/editors/VDeviceBlockTestSupport.h"
#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class VProjectEditorScreenshotTest : public VDeviceBlockTest
{
protected:
    bool vdraw(const VSheetPicture& picture, const juce::String& fileName)
    {
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        const bool large = juce::String(picture.size) == "large";
        const auto scale = large ? 2 : 1;
        auto* processor = vplace(processorID, 20, 20);
        auto* dante = vplace(danteID, 300 * scale, 20);
        auto* siteMaster = vplace(siteMasterID, 20, 200 * scale);
        auto* control = vplace(tenoroControlID, 580 * scale, 20);
        auto* ipOnly = vplace(controlOnlyDanteID, 580 * scale, 240 * scale);
        if (processor == nullptr || dante == nullptr || siteMaster == nullptr || control == nullptr || ipOnly == nullptr)
            return false;
        const std::pair<VBaseDevice*, const char*> names[] = {
            { processor, "Lobby DSP" }, { dante, "Stage box" }, { siteMaster, "Site master" },
            { control, "Wall control" }, { ipOnly, "Amplifier rack" }
        };
        for (const auto& [device, name] : names)
            if (auto* named = dynamic_cast<VNamedComponent*>(device))
                named->VsetName(name);
        vdiscover<VFakePhysical<VCastorinDSPPhysicalDevice>>(0x51, "Lobby", "CASTORIN_C0204");
        processor->VmapToPhysicalDevice(0x51);
        dante->VsetMappedControlIP("192.168.1.50");
        ipOnly->VsetMappedControlIP("10.0.0.7");
        editor->setSize(large ? 1760 : 880, large ? 1120 : 560);
        editor->VrebuildFromModel();
        if (auto* block = vblockOf(*processor))
            editor->VaddComponentToSelection(block);
        return vsaveScreenshot(editor->createComponentSnapshot(editor->getLocalBounds()), fileName);
    }
};
} // namespace

TEST_F(VProjectEditorScreenshotTest, DeviceBlocksAreDrawnInEachLanguage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& picture : vsheetPictures)
    {
        const auto name = juce::String("project-editor-blocks-") + picture.code + "-" + picture.size + ".png";
        SCOPED_TRACE(name);
        EXPECT_EXIT(std::_Exit(vdraw(picture, name) ? 0 : 1), ::testing::ExitedWithCode(0), "");
    }
}
