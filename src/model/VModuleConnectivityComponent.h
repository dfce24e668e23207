#pragma once

#include "model/VConnectivityComponent.h"

class VConnectivityObjectDefinition;

/** A block whose points follow its connectivity definition: the definition says how many points of each group,
    type and direction there are and what they are called, and the block's two channel counts NUM_IN and
    NUM_OUT say how often the per-input-channel group (1) and the per-output-channel group (2) repeat; groups
    0 and 3 come once, before and after them. Rebuilding keeps every point (with its label and links) that still
    has the expected type and direction at its position. The base of the system components, the DSP modules and
    the legacy devices.

    Owned by its container; message thread only. */
class VModuleConnectivityComponent : public VConnectivityComponent
{
public:
    VModuleConnectivityComponent();
    ~VModuleConnectivityComponent() override;

    /** The connectivity initialisation, then NUM_IN and NUM_OUT the first allowed counts of the definition (0
        without a list or without a connectivity definition). No points are built here. */
    void VobjectInitialize() override;

    /** The counts first, then the connectivity component's copy, which rebuilds the target's points. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The connectivity attributes, then NUM_IN and NUM_OUT (absent or not a number: 0). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The connectivity attributes, then NUM_IN and NUM_OUT unless 0. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The named component's rows, then 10 (NUM_IN) and 11 (NUM_OUT) with the definition's allowed counts as
        choices. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** Rows 10 and 11 take a count the definition allows, rebuild the points and mark the block modified; a
        count it does not allow, or one that would give more than 128 points in one direction, is refused and
        changes nothing. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** Rebuilds both point arrays from the definition and the counts. Refused (false, nothing changed) without
        a connectivity definition and when a direction would get more than 128 points. */
    bool VreConstructIOPointsFromDefinition() override;

    int32_t VgetNumIn() const noexcept { return numIn; }
    int32_t VgetNumOut() const noexcept { return numOut; }

    /** Store a count without rebuilding (the caller rebuilds). */
    void VsetNumIn(int32_t count) noexcept { numIn = count; }
    void VsetNumOut(int32_t count) noexcept { numOut = count; }

    /** True when the definition offers the count for the inputs (or outputs). */
    bool VisChannelCountAllowed(bool inputs, int32_t count) const;

private:
    const VConnectivityObjectDefinition* vgetConnectivityDefinition() const;

    int32_t numIn = 0;  // NUM_IN
    int32_t numOut = 0; // NUM_OUT

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VModuleConnectivityComponent)
};
