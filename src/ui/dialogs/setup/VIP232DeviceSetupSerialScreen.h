#pragma once

#include "VDeviceSetupScreen.h"
#include "VIP232BridgeRecord.h"
#include "VRequestConfirmation.h"

/** The Serial Interface tab of the serial-bridge setup dialog: the operating mode, the serial line (baud rate,
    data size, stop bits, parity) and, in the TCP-client mode, the target device's address and port. The screen
    shows what the bridge reported; a value the lists have no item for (the factory mode 2, a baud rate outside
    the list) shows no selection and Apply keeps the reported value, so no broken value is ever sent. Nothing
    can be changed before the bridge has reported; a sent change counts as carried out when the bridge reports
    it. Owned by its dialog; message thread only. */
class VIP232DeviceSetupSerialScreen : public VDeviceSetupScreen,
                                      public juce::TextEditor::Listener,
                                      public juce::ComboBox::Listener
{
public:
    /** The baud rates offered, in list order (item id = rate + 1). */
    static constexpr int32_t baudRates[] = { 600, 1200, 2400, 9600, 14400, 19200, 38400, 56000, 57600, 115200 };

    VIP232DeviceSetupSerialScreen();
    ~VIP232DeviceSetupSerialScreen() override;

    void VsetPhysicalDevice(VPhysicalDevice* device) override;
    void VreleasePhysicalDevice() override;

    /** A report confirms a sent change; the bridge's first record fills the screen and enables Modify. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    void VrefreshFromDevice();
    void VupdateLayout(bool editable);
    bool VcollectSerialSettings();

    bool VisEditing() const noexcept { return editing; }
    bool VisWaitingForDevice() const noexcept { return confirmation.VisWaiting(); }
    bool VisTargetSectionShown() const noexcept { return targetSectionShown; }
    int32_t VgetButtonRowTop() const noexcept { return buttonRowTop; }
    const VIP232DeviceID::Ptr& VgetWorkingCopy() const noexcept { return workingCopy; }
    uint8_t VgetOperatingMode() const noexcept { return operatingMode; }
    int32_t VgetBaudRate() const noexcept { return baudRate; }
    uint8_t VgetLineParameters() const noexcept { return lineParameters; }
    juce::ComboBox& VgetModeBox() noexcept { return modeBox; }
    juce::ComboBox& VgetBaudRateBox() noexcept { return baudRateBox; }
    juce::ComboBox& VgetDataSizeBox() noexcept { return dataSizeBox; }
    juce::ComboBox& VgetStopBitsBox() noexcept { return stopBitsBox; }
    juce::ComboBox& VgetParityBox() noexcept { return parityBox; }
    juce::TextEditor& VgetTargetIPEditor() noexcept { return targetIPEditor; }
    juce::TextEditor& VgetTargetPortEditor() noexcept { return targetPortEditor; }
    juce::TextButton& VgetModifyButton() noexcept { return modifyButton; }
    juce::TextButton& VgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }

private:
    bool vreadTargetIP(bool notify);
    bool vreadTargetPort(bool notify, bool store);
    /** True when the settings were sent; a refused or failed Apply shows the bridge's values again. */
    bool vapply();
    void vleaveEditing();

    VIP232DeviceID::Ptr workingCopy;
    bool modeSectionShown = false;
    bool serialSectionShown = false;
    bool targetSectionShown = false;
    int32_t modeSectionTop = 0;
    int32_t serialSectionTop = 0;
    int32_t targetSectionTop = 0;
    int32_t buttonRowTop = 0;
    bool editing = false;
    juce::ComboBox modeBox, baudRateBox, dataSizeBox, stopBitsBox, parityBox;
    juce::TextEditor targetIPEditor, targetPortEditor;
    juce::TextButton modifyButton, applyButton, cancelButton;
    uint16_t targetPort = 0;
    std::array<uint8_t, 4> targetIP {};
    uint8_t operatingMode = 3;
    int32_t baudRate = 115200;
    uint8_t lineParameters = 3;
    // the bridge's own values as last read, kept where a list has no item for them
    uint8_t reportedMode = 3;
    int32_t reportedBaudRate = 115200;
    uint8_t reportedLineParameters = 3;
    VRequestConfirmation confirmation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VIP232DeviceSetupSerialScreen)
};
