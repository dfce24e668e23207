#include "ui/views/VNVCastorinDeviceGUIComponent.h"

#include "boxes/VMessageBoxes.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VOwnedFileChooser.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VNetworkViewGeometry.h"

namespace
{
constexpr int32_t markSize = 30;
constexpr int32_t markMargin = 5;
constexpr int32_t upgradeText = 624;
constexpr int32_t firmwareAccepted = 2;
constexpr int32_t firmwareWarning = 1;

// Texts of the popup's questions and notices (message ids).
constexpr int32_t passwordTitleText = 223; // user-interface text
constexpr int32_t enterPasswordMessage = 40;
constexpr int32_t invalidPasswordMessage = 47;
constexpr int32_t logoutQuestion = 62;
constexpr int32_t upgradeWarning = 207;
constexpr int32_t activateOnTouchPanelMessage = 209;
constexpr int32_t selectFirmwareMessage = 215;
constexpr int32_t clearUserDataQuestion = 73;
constexpr int32_t remoteResetQuestion = 31;
constexpr int32_t muteQuestion = 32;
constexpr int32_t unmuteQuestion = 33;
constexpr int32_t flashQuestion = 34;
constexpr int32_t stopFlashingQuestion = 35;
constexpr int32_t proceedQuestion = 36;

// Firmware types as the device reports them.
constexpr int32_t firmwareNone = 0;
constexpr int32_t firmwareImage = 1;
constexpr int32_t firmwareArchive = 2;
constexpr int32_t firmwareTouchArchive = 3;

constexpr const char* className = "VNVCastorinDeviceGUIComponent";

VCastorinPhysicalDevice* vcastorinOf(VNVDeviceGUIComponent& card)
{
    return dynamic_cast<VCastorinPhysicalDevice*>(card.VgetPhysicalDevice());
}

/** "Will ... device: " + the device's name + "\nDo you want to proceed?", asked with Ok and Cancel. */
bool vconfirm(int32_t questionId, const VCastorinPhysicalDevice& device)
{
    return vshowOkCancelBox(vgetMessage(questionId) + device.VgetDeviceName() + vgetMessage(proceedQuestion));
}

void vlogPressed(const char* cardClass, int32_t itemId)
{
    VDEBUG_LOG(info, juce::String(cardClass) + "->VperformPopupAction ID pressed : " + juce::String(itemId));
}
} // namespace

VNVCastorinDeviceGUIComponent::VNVCastorinDeviceGUIComponent(VComponent* modelToShow)
    : VNVDeviceGUIComponent(modelToShow)
{
}

namespace
{
/** Reads one firmware file and hands it to the card that asked, on the message thread, while the card exists.
    Told to exit, it leaves between two chunks of the file and hands nothing over. */
class VFirmwareFileReader final : public juce::Thread
{
public:
    VFirmwareFileReader(int32_t firmwareType, const juce::File& firmwareFile,
                        std::function<void(VCastorinFirmware::Ptr, bool, const juce::String&)> whenRead)
        : juce::Thread("Firmware Read"), type(firmwareType), file(firmwareFile), done(std::move(whenRead))
    {
    }
    ~VFirmwareFileReader() override { stopThread(10000); }

private:
    void run() override
    {
        VCastorinFirmware::Ptr loaded(new VCastorinFirmware());
        juce::String refusal;
        const bool read = loaded->VloadFirmwareFile(type, file, refusal, [this] { return threadShouldExit(); });
        if (! threadShouldExit())
            juce::MessageManager::callAsync([loaded, read, refusal, done = done] { done(loaded, read, refusal); });
    }

    const int32_t type;
    const juce::File file;
    const std::function<void(VCastorinFirmware::Ptr, bool, const juce::String&)> done;
};
} // namespace

VNVCastorinDeviceGUIComponent::~VNVCastorinDeviceGUIComponent()
{
    firmwareReader.reset();
}

bool VNVCastorinDeviceGUIComponent::VisReadingFirmwareFile() const
{
    return firmwareReader != nullptr && firmwareReader->isThreadRunning();
}

void VNVCastorinDeviceGUIComponent::VobtainDataFromModel()
{
    vreadUpgrading();
    VNVDeviceGUIComponent::VobtainDataFromModel();
}

void VNVCastorinDeviceGUIComponent::VupdateDeviceControls()
{
}

VNetworkCardMenuKind VNVCastorinDeviceGUIComponent::VgetMenuKind() const
{
    return dynamic_cast<VCastorinPhysicalDevice*>(VgetPhysicalDevice()) != nullptr
               ? VNetworkCardMenuKind::processorFamily
               : VNetworkCardMenuKind::setupFirst;
}

void VNVCastorinDeviceGUIComponent::VperformPopupAction(int32_t itemId)
{
    switch (itemId)
    {
        case loginItem:
            VloginDevice(*this);
            return;
        case logoutItem:
            VlogoutDevice(*this);
            return;
        case deviceSetupItem:
            vopenDeviceSetup();
            return;
        case firmwareUpgradeItem:
            vupgradeFirmware();
            return;
        case muteDeviceItem:
        case unmuteDeviceItem:
            VconfirmDeviceMute(*this, itemId == muteDeviceItem);
            return;
        case flashFrontPanelItem:
        case stopFlashingItem:
            VconfirmFrontPanelFlashing(*this, itemId == flashFrontPanelItem);
            return;
        case exportDesignItem:
            vlogPressed(className, itemId); // the DSP processor's card exports
            return;
        case clearUserDataItem:
            VconfirmClearAllUserData(*this);
            return;
        case remoteResetItem:
            VconfirmRemoteReset(*this, className);
            return;
        default:
            VNVDeviceGUIComponent::VperformPopupAction(itemId);
            return;
    }
}

void VNVCastorinDeviceGUIComponent::VloginDevice(VNVDeviceGUIComponent& card)
{
    auto* device = vcastorinOf(card);
    if (device == nullptr)
        return;
    juce::Component::SafePointer<VNVDeviceGUIComponent> alive(&card);
    juce::String password;
    if (! vshowTextInputDialog(vgetText(passwordTitleText), vgetMessage(enterPasswordMessage), password,
                               VTextInputEntry::masked))
        return;
    // The box waited in a message loop: the card and its device may have gone meanwhile.
    if (alive == nullptr || (device = vcastorinOf(card)) == nullptr)
        return;
    if (! device->VloginDevice(password, false))
        vshowWarningBox(vgetMessage(invalidPasswordMessage));
    if (alive == nullptr)
        return;
    if (auto* family = dynamic_cast<VNVCastorinDeviceGUIComponent*>(&card))
        family->VupdateDeviceControls();
    card.repaint();
}

void VNVCastorinDeviceGUIComponent::VlogoutDevice(VNVDeviceGUIComponent& card)
{
    if (vcastorinOf(card) == nullptr)
        return;
    juce::Component::SafePointer<VNVDeviceGUIComponent> alive(&card);
    const bool confirmed = vshowOkCancelBox(vgetMessage(logoutQuestion));
    if (alive == nullptr)
        return;
    if (auto* device = vcastorinOf(card); confirmed && device != nullptr)
        device->VlogoutDevice();
    if (auto* family = dynamic_cast<VNVCastorinDeviceGUIComponent*>(&card))
        family->VupdateDeviceControls();
    card.repaint();
}

namespace
{
/** Asks the question about the card's device and, on Ok, posts to the device if the card and its device are
    still there. */
template <typename Post>
void vconfirmThenPost(VNVDeviceGUIComponent& card, int32_t questionId, Post&& post)
{
    auto* device = vcastorinOf(card);
    if (device == nullptr)
        return;
    juce::Component::SafePointer<VNVDeviceGUIComponent> alive(&card);
    if (! vconfirm(questionId, *device) || alive == nullptr)
        return;
    if ((device = vcastorinOf(card)) != nullptr)
        post(*device);
}
} // namespace

void VNVCastorinDeviceGUIComponent::VconfirmDeviceMute(VNVDeviceGUIComponent& card, bool mute)
{
    vconfirmThenPost(card, mute ? muteQuestion : unmuteQuestion,
                     [mute](VCastorinPhysicalDevice& device) { device.VsetDeviceMute(mute); });
}

void VNVCastorinDeviceGUIComponent::VconfirmFrontPanelFlashing(VNVDeviceGUIComponent& card, bool on)
{
    vconfirmThenPost(card, on ? flashQuestion : stopFlashingQuestion,
                     [on](VCastorinPhysicalDevice& device) { device.VflashFrontPanel(on); });
}

void VNVCastorinDeviceGUIComponent::VconfirmClearAllUserData(VNVDeviceGUIComponent& card)
{
    vconfirmThenPost(card, clearUserDataQuestion,
                     [](VCastorinPhysicalDevice& device) { device.VclearAllUserData(); });
}

void VNVCastorinDeviceGUIComponent::VconfirmRemoteReset(VNVDeviceGUIComponent& card, const char* cardClass)
{
    if (vcastorinOf(card) == nullptr)
        return;
    vlogPressed(cardClass, remoteResetItem);
    vconfirmThenPost(card, remoteResetQuestion,
                     [](VCastorinPhysicalDevice& device) { device.VremoteResetDevice(); });
}

void VNVCastorinDeviceGUIComponent::vopenDeviceSetup()
{
    auto* device = vcastorinOf(*this);
    if (device == nullptr)
        return;
    if (device->VhasDanteProxy())
        VopenSetup(SetupKind::deviceWithDante);
    else if (device->VisDanteSupported())
        VopenSetup(SetupKind::forceDante);
    else
        VopenSetup(SetupKind::plain);
}

void VNVCastorinDeviceGUIComponent::vupgradeFirmware()
{
    auto* device = vcastorinOf(*this);
    if (device == nullptr)
        return;
    juce::Component::SafePointer<VNVCastorinDeviceGUIComponent> alive(this);
    if (! vshowOkCancelBox(vgetMessage(upgradeWarning)) || alive == nullptr
        || (device = vcastorinOf(*this)) == nullptr)
        return;
    const int32_t type = device->VgetFirmwareType();
    juce::String pattern;
    switch (type)
    {
        case firmwareImage:
            pattern = "*.img";
            break;
        case firmwareArchive:
        case firmwareTouchArchive:
            pattern = "*.zip";
            break;
        case firmwareNone:
            VDEBUG_LOG(warning, juce::String(className) + "->VperformPopupAction FW Type NONE. Skip operation");
            return;
        default:
            VDEBUG_LOG(error, juce::String(className) + "->VperformPopupAction Unknow fw type : " + juce::String(type));
            return;
    }
    VchooseFile(vgetMessage(selectFirmwareMessage), pattern, false,
                [this, type](const juce::File& file) { vupgradeFirmwareFrom(type, file); });
}

void VNVCastorinDeviceGUIComponent::vupgradeFirmwareFrom(int32_t type, const juce::File& file)
{
    auto* device = vcastorinOf(*this);
    if (device == nullptr)
        return;
    if (! file.existsAsFile())
    {
        VDEBUG_LOG(error, juce::String(className) + "->VperformPopupAction Cannot locate firmware file: "
                              + file.getFullPathName());
        return;
    }
    // The file may be large or on a slow share: it is read on a thread of its own, and the card goes on when it
    // is in (a card deleted meanwhile hears nothing). A file chosen since replaces this one: an earlier read is
    // stopped, and its result, when it is already on its way, is dropped on arrival.
    firmwareReader.reset();
    const auto read = ++firmwareReads;
    const juce::Component::SafePointer<VNVCastorinDeviceGUIComponent> card(this);
    firmwareReader = std::make_unique<VFirmwareFileReader>(
        type, file, [card, read](VCastorinFirmware::Ptr loaded, bool wasRead, const juce::String& refusal) {
            if (card != nullptr && card->firmwareReads == read)
                card->vupgradeWithReadFirmware(loaded, wasRead, refusal);
        });
    firmwareReader->startThread();
}

void VNVCastorinDeviceGUIComponent::vupgradeWithReadFirmware(VCastorinFirmware::Ptr loaded, bool read,
                                                             const juce::String& refusal)
{
    firmwareReader.reset();
    if (! read)
    {
        vshowWarningBox(refusal);
        return;
    }
    auto* device = vcastorinOf(*this);
    if (device == nullptr || loaded == nullptr)
        return;
    const auto type = loaded->VgetType();
    juce::String error;
    if (! device->VupgradeDeviceFirmware(loaded, error))
        vshowWarningBox(error);
    else if (type == firmwareTouchArchive)
        vshowInformationMessage(vgetMessage(activateOnTouchPanelMessage));
}

void VNVCastorinDeviceGUIComponent::VchooseFile(const juce::String& title, const juce::String& pattern, bool saving,
                                                std::function<void(const juce::File&)> chosen)
{
    vlaunchOwnedFileChooser(*this, chooser, title, pattern, saving, std::move(chosen));
}

void VNVCastorinDeviceGUIComponent::VphysicalDeviceStatusFlagsChanged(VDiscoveredDevice* device)
{
    vreadUpgrading();
    VNVDeviceGUIComponent::VphysicalDeviceStatusFlagsChanged(device);
}

void VNVCastorinDeviceGUIComponent::VphysicalDeviceProgressChanged(VDiscoveredDevice* device)
{
    vreadUpgrading();
    VNVDeviceGUIComponent::VphysicalDeviceProgressChanged(device);
}

void VNVCastorinDeviceGUIComponent::vreadUpgrading()
{
    auto* device = vcastorinOf(*this);
    const bool now = device != nullptr && device->VisUpgrading();
    if (now != upgrading)
    {
        upgrading = now;
        repaint();
    }
}

void VNVCastorinDeviceGUIComponent::paint(juce::Graphics& g)
{
    VNVDeviceGUIComponent::paint(g);
    auto* device = dynamic_cast<VCastorinPhysicalDevice*>(VgetPhysicalDevice());
    if (device == nullptr)
        return;
    const int32_t w = getWidth();
    const int32_t h = getHeight();
    const auto& resources = VSharedGUIResources::VgetInstance();

    const int32_t firmware = device->VgetFirmwareState();
    int32_t markHeight = 0;
    if (firmware != firmwareAccepted)
    {
        const auto& mark = resources.VgetImage(firmware == firmwareWarning ? VSharedImageId::warningIcon
                                                                           : VSharedImageId::errorIcon);
        if (mark.image.isValid())
            g.drawImageAt(mark.image, w - markSize - markMargin, h - markSize - markMargin);
        markHeight = markSize;
    }

    if (device->VisPasswordProtected())
    {
        const auto& lock = resources.VgetImage(device->VisLoggedIn() ? VSharedImageId::unlockIcon
                                                                     : VSharedImageId::lockIcon);
        if (lock.image.isValid())
            // Beside the firmware mark, never over it.
            g.drawImageAt(lock.image, w - markSize - markMargin - (markHeight > 0 ? markSize + markMargin : 0),
                          h - markMargin - lock.height);
    }

    if (upgrading)
    {
        // In the status row, below the identity lines.
        const auto row = vnetworkViewCardOverlays(w, h, false, VFontHeight15()).flashing;
        g.setColour(juce::Colours::white.withAlpha(0.7f));
        g.fillRect(row);
        VLookAndFeel::VdrawCaption(g, vgetText(upgradeText), row, juce::Justification::centred,
                                   juce::Font(VFontHeight18()), juce::Colour(0xFFFF0000), juce::Colours::white);
    }
}
