#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "model/VDocumentContainer.h"
#include "model/VProjectContainer.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScaledFonts.h"

namespace
{
using Screen = VConsoleDocumentDataScreen;

// "Company Name :", "Company Address :", "Author :", "Description :", "Notes :", "Document Name :",
// "Document Number :", "Document Date :"
constexpr std::array<int32_t, Screen::fieldCount> vlabelTextIDs { 403, 404, 401, 405, 406, 407, 408, 409 };
// Each field's place below its section's top + 20, and its height.
constexpr std::array<int32_t, Screen::fieldCount> vfieldOffsets { 0, 25, 100, 125, 150, 0, 25, 50 };
constexpr std::array<int32_t, Screen::fieldCount> vfieldHeights { 20, 70, 20, 20, 100, 20, 20, 20 };
constexpr int32_t vprojectSectionTextID = 410;  // "Project Data"
constexpr int32_t vdocumentSectionTextID = 394; // "Document Data"
constexpr int32_t vprojectHeight = 285;
constexpr int32_t vdocumentHeight = 125;
constexpr int32_t vnarrowestDialogWidth = 500; // below it the screen stays 480 wide and scrolls sideways

VSingletonHolder<VConsoleDocumentDataDialog>& vholder()
{
    static VSingletonHolder<VConsoleDocumentDataDialog> holder("VConsoleDocumentDataDialog",
                                                               VShutdownRank::consoleDialogs);
    return holder;
}

bool vinProjectSection(size_t index) noexcept { return index < Screen::documentTitle; }

// Stores the text through the setter when it differs; true when it did.
template <typename Setter>
bool vstoreChanged(const juce::String& held, const juce::String& typed, Setter&& store)
{
    if (held == typed)
        return false;
    store(typed);
    return true;
}
} // namespace

VConsoleDocumentDataScreen::VConsoleDocumentDataScreen()
{
    for (size_t index = 0; index < labels.size(); ++index)
    {
        auto& label = labels[index];
        label.setText(vgetText(vlabelTextIDs[index]), juce::dontSendNotification);
        vsetScaledFont(label, 15.0f);
        label.setJustificationType(juce::Justification::centredRight);
        label.setColour(juce::Label::textColourId, VConsoleDialogColours::fieldCaption);
        addChildComponent(label);
        auto& field = fields[index];
        vsetScaledFont(field, 15.0f);
        field.setColour(juce::TextEditor::backgroundColourId, VConsoleDialogColours::fieldBackground);
        field.setColour(juce::TextEditor::textColourId, juce::Colours::black);
        field.setTitle(label.getText());
        addChildComponent(field);
    }
    for (auto several : { companyAddress, notes })
    {
        auto& field = VgetField(several);
        field.setMultiLine(true, true);
        field.setReturnKeyStartsNewLine(true);
    }
    setSize(610, 0);
}

VConsoleDocumentDataScreen::~VConsoleDocumentDataScreen() = default;

void VConsoleDocumentDataScreen::VsetDocumentData(VProjectContainer* projectToEdit, VDocumentContainer* documentToEdit)
{
    project = projectToEdit;
    document = documentToEdit;
    int32_t height = 0;
    if (project != nullptr)
    {
        projectTop = 10;
        height += vprojectHeight;
    }
    if (document != nullptr)
    {
        documentTop = project != nullptr ? projectTop + vprojectHeight : 10;
        height += vdocumentHeight;
    }
    for (size_t index = 0; index < fields.size(); ++index)
    {
        const bool shown = vinProjectSection(index) ? project != nullptr : document != nullptr;
        labels[index].setVisible(shown);
        fields[index].setVisible(shown);
    }
    if (project != nullptr)
    {
        VgetField(companyName).setText(project->VgetCompanyName(), false);
        VgetField(companyAddress).setText(project->VgetCompanyAddress(), false);
        VgetField(author).setText(project->VgetAuthor(), false);
        VgetField(description).setText(project->VgetDescription(), false);
        VgetField(notes).setText(project->VgetNote(), false);
    }
    if (document != nullptr)
    {
        VgetField(documentTitle).setText(document->VgetDocumentTitle(), false);
        VgetField(documentNumber).setText(document->VgetDocumentNumber(), false);
        VgetField(documentDate).setText(document->VgetDocumentDate(), false);
    }
    setSize(getWidth(), height);
    resized();
    repaint();
}

void VConsoleDocumentDataScreen::VapplyDocumentData()
{
    bool changed = false;
    if (project != nullptr)
    {
        auto* p = project;
        changed |= vstoreChanged(p->VgetCompanyName(), VgetField(companyName).getText(),
                                 [p](const juce::String& text) { p->VsetCompanyName(text); });
        changed |= vstoreChanged(p->VgetCompanyAddress(), VgetField(companyAddress).getText(),
                                 [p](const juce::String& text) { p->VsetCompanyAddress(text); });
        changed |= vstoreChanged(p->VgetAuthor(), VgetField(author).getText(),
                                 [p](const juce::String& text) { p->VsetAuthor(text); });
        changed |= vstoreChanged(p->VgetDescription(), VgetField(description).getText(),
                                 [p](const juce::String& text) { p->VsetDescription(text); });
        changed |= vstoreChanged(p->VgetNote(), VgetField(notes).getText(),
                                 [p](const juce::String& text) { p->VsetNote(text); });
        if (changed)
            p->VsetModified(true);
    }
    if (document != nullptr)
    {
        auto* d = document;
        changed |= vstoreChanged(d->VgetDocumentTitle(), VgetField(documentTitle).getText(),
                                 [d](const juce::String& text) { d->VsetDocumentTitle(text); });
        changed |= vstoreChanged(d->VgetDocumentNumber(), VgetField(documentNumber).getText(),
                                 [d](const juce::String& text) { d->VsetDocumentNumber(text); });
        changed |= vstoreChanged(d->VgetDocumentDate(), VgetField(documentDate).getText(),
                                 [d](const juce::String& text) { d->VsetDocumentDate(text); });
        if (changed)
            d->VsetModified(true);
    }
}

void VConsoleDocumentDataScreen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    const int32_t w = getWidth();
    if (project != nullptr)
        vpaintDialogSection(g, { 50, projectTop, w - 100, 275 }, vgetText(vprojectSectionTextID), 55);
    if (document != nullptr)
        vpaintDialogSection(g, { 50, documentTop, w - 100, 105 }, vgetText(vdocumentSectionTextID), 55);
}

void VConsoleDocumentDataScreen::resized()
{
    const int w = getWidth();
    // The captions end at 190, 120 px wide or as wide as the widest needs in the language and font size
    // ("Dokumentnummer:" was shrunk in 120 px), from 5 px inside the sections' frame at the most and never past
    // half the screen; the fields follow them and end where they would.
    int captionWidth = 120;
    for (const auto& label : labels)
        captionWidth = juce::jmax(captionWidth, vgetOneLineWidth(label));
    const int captionX = juce::jmax(55, 190 - captionWidth);
    captionWidth = juce::jmin(captionWidth, w / 2 - captionX);
    const int fieldX = captionX + captionWidth + 5;
    for (size_t index = 0; index < fields.size(); ++index)
    {
        const int y = (vinProjectSection(index) ? projectTop : documentTop) + 20 + vfieldOffsets[index];
        labels[index].setBounds(captionX, y, captionWidth, vfieldHeights[index]);
        fields[index].setBounds(fieldX, y, juce::jmax(40, w - 70 - fieldX), vfieldHeights[index]);
    }
}

VConsoleDocumentDataDialog& VConsoleDocumentDataDialog::getInstance()
{
    return vholder().VgetOrCreate(
        [] { return std::unique_ptr<VConsoleDocumentDataDialog>(new VConsoleDocumentDataDialog()); });
}

void VConsoleDocumentDataDialog::VdeleteInstance()
{
    vholder().VdeleteInstance();
}

VConsoleDocumentDataDialog::VConsoleDocumentDataDialog() : VConsoleScreenDialog(vnarrowestDialogWidth, 2)
{
    // Escape in a field answers Cancel like Escape anywhere else in the dialog.
    for (int32_t field = 0; field < VConsoleDocumentDataScreen::fieldCount; ++field)
        screen->VgetField(static_cast<Field>(field)).onEscapeKey = [this] { VdeliverResult(cancelResult); };
    setWantsKeyboardFocus(true);
    setSize(630, 490);
}

void VConsoleDocumentDataDialog::VsetDocumentData(VProjectContainer* projectToEdit, VDocumentContainer* documentToEdit)
{
    project = projectToEdit;
    document = documentToEdit;
    screen->VsetDocumentData(project, document);
}

void VConsoleDocumentDataDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        VapplyDocumentData();
        VdeliverResult(okResult);
    }
    else if (button == &cancelButton)
    {
        VdeliverResult(cancelResult);
    }
}

bool VConsoleDocumentDataDialog::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        VdeliverResult(cancelResult);
        return true;
    }
    return false;
}

