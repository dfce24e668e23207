// The property sheet of a 3rd-party dial drawn into build/screenshots for a person to look at: its device rows
// and range in English, German and Chinese, narrow at the smallest font size and wide at the largest. Each picture
// is drawn in a fresh process, as the sheet's labels are built once per process.

#include "ui/editors/VObjectPropertyDisplay.h"

#include "VPropertySheetPictures.h"
#include "core/object/VObjectFactory.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "panels/VControlDialComponent.h"
#include "panels/VPanelsRegistration.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/schematic/VTestSchematicViews.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using VControlRowsScreenshotTest = VSchematicViewTest;

bool vdrawDialSheet(const VSheetPicture& picture, const juce::String& fileName)
{
    const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
    vregisterPanelsClasses(VObjectFactory::VgetInstance());
    auto dial = vcreateObjectAs<VControlDialComponent>(112000, nullptr);
    if (dial == nullptr)
        return false;
    dial->VmakeThirdPartyControl();
    auto& identity = *dynamic_cast<VDSP3rdPartyParameterID*>(dial->VgetFirstParameterID());
    identity.VsetIP("192.168.10.20");
    identity.VsetPort(5020);
    bool changed = false;
    identity.VsetDSPUnit("dB", changed);
    dial->VsetMaxValue(100);
    dial->VsetPropertyValue(vpropertyUIMinValue, "0");
    dial->VsetPropertyValue(vpropertyUIStepSize, "1");

    VGUISizableComponent view(dial.get());
    VObjectPropertyDisplay sheet;
    sheet.VsetViewSize(picture.viewWidth, 2000);
    sheet.VsetSelectedComponents(nullptr, { &view }, true, true);
    if (sheet.VgetBox(vpropertyPort) == nullptr)
        return false;
    return vsaveScreenshot(sheet.createComponentSnapshot(sheet.getLocalBounds()), fileName);
}
} // namespace

TEST_F(VControlRowsScreenshotTest, TheSheetOfAThirdPartyDialIsDrawnInEachLanguage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& picture : vsheetPictures)
    {
        const auto name = juce::String("property-sheet-dial-") + picture.code + "-" + picture.size + ".png";
        SCOPED_TRACE(name);
        EXPECT_EXIT(std::_Exit(vdrawDialSheet(picture, name) ? 0 : 1), ::testing::ExitedWithCode(0), "");
    }
}
