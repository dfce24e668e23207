#include "ui/panels/VGUIControlMeterComponent.h"

#include "model/VSizableComponent.h"
#include "panels/VControlMeterComponent.h"
#include "ui/kit/VSharedGUIResources.h"

#include <algorithm>

namespace
{
const juce::Colour defaultLitColour { 0xFF00A0DC };
constexpr float segmentCorner = 2.0f;

/** Whether the view and all its parents are visible and the outermost is in a window. This is isShowing() less its
    last question, whether that window is minimised: on X11 that one asks the window system, a round trip to the
    server for every value a meter takes. A minimised window's meters go on following their values and peaks, so
    it shows the peak of the last two seconds when it is restored. */
bool visShownInAWindow(const juce::Component& view) noexcept
{
    for (const auto* shown = &view;; shown = shown->getParentComponent())
    {
        if (! shown->isVisible())
            return false;
        if (shown->getParentComponent() == nullptr)
            return shown->isOnDesktop();
    }
}
} // namespace

VGUIControlMeterComponent::VGUIControlMeterComponent(VComponent* modelToShow) : VGUIControlComponent(modelToShow)
{
    VsetSizeHint(20, 40);
    VsetMinimumSize(20, 40);
}

VGUIControlMeterComponent::~VGUIControlMeterComponent()
{
    stopTimer();
}

VControlMeterComponent* VGUIControlMeterComponent::vmeter() const noexcept
{
    return dynamic_cast<VControlMeterComponent*>(VgetDataModel());
}

void VGUIControlMeterComponent::VobjectInitialize()
{
    meterType = 0;
    maxLabel.clear();
    minLabel.clear();
    VGUIControlComponent::VobjectInitialize();
    drawnLevel = noLevel;
    peakLevel = noLevel;
    litColour = defaultLitColour;
}

bool VGUIControlMeterComponent::VgetThirdPartyAccess(bool& readAllowed, bool& writeAllowed) const
{
    readAllowed = true;
    writeAllowed = false;
    return true;
}

bool VGUIControlMeterComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    return VfillPropertySetWithDetailConfig(set, editingAllowed, displayEditable, true);
}

void VGUIControlMeterComponent::VobtainDataFromModel()
{
    bool layoutChanged = false;
    if (auto* meter = vmeter())
    {
        // A new font size moves the text strip, and with it the bar, as a new count or type does.
        layoutChanged = meter->VgetNumLed() != ledCount || meter->VgetMeterType() != meterType
                        || static_cast<int32_t>(meter->VgetFontSize() * 1.5) != textHeight;
        ledCount = meter->VgetNumLed();
        litColour = juce::Colours::findColourForName(meter->VgetLedColour(), defaultLitColour);
        meterType = meter->VgetMeterType();
        maxLabel = meter->VgetMaxLabel();
        minLabel = meter->VgetMinLabel();
    }
    VGUIControlComponent::VobtainDataFromModel();
    if (layoutChanged)
        resized();
    drawnLevel = noLevel;
    peakLevel = noLevel;
    lastShownValue = nothingShown;
    repaint();
}

void VGUIControlMeterComponent::resized()
{
    VGUIControlComponent::resized();
    if (vmeter() != nullptr)
        layout = vlayoutMeter(meterType, ledCount, getWidth(), getHeight(), textHeight);
}

int32_t VGUIControlMeterComponent::vcurrentLevel() const
{
    auto* meter = vmeter();
    return meter != nullptr ? vmeterLevel(meter->VgetControlValue(), VgetMinValue(), VgetMaxValue(), layout.segmentCount)
                            : 0;
}

// --- painting ---------------------------------------------------------------------------------------------------

void VGUIControlMeterComponent::paint(juce::Graphics& g)
{
    VsetFillColour(VgetComponentColour());
    VGUIControlComponent::paint(g);
    auto* meter = vmeter();
    if (meter == nullptr)
        return;

    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    const auto clip = g.getClipBounds();
    const int32_t viewHeight = getHeight();
    const int32_t level = vcurrentLevel();
    for (int32_t segment = 1; segment <= layout.segmentCount; ++segment)
    {
        const auto bounds = vmeterSegmentBounds(layout, segment, viewHeight, textHeight);
        if (! bounds.intersects(clip))
            continue;
        g.setColour(segment <= level ? litColour : palette.meterBackground);
        g.fillRoundedRectangle(bounds.toFloat(), segmentCorner);
    }
    drawnLevel = level;

    if (vmeterHoldsPeak(meterType) && peakLevel > 0 && peakLevel <= layout.segmentCount)
    {
        g.setColour(palette.meterPeak);
        g.fillRoundedRectangle(vmeterSegmentBounds(layout, peakLevel, viewHeight, textHeight).toFloat(), segmentCorner);
    }

    // The text of the value, of the limit it passed, or the limit's label.
    const int32_t controlValue = meter->VgetControlValue();
    double shownValue = meter->VgetDisplayValue();
    juce::String text = meter->VgetCurrentValueText();
    if (controlValue > VgetMaxValue())
    {
        shownValue = meter->VconvertValueToDisplay(VgetMaxValue());
        text = meter->VgetValueText(VgetMaxValue());
    }
    else if (controlValue < VgetMinValue())
    {
        shownValue = meter->VconvertValueToDisplay(VgetMinValue());
        text = meter->VgetValueText(VgetMinValue());
    }
    const auto textBounds = vmeterTextBounds(getWidth(), viewHeight, textHeight);
    if (shownValue != lastShownValue || textBounds.intersects(clip))
    {
        if (controlValue >= VgetMaxValue() && maxLabel.isNotEmpty())
            text = maxLabel;
        else if (controlValue <= VgetMinValue() && minLabel.isNotEmpty())
            text = minLabel;
        lastShownValue = shownValue;
        VdrawValueText(g, VgetShownValueText(text), textBounds, juce::Justification::centred,
                       juce::Font(static_cast<float>(meter->VgetFontSize())));
    }
}

// --- values -----------------------------------------------------------------------------------------------------

void VGUIControlMeterComponent::VcontrolValueChanged(VControlBaseComponent*)
{
    auto* meter = vmeter();
    if (meter == nullptr || ! visShownInAWindow(*this))
        return;
    const int32_t level = vcurrentLevel();
    if (vmeterHoldsPeak(meterType) && level > drawnLevel && level > peakLevel)
    {
        peakLevel = level;
        peakRisenAt = juce::Time::getMillisecondCounter();
        startTimer(peakHoldMs);
    }
    const int32_t viewHeight = getHeight();
    if (lastShownValue == nothingShown || lastShownValue != meter->VgetDisplayValue())
        repaint(vmeterTextBounds(getWidth(), viewHeight, textHeight));
    if (level != drawnLevel)
        repaint(vmeterChangeBounds(layout, level, drawnLevel, viewHeight, textHeight));
}

void VGUIControlMeterComponent::timerCallback()
{
    stopTimer();
    if (peakLevel == noLevel)
        return;
    // JUCE's timers may call back early while the message thread is busy (the timer thread counts the time it
    // waited for the last callback): the peak is held for its whole time from its rise.
    const auto held = static_cast<int32_t>(juce::Time::getMillisecondCounter() - peakRisenAt);
    if (held < peakHoldMs)
    {
        startTimer(peakHoldMs - held);
        return;
    }
    repaint(vmeterPeakBounds(layout, peakLevel, getHeight(), textHeight));
    peakLevel = noLevel;
}
