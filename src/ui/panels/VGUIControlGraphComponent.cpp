#include "ui/panels/VGUIControlGraphComponent.h"

#include "core/text/VLocalisedText.h"
#include "panels/VControlGraphComponent.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/panels/VResponseGraphGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace VResponseGraphGeometry;

namespace
{
constexpr int32_t magnitudeTextId = 318;
constexpr int32_t phaseTextId = 319;
constexpr int32_t maximumTextId = 320;
constexpr int32_t minimumTextId = 321;

constexpr juce::uint32 magnitudeColour = 0xFFFFC0CB;
constexpr juce::uint32 phaseColour = 0xFFFFFF00;
constexpr juce::uint32 labelColour = 0xFFD3D3D3;

constexpr int32_t maximumChoices = 9; // +80 dB down to 0 dB
constexpr int32_t minimumChoices = 8; // -10 dB down to -80 dB

double vmaximumOfChoice(int32_t id) noexcept { return 80.0 - 10.0 * (id - 1); }
double vminimumOfChoice(int32_t id) noexcept { return -10.0 * id; }

// Which curves a graph type shows when the module keeps no switch of its own.
constexpr std::array<bool, 8> magnitudeByDefault { true, true, true, false, false, true, true, true };
constexpr std::array<bool, 8> phaseByDefault { false, false, false, true, true, true, true, false };

bool vmovesGainOnTheGrid(int32_t kind) noexcept { return vhandleMovesGain(kind); }

/** The font every number of one scale is drawn in: the one the caption rule fits the widest of them into a box of
    the scale's size with, so that "-40" reads at the size of "40" beside it. */
juce::Font vscaleFont(const juce::Font& font, const juce::Array<int32_t>& numbers, juce::Rectangle<int> box)
{
    juce::String widest;
    for (const auto number : numbers)
        if (font.getStringWidthFloat(juce::String(number)) > font.getStringWidthFloat(widest))
            widest = juce::String(number);
    return VLookAndFeel::VfitCaption(widest, font, box).font;
}
} // namespace

VGUIControlGraphComponent::VGUIControlGraphComponent(VComponent* modelToShow) : VGUIControlComponent(modelToShow)
{
    VsetSizeHint(200, 150);
    VsetMinimumSize(200, 150);
    magnitudeToggle.setClickingTogglesState(true);
    phaseToggle.setClickingTogglesState(true);
    if (auto* graph = vgraphModel())
        graph->VaddGraphListener(this);
}

VGUIControlGraphComponent::~VGUIControlGraphComponent()
{
    if (auto* graph = vgraphModel())
        graph->VremoveGraphListener(this);
    VfreeResponseArrays();
    VdeleteBandThumbs();
}

VControlGraphComponent* VGUIControlGraphComponent::vgraphModel() const noexcept
{
    return dynamic_cast<VControlGraphComponent*>(VgetDataModel());
}

bool VGUIControlGraphComponent::VisTypeEnabled(int32_t graphType) const noexcept
{
    return graphType >= 0 && graphType < graphTypeCount && enabled[static_cast<size_t>(graphType)];
}

const double* VGUIControlGraphComponent::VgetMagnitude(int32_t graphType) const noexcept
{
    if (graphType < 0 || graphType >= graphTypeCount)
        return nullptr;
    const auto& values = magnitudes[static_cast<size_t>(graphType)];
    return values.empty() ? nullptr : values.data();
}

const double* VGUIControlGraphComponent::VgetPhase(int32_t graphType) const noexcept
{
    if (graphType < 0 || graphType >= graphTypeCount)
        return nullptr;
    const auto& values = phases[static_cast<size_t>(graphType)];
    return values.empty() ? nullptr : values.data();
}

const double* VGUIControlGraphComponent::VgetTotalMagnitude() const noexcept
{
    return totalMagnitude.empty() ? nullptr : totalMagnitude.data();
}

const double* VGUIControlGraphComponent::VgetTotalPhase() const noexcept
{
    return totalPhase.empty() ? nullptr : totalPhase.data();
}

VControlGraphThumb* VGUIControlGraphComponent::VgetBandThumb(int32_t graphType, int32_t band) const noexcept
{
    if (graphType < 0 || graphType >= graphTypeCount || band < 0 || band >= maximumBandCount)
        return nullptr;
    return bandThumbs[static_cast<size_t>(graphType)][static_cast<size_t>(band)].get();
}

// --- life cycle -------------------------------------------------------------------------------------------------

void VGUIControlGraphComponent::VobjectInitialize()
{
    maximum = 40.0;
    minimum = -40.0;
    plotWidth = 0;
    plotHeight = 0;
    showMagnitude = true;
    showPhase = true;
    enabled.fill(false);
    allocated.fill(false);
    VfreeResponseArrays();
    VGUIControlComponent::VobjectInitialize();
}

void VGUIControlGraphComponent::VshowInDisplay()
{
    VGUIControlComponent::VshowInDisplay();
    vfillDisplayWidgets();
    for (auto* box : { &maximumBox, &minimumBox })
    {
        box->addListener(this);
        addAndMakeVisible(*box);
    }
    for (auto* toggle : { &magnitudeToggle, &phaseToggle })
    {
        toggle->addListener(this);
        addAndMakeVisible(*toggle);
    }
    // The widgets came in front of the offline cover: it goes back above them, so that they cannot be operated
    // under it.
    VbringOfflineCoverToFront();
    vreadEnabledTypes();
    vcomputeEnabledTypes();
    VcomputeTotalResponse();
}

void VGUIControlGraphComponent::VobtainDataFromModel()
{
    vreadEnabledTypes();
    vreadDisplaySettings();
    VGUIControlComponent::VobtainDataFromModel();
    vcomputeEnabledTypes();
    VcomputeTotalResponse();
    VsyncBandThumbs(VisNonControllable());
    VplaceBandThumbs();
    repaint();
}

void VGUIControlGraphComponent::vreadEnabledTypes()
{
    const auto* graph = vgraphModel();
    if (graph == nullptr)
        return;
    const auto present = graph->VgetGraphTypesPresent();
    bandCounts = graph->VgetNumberOfBands();
    if (present == enabled)
        return;
    enabled = present;
    // The totals read the arrays of every enabled type: a type enabled at an unchanged plot width needs its
    // arrays now, not at the next change of width.
    if (plotWidth > 0)
        VallocateResponseArrays();
}

void VGUIControlGraphComponent::vreadDisplaySettings()
{
    bool magnitudeDefault = false;
    bool phaseDefault = false;
    for (size_t type = 0; type < enabled.size(); ++type)
    {
        magnitudeDefault = magnitudeDefault || (enabled[type] && magnitudeByDefault[type]);
        phaseDefault = phaseDefault || (enabled[type] && phaseByDefault[type]);
    }
    showMagnitude = magnitudeDefault;
    showPhase = phaseDefault;
    if (const auto* graph = vgraphModel())
        graph->VgetGraphDisplaySettings(showMagnitude, showPhase, minimum, maximum);
}

void VGUIControlGraphComponent::vwriteDisplaySettings()
{
    if (auto* graph = vgraphModel())
        graph->VsetGraphDisplaySettings(showMagnitude, showPhase, minimum, maximum);
}

void VGUIControlGraphComponent::vfillDisplayWidgets()
{
    maximumBox.clear(juce::dontSendNotification);
    for (int32_t id = 1; id <= maximumChoices; ++id)
    {
        const auto level = static_cast<int32_t>(vmaximumOfChoice(id));
        maximumBox.addItem(level == 0 ? juce::String("  0dB") : "+" + juce::String(level) + "dB", id);
    }
    minimumBox.clear(juce::dontSendNotification);
    for (int32_t id = 1; id <= minimumChoices; ++id)
        minimumBox.addItem(juce::String(static_cast<int32_t>(vminimumOfChoice(id))) + "dB", id);

    // The smallest listed value not below the current end.
    int32_t maximumId = 4;
    if (maximum <= 80.0)
        for (int32_t id = maximumChoices; id >= 1; --id)
            if (vmaximumOfChoice(id) >= maximum)
            {
                maximumId = id;
                break;
            }
    int32_t minimumId = 3;
    if (minimum <= -10.0)
        for (int32_t id = minimumChoices; id >= 1; --id)
            if (vminimumOfChoice(id) >= minimum)
            {
                minimumId = id;
                break;
            }
    maximumBox.setSelectedId(maximumId, juce::sendNotificationAsync);
    minimumBox.setSelectedId(minimumId, juce::sendNotificationAsync);

    magnitudeToggle.setColour(juce::ToggleButton::textColourId, juce::Colour(magnitudeColour));
    phaseToggle.setColour(juce::ToggleButton::textColourId, juce::Colour(phaseColour));
    magnitudeToggle.setButtonText(vgetText(magnitudeTextId));
    phaseToggle.setButtonText(vgetText(phaseTextId));
    magnitudeToggle.setToggleState(showMagnitude, juce::dontSendNotification);
    phaseToggle.setToggleState(showPhase, juce::dontSendNotification);
}

// --- the curves -------------------------------------------------------------------------------------------------

void VGUIControlGraphComponent::computeFilterResponse(int32_t graphType, int32_t bandCount, double* magnitude,
                                                      double* phase)
{
    auto* graph = vgraphModel();
    if (plotWidth <= 0 || graph == nullptr)
        return;
    VFilterBandValues bands;
    for (int32_t kind = 0; kind < VFilterBandValues::kindCount; ++kind)
    {
        bands.display[static_cast<size_t>(kind)] = graph->VgetBandValues(graphType, kind);
        bands.integer[static_cast<size_t>(kind)] = graph->VgetRawValues(graphType, kind);
    }
    ::computeFilterResponse(plotWidth, graphType, bandCount, bands, magnitude, phase);
    if (graphType == VFilterResponse::graphicEQType)
    {
        // The handles are placed from the centres the equaliser chose.
        const int32_t used = VFilterResponse::vclampBandCount(graphType, bandCount);
        for (int32_t band = 0; band < used; ++band)
            graph->VsetBandDisplayValue(graphType, VFilterBandValues::frequencyKind, band,
                                        bands.display[VFilterBandValues::frequencyKind][static_cast<size_t>(band)]);
    }
}

void VGUIControlGraphComponent::vcomputeType(int32_t graphType)
{
    const auto type = static_cast<size_t>(graphType);
    computeFilterResponse(graphType, bandCounts[type], magnitudes[type].empty() ? nullptr : magnitudes[type].data(),
                          phases[type].empty() ? nullptr : phases[type].data());
}

void VGUIControlGraphComponent::vcomputeEnabledTypes()
{
    for (int32_t type = 0; type < graphTypeCount; ++type)
        if (enabled[static_cast<size_t>(type)])
            vcomputeType(type);
}

void VGUIControlGraphComponent::VcomputeTotalResponse()
{
    VResponseArrays magnitudeArrays {}, phaseArrays {};
    for (int32_t type = 0; type < graphTypeCount; ++type)
    {
        magnitudeArrays[static_cast<size_t>(type)] = VgetMagnitude(type);
        phaseArrays[static_cast<size_t>(type)] = VgetPhase(type);
    }
    const int32_t columns = std::min(plotWidth, static_cast<int32_t>(totalMagnitude.size()));
    ::VcomputeTotalResponse(columns, enabled, magnitudeArrays, phaseArrays, maximum, minimum,
                            totalMagnitude.empty() ? nullptr : totalMagnitude.data(),
                            totalPhase.empty() ? nullptr : totalPhase.data());
}

void VGUIControlGraphComponent::VgraphValuesChanged(VControlGraphComponent*, int32_t graphType)
{
    if (graphType >= 0 && graphType < graphTypeCount)
        vcomputeType(graphType);
    else if (graphType == anyGraphType)
        vcomputeEnabledTypes();
    VcomputeTotalResponse();
    VplaceBandThumbs();
    repaint();
}

void VGUIControlGraphComponent::VallocateResponseArrays()
{
    VfreeResponseArrays();
    if (plotWidth <= 0)
        return;
    const auto columns = static_cast<size_t>(plotWidth);
    for (size_t type = 0; type < enabled.size(); ++type)
    {
        if (! enabled[type])
            continue;
        magnitudes[type].assign(columns, 0.0);
        phases[type].assign(columns, 0.0);
        allocated[type] = true;
    }
    totalMagnitude.assign(columns, 0.0);
    totalPhase.assign(columns, 0.0);
    // Kept between paints: one point per column and the closing corners.
    magnitudePath.preallocateSpace(static_cast<int>(3 * (columns + 4)));
    phasePath.preallocateSpace(static_cast<int>(3 * (columns + 4)));
    VsyncBandThumbs(VisNonControllable());
}

void VGUIControlGraphComponent::VfreeResponseArrays()
{
    for (size_t type = 0; type < magnitudes.size(); ++type)
    {
        magnitudes[type] = {};
        phases[type] = {};
        allocated[type] = false;
    }
    totalMagnitude = {};
    totalPhase = {};
}

// --- the band handles -------------------------------------------------------------------------------------------

void VGUIControlGraphComponent::VsyncBandThumbs(bool handlesNonControllable)
{
    bool added = false;
    for (int32_t type = 0; type < graphTypeCount; ++type)
    {
        auto& handles = bandThumbs[static_cast<size_t>(type)];
        const int32_t count = enabled[static_cast<size_t>(type)] ? bandCounts[static_cast<size_t>(type)] : 0;
        for (int32_t band = 0; band < maximumBandCount; ++band)
        {
            auto& handle = handles[static_cast<size_t>(band)];
            if (band < count)
            {
                if (handle == nullptr)
                {
                    handle = std::make_unique<VControlGraphThumb>(vhandleKindOfGraphType(type), this,
                                                                  handlesNonControllable, type, band);
                    addAndMakeVisible(*handle);
                    added = true;
                }
            }
            else if (handle != nullptr)
            {
                if (handle->getParentComponent() == this)
                    removeChildComponent(handle.get());
                handle.reset();
            }
        }
    }
    // A new handle stays below the offline cover (a covered graph's handles cannot be dragged).
    if (added)
        VbringOfflineCoverToFront();
}

void VGUIControlGraphComponent::VdeleteBandThumbs()
{
    for (auto& handles : bandThumbs)
        for (auto& handle : handles)
        {
            if (handle != nullptr && handle->getParentComponent() == this)
                removeChildComponent(handle.get());
            handle.reset();
        }
}

void VGUIControlGraphComponent::VplaceBandThumbs()
{
    auto* graph = vgraphModel();
    if (graph == nullptr)
        return;
    zeroLineOffset = vzeroLineOffset(showMagnitude, showPhase, plotHeight, maximum, minimum);
    for (int32_t type = 0; type < graphTypeCount; ++type)
    {
        if (! enabled[static_cast<size_t>(type)])
            continue;
        for (int32_t band = 0; band < bandCounts[static_cast<size_t>(type)] && band < maximumBandCount; ++band)
        {
            auto* handle = VgetBandThumb(type, band);
            if (handle == nullptr)
                continue;
            const int32_t kind = handle->VgetKind();
            int32_t centreY = zeroLineOffset + plotTop;
            double frequency = graph->VgetBandValue(type, VFilterBandValues::frequencyKind, band);
            if (vmovesGainOnTheGrid(kind))
            {
                centreY = vgainToHandleY(graph->VgetBandValue(type, VFilterBandValues::gainKind, band), maximum, minimum,
                                   plotHeight);
                if (frequency < 20.0)
                {
                    frequency = 20.0;
                    graph->VsetBandDisplayValue(type, VFilterBandValues::frequencyKind, band, frequency);
                }
            }
            // A frequency not known yet (0 before the first value) is placed at the axis' start.
            const int32_t centreX = vfrequencyToX(std::max(frequency, 20.0), plotWidth);
            if (handle->VisBandSelected())
                vshowSpread(*handle);
            handle->VsetCentre(centreX, centreY);
        }
    }
}

void VGUIControlGraphComponent::vshowSpread(VControlGraphThumb& handle) const
{
    const auto* graph = vgraphModel();
    if (graph == nullptr)
        return;
    const int32_t kind = handle.VgetKind();
    const int32_t type = handle.VgetGraphType();
    const int32_t band = handle.VgetBand();
    if (kind == bandwidthHandle || kind == allPassBandwidthHandle)
        handle.VsetSpread(vbandwidthToSpread(graph->VgetBandValue(type, VFilterBandValues::bandwidthKind, band)));
    else if (kind == angleHandle)
        handle.VsetSpread(vangleToSpread(graph->VgetBandValue(type, VFilterBandValues::angleKind, band)));
}

void VGUIControlGraphComponent::VselectBand(int32_t graphType, int32_t band)
{
    for (int32_t type = 0; type < graphTypeCount; ++type)
    {
        if (! enabled[static_cast<size_t>(type)])
            continue;
        for (int32_t index = 0; index < maximumBandCount; ++index)
        {
            auto* handle = VgetBandThumb(type, index);
            if (handle == nullptr)
                continue;
            if (type == graphType && index == band)
            {
                vshowSpread(*handle);
                handle->VsetBandSelected(true);
            }
            else
            {
                handle->VsetBandSelected(false);
            }
        }
    }
}

void VGUIControlGraphComponent::VbandThumbAction(int32_t action, int32_t kind, int32_t graphType, int32_t band,
                                                 double atX, double atY)
{
    if (action == 0)
    {
        VselectBand(graphType, band);
        pressPosition = { atX, atY };
        return;
    }
    if (action == 1)
    {
        pressPosition = {};
        return;
    }
    auto* graph = vgraphModel();
    // Without a plot there is no scale to turn a drag into a value.
    if (action != 2 || graph == nullptr || plotWidth <= 0 || plotHeight <= 0)
        return;
    if (vhandleMovesGain(kind))
    {
        const double gain = vgainFromDrag(pressPosition.y, atY, maximum, minimum, plotHeight);
        graph->VupdateBandValue(graphType, VFilterBandValues::gainKind, band,
                                graph->VdisplayToRawValue(graphType, VFilterBandValues::gainKind, gain));
    }
    if (vhandleMovesFrequency(kind))
    {
        const double frequency = vfrequencyFromDrag(pressPosition.x, atX, plotWidth);
        graph->VupdateBandValue(graphType, VFilterBandValues::frequencyKind, band,
                                graph->VdisplayToRawValue(graphType, VFilterBandValues::frequencyKind, frequency));
    }
    vcomputeType(graphType);
    VcomputeTotalResponse();
    VplaceBandThumbs();
    repaint();
}

void VGUIControlGraphComponent::VbandSpreadChanged(int32_t kind, int32_t graphType, int32_t band, double spread)
{
    auto* graph = vgraphModel();
    if (graph == nullptr)
        return;
    if (kind == bandwidthHandle || kind == allPassBandwidthHandle)
        graph->VupdateBandValue(graphType, VFilterBandValues::bandwidthKind, band,
                                graph->VdisplayToRawValue(graphType, VFilterBandValues::bandwidthKind,
                                                          vspreadToBandwidth(spread)));
    else if (kind == angleHandle)
        graph->VupdateBandValue(graphType, VFilterBandValues::angleKind, band,
                                graph->VdisplayToRawValue(graphType, VFilterBandValues::angleKind,
                                                          vspreadToAngle(spread)));
    vcomputeType(graphType);
    VcomputeTotalResponse();
    VplaceBandThumbs();
    repaint();
}

// --- the control column -----------------------------------------------------------------------------------------

void VGUIControlGraphComponent::comboBoxChanged(juce::ComboBox* comboBox)
{
    const int32_t id = comboBox->getSelectedId();
    bool changed = false;
    if (comboBox == &maximumBox && id >= 1 && id <= maximumChoices)
    {
        maximum = vmaximumOfChoice(id);
        changed = true;
    }
    else if (comboBox == &minimumBox && id >= 1 && id <= minimumChoices)
    {
        minimum = vminimumOfChoice(id);
        changed = true;
    }
    if (changed)
    {
        VcomputeTotalResponse();
        VplaceBandThumbs();
        repaint();
    }
    vwriteDisplaySettings();
}

void VGUIControlGraphComponent::buttonClicked(juce::Button* button)
{
    if (button == &magnitudeToggle)
        showMagnitude = magnitudeToggle.getToggleState();
    else if (button == &phaseToggle)
        showPhase = phaseToggle.getToggleState();
    vwriteDisplaySettings();
    VplaceBandThumbs();
    repaint();
}

// --- juce::Component --------------------------------------------------------------------------------------------

void VGUIControlGraphComponent::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        VselectBand(noGraphType, 0);
    if (event.mods.isCtrlDown())
        VGUISizableComponent::mouseDown(event);
}

void VGUIControlGraphComponent::resized()
{
    VGUIControlComponent::resized();
    const int32_t newPlotWidth = getWidth() - columnWidth;
    plotHeight = getHeight() - rowHeight;
    if (newPlotWidth != plotWidth)
    {
        plotWidth = newPlotWidth;
        VallocateResponseArrays();
        // The arrays are new: the curves are sampled again at the new width.
        vcomputeEnabledTypes();
        VcomputeTotalResponse();
    }
    const int32_t column = plotWidth + 70;
    magnitudeToggle.setBounds(column, 30, 70, 20);
    maximumBox.setBounds(column, 70, 70, 20);
    minimumBox.setBounds(column, 110, 70, 20);
    phaseToggle.setBounds(column, 145, 70, 20);
    VplaceBandThumbs();
    repaint();
}

void VGUIControlGraphComponent::paint(juce::Graphics& g)
{
    VsetFillColour(VgetComponentColour());
    VGUIControlComponent::paint(g);

    const auto column = static_cast<float>(plotWidth + 65);
    g.setColour(juce::Colour(magnitudeColour));
    g.drawRoundedRectangle(column, 25.0f, 80.0f, 110.0f, 5.0f, 1.0f);
    g.setColour(juce::Colour(phaseColour));
    g.drawRoundedRectangle(column, 140.0f, 80.0f, 30.0f, 5.0f, 1.0f);
    for (const auto& [textId, top] : { std::pair { maximumTextId, 50 }, std::pair { minimumTextId, 90 } })
        VdrawCaptionText(g, vgetText(textId), { plotWidth + 70, top, 70, 20 }, juce::Justification::centredLeft,
                         juce::Font(VFontHeight12()), juce::Colour(labelColour));

    VdrawGraphGrid(g);
    VdrawResponseCurves(g);
}

void VGUIControlGraphComponent::VdrawGraphGrid(juce::Graphics& g)
{
    if (plotWidth <= 0)
        return;
    const int32_t right = plotLeft + plotWidth;
    const int32_t bottom = plotTop + plotHeight;
    g.setColour(juce::Colours::white);
    g.drawRect(plotLeft, plotTop, plotWidth, plotHeight, 1);

    // The scales' numbers, each in its scale's colour, each scale's at one size.
    const juce::Font preferredFont(VFontHeight15());
    const auto scale = [&g, this](int32_t number, juce::Rectangle<int> box, juce::Justification justification,
                                  const juce::Font& font, juce::Colour colour) {
        VdrawCaptionText(g, juce::String(number), box, justification, font, colour);
    };
    const juce::Rectangle<int> levelBox { 5, -10, 23, 20 }, angleBox { plotWidth + 35, -10, 30, 20 },
        decadeBox { -20, plotHeight + 20, 40, 20 };
    if (showMagnitude)
    {
        g.setColour(juce::Colour(magnitudeColour));
        const int32_t levelStep = vmagnitudeGridStep(plotHeight, maximum, minimum);
        // A level line per 10 dB from the top; an end far outside the lists stops at the plot's bottom.
        juce::Array<int32_t> levels;
        for (auto level = static_cast<int32_t>(maximum), lineY = plotTop;
             level >= minimum && lineY <= bottom && levelStep > 0; level -= 10, lineY += levelStep)
            levels.add(level);
        const auto levelFont = vscaleFont(preferredFont, levels, levelBox);
        int32_t lineY = plotTop;
        for (const auto level : levels)
        {
            g.drawHorizontalLine(lineY, static_cast<float>(plotLeft), static_cast<float>(right));
            scale(level, levelBox.translated(0, lineY), juce::Justification::centredRight, levelFont,
                  juce::Colour(magnitudeColour));
            lineY += levelStep;
        }
    }
    if (showPhase)
    {
        g.setColour(juce::Colour(phaseColour));
        const int32_t angleStep = plotHeight * 90 / 360;
        const auto angleFont = vscaleFont(preferredFont, { -180, -90, 0, 90, 180 }, angleBox);
        int32_t lineY = plotTop;
        for (int32_t angle = -180; angle <= 180; angle += 90, lineY += angleStep)
        {
            g.drawHorizontalLine(lineY, static_cast<float>(plotLeft), static_cast<float>(right));
            scale(angle, angleBox.translated(0, lineY), juce::Justification::centredLeft, angleFont,
                  juce::Colour(phaseColour));
        }
    }
    zeroLineOffset = vzeroLineOffset(showMagnitude, showPhase, plotHeight, maximum, minimum);

    g.setColour(juce::Colours::white);
    const auto decadeFont = vscaleFont(preferredFont, { 20, 200, 2000, 20000 }, decadeBox);
    for (int32_t decade = 20; decade <= 20000; decade *= 10)
    {
        const int32_t lineX = vfrequencyToX(decade, plotWidth);
        g.drawVerticalLine(lineX, static_cast<float>(plotTop), static_cast<float>(bottom));
        scale(decade, decadeBox.translated(lineX, 0), juce::Justification::centred, decadeFont, juce::Colours::white);
        if (decade == 20000)
            break;
        const int32_t spacing = 10 * (decade / 20);
        for (int32_t k = 0; k <= 8; ++k)
        {
            const auto at = static_cast<float>(vfrequencyToX(decade + k * spacing, plotWidth));
            g.drawLine(at, static_cast<float>(plotTop), at, static_cast<float>(bottom), 1.0f);
        }
    }
}

void VGUIControlGraphComponent::VdrawResponseCurves(juce::Graphics& g)
{
    if (plotWidth <= 0 || totalMagnitude.size() < static_cast<size_t>(plotWidth))
        return;
    const auto closeAt = static_cast<float>(plotWidth + 29);
    if (showMagnitude)
    {
        const auto zero = static_cast<float>(plotTop + zeroLineOffset);
        magnitudePath.clear();
        magnitudePath.startNewSubPath(static_cast<float>(plotLeft), zero);
        for (int32_t column = 0; column < plotWidth; ++column)
            magnitudePath.lineTo(static_cast<float>(plotLeft + column),
                                 static_cast<float>(vmagnitudeToY(totalMagnitude[static_cast<size_t>(column)], maximum,
                                                                  minimum, plotHeight)));
        magnitudePath.lineTo(closeAt, zero);
        magnitudePath.closeSubPath();
        if (! g.getClipBounds().isEmpty() && ! magnitudePath.isEmpty())
        {
            g.setColour(juce::Colour(magnitudeColour).withAlpha(0.5f));
            g.fillPath(magnitudePath);
        }
        g.setColour(juce::Colour(0xFFFF0000));
        g.strokePath(magnitudePath,
                     juce::PathStrokeType(1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
    if (showPhase)
    {
        const auto middle = static_cast<float>(plotTop + plotHeight / 2);
        phasePath.clear();
        phasePath.startNewSubPath(static_cast<float>(plotLeft), middle);
        for (int32_t column = 0; column < plotWidth; ++column)
            phasePath.lineTo(static_cast<float>(plotLeft + column),
                             static_cast<float>(vphaseToY(totalPhase[static_cast<size_t>(column)], plotHeight)));
        phasePath.lineTo(closeAt, middle);
        phasePath.closeSubPath();
        if (! g.getClipBounds().isEmpty() && ! phasePath.isEmpty())
        {
            g.setColour(juce::Colour(phaseColour).withAlpha(0.5f));
            g.fillPath(phasePath);
        }
        g.setColour(juce::Colours::white);
        g.strokePath(phasePath, juce::PathStrokeType(1.0f));
    }
}
