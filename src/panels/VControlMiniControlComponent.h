#pragma once

#include "model/VPropertyID.h"
#include "panels/VControlBaseComponent.h"

class VCastorinMiniPanelConfig;

/** The base of the two controls of a mini (wall) panel page: which physical key or knob of the wall panel the
    control stands for (CONTROLLER_ID) and its label (MINI_LABEL), besides the parameters it drives.

    Created by the factory, owned by its mini panel page; message thread only. */
class VControlMiniControlComponent : public VControlBaseComponent
{
public:
    VControlMiniControlComponent();
    ~VControlMiniControlComponent() override;

    /** Reverse and controller id 0, then the control base's initialisation. */
    void VobjectInitialize() override;

    /** The control base's copy, then, for a mini control target, reverse, controller id and label. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The control base's attributes, then CONTROLLER_ID (its low 8 bits; 0 when absent) and MINI_LABEL. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The control base's attributes, then CONTROLLER_ID when not 0 and MINI_LABEL when not empty. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** Appends the control's 64-byte records to the wall panel's configuration image at its write position: one
        per parameter identity (device by device over the given list when the control addresses all devices), or
        one record of 0xFF bytes for a control without identities. Records that find the image full are dropped
        and the answer is false (the page reports the overflow). */
    bool VgenerateMiniPanelRecords(const juce::Array<int64_t>& devices, VCastorinMiniPanelConfig& image) const;

    /** VupdateParameterTargets with the maps, then VgenerateMiniPanelRecords over the distinct devices. */
    bool VappendMiniPanelRecords(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& allDeviceIDMap,
                                 const VDeviceAttributeListMap& attributeLists,
                                 const juce::Array<int64_t>& distinctDevices, VCastorinMiniPanelConfig& image) override;

    const juce::String& VgetMiniLabel() const noexcept { return miniLabel; }
    uint8_t VgetControllerID() const noexcept { return controllerID; }
    uint8_t VgetReverse() const noexcept { return reverse; }
    bool VhasParameterIDs() const noexcept { return VgetParameterCount() > 0; }

    /** The property row of the key's or knob's label. */
    static constexpr int32_t vpropertyMiniLabel = vpropertyLabelText;

    /** The control base's rows, then "Label Text", editable whenever the sheet allows editing (the labels of a
        factory wall panel stay editable though its controls are not). */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The control base's rows first; "Label Text" takes the text (marked modified even when unchanged). */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

protected:
    /** The inverted flag, which only the mini button reads and writes. */
    void VsetReverse(uint8_t value) noexcept { reverse = value; }

private:
    uint8_t reverse = 0;      // REVERSE
    uint8_t controllerID = 0; // CONTROLLER_ID
    juce::String miniLabel;   // MINI_LABEL

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlMiniControlComponent)
};
