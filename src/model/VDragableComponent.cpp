#include "model/VDragableComponent.h"

#include "core/definitions/VControlDefinition.h"

VDragableComponent::VDragableComponent() = default;
VDragableComponent::~VDragableComponent() = default;

bool VDragableComponent::VisTenoroOnlyControl() const
{
    if (auto* control = dynamic_cast<const VControlDefinition*>(VgetObjectDefinition()))
        return control->VisTenoroOnly();
    return true;
}
