#pragma once

#include "model/VConnectivityComponent.h"
#include "model/VDeviceIOCard.h"
#include "model/VIO.h"

#include <array>
#include <memory>

class VIOBoardDefinition;
class VTenoroDeviceDefinition;

/** The block of a device whose inputs and outputs come from I/O cards: a master card, up to eight card slots
    and, on some models, a Dante option card. Its points are never edited one by one: every change of a card or
    of a count rebuilds both arrays from the cards, kind by kind and card by card, keeping every point (with
    its labels and links) that its card still gives. A device has at most 128 inputs (IN and INOUT points) and
    128 outputs; a card choice, a count or a file that asks for more is refused and changes nothing.

    The device definition (a VTenoroDeviceDefinition) names the master card, whether and how many slots the user
    fills, the cards each slot offers and whether a Dante option card may be fitted. The base of the current line
    of project devices. Owns its cards and points; message thread only. */
class VCardConnectivityComponent : public VConnectivityComponent
{
public:
    static constexpr int32_t slotCount = 8;

    VCardConnectivityComponent();

    /** Deletes the cards, then the points. */
    ~VCardConnectivityComponent() override;

    /** No cards, no counts; the connectivity initialisation; then the master card and, when the slots are
        configurable, the default card of each slot from the device definition. No point is built here. */
    void VobjectInitialize() override;

    /** A card target takes the card names, copies of the cards and the counts; then the connectivity component's
        copy, which rebuilds the target's points from its cards. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The connectivity component's reading, the configurable master card's DEVICE_IO_CARD child, then a
        rebuild, which refuses (false) a file whose cards ask for more than 128 points in one direction. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** The connectivity attributes, then CARD_NAME_0 to CARD_NAME_7 and DANTE_OPTION_NAME as the definition
        offers them, each fitting its card (a name no I/O-board definition carries leaves the slot empty). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The connectivity content, then the configurable master card's DEVICE_IO_CARD element. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The connectivity attributes, then the card names that are set, as the definition offers them. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The named component's rows, then the count rows of a configurable master card (79 to 90), the slot rows
        (95 to 102) and the Dante option row (127). */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** A count row or a card row: rebuilt and marked modified; a count or card that would bring the device
        beyond 128 inputs or outputs shows message 192 or 193 with "128" and changes nothing. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** Rebuilds both point arrays from the cards. Refused (false, nothing changed) when the cards give more
        than 128 points in one direction. */
    bool VreConstructIOPointsFromDefinition() override;

    /** A new custom master card (definition 600000) with these counts, then a rebuild. The card is swapped in
        only when it takes the counts and the device stays within 128 points per direction; otherwise the old
        master card stays and the answer is false. */
    bool VsetCustomMasterCardConfig(const VDeviceIOCard::Counts& inputs, const VDeviceIOCard::Counts& inputOutputs,
                                    const VDeviceIOCard::Counts& outputs);

    /** Whether the device would stay within 128 inputs and 128 outputs with the master card's count of this
        kind index and direction set to count. */
    bool VisWithinPointLimit(int32_t index, int32_t direction, int32_t count) const;

    /** The number of points of a point type and direction the last rebuild made. */
    int32_t VgetPointCount(int32_t pointType, int32_t direction) const noexcept;

    /** The device definition offers a Dante option card and one is fitted. */
    bool VhasDanteOptionCard() const;

    VDeviceIOCard* VgetMasterCard() const noexcept { return masterCard.get(); }
    VDeviceIOCard* VgetSlotCard(int32_t slot) const noexcept;
    VDeviceIOCard* VgetDanteOptionCard() const noexcept { return danteOptionCard.get(); }
    const juce::String& VgetCardName(int32_t slot) const noexcept;
    const juce::String& VgetDanteOptionName() const noexcept { return danteOptionName; }

    /** Replaces the master card (derived devices install their own); null removes it. */
    void VsetMasterCard(std::unique_ptr<VDeviceIOCard> card) noexcept;

    bool VareDanteChannelsEditable() const noexcept { return danteChannelsEditable; }
    void VsetDanteChannelsEditable(bool value) noexcept { danteChannelsEditable = value; }

protected:
    /** A card device's points follow its cards: the target, which has this device's cards by now, rebuilds its
        points from them (keeping its own point objects and links wherever its cards still give them), then
        takes the state of each point at the same index. */
    void VclonePointsInto(VConnectivityComponent& target, bool deep) const override;

private:
    static constexpr int32_t cardCount = 2 + slotCount; // master, Dante option, slots 0 to 7
    using CardCounts = std::array<std::array<int32_t, 3>, VDeviceIOCard::kindCount>;

    const VTenoroDeviceDefinition* vgetDeviceDefinition() const;
    VDeviceIOCard* vgetCard(int32_t cardIndex) const noexcept;
    std::unique_ptr<VDeviceIOCard> vcreateCard(const VIOBoardDefinition* definition);
    std::unique_ptr<VDeviceIOCard> vcreateCardByName(const juce::String& cardName) const;
    void vfitSlotCard(int32_t slot, const juce::String& cardName);
    void vfitDanteOptionCard(const juce::String& cardName);

    /** The totals of inputs and outputs with one card replaced by a candidate (or none). */
    void vcountTotals(int32_t replacedCard, const VDeviceIOCard* candidate, int64_t& inputs, int64_t& outputs) const;
    bool vwarnIfBeyondLimit(int64_t inputs, int64_t outputs) const;
    bool vapplyCountRow(int32_t propertyID, int32_t count);
    bool vapplyCardRow(int32_t propertyID, const juce::String& text);

    std::unique_ptr<VDeviceIOCard> masterCard;
    std::array<std::unique_ptr<VDeviceIOCard>, slotCount> slotCards;
    std::array<juce::String, slotCount> cardNames; // CARD_NAME_<n>
    std::unique_ptr<VDeviceIOCard> danteOptionCard;
    juce::String danteOptionName; // DANTE_OPTION_NAME
    std::array<std::array<int32_t, 3>, vioPointTypeCount> pointCounts {};
    bool danteChannelsEditable = false;

    // The counts of each card at the last rebuild: the old points of a kind are shared out among the cards by
    // these, so that a change of one card's count keeps the other cards' points where they were.
    std::array<CardCounts, cardCount> builtCounts {};
    bool builtCountsKnown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCardConnectivityComponent)
};
