#include "VDanteSetupTestSupport.h"

#include "ui/dialogs/setup/VDanteDeviceSetupChannelScreen.h"
#include "ui/dialogs/setup/VDanteDeviceSetupConfigScreen.h"
#include "ui/dialogs/setup/VDanteDeviceSetupGeneralScreen.h"
#include "ui/dialogs/setup/VDanteDeviceSetupNetworkScreen.h"
#include "ui/dialogs/setup/VDanteNameRules.h"
#include "ui/dialogs/setup/VSetupScreenLook.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VScreenshotSupport.h"

namespace
{
class VDanteDeviceSetupScreensTest : public VDanteSetupTest
{
protected:
    /** The box commits the text as Return does. */
    static void vcommit(VStringInputTextBox& box, const juce::String& text)
    {
        box.VgetEditor().setText(text, true);
        box.textEditorReturnKeyPressed(box.VgetEditor());
    }
};
} // namespace

TEST(VDanteNameRules, NewNamesAreCheckedInOrderAndChannelTextsFitTheRoutingField)
{
    struct Case
    {
        const char* typed;
        int32_t message;
        const char* invalid;
    };
    const Case cases[] = {
        { "Stagebox", 101, "" },         // unchanged
        { "My Box_", 102, " _" },        // each occurrence, in the order of the name
        { "", 51, "" },                  // passes the characters, but a device needs a name
        { "Stagebox-2", 0, "" },
    };
    for (const auto& c : cases)
    {
        juce::String invalid;
        EXPECT_EQ(vcheckNewDanteName(c.typed, "Stagebox", invalid), c.message) << c.typed;
        EXPECT_EQ(invalid, juce::String(c.invalid)) << c.typed;
    }

    EXPECT_TRUE(visValidDanteChannelText(""));
    EXPECT_TRUE(visValidDanteChannelText(juce::String::repeatedString("a", 31)));
    EXPECT_FALSE(visValidDanteChannelText(juce::String::repeatedString("a", 32)));
    // 11 characters of three bytes each: 33 bytes
    EXPECT_FALSE(visValidDanteChannelText(juce::String::repeatedString(juce::String::fromUTF8("\xe9\x9f\xb3"), 11)));
    EXPECT_FALSE(visValidDanteChannelText("Vox\tL"));
    EXPECT_FALSE(visValidDanteChannelText("Vox\nL"));

    // typing stops at the field's end and drops control characters, also inside a selection being replaced
    juce::TextEditor editor;
    VDanteNameInputFilter filter;
    editor.setInputFilter(&filter, false);
    editor.insertTextAtCaret("Kick\tIn" + juce::String::repeatedString("x", 40));
    EXPECT_EQ(editor.getText(), "KickIn" + juce::String::repeatedString("x", 25));
    editor.setHighlightedRegion({ 0, 6 });
    editor.insertTextAtCaret(juce::String::fromUTF8("\xe9\x9f\xb3\xe9\x9f\xb3\xe9\x9f\xb3"));
    EXPECT_EQ(editor.getText().getNumBytesAsUTF8(), 31u);
    editor.setInputFilter(nullptr, false);
}

TEST_F(VDanteDeviceSetupScreensTest, TheGeneralScreenOffersRenameAndResetByKindAndCapability)
{
    struct Case
    {
        bool standAlone;
        uint32_t mask;
        bool rename;
        bool softReset;
    };
    const Case cases[] = {
        { true, 2, true, true },    // a Dante device that reboots its Dante side on its own
        { false, 2, false, false }, // an own device's Dante interface: its name is fixed, reset in General
        { false, 0, false, false },
        { true, 0, true, false },
    };
    for (const auto& c : cases)
    {
        VSetupFakeDanteSide side("Stagebox", 2, 2);
        side.capabilityMask = c.mask;
        auto object = vmakeDanteObject(side);
        VDanteDeviceSetupGeneralScreen screen;
        screen.setSize(576, 10);
        screen.VsetDanteDevice(object.get(), c.standAlone);
        EXPECT_EQ(screen.getHeight(), 380);
        EXPECT_EQ(screen.VisRenameAllowed(), c.rename);
        EXPECT_EQ(screen.VgetModifyButton().getParentComponent() == &screen, c.rename);
        EXPECT_EQ(screen.VgetSoftResetButton().getParentComponent() == &screen, c.softReset);
        EXPECT_EQ(screen.VgetIdentifyButton().getParentComponent(), &screen);
        EXPECT_EQ(screen.VgetCancelButton().getParentComponent(), nullptr);
        EXPECT_EQ(screen.VgetNameEditor().getText(), "Stagebox");
        EXPECT_FALSE(screen.VgetNameEditor().isEnabled());
        // the identity values are drawn from the device without failing
        EXPECT_TRUE(screen.createComponentSnapshot(screen.getLocalBounds()).isValid());
        screen.VreleaseDanteDevice();
    }
}

TEST_F(VDanteDeviceSetupScreensTest, TheGeneralScreensCaptionsAreDrawnWholeAtTheirFontInsideTheFrames)
{
    // "Soft-Reset des Dante-Geräts" was squeezed into 150 px, "Gerät identifizieren:" into the label column, and
    // the note's second line crossed the identity frame's bottom edge.
    VSetupFakeDanteSide side("Stagebox", 2, 2);
    side.capabilityMask = 2;
    auto object = vmakeDanteObject(side);
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
    {
        SCOPED_TRACE(juce::String(code) + (small ? " small" : " large"));
        const VScopedScreenLanguage language(languageIndex, fontSize);
        VDanteDeviceSetupGeneralScreen screen;
        screen.setSize(small ? 600 : 1000, 10);
        screen.VsetDanteDevice(object.get(), true);
        // as large as "OK" on a button of their height
        juce::TextButton ok("OK");
        ok.setSize(100, 25);
        const float full = VCaptionProbe::VgetDrawnCaptionHeight(ok);
        for (auto* button : { &screen.VgetIdentifyButton(), &screen.VgetSoftResetButton() })
        {
            EXPECT_FLOAT_EQ(VCaptionProbe::VgetDrawnCaptionHeight(*button), full) << button->getButtonText();
            EXPECT_GE(button->getX(), VSetupScreenLook::frameX) << button->getButtonText();
            EXPECT_LE(button->getRight(), screen.getWidth() - VSetupScreenLook::frameX) << button->getButtonText();
        }
        const VCaptionProbe probe;
        (void) screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
        const juce::Rectangle<int> identityFrame(VSetupScreenLook::frameX, 75, screen.getWidth() - 100, 230);
        // The identity labels' column: 120 px, or as wide as "Produktversion:" needs at the label font (it was
        // drawn below 0.9 of it at the largest size); the values, the identify button and the note right of it.
        const int32_t identityValueX = screen.VgetIdentityValueX();
        EXPECT_GE(identityValueX, VSetupScreenLook::valueX);
        if (small)
        {
            EXPECT_EQ(identityValueX, VSetupScreenLook::valueX) << "the usual column where the labels fit";
        }
        EXPECT_EQ(screen.VgetIdentifyButton().getX(), identityValueX);
        int32_t labels = 0;
        for (const auto& record : probe.VgetRecords())
        {
            if (record.box.getY() > identityFrame.getY() && record.box.getY() < identityFrame.getBottom())
            {
                EXPECT_TRUE(identityFrame.contains(record.box)) << record.text << " in " << record.box.toString();
                if (record.box.getX() >= VSetupScreenLook::valueX && record.box.getX() < identityValueX)
                    ADD_FAILURE() << "left of the value column: " << record.text << " in " << record.box.toString();
            }
            // The identify button's label, which has the rows beside the note; the others keep one row of the
            // label column. Each is drawn at 0.9 of the label font at least.
            if (record.box.getRight() <= identityValueX && record.box.getY() > identityFrame.getY())
            {
                ++labels;
                EXPECT_GE(record.fit.font.getHeight(),
                          VSetupScreenLook::vlabelFont().getHeight() * VSetupScreenLook::leastLabelScale)
                    << record.text;
            }
        }
        EXPECT_EQ(labels, 7);
        EXPECT_TRUE(probe.VgetFaults().isEmpty()) << probe.VgetFaults().joinIntoString("\n");
        screen.VreleaseDanteDevice();

        // An own device's fixed name: the note beside the name at the label font, right of the editor.
        screen.VsetDanteDevice(object.get(), false);
        const VCaptionProbe fixedName;
        (void) screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
        const auto note = std::find_if(fixedName.VgetRecords().begin(), fixedName.VgetRecords().end(),
                                       [](const auto& record) { return record.text == vgetText(345); });
        ASSERT_NE(note, fixedName.VgetRecords().end());
        EXPECT_GE(note->fit.font.getHeight(), VSetupScreenLook::vlabelFont().getHeight() * VSetupScreenLook::leastLabelScale);
        EXPECT_GE(note->box.getX(), screen.VgetNameEditor().getRight());
        screen.VreleaseDanteDevice();
    }
}

TEST_F(VDanteDeviceSetupScreensTest, ARenameIsCheckedAskedAndSentOnlyWhenTheUserAgrees)
{
    struct Case
    {
        const char* typed;
        const char* answer; // to the route warning; null: no question
        juce::StringArray messages;
        const char* request; // null: nothing sent
        const char* shownAfter;
    };
    const juce::String warning = vgetMessage(99) + "\"Stagebox\"" + vgetMessage(100) + "\"Stage-2\"" + vgetMessage(36);
    const Case cases[] = {
        { "Stagebox", nullptr, { vgetMessage(101) }, nullptr, "Stagebox" },
        { "Stage box_", nullptr, { vgetMessage(102) + " _" }, nullptr, "Stagebox" },
        { "", nullptr, { vgetMessage(51) }, nullptr, "Stagebox" },
        { "Stage-2", "No", { warning }, nullptr, "Stagebox" },
        { "Stage-2", "Yes", { warning }, "name Stage-2", "Stage-2" },
    };
    for (const auto& c : cases)
    {
        VScriptedMessageBoxes scripted;
        if (c.answer != nullptr)
            scripted.pressButton(c.answer);
        VSetupFakeDanteSide side("Stagebox", 2, 2);
        auto object = vmakeDanteObject(side);
        VDanteDeviceSetupGeneralScreen screen;
        screen.setSize(576, 10);
        screen.VsetDanteDevice(object.get(), true);
        vclick(screen.VgetModifyButton());
        ASSERT_TRUE(screen.VisRenaming());
        EXPECT_EQ(screen.VgetModifyButton().getButtonText(), vgetText(225));
        EXPECT_EQ(screen.VgetCancelButton().getParentComponent(), &screen);
        screen.VgetNameEditor().setText(c.typed, false);
        screen.textEditorReturnKeyPressed(screen.VgetNameEditor());

        juce::StringArray messages;
        for (const auto& asked : scripted.getAsked())
            messages.add(asked.message);
        EXPECT_EQ(messages, c.messages) << c.typed;
        EXPECT_EQ(side.requests.joinIntoString(","), juce::String(c.request != nullptr ? c.request : "")) << c.typed;
        EXPECT_EQ(screen.VgetNameEditor().getText(), c.shownAfter) << c.typed;
        EXPECT_FALSE(screen.VisRenaming());
        EXPECT_FALSE(screen.VgetNameEditor().isEnabled());
        EXPECT_EQ(screen.VgetModifyButton().getButtonText(), vgetText(220));
        EXPECT_EQ(screen.VgetCancelButton().getParentComponent(), nullptr);
        screen.VreleaseDanteDevice();
    }
}

TEST_F(VDanteDeviceSetupScreensTest, EscapeAndReportsWhileRenamingKeepToTheDevicesName)
{
    VSetupFakeDanteSide side("Stagebox", 2, 2);
    auto object = vmakeDanteObject(side);
    VDanteDeviceSetupGeneralScreen screen;
    screen.setSize(576, 10);
    screen.VsetDanteDevice(object.get(), true);
    vclick(screen.VgetModifyButton());
    screen.VgetNameEditor().setText("Typed", false);
    // a report repaints, the text being typed stays
    object->sendSynchronousChangeMessage();
    object->VdanteDeviceStatusChanged();
    EXPECT_EQ(screen.VgetNameEditor().getText(), "Typed");
    screen.textEditorEscapeKeyPressed(screen.VgetNameEditor());
    EXPECT_EQ(screen.VgetNameEditor().getText(), "Stagebox");
    EXPECT_FALSE(screen.VisRenaming());
    EXPECT_TRUE(side.requests.isEmpty());
    EXPECT_EQ(boxes.getNumAsked(), 0);
    screen.VreleaseDanteDevice();
}

TEST_F(VDanteDeviceSetupScreensTest, IdentifyAndSoftResetAreSentWithTheirNotices)
{
    VSetupFakeDanteSide side("Stagebox", 2, 2);
    auto object = vmakeDanteObject(side);
    VDanteDeviceSetupGeneralScreen screen;
    screen.setSize(576, 10);
    screen.VsetDanteDevice(object.get(), true);

    vclick(screen.VgetIdentifyButton());
    boxes.pressButton("No");
    vclick(screen.VgetSoftResetButton());
    boxes.pressButton("Yes");
    vclick(screen.VgetSoftResetButton());
    EXPECT_EQ(side.requests.joinIntoString(","), "identify,reset");
    const juce::String question = vgetMessage(104) + "\"Stagebox\"";
    const juce::StringArray expected { vgetMessage(222), question, question, vgetMessage(105) };
    EXPECT_EQ(vaskedMessages(), expected);
    screen.VreleaseDanteDevice();

    // an object that maps no device sends nothing, so it reports nothing as sent
    auto unmapped = vcreateObjectAs<VDanteConnectionDetailDevice>(702000, nullptr, static_cast<VDiscoveredDevice*>(nullptr));
    ASSERT_NE(unmapped, nullptr);
    screen.VsetDanteDevice(unmapped.get(), true);
    vclick(screen.VgetIdentifyButton());
    EXPECT_EQ(vaskedMessages(), expected);
    screen.VreleaseDanteDevice();
}

TEST_F(VDanteDeviceSetupScreensTest, AnObjectDeletedWhileAQuestionIsUpIsLetGoAndNothingIsSent)
{
    VSetupFakeDanteSide side("Stagebox", 2, 2);
    auto object = vmakeDanteObject(side);
    VDanteDeviceSetupGeneralScreen screen;
    screen.setSize(576, 10);
    screen.VsetDanteDevice(object.get(), true);
    vclick(screen.VgetModifyButton());
    screen.VgetNameEditor().setText("Stage-2", false);
    boxes.whileNextBoxShown([&] { object.reset(); });
    boxes.pressButton("Yes");
    screen.textEditorReturnKeyPressed(screen.VgetNameEditor());
    EXPECT_EQ(screen.VgetDanteDevice(), nullptr);
    EXPECT_TRUE(side.requests.isEmpty());
    EXPECT_EQ(screen.VgetNameEditor().getText(), "");
    // a detached screen still paints
    EXPECT_TRUE(screen.createComponentSnapshot(screen.getLocalBounds()).isValid());
}

TEST_F(VDanteDeviceSetupScreensTest, TheChannelScreenLaysOutTheDevicesRowsAtMost128ASide)
{
    struct Case
    {
        int receive;
        int transmit;
        int receiveRows;
        int transmitRows;
        bool muteAll;
        int height;
    };
    const Case cases[] = {
        { 2, 4, 2, 4, true, 207 },
        { 8, 0, 8, 0, false, 299 },
        { 200, 130, 128, 128, true, 133 * 23 },
        { 0, 0, 0, 0, false, 115 },
    };
    for (const auto& c : cases)
    {
        VSetupFakeDanteSide side("Stagebox", c.receive, c.transmit);
        auto object = vmakeDanteObject(side);
        VDanteDeviceSetupChannelScreen screen;
        screen.setSize(576, 10);
        screen.VsetDanteDevice(object.get(), true);
        EXPECT_EQ(screen.VgetReceiveRowsShown(), c.receiveRows) << c.receive;
        EXPECT_EQ(screen.VgetTransmitRowsShown(), c.transmitRows) << c.transmit;
        EXPECT_EQ(screen.VgetMuteAllButton().getParentComponent() == &screen, c.muteAll);
        EXPECT_EQ(screen.VgetUnmuteAllButton().getParentComponent() == &screen, c.muteAll);
        EXPECT_EQ(screen.getHeight(), c.height);
        if (c.transmitRows > 0)
        {
            EXPECT_EQ(screen.VgetTransmitNameLabel(0).getText(), "01");
            EXPECT_EQ(screen.VgetMuteButton(0).getButtonText(), vgetText(288));
            // the last row: L 230; label at L + 90, label box at L + 100 + half, the mute button ending 20 px short
            // of the right side, 40 px or as wide as the longer of its captions needs ("UnMute") as far as two
            // fifths of the row (345 - 120) leave room, the two boxes sharing what is left
            const int32_t last = c.transmitRows - 1;
            const auto mute = screen.VgetMuteButton(last).getBounds();
            const int32_t top = 95 + 23 * last;
            auto& muteButton = screen.VgetMuteButton(last);
            int32_t needed = 40;
            for (const int32_t textId : { 288, 289 })
            {
                juce::TextButton probe(vgetText(textId));
                needed = std::max(needed, VLookAndFeel::VgetButtonWidthInRoom(probe, 40, 20, (345 - 120) * 2 / 5));
            }
            EXPECT_EQ(mute, juce::Rectangle<int>(556 - needed, top, needed, 20)) << muteButton.getButtonText();
            const int32_t half = (576 * 6 / 10 - 120 - needed) / 2;
            EXPECT_EQ(screen.VgetTransmitNameLabel(last).getBounds(), juce::Rectangle<int>(320, top, half, 20));
            EXPECT_EQ(screen.VgetTransmitLabelBox(last).VgetBounds(), juce::Rectangle<int>(330 + half, top, half, 20));
            EXPECT_LE(screen.VgetTransmitLabelBox(last).VgetBounds().getRight(), mute.getX());
        }
        if (c.receiveRows > 0)
        {
            EXPECT_EQ(screen.VgetReceiveNameBox(c.receiveRows - 1).VgetEditor().getParentComponent(), &screen);
        }
        if (c.receiveRows < 128)
        {
            EXPECT_EQ(screen.VgetReceiveNameBox(c.receiveRows).VgetEditor().getParentComponent(), nullptr);
        }
        screen.VreleaseDanteDevice();
    }
}

TEST_F(VDanteDeviceSetupScreensTest, TheChannelScreensRowCaptionsAndMuteAllButtonsTakeTheRoomTheirCaptionsNeed)
{
    // At the largest size "Eingang 16" was drawn at about 10 px in the 60 px caption column, and the two buttons for
    // every channel were 20 px high with small captions, the second touching the first.
    VSetupFakeDanteSide side("Stagebox", 16, 16);
    auto object = vmakeDanteObject(side);
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
    {
        SCOPED_TRACE(juce::String(code) + (small ? " small" : " large"));
        const VScopedScreenLanguage language(languageIndex, fontSize);
        VDanteDeviceSetupChannelScreen screen;
        screen.setSize(small ? 600 : 1000, 10);
        screen.VsetDanteDevice(object.get(), true);
        const int32_t left = screen.getWidth() * 4 / 10;
        const auto receiveBox = screen.VgetReceiveNameBox(15).VgetBounds();
        const auto transmitName = screen.VgetTransmitNameLabel(15).getBounds();
        const auto transmitLabel = screen.VgetTransmitLabelBox(15).VgetBounds();
        EXPECT_LE(receiveBox.getRight(), left - 30) << "inside the receive side";
        EXPECT_LE(transmitLabel.getRight(), screen.VgetMuteButton(15).getX());
        EXPECT_GE(transmitName.getWidth(), 40);
        // Above the usual 15 px label font each row's boxes hold their text's font inside their indent and border
        // (at the largest size a 20 px box cut the descenders of a 19.5 px name); always clear of the next row's.
        for (const bool receive : { true, false })
        {
            auto& box = receive ? screen.VgetReceiveNameBox(14) : screen.VgetTransmitLabelBox(14);
            const auto& next = receive ? screen.VgetReceiveNameBox(15) : screen.VgetTransmitLabelBox(15);
            auto& editor = box.VgetEditor();
            const int32_t inside = editor.getTopIndent() + editor.getBorder().getTopAndBottom();
            if (VSetupScreenLook::vlabelFont().getHeight() > 15.0f)
            {
                EXPECT_LE(editor.getFont().getHeight(), static_cast<float>(editor.getHeight() - inside)) << receive;
            }
            EXPECT_LT(box.VgetBounds().getBottom(), next.VgetBounds().getY()) << receive;
        }

        const VCaptionProbe probe;
        (void) screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
        int32_t rowCaptions = 0;
        const auto labelFont = VSetupScreenLook::vlabelFont();
        for (const auto& record : probe.VgetRecords())
        {
            const bool receive = record.text.startsWith(vgetText(284));
            const bool transmit = record.text.startsWith(vgetText(285));
            if (! receive && ! transmit)
                continue;
            ++rowCaptions;
            EXPECT_GE(record.fit.font.getHeight(), labelFont.getHeight() * VSetupScreenLook::leastLabelScale) << record.text;
            EXPECT_GE(record.fit.font.getHorizontalScale(), 1.0f) << record.text;
            EXPECT_LE(record.box.getRight() + 10, receive ? receiveBox.getX() : transmitName.getX()) << record.text;
        }
        EXPECT_EQ(rowCaptions, 32);

        // The two buttons for every channel: their captions at the full size of a 20 px button's, apart from each
        // other, between the side's heading and its column headings, inside the side.
        auto& muteAll = screen.VgetMuteAllButton();
        auto& unmuteAll = screen.VgetUnmuteAllButton();
        juce::TextButton usual(muteAll.getButtonText());
        const float fullSize = usual.getLookAndFeel().getTextButtonFont(usual, 20).getHeight();
        for (auto* button : { &muteAll, &unmuteAll })
        {
            EXPECT_GE(VCaptionProbe::VgetDrawnCaptionHeight(*button), std::max(fullSize, VLookAndFeel::minimumCaptionHeight))
                << button->getButtonText();
            EXPECT_GE(button->getY(), 30);
            EXPECT_LE(button->getBottom(), 73);
            EXPECT_GE(button->getX(), left + 20);
            EXPECT_LE(button->getRight(), screen.getWidth() - 20);
        }
        EXPECT_FALSE(muteAll.getBounds().expanded(2).intersects(unmuteAll.getBounds()))
            << muteAll.getBounds().toString() << " " << unmuteAll.getBounds().toString();
        screen.VreleaseDanteDevice();
    }
}

TEST_F(VDanteDeviceSetupScreensTest, AttachingADeviceWithFewerChannelsRemovesTheRowsBeyondIt)
{
    VSetupFakeDanteSide eight("Eight", 2, 8);
    VSetupFakeDanteSide two("Two", 2, 2);
    auto first = vmakeDanteObject(eight);
    auto second = vmakeDanteObject(two);
    VDanteDeviceSetupChannelScreen screen;
    screen.setSize(576, 10);
    screen.VsetDanteDevice(first.get(), true);
    two.transmitLabels.set(1, "Snare");
    screen.VsetDanteDevice(second.get(), true);
    EXPECT_EQ(screen.VgetTransmitRowsShown(), 2);
    EXPECT_EQ(screen.VgetMuteButton(1).getParentComponent(), &screen);
    for (int channel = 2; channel < 8; ++channel)
    {
        EXPECT_EQ(screen.VgetMuteButton(channel).getParentComponent(), nullptr) << channel;
        EXPECT_EQ(screen.VgetTransmitLabelBox(channel).VgetEditor().getParentComponent(), nullptr) << channel;
    }
    EXPECT_EQ(screen.VgetTransmitLabelBox(1).VgetEditor().getText(), "Snare");
    // the first object no longer reaches the screen
    eight.vreportMute(0, true);
    EXPECT_EQ(screen.VgetMuteButton(0).getButtonText(), vgetText(288));
    screen.VreleaseDanteDevice();
}

TEST_F(VDanteDeviceSetupScreensTest, MuteButtonsSendTheOppositeOfTheReportedStateAndFollowTheReports)
{
    VSetupFakeDanteSide side("Stagebox", 2, 4);
    side.muteStates.set(1, true);
    auto object = vmakeDanteObject(side);
    VDanteDeviceSetupChannelScreen screen;
    screen.setSize(576, 10);
    screen.VsetDanteDevice(object.get(), true);
    EXPECT_EQ(screen.VgetMuteButton(1).getButtonText(), vgetText(289));

    vclick(screen.VgetMuteButton(1));
    vclick(screen.VgetMuteButton(2));
    EXPECT_EQ(side.requests.joinIntoString(","), "mute 1 0,mute 2 1");
    // the texts wait for the device
    EXPECT_EQ(screen.VgetMuteButton(1).getButtonText(), vgetText(289));
    EXPECT_EQ(screen.VgetMuteButton(2).getButtonText(), vgetText(288));
    side.vreportMute(1, false);
    side.vreportMute(2, true);
    EXPECT_EQ(screen.VgetMuteButton(1).getButtonText(), vgetText(288));
    EXPECT_EQ(screen.VgetMuteButton(2).getButtonText(), vgetText(289));

    side.requests.clear();
    vclick(screen.VgetMuteAllButton());
    vclick(screen.VgetUnmuteAllButton());
    EXPECT_EQ(side.requests.joinIntoString(","),
              "mute 0 1,mute 1 1,mute 2 1,mute 3 1,mute 0 0,mute 1 0,mute 2 0,mute 3 0");
    EXPECT_EQ(boxes.getNumAsked(), 0);
    screen.VreleaseDanteDevice();
}

TEST_F(VDanteDeviceSetupScreensTest, NamesAndLabelsGoOutOnceEachAndOnlyWithinTheRoutingField)
{
    VSetupFakeDanteSide side("Stagebox", 2, 2);
    auto object = vmakeDanteObject(side);
    VDanteDeviceSetupChannelScreen screen;
    screen.setSize(576, 10);
    screen.VsetDanteDevice(object.get(), true);
    EXPECT_EQ(screen.VgetReceiveNameBox(1).VgetEditor().getText(), "Rx2");

    vcommit(screen.VgetReceiveNameBox(1), "Vocal");
    vcommit(screen.VgetReceiveNameBox(0), ""); // the device's default name
    vcommit(screen.VgetTransmitLabelBox(0), "Kick");
    // Escape sends nothing and shows the name again
    auto& box = screen.VgetReceiveNameBox(0);
    box.VgetEditor().setText("Typed", true);
    box.textEditorEscapeKeyPressed(box.VgetEditor());
    // past the field or with a control character: refused, the device's text comes back
    vcommit(screen.VgetTransmitLabelBox(1), juce::String::repeatedString("x", 32));
    vcommit(screen.VgetReceiveNameBox(1), "Vo\x01x");
    EXPECT_EQ(side.requests.joinIntoString(","), "rxname 1 'Vocal',rxname 0 '',label 0 'Kick'");
    EXPECT_EQ(screen.VgetTransmitLabelBox(1).VgetEditor().getText(), "");
    EXPECT_EQ(screen.VgetReceiveNameBox(1).VgetEditor().getText(), "Rx2");
    EXPECT_EQ(box.VgetEditor().getText(), "");

    // the device's report shows its name; other events and channels beyond the table change nothing
    side.vreportReceiveName(0, "Rx1");
    EXPECT_EQ(box.VgetEditor().getText(), "Rx1");
    side.transmitNames.set(0, "Renamed");
    screen.VdanteConnectionOutputModifiedHandler(10, object.get(), 0);
    screen.VdanteConnectionOutputModifiedHandler(11, object.get(), 0);
    screen.VdanteConnectionOutputModifiedHandler(7, object.get(), 128);
    screen.VdanteConnectionInputModifiedHandler(0, object.get(), -1);
    EXPECT_EQ(screen.VgetTransmitNameLabel(0).getText(), "01");
    screen.VdanteConnectionOutputModifiedHandler(12, object.get(), 0);
    EXPECT_EQ(screen.VgetTransmitNameLabel(0).getText(), "Renamed");
    screen.VreleaseDanteDevice();
}

TEST_F(VDanteDeviceSetupScreensTest, ScreensOutliveTheirObjectAndStopListening)
{
    VSetupFakeDanteSide side("Stagebox", 2, 2);
    auto object = vmakeDanteObject(side);
    VDanteDeviceSetupChannelScreen channels;
    VDanteDeviceSetupGeneralScreen general;
    channels.setSize(576, 10);
    general.setSize(576, 10);
    // the network and config screens too: they let go of a dying object without calling into it
    VDanteDeviceSetupNetworkScreen network;
    VDanteDeviceSetupConfigScreen config;
    network.setSize(576, 10);
    config.setSize(576, 10);
    channels.VsetDanteDevice(object.get(), true);
    general.VsetDanteDevice(object.get(), true);
    network.VsetDanteDevice(object.get(), true);
    config.VsetDanteDevice(object.get(), true);
    object.reset();
    EXPECT_EQ(channels.VgetDanteDevice(), nullptr);
    EXPECT_EQ(general.VgetDanteDevice(), nullptr);
    EXPECT_EQ(network.VgetDanteDevice(), nullptr);
    EXPECT_EQ(config.VgetDanteDevice(), nullptr);
    // edits after the object went are dropped, the rows stay for the next attach
    vclick(channels.VgetMuteButton(0));
    vcommit(channels.VgetReceiveNameBox(0), "Late");
    EXPECT_TRUE(side.requests.isEmpty());
    EXPECT_EQ(channels.VgetReceiveRowsShown(), 2);
}
