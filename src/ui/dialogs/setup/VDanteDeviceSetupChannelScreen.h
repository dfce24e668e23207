#pragma once

#include "VDanteDeviceSetupScreen.h"
#include "VDanteNameRules.h"
#include "model/VDanteConnectionListener.h"
#include "ui/kit/VPropertyInputBoxListener.h"
#include "ui/kit/VStringInputTextBox.h"

#include <array>

class VDiscoveredDevice;

/** The Dante Channel Setup tab of the Dante setup dialogs: the receive channels with an editable name each, the
    transmit channels with their fixed name, an editable label and a mute button each, and mute or unmute for
    all transmit channels. Every edit goes to the device at once; the rows show what the device reports. The
    widgets for 128 channels a side are built once; an attach lays out as many rows as the device has and
    keeps them when the next device has the same counts. Owned by its dialog; message thread only. */
class VDanteDeviceSetupChannelScreen : public VDanteDeviceSetupScreen,
                                       public VDanteConnectionListener,
                                       public VPropertyInputBoxListener
{
public:
    static constexpr int32_t maximumChannels = 128;
    static constexpr int32_t firstReceiveNameId = 1001;
    static constexpr int32_t firstTransmitLabelId = 2001;

    VDanteDeviceSetupChannelScreen();
    ~VDanteDeviceSetupChannelScreen() override;

    void VsetDanteDevice(VDanteConnectionDetailDevice* device, bool standAlone) override;
    void VreleaseDanteDevice() override;
    /** The object is in its destructor, its own listener lists gone: the screen only forgets it. */
    void VcomponentDestroyed(VComponent* component) override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;
    /** A box committed an edit: a receive name or a transmit label goes to the device. */
    void VpropertyValueChanged(int32_t rowId, const juce::var& value) override;
    void VdanteConnectionInputModifiedHandler(int32_t eventCode, VDanteConnectionSource* device,
                                              int32_t channel) override;
    void VdanteConnectionOutputModifiedHandler(int32_t eventCode, VDanteConnectionSource* device,
                                               int32_t channel) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    int32_t VgetReceiveRowsShown() const noexcept { return receiveRowsShown; }
    int32_t VgetTransmitRowsShown() const noexcept { return transmitRowsShown; }
    VStringInputTextBox& VgetReceiveNameBox(int32_t channel) noexcept { return receiveNameBoxes[(size_t) channel]; }
    VStringInputTextBox& VgetTransmitLabelBox(int32_t channel) noexcept { return transmitLabelBoxes[(size_t) channel]; }
    juce::Label& VgetTransmitNameLabel(int32_t channel) noexcept { return transmitNameLabels[(size_t) channel]; }
    juce::TextButton& VgetMuteButton(int32_t channel) noexcept { return muteButtons[(size_t) channel]; }
    juce::TextButton& VgetMuteAllButton() noexcept { return muteAllButton; }
    juce::TextButton& VgetUnmuteAllButton() noexcept { return unmuteAllButton; }

private:
    VDiscoveredDevice* vmappedDevice() const;
    void vdetachListeners();
    void vshowRows(int32_t receiveCount, int32_t transmitCount);
    /** The two buttons for every channel at the transmit side's top right, sized for their captions. */
    void vlayOutMuteAllButtons();
    void vrefreshValues();
    /** The box shows the device's text of the channel. */
    void vshowReceiveName(int32_t channel);
    void vshowTransmitLabel(int32_t channel);
    void vmuteAll(bool mute);

    std::array<VStringInputTextBox, maximumChannels> receiveNameBoxes;
    std::array<VStringInputTextBox, maximumChannels> transmitLabelBoxes;
    std::array<juce::Label, maximumChannels> transmitNameLabels;
    std::array<juce::TextButton, maximumChannels> muteButtons;
    juce::TextButton muteAllButton;
    juce::TextButton unmuteAllButton;
    int32_t receiveRowsShown = 0;
    int32_t transmitRowsShown = 0;
    int32_t transmitBoxWidth = 0;  // a transmit row's name and label box, as resized laid them out
    int32_t rowPitch = 23;         // from one row's top to the next, at the font size of the last layout
    int32_t receiveCaptionWidth = 60;  // the row captions' column of either side, as resized laid it out
    int32_t transmitCaptionWidth = 60;
    VDanteNameInputFilter nameFilter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDeviceSetupChannelScreen)
};
