#pragma once

#include "ui/dialogs/console/VConsoleExportProgress.h"
#include "ui/dialogs/console/VConsoleScreenDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

class VBaseContainer;
class VBaseObject;
class VDocumentContainer;
class VProjectContainer;

/** The design drawings of a project, chosen and exported: the project's system view first, then every container
    of the project that is a drawing of its own (the processors' schematics, depth first), one tick box each, all
    ticked. The format box offers JPEG images (one per drawing) or AutoCAD DXF; for DXF the save mode writes all
    ticked drawings side by side into one file or each into its own file in a folder.

    Every export runs under the progress window (VConsoleExportProgress): each drawing is rendered (a JPEG image
    or the DXF text) on the message thread and written on a worker through the one safe save, whose temporary
    file replaces its target only once it is complete; the worker reads nothing of the project. Cancel stops
    before the next drawing, and a file part-way, leaving its target as it was. The user is told the outcome
    when the run is over; a new drawing list (another project, none) cancels a run under way without waiting
    for it, and the run ends on its own, cancelled.

    A drawing's name becomes one file name: characters a file system refuses, folder separators and control
    characters become "_", and names that meet (letter case ignored) get " (2)", " (3)", ... A drawing that could
    not be written is named in a warning, and the success message follows only when every file was written. JPEG
    images are rendered one pixel per document unit on the message thread, at most 16384 pixels a side; a larger
    drawing is skipped and named.

    Observes the project; owns its tick boxes. Message thread only. */
class VConsoleProjectPrintScreen : public juce::Component,
                                   public juce::Button::Listener,
                                   public juce::ComboBox::Listener,
                                   public VExportRunHolder
{
public:
    static constexpr int32_t formatTop = 10;
    static constexpr int32_t listTop = 150;
    static constexpr int32_t jpegFormat = 1;
    static constexpr int32_t dxfFormat = 2;
    static constexpr int32_t singleFileMode = 1;
    static constexpr int32_t separateFilesMode = 2;
    static constexpr int32_t largestImageSide = 16384;

    VConsoleProjectPrintScreen();
    ~VConsoleProjectPrintScreen() override;

    /** Rebuilds the drawing list and the tick boxes for the project (null: an empty list). */
    void VsetProject(VProjectContainer* projectToExport);
    /** Adds the drawings below the container, depth first, a container before those inside it. */
    void VcollectDrawings(VBaseContainer* container);
    /** Forgets the drawings and deletes their tick boxes; cancels an export under way and returns at once. */
    void VclearDrawingList();
    bool VisAnyDrawingSelected() const;

    int32_t VgetDrawingCount() const noexcept { return drawings.size(); }
    VBaseObject* VgetDrawing(int32_t index) const noexcept { return drawings[index]; }
    juce::String VgetDrawingName(int32_t index) const { return drawingNames[index]; }
    juce::ToggleButton* VgetDrawingToggle(int32_t index) const noexcept { return toggles[index]; }
    juce::ComboBox& VgetFormatBox() noexcept { return formatBox; }
    juce::ComboBox& VgetSaveModeBox() noexcept { return saveModeBox; }
    juce::Label& VgetSaveModeLabel() noexcept { return saveModeLabel; }
    juce::Label& VgetDescription() noexcept { return description; }
    juce::TextButton& VgetExportButton() noexcept { return exportButton; }

    /** The ticked drawings and their file names (sanitised, unique) with the extension. */
    juce::Array<VBaseObject*> VgetChosenDrawings() const;
    juce::StringArray VgetChosenFileNames(const juce::String& extension) const;

    /** The file names for the names: each made one safe file name with the extension, collisions numbered. */
    static juce::StringArray VmakeFileNames(const juce::StringArray& names, const juce::String& extension);

    /** Starts the export into the folder (JPEG, or DXF one file each): asks before replacing files that exist.
        False when nothing was started (nothing ticked, the question answered No, an export under way); the last
        outcome is then a cancelled one, except while an export is under way. */
    bool VexportToFolder(const juce::File& folder);
    /** Starts the single-file DXF export into the file; false as above. */
    bool VexportToFile(const juce::File& target);

    /** Renders the drawing's container as its editor paints it, one pixel per document unit; an invalid image
        when the container is no document or larger than largestImageSide a side. */
    static juce::Image VrenderDrawing(VBaseObject* drawing);

    /** Makes the display a document is rendered through: its editor, filled from the document, with editing not
        allowed (no grid, no handles). The screens' registration installs it; until then nothing is rendered. */
    using DrawingDisplayMaker = std::function<std::unique_ptr<juce::Component>(VDocumentContainer&)>;
    static void VsetDrawingDisplayMaker(DrawingDisplayMaker maker);

    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void vupdateFormatControls();
    void vupdateExportButton();
    void vreportOutcome(const VExportOutcome& outcome, int32_t successMessageID, const juce::String& where);
    bool vstartExport(std::vector<VExportStep> steps, int32_t successMessageID, const juce::String& where);
    static void vaddDXFStep(VExportStep& step, const juce::Array<VBaseObject*>& documents, const juce::File& target);
    void vlaunchFolderChooser();
    void vlaunchFileChooser();

    VProjectContainer* project = nullptr;
    juce::Array<VBaseObject*> drawings;
    juce::StringArray drawingNames;
    juce::OwnedArray<juce::ToggleButton> toggles;

    juce::Label formatLabel;
    juce::ComboBox formatBox;
    juce::Label saveModeLabel;
    juce::ComboBox saveModeBox;
    juce::Label description;
    juce::TextButton exportButton;
    juce::Label listLabel;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleProjectPrintScreen)
};

/** The design drawing export dialog: the screen in a scroll window and Ok, which clears the drawing list and
    closes with 1. One instance (getInstance), made on first use and deleted at shutdown. Message thread. */
class VConsoleProjectPrintDialog : public VConsoleScreenDialog<VConsoleProjectPrintScreen>
{
public:
    static VConsoleProjectPrintDialog& getInstance();
    /** The instance, or null when none was made; never makes one. */
    static VConsoleProjectPrintDialog* getInstanceWithoutCreating();
    static void deleteInstance();

    ~VConsoleProjectPrintDialog() override;

    void VsetProject(VProjectContainer* projectToExport);

    void buttonClicked(juce::Button* button) override;

private:
    VConsoleProjectPrintDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleProjectPrintDialog)
};
