#pragma once

#include "model/VProjectPreset.h"
#include "model/VProjectPresetContainerListener.h"
#include "panels/VControlBaseComponent.h"

class VProjectPresetContainer;

/** A button of a panel page that recalls a project preset on a device (definition 112012, PresetButton): each
    press writes PRESET_ID to the parameter it is bound to. It shows the preset's name and follows the renames
    and removals of the project's preset list, which it listens to from its initialisation inside a project
    until it or the list goes.

    Created by the factory (or by the control-panel editor for a dropped preset), owned by its page; message
    thread only. */
class VControlPresetButtonComponent : public VControlBaseComponent, public VProjectPresetContainerListener
{
public:
    VControlPresetButtonComponent();
    /** Leaves the preset list, so that the list never calls a button that is gone. */
    ~VControlPresetButtonComponent() override;

    /** No name, preset 70; the control base's initialisation; every press writes; not enabled; 80 x 40; then
        listens to the preset list of its project, when it belongs to one. */
    void VobjectInitialize() override;

    /** The control base's copy, then the preset name and id for a preset-button target. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The control base's attributes, then PRESET_NAME and PRESET_ID (70 when absent). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The control base's attributes, then PRESET_NAME when not empty and PRESET_ID always. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The control base's rows without the range rows: a preset button has no range to edit. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The shown name becomes the name of the preset with the button's id (empty when there is none); the
        views hear of it through a change message. */
    void VprojectPresetListChanged(VProjectPresetContainer* presetList) override;

    /** The preset list going forgets it; anything else goes to the control base. */
    void VcomponentDestroyed(VComponent* component) override;

    uint16_t VgetRecallPresetID() const noexcept { return presetID; }
    void VsetRecallPresetID(uint16_t value) noexcept { presetID = value; }
    const juce::String& VgetShownPresetName() const noexcept { return presetName; }
    void VsetShownPresetName(const juce::String& name) { presetName = name; }

    /** The preset list the button follows; none outside a project. */
    VProjectPresetContainer* VgetFollowedPresetList() const noexcept { return followedList; }

protected:
    /** A preset button shows the rows of its one parameter. */
    bool VshowsSingleParameterRows() const override { return true; }

private:
    void VfollowPresetList(VProjectPresetContainer* list);

    juce::String presetName;           // PRESET_NAME
    uint16_t presetID = vnoPresetID;   // PRESET_ID
    VProjectPresetContainer* followedList = nullptr; // observed; forgotten when it is destroyed

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlPresetButtonComponent)
};
