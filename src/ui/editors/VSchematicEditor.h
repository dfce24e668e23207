#pragma once

#include "ui/editors/VDocumentEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** The editor of a processor's DSP schematic: a document editor that accepts DSP modules dragged from the
    component library, checks every module that reaches it (dropped or pasted) against the device model the
    schematic belongs to and against the per-design maximum of its type, and asks its hosting panel to open the
    processor's microphone and line preamplifier panel. A module the model does not support is placed all the
    same, marked invalid, after a warning that the design may not go ONLINE; a module over the maximum is
    refused. A paste gathers these notices into one message.

    Made by the object factory for the schematic editor definition; the hosting panel sets the device model
    name. Message thread only. */
class VSchematicEditor : public VDocumentEditor
{
public:
    /** The document editor's; no device model name yet; zoomable. */
    explicit VSchematicEditor(VBaseContainer* modelContainer = nullptr);
    VSchematicEditor(VBaseContainer* modelContainer, std::unique_ptr<VMouseFilterClock> filterClock);
    ~VSchematicEditor() override;

    /** The physical model name of the device that owns the schematic, against which modules are checked. */
    void VsetDeviceModelName(const juce::String& modelName) { deviceModelName = modelName; }
    const juce::String& VgetDeviceModelName() const noexcept { return deviceModelName; }

    /** A DSP module is checked (its points rebuilt, the model support, the per-design maximum), then every
        object is kept inside the container and added. False for a module over the maximum and without a
        container. */
    bool VaddComponentChecked(VBaseObject* object) override;

    /** The preamplifier panel of the schematic's hardware module, asked of the editor listeners; nothing
        without a hardware module. */
    void VopenMicPrePanel();

    /** DSP module definitions, while editing is allowed and the display is editable. */
    bool isInterestedInDragSource(const SourceDetails& details) override;
    /** A module of the dropped definition, named after its description, at the drop point on the grid,
        selected. */
    void itemDropped(const SourceDetails& details) override;

protected:
    void VpasteStarted() override;
    void VpasteFinished() override;

private:
    /** The notice about a module: shown at once, or gathered while a paste runs. */
    void vnotify(const juce::String& text, bool unsupportedModel);

    juce::String deviceModelName;
    bool pasting = false;
    juce::StringArray unsupportedLines; // gathered during a paste, one per module type
    juce::StringArray refusedLines;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSchematicEditor)
};
