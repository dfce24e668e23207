#pragma once

#include "model/VSizableComponent.h"

#include <cstdint>

class VExpandableControl;

/** Copies of the referenced texts in order, an empty text for a null reference; nothing for a null list. The form
    in which callers hand over channel names. */
juce::StringArray vcopyNameList(const juce::Array<const juce::String*>* names);

/** One cell of a template expansion as its item sees it: the grid's column count, the cell's row and column,
    the module's band count and the input and output names (either may be null). */
struct VExpansionCell
{
    int32_t columns = 1;
    int32_t row = 0;
    int32_t column = 0;
    int32_t bands = 0;
    const juce::StringArray* inputNames = nullptr;
    const juce::StringArray* outputNames = nullptr;
};

/** A sizable component with the dynamic IO data of panel controls and drawings: how the component adapts when a
    panel template is expanded for a DSP module with a given number of inputs, outputs and frequency bands
    (whether it is repeated per channel and how the copies are laid out, whether its control's maximum follows a
    channel count), and the dynamic names that replace the value texts of its control. Copies made by an
    expansion carry the generated-copy mark, which lives only in memory.

    Base of every panel control and drawing item (through VDragableComponent); owned by its panel page. Message
    thread only. */
class VExpandableComponent : public VSizableComponent
{
public:
    /** The axis along which the copies of a repeated component are laid out. */
    enum class VChannelDirection
    {
        horizontal,
        vertical
    };

    /** The number of dynamic names written to and read from a document (DYN_NAME_0 to DYN_NAME_63). */
    static constexpr int32_t vstoredDynamicNameCount = 64;

    VExpandableComponent();
    ~VExpandableComponent() override;

    /** Every flag false, the direction horizontal, the three numbers 0, no dynamic names, no generated-copy mark;
        then the sizable initialisation. */
    void VobjectInitialize() override;

    /** The sizable copy; for a VExpandableComponent target also every dynamic IO field, the names as a copy of
        the list, but not the generated-copy mark. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The sizable attributes; then DYN_MAX_OFFSET, MULTI_X_OFFSET, MULTI_Y_OFFSET (absent: 0), the nine flags
        (true only for "TRUE"), CHANNEL_DIRECTION (vertical only for "Vertical") and, with HAS_DYN_NAME, the
        64 names DYN_NAME_0 to DYN_NAME_63 appended to the list (absent ones empty). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The sizable attributes; then DYN_MAX_OFFSET (unless 0), each flag that is set, CHANNEL_DIRECTION when the
        component is repeated per anything, MULTI_X_OFFSET and MULTI_Y_OFFSET (unless 0) and, with HAS_DYN_NAME,
        the non-empty names among the first 64 (escaped). False at the first failed write. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** Sets HAS_DYN_NAME and replaces the dynamic names by copies of the referenced texts, in order (an empty
        text for a null reference), then posts a change message. With a null list it only sets HAS_DYN_NAME and
        empties the names. */
    void VsetDynamicNames(const juce::Array<const juce::String*>* names);

    /** The dynamic name n, or the empty text when the list has no entry n. */
    juce::String VgetDynamicName(int32_t index) const;

    const juce::StringArray& VgetDynamicNames() const noexcept { return dynamicNames; }

    int32_t VgetDynamicMaxOffset() const noexcept { return dynamicMaxOffset; }
    void VsetDynamicMaxOffset(int32_t value) noexcept { dynamicMaxOffset = value; }
    bool VisDynamicInputMax() const noexcept { return dynamicInputMax; }
    void VsetDynamicInputMax(bool value) noexcept { dynamicInputMax = value; }
    bool VisDynamicOutputMax() const noexcept { return dynamicOutputMax; }
    void VsetDynamicOutputMax(bool value) noexcept { dynamicOutputMax = value; }
    bool VisDynamicFrequencyMax() const noexcept { return dynamicFrequencyMax; }
    void VsetDynamicFrequencyMax(bool value) noexcept { dynamicFrequencyMax = value; }
    bool VisDynamicInputLabel() const noexcept { return dynamicInputLabel; }
    void VsetDynamicInputLabel(bool value) noexcept { dynamicInputLabel = value; }
    bool VisDynamicOutputLabel() const noexcept { return dynamicOutputLabel; }
    void VsetDynamicOutputLabel(bool value) noexcept { dynamicOutputLabel = value; }
    bool VhasDynamicName() const noexcept { return hasDynamicName; }
    void VsetHasDynamicName(bool value) noexcept { hasDynamicName = value; }
    bool VisPerInput() const noexcept { return perInput; }
    void VsetPerInput(bool value) noexcept { perInput = value; }
    bool VisPerOutput() const noexcept { return perOutput; }
    void VsetPerOutput(bool value) noexcept { perOutput = value; }
    bool VisPerFrequency() const noexcept { return perFrequency; }
    void VsetPerFrequency(bool value) noexcept { perFrequency = value; }
    VChannelDirection VgetChannelDirection() const noexcept { return channelDirection; }
    void VsetChannelDirection(VChannelDirection direction) noexcept { channelDirection = direction; }
    int32_t VgetMultiXOffset() const noexcept { return multiXOffset; }
    void VsetMultiXOffset(int32_t value) noexcept { multiXOffset = value; }
    int32_t VgetMultiYOffset() const noexcept { return multiYOffset; }
    void VsetMultiYOffset(int32_t value) noexcept { multiYOffset = value; }

    // What the expansion of a panel template asks of each item; the page walks its items through these and
    // names no item kind.

    /** The item's parameter side when it drives DSP parameters; none here. */
    virtual VExpandableControl* VgetExpandableControl() noexcept { return nullptr; }

    /** The item adapts itself to its cell (a label its text, a response graph its band count); nothing here. */
    virtual void VexpandForCell(const VExpansionCell& cell);

    bool VisGeneratedCopy() const noexcept { return generatedCopy; }
    void VsetGeneratedCopy(bool value) noexcept { generatedCopy = value; }

private:
    int32_t dynamicMaxOffset = 0;     // DYN_MAX_OFFSET
    bool dynamicInputMax = false;     // DYN_INPUT_MAX
    bool dynamicOutputMax = false;    // DYN_OUTPUT_MAX
    bool dynamicFrequencyMax = false; // DYN_FREQ_MAX
    bool dynamicInputLabel = false;   // DYN_INPUT_LABEL
    bool dynamicOutputLabel = false;  // DYN_OUTPUT_LABEL
    bool hasDynamicName = false;      // HAS_DYN_NAME
    bool perInput = false;            // PER_INPUT
    bool perOutput = false;           // PER_OUTPUT
    bool perFrequency = false;        // PER_FREQUENCY
    VChannelDirection channelDirection = VChannelDirection::horizontal; // CHANNEL_DIRECTION
    int32_t multiXOffset = 0;         // MULTI_X_OFFSET
    int32_t multiYOffset = 0;         // MULTI_Y_OFFSET
    juce::StringArray dynamicNames;   // DYN_NAME_0 ...
    bool generatedCopy = false;       // never written, never copied

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VExpandableComponent)
};
