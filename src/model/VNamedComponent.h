#pragma once

#include "model/VSizableComponent.h"

/** A sizable component with the NAME the user sees and edits. Inside a container that keeps a name registry
    the name is unique without regard to letter case: renaming goes through the registry and refuses a name in
    use, and an added child whose name is taken gets a free one.

    Owned like every component by its container; message thread only. */
class VNamedComponent : public VSizableComponent
{
public:
    VNamedComponent();
    ~VNamedComponent() override;

    /** NAME "Name", then the sizable initialisation. */
    void VobjectInitialize() override;

    /** What the sizable component copies; for a VNamedComponent target also NAME (the container makes it
        unique on adding). */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The sizable attributes, then NAME (absent: empty). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The sizable attributes, then NAME (escaped, unless empty). */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The sizable rows, then row 1 NAME. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The sizable rows first; row 1 renames through VreplaceName, with a warning box for an empty name or a
        name in use, and marks the object modified. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** The sizable entities, then a name bar in COMP_COLOR with NAME in TEXT_COLOR. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** With a record: the record's device name refers to NAME, then the component's numbering. Without a
        record nothing happens. */
    void VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                      int32_t& itemCounter, int32_t& cableCounter) override;

    const juce::String& VgetName() const noexcept { return name; }

    /** Stores NAME without any check and without touching the container's name registry. */
    void VsetName(const juce::String& newName) { name = newName; }

    /** Renames inside the parent container's name registry: true when NAME now is the new name. Refused (false,
        nothing changed, the registry exactly as it was) without a parent container, for a name the registry
        holds for another child, and when the old name was never registered. A change of letter case only keeps
        the registered name. Nothing is marked modified here. */
    bool VreplaceName(const juce::String& newName);

private:
    juce::String name; // NAME

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNamedComponent)
};
