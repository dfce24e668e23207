#pragma once

#include <cstdint>

/** Told by a collapsible panel that it was collapsed, expanded or laid out anew, so that the panel holding it lays
    itself out again. The reason names the panel: 0 the component library side panel, 1 the property side panel,
    2 the page list of a multi-page editor panel. Message thread only. */
class VTopLevelPanelResizeListener
{
public:
    virtual ~VTopLevelPanelResizeListener() = default;

    virtual void VtopLevelPanelResized(int32_t reason) = 0;
};
