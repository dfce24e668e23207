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
} // namespace

VDanteDeviceSetupConfigScreen::VDanteDeviceSetupConfigScreen()
{
    sampleRateBox.addListener(this);
    encodingBox.addListener(this);
    preferredMasterToggle.setButtonText(vgetText(361));
    preferredMasterToggle.setClickingTogglesState(true);
    for (size_t choice = 0; choice < latencyToggles.size(); ++choice)
    {
        latencyToggles[choice].VsetCaption(vgetText(latencyTextIds[choice]));
        latencyToggles[choice].setRadioGroupId(latencyRadioGroup);
        latencyToggles[choice].setClickingTogglesState(true);
    }
}

VDanteDeviceSetupConfigScreen::~VDanteDeviceSetupConfigScreen()
{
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
    configurationTop = 10;
    vshowChild(*this, sampleRateBox);
    vshowChild(*this, encodingBox);

    clockTop = 100;
    vshowChild(*this, preferredMasterToggle);
    preferredMasterToggle.removeListener(this);
    vrefreshPreferredMaster();
    preferredMasterToggle.addListener(this);

    latencyTop = 215;
    for (auto& toggle : latencyToggles)
    {
        vshowChild(*this, toggle);
        toggle.removeListener(this);
    }
    vrefreshLatency();
    for (auto& toggle : latencyToggles)
        toggle.addListener(this);

    setBounds(0, 0, getWidth(), vscreenHeight(getWidth()));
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
    const int32_t rowWidth = screenWidth - 265;
    const int32_t widest = screenWidth - 50 - latencyFrameGap - valueX;
    return juce::jmax(rowWidth, juce::jmin(latencyToggles[choice].VgetWidthForOneLine(), widest));
}

int32_t VDanteDeviceSetupConfigScreen::vlatencyExtraRows(int32_t screenWidth) const
{
    int32_t extra = 0;
    for (size_t choice = 0; choice < latencyToggles.size(); ++choice)
        extra += latencyToggles[choice].VgetLinesForWidth(vlatencyToggleWidth(choice, screenWidth)) - 1;
    return extra;
}

int32_t VDanteDeviceSetupConfigScreen::vscreenHeight(int32_t screenWidth) const
{
    // a caption that needs more than one line takes a row more for each, and the latency section grows with them
    return 380 + rowHeight * vlatencyExtraRows(screenWidth);
}

void VDanteDeviceSetupConfigScreen::resized()
{
    if (latencyShown && getHeight() != vscreenHeight(getWidth()))
    {
        setSize(getWidth(), vscreenHeight(getWidth())); // lays the screen out again at its new height
        return;
    }
    const int32_t width = getWidth() - 265;
    if (configurationShown)
    {
        sampleRateBox.setBounds(valueX, configurationTop + 20, width, rowHeight);
        encodingBox.setBounds(valueX, configurationTop + 45, width, rowHeight);
    }
    if (clockShown)
        preferredMasterToggle.setBounds(valueX, clockTop + 70, width, rowHeight);
    if (latencyShown)
    {
        int32_t y = latencyTop + 20;
        for (size_t choice = 0; choice < latencyToggles.size(); ++choice)
        {
            const int32_t toggleWidth = vlatencyToggleWidth(choice, getWidth());
            const int32_t height = rowHeight * latencyToggles[choice].VgetLinesForWidth(toggleWidth);
            latencyToggles[choice].setBounds(valueX, y, toggleWidth, height);
            y += height;
        }
    }
}

void VDanteDeviceSetupConfigScreen::paint(juce::Graphics& g)
{
    const int32_t width = getWidth();
    g.fillAll(juce::Colour(background));
    if (configurationShown)
    {
        vdrawSection(g, width, configurationTop, 80, vgetText(197));
        vdrawLabel(g, vgetText(200), configurationTop + 20);
        vdrawLabel(g, vgetText(201), configurationTop + 45);
    }
    if (clockShown)
    {
        vdrawSection(g, width, clockTop, 105, vgetText(365));
        vdrawLabel(g, vgetText(359), clockTop + 20);
        vdrawLabel(g, vgetText(360), clockTop + 70);
    }
    if (latencyShown)
    {
        vdrawSection(g, width, latencyTop, 155 + rowHeight * vlatencyExtraRows(width), vgetText(364));
        vdrawLabel(g, vgetText(202), latencyTop + 20);
    }
    const auto* physical = vphysicalDevice();
    if (VgetDanteDevice() == nullptr || ! clockShown)
        return;
    bool master = false;
    for (int32_t index = 0; index < interfaceCount && physical != nullptr; ++index)
        master = master || physical->VgetDanteDeviceClockState(index) == masterPortState;
    const auto clock = vclockSummary(master, physical != nullptr ? physical->VgetDanteClockServoState() : 6,
                                     physical != nullptr ? physical->VgetDanteClockServoStateName() : juce::String());
    vdrawValue(g, clock.text, 215, clockTop + 20, width - 265);
    juce::String interfaces;
    if (physical != nullptr && interfaceCount >= 1)
        interfaces << "Primary: " << physical->VgetDanteDeviceClockStateName(0);
    if (physical != nullptr && interfaceCount >= 2)
        interfaces << "    Secondary: " << physical->VgetDanteDeviceClockStateName(1);
    vdrawValue(g, interfaces, valueX, clockTop + 45, width - 265);
    g.setColour(juce::Colour(clock.green ? masterColour : notMasterColour));
    g.fillRoundedRectangle(static_cast<float>(valueX), static_cast<float>(clockTop + 23), 15.0f, 15.0f, 5.0f);
}
