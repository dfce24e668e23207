#pragma once

#include "VDanteDeviceSetupScreen.h"
#include "devices/VDanteDetailListener.h"

class VDiscoveredDevice;

/** The Dante tab of the Dante setup dialogs: the Dante identity of the device (name, vendor, product, model,
    software and firmware versions), a rename of a stand-alone Dante device, an identify request and, where the
    device's Dante side can reboot on its own, a soft reset. The values are read at paint time from the
    discovered device that the attached device object is mapped to; every request goes out through the object.
    Owned by its dialog; message thread only. */
class VDanteDeviceSetupGeneralScreen : public VDanteDeviceSetupScreen,
                                       public VDanteDetailListener,
                                       public juce::TextEditor::Listener
{
public:
    /** The capability bit of a Dante side that reboots on its own. */
    static constexpr uint32_t softResetCapability = 2;

    VDanteDeviceSetupGeneralScreen();
    ~VDanteDeviceSetupGeneralScreen() override;

    /** Stand-alone: the device is only a Dante device, so its Dante name may change and its Dante side reset. */
    void VsetDanteDevice(VDanteConnectionDetailDevice* device, bool standAlone) override;
    void VreleaseDanteDevice() override;
    /** The object is in its destructor, its own listener lists gone: the screen only forgets it. */
    void VcomponentDestroyed(VComponent* component) override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void VdanteDetailChangedHandler() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Checks the typed name, warns that routes break, and sends it; true when a rename was sent. */
    bool VrenameDanteDevice();
    /** Leaves rename mode with the device's current name shown. */
    void VcancelRename();

    bool VisRenaming() const noexcept { return renaming; }
    bool VisRenameAllowed() const noexcept { return renameAllowed; }
    bool VisSoftResetAllowed() const noexcept { return softResetAllowed; }
    juce::TextEditor& VgetNameEditor() noexcept { return nameEditor; }
    juce::TextButton& VgetModifyButton() noexcept { return modifyButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }
    juce::TextButton& VgetIdentifyButton() noexcept { return identifyButton; }
    juce::TextButton& VgetSoftResetButton() noexcept { return softResetButton; }
    /** Where the identity section's values, identify button and note start: x 195, or further right where one of
        its labels needs more than the 120 px label column at the label font ("Produktversion:" at the largest
        size), as far as half the section's frame. */
    int32_t VgetIdentityValueX() const;

private:
    /** The discovered device of the attached object, or null. */
    VDiscoveredDevice* vmappedDevice() const;
    juce::String vcurrentDanteName() const;
    uint32_t vcapabilityMask() const;
    void vdetachListeners();
    void vsoftReset();

    bool nameSectionShown = false;
    bool identitySectionShown = false;
    bool resetSectionShown = false;
    bool renameAllowed = false;
    bool softResetAllowed = false;
    int32_t nameSectionTop = 10;
    int32_t identitySectionTop = 75;
    int32_t resetSectionTop = 315;
    juce::TextButton identifyButton;
    bool renaming = false;
    juce::Rectangle<int> nameButtons;  // the name row's buttons, as resized laid them out
    juce::TextEditor nameEditor;
    juce::TextButton cancelButton;
    juce::TextButton modifyButton;
    juce::TextButton softResetButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDeviceSetupGeneralScreen)
};
