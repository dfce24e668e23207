#include "ui/editors/VDocumentEditor.h"

#include "core/text/VLocalisedText.h"
#include "model/VDocumentContainer.h"
#include "model/VProjectContainer.h"
#include "model/VPropertySet.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"
#include "ui/kit/VLookAndFeel.h"

namespace
{
constexpr int32_t vdocumentDetailsRow = 123; // the sheet's "Document Details" button row
constexpr int32_t vdocumentDetailsTextID = 573;
constexpr std::array<int32_t, 4> vlabelTextIDs { 396, 397, 401, 398 }; // title, number, author, date

const juce::Colour vblockGrey { 0xFF808080 };
// The labels' grey: the block's grey on white read below the caption rule's contrast floor (3.9 to 1), and thin
// 10 px strokes read lighter still.
const juce::Colour vlabelGrey { 0xFF505050 };

// The block is a drawing sheet of fixed size: its texts keep their heights whatever font size the user picked.
constexpr float vlabelFontHeight = 10.0f;
constexpr float vcompanyFontHeight = 18.0f;
constexpr float vtextFontHeight = 15.0f;

void vdrawTitleBlock(juce::Graphics& g, int32_t width, int32_t height, const VDocumentContainer* document,
                     const VProjectContainer* project)
{
    const int32_t x0 = width - VDocumentEditor::titleBlockWidth;
    const int32_t y0 = height - VDocumentEditor::titleBlockHeight;
    const juce::Rectangle<int32_t> block(x0, y0, VDocumentEditor::titleBlockWidth, VDocumentEditor::titleBlockHeight);
    g.setColour(juce::Colours::white);
    g.fillRect(block);
    g.setColour(vblockGrey);
    g.fillRect(x0, y0, VDocumentEditor::titleBlockWidth, 15);
    g.drawRect(block.toFloat(), 5.0f);
    for (int32_t row = 0; row < 4; ++row)
    {
        const auto y = static_cast<float>(y0 + 120 + 20 * row);
        g.drawLine(static_cast<float>(x0), y, static_cast<float>(width), y, 2.0f);
    }
    for (int32_t row = 0; row < 4; ++row)
        VLookAndFeel::VdrawCaption(g, vgetText(vlabelTextIDs[static_cast<size_t>(row)]),
                                   { x0 + 5, y0 + 120 + 20 * row, 50, 15 }, juce::Justification::centredLeft,
                                   juce::Font(vlabelFontHeight), vlabelGrey, juce::Colours::white);

    if (document == nullptr || project == nullptr)
        return;
    g.setColour(juce::Colours::black);
    g.setFont(juce::Font(vcompanyFontHeight));
    const auto& company = project->VgetCompanyName();
    g.drawText(company.isNotEmpty() ? company : project->VgetName(), x0 + 5, y0 + 20, 290, 25,
               juce::Justification::centred, true);
    g.setFont(juce::Font(vtextFontHeight));
    g.drawFittedText(project->VgetCompanyAddress(), x0 + 5, y0 + 50, 290, 65, juce::Justification::centred, 5, 0.0f);
    const juce::String* values[] = { &document->VgetDocumentTitle(), &document->VgetDocumentNumber(),
                                     &project->VgetAuthor(), &document->VgetDocumentDate() };
    for (int32_t row = 0; row < 4; ++row)
        g.drawText(*values[row], x0 + 60, y0 + 120 + 20 * row, width - x0 - 70, 15, juce::Justification::centredLeft,
                   true);
}
} // namespace

VDocumentEditor::VDocumentEditor(VBaseContainer* container) : VBaseEditor(container)
{
}

VDocumentEditor::VDocumentEditor(VBaseContainer* container, std::unique_ptr<VMouseFilterClock> filterClock)
    : VBaseEditor(container, std::move(filterClock))
{
}

VDocumentEditor::~VDocumentEditor() = default;

VDocumentContainer* VDocumentEditor::vgetDocument() const
{
    return dynamic_cast<VDocumentContainer*>(VgetModelContainer());
}

bool VDocumentEditor::VisOnTitleBlock(int32_t x, int32_t y, int32_t width, int32_t height) noexcept
{
    return x > width - titleBlockWidth && y > height - titleBlockHeight;
}

void VDocumentEditor::VopenDocumentDataDialog()
{
    auto& dialog = VConsoleDocumentDataDialog::getInstance();
    dialog.VsetDocumentData(VgetProjectContainer(), vgetDocument());
    vexpectModalDialogResult(this, documentDataDialogID);
    vshowConsoleDialog(dialog, "VConsoleDocumentDataDialog", documentDataDialogID);
}

void VDocumentEditor::VmodalDialogResultCallback(int32_t dialogId, int32_t)
{
    // Every dialog's result comes here: only the document data dialog's ends the wait.
    if (dialogId != documentDataDialogID)
        return;
    vunregisterModalDialogResultListener(this);
    repaint();
}

bool VDocumentEditor::VfillPropertySet(VPropertySet* set, bool allowed, bool displayEditable) const
{
    if (! VBaseEditor::VfillPropertySet(set, allowed, displayEditable))
        return false;
    if (set != nullptr)
        set->VaddValue(vdocumentDetailsRow, false, vgetText(vdocumentDetailsTextID));
    return true;
}

bool VDocumentEditor::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VBaseEditor::VsetPropertyValue(propertyID, value))
    {
        repaint();
        return true;
    }
    if (propertyID == vdocumentDetailsRow)
        VopenDocumentDataDialog();
    return false;
}

void VDocumentEditor::VendMoveSelection()
{
    VBaseEditor::VendMoveSelection();
    if (auto* document = vgetDocument(); document != nullptr && VgetProjectContainer() != nullptr)
        document->VfitSizeToChildren();
}

void VDocumentEditor::paint(juce::Graphics& g)
{
    const bool sheet = VisPrintMode() && VgetModelContainer() != nullptr;
    const int32_t width = sheet ? VgetModelContainer()->VgetContainerWidth() : getWidth();
    const int32_t height = sheet ? VgetModelContainer()->VgetContainerHeight() : getHeight();
    VBaseEditor::paint(g);
    if (titleBlockShown)
        vdrawTitleBlock(g, width, height, vgetDocument(), VgetProjectContainer());
}

void VDocumentEditor::mouseDoubleClick(const juce::MouseEvent& event)
{
    const auto at = event.getPosition();
    if (titleBlockShown && VisEditingAllowed() && VisOnTitleBlock(at.x, at.y, getWidth(), getHeight()))
        VopenDocumentDataDialog();
}
