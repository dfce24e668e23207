#pragma once

#include "ui/views/VDanteConnectionDetailDeviceGUIComponent.h"

#include <memory>

/** A device's part of the routing grid: its transmit channels as full-height columns and its receive channels as
    full-width rows, starting at the pin origin the grid gives it, and a label over the cells where its own columns
    cross its own rows (a device cannot subscribe to itself). The block covers the whole grid, paints nothing and
    takes no clicks: its pins do. The grid keeps it hidden, paints what of it is in view and hands its pins the mouse.
    Made by the factory (420001), owned by the grid. Message thread only. */
class VDVDanteDetailGUIComponent : public VDanteConnectionDetailDeviceGUIComponent
{
public:
    static constexpr int32_t sameDeviceTextID = 183;

    explicit VDVDanteDetailGUIComponent(VComponent* modelToShow);
    ~VDVDanteDetailGUIComponent() override;

    void VobjectInitialize() override;
    /** The same-device label on the first call, then the pins; the label stays in front. */
    void VobtainDataFromModel() override;
    /** Where the device's first column and first row start (the grid's diagonal). */
    void VsetPinOrigin(juce::Point<int32_t> origin);
    juce::Point<int32_t> VgetPinOrigin() const noexcept;
    const juce::Label* VgetSameDeviceLabel() const noexcept { return sameDeviceLabel.get(); }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDrag(const juce::MouseEvent& event) override;

private:
    void vplaceSameDeviceLabel();

    std::unique_ptr<juce::Label> sameDeviceLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDVDanteDetailGUIComponent)
};
