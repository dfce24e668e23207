#pragma once

#include "panels/VControlGraphComponentListener.h"
#include "ui/panels/VControlGraphThumb.h"
#include "ui/panels/VFilterResponse.h"
#include "ui/panels/VGUIControlComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class VControlGraphComponent;

/** The response graph on a panel page (view type 501309): the combined magnitude and phase response of the
    filters bound to its graph control over 20 Hz to 20 kHz, one draggable handle per band, and a column with
    the "Magnitude" and "Phase" switches and the ends of the dB axis. A handle drag writes gain, frequency,
    bandwidth or angle through the graph model; the model's value changes come back through the graph listener
    and redraw the curves.

    Shows its model and never owns it; owned by the display that holds it; message thread only. */
class VGUIControlGraphComponent : public VGUIControlComponent,
                                  public VControlGraphComponentListener,
                                  public VControlGraphThumbListener,
                                  public juce::Button::Listener,
                                  public juce::ComboBox::Listener
{
public:
    static constexpr int32_t graphTypeCount = VFilterResponse::graphTypeCount;
    static constexpr int32_t maximumBandCount = VFilterBandValues::maximumBandCount;
    /** VselectBand with this graph type selects no band. */
    static constexpr int32_t noGraphType = 8;

    explicit VGUIControlGraphComponent(VComponent* modelToShow);
    ~VGUIControlGraphComponent() override;

    /** Range ±40 dB, both curves shown, no plot, no type enabled, no arrays; then the base's initialisation. */
    void VobjectInitialize() override;
    /** The base's; then the column's widgets filled and shown, the enabled types taken and computed. */
    void VshowInDisplay() override;
    /** Enabled types and band counts, display settings, the base's reading, every enabled type computed, the
        handles made, placed and repainted. */
    void VobtainDataFromModel() override;

    // VControlGraphComponentListener
    void VgraphValuesChanged(VControlGraphComponent* graph, int32_t graphType) override;

    // VControlGraphThumbListener
    void VselectBand(int32_t graphType, int32_t band) override;
    void VbandThumbAction(int32_t action, int32_t kind, int32_t graphType, int32_t band, double atX,
                          double atY) override;
    void VbandSpreadChanged(int32_t kind, int32_t graphType, int32_t band, double spread) override;

    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* comboBox) override;

    // juce::Component
    /** A left press on the graph deselects every band; with ctrl the press goes to moving the view. */
    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // What tests and the handles read.
    int32_t VgetPlotWidth() const noexcept { return plotWidth; }
    int32_t VgetPlotHeight() const noexcept { return plotHeight; }
    double VgetMaximum() const noexcept { return maximum; }
    double VgetMinimum() const noexcept { return minimum; }
    bool VisMagnitudeShown() const noexcept { return showMagnitude; }
    bool VisPhaseShown() const noexcept { return showPhase; }
    bool VisTypeEnabled(int32_t graphType) const noexcept;
    /** The type's arrays (null when not allocated) and the totals (null without a plot). */
    const double* VgetMagnitude(int32_t graphType) const noexcept;
    const double* VgetPhase(int32_t graphType) const noexcept;
    const double* VgetTotalMagnitude() const noexcept;
    const double* VgetTotalPhase() const noexcept;
    VControlGraphThumb* VgetBandThumb(int32_t graphType, int32_t band) const noexcept;
    juce::ComboBox& VgetMaximumBox() noexcept { return maximumBox; }
    juce::ComboBox& VgetMinimumBox() noexcept { return minimumBox; }
    juce::ToggleButton& VgetMagnitudeToggle() noexcept { return magnitudeToggle; }
    juce::ToggleButton& VgetPhaseToggle() noexcept { return phaseToggle; }
    juce::Point<double> VgetPressPosition() const noexcept { return pressPosition; }

private:
    VControlGraphComponent* vgraphModel() const noexcept;

    /** One type's arrays from the model's band values at the current plot width. */
    void computeFilterResponse(int32_t graphType, int32_t bandCount, double* magnitude, double* phase);
    void VcomputeTotalResponse();
    void vcomputeType(int32_t graphType);
    void vcomputeEnabledTypes();
    /** Takes the enabled types and band counts from the model; arrays follow a change of the enabled set. */
    void vreadEnabledTypes();
    void vreadDisplaySettings();
    void vwriteDisplaySettings();
    void vfillDisplayWidgets();

    /** A selected handle's markers show its band's bandwidth or angle. */
    void vshowSpread(VControlGraphThumb& handle) const;
    void VplaceBandThumbs();
    void VsyncBandThumbs(bool handlesNonControllable);
    void VallocateResponseArrays();
    void VfreeResponseArrays();
    void VdeleteBandThumbs();
    void VdrawGraphGrid(juce::Graphics& g);
    void VdrawResponseCurves(juce::Graphics& g);

    int32_t plotWidth = 0;
    int32_t plotHeight = 0;
    double maximum = 40.0;
    double minimum = -40.0;
    int32_t zeroLineOffset = 0;
    bool showMagnitude = true;
    bool showPhase = true;
    std::array<bool, graphTypeCount> enabled {};
    std::array<bool, graphTypeCount> allocated {};
    std::array<uint8_t, graphTypeCount> bandCounts {};
    std::array<std::vector<double>, graphTypeCount> magnitudes;
    std::array<std::vector<double>, graphTypeCount> phases;
    std::vector<double> totalMagnitude;
    std::vector<double> totalPhase;
    juce::Point<double> pressPosition;
    std::array<std::array<std::unique_ptr<VControlGraphThumb>, maximumBandCount>, graphTypeCount> bandThumbs;
    juce::ComboBox maximumBox;
    juce::ComboBox minimumBox;
    juce::ToggleButton magnitudeToggle;
    juce::ToggleButton phaseToggle;
    // Kept between paints, so that a paint does not allocate.
    juce::Path magnitudePath;
    juce::Path phasePath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIControlGraphComponent)
};
