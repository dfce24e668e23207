#pragma once

#include "core/definitions/VConnectivityObjectDefinition.h"

/** One I/O board (card): the points it gives a device, all in group 3 of its connectivity data, whether those
    points are fixed (false only on the custom boards) and whether it can serve as a device's master board.
    Read-only after loading. */
class VIOBoardDefinition : public VConnectivityObjectDefinition
{
public:
    VIOBoardDefinition() = default;

    bool VisIOFixed() const noexcept { return ioFixed; }
    bool VisMaster() const noexcept { return master; }

protected:
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    bool ioFixed = false;
    bool master = false;

    JUCE_DECLARE_NON_COPYABLE(VIOBoardDefinition)
};
