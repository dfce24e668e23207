#include "compiler/VDSPIOModuleComponent.h"

#include "core/definitions/VDSPModuleDefinition.h"

VDSPIOModuleComponent::~VDSPIOModuleComponent() = default;

bool VDSPIOModuleComponent::VisInputModule() const
{
    const auto* definition = VgetDSPDefinition();
    return definition != nullptr && definition->VisSignalSource();
}

int32_t VDSPIOModuleComponent::VgetIOChannelCount() const
{
    return VisInputModule() ? VgetNumOut() : VgetNumIn();
}

bool VDSPIOModuleComponent::VsetIOChannelCount(int32_t count)
{
    if (VisInputModule())
        VsetNumOut(count);
    else
        VsetNumIn(count);
    return VreConstructIOPointsFromDefinition();
}

void VDSPIOModuleComponent::VsetActivePhysicalIOCounts(int32_t inputs, int32_t outputs)
{
    if (inputs == activePhysicalInputs && outputs == activePhysicalOutputs)
        return;
    activePhysicalInputs = inputs;
    activePhysicalOutputs = outputs;
    sendChangeMessage();
}
