#pragma once

#include "compiler/VDSPModuleComponent.h"

/** An I/O module of a DSP schematic: the device's analog, network or logic inputs (a source with one output per
    channel) or outputs (a sink with one input per channel). Its channel count is the device model's, set by the
    device (VSchematicContainer::VsetIOModuleChannelCount); the user cannot delete it.

    Owned by its schematic; message thread only. */
class VDSPIOModuleComponent : public VDSPModuleComponent
{
public:
    /** The I/O types of VsetIOModuleChannelCount. */
    enum IOType : int32_t
    {
        networkIO = 2,
        audioIO = 4,
        logicIO = 5
    };

    ~VDSPIOModuleComponent() override;

    bool VisDeletable() const override { return false; }

    /** The I/O type of the kind (2, 4 or 5). */
    int32_t VgetIOType() const noexcept { return ioType; }

    /** True for the input module of the kind (the definition is a signal source). */
    bool VisInputModule() const;

    /** The channel count of the module: NUM_OUT of an input module, NUM_IN of an output module. */
    int32_t VgetIOChannelCount() const;

    /** Stores the count as the module's channel count and rebuilds its points; false when the rebuild fails. */
    bool VsetIOChannelCount(int32_t count);

    /** How many of the module's channels are live physical inputs and outputs of the device (0 until the device
        tells); the schematic's block shows them. A change posts the module's change message. */
    int32_t VgetActivePhysicalInputCount() const noexcept { return activePhysicalInputs; }
    int32_t VgetActivePhysicalOutputCount() const noexcept { return activePhysicalOutputs; }
    void VsetActivePhysicalIOCounts(int32_t inputs, int32_t outputs);

protected:
    explicit VDSPIOModuleComponent(int32_t kindIOType) : ioType(kindIOType) {}

private:
    int32_t ioType;
    int32_t activePhysicalInputs = 0;  // not stored
    int32_t activePhysicalOutputs = 0; // not stored

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPIOModuleComponent)
};

/** The analog input (3) and output (4) modules. */
class VDSPAudioIOModuleComponent final : public VDSPIOModuleComponent
{
public:
    VDSPAudioIOModuleComponent() : VDSPIOModuleComponent(audioIO) {}
};

/** The network input (63) and output (64) modules. */
class VDSPNetworkIOModuleComponent final : public VDSPIOModuleComponent
{
public:
    VDSPNetworkIOModuleComponent() : VDSPIOModuleComponent(networkIO) {}
};

/** The logic input (73) and output (74) modules. */
class VDSPLogicIOModuleComponent final : public VDSPIOModuleComponent
{
public:
    VDSPLogicIOModuleComponent() : VDSPIOModuleComponent(logicIO) {}
};
