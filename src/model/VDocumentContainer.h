#pragma once

#include "core/drawing/VDXFDocument.h"
#include "model/VUndoableContainer.h"

/** A document edited on a large canvas: the project's system view and the DSP schematic of a processor. It adds
    a title block of three texts (DOC_TITLE, DOC_NUMBER, DOC_DATE) and a canvas that follows its children:
    after every addition and removal it leaves 300 units of room to the right of and 200 below the
    lowest-rightmost child, never becoming smaller than its minimum size (700 x 700 at first, only raised). A
    drawing export draws a frame of the document's size with the title block in its lower right corner.

    Owned by whatever holds the document; message thread only. */
class VDocumentContainer : public VUndoableContainer, public VDXFDocument
{
public:
    VDocumentContainer();
    ~VDocumentContainer() override;

    /** The drawing writer draws a document at this size: its canvas. */
    juce::Point<int> VgetDXFDocumentSize() const override { return { VgetContainerWidth(), VgetContainerHeight() }; }

    /** The undoable add, then the canvas is refitted. */
    bool VaddChild(VBaseObject* child) override;

    /** The undoable remove, then the canvas is refitted. */
    bool VremoveChild(VBaseObject* child) override;

    /** The named component's copy, then the title block's three texts when the target is a document. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The container's reading, then one refit when children were read. */
    bool VloadContainerXML(const juce::XmlElement* element) override;

    /** The named component's attributes, then DOC_TITLE, DOC_NUMBER and DOC_DATE (absent: empty). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The named component's attributes, then the three texts, escaped, each unless empty. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The named component's rows without those that make no sense for a document (COMP_ID, name, position,
        size, colours, font size), then rows 120 title, 121 number and 122 date, read-only exactly when editing
        is not allowed. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The named component's rows first; rows 120 to 122 store the text and mark the document modified, also
        when the text is unchanged. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** The named component's entities, then the frame and the title block, in black; the values of the title
        block only when the document belongs to a project. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** Sets the canvas to the larger of the minimum size and the children's extent plus 300 by 200. */
    void VfitSizeToChildren();

    /** Raises the minimum size to at least the given one and refits; nothing lowers it. */
    void VsetMinimumSize(int32_t width, int32_t height);

    /** Store a text; the document is not marked modified (the caller does that). */
    void VsetDocumentTitle(const juce::String& text) { documentTitle = text; }
    void VsetDocumentNumber(const juce::String& text) { documentNumber = text; }
    void VsetDocumentDate(const juce::String& text) { documentDate = text; }

    const juce::String& VgetDocumentTitle() const noexcept { return documentTitle; }
    const juce::String& VgetDocumentNumber() const noexcept { return documentNumber; }
    const juce::String& VgetDocumentDate() const noexcept { return documentDate; }

    int32_t VgetMinimumWidth() const noexcept { return minimumWidth; }
    int32_t VgetMinimumHeight() const noexcept { return minimumHeight; }

private:
    juce::String documentTitle;  // DOC_TITLE
    juce::String documentNumber; // DOC_NUMBER
    juce::String documentDate;   // DOC_DATE
    int32_t minimumWidth = 700;
    int32_t minimumHeight = 700;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDocumentContainer)
};
