#include "model/VCardConnectivityComponent.h"

#include "boxes/VMessageBoxes.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VIOBoardDefinition.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VXmlAttributes.h"
#include "model/VConnectivityPropertyIDs.h"
#include "model/VPropertySet.h"

#include <deque>
#include <map>

namespace
{
constexpr int32_t vmessageInputsExceeded = 192;
constexpr int32_t vmessageOutputsExceeded = 193;
constexpr const char* vdeviceIOCardTag = "DEVICE_IO_CARD";
constexpr int32_t vmasterCardIndex = 0;
constexpr int32_t vdanteCardIndex = 1;
constexpr int32_t vfirstSlotCardIndex = 2;

// The count rows of a configurable master card, in the order they are added: row, card kind index, direction.
struct VCountRow
{
    int32_t row;
    int32_t kindIndex;
    int32_t direction;
    bool danteRow;
};
constexpr VCountRow vcountRows[] = {
    { vpropertyEthernetPorts, 6, VIO::inOut, false },       { vpropertyRS232Ports, 7, VIO::inOut, false },
    { vpropertyRS485Ports, 8, VIO::inOut, false },          { vpropertyPOTPorts, 9, VIO::inOut, false },
    { vpropertyAnalogAudioInputs, 0, VIO::input, false },   { vpropertyLogicInputs, 2, VIO::input, false },
    { vpropertyControlInputs, 4, VIO::input, false },       { vpropertyAnalogAudioOutputs, 0, VIO::output, false },
    { vpropertyLogicOutputs, 2, VIO::output, false },       { vpropertyControlOutputs, 4, VIO::output, false },
    { vpropertyDanteAudioInputs, 1, VIO::input, true },     { vpropertyDanteAudioOutputs, 1, VIO::output, true },
};

const VCountRow* vfindCountRow(int32_t row)
{
    for (const auto& countRow : vcountRows)
        if (countRow.row == row)
            return &countRow;
    return nullptr;
}

juce::String vcardNameAttribute(int32_t slot)
{
    return "CARD_NAME_" + juce::String(slot);
}

const juce::String& vemptyText()
{
    static const juce::String empty;
    return empty;
}
} // namespace

VCardConnectivityComponent::VCardConnectivityComponent() = default;

VCardConnectivityComponent::~VCardConnectivityComponent()
{
    masterCard.reset();
    danteOptionCard.reset();
    for (auto& card : slotCards)
        card.reset();
}

// --- cards --------------------------------------------------------------------------------------------------------

const VTenoroDeviceDefinition* VCardConnectivityComponent::vgetDeviceDefinition() const
{
    return dynamic_cast<const VTenoroDeviceDefinition*>(VgetObjectDefinition());
}

VDeviceIOCard* VCardConnectivityComponent::vgetCard(int32_t cardIndex) const noexcept
{
    if (cardIndex == vmasterCardIndex)
        return masterCard.get();
    if (cardIndex == vdanteCardIndex)
        return danteOptionCard.get();
    return VgetSlotCard(cardIndex - vfirstSlotCardIndex);
}

VDeviceIOCard* VCardConnectivityComponent::VgetSlotCard(int32_t slot) const noexcept
{
    return slot >= 0 && slot < slotCount ? slotCards[static_cast<size_t>(slot)].get() : nullptr;
}

const juce::String& VCardConnectivityComponent::VgetCardName(int32_t slot) const noexcept
{
    return slot >= 0 && slot < slotCount ? cardNames[static_cast<size_t>(slot)] : vemptyText();
}

void VCardConnectivityComponent::VsetMasterCard(std::unique_ptr<VDeviceIOCard> card) noexcept
{
    masterCard = std::move(card);
}

std::unique_ptr<VDeviceIOCard> VCardConnectivityComponent::vcreateCard(const VIOBoardDefinition* definition)
{
    if (definition == nullptr)
        return nullptr;
    return vcreateObjectAs<VDeviceIOCard>(definition->VgetID(), this,
                                          const_cast<void*>(static_cast<const void*>(definition)));
}

std::unique_ptr<VDeviceIOCard> VCardConnectivityComponent::vcreateCardByName(const juce::String& cardName) const
{
    if (cardName.isEmpty())
        return nullptr;
    const auto* definition
        = dynamic_cast<const VIOBoardDefinition*>(VDefinitionLibraryManager::VgetInstance().VgetDefinition(cardName));
    return const_cast<VCardConnectivityComponent*>(this)->vcreateCard(definition);
}

void VCardConnectivityComponent::vfitSlotCard(int32_t slot, const juce::String& cardName)
{
    if (slot < 0 || slot >= slotCount)
        return;
    cardNames[static_cast<size_t>(slot)] = cardName;
    slotCards[static_cast<size_t>(slot)] = vcreateCardByName(cardName);
}

void VCardConnectivityComponent::vfitDanteOptionCard(const juce::String& cardName)
{
    danteOptionName = cardName;
    danteOptionCard = vcreateCardByName(cardName);
}

bool VCardConnectivityComponent::VhasDanteOptionCard() const
{
    const auto* definition = vgetDeviceDefinition();
    return definition != nullptr && definition->VisDanteOptionAvailable() && danteOptionCard != nullptr;
}

// --- object operations --------------------------------------------------------------------------------------------

void VCardConnectivityComponent::VobjectInitialize()
{
    masterCard.reset();
    danteChannelsEditable = false;
    for (int32_t slot = 0; slot < slotCount; ++slot)
    {
        cardNames[static_cast<size_t>(slot)].clear();
        slotCards[static_cast<size_t>(slot)].reset();
    }
    danteOptionCard.reset();
    danteOptionName.clear();
    pointCounts = {};
    builtCounts = {};
    builtCountsKnown = false;

    VConnectivityComponent::VobjectInitialize();

    const auto* definition = vgetDeviceDefinition();
    if (definition == nullptr)
    {
        VDEBUG_LOG(error, "VCardConnectivityComponent::VobjectInitialize: Cannot obtain Device Definition for ID :"
                          + juce::String(VgetDefinitionID()));
        return;
    }

    const auto& masterName = definition->VgetMasterIOCard();
    if (masterName.isNotEmpty())
    {
        masterCard = vcreateCardByName(masterName);
        if (masterCard == nullptr)
            VDEBUG_LOG(error, "VCardConnectivityComponent::VobjectInitialize: Unknown master card definition :"
                              + masterName);
    }

    if (definition->VisIOCardConfigurable())
    {
        const int32_t slots = std::min(definition->VgetIOCardMax(), slotCount);
        for (int32_t slot = 0; slot < slots; ++slot)
        {
            const auto& cardName = definition->VgetSlotFixedCard(slot);
            vfitSlotCard(slot, cardName);
            if (cardName.isNotEmpty() && slotCards[static_cast<size_t>(slot)] == nullptr)
                VDEBUG_LOG(error, "VCardConnectivityComponent::VobjectInitialize: Unknown IO card definition :" + cardName
                                  + " for IO Slot #:" + juce::String(slot));
        }
    }
}

void VCardConnectivityComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    auto* device = dynamic_cast<VCardConnectivityComponent*>(target);
    if (device == nullptr)
        VDEBUG_LOG(error, "VCardConnectivityComponent::VobjectClone: Invalid object type!");
    else if (device != this)
    {
        const auto copyCard = [](const VDeviceIOCard& card) {
            auto copy = vcreateObjectAs<VDeviceIOCard>(card.VgetDefinitionID(), nullptr);
            if (copy != nullptr)
                card.VobjectClone(copy.get(), false);
            return copy;
        };

        device->danteChannelsEditable = danteChannelsEditable;
        if (masterCard != nullptr)
            device->masterCard = copyCard(*masterCard);
        // Like a slot: without a Dante option card here the target has none either, so that a saved state
        // taken back removes a card fitted since.
        device->danteOptionName = danteOptionName;
        device->danteOptionCard = danteOptionCard != nullptr ? copyCard(*danteOptionCard) : nullptr;
        for (size_t slot = 0; slot < slotCards.size(); ++slot)
        {
            device->cardNames[slot] = cardNames[slot];
            device->slotCards[slot] = slotCards[slot] != nullptr ? copyCard(*slotCards[slot]) : nullptr;
        }
        device->pointCounts = pointCounts;
    }
    VConnectivityComponent::VobjectClone(target, deep);
}

void VCardConnectivityComponent::VclonePointsInto(VConnectivityComponent& target, bool deep) const
{
    target.VreConstructIOPointsFromDefinition();
    VcloneEachPointInto(target, deep);
}

bool VCardConnectivityComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VConnectivityComponent::VloadXMLAttribute(element))
        return false;
    const auto* definition = vgetDeviceDefinition();
    if (definition == nullptr)
        return true;
    if (definition->VisIOCardConfigurable())
        for (int32_t slot = 0; slot < slotCount; ++slot)
            vfitSlotCard(slot, vreadTextAttribute(*element, vcardNameAttribute(slot)));
    if (definition->VisDanteOptionAvailable())
        vfitDanteOptionCard(vreadTextAttribute(*element, "DANTE_OPTION_NAME"));
    return true;
}

bool VCardConnectivityComponent::VloadXML(const juce::XmlElement* element)
{
    if (! VConnectivityComponent::VloadXML(element))
        return false;

    // A master card whose counts the file asks for beyond the device's limit gets its counts back.
    VDeviceIOCard::Counts inputs {};
    VDeviceIOCard::Counts inputOutputs {};
    VDeviceIOCard::Counts outputs {};
    const bool masterConfigurable = masterCard != nullptr && masterCard->VisConfigurable();
    if (masterConfigurable)
    {
        for (int32_t index = 0; index < VDeviceIOCard::kindCount; ++index)
        {
            inputs[static_cast<size_t>(index)] = masterCard->VgetCustomInputPointsForType(index);
            inputOutputs[static_cast<size_t>(index)] = masterCard->VgetCustomInputOutputPointsForType(index);
            outputs[static_cast<size_t>(index)] = masterCard->VgetCustomOutputPointsForType(index);
        }
        if (auto* cardElement = element->getChildByName(vdeviceIOCardTag))
            if (! masterCard->VloadXML(cardElement))
                return false;
    }

    // The points read are matched to the cards; cards that ask for too many points refuse the file.
    builtCountsKnown = false;
    if (VreConstructIOPointsFromDefinition())
        return true;
    if (masterConfigurable)
        masterCard->VsetCustomCardConfig(inputs, inputOutputs, outputs);
    return false;
}

bool VCardConnectivityComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VConnectivityComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    const auto* definition = vgetDeviceDefinition();
    if (definition == nullptr)
        return true;
    // Card names are escaped like every text, so that any name read from a file is written back intact.
    if (definition->VisIOCardConfigurable())
        for (int32_t slot = 0; slot < slotCount; ++slot)
            if (const auto& cardName = cardNames[static_cast<size_t>(slot)];
                cardName.isNotEmpty() && ! vwriteAttribute(stream, vcardNameAttribute(slot), cardName))
                return false;
    if (definition->VisDanteOptionAvailable() && danteOptionName.isNotEmpty()
        && ! vwriteAttribute(stream, "DANTE_OPTION_NAME", danteOptionName))
        return false;
    return true;
}

bool VCardConnectivityComponent::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (! VConnectivityComponent::VwriteXML(stream, full, a, b))
        return false;
    if (masterCard != nullptr && masterCard->VisConfigurable())
        return masterCard->VwriteXML(stream, full, a, b);
    return true;
}

// --- rebuilding the points ------------------------------------------------------------------------------------

void VCardConnectivityComponent::vcountTotals(int32_t replacedCard, const VDeviceIOCard* candidate, int64_t& inputs,
                                              int64_t& outputs) const
{
    inputs = 0;
    outputs = 0;
    for (int32_t cardIndex = 0; cardIndex < cardCount; ++cardIndex)
    {
        const auto* card = cardIndex == replacedCard ? candidate : vgetCard(cardIndex);
        if (card == nullptr)
            continue;
        inputs += card->VgetInputTotal();
        outputs += card->VgetOutputTotal();
    }
}

bool VCardConnectivityComponent::VreConstructIOPointsFromDefinition()
{
    int64_t inputTotal = 0;
    int64_t outputTotal = 0;
    vcountTotals(-1, nullptr, inputTotal, outputTotal);
    if (inputTotal > vmaxPointsPerDirection || outputTotal > vmaxPointsPerDirection)
    {
        VDEBUG_LOG(error, "VCardConnectivityComponent::VreConstructIOPointsFromDefinition: the cards give "
                          + juce::String(inputTotal) + " inputs and " + juce::String(outputTotal)
                          + " outputs, more than 128. Rebuild refused for :" + VgetName());
        return false;
    }

    auto& oldInputs = VgetInputArray();
    auto& oldOutputs = VgetOutputArray();

    // The old points of each kind and direction, in array order, shared out among the cards by the counts each
    // card had when they were built (or, right after reading, by the counts the cards have now).
    using Key = std::pair<int32_t, int32_t>; // point type, direction
    std::map<Key, std::deque<VIO*>> oldByKind;
    for (const auto* points : { &oldInputs, &oldOutputs })
        for (const auto& point : *points)
            if (point != nullptr && VTypeID::isPointKind(point->VgetDefinitionID()))
                oldByKind[{ point->VgetDefinitionID() - VTypeID::firstPointKind, point->VgetDirection() }].push_back(
                    point.get());

    std::map<VIO*, bool> kept;
    struct GroupPlan
    {
        VDeviceIOCard* card;
        int32_t pointType;
        int32_t direction;
        int32_t count;
        std::vector<VIO*> reused;
    };
    std::vector<GroupPlan> inputGroups;
    std::vector<GroupPlan> outputGroups;
    pointCounts = {};
    CardCounts noCounts {};
    std::array<CardCounts, cardCount> newBuiltCounts {};

    for (int32_t kindIndex = 0; kindIndex < VDeviceIOCard::kindCount; ++kindIndex)
    {
        const int32_t pointType = VDeviceIOCard::VgetCardPointType(kindIndex);
        for (const int32_t direction : { VIO::input, VIO::inOut, VIO::output })
        {
            auto& queue = oldByKind[{ pointType, direction }];
            for (int32_t cardIndex = 0; cardIndex < cardCount; ++cardIndex)
            {
                auto* card = vgetCard(cardIndex);
                const auto& previous = builtCountsKnown ? builtCounts[static_cast<size_t>(cardIndex)] : noCounts;
                const int32_t previousCount = builtCountsKnown ? previous[static_cast<size_t>(kindIndex)][static_cast<size_t>(direction)]
                                                               : (card != nullptr ? card->VgetCount(kindIndex, direction) : 0);
                const int32_t count = card != nullptr ? card->VgetCount(kindIndex, direction) : 0;

                // This card's share of the old points: the first of them that it still gives are reused, the
                // rest are surplus.
                std::vector<VIO*> reused;
                for (int32_t taken = 0; taken < previousCount && ! queue.empty(); ++taken)
                {
                    auto* point = queue.front();
                    queue.pop_front();
                    if (taken < count)
                    {
                        reused.push_back(point);
                        kept[point] = true;
                    }
                }
                if (card == nullptr)
                    continue;
                newBuiltCounts[static_cast<size_t>(cardIndex)][static_cast<size_t>(kindIndex)][static_cast<size_t>(direction)] = count;
                pointCounts[static_cast<size_t>(pointType)][static_cast<size_t>(direction)] += count;
                (direction == VIO::output ? outputGroups : inputGroups)
                    .push_back({ card, pointType, direction, count, std::move(reused) });
            }
        }
    }

    // Every old point that no card gives any more is detached while all points still stand at their places.
    for (const auto* points : { &oldInputs, &oldOutputs })
        for (const auto& point : *points)
            if (point != nullptr && ! kept[point.get()])
                point->VdetachBeforeRemoval();

    // The new arrays, in the documented order: per kind, the master card's IN then INOUT points, the Dante
    // option card's, then slot 0 to 7; the outputs the same. inputGroups holds per kind IN groups of every
    // card, then INOUT groups of every card: they are put in card order with IN before INOUT.
    std::map<VIO*, std::unique_ptr<VIO>> owned;
    for (auto* points : { &oldInputs, &oldOutputs })
    {
        for (auto& point : *points)
            if (point != nullptr)
            {
                auto* raw = point.get();
                owned[raw] = std::move(point);
            }
        points->clear();
    }

    const auto build = [&](const GroupPlan& group, PointArray& target) {
        for (int32_t index = 0; index < group.count; ++index)
        {
            if (index < static_cast<int32_t>(group.reused.size()))
            {
                auto* point = group.reused[static_cast<size_t>(index)];
                target.push_back(std::move(owned[point]));
                owned.erase(point);
                continue;
            }
            auto point = vcreateObjectAs<VIO>(VTypeID::pointKind(group.pointType), this);
            if (point == nullptr)
                continue; // the point is left out
            point->VsetDirection(group.direction);
            auto baseLabel = group.card->VgetPointLabel(group.pointType, group.direction, index);
            if (baseLabel.isEmpty())
                baseLabel = vgetPointTypeName(group.pointType) + " " + juce::String(index + 1);
            point->VsetBaseLabel(baseLabel);
            target.push_back(std::move(point));
        }
    };

    for (int32_t kindIndex = 0; kindIndex < VDeviceIOCard::kindCount; ++kindIndex)
    {
        const int32_t pointType = VDeviceIOCard::VgetCardPointType(kindIndex);
        for (int32_t cardIndex = 0; cardIndex < cardCount; ++cardIndex)
        {
            auto* card = vgetCard(cardIndex);
            if (card == nullptr)
                continue;
            for (const int32_t direction : { VIO::input, VIO::inOut })
                for (const auto& group : inputGroups)
                    if (group.card == card && group.pointType == pointType && group.direction == direction)
                        build(group, oldInputs);
            for (const auto& group : outputGroups)
                if (group.card == card && group.pointType == pointType)
                    build(group, oldOutputs);
        }
    }
    owned.clear(); // the points no card gives: detached above

    for (auto* points : { &oldInputs, &oldOutputs })
        for (size_t position = 0; position < points->size(); ++position)
            (*points)[position]->VsetIndex(static_cast<int32_t>(position));
    VrenumberDanteIndexes();

    builtCounts = newBuiltCounts;
    builtCountsKnown = true;
    return true;
}

// --- limits -------------------------------------------------------------------------------------------------------

bool VCardConnectivityComponent::VisWithinPointLimit(int32_t index, int32_t direction, int32_t count) const
{
    int64_t inputs = 0;
    int64_t outputs = 0;
    vcountTotals(-1, nullptr, inputs, outputs);
    if (masterCard != nullptr)
    {
        const int64_t change = static_cast<int64_t>(count) - masterCard->VgetCount(index, direction);
        (direction == VIO::output ? outputs : inputs) += change;
    }
    return inputs <= vmaxPointsPerDirection && outputs <= vmaxPointsPerDirection;
}

int32_t VCardConnectivityComponent::VgetPointCount(int32_t pointType, int32_t direction) const noexcept
{
    if (pointType < 0 || pointType >= vioPointTypeCount || direction < 0 || direction > 2)
        return 0;
    return pointCounts[static_cast<size_t>(pointType)][static_cast<size_t>(direction)];
}

bool VCardConnectivityComponent::vwarnIfBeyondLimit(int64_t inputs, int64_t outputs) const
{
    const juce::String limit(vmaxPointsPerDirection);
    if (inputs > vmaxPointsPerDirection)
    {
        vshowWarningBox(vgetMessage(vmessageInputsExceeded) + limit);
        return true;
    }
    if (outputs > vmaxPointsPerDirection)
    {
        vshowWarningBox(vgetMessage(vmessageOutputsExceeded) + limit);
        return true;
    }
    return false;
}

bool VCardConnectivityComponent::VsetCustomMasterCardConfig(const VDeviceIOCard::Counts& inputs,
                                                            const VDeviceIOCard::Counts& inputOutputs,
                                                            const VDeviceIOCard::Counts& outputs)
{
    const auto* definition = dynamic_cast<const VIOBoardDefinition*>(
        VDefinitionLibraryManager::VgetInstance().VgetDefinition(VTypeID::customMasterCard));
    auto card = vcreateCard(definition);
    if (card == nullptr)
    {
        VDEBUG_LOG(error, "VCardConnectivityComponent::VsetCustomMasterCardConfig: Cannot obtain custom master "
                          "card definition");
        return false;
    }
    if (! card->VsetCustomCardConfig(inputs, inputOutputs, outputs))
        return false; // the old master card stays

    int64_t inputTotal = 0;
    int64_t outputTotal = 0;
    vcountTotals(vmasterCardIndex, card.get(), inputTotal, outputTotal);
    if (inputTotal > vmaxPointsPerDirection || outputTotal > vmaxPointsPerDirection)
    {
        VDEBUG_LOG(error, "VCardConnectivityComponent::VsetCustomMasterCardConfig: more than 128 points in one "
                          "direction. Master card not changed");
        return false;
    }
    masterCard = std::move(card);
    return VreConstructIOPointsFromDefinition();
}

// --- property sheet -----------------------------------------------------------------------------------------------

bool VCardConnectivityComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VNamedComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;

    const bool readOnly = ! (editingAllowed && displayEditable && ! VisNonEditable());
    if (masterCard != nullptr && masterCard->VisConfigurable())
        for (const auto& countRow : vcountRows)
            if (! countRow.danteRow || danteChannelsEditable)
                set->VaddValue(countRow.row, readOnly, masterCard->VgetCount(countRow.kindIndex, countRow.direction) + 1);

    const auto* definition = vgetDeviceDefinition();
    if (definition == nullptr)
        return true;

    const auto addCardRow = [&](int32_t row, const juce::StringArray& names, const juce::StringArray& texts,
                                const juce::Array<int32_t>& codes, const juce::String& current) {
        set->VmergeChoices(row, texts, codes);
        const int position = names.indexOf(current);
        set->VaddValue(row, readOnly, position >= 0 ? texts[position] : juce::String());
    };
    if (definition->VisIOCardConfigurable())
        for (int32_t slot = 0; slot < std::min(definition->VgetIOCardMax(), slotCount); ++slot)
            addCardRow(vpropertyFirstCardSlot + slot, definition->VgetSlotCardNames(slot),
                       definition->VgetSlotCardDescriptions(slot), definition->VgetSlotCardCodes(slot),
                       cardNames[static_cast<size_t>(slot)]);
    if (definition->VisDanteOptionAvailable())
        addCardRow(vpropertyDanteOptionCard, definition->VgetDanteOptionNames(),
                   definition->VgetDanteOptionDescriptions(), definition->VgetDanteOptionCodes(), danteOptionName);
    return true;
}

bool VCardConnectivityComponent::vapplyCountRow(int32_t propertyID, int32_t count)
{
    const auto* countRow = vfindCountRow(propertyID);
    if (countRow == nullptr || masterCard == nullptr)
        return false;

    const bool outputRow = countRow->direction == VIO::output;
    bool accepted = count >= 0 && VisWithinPointLimit(countRow->kindIndex, countRow->direction, count);
    if (accepted)
    {
        switch (countRow->direction)
        {
            case VIO::input: accepted = masterCard->VsetCustomInputPointsForType(countRow->kindIndex, count); break;
            case VIO::inOut: accepted = masterCard->VsetCustomInputOutputPointsForType(countRow->kindIndex, count); break;
            default: accepted = masterCard->VsetCustomOutputPointsForType(countRow->kindIndex, count); break;
        }
    }
    if (! accepted)
    {
        vshowWarningBox(vgetMessage(outputRow ? vmessageOutputsExceeded : vmessageInputsExceeded)
                        + juce::String(vmaxPointsPerDirection));
        return false;
    }
    return true;
}

bool VCardConnectivityComponent::vapplyCardRow(int32_t propertyID, const juce::String& text)
{
    const auto* definition = vgetDeviceDefinition();
    if (definition == nullptr)
        return false;

    const bool danteRow = propertyID == vpropertyDanteOptionCard;
    const int32_t slot = propertyID - vpropertyFirstCardSlot;
    const auto& names = danteRow ? definition->VgetDanteOptionNames() : definition->VgetSlotCardNames(slot);
    const auto& texts = danteRow ? definition->VgetDanteOptionDescriptions() : definition->VgetSlotCardDescriptions(slot);
    const int position = texts.indexOf(text);
    if (position < 0 || position >= names.size())
        return false;

    // The new card is fitted only when the device stays within its limit with it.
    const auto& cardName = names[position];
    auto candidate = vcreateCardByName(cardName);
    int64_t inputs = 0;
    int64_t outputs = 0;
    vcountTotals(danteRow ? vdanteCardIndex : vfirstSlotCardIndex + slot, candidate.get(), inputs, outputs);
    if (vwarnIfBeyondLimit(inputs, outputs))
        return false;

    if (danteRow)
    {
        danteOptionName = cardName;
        danteOptionCard = std::move(candidate);
    }
    else
    {
        cardNames[static_cast<size_t>(slot)] = cardName;
        slotCards[static_cast<size_t>(slot)] = std::move(candidate);
    }
    return true;
}

bool VCardConnectivityComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VNamedComponent::VsetPropertyValue(propertyID, value))
        return true;

    bool applied = false;
    if (vfindCountRow(propertyID) != nullptr)
        applied = vapplyCountRow(propertyID, static_cast<int32_t>(static_cast<int>(value)) - 1);
    else if ((propertyID >= vpropertyFirstCardSlot && propertyID < vpropertyFirstCardSlot + slotCount)
             || propertyID == vpropertyDanteOptionCard)
        applied = vapplyCardRow(propertyID, value.toString());
    if (! applied)
        return false;

    VreConstructIOPointsFromDefinition();
    VsetModified(true);
    return true;
}
