#include "VDanteDeviceSetupConfigScreen.h"

#include "VDanteSetupValues.h"
#include "VSetupScreenLook.h"
#include "core/text/VLocalisedText.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "proxy/VPhysicalDevice.h"

using namespace VSetupScreenLook;
using namespace VDanteSetupValues;

namespace
{
constexpr int32_t noRateMessage = 106;
constexpr int32_t noEncodingMessage = 107;
constexpr uint32_t masterColour = 0xFF00FF00u;
constexpr uint32_t notMasterColour = 0xFFFFFF00u;

// The screen's geometry, read by VgetLayout (and so by paint and resized) and nowhere else. Three framed
// sections stand one under the other, 10 px apart and 10 px above the screen's bottom; the rows of a section
// lie at fixed distances below its top, each with its label at x 75 and its field or value in the value row at
// x 195 (VSetupScreenLook). A label that needs two rows at the font size moves the rows below it down by one.
enum Section : size_t
{
    configurationSection,
    clockSection,
    latencySection
};
constexpr int32_t firstSectionTop = 10, sectionGap = 10;
// the rows of a section, by their distance below its top
constexpr int32_t firstRow = 20, secondRow = 45, thirdRow = 70;
struct VSection
{
    int32_t titleTextId;
    int32_t frameHeight;
};
constexpr std::array<VSection, 3> sections { { { 197, 80 }, { 365, 105 }, { 364, 155 } } };
struct VLabel
{
    Section section;
    int32_t row;
    int32_t textId;
};
constexpr VLabel labels[] = { { configurationSection, firstRow, 200 }, { configurationSection, secondRow, 201 },
                              { clockSection, firstRow, 359 },         { clockSection, thirdRow, 360 },
                              { latencySection, firstRow, 202 } };
// the clock's indicator in the first clock row at the value column, its state text to the right of it
constexpr int32_t indicatorInset = 3;
constexpr int32_t indicatorSize = 15;
constexpr int32_t clockStateIndent = 20;
// the space a latency toggle keeps from the right side of its section's frame
constexpr int32_t latencyFrameGap = 5;
} // namespace

VDanteDeviceSetupConfigScreen::VDanteDeviceSetupConfigScreen()
{
    sampleRateBox.addListener(this);
    encodingBox.addListener(this);
    preferredMasterToggle.VsetCaption(vgetText(361));
    preferredMasterToggle.setClickingTogglesState(true);
    for (size_t choice = 0; choice < latencyToggles.size(); ++choice)
    {
        latencyToggles[choice].VsetCaption(vgetText(latencyTextIds[choice]));
        latencyToggles[choice].setRadioGroupId(latencyRadioGroup);
        latencyToggles[choice].setClickingTogglesState(true);
    }
    VLookAndFeel::VaddFontListener(this);
}

VDanteDeviceSetupConfigScreen::~VDanteDeviceSetupConfigScreen()
{
    VLookAndFeel::VremoveFontListener(this);
    // leaves the object's detail listeners too, so that no object keeps a screen that is gone
    VreleaseDanteDevice();
}

VPhysicalDevice* VDanteDeviceSetupConfigScreen::vphysicalDevice() const
{
    auto* object = VgetDanteDevice();
    return object != nullptr ? dynamic_cast<VPhysicalDevice*>(object->VgetPhysicalDevice()) : nullptr;
}

void VDanteDeviceSetupConfigScreen::vfillBox(juce::ComboBox& box, juce::Array<int64_t>& list,
                                             const juce::Array<int64_t>& offered, int64_t current, bool encoding)
{
    list = offered;
    box.clear(juce::dontSendNotification);
    const auto textOf = [encoding](int64_t value) { return encoding ? vencodingText(value) : juce::String(value); };
    if (list.isEmpty())
    {
        const auto text = current != 0 ? textOf(current) : vgetMessage(encoding ? noEncodingMessage : noRateMessage);
        box.addItem(text, fixedItemId);
        box.setSelectedId(fixedItemId, juce::dontSendNotification);
        return;
    }
    int32_t selected = 0;
    for (int32_t index = 0; index < list.size(); ++index)
    {
        box.addItem(textOf(list[index]), index + 1);
        if (list[index] == current)
            selected = index + 1; // the last equal entry
    }
    if (selected != 0)
        box.setSelectedId(selected, juce::dontSendNotification);
}

void VDanteDeviceSetupConfigScreen::VsetDanteDevice(VDanteConnectionDetailDevice* device, bool standAlone)
{
    if (auto* previous = VgetDanteDevice())
        previous->VremoveDanteDetailListener(this);
    VDanteDeviceSetupScreen::VsetDanteDevice(device, standAlone);
    if (device == nullptr)
        return;
    configurationShown = clockShown = latencyShown = true;
    const auto* physical = vphysicalDevice();
    interfaceCount = physical != nullptr ? physical->VgetDanteInterfaceCount() : 0;

    static const juce::Array<int64_t> none;
    vfillBox(sampleRateBox, sampleRates, physical != nullptr ? physical->VgetDanteAvailableSamplingRates() : none,
             physical != nullptr ? physical->VgetDanteSamplingRate() : 0, false);
    vfillBox(encodingBox, encodings, physical != nullptr ? physical->VgetDanteAvailableEncodings() : none,
             physical != nullptr ? physical->VgetDanteEncoding() : 0, true);
    vshowChild(*this, sampleRateBox);
    vshowChild(*this, encodingBox);

    vshowChild(*this, preferredMasterToggle);
    preferredMasterToggle.removeListener(this);
    vrefreshPreferredMaster();
    preferredMasterToggle.addListener(this);

    for (auto& toggle : latencyToggles)
    {
        vshowChild(*this, toggle);
        toggle.removeListener(this);
    }
    vrefreshLatency();
    for (auto& toggle : latencyToggles)
        toggle.addListener(this);

    setBounds(0, 0, getWidth(), VgetLayout(getWidth()).height);
    resized();
    device->VaddDanteDetailListener(this);
    repaint();
}

void VDanteDeviceSetupConfigScreen::VreleaseDanteDevice()
{
    if (auto* device = VgetDanteDevice())
        device->VremoveDanteDetailListener(this);
    if (clockShown)
        preferredMasterToggle.removeListener(this);
    VDanteDeviceSetupScreen::VreleaseDanteDevice();
}

void VDanteDeviceSetupConfigScreen::vrefreshPreferredMaster()
{
    const auto* physical = vphysicalDevice();
    preferredMasterToggle.setToggleState(physical != nullptr && physical->VgetDantePreferredMaster(),
                                         juce::dontSendNotification);
}

void VDanteDeviceSetupConfigScreen::vrefreshLatency()
{
    auto* object = VgetDanteDevice();
    const int64_t latency = object != nullptr ? object->VgetDanteUnicastLatency() : 0;
    // The Dante control reports no lowest latency, so the default minimum applies.
    const int64_t minimum = 0;
    latencyToggles[(size_t) vlatencyChoiceFor(latency)].setToggleState(true, juce::dontSendNotification);
    for (size_t choice = 0; choice < latencyToggles.size(); ++choice)
        latencyToggles[choice].setEnabled(vlatencyChoiceAllowed((int32_t) choice, minimum));
}

void VDanteDeviceSetupConfigScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    repaint();
}

void VDanteDeviceSetupConfigScreen::VdanteDetailChangedHandler()
{
    if (VgetDanteDevice() != nullptr)
    {
        preferredMasterToggle.removeListener(this);
        vrefreshPreferredMaster();
        preferredMasterToggle.addListener(this);
        for (auto& toggle : latencyToggles)
            toggle.removeListener(this);
        vrefreshLatency();
        for (auto& toggle : latencyToggles)
            toggle.addListener(this);
    }
    repaint();
}

void VDanteDeviceSetupConfigScreen::comboBoxChanged(juce::ComboBox* box)
{
    auto* object = VgetDanteDevice();
    if (object == nullptr)
        return;
    const int32_t index = box->getSelectedId() - 1;
    if (box == &sampleRateBox)
    {
        // the fixed item and no selection are no entries, so refilling the box on attach sends nothing
        if (index < 0 || index >= sampleRates.size())
            return;
        if (sampleRates[index] != object->VgetDanteSamplingRate())
            object->VconfigSamplingRate(sampleRates[index]);
    }
    else if (box == &encodingBox)
    {
        if (index < 0 || index >= encodings.size())
            return;
        if (encodings[index] != object->VgetDanteEncoding())
            object->VconfigEncodingFormat(encodings[index]);
    }
}

void VDanteDeviceSetupConfigScreen::buttonClicked(juce::Button* button)
{
    auto* object = VgetDanteDevice();
    if (object == nullptr)
        return;
    if (button == &preferredMasterToggle)
    {
        object->VconfigClockingPerferredMaster(preferredMasterToggle.getToggleState() ? 1 : 0);
        return;
    }
    for (size_t choice = 0; choice < latencyToggles.size(); ++choice)
        if (button == &latencyToggles[choice] && latencyToggles[choice].getToggleState())
            object->VconfigDeviceUnicastPerformance(latencyChoices[choice], object->VgetDanteUnicastFramesPerPacket());
}

int32_t VDanteDeviceSetupConfigScreen::vlatencyToggleWidth(size_t choice, int32_t screenWidth) const
{
    // the row's width, or as much more as the caption needs, up to the section's frame
    const int32_t rowWidth = vvalueWidth(screenWidth);
    const int32_t widest = screenWidth - frameX - latencyFrameGap - valueX;
    return juce::jmax(rowWidth, juce::jmin(latencyToggles[choice].VgetWidthForOneLine(), widest));
}

VDanteDeviceSetupConfigScreen::Layout VDanteDeviceSetupConfigScreen::VgetLayout(int32_t screenWidth) const
{
    Layout layout;
    // The rows each label takes, and so how far each row of a section lies below its place.
    std::array<int32_t, std::size(labels)> labelRows {};
    for (size_t index = 0; index < labelRows.size(); ++index)
        labelRows[index] = vlabelRows(vgetText(labels[index].textId));
    const auto shift = [&labelRows](Section section, int32_t row) {
        int32_t below = 0;
        for (size_t index = 0; index < labelRows.size(); ++index)
            if (labels[index].section == section && labels[index].row < row)
                below += rowHeight * (labelRows[index] - 1);
        return below;
    };
    constexpr int32_t belowEveryRow = 1 << 20;
    int32_t top = firstSectionTop;
    for (size_t section = 0; section < sections.size(); ++section)
    {
        layout.sectionTops[section] = top;
        // The latency label stands beside the six toggles' rows, which a taller label never outgrows.
        const auto grown = section == latencySection ? 0 : shift(static_cast<Section>(section), belowEveryRow);
        layout.frameHeights[section] = sections[section].frameHeight + grown;
        top += layout.frameHeights[section] + sectionGap;
    }
    for (size_t index = 0; index < labelRows.size(); ++index)
    {
        const auto& label = labels[index];
        layout.labels[index] = { labelX, layout.sectionTops[label.section] + label.row + shift(label.section, label.row),
                                 labelWidth, rowHeight * labelRows[index] };
    }
    const int32_t valueWidth = vvalueWidth(screenWidth);
    const auto row = [&layout, &shift, valueWidth](Section section, int32_t offset) {
        return juce::Rectangle<int32_t>(valueX, layout.sectionTops[section] + offset + shift(section, offset),
                                        valueWidth, rowHeight);
    };
    const int32_t latencyTop = layout.sectionTops[latencySection];
    layout.sampleRateBox = row(configurationSection, firstRow);
    layout.encodingBox = row(configurationSection, secondRow);
    layout.clockState = row(clockSection, firstRow).translated(clockStateIndent, 0);
    layout.clockIndicator = { valueX, row(clockSection, firstRow).getY() + indicatorInset, indicatorSize,
                              indicatorSize };
    layout.interfaces = row(clockSection, secondRow);
    layout.preferredMasterToggle = row(clockSection, thirdRow);

    // a caption that needs more than one line takes a row more for each; the section and the screen grow with them
    int32_t y = latencyTop + firstRow;
    for (size_t choice = 0; choice < latencyToggles.size(); ++choice)
    {
        const int32_t width = vlatencyToggleWidth(choice, screenWidth);
        const int32_t lines = latencyToggles[choice].VgetLinesForWidth(width);
        layout.latencyToggles[choice] = { valueX, y, width, rowHeight * lines };
        layout.frameHeights[latencySection] += rowHeight * (lines - 1);
        y += rowHeight * lines;
    }
    layout.height = latencyTop + layout.frameHeights[latencySection] + sectionGap;
    return layout;
}

void VDanteDeviceSetupConfigScreen::resized()
{
    const auto layout = VgetLayout(getWidth());
    if (latencyShown && getHeight() != layout.height)
    {
        setSize(getWidth(), layout.height); // lays the screen out again at its new height
        return;
    }
    if (configurationShown)
    {
        sampleRateBox.setBounds(layout.sampleRateBox);
        encodingBox.setBounds(layout.encodingBox);
    }
    if (clockShown)
        preferredMasterToggle.setBounds(layout.preferredMasterToggle);
    if (latencyShown)
        for (size_t choice = 0; choice < latencyToggles.size(); ++choice)
            latencyToggles[choice].setBounds(layout.latencyToggles[choice]);
}

void VDanteDeviceSetupConfigScreen::VfontChanged()
{
    resized();
    repaint();
}

void VDanteDeviceSetupConfigScreen::paint(juce::Graphics& g)
{
    const int32_t width = getWidth();
    g.fillAll(juce::Colour(background));
    const auto layout = VgetLayout(width);
    const bool shown[] = { configurationShown, clockShown, latencyShown };
    for (size_t section = 0; section < sections.size(); ++section)
        if (shown[section])
            vdrawSection(g, width, layout.sectionTops[section], layout.frameHeights[section],
                         vgetText(sections[section].titleTextId));
    for (size_t index = 0; index < std::size(labels); ++index)
        if (shown[labels[index].section])
            vdrawLabel(g, vgetText(labels[index].textId), layout.labels[index].getY(),
                       layout.labels[index].getHeight() / rowHeight);
    const auto* physical = vphysicalDevice();
    if (VgetDanteDevice() == nullptr || ! clockShown)
        return;
    bool master = false;
    for (int32_t index = 0; index < interfaceCount && physical != nullptr; ++index)
        master = master || physical->VgetDanteDeviceClockState(index) == masterPortState;
    const auto servoState = physical != nullptr ? physical->VgetDanteClockServoState() : 6;
    const auto clock = vclockSummary(master, servoState,
                                     physical != nullptr ? vclockServoStateText(servoState) : juce::String());
    vdrawValue(g, clock.text, layout.clockState.getX(), layout.clockState.getY(), layout.clockState.getWidth());
    const auto interfaces = physical == nullptr
                                ? juce::String()
                                : vinterfaceClockLine(interfaceCount, physical->VgetDanteDeviceClockState(0),
                                                      interfaceCount >= 2 ? physical->VgetDanteDeviceClockState(1) : 0);
    vdrawValue(g, interfaces, layout.interfaces.getX(), layout.interfaces.getY(), layout.interfaces.getWidth());
    g.setColour(juce::Colour(clock.green ? masterColour : notMasterColour));
    g.fillRoundedRectangle(layout.clockIndicator.toFloat(), 5.0f);
}
