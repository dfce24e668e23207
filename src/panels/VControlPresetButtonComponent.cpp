#include "panels/VControlPresetButtonComponent.h"

#include "core/util/VXmlAttributes.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPreset.h"
#include "model/VProjectPresetContainer.h"
#include "model/VPropertySet.h"

namespace
{
/** The range rows of the control base, which a preset button withdraws. */
constexpr int32_t vrangeRows[] = { 24, 25, 26 };
} // namespace

VControlPresetButtonComponent::VControlPresetButtonComponent() = default;

VControlPresetButtonComponent::~VControlPresetButtonComponent()
{
    VfollowPresetList(nullptr);
}

void VControlPresetButtonComponent::VfollowPresetList(VProjectPresetContainer* list)
{
    if (list == followedList)
        return;
    if (followedList != nullptr)
    {
        followedList->VremoveProjectPresetContainerListener(this);
        followedList->VremoveComponentDestroyedListener(this);
    }
    followedList = list;
    if (followedList != nullptr)
    {
        followedList->VaddProjectPresetContainerListener(this);
        // The project deletes its preset list before its devices and pages: the button must hear of it.
        followedList->VaddComponentDestroyedListener(this);
    }
}

void VControlPresetButtonComponent::VobjectInitialize()
{
    presetName.clear();
    presetID = vnoPresetID;
    VControlBaseComponent::VobjectInitialize();
    VsetAlwaysSend(true);
    VsetEnabledFlag(false);
    VsetSize(80, 40);
    auto* project = dynamic_cast<VProjectContainer*>(VgetProjectContainer());
    VfollowPresetList(project != nullptr ? project->VgetPresetList() : nullptr);
}

void VControlPresetButtonComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VControlBaseComponent::VobjectClone(target, deep);
    if (auto* button = dynamic_cast<VControlPresetButtonComponent*>(target))
    {
        button->presetName = presetName;
        button->presetID = presetID;
    }
}

bool VControlPresetButtonComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VControlBaseComponent::VloadXMLAttribute(element))
        return false;
    presetName = vreadTextAttribute(*element, "PRESET_NAME");
    presetID = static_cast<uint16_t>(vreadIntAttribute(*element, "PRESET_ID", vnoPresetID));
    return true;
}

bool VControlPresetButtonComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    return VControlBaseComponent::VwriteXMLAttribute(stream, a, b)
           && (presetName.isEmpty() || vwriteAttribute(stream, "PRESET_NAME", presetName))
           && vwriteAttribute(stream, "PRESET_ID", static_cast<int32_t>(presetID));
}

bool VControlPresetButtonComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VControlBaseComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        for (const int32_t row : vrangeRows)
            set->VresetEntry(row);
    return true;
}

void VControlPresetButtonComponent::VprojectPresetListChanged(VProjectPresetContainer* presetList)
{
    // The list's own name lookup answers a placeholder text for a missing preset; the button shows nothing.
    const auto* preset = presetList != nullptr ? presetList->VfindProjectPreset(presetID) : nullptr;
    presetName = preset != nullptr ? preset->VgetName() : juce::String();
    sendChangeMessage();
}

void VControlPresetButtonComponent::VcomponentDestroyed(VComponent* component)
{
    if (followedList != nullptr && component == static_cast<VComponent*>(followedList))
    {
        // Going: its listener lists need no removal.
        followedList = nullptr;
        return;
    }
    VControlBaseComponent::VcomponentDestroyed(component);
}
