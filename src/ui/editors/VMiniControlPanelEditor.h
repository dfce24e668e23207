#pragma once

#include "ui/editors/VBaseEditor.h"

#include <memory>

/** The editor of a wall-panel page: the base editor as it stands. Its keys and knobs are fixed by the panel's
    model, so it accepts no drops, places pasted objects without the page checks, is not zoomable and keeps its
    display mode apart from the editing-allowed flag. Made by the object factory for the wall-panel editor
    definition. Message thread only. */
class VMiniControlPanelEditor : public VBaseEditor
{
public:
    explicit VMiniControlPanelEditor(VBaseContainer* page = nullptr) : VBaseEditor(page) {}
    VMiniControlPanelEditor(VBaseContainer* page, std::unique_ptr<VMouseFilterClock> filterClock)
        : VBaseEditor(page, std::move(filterClock))
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VMiniControlPanelEditor)
};
