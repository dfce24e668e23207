#include "ui/views/VNVDeviceGUIComponent.h"

#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "identities/VDeviceID.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VDeviceProxy.h"
#include "proxy/VPhysicalDevice.h"
#include "ui/kit/VDrawingDetail.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VNetworkViewGeometry.h"

namespace
{
constexpr float cornerSize = 5.0f;
constexpr int32_t onBadgeWidth = 30;
constexpr int32_t notReadyBadgeWidth = 55;

// Between the label column and the values.
constexpr int32_t valueGap = 8;

// The identity lines: label text ids in order MAC, IP, model, manufacturer, version.
constexpr int32_t lineLabelIds[] = { 21, 22, 23, 24, 381 };
constexpr int32_t onText = 25;
constexpr int32_t offText = 26;
constexpr int32_t notReadyText = 277;
constexpr int32_t dhcpText = 778;    // "(DHCP)"
constexpr int32_t fixedIPText = 779; // "(FIXED IP)"
constexpr int32_t unknownText = 60;  // "Unknown"

const juce::Colour labelColour { 0xFFD3D3D3 };
const juce::Colour onlineBadge { 0xFF008000 };
const juce::Colour offlineBadge { 0xFFFF0000 };
const juce::Colour notReadyBadge { 0xFFFFFF00 };
const juce::Colour flashingText { 0xFF00FF00 };

constexpr uint16_t busyBit = 1u << 0;
constexpr uint16_t flashingBit = 1u << 1;
constexpr uint16_t muteBit = 1u << 2;
constexpr uint16_t overheatBit = 1u << 3;
constexpr uint16_t inProgressBit = 1u << 0;

VNVDeviceGUIComponent::SetupOpener& vsetupOpener()
{
    static VNVDeviceGUIComponent::SetupOpener opener;
    return opener;
}

const VSharedImage& vshared(VSharedImageId id)
{
    return VSharedGUIResources::VgetInstance().VgetImage(id);
}

/** Makes the overlay once; shows it as a child while the flag is set and takes it out of the children (kept)
    while it is clear. */
template <typename Overlay, typename Make>
void vshowOverlay(juce::Component& card, std::unique_ptr<Overlay>& overlay, bool shown, Make&& make)
{
    if (shown)
    {
        if (overlay == nullptr)
            overlay = make();
        if (overlay->getParentComponent() != &card)
            card.addAndMakeVisible(*overlay);
    }
    else if (overlay != nullptr && overlay->getParentComponent() == &card)
    {
        card.removeChildComponent(overlay.get());
    }
}

std::unique_ptr<juce::ImageComponent> vmakeImage(VSharedImageId id)
{
    auto image = std::make_unique<juce::ImageComponent>();
    image->setImage(vshared(id).image);
    image->setInterceptsMouseClicks(false, false);
    return image;
}
} // namespace

VNVDeviceGUIComponent::VNVDeviceGUIComponent(VComponent* modelToShow)
    : VGUINamedComponent(modelToShow), cardColour(VSharedGUIResources::VgetInstance().VgetPalette().networkCard)
{
    VsetCaptionMode(1);
    // The card's face, named for the kit, which draws the texts of the widgets on it against it (a disabled
    // button's caption is greyed no further than the contrast floor allows).
    setColour(juce::ResizableWindow::backgroundColourId, cardColour);
    if (auto* device = VgetPhysicalDevice())
    {
        device->VaddPhysicalDeviceStatusListener(this);
        deviceIcon = VSharedGUIResources::VgetResourceImage(device->VgetDeviceIconName());
        deviceIconWidth = deviceIcon.getWidth();
        deviceIconHeight = deviceIcon.getHeight();
    }
    vreadTexts();
}

VNVDeviceGUIComponent::~VNVDeviceGUIComponent()
{
    if (auto* device = VgetPhysicalDevice())
        device->VremovePhysicalDeviceStatusListener(this);
    if (progressBar != nullptr)
        removeChildComponent(progressBar.get()); // before the value it reads goes
}

void VNVDeviceGUIComponent::VobjectInitialize()
{
    VGUINamedComponent::VobjectInitialize();
    VholdBoundsInView();
    // Only the selection frame of the box is drawn: the card paints its own body.
    VsetFillColour(juce::Colours::transparentBlack);
    VsetBorderColour(juce::Colours::transparentBlack);
    statusFlags = 0;
    progressState = 0;
}

void VNVDeviceGUIComponent::VaddNVDeviceGUIComponentListener(VNVDeviceGUIComponentListener* listener)
{
    if (listener != nullptr)
        cardListeners.add(listener);
}

void VNVDeviceGUIComponent::VremoveNVDeviceGUIComponentListener(VNVDeviceGUIComponentListener* listener)
{
    cardListeners.remove(listener);
}

VPhysicalDevice* VNVDeviceGUIComponent::VgetPhysicalDevice() const noexcept
{
    return dynamic_cast<VPhysicalDevice*>(VgetDataModel());
}

int64_t VNVDeviceGUIComponent::VgetDeviceID() const
{
    auto* device = VgetPhysicalDevice();
    return device != nullptr && device->VgetPrimaryProxy() != nullptr ? device->VgetDeviceID() : 0;
}

bool VNVDeviceGUIComponent::VisDeviceOnline() const
{
    auto* device = VgetPhysicalDevice();
    return device != nullptr && device->VgetPrimaryProxy() != nullptr && device->VisProxyOnline();
}

void VNVDeviceGUIComponent::VsetSetupOpener(SetupOpener opener)
{
    vsetupOpener() = std::move(opener);
}

bool VNVDeviceGUIComponent::VopenSetup(SetupKind kind)
{
    auto* device = VgetPhysicalDevice();
    if (device == nullptr || ! vsetupOpener())
        return false;
    vsetupOpener()(*device, kind);
    return true;
}

VNetworkCardMenuKind VNVDeviceGUIComponent::VgetMenuKind() const
{
    return VNetworkCardMenuKind::removalOnly;
}

VNetworkCardMenuState VNVDeviceGUIComponent::VgetMenuState() const
{
    VNetworkCardMenuState state;
    state.online = VisDeviceOnline();
    auto* device = dynamic_cast<VCastorinPhysicalDevice*>(VgetPhysicalDevice());
    if (device == nullptr || device->VgetCastorinProxy() == nullptr)
        return state;
    state.ready = device->VisDeviceReady();
    state.passwordProtected = device->VisPasswordProtected();
    state.loggedIn = device->VisLoggedIn();
    const auto statusBits = device->VgetDeviceStatusFlags();
    state.muted = (statusBits & muteBit) != 0;
    state.flashing = (statusBits & flashingBit) != 0;
    if (device->VgetDeviceDefinition() != nullptr)
    {
        state.supportMute = device->VsupportMute();
        state.supportFlash = device->VsupportFlash();
        state.supportClearAllUserData = device->VsupportClearAllUserData();
        state.supportFirmwareUpgrade = device->VsupportFirmwareUpgrade();
        state.supportRemoteReset = device->VsupportRemoteReset();
    }
    return state;
}

bool VNVDeviceGUIComponent::VaddPopupItems(juce::PopupMenu& menu)
{
    vfillNetworkCardMenu(menu, vnetworkCardMenu(VgetMenuKind(), VgetMenuState()));
    return true;
}

void VNVDeviceGUIComponent::VperformPopupAction(int32_t itemId)
{
    if (itemId == removeDeviceItem)
    {
        VcallCardListeners([this](VNVDeviceGUIComponentListener& l) { l.VremoveDevice(this); });
        return;
    }
    VGUINamedComponent::VperformPopupAction(itemId);
}

void VNVDeviceGUIComponent::VobtainDataFromModel()
{
    if (auto* device = VgetPhysicalDevice())
    {
        VupdateStatusFlags(device->VgetDeviceStatusFlags());
        VupdateProgressState(vprogressStateOf(*device));
        vreadProgress();
    }
    vreadTexts();
    VGUINamedComponent::VobtainDataFromModel();
}

void VNVDeviceGUIComponent::VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice*, bool)
{
    vreadTexts();
    repaint();
}

void VNVDeviceGUIComponent::VphysicalDeviceReadyStatusChanged(VDiscoveredDevice*, bool)
{
    vreadTexts();
    repaint();
}

void VNVDeviceGUIComponent::VphysicalDeviceDanteProxyChanged(VDiscoveredDevice*)
{
    vreadTexts();
    repaint();
}

void VNVDeviceGUIComponent::VphysicalDeviceStatusFlagsChanged(VDiscoveredDevice*)
{
    if (auto* device = VgetPhysicalDevice())
        VupdateStatusFlags(device->VgetDeviceStatusFlags());
}

void VNVDeviceGUIComponent::VphysicalDeviceProgressChanged(VDiscoveredDevice*)
{
    if (auto* device = VgetPhysicalDevice())
    {
        VupdateProgressState(vprogressStateOf(*device));
        vreadProgress();
    }
    repaint();
}

void VNVDeviceGUIComponent::VphysicalDeviceNetworkTestChanged(VDiscoveredDevice*)
{
    vreadTexts();
    repaint();
}

void VNVDeviceGUIComponent::VphysicalDeviceDeleted(VDiscoveredDevice*)
{
    // The display removes the card first; a card left behind only stops reading the device.
    VcomponentDestroyed(VgetDataModel());
}

void VNVDeviceGUIComponent::VupdateStatusFlags(uint16_t newFlags)
{
    if (newFlags == statusFlags)
        return;
    statusFlags = newFlags;
    vshowOverlay(*this, busyImage, (newFlags & busyBit) != 0, [] { return vmakeImage(VSharedImageId::pleaseWait); });
    vshowOverlay(*this, muteImage, (newFlags & muteBit) != 0, [] { return vmakeImage(VSharedImageId::muteIcon); });
    vshowOverlay(*this, flashingLabel, (newFlags & flashingBit) != 0, [] {
        auto label = std::make_unique<juce::Label>(juce::String(), juce::String());
        label->setInterceptsMouseClicks(false, false); // clicks go to the card
        label->setFont(juce::Font(VFontHeight18()));
        label->setText(vgetText(675), juce::dontSendNotification);
        label->setJustificationType(juce::Justification::centred);
        label->setColour(juce::Label::textColourId, flashingText);
        label->setColour(juce::Label::backgroundColourId, juce::Colours::black.withAlpha(0.5f));
        return label;
    });
    vshowOverlay(*this, overheatImage, (newFlags & overheatBit) != 0,
                 [] { return vmakeImage(VSharedImageId::overheatIcon); });
    resized();
}

void VNVDeviceGUIComponent::VupdateProgressState(uint16_t state)
{
    if (state == progressState)
        return;
    progressState = state;
    auto* device = VgetPhysicalDevice();
    const bool shown = (state & inProgressBit) != 0 && device != nullptr && device->VgetPrimaryProxy() != nullptr;
    if (shown)
        vreadProgress();
    vshowOverlay(*this, progressBar, shown, [this] { return std::make_unique<juce::ProgressBar>(progressValue); });
    if (shown && progressText.isNotEmpty())
        progressBar->setTextToDisplay(progressText);
    resized();
}

uint16_t VNVDeviceGUIComponent::vprogressStateOf(const VPhysicalDevice& device)
{
    return device.VisProgressActive() ? inProgressBit : 0;
}

void VNVDeviceGUIComponent::vreadProgress()
{
    auto* device = VgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->VgetPrimaryProxy() : nullptr;
    if (proxy == nullptr)
        return;
    {
        // The record is rewritten by reports on the services' threads: copy under its lock.
        const juce::ScopedLock lock(proxy->VgetRecordLock());
        if (const auto* identity = proxy->VgetDeviceIdentity())
        {
            progressValue = identity->VgetProgressValue();
            progressText = identity->VgetProgressText();
        }
    }
    if (progressBar != nullptr && progressText.isNotEmpty())
        progressBar->setTextToDisplay(progressText);
}

const juce::String& VNVDeviceGUIComponent::VgetIdentityValue(int32_t line) const noexcept
{
    const juce::String* values[] = { &macText, &ipText, &modelText, &manufacturerText, &versionText };
    return *values[static_cast<size_t>(juce::jlimit(0, 4, line))];
}

void VNVDeviceGUIComponent::vreadTexts()
{
    auto* device = VgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->VgetPrimaryProxy() : nullptr;
    if (device == nullptr)
        return;
    if (proxy != nullptr)
    {
        ipText = vipToText(device->VgetDeviceIP()) + " " + vgetText(device->VisDeviceDHCP() ? dhcpText : fixedIPText);
        macText = vmacToText(device->VgetDeviceMAC());
        modelText = device->VgetDeviceModelName();
        online = device->VisProxyOnline();
        ready = device->VisDeviceReady();
    }
    else
    {
        ipText = " " + vgetText(fixedIPText);
        macText = modelText = {};
        online = ready = false;
    }
    // The badges fit their texts in the current language and font size, measured here rather than in paint; so
    // does the column of the identity labels.
    const juce::Font lineFont(VFontHeight15());
    widestLineLabel = 0.0f;
    for (const auto id : lineLabelIds)
        widestLineLabel = std::max(widestLineLabel, lineFont.getStringWidthFloat(vgetText(id)));
    onOffText = vgetText(online ? onText : offText);
    onOffWidth = vnetworkViewBadgeWidth(lineFont.getStringWidthFloat(onOffText), onBadgeWidth);
    notReadyLabel = vgetText(notReadyText);
    notReadyWidth = vnetworkViewBadgeWidth(juce::Font(VFontHeight12()).getStringWidthFloat(notReadyLabel),
                                           notReadyBadgeWidth);
    manufacturerText = device->VgetManufacturerName();
    if (manufacturerText == VPhysicalDevice::unknownManufacturer)
        manufacturerText = vgetText(unknownText);
    versionText = device->VgetDeviceVersionText();
    dante = device->VhasDanteProxy() || dynamic_cast<VDantePhysicalDevice*>(device) != nullptr;
}

void VNVDeviceGUIComponent::paint(juce::Graphics& g)
{
    VGUINamedComponent::paint(g); // selection frame and caption; captionTop is below the caption now
    if (VgetPhysicalDevice() == nullptr)
        return;

    const int32_t w = getWidth();
    const int32_t h = getHeight();
    int32_t top = captionTop;

    g.setColour(cardColour);
    VfillRoundedBox(g, juce::Rectangle<int32_t>(3, top, w - 6, h - top - 2).toFloat(), cornerSize);

    if (deviceIcon.isValid())
    {
        g.drawImageAt(deviceIcon, (w - deviceIconWidth - 6) / 2, top + 3);
        if (dante)
        {
            const auto& mark = vshared(VSharedImageId::danteIcon);
            if (mark.image.isValid())
                g.drawImageAt(mark.image, w - 20 - 3, top + 3);
        }
        top += deviceIconHeight + 6;
    }

    const juce::String* values[] = { &macText, &ipText, &modelText, &manufacturerText, &versionText };
    // The lines end above the bottom row (the DSP processor's "Open Device" button, the status icons), with a
    // small gap before the icons.
    const int32_t statusRowTop = vnetworkViewCardOverlays(w, h, false, VFontHeight15()).mute.getY();
    const auto lines = vnetworkViewIdentityLines(VFontHeight15(), top, std::min(h - 32, statusRowTop - 2));
    const int32_t lineHeight = lines.pitch;
    const juce::Font lineFont(lines.fontHeight);
    const int32_t labelColumn = vnetworkViewLabelColumnWidth(widestLineLabel, w);
    const int32_t valueLeft = labelColumn + valueGap;
    for (size_t line = 0; line < std::size(lineLabelIds); ++line)
    {
        const int32_t lineY = top + static_cast<int32_t>(line) * lineHeight;
        VLookAndFeel::VdrawCaption(g, vgetText(lineLabelIds[line]), { 3, lineY, labelColumn, lineHeight },
                                   juce::Justification::centredRight, lineFont, labelColour, cardColour);
        g.setColour(juce::Colours::white);
        g.setFont(lineFont);
        g.drawText(*values[line], valueLeft, lineY, w - valueLeft - 3, lineHeight, juce::Justification::centredLeft,
                   true);
    }
    top += static_cast<int32_t>(std::size(lineLabelIds)) * lineHeight;

    g.setColour(online ? onlineBadge : offlineBadge);
    VfillRoundedBox(g, juce::Rectangle<int32_t>(5, 3, onOffWidth, 13).toFloat(), cornerSize);
    g.setColour(juce::Colours::white);
    g.drawText(onOffText, 6, 3, onOffWidth - 4, 13, juce::Justification::centred, false);

    if (online && ! ready)
    {
        g.setColour(notReadyBadge);
        // As wide as its text, but never over the device's icon: there the text is narrowed to fit.
        const int32_t iconLeft = deviceIcon.isValid() ? (w - deviceIconWidth - 6) / 2 : w;
        const int32_t badgeWidth = std::min(notReadyWidth, std::max(notReadyBadgeWidth, iconLeft - 5 - 2));
        VfillRoundedBox(g, juce::Rectangle<int32_t>(5, 19, badgeWidth, 13).toFloat(), cornerSize);
        VLookAndFeel::VdrawCaption(g, notReadyLabel, { 6, 19, badgeWidth - 2, 13 }, juce::Justification::centred,
                                   juce::Font(VFontHeight12()), juce::Colours::black, notReadyBadge);
    }
    contentTop = top;
}

void VNVDeviceGUIComponent::resized()
{
    VGUINamedComponent::resized();
    const bool muteShown = muteImage != nullptr && muteImage->getParentComponent() == this;
    const auto bounds = vnetworkViewCardOverlays(getWidth(), getHeight(), muteShown, VFontHeight15());
    auto place = [this](juce::Component* overlay, juce::Rectangle<int32_t> area) {
        if (overlay != nullptr && overlay->getParentComponent() == this)
            overlay->setBounds(area);
    };
    place(flashingLabel.get(), bounds.flashing);
    place(busyImage.get(), bounds.busy);
    place(muteImage.get(), bounds.mute);
    place(overheatImage.get(), bounds.overheat);
    place(progressBar.get(), bounds.progress);
}
