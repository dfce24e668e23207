#pragma once

#include <cstdint>

/** What a view asks of the display it is shown in about the selection: how many views are selected, so that a
    view's menu knows whether it speaks for itself alone. Implemented by every selecting display
    (VSelectableDisplay). Message thread only. */
class VSelectionDisplay
{
public:
    virtual ~VSelectionDisplay() = default;

    virtual int32_t VgetSelectedComponentCount() const = 0;
};
