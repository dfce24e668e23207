#pragma once

#include "model/VLink.h"

/** A cable of the project's system view: a link that also documents the physical cable with an identifier
    (CABLE), a cable type, a length and a description, which the user edits in the property sheet, which appear
    in the bill of materials and which label the cable in a drawing. VSystemLink itself (type 90002) is the
    generic cable and writes no element name; each of the eleven kinds is this class with the name of its own
    cable element (NA_LNK, SA_LNK, ...).

    Created by the object factory with its source point as owner; owned by that point. Message thread only. */
class VSystemLink : public VLink
{
public:
    /** The generic system cable. */
    VSystemLink();
    ~VSystemLink() override;

    /** The four texts empty, then the link's initialisation. */
    void VobjectInitialize() override;

    /** The link's copy; a system-cable target also takes the four texts. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The link's attributes, then CABLE, CABLE_TYPE, CABLE_LENGTH and CABLE_DESC (absent: empty). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** For a kind: a line break, "<" and its element name, the attributes, ">", a line break and the end tag.
        The generic cable writes the attributes and ">" alone. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The link's attributes, then the four texts, escaped, each unless empty. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The link's rows, then 33 (Cable ID), 37 (Type), 38 (Length) and 39 (Description). */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The link's rows first; rows 33, 37, 38 and 39 store their text and mark the cable modified (also an
        unchanged text). */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** The link's line, then a label of its type and "ID:" with its identifier on a yellow box beside the start,
        on the side toward the end. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** The record's four cable texts refer to the cable's; then the link's numbering, added. */
    void VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                      int32_t& itemCounter, int32_t& cableCounter) override;

    const juce::String& VgetCable() const noexcept { return cable; }
    const juce::String& VgetCableType() const noexcept { return cableType; }
    const juce::String& VgetCableLength() const noexcept { return cableLength; }
    const juce::String& VgetCableDescription() const noexcept { return cableDescription; }

    /** The cable's drawing label: the type, then "ID:" and the identifier, joined by a blank. */
    juce::String VgetDrawingLabel() const;

protected:
    /** A cable kind written as the element of this name. */
    explicit VSystemLink(const char* elementName);

private:
    const char* elementName = nullptr;
    juce::String cable;            // CABLE
    juce::String cableType;        // CABLE_TYPE
    juce::String cableLength;      // CABLE_LENGTH
    juce::String cableDescription; // CABLE_DESC

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemLink)
};
