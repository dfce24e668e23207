#include "ui/panels/VGUIControlMiniDialComponent.h"

#include "core/definitions/VDSPParameterDefinition.h"

VGUIControlMiniDialComponent::VGUIControlMiniDialComponent(VComponent* modelToShow)
    : VGUIControlMiniControlComponent(modelToShow)
{
}

VGUIControlMiniDialComponent::~VGUIControlMiniDialComponent() = default;

bool VGUIControlMiniDialComponent::VisInterestedInControlDrop(const VDragAndDropData* data)
{
    return VacceptsDraggedControls(data, VDSPParameterDefinition::miniControlDial,
                                   VDSPParameterDefinition::miniControlDialButton);
}
