#pragma once

#include "ui/editors/VBaseEditor.h"

/** The Dante view's receiver column: one receiver header per device, one below the other in display order, level
    with the grid's rows; no subscription wires. Owned by the Dante view panel. Message thread only. */
class VDanteVerReceiverEditor : public VBaseEditor
{
public:
    explicit VDanteVerReceiverEditor(VBaseContainer* model);

    /** Stacks the headers at the column's width (kept between 50 and 600); the editor is 20 px taller than
        they are together. */
    void VlayoutReceivers();

    void VcontainerChildAdded(VBaseObject* child) override;
    void VrepaintDisplay() override;
    void resized() override;

private:
    bool layingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteVerReceiverEditor)
};

/** The Dante view's transmitter strip: one transmitter header per device, side by side in display order, above the
    grid's columns; no subscription wires. Owned by the Dante view panel. Message thread only. */
class VDanteHorTransmitterEditor : public VBaseEditor
{
public:
    explicit VDanteHorTransmitterEditor(VBaseContainer* model);

    /** Lines the headers up at the strip's height (kept between 50 and 600); the editor is 20 px wider than they
        are together. */
    void VlayoutTransmitters();

    void VcontainerChildAdded(VBaseObject* child) override;
    void VrepaintDisplay() override;
    void resized() override;

private:
    bool layingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteHorTransmitterEditor)
};
