#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** What a generic parameter identity asks of the value table its protocol definition gives for it: entries of
    (device value, control value, display text). The protocol definitions (network transport subsystem) own
    their tables and implement this; an identity only refers to one and never owns it. Read-only; the tables
    live as long as the definition libraries. */
class VGenericValueLookup
{
public:
    virtual ~VGenericValueLookup() = default;

    /** The control value of the entry with this device value; false when there is none. */
    virtual bool VgetUIValue(int32_t deviceValue, int32_t& controlValue) const = 0;
    /** The device value of the entry with this control value; false when there is none. */
    virtual bool VgetDSPValue(int32_t controlValue, int32_t& deviceValue) const = 0;
    /** The display text of the entry with this device value; false when there is none. */
    virtual bool VgetDSText(int32_t deviceValue, juce::String& text) const = 0;
    /** The display text of the entry whose control value this is; false when there is none. */
    virtual bool VgetUIText(int32_t controlValue, juce::String& text) const = 0;
    /** The device value of the entry whose display number matches, at the table's precision. */
    virtual bool VgetDSPValueFromDisplay(double displayNumber, int32_t& deviceValue) const = 0;
};
