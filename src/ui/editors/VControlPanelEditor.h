#pragma once

#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VPageBackground.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VControlPanelContainer;
class VDragAndDropData;
class VObjectDefinition;

/** The editor of a control-panel page (touch, PC, web and console panels, and the processors' own control pages).
    It takes panel controls, 3rd-party and generic controls from the component library, views dragged from another
    page and project presets (which become preset buttons); on a page whose device has no control elements it
    refuses the controls only such devices run and names each refused one. It draws the page's colour or
    picture under the design grid, and it shows the page's controls live, bound to the devices, while editing is
    not allowed (ONLINE).

    Works on any container; the checks that concern the device ask whether it is a VControlPanelContainer. Made by
    the object factory for the panel editor definitions; hosted by an editor panel. Message thread only. */
class VControlPanelEditor : public VBaseEditor
{
public:
    /** The base editor's; the page's background taken at once; zoomable. */
    explicit VControlPanelEditor(VBaseContainer* page = nullptr);
    VControlPanelEditor(VBaseContainer* page, std::unique_ptr<VMouseFilterClock> filterClock);
    ~VControlPanelEditor() override;

    /** The display's add; a control view then takes the editor's mode at once. */
    bool VaddChild(VBaseObject* child) override;
    /** The display's, then every control binds to its devices (1, ONLINE) or lets them go (0, design). */
    void VsetDisplayMode(int32_t mode) override;
    /** The base editor's, then design mode while editing is allowed and ONLINE mode otherwise. */
    void VsetEditingAllowed(bool allowed) override;
    /** False without a container and for a control the page's device cannot run (no message: a paste gathers
        its own); otherwise kept inside the page and added. */
    bool VaddComponentChecked(VBaseObject* object) override;

    /** The page's picture is brought up to date and its colour decides the fill and the grid's tile. */
    void VcontainerBackgroundChanged(const juce::String& colourName, const juce::String& imageName) override;

    /** Control definitions (library, 3rd-party, generic), dragged views and project presets, while editing is
        allowed and the display is editable. */
    bool isInterestedInDragSource(const SourceDetails& details) override;
    /** While a drag the page would take (in part at least) is over it, the page shows the green drop cover. */
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    bool VisDropCoverShown() const noexcept { return dropCoverShown; }

    /** The page's picture stretched over the editor, else its colour in design mode; then the display's grid. */
    void paint(juce::Graphics& g) override;
    /** The drop cover over the views. */
    void paintOverChildren(juce::Graphics& g) override;

    const VPageBackgroundImage& VgetBackgroundImage() const noexcept { return background; }

private:
    VControlPanelContainer* vgetPage() const;
    /** The page is a panel page whose device runs no control elements. */
    bool visUnsupportedPage() const;
    /** A library definition of the kind that the page refuses: on a page without control elements, every
        3rd-party and generic control and the controls that only such devices run. */
    bool visRefusedDefinition(int32_t kind, const VObjectDefinition& definition) const;
    /** Whether the drop would place anything. */
    bool visAcceptableDrop(const VDragAndDropData& data) const;
    void vshowDropCover(bool shown);
    /** At the point snapped down to the grid, through VaddComponentChecked; what is refused is deleted. */
    void vplace(std::unique_ptr<VBaseObject> object, juce::Point<int32_t> point);
    void vdropDefinition(const VDragAndDropData& data, juce::Point<int32_t> point);
    void vdropViews(const juce::Array<VGUIComponent*>& views, juce::Point<int32_t> point);
    void vdropPreset(const VDragAndDropData& data, juce::Point<int32_t> point);

    VPageBackgroundImage background;
    VPageBackgroundFill fill;
    bool dropCoverShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlPanelEditor)
};
