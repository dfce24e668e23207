#include "ui/dialogs/console/VConsoleDeviceIPMappingDialog.h"

#include "core/lifetime/VShutdownRanks.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "ui/dialogs/console/VConsoleDialogs.h"

namespace
{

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

VConsoleDeviceIPMappingDialog::VConsoleDeviceIPMappingDialog() : VConsoleScreenDialog(initialWidth, 2)
{
    setWantsKeyboardFocus(true);
    setSize(initialWidth, 130);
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

