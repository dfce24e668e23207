#pragma once

#include "boxes/VModalDialogResultListener.h"
#include "ui/editors/VBaseEditor.h"

#include <cstdint>

class VDocumentContainer;

/** The editor of a document that belongs to a project (a processor's schematic, the project's system view):
    to the base editor it adds the title block in the document's bottom-right corner, as on a drawing sheet,
    with the company name and address and the document's title, number, author and date. A double click on the
    block, or the "Document Details" row of the property sheet, opens the document data dialog, and the block is
    drawn again when the dialog closes. After every move the document's size is fitted to its children with room
    for the block.

    The base of the schematic and project editors; message thread only. */
class VDocumentEditor : public VBaseEditor,
                        public VModalDialogResultListener
{
public:
    static constexpr int32_t titleBlockWidth = 300;
    static constexpr int32_t titleBlockHeight = 200;
    /** The id with which the editor opens the document data dialog. */
    static constexpr int32_t documentDataDialogID = 1;

    explicit VDocumentEditor(VBaseContainer* modelContainer = nullptr);
    VDocumentEditor(VBaseContainer* modelContainer, std::unique_ptr<VMouseFilterClock> filterClock);
    ~VDocumentEditor() override;

    /** The block is not drawn (a device's design shown read-only). */
    void VhideTitleBlock() noexcept { titleBlockShown = false; }
    bool VisTitleBlockShown() const noexcept { return titleBlockShown; }

    /** The document data dialog, given the project and the document, shown modally. */
    void VopenDocumentDataDialog();

    /** The container's rows, then the "Document Details" button row. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;
    /** The container's rows (the block is drawn again); the button row opens the dialog (false). */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** The base editor's end of a move, then the document fits its children with room for the block. */
    void VendMoveSelection() override;

    /** The document data dialog closed: the block is drawn again, whatever the result. */
    void VmodalDialogResultCallback(int32_t dialogId, int32_t result) override;

    /** The display's background, then the title block. */
    void paint(juce::Graphics& g) override;
    /** On the title block, while editing is allowed: the document data dialog. */
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    /** Whether a double click at (x, y) of a display of that size lies on the title block (strictly inside its
        left and top edges). */
    static bool VisOnTitleBlock(int32_t x, int32_t y, int32_t width, int32_t height) noexcept;

private:
    VDocumentContainer* vgetDocument() const;

    bool titleBlockShown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDocumentEditor)
};
