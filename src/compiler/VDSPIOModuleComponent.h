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

protected:
    explicit VDSPIOModuleComponent(int32_t kindIOType) : ioType(kindIOType) {}

private:
    int32_t ioType;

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
