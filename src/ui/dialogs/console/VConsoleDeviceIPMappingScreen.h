#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

class VDeviceGenericParameterID;
struct VGenericParameterDeclaration;

/** The content of the device IP mapping dialog: the control IP of a device and, for a device whose protocol
    declares device parameters, one 25-pixel row per parameter with its name and its value as text. The screen
    edits copies; VapplyParameters writes the edited values back into the attribute list it was given.

    Owned by the device IP mapping dialog; it observes the attribute list and the parameter list it is given,
    which must outlive the showing. Message thread only. */
class VConsoleDeviceIPMappingScreen : public juce::Component
{
public:
    static constexpr int32_t rowHeight = 25;

    VConsoleDeviceIPMappingScreen();
    ~VConsoleDeviceIPMappingScreen() override;

    /** The IP text, the device's attribute list (may be null) and the protocol's device parameters (may be null):
        one row per parameter, showing the attribute of its index. */
    void VsetMappingData(const juce::String& controlIP, VDeviceGenericParameterID* attributes,
                         const std::vector<VGenericParameterDeclaration>* parameters);

    juce::String VgetIPText() const { return ipEditor.getText().trim(); }
    void VsetIPText(const juce::String& text) { ipEditor.setText(text, false); }
    int32_t VgetRowCount() const noexcept { return static_cast<int32_t>(valueEditors.size()); }
    juce::TextEditor* VgetValueEditor(int32_t row) const;

    /** Each row's text, read as its parameter's type, replaces the attribute of its index; a text that does not
        fit the type leaves that attribute as it was. False when any row was refused. */
    bool VapplyParameters();

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    juce::Label ipLabel;
    juce::TextEditor ipEditor;
    std::vector<std::unique_ptr<juce::Label>> nameLabels;
    std::vector<std::unique_ptr<juce::TextEditor>> valueEditors;
    VDeviceGenericParameterID* attributeList = nullptr;
    const std::vector<VGenericParameterDeclaration>* parameterList = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleDeviceIPMappingScreen)
};
