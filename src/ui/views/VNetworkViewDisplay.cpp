#include "ui/views/VNetworkViewDisplay.h"

#include "boxes/VMessageBoxes.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VPhysicalDevice.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VNVDeviceGUIComponent.h"
#include "ui/views/VNetworkViewGeometry.h"

#include <algorithm>

namespace
{
constexpr int32_t headerText = 176;
constexpr int32_t removeAllOfflineQuestion = 115;
constexpr int32_t removeFailedMessage = 30;
// Dark enough for the caption rule's contrast floor on the view's light grey (the old 0xFF808080 read 2.5 to 1).
const juce::Colour headerColour { 0xFF505050 };
} // namespace

VNetworkViewDisplay::VNetworkViewDisplay()
{
    headerLabel.setText(vgetText(headerText), juce::dontSendNotification);
    headerLabel.setColour(juce::Label::textColourId, headerColour);
    // The view's own background, so that the caption rule knows what the heading is drawn on.
    headerLabel.setColour(juce::Label::backgroundColourId,
                          VSharedGUIResources::VgetInstance().VgetPalette().mainPanelViewport);
    headerLabel.setFont(juce::Font(VFontHeight15()));
    headerLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(headerLabel);

    auto& manager = VPhysicalDeviceManager::VgetInstance();
    manager.VaddPhysicalDeviceListener(this);
    manager.VaddPhysicalDeviceRemovedListener(this);
}

VNetworkViewDisplay::~VNetworkViewDisplay()
{
    if (auto* manager = VPhysicalDeviceManager::VgetInstanceWithoutCreating())
    {
        manager->VremovePhysicalDeviceListener(this);
        manager->VremovePhysicalDeviceRemovedListener(this);
    }
    cancelPendingUpdate();
    selectedCards.clear();
    for (auto* card : cards)
        removeChildComponent(card);
    cards.clear();
    cardOfDevice.clear();
    VremoveAllChildren();
}

void VNetworkViewDisplay::VaddNetworkViewDisplayListener(VNetworkViewDisplayListener* listener)
{
    if (listener != nullptr)
        displayListeners.add(listener);
}

void VNetworkViewDisplay::VremoveNetworkViewDisplayListener(VNetworkViewDisplayListener* listener)
{
    displayListeners.remove(listener);
}

void VNetworkViewDisplay::VsetVisibleSize(int32_t width, int32_t height)
{
    visibleWidth = width;
    visibleHeight = height;
    varrangeCards();
}

void VNetworkViewDisplay::VgetSelectedDeviceIDs(juce::Array<int64_t>& deviceIDs) const
{
    deviceIDs.clearQuick();
    for (auto* card : selectedCards)
        deviceIDs.add(card->VgetDeviceID());
}

VNVDeviceGUIComponent* VNetworkViewDisplay::VgetCardOf(const VPhysicalDevice* device) const
{
    const auto found = cardOfDevice.find(device);
    return found != cardOfDevice.end() ? found->second : nullptr;
}

int32_t VNetworkViewDisplay::VcardTypeFor(const VPhysicalDevice& device)
{
    const int32_t typeID = device.VgetNetworkViewCardID();
    if (typeID >= firstCardTypeID && typeID <= lastCardTypeID)
        return typeID;
    VDEBUG_LOG(error, "VNetworkViewDisplay::VphysicalDeviceAdded: No network view card " + juce::String(typeID)
                          + ", the base card shows \"" + device.VgetName() + "\"");
    return firstCardTypeID;
}

// --- the container ------------------------------------------------------------------------------------------------

bool VNetworkViewDisplay::VaddChild(VBaseObject* child)
{
    auto* card = dynamic_cast<VNVDeviceGUIComponent*>(child);
    if (card != nullptr)
    {
        card->VaddGUIComponentListener(this);
        card->VaddNVDeviceGUIComponentListener(this);
    }
    if (! VBaseContainer::VaddChild(child))
    {
        if (card != nullptr)
        {
            card->VremoveGUIComponentListener(this);
            card->VremoveNVDeviceGUIComponentListener(this);
        }
        return false;
    }
    if (card != nullptr)
    {
        cards.add(card);
        if (auto* device = card->VgetPhysicalDevice())
            cardOfDevice[device] = card;
        addAndMakeVisible(card);
        varrangeCards();
        repaint();
    }
    return true;
}

bool VNetworkViewDisplay::VremoveChild(VBaseObject* child)
{
    auto* card = dynamic_cast<VNVDeviceGUIComponent*>(child);
    if (card != nullptr)
    {
        card->VsetSelected(false);
        selectedCards.removeFirstMatchingValue(card);
        card->VremoveGUIComponentListener(this);
        card->VremoveNVDeviceGUIComponentListener(this);
        cards.removeFirstMatchingValue(card);
        for (auto entry = cardOfDevice.begin(); entry != cardOfDevice.end(); ++entry)
            if (entry->second == card)
            {
                cardOfDevice.erase(entry);
                break;
            }
        removeChildComponent(card);
    }
    if (! VBaseContainer::VremoveChild(child)) // deletes the card
        return false;
    if (card != nullptr)
    {
        // What follows moves up at the next turn, once for a burst of removals.
        layoutPending = true;
        triggerAsyncUpdate();
        repaint();
    }
    return true;
}

// --- the manager's reports ------------------------------------------------------------------------------------------

void VNetworkViewDisplay::VphysicalDeviceAdded(VPhysicalDevice* device)
{
    if (device == nullptr)
        return;
    {
        const juce::ScopedLock lock(pendingLock);
        if (! knownDevices.insert(device).second)
            return; // waiting or shown already: found, not added again
        pendingAdds.push_back(device);
    }
    triggerAsyncUpdate();
}

void VNetworkViewDisplay::VphysicalDeviceChanged(VPhysicalDevice* device)
{
    if (device == nullptr)
        return;
    {
        const juce::ScopedLock lock(pendingLock);
        pendingChanges.insert(device);
    }
    triggerAsyncUpdate();
}

void VNetworkViewDisplay::VphysicalDeviceRemoved(VPhysicalDevice* device)
{
    // Told just before the device is deleted, on the message thread or with it held: nothing may keep it.
    {
        const juce::ScopedLock lock(pendingLock);
        knownDevices.erase(device);
        pendingChanges.erase(device);
        pendingAdds.erase(std::remove(pendingAdds.begin(), pendingAdds.end(), device), pendingAdds.end());
    }
    if (auto* card = VgetCardOf(device))
        VremoveChild(card);
}

void VNetworkViewDisplay::handleAsyncUpdate()
{
    std::vector<VPhysicalDevice*> adds;
    std::vector<const VPhysicalDevice*> changes;
    bool more = false;
    {
        const juce::ScopedLock lock(pendingLock);
        const auto count = std::min<size_t>(pendingAdds.size(), static_cast<size_t>(cardsPerTurn));
        adds.assign(pendingAdds.begin(), pendingAdds.begin() + static_cast<std::ptrdiff_t>(count));
        pendingAdds.erase(pendingAdds.begin(), pendingAdds.begin() + static_cast<std::ptrdiff_t>(count));
        more = ! pendingAdds.empty();
        changes.assign(pendingChanges.begin(), pendingChanges.end());
        pendingChanges.clear();
    }

    for (auto* device : adds)
        vbuildCard(*device);
    for (const auto* device : changes)
        if (auto* card = VgetCardOf(device))
            card->VrefreshBounds();

    if (! adds.empty() || layoutPending)
    {
        layoutPending = false;
        varrangeCards();
        repaint();
    }
    if (more)
        triggerAsyncUpdate();
}

void VNetworkViewDisplay::vbuildCard(VPhysicalDevice& device)
{
    if (VgetCardOf(&device) != nullptr)
        return;
    auto* object = VObjectFactory::VgetInstance().VcreateObject(VcardTypeFor(device), nullptr,
                                                                static_cast<VBaseObject*>(&device));
    auto* card = dynamic_cast<VNVDeviceGUIComponent*>(object);
    if (card == nullptr)
    {
        delete object;
        return;
    }
    card->VsetComponentSize(cardWidth, cardHeight);
    // The container's own add: the turn lays the cards out once, not once per card.
    card->VaddGUIComponentListener(this);
    card->VaddNVDeviceGUIComponentListener(this);
    if (! VBaseContainer::VaddChild(card))
    {
        delete card;
        return;
    }
    cards.add(card);
    cardOfDevice[&device] = card;
    addAndMakeVisible(card);
}

void VNetworkViewDisplay::varrangeCards()
{
    std::vector<juce::Point<int32_t>> sizes;
    sizes.reserve(static_cast<size_t>(cards.size()));
    for (auto* card : cards)
        sizes.emplace_back(card->VgetComponentWidth(), card->VgetComponentHeight());
    const auto arrangement = varrangeNetworkViewCards(sizes, visibleWidth, visibleHeight);
    for (int index = 0; index < cards.size(); ++index)
    {
        auto* card = cards.getUnchecked(index);
        const auto& place = arrangement.positions[static_cast<size_t>(index)];
        // Only the cards whose place changed move (and repaint): those after an added or removed one.
        if (card->getPosition() != place || card->getWidth() != card->VgetComponentWidth())
            card->VsetComponentPosition(place.x, place.y);
    }
    setBounds(arrangement.displayBounds);
}

// --- selection --------------------------------------------------------------------------------------------------

VNVDeviceGUIComponent* VNetworkViewDisplay::vasCard(VGUIComponent* view)
{
    return dynamic_cast<VNVDeviceGUIComponent*>(view);
}

void VNetworkViewDisplay::vnotifySelectionChanged()
{
    const bool anySelected = ! selectedCards.isEmpty();
    displayListeners.call([anySelected](VNetworkViewDisplayListener& l) { l.VdeviceSelectionChanged(anySelected); });
}

void VNetworkViewDisplay::VdeselectAll()
{
    for (auto* card : selectedCards)
        card->VsetSelected(false);
    selectedCards.clear();
    vnotifySelectionChanged();
}

void VNetworkViewDisplay::VdeselectDevices(const juce::Array<int64_t>& deviceIDs)
{
    bool changed = false;
    for (auto* card : juce::Array<VNVDeviceGUIComponent*>(selectedCards))
        if (deviceIDs.contains(card->VgetDeviceID()))
        {
            vsetCardSelected(*card, false);
            changed = true;
        }
    if (changed)
        vnotifySelectionChanged();
}

void VNetworkViewDisplay::VselectOnlyComponent(VGUIComponent* view)
{
    auto* card = vasCard(view);
    if (card == nullptr)
        return;
    if (! selectedCards.contains(card))
    {
        VdeselectAll();
        vsetCardSelected(*card, true);
    }
    vnotifySelectionChanged();
}

void VNetworkViewDisplay::VdeselectComponent(VGUIComponent* view)
{
    auto* card = vasCard(view);
    if (card == nullptr)
        return;
    vsetCardSelected(*card, false);
    vnotifySelectionChanged();
}

void VNetworkViewDisplay::VtoggleComponentSelection(VGUIComponent* view)
{
    auto* card = vasCard(view);
    if (card == nullptr)
        return;
    vsetCardSelected(*card, ! selectedCards.contains(card));
    vnotifySelectionChanged();
}

void VNetworkViewDisplay::vsetCardSelected(VNVDeviceGUIComponent& card, bool selected)
{
    if (selectedCards.contains(&card) == selected)
        return;
    card.VsetSelected(selected);
    if (selected)
        selectedCards.add(&card);
    else
        selectedCards.removeFirstMatchingValue(&card);
}

void VNetworkViewDisplay::VforgetComponent(VGUIComponent*)
{
    vnotifySelectionChanged();
}

void VNetworkViewDisplay::VcollectSelection(juce::Array<VGUIComponent*>& views)
{
    for (auto* card : selectedCards)
        views.addIfNotAlreadyThere(card);
}

// --- removing devices ---------------------------------------------------------------------------------------------

void VNetworkViewDisplay::VremoveDevice(VNVDeviceGUIComponent* card)
{
    if (card == nullptr || ! cards.contains(card))
        return;
    if (! card->VisDeviceOnline())
    {
        const auto name = card->VgetComponentName();
        if (! VPhysicalDeviceManager::VremoveOfflineDevice(card->VgetDeviceID()))
            vshowWarningBox(vgetMessage(removeFailedMessage) + name);
    }
    vnotifySelectionChanged();
}

void VNetworkViewDisplay::VremoveOfflineDevices()
{
    if (! vshowOkCancelBox(vgetMessage(removeAllOfflineQuestion)))
        return;
    // A removal deletes its card (and only its card): the walk holds safe pointers to a copy of the list.
    juce::Array<juce::Component::SafePointer<VNVDeviceGUIComponent>> snapshot;
    for (auto* card : cards)
        snapshot.add(card);
    for (auto& card : snapshot)
    {
        if (card == nullptr || card->VisDeviceOnline())
            continue;
        const auto name = card->VgetComponentName();
        if (! VPhysicalDeviceManager::VremoveOfflineDevice(card->VgetDeviceID()))
            vshowWarningBox(vgetMessage(removeFailedMessage) + name);
    }
}

void VNetworkViewDisplay::VopenDeviceDesign(VPhysicalDevice* device, int32_t x, int32_t y)
{
    displayListeners.call([device, x, y](VNetworkViewDisplayListener& l) { l.VopenDeviceDesign(device, x, y); });
}

// --- the component ------------------------------------------------------------------------------------------------

void VNetworkViewDisplay::resized()
{
    headerLabel.setBounds(20, 5, getWidth() - 180, 15);
}

void VNetworkViewDisplay::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        VdeselectAll();
}
