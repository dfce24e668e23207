#pragma once

#include "ui/dialogs/setup/VBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

class VDocumentContainer;
class VProjectContainer;

/** The dialog in which the user edits what the title block of a document shows: the project's company name,
    company address and author, and the document's title, number and date. Ok writes the texts back (marking
    the project and the document modified when a text changed) and closes the dialog with 0; Cancel, the
    window's close button and Escape close it with 1 and change nothing. A text whose record is missing (no
    project, no document) is shown empty and cannot be edited.

    One instance for the console (getInstance), made on first use and deleted at shutdown; given its records
    before each showing (VsetDocumentData) and shown through vshowModalDialog. It observes the records and owns
    nothing of them. Message thread only. */
class VConsoleDocumentDataDialog : public VBaseDialog, public juce::Component
{
public:
    /** The results of the dialog. */
    static constexpr int32_t okResult = 0;
    static constexpr int32_t cancelResult = 1;

    /** The texts in the order shown. */
    enum Field : int32_t
    {
        companyName = 0,
        companyAddress,
        author,
        documentTitle,
        documentNumber,
        documentDate,
        fieldCount
    };

    static VConsoleDocumentDataDialog& getInstance();
    static void VdeleteInstance();

    ~VConsoleDocumentDataDialog() override;

    /** The records to edit (either may be null): the fields take their texts. */
    void VsetDocumentData(VProjectContainer* project, VDocumentContainer* document);

    /** Writes the fields' texts into the records; what changed marks its record modified. */
    void VapplyDocumentData();

    juce::TextEditor& VgetField(Field field) noexcept { return fields[static_cast<size_t>(field)]; }
    juce::TextButton& VgetOkButton() noexcept { return okButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    int32_t VgetDismissedResult() const override { return cancelResult; }

private:
    VConsoleDocumentDataDialog();


    VProjectContainer* project = nullptr;
    VDocumentContainer* document = nullptr;
    std::array<juce::Label, fieldCount> labels;
    std::array<juce::TextEditor, fieldCount> fields;
    juce::TextButton okButton;
    juce::TextButton cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleDocumentDataDialog)
};
