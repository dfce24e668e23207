#include "ui/panels/VGUIControlMiniButtonComponent.h"

#include "core/definitions/VDSPParameterDefinition.h"
#include "identities/VDSPCastorinParameterID.h"
#include "model/VProjectPreset.h"
#include "panels/VControlMiniControlComponent.h"
#include "ui/kit/VDragAndDropData.h"

#include <memory>

namespace
{
/** The processor's own module that recalls project presets, as a key bound to a preset addresses it. */
std::unique_ptr<VDSPParameterID> vmakePresetRecallIdentity()
{
    auto identity = std::make_unique<VDSPCastorinParameterID>();
    identity->VsetDevicePermID(0);
    identity->VsetModuleID(1);
    identity->VsetModuleName("CPU____0");
    identity->VsetModuleType(7);
    identity->VsetChannel(255);
    identity->VsetAux(0);
    identity->VsetParam(0);
    return identity;
}

const VProjectPreset* vdraggedPreset(const VDragAndDropData* data)
{
    if (data == nullptr || data->VgetKind() != VDragAndDropData::projectPresetKind)
        return nullptr;
    return static_cast<const VProjectPreset*>(data->VgetPayload());
}
} // namespace

VGUIControlMiniButtonComponent::VGUIControlMiniButtonComponent(VComponent* modelToShow)
    : VGUIControlMiniControlComponent(modelToShow)
{
}

VGUIControlMiniButtonComponent::~VGUIControlMiniButtonComponent() = default;

bool VGUIControlMiniButtonComponent::VisInterestedInControlDrop(const VDragAndDropData* data)
{
    auto* mini = VgetMiniControl();
    if (mini == nullptr || data == nullptr)
        return false;
    if (data->VgetKind() == VDragAndDropData::projectPresetKind)
        return vdraggedPreset(data) != nullptr && ! mini->VhasParameterIDs();
    return VacceptsDraggedControls(data, VDSPParameterDefinition::miniControlButton,
                                   VDSPParameterDefinition::miniControlDialButton);
}

bool VGUIControlMiniButtonComponent::VaddDroppedControls(const VDragAndDropData* data)
{
    const auto* preset = vdraggedPreset(data);
    if (preset == nullptr)
        return VGUIControlMiniControlComponent::VaddDroppedControls(data);
    auto* mini = VgetMiniControl();
    if (mini == nullptr || mini->VhasParameterIDs())
        return false;
    auto identity = vmakePresetRecallIdentity();
    if (! mini->VaddDSPParameterID(identity))
        return false;
    mini->VsetToAllDevices(true);
    mini->VsetValueAttribute(preset->VgetID());
    return true;
}
