#pragma once

#include "ui/panels/VGUIControlComponent.h"
#include "ui/panels/VMeterGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VControlMeterComponent;

/** The view of a meter control: a bar of LED segments lit up to the control's level, with its value text
    underneath and, for the peak types, the highest level of the last two seconds in red. A new value repaints
    only the segments between the old and the new level and the text strip when the text changed.

    Made by the factory (view id 501302) with its meter, owned by the display; it observes the meter. Message
    thread only; the peak is released by a message-thread timer. */
class VGUIControlMeterComponent : public VGUIControlComponent,
                                  private juce::Timer
{
public:
    /** How long a peak stays after its last rise. */
    static constexpr int32_t peakHoldMs = 2000;
    /** drawnLevel and peakLevel when nothing is drawn or held. */
    static constexpr int32_t noLevel = -1;

    explicit VGUIControlMeterComponent(VComponent* modelToShow);
    ~VGUIControlMeterComponent() override;

    void VobjectInitialize() override;
    /** The model's rows, then "Detail Config" for 3rd-party and (expert) generic meters. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;
    /** Reads the device, never writes it. */
    bool VgetThirdPartyAccess(bool& readAllowed, bool& writeAllowed) const override;
    /** LED count, colour, type and labels from the meter; a new count or type lays the bar out again; the next
        paint draws everything. */
    void VobtainDataFromModel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    /** The level and the peak followed; only what changed is repainted. */
    void VcontrolValueChanged(VControlBaseComponent* control) override;

    /** The peak released: its segment repainted. */
    void timerCallback() override;

    int32_t VgetMeterType() const noexcept { return meterType; }
    int32_t VgetDrawnLevel() const noexcept { return drawnLevel; }
    int32_t VgetPeakLevel() const noexcept { return peakLevel; }
    const VMeterLayout& VgetLayout() const noexcept { return layout; }
    juce::Colour VgetLitColour() const noexcept { return litColour; }
    bool VisPeakTimerRunning() const noexcept { return isTimerRunning(); }

private:
    VControlMeterComponent* vmeter() const noexcept;
    int32_t vcurrentLevel() const;

    int32_t ledCount = 16;
    int32_t meterType = 0;
    juce::String maxLabel;
    juce::String minLabel;
    int32_t drawnLevel = noLevel;
    int32_t peakLevel = noLevel;
    uint32_t peakRisenAt = 0; // the millisecond counter at the peak's last rise
    VMeterLayout layout;
    juce::Colour litColour { 0xFF00A0DC };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIControlMeterComponent)
};
