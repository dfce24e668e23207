#pragma once

#include "core/object/VBaseObject.h"

#include <array>
#include <cstdint>

class VIOBoardDefinition;

/** One I/O card of a card-based device: its master card, a card in one of its slots or its Dante option card.
    It refers to the card's I/O-board definition and holds, for each of the eleven card point kinds, the number
    of input (IN), input/output (INOUT) and output (OUT) points it gives its device. The counts start from the
    definition; a configurable card (IOFIX not TRUE) lets them change and is saved as a DEVICE_IO_CARD element,
    a fixed card always has its definition's counts.

    Created by the object factory with its definition as the subject, owned by its card connectivity component;
    the definition is observed, never owned. Message thread only. */
class VDeviceIOCard : public VBaseObject
{
public:
    /** The card point kinds: index 0 system audio, 1 network audio, 2 system logic, 3 network logic, 4 system
        control, 5 network control, 6 Ethernet, 7 RS-232, 8 RS-485, 9 potentiometer, 10 Dante connection
        detail. */
    static constexpr int32_t kindCount = 11;
    using Counts = std::array<int32_t, kindCount>;

    /** The point type (PT) of a card kind index; -1 outside 0 to 10. */
    static int32_t VgetCardPointType(int32_t index) noexcept;

    explicit VDeviceIOCard(const VIOBoardDefinition* boardDefinition = nullptr);
    ~VDeviceIOCard() override;

    /** The counts from the definition (group 3 of its points; 0 without a definition), then the object base's
        initialisation. */
    void VobjectInitialize() override;

    /** The object base's copy; a card target also takes the definition, the totals and all 33 counts. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** Reads the attributes. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** Every count from TYPE_<i>_IN, _INOUT<i>_INOUT and TYPE_<i>_OUT (absent, not a number or negative: 0),
        and the totals. The definition stays the one the card was made with. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** A line break, "<DEVICE_IO_CARD", the attributes, ">", a line break and the end tag. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** DEF_ID, then per kind TYPE_<i>_IN, _INOUT<i>_INOUT and TYPE_<i>_OUT, each only when above 0. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** Change one count of a configurable card, keeping the card's own total of its side at or below 128;
        false (nothing changed) otherwise or for an index outside 0 to 10. */
    bool VsetCustomInputPointsForType(int32_t index, int32_t count);
    bool VsetCustomInputOutputPointsForType(int32_t index, int32_t count);
    bool VsetCustomOutputPointsForType(int32_t index, int32_t count);

    /** Replaces all counts of a configurable card (negative counts count as 0); false for a fixed card. */
    bool VsetCustomCardConfig(const Counts& inputs, const Counts& inputOutputs, const Counts& outputs);

    int32_t VgetCustomInputPointsForType(int32_t index) const noexcept;
    int32_t VgetCustomInputOutputPointsForType(int32_t index) const noexcept;
    int32_t VgetCustomOutputPointsForType(int32_t index) const noexcept;

    /** The count of one kind index and direction (0 input, 1 output, 2 inout). */
    int32_t VgetCount(int32_t index, int32_t direction) const noexcept;

    /** The sum of the IN and INOUT counts, and of the OUT counts. */
    int32_t VgetInputTotal() const noexcept { return inputTotal; }
    int32_t VgetOutputTotal() const noexcept { return outputTotal; }

    /** True with a definition whose IOFIX is not TRUE. */
    bool VisConfigurable() const noexcept;

    /** The definition's label of point i of that type and direction in group 3; empty without a definition. */
    juce::String VgetPointLabel(int32_t pointType, int32_t direction, int32_t index) const;

    const VIOBoardDefinition* VgetBoardDefinition() const noexcept { return definition; }

private:
    bool vsetOne(Counts& counts, bool inputSide, int32_t index, int32_t count);
    void vupdateTotals() noexcept;

    const VIOBoardDefinition* definition = nullptr;
    int32_t inputTotal = 0;
    int32_t outputTotal = 0;
    Counts inputCounts {};
    Counts inputOutputCounts {};
    Counts outputCounts {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceIOCard)
};
