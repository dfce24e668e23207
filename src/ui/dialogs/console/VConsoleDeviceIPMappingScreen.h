#pragma once

#include "identities/VDeviceGenericParameterID.h"
#include "model/VComponentWatch.h"
#include "ui/dialogs/console/VTypedParameterRows.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

struct VGenericParameterDeclaration;

/** The content of the device control IP dialog: the IP address of a device's control interface and, when the
    device's protocol declares device parameters, one row per parameter with its name, its data type and its
    value. Edits go into the stored address and a working copy of the device's parameter list, each field taken
    on Return or when it loses the focus (Escape shows the stored values again); nothing reaches the device's own
    list before VcopyParameters.

    Owned by the device control IP dialog; it observes the device's parameter list, letting go of it when the
    device it belongs to is destroyed while shown, and the protocol's parameter definitions it is given, which
    must outlive the showing. Message thread only. */
class VConsoleDeviceIPMappingScreen : public juce::Component, public juce::TextEditor::Listener
{
public:
    static constexpr int32_t rowHeight = 25;
    static constexpr int32_t addressBoxTop = 10;
    static constexpr int32_t parameterBoxTop = 75;

    VConsoleDeviceIPMappingScreen();
    ~VConsoleDeviceIPMappingScreen() override;

    /** Binds the screen: the address text, the device's parameter list (copied into the working copy when not
        null) and the protocol's device parameter definitions (null: none); one row per definition; the height
        becomes 105 + 25 per row, or 65 without rows. The device that owns the list, when given, is watched:
        once it is destroyed nothing is copied into the list. */
    void VsetMappingData(const juce::String& controlIP, VDeviceGenericParameterID* parameters,
                         const std::vector<VGenericParameterDeclaration>* definitions, VComponent* device = nullptr);

    /** One row per definition, reusing the rows of the previous showing. */
    void VbuildParameterRows();
    /** The stored address and each row's entry of the working copy in the editors. */
    void VshowValues();

    /** Takes the editor's text: an address must be a valid one other than 0.0.0.0 (else message 53), a value
        must fit its row's type (else the type's message); then every editor shows the stored values again. */
    void VstoreEditedField(juce::TextEditor& editor);

    /** Copies the working copy into the device's parameter list (nothing when the screen has none or its device
        has been destroyed). */
    void VcopyParameters();

    /** The stored address text. */
    const juce::String& VgetIPText() const noexcept { return storedAddress; }
    /** Replaces the stored address and shows it (the opener putting back an address it refused). */
    void VsetIPText(const juce::String& text);

    int32_t VgetRowCount() const noexcept { return rows.VgetRowCount(); }
    bool VhasParameters() const noexcept { return hasParameters; }
    juce::TextEditor& VgetAddressEditor() noexcept { return addressEditor; }
    juce::TextEditor* VgetValueEditor(int32_t row) const { return rows.VgetValueEditor(row); }
    const juce::Label* VgetNameLabel(int32_t row) const { return rows.VgetNameLabel(row); }
    const juce::Label* VgetTypeLabel(int32_t row) const { return rows.VgetTypeLabel(row); }
    const VDeviceGenericParameterID& VgetWorkingCopy() const noexcept { return workingCopy; }

    // juce::TextEditor::Listener
    void textEditorTextChanged(juce::TextEditor&) override {}
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override { VstoreEditedField(editor); }
    void textEditorFocusLost(juce::TextEditor& editor) override { VstoreEditedField(editor); }
    void textEditorEscapeKeyPressed(juce::TextEditor&) override { VshowValues(); }

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    const std::vector<VGenericParameterDeclaration>* definitions = nullptr;
    VDeviceGenericParameterID* callerParameters = nullptr;
    VComponentWatch<VComponent> device;
    bool boundToDevice = false;
    VDeviceGenericParameterID workingCopy;
    juce::String storedAddress;
    bool hasParameters = false;
    juce::Label addressLabel;
    juce::TextEditor addressEditor;
    VTypedParameterRows rows { *this, *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleDeviceIPMappingScreen)
};
