#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "model/VDocumentContainer.h"
#include "model/VProjectContainer.h"
#include "ui/kit/VFontHeights.h"

namespace
{
// "Company Name :", "Company Address :", "Author :", "Title :", "Number :", "Date :"
constexpr std::array<int32_t, VConsoleDocumentDataDialog::fieldCount> vlabelTextIDs { 403, 404, 401, 396, 397, 398 };
constexpr int32_t vokTextID = 79;
constexpr int32_t vcancelTextID = 80;

VSingletonHolder<VConsoleDocumentDataDialog>& vholder()
{
    static VSingletonHolder<VConsoleDocumentDataDialog> holder("VConsoleDocumentDataDialog",
                                                               VShutdownRank::consoleDialogs);
    return holder;
}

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

VConsoleDocumentDataDialog& VConsoleDocumentDataDialog::getInstance()
{
    return vholder().VgetOrCreate(
        [] { return std::unique_ptr<VConsoleDocumentDataDialog>(new VConsoleDocumentDataDialog()); });
}

void VConsoleDocumentDataDialog::VdeleteInstance()
{
    vholder().VdeleteInstance();
}

VConsoleDocumentDataDialog::VConsoleDocumentDataDialog()
{
    for (auto& label : labels)
    {
        label.setColour(juce::Label::textColourId, juce::Colours::black);
        label.setJustificationType(juce::Justification::centredLeft);
        addAndMakeVisible(label);
    }
    for (auto& field : fields)
        addAndMakeVisible(field);
    auto& address = VgetField(companyAddress);
    address.setMultiLine(true, true);
    address.setReturnKeyStartsNewLine(true);
    addAndMakeVisible(okButton);
    addAndMakeVisible(cancelButton);
    okButton.onClick = [this] {
        VapplyDocumentData();
        VdeliverResult(okResult);
    };
    cancelButton.onClick = [this] { VdeliverResult(cancelResult); };
    setWantsKeyboardFocus(true);
    setSize(480, 330);
    VsetDocumentData(nullptr, nullptr);
}

VConsoleDocumentDataDialog::~VConsoleDocumentDataDialog() = default;

void VConsoleDocumentDataDialog::VsetDocumentData(VProjectContainer* projectToEdit, VDocumentContainer* documentToEdit)
{
    project = projectToEdit;
    document = documentToEdit;
    for (size_t index = 0; index < labels.size(); ++index)
        labels[index].setText(vgetText(vlabelTextIDs[index]), juce::dontSendNotification);
    okButton.setButtonText(vgetText(vokTextID));
    cancelButton.setButtonText(vgetText(vcancelTextID));

    const juce::String none;
    VgetField(companyName).setText(project != nullptr ? project->VgetCompanyName() : none, false);
    VgetField(companyAddress).setText(project != nullptr ? project->VgetCompanyAddress() : none, false);
    VgetField(author).setText(project != nullptr ? project->VgetAuthor() : none, false);
    VgetField(documentTitle).setText(document != nullptr ? document->VgetDocumentTitle() : none, false);
    VgetField(documentNumber).setText(document != nullptr ? document->VgetDocumentNumber() : none, false);
    VgetField(documentDate).setText(document != nullptr ? document->VgetDocumentDate() : none, false);
    for (auto field : { companyName, companyAddress, author })
        VgetField(field).setReadOnly(project == nullptr);
    for (auto field : { documentTitle, documentNumber, documentDate })
        VgetField(field).setReadOnly(document == nullptr);
    resized();
}

void VConsoleDocumentDataDialog::VapplyDocumentData()
{
    if (project != nullptr)
    {
        bool changed = vstoreChanged(project->VgetCompanyName(), VgetField(companyName).getText(),
                                     [this](const juce::String& text) { project->VsetCompanyName(text); });
        changed |= vstoreChanged(project->VgetCompanyAddress(), VgetField(companyAddress).getText(),
                                 [this](const juce::String& text) { project->VsetCompanyAddress(text); });
        changed |= vstoreChanged(project->VgetAuthor(), VgetField(author).getText(),
                                 [this](const juce::String& text) { project->VsetAuthor(text); });
        if (changed)
            project->VsetModified(true);
    }
    if (document != nullptr)
    {
        bool changed = vstoreChanged(document->VgetDocumentTitle(), VgetField(documentTitle).getText(),
                                     [this](const juce::String& text) { document->VsetDocumentTitle(text); });
        changed |= vstoreChanged(document->VgetDocumentNumber(), VgetField(documentNumber).getText(),
                                 [this](const juce::String& text) { document->VsetDocumentNumber(text); });
        changed |= vstoreChanged(document->VgetDocumentDate(), VgetField(documentDate).getText(),
                                 [this](const juce::String& text) { document->VsetDocumentDate(text); });
        if (changed)
            document->VsetModified(true);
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

void VConsoleDocumentDataDialog::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFFD3D3D3));
}

void VConsoleDocumentDataDialog::resized()
{
    const float fontHeight = VFontHeight15();
    for (auto& label : labels)
        label.setFont(juce::Font(fontHeight));
    for (auto& field : fields)
        field.applyFontToAllText(juce::Font(fontHeight));
    const int rowHeight = juce::roundToInt(fontHeight) + 10;
    auto area = getLocalBounds().reduced(12);
    auto buttons = area.removeFromBottom(rowHeight + 4);
    cancelButton.setBounds(buttons.removeFromRight(100));
    buttons.removeFromRight(10);
    okButton.setBounds(buttons.removeFromRight(100));
    area.removeFromBottom(8);

    const int labelWidth = juce::jmin(area.getWidth() / 3, 170);
    for (size_t index = 0; index < fields.size(); ++index)
    {
        const int height = index == companyAddress ? rowHeight * 3 : rowHeight;
        auto row = area.removeFromTop(height);
        labels[index].setBounds(row.removeFromLeft(labelWidth).withHeight(rowHeight));
        fields[index].setBounds(row);
        area.removeFromTop(4);
    }
}
