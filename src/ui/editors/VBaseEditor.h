#pragma once

#include "ui/editors/VSelectableDisplay.h"

/** A display that edits its model container: it moves and resizes the selection on the 10 px grid, deletes,
    copies, pastes and reorders it. The movable views grow their resize handles only inside an editor, and pin
    and wire views act on wires only there.

    So far only the base: the editing operations come with the editors. Hosted by a panel; message thread
    only. */
class VBaseEditor : public VSelectableDisplay
{
public:
    explicit VBaseEditor(VBaseContainer* modelContainer = nullptr);
    ~VBaseEditor() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBaseEditor)
};
