#pragma once

#include "panels/VDrawingComponent.h"

/** The label of a panel page or the system view (definition 112100, system view 70010): a framed text,
    LABEL_TEXT. It may also hold a template, DYNAMIC_LABEL_TEXT, from which an expanded panel template builds the
    text of each copy: "#i" and "#o" become an input or output channel's name or number, "#f" a band number, and
    the whole template "#GEQFrequency" the centre frequency of a graphic equaliser's band. Default size 60 x 20.

    Created by the factory, owned by its page or system view; message thread only. */
class VDrawingLabelComponent : public VDrawingComponent
{
public:
    VDrawingLabelComponent();
    ~VDrawingLabelComponent() override;

    /** No label text; the base initialisation; 60 x 20. */
    void VobjectInitialize() override;

    /** The base copy; both texts only into another label. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** Its text for the cell: VexpandDynamicLabelText with the column count as band count. */
    void VexpandForCell(const VExpansionCell& cell) override;

    /** The base attributes, then LABEL_TEXT and DYNAMIC_LABEL_TEXT; an empty label text takes NAME instead. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The base attributes, then LABEL_TEXT and DYNAMIC_LABEL_TEXT, escaped, each when not empty. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The inherited rows, then 32 (the label text). The template has no row. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The inherited rows, then 32, which marks the label modified (also when unchanged). */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** In DXF: the filled frame (corner radius 4, the object colour), its outline (the border colour), then the
        text centred in it at half the font size (the text colour). */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** The text of one copy of an expanded template (indexes from 0; either name list may be null), each rule
        starting again from the template, a later one overwriting an earlier one: "#i" gives the input name at
        inputIndex when there is a non-empty one, else the template with "#i" replaced by inputIndex + 1; "#o"
        the same with outputIndex and the output names; "#f" the template with it replaced by outputIndex + 1;
        the whole template "#GEQFrequency" the centre text of band outputIndex of a bandCount-band equaliser
        (10, 15 or 31 bands; "20Hz" for any other count). A placeholder is replaced where it stands as a whole
        word, else at its first occurrence. When a rule applied, the views are told (the label is not marked
        modified); an empty template changes nothing. */
    void VexpandDynamicLabelText(int32_t bandCount, int32_t inputIndex, int32_t outputIndex,
                                 const juce::StringArray* inputNames, const juce::StringArray* outputNames);

    /** A label just made from a library gets a caption, "Label" in the console's language, so that it shows as a
        label rather than an empty box; a label that has a text keeps it. Loading and cloning never call it: a
        stored label without a text stays without one. Nothing is notified: the label is not placed yet. */
    void VgiveNewLabelItsCaption();

    const juce::String& VgetLabelText() const noexcept { return labelText; }
    const juce::String& VgetDynamicLabelText() const noexcept { return dynamicLabelText; }

private:
    juce::String labelText;        // LABEL_TEXT
    juce::String dynamicLabelText; // DYNAMIC_LABEL_TEXT

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDrawingLabelComponent)
};
