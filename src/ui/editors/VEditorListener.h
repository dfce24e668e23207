#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VBaseContainer;
class VBaseObject;
class VDSPIOModuleComponent;
class VDSPModuleComponent;

/** Told by an editor what its hosting panel is to open or close beside it: the editing panel of a component
    that is itself a container or of a device's own control container, the parameter panel of a DSP module, the
    microphone and line preamplifier panel of a processor; that a component was deleted, so that its panels
    close; and that the editor's size changed.

    Implemented by the editor panels; registered with VBaseEditor::VaddEditorListener and called on the message
    thread, the last registered first. */
class VEditorListener
{
public:
    virtual ~VEditorListener() = default;

    virtual void VeditContainerRequest(uint16_t compID, VBaseContainer* container) = 0;
    virtual void VeditContainerCloseRequest(uint16_t compID, VBaseContainer* container) = 0;
    virtual void VeditDSPParameterRequest(uint16_t compID, VDSPModuleComponent* module) = 0;
    /** The preamplifier panel of a processor: its hardware module's COMP_ID, the schematic's MODEL text, the
        first audio input module (may be null), the hardware module and the CPU module (may be null). */
    virtual void VeditDSPMicPreParameterRequest(uint16_t hardwareCompID, const juce::String& model,
                                                VDSPIOModuleComponent* inputModule, VDSPModuleComponent* hardware,
                                                VDSPModuleComponent* cpu) = 0;
    virtual void VeditDSPParameterCloseRequest(uint16_t compID, VDSPModuleComponent* module) = 0;
    virtual void VeditDeviceControlContainerRequest(uint16_t compID, VBaseContainer* controlContainer) = 0;
    virtual void VeditDeviceControlContainerCloseRequest(uint16_t compID, VBaseContainer* controlContainer) = 0;
    virtual void VeditComponentRemoveRequest(uint16_t compID) = 0;
    virtual void VeditorSizeChanged(int32_t width, int32_t height) = 0;
};
