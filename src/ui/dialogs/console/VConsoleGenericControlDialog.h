#pragma once

#include "identities/VDSPGenericParameterID.h"
#include "model/VComponentWatch.h"
#include "ui/dialogs/console/VConsoleScreenDialog.h"
#include "ui/dialogs/console/VTypedParameterRows.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class VControlBaseComponent;
class VGenericProtocolDefinition;
struct VGenericParameterDeclaration;

/** What a panel control driving a device through an XML-defined protocol is set up with: the device's IP
    address, the device value range and its decimals, the protocol and its four messages, and one row per key
    parameter of the protocol with its data type and value. The screen edits a working copy of the control's
    generic identity; the dialog's Ok copies it back.

    Owned by the generic control dialog; observes the control and its identity and lets go of both when the
    control is destroyed while shown. Message thread only. */
class VConsoleGenericControlScreen : public juce::Component,
                                     public juce::Button::Listener,
                                     public juce::TextEditor::Listener,
                                     public juce::ComboBox::Listener
{
public:
    /** The labelled widgets, in the order laid out. */
    enum Field : int32_t
    {
        deviceIP = 0,
        valueMax,
        valueMin,
        decimals,
        protocol,
        writeMessage,
        writeReplyMessage,
        readMessage,
        readReplyMessage,
        fieldCount
    };
    static constexpr int32_t rowHeight = 25;
    static constexpr std::array<int32_t, 4> sectionTops { 10, 75, 165, 330 };
    /** The protocol list's item for no protocol; the message lists' item for no message. */
    static constexpr int32_t noProtocolItem = 1;
    static constexpr int32_t noMessageItem = -1;

    VConsoleGenericControlScreen();
    ~VConsoleGenericControlScreen() override;

    /** Binds the control and its identity (either may be null) and fills the screen from a copy of the
        identity; with a null identity the previous working copy stays shown. */
    void VsetControlComponent(VControlBaseComponent* control, VDSPGenericParameterID* identity);

    /** Copies the working copy into the identity, with its keys computed again (the key values identify the
        parameter), and fills the control's unset range from it; nothing without an identity, nor when the bound
        control has been destroyed meanwhile or no longer holds the identity. */
    void VapplyToControl();

    /** Takes the editor's text as its field says (Return and focus loss alike), then shows the values again. */
    void VstoreEditedField(juce::TextEditor& editor);

    const VDSPGenericParameterID& VgetWorkingIdentity() const noexcept { return working; }
    int32_t VgetKeyParameterCount() const noexcept { return keyParameterCount; }
    juce::TextEditor& VgetEditor(Field field) noexcept;
    juce::ComboBox& VgetList(Field field) noexcept;
    const juce::Label& VgetLabel(Field field) const noexcept { return labels[static_cast<size_t>(field)]; }
    juce::TextEditor* VgetValueEditor(int32_t row) const { return rows.VgetValueEditor(row); }
    const juce::Label* VgetNameLabel(int32_t row) const { return rows.VgetNameLabel(row); }
    const juce::Label* VgetTypeLabel(int32_t row) const { return rows.VgetTypeLabel(row); }

    // juce::Button::Listener: the screen has no button of its own.
    void buttonClicked(juce::Button*) override {}
    // juce::TextEditor::Listener
    void textEditorTextChanged(juce::TextEditor&) override {}
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override { VstoreEditedField(editor); }
    void textEditorFocusLost(juce::TextEditor& editor) override { VstoreEditedField(editor); }
    void textEditorEscapeKeyPressed(juce::TextEditor&) override { vshowValues(); }
    // juce::ComboBox::Listener
    void comboBoxChanged(juce::ComboBox* list) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void vfillProtocolList();
    /** Empties the message lists and fills them with the first item (id -1) and the protocol's messages. */
    void vrefillMessageLists(const juce::String& firstItemText, bool withMessages);
    /** A stored message id that its refilled list does not offer becomes 0. */
    void vdropMissingMessageIDs();
    void vrebuildRows();
    void vshowSelections();
    void vshowValues();
    void vprotocolChanged();
    void vstoreMessage(Field field);
    void vstoreRange(bool maximum, const juce::String& text);
    void vupdateHeight();
    uint32_t vgetMessageID(Field field) const;

    VComponentWatch<VControlBaseComponent> control;
    /** Whether the identity belongs to a control (else the caller keeps the identity alive itself). */
    bool boundToControl = false;
    VDSPGenericParameterID* target = nullptr;
    VDSPGenericParameterID working;
    const VGenericProtocolDefinition* definition = nullptr;
    const std::vector<VGenericParameterDeclaration>* keyParameters = nullptr;
    int32_t keyParameterCount = 0;
    juce::Array<int32_t> messageIDs;
    juce::StringArray messageNames;
    std::array<juce::Label, fieldCount> labels;
    juce::TextEditor ipEditor;
    juce::TextEditor maxEditor;
    juce::TextEditor minEditor;
    juce::ComboBox decimalList;
    juce::ComboBox protocolList;
    std::array<juce::ComboBox, 4> messageLists;
    VTypedParameterRows rows { *this, *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleGenericControlScreen)
};

/** The generic-protocol control dialog: the screen above in a scroll window, Ok (copies the edited identity into
    the control, result 0) and Cancel (result 1; so do the window's close button and Escape).

    One instance for the console (getInstance), made on first use and deleted at shutdown (deleteAllDialogs);
    given the control before each showing (VsetControlComponent). Message thread only. */
class VConsoleGenericControlDialog : public VConsoleScreenDialog<VConsoleGenericControlScreen>
{
public:
    static constexpr int32_t okResult = 0;
    static constexpr int32_t cancelResult = 1;
    static constexpr int32_t initialWidth = 845;

    static VConsoleGenericControlDialog& getInstance();
    static void VdeleteInstance();
    static void deleteInstance() { VdeleteInstance(); }

    /** Hands the control and its identity to the screen. */
    void VsetControlComponent(VControlBaseComponent* control, VDSPGenericParameterID* identity);

    void buttonClicked(juce::Button* button) override;
    int32_t VgetDismissedResult() const override { return cancelResult; }

private:
    VConsoleGenericControlDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleGenericControlDialog)
};
