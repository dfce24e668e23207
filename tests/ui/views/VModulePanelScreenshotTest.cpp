// Module pages at run time drawn into build/screenshots for a person to look at: a page of dials (the
// compressor), a page of meters (the RMS meter) and the matrix mixer at 8 channels, each opened through the editor
// panel's module parameter panel in ONLINE mode, in English, German and Chinese, small at the smallest font size
// and large at the largest. Each picture is drawn in a fresh process, as the labels are built once per process.

#include "compiler/VDSPModuleComponent.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VControlDisplay.h"
#include "ui/editors/VPanelPageTestSupport.h"
#include "ui/editors/VPropertySheetPictures.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/views/VControlPanel.h"
#include "ui/views/VEditorPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
struct VModulePage
{
    const char* definitionName;
    const char* fileName;
    int32_t channels;
};

constexpr VModulePage vmodulePages[] = {
    { "Comp___0", "dials", 2 },
    { "RMSMtr_0", "meters", 4 },
    { "MatrixM0", "matrix8", 8 },
};

class VModulePanelScreenshotTest : public VPanelPageTest
{
protected:
    bool vdraw(const VSheetPicture& picture, const VModulePage& modulePage, const juce::String& fileName)
    {
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        const bool large = juce::String(picture.size) == "large";
        const auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(
            juce::String(modulePage.definitionName));
        if (definition == nullptr)
            return false;
        auto module = vcreateObjectAs<VDSPModuleComponent>(definition->VgetID(), nullptr);
        if (module == nullptr)
            return false;
        module->VsetCompID(21);
        module->VsetPosition(100, 50);
        module->VsetName("Lobby " + juce::String(modulePage.fileName));
        if (module->VgetNumIn() > 0)
            module->VsetNumIn(modulePage.channels);
        if (module->VgetNumOut() > 0)
            module->VsetNumOut(modulePage.channels);
        module->VreConstructIOPointsFromDefinition();
        module->VregenerateCurrentValues();

        VUndoableContainer editorPage;
        editorPage.VstoreContainerSize(2400, 1800);
        juce::Component host;
        const int width = large ? 1800 : 900, height = large ? 1400 : 700;
        host.setSize(width, height);
        VEditorPanel editorPanel { nullptr, 0 };
        host.addAndMakeVisible(editorPanel);
        editorPanel.VsetPanelBounds(0, 0, width, height);
        editorPanel.VsetEditor(std::make_unique<VBaseEditor>(&editorPage));
        editorPanel.VeditDSPParameterRequest(21, module.get());
        auto* panel = editorPanel.VgetModuleParameterPanel(21);
        if (panel == nullptr || panel->VgetDisplay() == nullptr)
            return false;
        editorPanel.VsetDisplayMode(1, 0x0A000001, nullptr);
        const auto* page = panel->VgetDisplay()->VgetModelContainer();
        if (page == nullptr)
            return false;
        // The page at its own size (zoom 1) when it fits, at the fit zoom otherwise.
        panel->VsetPanelBounds(0, 0, juce::jmin(width, page->VgetContainerWidth() + 4),
                               juce::jmin(height, page->VgetContainerHeight() + 27));
        const auto image = host.createComponentSnapshot(panel->getBounds(), true, large ? 2.0f : 1.0f);
        const bool saved = vsaveScreenshot(image, fileName);
        editorPanel.VeditComponentRemoveRequest(21);
        return saved;
    }
};
} // namespace

TEST_F(VModulePanelScreenshotTest, ModulePagesAreDrawnAtRunTimeInEachLanguage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& modulePage : vmodulePages)
        for (const auto& picture : vsheetPictures)
        {
            const auto name = juce::String("module-page-") + modulePage.fileName + "-" + picture.code + "-"
                              + picture.size + ".png";
            SCOPED_TRACE(name);
            EXPECT_EXIT(std::_Exit(vdraw(picture, modulePage, name) ? 0 : 1), ::testing::ExitedWithCode(0), "");
        }
}
