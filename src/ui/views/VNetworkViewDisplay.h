#pragma once

#include "model/VBaseContainer.h"
#include "proxy/VPhysicalDeviceListener.h"
#include "ui/kit/VGUIComponentListener.h"
#include "ui/views/VNVDeviceGUIComponentListener.h"
#include "ui/views/VNetworkViewDisplayListener.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class VNVDeviceGUIComponent;

/** The content of the network view: one card for every device the physical-device manager knows, in rows that
    wrap at the visible width under a caption line. It keeps the cards' selection (one card, or several with
    ctrl), tells its listeners when the selection changes and when a DSP card asks to open its design, and
    removes offline devices from the console on request.

    The manager reports new and changed devices from the thread that found them; the display only notes them
    and builds, refreshes and lays out the cards on the message thread, as many as arrived per turn of the
    message loop (an AsyncUpdater), so a discovery sweep costs one layout per turn and never waits on the
    message thread. A device reported again while it is waiting or shown is found, not added twice. A removal is
    reported before the device is deleted, so its card goes at once; the layout of what follows it comes with the
    next turn. The display owns its cards (as their container) and leaves the manager's listener lists in its
    destructor. */
class VNetworkViewDisplay : public VBaseContainer,
                            public VNVDeviceGUIComponentListener,
                            public VPhysicalDeviceListener,
                            public VGUIComponentListener,
                            public juce::Component,
                            private juce::AsyncUpdater
{
public:
    /** The card type ids the display builds; a device answering another id is shown with the base card. */
    static constexpr int32_t firstCardTypeID = 410000;
    static constexpr int32_t lastCardTypeID = 410010;
    static constexpr int32_t cardWidth = 320;
    static constexpr int32_t cardHeight = 160;
    /** At most this many cards are built in one turn of the message loop; the rest follow in the next turns. */
    static constexpr int32_t cardsPerTurn = 64;

    VNetworkViewDisplay();
    ~VNetworkViewDisplay() override;

    void VaddNetworkViewDisplayListener(VNetworkViewDisplayListener* listener);
    void VremoveNetworkViewDisplayListener(VNetworkViewDisplayListener* listener);

    /** The area the display is shown in; the cards are arranged at once. */
    void VsetVisibleSize(int32_t width, int32_t height);
    /** The 64-bit device IDs of the selected cards, in selection order (0 for a card without device or proxy). */
    void VgetSelectedDeviceIDs(juce::Array<int64_t>& deviceIDs) const;
    bool VhasSelection() const noexcept { return ! selectedCards.isEmpty(); }
    /** After a confirmation, every card whose device is not online has its device removed from the console; a
        refused removal is reported with the device's name and the rest go on. */
    void VremoveOfflineDevices();
    void VdeselectAll();
    /** Draws the selected cards of these devices unselected (the cards of a project that closes); the listeners
        are told when the selection changed. */
    void VdeselectDevices(const juce::Array<int64_t>& deviceIDs);

    /** Builds what is waiting and lays the cards out now, instead of at the next turn (tests, benchmarks). */
    void VupdateNow() { handleUpdateNowIfNeeded(); }

    const juce::Array<VNVDeviceGUIComponent*>& VgetCards() const noexcept { return cards; }
    const juce::Array<VNVDeviceGUIComponent*>& VgetSelectedCards() const noexcept { return selectedCards; }
    VNVDeviceGUIComponent* VgetCardOf(const VPhysicalDevice* device) const;
    juce::Label& VgetHeaderLabel() noexcept { return headerLabel; }
    /** The card type the display builds for a device: its own card, or the base card for an id outside the
        cards' range (logged). */
    static int32_t VcardTypeFor(const VPhysicalDevice& device);

    // VBaseContainer: a card is registered with, shown and arranged; removed cards are deleted.
    bool VaddChild(VBaseObject* child) override;
    bool VremoveChild(VBaseObject* child) override;

    // VPhysicalDeviceListener, from any thread
    void VphysicalDeviceAdded(VPhysicalDevice* device) override;
    void VphysicalDeviceRemoved(VPhysicalDevice* device) override;
    void VphysicalDeviceChanged(VPhysicalDevice* device) override;

    // VNVDeviceGUIComponentListener
    void VremoveDevice(VNVDeviceGUIComponent* card) override;
    void VopenDeviceDesign(VPhysicalDevice* device, int32_t x, int32_t y) override;

    // VGUIComponentListener: selection of cards; cards are not moved, opened, copied or deleted from here.
    void VselectOnlyComponent(VGUIComponent* view) override;
    void VdeselectComponent(VGUIComponent* view) override;
    void VtoggleComponentSelection(VGUIComponent* view) override;
    void VforgetComponent(VGUIComponent* view) override;
    void VrepaintDisplay() override { repaint(); }
    VGUIIO* VfindIOAtPosition(VGUIIO*, int32_t, int32_t, VGUIIO*& foundPin) override
    {
        foundPin = nullptr;
        return nullptr;
    }
    void VsetAutoSelectNewComponent(bool) override {}
    void VsetMultiObjectUndo(bool) override {}
    void VbeginSelectionChange() override {}
    void VendSelectionChange() override {}
    void VaddComponentToSelection(VGUIComponent*) override {}
    void VdeselectIO(VGUIIO*) override {}
    void VselectOnlyIO(VGUIIO*) override {}
    void VaddIOToSelection(VGUIIO*) override {}
    void VtoggleIOSelection(VGUIIO*) override {}
    void VdeselectLink(VGUILink*) override {}
    void VselectOnlyLink(VGUILink*) override {}
    void VaddLinkToSelection(VGUILink*) override {}
    void VtoggleLinkSelection(VGUILink*) override {}
    void VaddMovingLink(VGUILink*) override {}
    void VremoveMovingLink(VGUILink*) override {}
    void VopenComponentEditor(VGUIComponent*) override {}
    void VcloseComponentEditor(VGUIComponent*) override {}
    void VforgetIO(VGUIIO*) override {}
    void VforgetLink(VGUILink*) override {}
    void VconnectDraggedIO(VGUIIO*, int32_t, int32_t) override {}
    void VcollectSelection(juce::Array<VGUIComponent*>& views) override;
    void VbeginMoveSelection() override {}
    void VendMoveSelection() override {}
    void VmoveSelectionBy(int32_t, int32_t, int32_t, int32_t) override {}
    void VdeleteSelection() override {}
    void VcopySelection() override {}
    void VpasteClipboard() override {}
    void VmoveSelectionToTop() override {}
    void VmoveSelectionToBack() override {}
    void VstoreSelectionInPreset(int32_t) override {}
    void VdeletePresetFromSelection(int32_t) override {}

    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;

private:
    void handleAsyncUpdate() override;
    void vbuildCard(VPhysicalDevice& device);
    void varrangeCards();
    void vnotifySelectionChanged();
    /** Draws the card selected or not and keeps selectedCards in step; nothing when it is so already. */
    void vsetCardSelected(VNVDeviceGUIComponent& card, bool selected);
    static VNVDeviceGUIComponent* vasCard(VGUIComponent* view);

    juce::Label headerLabel;
    juce::ListenerList<VNetworkViewDisplayListener> displayListeners;
    juce::Array<VNVDeviceGUIComponent*> selectedCards; // not owned
    juce::Array<VNVDeviceGUIComponent*> cards;         // child order; owned as the container's children
    std::unordered_map<const VPhysicalDevice*, VNVDeviceGUIComponent*> cardOfDevice;
    int32_t visibleWidth = 0;
    int32_t visibleHeight = 0;

    // Written by the reporting threads, read by the message thread.
    juce::CriticalSection pendingLock;
    std::vector<VPhysicalDevice*> pendingAdds;
    std::unordered_set<const VPhysicalDevice*> knownDevices; // waiting or shown
    std::unordered_set<const VPhysicalDevice*> pendingChanges;
    bool layoutPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNetworkViewDisplay)
};
