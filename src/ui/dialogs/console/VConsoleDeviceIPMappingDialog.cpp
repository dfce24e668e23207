#include "ui/dialogs/console/VConsoleDeviceIPMappingDialog.h"

#include "core/lifetime/VShutdownRanks.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"

namespace
{
constexpr int32_t vokTextID = 79;
constexpr int32_t vcancelTextID = 80;
constexpr int32_t vbuttonWidth = 90;
constexpr int32_t vbuttonHeight = 25;
constexpr int32_t vmargin = 10;

VSingletonHolder<VConsoleDeviceIPMappingDialog>& vholder()
{
    static VSingletonHolder<VConsoleDeviceIPMappingDialog> holder("VConsoleDeviceIPMappingDialog",
                                                                  VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VConsoleDeviceIPMappingDialog& VConsoleDeviceIPMappingDialog::getInstance()
{
    return vholder().VgetOrCreate(
        [] { return std::unique_ptr<VConsoleDeviceIPMappingDialog>(new VConsoleDeviceIPMappingDialog()); });
}

void VConsoleDeviceIPMappingDialog::VdeleteInstance() { vholder().VdeleteInstance(); }

VConsoleDeviceIPMappingDialog::VConsoleDeviceIPMappingDialog()
{
    addAndMakeVisible(screen);
    addAndMakeVisible(okButton);
    addAndMakeVisible(cancelButton);
    okButton.setButtonText(vgetText(vokTextID));
    cancelButton.setButtonText(vgetText(vcancelTextID));
    okButton.onClick = [this] {
        screen.VapplyParameters();
        VdeliverResult(okResult);
    };
    cancelButton.onClick = [this] { VdeliverResult(cancelResult); };
    setWantsKeyboardFocus(true);
    setSize(640, 130);
}

VConsoleDeviceIPMappingDialog::~VConsoleDeviceIPMappingDialog() = default;

bool VConsoleDeviceIPMappingDialog::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        VdeliverResult(cancelResult);
        return true;
    }
    return false;
}

void VConsoleDeviceIPMappingDialog::resized()
{
    const auto buttonTop = getHeight() - vmargin - vbuttonHeight;
    screen.setBounds(0, 0, getWidth(), juce::jmax(0, buttonTop - vmargin));
    okButton.setBounds(getWidth() - 2 * (vbuttonWidth + vmargin), buttonTop, vbuttonWidth, vbuttonHeight);
    cancelButton.setBounds(getWidth() - vbuttonWidth - vmargin, buttonTop, vbuttonWidth, vbuttonHeight);
}

void VConsoleDeviceIPMappingDialog::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFFD3D3D3));
}
