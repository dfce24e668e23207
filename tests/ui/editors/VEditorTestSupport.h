#pragma once

#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VEditorListener.h"
#include "ui/views/VObjectPropertyPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** Records every request an editor makes of its hosting panel, as "Name(COMP_ID)" or "Name(width,height)". */
class VRecordingEditorListener : public VEditorListener
{
public:
    void VeditContainerRequest(uint16_t id, VBaseContainer*) override { vrecord("VeditContainerRequest", id); }
    void VeditContainerCloseRequest(uint16_t id, VBaseContainer*) override
    {
        vrecord("VeditContainerCloseRequest", id);
    }
    void VeditDSPParameterRequest(uint16_t id, VDSPModuleComponent*) override { vrecord("VeditDSPParameterRequest", id); }
    void VeditDSPMicPreParameterRequest(uint16_t id, const juce::String& model, VDSPIOModuleComponent* input,
                                        VDSPModuleComponent* hardware, VDSPModuleComponent* cpu) override
    {
        vrecord("VeditDSPMicPreParameterRequest", id);
        micPreModel = model;
        micPreInput = input;
        micPreHardware = hardware;
        micPreCpu = cpu;
    }
    void VeditDSPParameterCloseRequest(uint16_t id, VDSPModuleComponent*) override
    {
        vrecord("VeditDSPParameterCloseRequest", id);
    }
    void VeditDeviceControlContainerRequest(uint16_t id, VBaseContainer*) override
    {
        vrecord("VeditDeviceControlContainerRequest", id);
    }
    void VeditDeviceControlContainerCloseRequest(uint16_t id, VBaseContainer*) override
    {
        vrecord("VeditDeviceControlContainerCloseRequest", id);
    }
    void VeditComponentRemoveRequest(uint16_t id) override { vrecord("VeditComponentRemoveRequest", id); }
    void VeditorSizeChanged(int32_t width, int32_t height) override
    {
        calls.push_back("VeditorSizeChanged(" + juce::String(width) + "," + juce::String(height) + ")");
    }

    std::vector<juce::String> calls;
    juce::String micPreModel;
    VDSPIOModuleComponent* micPreInput = nullptr;
    VDSPModuleComponent* micPreHardware = nullptr;
    VDSPModuleComponent* micPreCpu = nullptr;

private:
    void vrecord(const char* name, uint16_t id) { calls.push_back(juce::String(name) + "(" + juce::String(id) + ")"); }
};

/** A property sheet that records what the editors hand it: the kind of the last call and its objects. */
class VRecordingPropertySheet : public VObjectPropertySheet
{
public:
    void VsetSelectedComponents(VUndoableContainer* container, const juce::Array<VGUISizableComponent*>& views,
                                bool allowed, bool editable) override
    {
        vrecord("components", container, views.size(), allowed, editable);
    }
    void VsetSelectedLinks(VUndoableContainer* container, const juce::Array<VGUILink*>& wires, bool allowed,
                           bool editable) override
    {
        vrecord("links", container, wires.size(), allowed, editable);
    }
    void VsetSelectedIOPoints(VUndoableContainer* container, const juce::Array<VGUIIO*>& pins, bool allowed,
                              bool editable) override
    {
        vrecord("pins", container, pins.size(), allowed, editable);
    }
    void VsetContainer(VUndoableContainer* container, VBaseEditor* shownEditor, bool allowed, bool editable) override
    {
        vrecord("container", container, 0, allowed, editable);
        editor = shownEditor;
    }
    void VsetViewSize(int32_t width, int32_t height) override { viewSize = { width, height }; }
    juce::Component& VgetSheetComponent() override { return sheet; }

    juce::String lastKind;
    VUndoableContainer* lastContainer = nullptr;
    int lastCount = 0;
    bool lastAllowed = false;
    bool lastEditable = false;
    VBaseEditor* editor = nullptr;
    int calls = 0;
    juce::Point<int32_t> viewSize;

private:
    void vrecord(const char* kind, VUndoableContainer* container, int count, bool allowed, bool editable)
    {
        ++calls;
        lastKind = kind;
        lastContainer = container;
        lastCount = count;
        lastAllowed = allowed;
        lastEditable = editable;
    }

    juce::Component sheet;
};

/** Installs a recording sheet in the process's property panel while it lives. */
class VInstalledRecordingSheet
{
public:
    VInstalledRecordingSheet()
    {
        auto recording = std::make_unique<VRecordingPropertySheet>();
        sheet = recording.get();
        VObjectPropertyPanel::getInstance().VsetPropertySheet(std::move(recording));
    }
    ~VInstalledRecordingSheet() { VObjectPropertyPanel::getInstance().VsetPropertySheet(nullptr); }

    VRecordingPropertySheet* sheet = nullptr;
};

/** A key press with exactly these modifiers. */
inline juce::KeyPress vkey(int keyCode, int modifierFlags = 0)
{
    return juce::KeyPress(keyCode, juce::ModifierKeys(modifierFlags), 0);
}
