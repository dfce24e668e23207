#include "ui/views/VNetworkCardPopupItem.h"

#include "core/text/VLocalisedText.h"

namespace
{
constexpr VNetworkCardMenuEntry separator {};

struct VItemText
{
    int32_t itemId;
    int32_t textId;
};
constexpr VItemText itemTexts[] = {
    { loginItem, 27 },          { logoutItem, 28 },        { deviceSetupItem, 29 },   { firmwareUpgradeItem, 30 },
    { muteDeviceItem, 31 },     { unmuteDeviceItem, 32 },  { flashFrontPanelItem, 33 }, { stopFlashingItem, 34 },
    { exportDesignItem, 250 },  { clearUserDataItem, 36 }, { remoteResetItem, 37 },   { removeFromConsoleItem, 38 },
};

void vaddRemoval(std::vector<VNetworkCardMenuEntry>& entries, const VNetworkCardMenuState& state)
{
    // An online device is never removed from here: the base offers nothing then.
    if (! state.online)
    {
        entries.push_back(separator);
        entries.push_back({ removeFromConsoleItem, true });
    }
}

void vaddProcessorFamily(std::vector<VNetworkCardMenuEntry>& entries, const VNetworkCardMenuState& state,
                         bool upgradeOffered)
{
    const bool on = state.online;
    if (state.passwordProtected)
    {
        entries.push_back({ loginItem, on && ! state.loggedIn });
        entries.push_back({ logoutItem, on && state.loggedIn });
        entries.push_back(separator);
    }
    entries.push_back({ deviceSetupItem, true });
    entries.push_back(separator);
    if (state.supportMute)
    {
        entries.push_back({ muteDeviceItem, on && ! state.muted });
        entries.push_back({ unmuteDeviceItem, on && state.muted });
        entries.push_back(separator);
    }
    if (state.supportFlash)
    {
        entries.push_back({ flashFrontPanelItem, on && ! state.flashing });
        entries.push_back({ stopFlashingItem, on && state.flashing });
        entries.push_back(separator);
    }
    if (state.supportClearAllUserData)
        entries.push_back({ clearUserDataItem, on });
    if (state.supportFirmwareUpgrade)
        entries.push_back({ firmwareUpgradeItem, on && upgradeOffered });
    if (state.supportClearAllUserData || state.supportFirmwareUpgrade)
        entries.push_back(separator);
    if (state.supportRemoteReset)
    {
        entries.push_back({ remoteResetItem, on });
        entries.push_back(separator);
    }
    vaddRemoval(entries, state);
}
} // namespace

std::vector<VNetworkCardMenuEntry> vnetworkCardMenu(VNetworkCardMenuKind kind, const VNetworkCardMenuState& state)
{
    std::vector<VNetworkCardMenuEntry> entries;
    switch (kind)
    {
        case VNetworkCardMenuKind::removalOnly:
            vaddRemoval(entries, state);
            break;
        case VNetworkCardMenuKind::setupFirst:
            entries.push_back({ deviceSetupItem, true });
            entries.push_back(separator);
            vaddRemoval(entries, state);
            break;
        case VNetworkCardMenuKind::processorFamily:
            vaddProcessorFamily(entries, state, true);
            break;
        case VNetworkCardMenuKind::dspProcessor:
            entries.push_back({ exportDesignItem, state.online && state.ready });
            entries.push_back(separator);
            vaddProcessorFamily(entries, state, true);
            break;
        case VNetworkCardMenuKind::controlDevice:
            vaddProcessorFamily(entries, state, false);
            break;
    }
    return entries;
}

juce::String vnetworkCardItemText(int32_t itemId)
{
    for (const auto& item : itemTexts)
        if (item.itemId == itemId)
            return vgetText(item.textId);
    return {};
}

void vfillNetworkCardMenu(juce::PopupMenu& menu, const std::vector<VNetworkCardMenuEntry>& entries)
{
    for (const auto& entry : entries)
    {
        if (entry.itemId == 0)
            menu.addSeparator();
        else
            menu.addItem(entry.itemId, vnetworkCardItemText(entry.itemId), entry.enabled, false);
    }
}
