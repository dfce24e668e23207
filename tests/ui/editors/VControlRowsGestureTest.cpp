// A control's row edited through the property sheet under the real keyboard and mouse (xdotool on the test
// display): a port out of range is refused with the message, a good one reaches the dial's device identity.

#include "ui/editors/VObjectPropertyDisplay.h"

#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "panels/VControlDialComponent.h"
#include "panels/VPanelsRegistration.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/kit/VBaseInputTextBox.h"
#include "ui/schematic/VTestSchematicViews.h"

#include <gtest/gtest.h>

namespace
{
using VControlRowsGestureTest = VSchematicViewTest;

/** Clicks into the box's editor until it has the keyboard, replaces its text and presses Return. */
bool vtypeInto(VBaseInputTextBox& box, const juce::String& text)
{
    juce::StringArray keys { "ctrl+a" };
    for (const auto character : text)
        keys.add(juce::String::charToString(character));
    keys.add("Return");
    return vclickThenKeys(box.VgetEditor(), keys);
}
} // namespace

TEST_F(VControlRowsGestureTest, APortTypedIntoTheSheetIsCheckedBeforeTheDialTakesIt)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    vregisterPanelsClasses(VObjectFactory::VgetInstance());
    auto dial = vcreateObjectAs<VControlDialComponent>(112000, nullptr);
    ASSERT_NE(dial, nullptr);
    dial->VmakeThirdPartyControl();
    auto& identity = *dynamic_cast<VDSP3rdPartyParameterID*>(dial->VgetFirstParameterID());
    identity.VsetPort(502);
    VScriptedMessageBoxes sheetBoxes;

    juce::LookAndFeel_V3 lookAndFeel;
    juce::Component window;
    window.setLookAndFeel(&lookAndFeel);
    VGUISizableComponent view(dial.get());
    VObjectPropertyDisplay sheet;
    window.addAndMakeVisible(sheet);
    sheet.VsetViewSize(300, 1000);
    sheet.VsetSelectedComponents(nullptr, { &view }, true, true);
    ASSERT_TRUE(vshowAsWindow(window, { 100, 40, 300, 1000 }));
    ASSERT_TRUE(vmovePointerInto(window));

    auto* port = dynamic_cast<VBaseInputTextBox*>(sheet.VgetBox(vpropertyPort));
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->VgetEditor().isShowing());
    EXPECT_EQ(port->VgetEditor().getText(), "502");

    ASSERT_TRUE(vtypeInto(*port, "0"));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return sheetBoxes.getNumAsked() == 1; }));
    EXPECT_EQ(sheetBoxes.getAsked()[0].message, vgetMessage(143));
    EXPECT_EQ(identity.VgetPort(), 502u);

    port = dynamic_cast<VBaseInputTextBox*>(sheet.VgetBox(vpropertyPort));
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(vtypeInto(*port, "8080"));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return identity.VgetPort() == 8080u; })) << identity.VgetPort();
    EXPECT_EQ(sheetBoxes.getNumAsked(), 1);
    EXPECT_TRUE(dial->VisModified());

    window.removeFromDesktop();
    window.setLookAndFeel(nullptr);
}
