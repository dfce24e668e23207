#pragma once

#include <cstdint>

/** Told by a collapsible panel of the main window that it was collapsed, expanded or resized, so that its owner
    lays the window out again. The reason names the panel: 0 the component library side panel, 1 the object
    property side panel, 2 the page list of a multi-page editor panel. Message thread only. */
class VTopLevelPanelResizeListener
{
public:
    static constexpr int32_t componentLibraryPanel = 0;
    static constexpr int32_t objectPropertyPanel = 1;
    static constexpr int32_t pageList = 2;

    virtual ~VTopLevelPanelResizeListener() = default;

    virtual void VtopLevelPanelResized(int32_t reason) = 0;
};
