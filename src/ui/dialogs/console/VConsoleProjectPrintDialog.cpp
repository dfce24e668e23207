#include "ui/dialogs/console/VConsoleProjectPrintDialog.h"

#include "boxes/VMessageBoxes.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VFileHelpers.h"
#include "export/dxf/VDXFDocWriter.h"
#include "model/VDocumentContainer.h"
#include "model/VNamedComponent.h"
#include "model/VProjectContainer.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VOwnedFileChooser.h"
#include "ui/kit/VScaledFonts.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr int32_t vsaveModeTextID = 587;       // "Save Mode"
constexpr int32_t vsingleFileTextID = 588;     // "Save all drawings into a single .dxf file"
constexpr int32_t vseparateFilesTextID = 589;  // "Save drawings into separate files within a single directory"
constexpr int32_t vjpegFormatTextID = 590;     // "JPEG Image Format"
constexpr int32_t vexportDXFTextID = 591;      // "Export to AutoCAD dxf File"
constexpr int32_t vlistTextID = 592;           // "Select design drawings that you want to export."
constexpr int32_t vdxfFormatTextID = 593;      // "AutoCAD .dxf Format"
constexpr int32_t vformatTextID = 617;         // "Format to export"
constexpr int32_t vexportJPEGTextID = 618;     // "Export to JPEG files"
constexpr int32_t vsingleFileNoteTextID = 619; // "Selected drawings will be saved to a single .dxf file."
constexpr int32_t vseparateNoteTextID = 620;   // "... saved as separated files inside the selected directory."
constexpr int32_t voverviewTextID = 621;       // " - Project Overview"
constexpr int32_t vschematicTextID = 622;      // " - Schematic Design"

constexpr int32_t vjpegSavedID = 194;          // "Successfully saved JPEG files to Directory:\n\n"
constexpr int32_t vchooseFolderID = 195;       // "Choose a directory to save files ..."
constexpr int32_t vchooseDXFFileID = 197;      // "Please select the DXF file to save to."
constexpr int32_t vdxfSavedID = 198;           // "Successfully saved DXF to file:\n\n"
constexpr int32_t vdxfFilesSavedID = 200;      // "Successfully saved DXF files to Directory:\n\n"
constexpr int32_t vexportingID = 283;          // the progress window's title
constexpr int32_t vnotSavedID = 284;           // "These drawings could not be saved:\n\n"

constexpr int32_t vnarrowestDialogWidth = 500;

VSingletonHolder<VConsoleProjectPrintDialog>& vholder()
{
    static VSingletonHolder<VConsoleProjectPrintDialog> holder("VConsoleProjectPrintDialog",
                                                               VShutdownRank::consoleDialogs);
    return holder;
}

bool visUnsafeFileNameCharacter(juce::juce_wchar character)
{
    return character < 32 || (character >= 0x7F && character < 0xA0)
           || juce::CharPointer_ASCII("<>:\"/\\|?*").indexOf(character) >= 0;
}

/** One file name part: unsafe characters become "_", leading and trailing blanks and dots go (so "." and ".."
    cannot name a folder), an empty result becomes "Drawing". */
juce::String vsafeFileBaseName(const juce::String& name)
{
    juce::String safe;
    for (auto pointer = name.getCharPointer(); ! pointer.isEmpty();)
    {
        const auto character = pointer.getAndAdvance();
        safe += visUnsafeFileNameCharacter(character) ? juce::juce_wchar('_') : character;
    }
    safe = safe.trimCharactersAtStart(" .").trimCharactersAtEnd(" .");
    // Keep the name within the usual 255-byte limit with room for a number and the extension.
    while (safe.getNumBytesAsUTF8() > 200)
        safe = safe.dropLastCharacters(1);
    return safe.isEmpty() ? juce::String("Drawing") : safe;
}
} // namespace

// --- the screen -------------------------------------------------------------------------------------------------

VConsoleProjectPrintScreen::VConsoleProjectPrintScreen()
{
    for (auto* label : { &formatLabel, &saveModeLabel, &description, &listLabel })
    {
        vsetScaledFont(*label, 15.0f);
        label->setColour(juce::Label::textColourId, VConsoleDialogColours::fieldCaption);
        label->setMinimumHorizontalScale(0.5f);
        addAndMakeVisible(*label);
    }
    formatLabel.setText(vgetText(vformatTextID), juce::dontSendNotification);
    saveModeLabel.setText(vgetText(vsaveModeTextID), juce::dontSendNotification);
    listLabel.setText(vgetText(vlistTextID), juce::dontSendNotification);

    for (auto* box : { &formatBox, &saveModeBox })
    {
        box->setColour(juce::ComboBox::backgroundColourId, VConsoleDialogColours::fieldBackground);
        box->addListener(this);
        addAndMakeVisible(*box);
    }
    formatBox.addItem(vgetText(vjpegFormatTextID), jpegFormat);
    formatBox.addItem(vgetText(vdxfFormatTextID), dxfFormat);
    saveModeBox.addItem(vgetText(vsingleFileTextID), singleFileMode);
    saveModeBox.addItem(vgetText(vseparateFilesTextID), separateFilesMode);
    formatBox.setSelectedId(jpegFormat, juce::dontSendNotification);
    saveModeBox.setSelectedId(separateFilesMode, juce::dontSendNotification);

    exportButton.addListener(this);
    exportButton.setEnabled(false);
    addAndMakeVisible(exportButton);

    setSize(500, 400);
    vupdateFormatControls();
}

VConsoleProjectPrintScreen::~VConsoleProjectPrintScreen() = default;

void VConsoleProjectPrintScreen::VclearDrawingList()
{
    // A run under way reads only what it rendered before: it is cancelled, not waited for, and ends on its own
    // before it would render the next drawing.
    VcancelExport();
    for (auto* toggle : toggles)
        removeChildComponent(toggle);
    toggles.clear();
    drawings.clear();
    drawingNames.clear();
    project = nullptr;
    vupdateExportButton();
}

void VConsoleProjectPrintScreen::VsetProject(VProjectContainer* projectToExport)
{
    VclearDrawingList();
    project = projectToExport;
    if (project != nullptr)
    {
        drawings.add(project);
        VcollectDrawings(project);
    }

    for (auto* drawing : drawings)
    {
        juce::String name;
        if (drawing == project)
            name = project->VgetName() + vgetText(voverviewTextID);
        else if (const auto* owner = dynamic_cast<const VNamedComponent*>(drawing->VgetOwner()))
            name = owner->VgetName() + vgetText(vschematicTextID);
        else if (const auto* named = dynamic_cast<const VNamedComponent*>(drawing))
            name = named->VgetName();
        drawingNames.add(name);

        auto* toggle = toggles.add(new juce::ToggleButton(name));
        toggle->setToggleState(true, juce::dontSendNotification);
        toggle->addListener(this);
        addAndMakeVisible(toggle);
    }

    vupdateExportButton();
    const int32_t height = toggles.isEmpty() ? 400 : listTop + 45 + 40 * (toggles.size() - 1) + 50;
    setSize(getWidth(), height);
    resized();
    repaint();
}

void VConsoleProjectPrintScreen::VcollectDrawings(VBaseContainer* container)
{
    if (container == nullptr)
        return;
    int32_t index = 0;
    while (auto* child = container->VgetNextChild(index))
    {
        auto* childContainer = dynamic_cast<VBaseContainer*>(child);
        if (childContainer == nullptr)
            continue;
        if (childContainer->VdrawsChildren())
            drawings.add(child);
        VcollectDrawings(childContainer);
    }
}

bool VConsoleProjectPrintScreen::VisAnyDrawingSelected() const
{
    for (auto* toggle : toggles)
        if (toggle->getToggleState())
            return true;
    return false;
}

juce::Array<VBaseObject*> VConsoleProjectPrintScreen::VgetChosenDrawings() const
{
    juce::Array<VBaseObject*> chosen;
    for (int i = 0; i < toggles.size(); ++i)
        if (toggles[i]->getToggleState())
            chosen.add(drawings[i]);
    return chosen;
}

juce::StringArray VConsoleProjectPrintScreen::VgetChosenFileNames(const juce::String& extension) const
{
    // Numbered over the whole list, so a drawing keeps its file name whichever others are ticked.
    const auto all = VmakeFileNames(drawingNames, extension);
    juce::StringArray chosen;
    for (int i = 0; i < toggles.size(); ++i)
        if (toggles[i]->getToggleState())
            chosen.add(all[i]);
    return chosen;
}

juce::StringArray VConsoleProjectPrintScreen::VmakeFileNames(const juce::StringArray& names, const juce::String& extension)
{
    juce::StringArray fileNames;
    const auto taken = [&fileNames](const juce::String& candidate) {
        for (const auto& name : fileNames)
            if (name.equalsIgnoreCase(candidate))
                return true;
        return false;
    };
    for (const auto& name : names)
    {
        const auto base = vsafeFileBaseName(name);
        auto candidate = base + extension;
        for (int number = 2; taken(candidate); ++number)
            candidate = base + " (" + juce::String(number) + ")" + extension;
        fileNames.add(candidate);
    }
    return fileNames;
}

namespace
{
VConsoleProjectPrintScreen::DrawingDisplayMaker& vdrawingDisplayMaker()
{
    static VConsoleProjectPrintScreen::DrawingDisplayMaker maker;
    return maker;
}
} // namespace

juce::Image VConsoleProjectPrintScreen::VrenderDrawing(VBaseObject* drawing)
{
    auto* document = dynamic_cast<VDocumentContainer*>(drawing);
    if (document == nullptr)
        return {};
    const int32_t width = document->VgetContainerWidth();
    const int32_t height = document->VgetContainerHeight();
    if (width <= 0 || height <= 0 || width > largestImageSide || height > largestImageSide)
        return {};
    auto display = vdrawingDisplayMaker() ? vdrawingDisplayMaker()(*document) : nullptr;
    if (display == nullptr)
        return {};
    display->setBounds(0, 0, width, height);
    juce::Image image(juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::white);
        display->paintEntireComponent(g, true);
    }
    return image;
}

void VConsoleProjectPrintScreen::VsetDrawingDisplayMaker(DrawingDisplayMaker maker)
{
    vdrawingDisplayMaker() = std::move(maker);
}

bool VConsoleProjectPrintScreen::VexportToFolder(const juce::File& folder)
{
    if (VisExporting())
        return false;
    const bool jpeg = formatBox.getSelectedId() != dxfFormat;
    const auto chosen = VgetChosenDrawings();
    const auto fileNames = VgetChosenFileNames(jpeg ? ".jpg" : ".dxf");
    if (chosen.isEmpty() || ! vconfirmReplacingFiles(folder, fileNames))
    {
        VnoteExportNotStarted();
        return false;
    }

    std::vector<VExportStep> steps;
    for (int i = 0; i < chosen.size(); ++i)
    {
        VExportStep step;
        step.name = fileNames[i];
        const auto target = folder.getChildFile(fileNames[i]);
        auto* drawing = chosen[i];
        if (jpeg)
        {
            auto image = std::make_shared<juce::Image>();
            step.prepare = [image, drawing] {
                *image = VrenderDrawing(drawing);
                return image->isValid();
            };
            step.write = [image, target](const VExportCancelFlag& cancelled) {
                // Encoded into memory first: JUCE's JPEG writer loops for ever on a refused write, so the
                // cancellable write only ever sees the finished bytes, which it writes in blocks.
                juce::MemoryOutputStream encoded;
                const bool saved = juce::JPEGImageFormat().writeImageToStream(*image, encoded) && ! cancelled.load()
                                   && vwriteBytesToFile(encoded.getData(), encoded.getDataSize(),
                                                        target.getParentDirectory().getFullPathName(),
                                                        target.getFileName(), &cancelled);
                *image = {}; // the pixels go as soon as they are written
                return saved;
            };
        }
        else
        {
            vaddDXFStep(step, juce::Array<VBaseObject*> { drawing }, target);
        }
        steps.push_back(std::move(step));
    }
    return vstartExport(std::move(steps), jpeg ? vjpegSavedID : vdxfFilesSavedID, folder.getFullPathName());
}

bool VConsoleProjectPrintScreen::VexportToFile(const juce::File& target)
{
    if (VisExporting())
        return false;
    const auto chosen = VgetChosenDrawings();
    if (chosen.isEmpty() || target == juce::File())
    {
        VnoteExportNotStarted();
        return false;
    }
    std::vector<VExportStep> steps(1);
    steps[0].name = target.getFileName();
    vaddDXFStep(steps[0], chosen, target);
    return vstartExport(std::move(steps), vdxfSavedID, target.getFullPathName());
}

void VConsoleProjectPrintScreen::vaddDXFStep(VExportStep& step, const juce::Array<VBaseObject*>& documents,
                                             const juce::File& target)
{
    // The drawing is rendered from the documents on the message thread, just before its turn; the worker then
    // writes that copy, so a project that goes meanwhile is never read from the worker.
    auto rendered = std::make_shared<VDXFRenderedFile>();
    step.prepare = [rendered, documents, target] { return VDXFDocWriter::VrenderDXF(documents, target, *rendered); };
    step.write = [rendered](const VExportCancelFlag& cancelled) {
        const bool saved = VDXFDocWriter::VwriteRenderedDXF(*rendered, &cancelled);
        *rendered = {}; // the copy goes as soon as it is written
        return saved;
    };
}

bool VConsoleProjectPrintScreen::vstartExport(std::vector<VExportStep> steps, int32_t successMessageID,
                                              const juce::String& where)
{
    return VstartExport(vgetMessage(vexportingID), std::move(steps),
                        [this, successMessageID, where](const VExportOutcome& outcome) {
                            vreportOutcome(outcome, successMessageID, where);
                        });
}

void VConsoleProjectPrintScreen::vreportOutcome(const VExportOutcome& outcome, int32_t successMessageID,
                                                const juce::String& where)
{
    if (! outcome.failed.isEmpty())
        vshowWarningBox(vgetMessage(vnotSavedID) + vquotedFileList(outcome.failed));
    else if (! outcome.cancelled)
        vshowInformationMessage(vgetMessage(successMessageID) + where);
}

void VConsoleProjectPrintScreen::vlaunchFolderChooser()
{
    if (chooser != nullptr)
        return;
    chooser = std::make_unique<juce::FileChooser>(vgetMessage(vchooseFolderID),
                                                  juce::File::getSpecialLocation(juce::File::userHomeDirectory));
    juce::Component::SafePointer<VConsoleProjectPrintScreen> alive(this);
    const auto modes = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;
    vlaunchFileChooserAboveOwner(*chooser, modes, [alive](const juce::FileChooser& finished) {
        if (alive == nullptr)
            return;
        const auto folder = finished.getResult();
        alive->chooser.reset();
        if (folder != juce::File() && folder.isDirectory())
            alive->VexportToFolder(folder);
    });
}

void VConsoleProjectPrintScreen::vlaunchFileChooser()
{
    if (chooser != nullptr)
        return;
    chooser = std::make_unique<juce::FileChooser>(vgetMessage(vchooseDXFFileID),
                                                  juce::File::getSpecialLocation(juce::File::userHomeDirectory),
                                                  "*.dxf");
    juce::Component::SafePointer<VConsoleProjectPrintScreen> alive(this);
    const auto modes = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::warnAboutOverwriting;
    vlaunchFileChooserAboveOwner(*chooser, modes, [alive](const juce::FileChooser& finished) {
        if (alive == nullptr)
            return;
        const auto file = finished.getResult();
        alive->chooser.reset();
        if (file != juce::File())
            alive->VexportToFile(file);
    });
}

void VConsoleProjectPrintScreen::buttonClicked(juce::Button* button)
{
    if (button == &exportButton)
    {
        if (project == nullptr || ! VisAnyDrawingSelected())
            return;
        if (formatBox.getSelectedId() == dxfFormat && saveModeBox.getSelectedId() == singleFileMode)
            vlaunchFileChooser();
        else
            vlaunchFolderChooser();
        return;
    }
    vupdateExportButton();
}

void VConsoleProjectPrintScreen::comboBoxChanged(juce::ComboBox*)
{
    vupdateFormatControls();
}

void VConsoleProjectPrintScreen::vupdateFormatControls()
{
    const bool dxf = formatBox.getSelectedId() == dxfFormat;
    saveModeLabel.setVisible(dxf);
    saveModeBox.setVisible(dxf);
    const bool single = dxf && saveModeBox.getSelectedId() == singleFileMode;
    description.setText(vgetText(single ? vsingleFileNoteTextID : vseparateNoteTextID), juce::dontSendNotification);
    exportButton.setButtonText(vgetText(dxf ? vexportDXFTextID : vexportJPEGTextID));
    vupdateExportButton();
    resized(); // the export button is as wide as its new caption needs
}

void VConsoleProjectPrintScreen::vupdateExportButton()
{
    exportButton.setEnabled(project != nullptr && VisAnyDrawingSelected());
}

void VConsoleProjectPrintScreen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    const int32_t w = getWidth();
    vpaintDialogSection(g, { 50, formatTop, w - 100, 130 }, vgetText(664), 55);
    vpaintDialogSection(g, { 50, listTop, w - 100, 40 * toggles.size() + 40 }, vgetText(665), 55);
}

void VConsoleProjectPrintScreen::resized()
{
    const int w = getWidth();
    const int f = formatTop;
    formatLabel.setBounds(75, f + 20, 120, 20);
    formatBox.setBounds(195, f + 20, w - 265, 20);
    saveModeLabel.setBounds(75, f + 45, 120, 20);
    saveModeBox.setBounds(195, f + 45, w - 265, 20);
    // The note takes the frame's width and two lines above the export button.
    description.setBounds(75, f + 67, w - 145, 27);
    // The export button is as wide as its caption needs at the font size, within the frame.
    const int exportWidth = VLookAndFeel::VgetButtonWidthInRoom(exportButton, 200, 30, w - 120);
    exportButton.setBounds((w - exportWidth) / 2, f + 95, exportWidth, 30);
    listLabel.setBounds(75, listTop + 20, 450, 20);
    for (int i = 0; i < toggles.size(); ++i)
        toggles[i]->setBounds(75, listTop + 45 + 40 * i, 450, 30);
}

// --- the dialog -------------------------------------------------------------------------------------------------

VConsoleProjectPrintDialog& VConsoleProjectPrintDialog::getInstance()
{
    return vholder().VgetOrCreate(
        [] { return std::unique_ptr<VConsoleProjectPrintDialog>(new VConsoleProjectPrintDialog()); });
}

VConsoleProjectPrintDialog* VConsoleProjectPrintDialog::getInstanceWithoutCreating()
{
    return vholder().VgetWithoutCreating();
}

void VConsoleProjectPrintDialog::deleteInstance() { vholder().VdeleteInstance(); }

VConsoleProjectPrintDialog::VConsoleProjectPrintDialog() : VConsoleScreenDialog(vnarrowestDialogWidth, 1)
{
    setSize(700, 580);
}

VConsoleProjectPrintDialog::~VConsoleProjectPrintDialog()
{
    screen->VclearDrawingList();
}

void VConsoleProjectPrintDialog::VsetProject(VProjectContainer* projectToExport)
{
    screen->VsetProject(projectToExport);
}

void VConsoleProjectPrintDialog::buttonClicked(juce::Button* button)
{
    if (button != &okButton)
        return;
    screen->VclearDrawingList();
    VdeliverResult(1);
}

