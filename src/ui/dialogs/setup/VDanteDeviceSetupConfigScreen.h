#pragma once

#include "VDanteDeviceSetupScreen.h"
#include "devices/VDanteDetailListener.h"
#include "ui/kit/VLookAndFeel.h"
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
                                      public juce::ComboBox::Listener,
                                      public VLookAndFeel::FontListener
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
    /** The latency captions are measured in the look-and-feel's font: at a new size or typeface they wrap
        anew, and the screen takes its new height. */
    void VfontChanged() override;

    /** Where everything of the screen goes at a width: its sections' frames (by their tops and heights), the
        rows of its fields and clock lines, and its own height. paint draws and resized places from it alone,
        so that a frame and what it holds cannot drift apart. */
    struct Layout
    {
        std::array<int32_t, 3> sectionTops {};    // configuration, clock, latency
        std::array<int32_t, 3> frameHeights {};
        juce::Rectangle<int32_t> sampleRateBox, encodingBox;
        juce::Rectangle<int32_t> clockState, clockIndicator, interfaces, preferredMasterToggle;
        /** The labels' boxes: the sample rate's, the encoding's, the clock's, the preferred master's and the
            latency's, 20 px high for each row a label takes (VSetupScreenLook::vlabelRows). */
        std::array<juce::Rectangle<int32_t>, 5> labels;
        std::array<juce::Rectangle<int32_t>, 6> latencyToggles;
        int32_t height = 0;
    };
    Layout VgetLayout(int32_t screenWidth) const;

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
    /** A latency toggle's width at a screen width. */
    int32_t vlatencyToggleWidth(size_t choice, int32_t screenWidth) const;

    bool configurationShown = false;
    bool clockShown = false;
    bool latencyShown = false;
    int32_t interfaceCount = 0;
    juce::Array<int64_t> sampleRates;
    juce::Array<int64_t> encodings;
    juce::ComboBox sampleRateBox, encodingBox;
    // the toggles' captions are drawn in the labels' font; the latency captions are longer than a narrow
    // screen's row and wrap onto rows of their own
    VWrappingToggleButton preferredMasterToggle;
    std::array<VWrappingToggleButton, 6> latencyToggles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDeviceSetupConfigScreen)
};
