#pragma once

/** Told by the Dante view's overview each time it has laid out and repainted, so that the panel repaints the grid
    and the two header strips after it. Message thread only. */
class VDanteConnectionPanelListener
{
public:
    virtual ~VDanteConnectionPanelListener() = default;
    virtual void VrefreshConnectionViews() = 0;
};
