#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

/** The items of the network-view cards' popup menus. 5 and 6 are not used. */
enum VNetworkCardPopupItem : int32_t
{
    loginItem = 1,
    logoutItem = 2,
    deviceSetupItem = 3,
    firmwareUpgradeItem = 4,
    muteDeviceItem = 7,
    unmuteDeviceItem = 8,
    flashFrontPanelItem = 9,
    stopFlashingItem = 10,
    exportDesignItem = 11,
    clearUserDataItem = 12,
    remoteResetItem = 13,
    removeFromConsoleItem = 14
};

/** Which menu a card offers: the family of the card together with what its device is. */
enum class VNetworkCardMenuKind
{
    removalOnly,     // a device without a family, the current-line DSP device, a control card over another device
    setupFirst,      // Dante devices, serial bridges, a processor-family card over a device of another family
    processorFamily, // panels, site managers, a processor whose device is no DSP processor
    dspProcessor,    // a DSP processor: its design can be exported
    controlDevice    // the current line's control devices: no firmware upgrade from here
};

/** What a menu reads of its device at the moment of the right click. Each flag is false when the device has no
    proxy, no processor-family proxy or no definition. */
struct VNetworkCardMenuState
{
    bool online = false;
    bool ready = false;
    bool passwordProtected = false;
    bool loggedIn = false;
    bool muted = false;
    bool flashing = false;
    bool supportMute = false;
    bool supportFlash = false;
    bool supportClearAllUserData = false;
    bool supportFirmwareUpgrade = false;
    bool supportRemoteReset = false;
};

/** One line of a card's menu: an item, enabled or not, or a separator (item 0). */
struct VNetworkCardMenuEntry
{
    int32_t itemId = 0;
    bool enabled = false;

    bool operator==(const VNetworkCardMenuEntry& other) const noexcept
    {
        return itemId == other.itemId && enabled == other.enabled;
    }
};

/** The lines of a card's menu, in order, for the kind of card and the device's state. */
std::vector<VNetworkCardMenuEntry> vnetworkCardMenu(VNetworkCardMenuKind kind, const VNetworkCardMenuState& state);

/** The item's text in the current language; empty for an id that is no item. */
juce::String vnetworkCardItemText(int32_t itemId);

/** Adds the lines to the menu, with their texts; no item is ticked. */
void vfillNetworkCardMenu(juce::PopupMenu& menu, const std::vector<VNetworkCardMenuEntry>& entries);
