#pragma once

#include "model/VModuleConnectivityComponent.h"

/** A block of the project's system view that is not a project device: a speaker, an amplifier, a player, a
    microphone, a source, a logic element, a Dante virtual or I/O channel block, an Ethernet switch, a particular
    equipment model or the generic component. Its points come from its definition and channel counts; it is
    written as a COMPONENT element, shows its manufacturer and model in the property sheet and the bill of
    materials, and draws its definition's symbol image.

    Owned by the project container; message thread only. */
class VSystemComponent : public VModuleConnectivityComponent
{
public:
    VSystemComponent();
    ~VSystemComponent() override;

    /** The module initialisation, then the point element names it reads: the audio, logic, control, network
        audio, network logic, network control and Ethernet kinds. */
    void VobjectInitialize() override;

    /** A line break, "<COMPONENT", the block's attributes and points, a line break and "</COMPONENT>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The module rows, then 20 (manufacturer) and 40 (model), read-only unless editing is allowed. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The named block, then the definition's symbol image inside it. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** The record's manufacturer and model refer to the block's texts; then the block's rows. */
    void VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                      int32_t& itemCounter, int32_t& cableCounter) override;

    /** The IMAGE of the definition when it is a system-component definition; empty otherwise. */
    juce::String VgetImageName() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemComponent)
};
