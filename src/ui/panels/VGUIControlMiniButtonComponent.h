#pragma once

#include "ui/panels/VGUIControlMiniControlComponent.h"

/** The tile of a wall panel's key (view id 501312): it takes controls of parameters a key may drive, and an
    unbound key takes a project preset, which binds it to the recall of that preset on every device. */
class VGUIControlMiniButtonComponent : public VGUIControlMiniControlComponent
{
public:
    explicit VGUIControlMiniButtonComponent(VComponent* modelToShow);
    ~VGUIControlMiniButtonComponent() override;

    bool VisInterestedInControlDrop(const VDragAndDropData* data) override;
    /** A project preset binds an unbound key; dragged controls go to the control base. */
    bool VaddDroppedControls(const VDragAndDropData* data) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIControlMiniButtonComponent)
};
