#pragma once

#include "VDanteDeviceSetupScreen.h"
#include "devices/VDanteDetailListener.h"
#include "ui/kit/VWrappingToggleButton.h"

#include <array>

class VPhysicalDevice;

/** The Dante Config tab of the Dante setup dialogs: the device's sample rate and encoding from the choices it
    offers, its preferred-master flag and its unicast latency, each sent the moment the user chooses it, and the
    state of its clock (servo state with a green or yellow indicator, the clock port state of each interface).
    Reads the physical device mapped to the attached Dante device object and sends through that object. Owned
    by its dialog; message thread only. */
class VDanteDeviceSetupConfigScreen : public VDanteDeviceSetupScreen,
                                      public VDanteDetailListener,
                                      public juce::ComboBox::Listener
{
public:
    /** The item id of the single entry of a device that offers no list; choosing it sends nothing. */
    static constexpr int32_t fixedItemId = 99999;
    static constexpr int32_t latencyRadioGroup = 1234;

    VDanteDeviceSetupConfigScreen();
    ~VDanteDeviceSetupConfigScreen() override;

    void VsetDanteDevice(VDanteConnectionDetailDevice* device, bool standAlone) override;
    void VreleaseDanteDevice() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void VdanteDetailChangedHandler() override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::ComboBox& VgetSampleRateBox() noexcept { return sampleRateBox; }
    juce::ComboBox& VgetEncodingBox() noexcept { return encodingBox; }
    juce::ToggleButton& VgetPreferredMasterToggle() noexcept { return preferredMasterToggle; }
    juce::ToggleButton& VgetLatencyToggle(int32_t choice) noexcept { return latencyToggles[(size_t) choice]; }
    int32_t VgetInterfaceCount() const noexcept { return interfaceCount; }

private:
    VPhysicalDevice* vphysicalDevice() const;
    /** Fills a box from the offered list (ids 1 up) or, without one, with the single fixed item. */
    void vfillBox(juce::ComboBox& box, juce::Array<int64_t>& list, const juce::Array<int64_t>& offered,
                  int64_t current, bool encoding);
    void vrefreshPreferredMaster();
    void vrefreshLatency();
    /** A latency toggle's width, its caption's lines and the screen's height at a screen width. */
    int32_t vlatencyToggleWidth(size_t choice, int32_t screenWidth) const;
    int32_t vlatencyExtraRows(int32_t screenWidth) const;
    int32_t vscreenHeight(int32_t screenWidth) const;
    /** The space kept between a latency toggle and the right side of the section's frame. */
    static constexpr int32_t latencyFrameGap = 5;

    bool configurationShown = false;
    bool clockShown = false;
    bool latencyShown = false;
    int32_t configurationTop = 0;
    int32_t clockTop = 0;
    int32_t latencyTop = 0;
    int32_t interfaceCount = 0;
    juce::Array<int64_t> sampleRates;
    juce::Array<int64_t> encodings;
    juce::ComboBox sampleRateBox, encodingBox;
    juce::ToggleButton preferredMasterToggle;
    // the latency captions are longer than a narrow screen's row: they wrap onto rows of their own
    std::array<VWrappingToggleButton, 6> latencyToggles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDeviceSetupConfigScreen)
};
