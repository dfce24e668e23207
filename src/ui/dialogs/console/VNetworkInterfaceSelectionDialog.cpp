#include "ui/dialogs/console/VNetworkInterfaceSelectionDialog.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScaledFonts.h"

namespace
{
constexpr int32_t vmessageID = 27; // "More than 1 network interface detected! ..."

VSingletonHolder<VNetworkInterfaceSelectionDialog>& vholder()
{
    static VSingletonHolder<VNetworkInterfaceSelectionDialog> holder("VNetworkInterfaceSelectionDialog",
                                                                     VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VNetworkInterfaceSelectionScreen::VNetworkInterfaceSelectionScreen()
{
    messageLabel.setText(vgetMessage(vmessageID), juce::dontSendNotification);
    messageLabel.setJustificationType(juce::Justification::centred);
    messageLabel.setColour(juce::Label::textColourId, VConsoleDialogColours::fieldCaption);
    addAndMakeVisible(messageLabel);
    addressChoice.setJustificationType(juce::Justification::centred);
    addressChoice.setColour(juce::ComboBox::backgroundColourId, VConsoleDialogColours::fieldBackground);
    addressChoice.setTitle(vgetText(206));
    addAndMakeVisible(addressChoice);
    vsetScaledFont(messageLabel, 15.0f);
    setSize(screenWidth, screenHeight);
}

VNetworkInterfaceSelectionScreen::~VNetworkInterfaceSelectionScreen() = default;

void VNetworkInterfaceSelectionScreen::VsetInterfaceList(const juce::StringArray& addresses)
{
    addressChoice.clear(juce::dontSendNotification);
    for (int index = 0; index < addresses.size(); ++index)
        addressChoice.addItem(addresses[index], index + 1);
    if (addresses.size() > 0)
        addressChoice.setSelectedItemIndex(0, juce::sendNotificationAsync);
}

int32_t VNetworkInterfaceSelectionScreen::VgetSelectedId() const
{
    return juce::jmax(0, addressChoice.getSelectedId());
}

void VNetworkInterfaceSelectionScreen::VupdateContentHeight()
{
    const auto* parent = getParentComponent();
    if (parent != nullptr && parent->getHeight() > contentHeight)
    {
        screenHeight = parent->getHeight();
        verticalOffset = (parent->getHeight() - contentHeight) / 2;
    }
    else
    {
        screenHeight = contentHeight;
        verticalOffset = 0;
    }
    setSize(getWidth(), screenHeight);
}

void VNetworkInterfaceSelectionScreen::resized()
{
    screenWidth = getWidth();
    int x0 = 0;
    int width = screenWidth;
    if (screenWidth > contentWidth)
    {
        x0 = (screenWidth - contentWidth) / 2;
        width = contentWidth;
    }
    messageLabel.setBounds(x0, verticalOffset + 20, width, 90);
    addressChoice.setBounds(x0 + 50, verticalOffset + 130, width - 100, 25);
}

VNetworkInterfaceSelectionDialog& VNetworkInterfaceSelectionDialog::getInstance()
{
    return vholder().VgetOrCreate(
        [] { return std::unique_ptr<VNetworkInterfaceSelectionDialog>(new VNetworkInterfaceSelectionDialog()); });
}

void VNetworkInterfaceSelectionDialog::deleteInstance() { vholder().VdeleteInstance(); }

VNetworkInterfaceSelectionDialog::VNetworkInterfaceSelectionDialog() : VConsoleScreenDialog(0, 1)
{
    backgroundColour = VConsoleDialogColours::windowBackground;
    setSize(460, 250);
}

void VNetworkInterfaceSelectionDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton && screen != nullptr)
        VdeliverResult(screen->VgetSelectedId());
}

void VNetworkInterfaceSelectionDialog::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
}

void VNetworkInterfaceSelectionDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    scrollWindow->setSize(w, h - 50);
    screen->setBounds(0, 0, w, screen->getHeight());
    screen->VupdateContentHeight();
    screen->resized();
    okButton.setBounds((w - 70) / 2, h - 40, 70, 30);
}
