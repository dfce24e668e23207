#include "ui/editors/VDeviceGUIComponent.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "devices/VBaseDevice.h"
#include "identities/VDeviceID.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "ui/kit/VGUIComponentListener.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VOwnedFileChooser.h"
#include "ui/kit/VSharedGUIResources.h"

namespace
{
constexpr int32_t vcopyTextID = 87;
constexpr int32_t vdeleteTextID = 89;
constexpr int32_t vmoveToTopTextID = 438;
constexpr int32_t vmoveToBackTextID = 439;
constexpr int32_t vnoDeviceTextID = 255;
constexpr int32_t vmapPhysicalDeviceTextID = 246;
constexpr int32_t vmacLabelTextID = 835;       // "Mac : "
constexpr int32_t vnotMappedTextID = 836;      // "Not Mapped"
constexpr int32_t vcontrolIPLabelTextID = 837; // "Control IP : "
constexpr int32_t vnotDefinedTextID = 838;     // "Not Defined"

constexpr int32_t vcopyItemID = 31;
constexpr int32_t vdeleteItemID = 30;
constexpr int32_t vmoveToTopItemID = 32;
constexpr int32_t vmoveToBackItemID = 33;

constexpr int32_t vstatusLineHeight = 15;
constexpr int32_t vstatusLinePitch = 10;
constexpr int32_t vlostMarkThickness = 3;
constexpr float vstatusFontHeight = 10.0f;

/** "name <MAC>" of a discovered device, from its identity (empty parts without one). */
juce::String vcandidateText(const VDiscoveredDevice& device)
{
    const auto* identity = device.VgetDeviceIDRecord();
    const auto name = identity != nullptr ? identity->VgetName() : juce::String();
    const auto mac = identity != nullptr ? vmacToText(identity->VgetMAC()) : juce::String();
    return name + " <" + mac + ">";
}
} // namespace

VDeviceStatusLines vdeviceStatusLines(const VBaseDevice& device, bool initialised)
{
    VDeviceStatusLines lines;
    if (device.VsupportConfigMapping())
    {
        lines.macSet = initialised && device.VisMapped();
        lines.shaded = ! lines.macSet;
        lines.macLine = vgetText(vmacLabelTextID)
                        + (lines.macSet ? vmacToText(device.VgetMappedDeviceMAC()) : vgetText(vnotMappedTextID));
    }
    if (device.VsupportControlMapping())
    {
        lines.controlIPSet = device.VhasMappedControlIP();
        lines.controlIPLine = vgetText(vcontrolIPLabelTextID)
                              + (lines.controlIPSet ? device.VgetMappedControlIP() : vgetText(vnotDefinedTextID));
    }
    return lines;
}

VDeviceGUIComponent::VDeviceGUIComponent(VComponent* modelToShow) : VGUICardConnectivityComponent(modelToShow)
{
    VsetSizeHint(baseMinimumWidth, baseMinimumHeight);
    VsetMinimumSize(baseMinimumWidth, baseMinimumHeight);
    VsetMaximumSize(maximumWidth, maximumHeight);
}

VDeviceGUIComponent::~VDeviceGUIComponent() = default;

VBaseDevice* VDeviceGUIComponent::VgetDevice() const noexcept
{
    return dynamic_cast<VBaseDevice*>(VgetDataModel());
}

void VDeviceGUIComponent::vupdateMappingMargin()
{
    if (const auto* device = VgetDevice())
        VsetExtraHeight(device->VsupportConfigMapping() && device->VsupportControlMapping() ? mappingMargin : 0);
}

void VDeviceGUIComponent::VobjectInitialize()
{
    vupdateMappingMargin();
    VGUICardConnectivityComponent::VobjectInitialize();
    if (VgetShowIcon())
        if (const auto* device = VgetDevice())
            if (const auto image = VSharedGUIResources::VgetResourceImage(device->VgetDeviceIconName()); image.isValid())
                VsetIcon(image);
    vapplyColours();
    initialised = true;
}

void VDeviceGUIComponent::VobtainDataFromModel()
{
    if (VgetDevice() != nullptr)
        vupdateMappingMargin();
    VGUICardConnectivityComponent::VobtainDataFromModel();
    vapplyColours(); // the block's own colours, not the model's
}

void VDeviceGUIComponent::vapplyColours()
{
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    VsetBorderColour(juce::Colour(0xFF000000));
    VsetFillColour(palette.projectDeviceBlock);
    VsetPinLabelColour(palette.deviceBlockPinLabel);
}

void VDeviceGUIComponent::paint(juce::Graphics& g)
{
    const auto* device = VgetDevice();
    if (VisMoving() || device == nullptr)
    {
        VGUICardConnectivityComponent::paint(g);
        return;
    }
    const auto lines = vdeviceStatusLines(*device, initialised);
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    const auto fill = VgetFillColour();
    if (lines.shaded)
        VsetFillColour(palette.unmappedDeviceBlock); // for this paint only
    VGUICardConnectivityComponent::paint(g);
    VsetFillColour(fill);

    // The lines stay at the least caption size whatever the font size: they are one pitch (10 px) apart, which
    // the block's mapping margin is made for. Their colour tells the state (brown: missing), so the caption rule
    // is given no background to trade it for black.
    auto lineTop = getHeight() - vstatusLineHeight;
    const auto drawLine = [&](const juce::String& text, bool set) {
        VLookAndFeel::VdrawCaption(g, text, { 0, lineTop, getWidth(), vstatusLineHeight }, juce::Justification::centred,
                                   juce::Font(vstatusFontHeight),
                                   set ? palette.deviceStatusSet : palette.deviceStatusMissing,
                                   juce::Colours::transparentBlack);
        lineTop -= vstatusLinePitch;
    };
    if (lines.macLine.isNotEmpty())
        drawLine(lines.macLine, lines.macSet);
    if (lines.controlIPLine.isNotEmpty())
        drawLine(lines.controlIPLine, lines.controlIPSet);
    if (lostMark)
    {
        g.setColour(palette.lostDeviceMark);
        g.drawRect(getLocalBounds(), vlostMarkThickness);
    }
}

void VDeviceGUIComponent::VsetLostMark(bool lost)
{
    if (lost == lostMark)
        return;
    lostMark = lost;
    repaint();
}

bool VDeviceGUIComponent::VaddPopupItems(juce::PopupMenu& menu)
{
    if (VgetDisplayMode() == 1 || ! VisEditable())
        return true;
    menu.addItem(vcopyItemID, vgetText(vcopyTextID), true);
    menu.addItem(vdeleteItemID, vgetText(vdeleteTextID), true);
    menu.addSeparator();
    menu.addItem(vmoveToTopItemID, vgetText(vmoveToTopTextID), true);
    menu.addItem(vmoveToBackItemID, vgetText(vmoveToBackTextID), true);
    return true;
}

void VDeviceGUIComponent::VperformPopupAction(int32_t itemId)
{
    switch (itemId)
    {
    case vdeleteItemID:
        VcallListeners([](VGUIComponentListener& listener) { listener.VdeleteSelection(); });
        break;
    case vcopyItemID:
        VcallListeners([](VGUIComponentListener& listener) { listener.VcopySelection(); });
        break;
    case vmoveToTopItemID:
        VcallListeners([](VGUIComponentListener& listener) { listener.VmoveSelectionToTop(); });
        break;
    case vmoveToBackItemID:
        VcallListeners([](VGUIComponentListener& listener) { listener.VmoveSelectionToBack(); });
        break;
    default:
        VGUICardConnectivityComponent::VperformPopupAction(itemId);
        break;
    }
}

void VDeviceGUIComponent::VaddCandidateItems(juce::PopupMenu& menu) const
{
    if (candidates.isEmpty())
    {
        menu.addItem(noDeviceItemID, vgetText(vnoDeviceTextID), false);
        return;
    }
    const auto* device = VgetDevice();
    const auto mappedID = device != nullptr ? device->VgetMappedDeviceID() : 0;
    auto& manager = VPhysicalDeviceManager::VgetInstance();
    for (int32_t index = 0; index < candidates.size(); ++index)
        if (const auto* found = manager.VgetDevice(candidates[index]))
            menu.addItem(firstCandidateItemID + index, vcandidateText(*found), true, candidates[index] == mappedID);
}

void VDeviceGUIComponent::VaddModelNameMappingMenu(juce::PopupMenu& menu)
{
    const auto* device = VgetDevice();
    if (device == nullptr || ! device->VsupportConfigMapping())
        return;
    candidates.clear();
    VPhysicalDeviceManager::VgetInstance().VfindDevicesByModelName(device->VgetPhysicalModelName(), candidates);
    juce::PopupMenu mapping;
    VaddCandidateItems(mapping);
    menu.addSubMenu(vgetText(vmapPhysicalDeviceTextID), mapping);
    menu.addSeparator();
}

void VDeviceGUIComponent::VperformMappingAction(int32_t itemId, const char* className)
{
    auto* device = VgetDevice();
    if (device == nullptr)
        return;
    if (itemId == noDeviceItemID)
    {
        VDEBUG_LOG(info, juce::String(className) + "->VperformPopupAction ID pressed : " + juce::String(itemId));
        return;
    }
    const auto index = itemId - firstCandidateItemID;
    if (index < 0 || index >= candidates.size())
    {
        VDEBUG_LOG(error, juce::String(className) + "->VperformPopupAction Unable to map device : "
                              + juce::String(itemId));
        return;
    }
    const auto candidate = candidates[index];
    if (candidate == device->VgetMappedDeviceID())
        device->VunmapPhysicalDevice();
    else
        device->VmapToPhysicalDevice(candidate);
    repaint();
}

void VDeviceGUIComponent::VchooseFile(const juce::String& title, const juce::String& pattern, bool saving,
                                      std::function<void(const juce::File&)> chosen)
{
    vlaunchOwnedFileChooser(*this, chooser, title, pattern, saving, std::move(chosen));
}
