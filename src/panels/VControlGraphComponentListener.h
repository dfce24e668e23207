#pragma once

#include <cstdint>

class VControlGraphComponent;

/** What a response graph control tells its views when band values change. Implemented by the graph views;
    called from the last registered to the first, on the message thread. */
class VControlGraphComponentListener
{
public:
    /** Graph type 8: values of any type may have changed. */
    static constexpr int32_t anyGraphType = 8;

    virtual ~VControlGraphComponentListener() = default;

    /** Band values of that graph type (0 to 7, or anyGraphType) changed. */
    virtual void VgraphValuesChanged(VControlGraphComponent* graph, int32_t graphType) = 0;
};
