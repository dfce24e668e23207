#pragma once

#include "model/VProjectContainer.h"
#include "model/VProjectDevice.h"
#include "ui/editors/VDocumentEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VProjectPresetContainer;

/** The editor of a project's system view: a document editor on which the project's devices and the other system
    components are placed as blocks and wired. It accepts device and system-component definitions dragged from
    the component library, readies each new block (its points from its definition, a device's default documents)
    and keeps it inside the project area. For the project editor panel it runs the steps of going ONLINE and
    OFFLINE on the project; each fails with the same message when the edited container is not a project.

    Made by the main component or by the object factory for the project editor's id, with the project as its
    model; it listens to the project's change broadcasts while it lives. Message thread only. */
class VProjectEditor : public VDocumentEditor
{
public:
    explicit VProjectEditor(VBaseContainer* modelContainer = nullptr);
    VProjectEditor(VBaseContainer* modelContainer, std::unique_ptr<VMouseFilterClock> filterClock);
    ~VProjectEditor() override;

    /** Device (kind 1) and system-component (kind 2) definitions, while editing is allowed and the display is
        editable. */
    bool isInterestedInDragSource(const SourceDetails& details) override;
    /** A block of the dropped definition, named after its description, at the drop point on the grid, selected
        alone. */
    void itemDropped(const SourceDetails& details) override;

    /** A device gets its points from its definition and, holding no document yet, its default documents; a
        system component its points. Then the component is kept inside the project area and added. False only
        without a component or a project (the caller deletes the component). */
    bool VaddComponentChecked(VBaseObject* object) override;

    // --- going ONLINE and OFFLINE (status 0 fine, 1 warnings, 2 errors; lines appended to the message) -------

    /** With copy false true and nothing done; else the online devices' values copied into the project. */
    bool VcopyDeviceValuesToProject(bool copy, int32_t& status, juce::String& message);
    /** Every generic-protocol processing stopped; status 0. */
    bool VclearGenericProtocolProcessing(int32_t& status, juce::String& message);
    /** The online devices' Dante transmit channels muted, then every online device loaded. */
    bool VdownloadProjectToDevices(VLoadedDeviceList& loadedDevices, bool reload, int32_t& status,
                                   juce::String& message);
    /** Every device's download prepared (sameDesign 1: every DSP device holds the project's design already; the
        two lists name the devices to load and those holding the design), then the devices checked. */
    bool VcheckDevicesForOnline(int32_t& sameDesign, juce::String& loadList, juce::String& sameDesignList,
                                int32_t& status, juce::String& message);
    /** The same check one device at a time: begun (the number of visits; 0 without a project), visited while
        VcheckNextDeviceForOnline answers true, its answer from VfinishOnlineCheck, which also runs the visits
        left, and without a check begun is VcheckDevicesForOnline. */
    int VbeginOnlineCheck();
    bool VcheckNextDeviceForOnline();
    bool VfinishOnlineCheck(int32_t& sameDesign, juce::String& loadList, juce::String& sameDesignList, int32_t& status,
                            juce::String& message);
    /** The project's preset list; null without a project. */
    VProjectPresetContainer* VgetProjectPresetContainer() const;

private:
    VProjectContainer* vgetProject() const;
    /** The fallback of every ONLINE step without a project: status 2 and the message's line appended. */
    static bool vmissingProject(int32_t& status, juce::String& message);
    void vlistenToProject();

    std::unique_ptr<VProjectContainer::VOnlineCheck> onlineCheck;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProjectEditor)
};
