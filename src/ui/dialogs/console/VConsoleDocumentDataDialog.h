#pragma once

#include "ui/dialogs/console/VConsoleScreenDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

class VDocumentContainer;
class VProjectContainer;

/** The texts a project and a document carry for title blocks and exported lists, in two framed sections, each
    shown only when its record is given: the project's company name, company address, author, description and
    notes (285 pixels), and the document's name, number and date (125 pixels). The address and the notes are
    several lines, Return starting a new one. Nothing reaches the records before VapplyDocumentData. Observes the
    records, owns nothing of them. Message thread. */
class VConsoleDocumentDataScreen : public juce::Component
{
public:
    /** The texts in the order shown. */
    enum Field : int32_t
    {
        companyName = 0,
        companyAddress,
        author,
        description,
        notes,
        documentTitle,
        documentNumber,
        documentDate,
        fieldCount
    };

    VConsoleDocumentDataScreen();
    ~VConsoleDocumentDataScreen() override;

    /** Binds the records (either may be null), shows their sections with their texts and takes the height. */
    void VsetDocumentData(VProjectContainer* project, VDocumentContainer* document);

    /** Writes every field that differs from its record's text; a record with a change is marked modified, and the
        document also when only the project changed. Nothing changed: nothing is written or marked. */
    void VapplyDocumentData();

    int32_t VgetProjectTop() const noexcept { return projectTop; }
    int32_t VgetDocumentTop() const noexcept { return documentTop; }
    juce::TextEditor& VgetField(Field field) noexcept { return fields[static_cast<size_t>(field)]; }
    const juce::Label& VgetLabel(Field field) const noexcept { return labels[static_cast<size_t>(field)]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    VProjectContainer* project = nullptr;
    VDocumentContainer* document = nullptr;
    int32_t projectTop = 10;
    int32_t documentTop = 10;
    std::array<juce::Label, fieldCount> labels;
    std::array<juce::TextEditor, fieldCount> fields;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleDocumentDataScreen)
};

/** The document data dialog: the screen above in a scroll window, Ok (applies and closes with 1) and Cancel
    (closes with 0, applies nothing); the window's close button and Escape answer as Cancel.

    One instance for the console (getInstance), made on first use and deleted at shutdown (deleteAllDialogs);
    given its records before each showing (VsetDocumentData). Message thread only. */
class VConsoleDocumentDataDialog : public VConsoleScreenDialog<VConsoleDocumentDataScreen>
{
public:
    /** The results of the dialog. */
    static constexpr int32_t okResult = 1;
    static constexpr int32_t cancelResult = 0;

    using Field = VConsoleDocumentDataScreen::Field;
    static constexpr Field companyName = VConsoleDocumentDataScreen::companyName;
    static constexpr Field companyAddress = VConsoleDocumentDataScreen::companyAddress;
    static constexpr Field author = VConsoleDocumentDataScreen::author;
    static constexpr Field description = VConsoleDocumentDataScreen::description;
    static constexpr Field notes = VConsoleDocumentDataScreen::notes;
    static constexpr Field documentTitle = VConsoleDocumentDataScreen::documentTitle;
    static constexpr Field documentNumber = VConsoleDocumentDataScreen::documentNumber;
    static constexpr Field documentDate = VConsoleDocumentDataScreen::documentDate;

    static VConsoleDocumentDataDialog& getInstance();
    static void VdeleteInstance();

    /** The records to edit (either may be null): remembered and handed to the screen. */
    void VsetDocumentData(VProjectContainer* project, VDocumentContainer* document);

    /** Writes the fields' texts into the records (the screen's VapplyDocumentData). */
    void VapplyDocumentData() { screen->VapplyDocumentData(); }

    juce::TextEditor& VgetField(Field field) noexcept { return screen->VgetField(field); }

    void buttonClicked(juce::Button* button) override;
    bool keyPressed(const juce::KeyPress& key) override;
    int32_t VgetDismissedResult() const override { return cancelResult; }

private:
    VConsoleDocumentDataDialog();

    VProjectContainer* project = nullptr;
    VDocumentContainer* document = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleDocumentDataDialog)
};
