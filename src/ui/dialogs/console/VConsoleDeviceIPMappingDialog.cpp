#include "ui/dialogs/console/VConsoleDeviceIPMappingDialog.h"

#include "core/lifetime/VShutdownRanks.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "ui/dialogs/console/VConsoleDialogs.h"

namespace
{
constexpr int32_t vokTextID = 79;
constexpr int32_t vcancelTextID = 80;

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
    : screen(std::make_unique<VConsoleDeviceIPMappingScreen>()), scrollWindow(std::make_unique<VScrollWindow>())
{
    scrollWindow->setViewedComponent(screen.get(), false);
    addAndMakeVisible(*scrollWindow);
    okButton.setButtonText(vgetText(vokTextID));
    cancelButton.setButtonText(vgetText(vcancelTextID));
    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    setWantsKeyboardFocus(true);
    setSize(initialWidth, 130);
}

VConsoleDeviceIPMappingDialog::~VConsoleDeviceIPMappingDialog()
{
    scrollWindow->setViewedComponent(nullptr, false);
    screen.reset();
    scrollWindow.reset();
}

void VConsoleDeviceIPMappingDialog::VsetMappingData(const juce::String& controlIP,
                                                    VDeviceGenericParameterID* parameters,
                                                    const std::vector<VGenericParameterDeclaration>* definitions,
                                                    VComponent* device)
{
    screen->VsetMappingData(controlIP, parameters, definitions, device);
}

void VConsoleDeviceIPMappingDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        screen->VcopyParameters();
        VdeliverResult(okResult);
    }
    else if (button == &cancelButton)
    {
        VdeliverResult(cancelResult);
    }
}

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
    const auto layout = vlayoutScreenDialog(getWidth(), getHeight(), initialWidth, 2);
    scrollWindow->setSize(layout.scrollWindow.getWidth(), layout.scrollWindow.getHeight());
    screen->setSize(layout.screenWidth, screen->getHeight());
    okButton.setBounds(layout.firstButton);
    cancelButton.setBounds(layout.secondButton);
}

void VConsoleDeviceIPMappingDialog::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
}
