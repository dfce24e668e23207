#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** Told by a property input box when the user commits a value: the box's row id and the value. The property
    sheet and the Dante channel setup screen implement it. Message thread only. */
class VPropertyInputBoxListener
{
public:
    virtual ~VPropertyInputBoxListener() = default;

    virtual void VpropertyValueChanged(int32_t rowId, const juce::var& value) = 0;
};
