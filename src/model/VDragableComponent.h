#pragma once

#include "model/VExpandableComponent.h"

/** An expandable component that the user drags from the component library onto a panel page: the base of every
    panel control and drawing item. It adds the questions the panel editors ask about the definition behind
    it; VgetDefinitionDescription (VComponent) gives the DESC they list for the items they refuse.

    Owned by its panel page; message thread only. */
class VDragableComponent : public VExpandableComponent
{
public:
    VDragableComponent();
    ~VDragableComponent() override;

    /** The TENORO_ONLY flag of the definition when it is a control definition; true for any other definition
        and without one, so that a panel of a device without control elements refuses what it cannot tell. */
    bool VisTenoroOnlyControl() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDragableComponent)
};
