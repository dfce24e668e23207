// The one-instance control dialogs when what they edit is deleted while they are up (a model change that came
// in between): Ok writes nothing and still closes, and the next showing works on the new control.

#include "ui/dialogs/console/VConsole3rdPartyControlConfigDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyDialog.h"
#include "ui/dialogs/console/VConsoleDeviceIPMappingDialog.h"
#include "ui/dialogs/console/VConsoleGenericControlDialog.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPGenericParameterID.h"
#include "model/VModelRegistration.h"
#include "net/VGenericProtocolDefinition.h"
#include "net/VNetRegistration.h"
#include "panels/VControlMiniDialComponent.h"
#include "panels/VPanelsRegistration.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class VConsoleDialogsLostModelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        auto& factory = VObjectFactory::VgetInstance();
        vregisterModelClasses(factory);
        vregisterPanelsClasses(factory);
        vregisterNetClasses(factory);
        VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
        ASSERT_TRUE(VDefinitionLibraryManager::VgetInstance().VloadAllLibraries());
    }
    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }
    void TearDown() override { deleteAllDialogs(); }

    static std::unique_ptr<VControlMiniDialComponent> vdial(const juce::String& xml)
    {
        const auto element = vparseDocumentText(xml);
        auto control = vcreateObjectAs<VControlMiniDialComponent>(113001, nullptr);
        if (element == nullptr || control == nullptr || ! control->VloadXML(element.get()))
            return nullptr;
        return control;
    }
    static std::unique_ptr<VControlMiniDialComponent> vthirdPartyDial(const juce::String& address)
    {
        return vdial("<COMPONENT DEF_ID=\"113001\" THIRD_PARTY=\"TRUE\"><THIRD_PARTY_CONTROL IP=\"" + address
                     + "\" PORT=\"23\" WRITE_ENABLE=\"TRUE\" WRITE_RAW=\"SET\"/></COMPONENT>");
    }
    static std::unique_ptr<VControlMiniDialComponent> vgenericDial(const juce::String& address)
    {
        return vdial("<COMPONENT DEF_ID=\"113001\" GENERIC=\"TRUE\"><GENERIC_CONTROL IP=\"" + address
                     + "\" PROTOCOL=\"2000006\"><KEY_ATTR T=\"2\" V=\"1\"/></GENERIC_CONTROL></COMPONENT>");
    }

    static void vtype(juce::TextEditor& editor, juce::TextEditor::Listener& screen, const juce::String& text)
    {
        editor.setText(text, false);
        screen.textEditorTextChanged(editor);
        screen.textEditorReturnKeyPressed(editor);
    }

    VScriptedMessageBoxes boxes;
};
} // namespace

TEST_F(VConsoleDialogsLostModelTest, TheThirdPartyDialogWritesNothingForADeletedControlAndBindsTheNextOne)
{
    auto control = vthirdPartyDial("10.0.0.1");
    ASSERT_NE(control, nullptr);
    auto* record = dynamic_cast<VDSP3rdPartyParameterID*>(control->VgetFirstParameterID());
    ASSERT_NE(record, nullptr);
    auto& dialog = VConsole3rdPartyDialog::getInstance();
    VRecordedResults results;
    dialog.VaddResultListener(&results);
    dialog.VsetControlComponent(control.get(), record, true, true);
    vtype(dialog.VgetScreen().VgetAddressBox(), dialog.VgetScreen(), "10.0.0.2");
    control.reset();
    dialog.buttonClicked(&dialog.VgetOkButton());
    ASSERT_EQ(results.results.size(), 1u);
    EXPECT_EQ(results.results.back().second, VConsole3rdPartyDialog::okResult);

    // The same record under a control that no longer holds it: nothing is written into it either.
    auto next = vthirdPartyDial("10.0.0.3");
    ASSERT_NE(next, nullptr);
    VDSP3rdPartyParameterID foreign;
    foreign.VcopyFrom(*dynamic_cast<VDSP3rdPartyParameterID*>(next->VgetFirstParameterID()));
    dialog.VsetControlComponent(next.get(), &foreign, true, true);
    vtype(dialog.VgetScreen().VgetAddressBox(), dialog.VgetScreen(), "10.0.0.4");
    dialog.buttonClicked(&dialog.VgetOkButton());
    EXPECT_EQ(foreign.VgetIP(), "10.0.0.3");

    auto* nextRecord = dynamic_cast<VDSP3rdPartyParameterID*>(next->VgetFirstParameterID());
    dialog.VsetControlComponent(next.get(), nextRecord, true, true);
    vtype(dialog.VgetScreen().VgetAddressBox(), dialog.VgetScreen(), "10.0.0.5");
    dialog.buttonClicked(&dialog.VgetOkButton());
    EXPECT_EQ(nextRecord->VgetIP(), "10.0.0.5");
    dialog.VremoveResultListener(&results);
    EXPECT_EQ(boxes.getNumAsked(), 0);
}

TEST_F(VConsoleDialogsLostModelTest, TheGenericDialogWritesNothingForADeletedControl)
{
    auto control = vgenericDial("10.0.0.1");
    ASSERT_NE(control, nullptr);
    auto* identity = dynamic_cast<VDSPGenericParameterID*>(control->VgetFirstParameterID());
    ASSERT_NE(identity, nullptr);
    auto& dialog = VConsoleGenericControlDialog::getInstance();
    VRecordedResults results;
    dialog.VaddResultListener(&results);
    dialog.VsetControlComponent(control.get(), identity);
    auto& screen = dialog.VgetScreen();
    vtype(screen.VgetEditor(VConsoleGenericControlScreen::deviceIP), screen, "10.0.0.2");
    control.reset();
    dialog.buttonClicked(&dialog.VgetOkButton());
    ASSERT_EQ(results.results.size(), 1u);
    EXPECT_EQ(results.results.back().second, VConsoleGenericControlDialog::okResult);

    VDSPGenericParameterID foreign;
    auto next = vgenericDial("10.0.0.3");
    ASSERT_NE(next, nullptr);
    foreign.VcopyFrom(*dynamic_cast<VDSPGenericParameterID*>(next->VgetFirstParameterID()));
    dialog.VsetControlComponent(next.get(), &foreign);
    vtype(screen.VgetEditor(VConsoleGenericControlScreen::deviceIP), screen, "10.0.0.4");
    dialog.buttonClicked(&dialog.VgetOkButton());
    EXPECT_EQ(foreign.VgetIP(), "10.0.0.3");
    dialog.VremoveResultListener(&results);
}

TEST_F(VConsoleDialogsLostModelTest, TheElementConfigurationOfADeletedControlShowsNothingAndAppliesNothing)
{
    auto control = vdial("<COMPONENT DEF_ID=\"113001\"><DSP_CONTROL MN=\"Gain 1\" MID=\"4\" DEVICE_PERM_ID=\"7\" "
                         "MT=\"3\" C=\"1\" A=\"0\" P=\"2\"/></COMPONENT>");
    ASSERT_NE(control, nullptr);
    auto& dialog = VConsole3rdPartyControlConfigDialog::getInstance();
    VRecordedResults results;
    dialog.VaddResultListener(&results);
    dialog.VsetControlComponent(control.get());
    auto& name = dialog.VgetScreen().VgetField(VConsole3rdPartyControlConfigScreen::controlName);
    name.setText("Gain", false);
    control.reset();
    dialog.buttonClicked(&dialog.VgetOkButton());
    ASSERT_EQ(results.results.size(), 1u);
    EXPECT_EQ(results.results.back().second, VConsole3rdPartyControlConfigDialog::okResult);
    EXPECT_EQ(boxes.getNumAsked(), 0) << "no refusal for a control that is gone";
    dialog.VremoveResultListener(&results);
}

TEST_F(VConsoleDialogsLostModelTest, TheDeviceControlIPDialogCopiesNothingIntoTheListOfADeletedDevice)
{
    const std::vector<VGenericParameterDeclaration> definitions { { 1, 3, "Port", "" } };
    VDeviceGenericParameterID parameters;
    parameters.VaddDevAttrUInt16(5000);
    auto& dialog = VConsoleDeviceIPMappingDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    const auto port = [&parameters] {
        uint16_t value = 0;
        EXPECT_TRUE(parameters.VgetDevAttrUInt16(0, value));
        return value;
    };

    auto device = std::make_unique<VComponent>();
    dialog.VsetMappingData("10.0.0.5", &parameters, &definitions, device.get());
    vtype(*screen.VgetValueEditor(0), screen, "6000");
    device.reset();
    dialog.buttonClicked(&dialog.VgetOkButton());
    EXPECT_EQ(port(), 5000);

    device = std::make_unique<VComponent>();
    dialog.VsetMappingData("10.0.0.5", &parameters, &definitions, device.get());
    vtype(*screen.VgetValueEditor(0), screen, "7000");
    dialog.buttonClicked(&dialog.VgetOkButton());
    EXPECT_EQ(port(), 7000);
}
