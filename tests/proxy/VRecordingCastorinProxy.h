#pragma once

#include "proxy/VCastorinDSPDeviceProxy.h"

#include <memory>

/** A processor-family proxy that records the commands posted to it (command, then the arguments' texts)
    and takes every one, as a free worker would. */
class VRecordingCastorinProxy : public VCastorinDSPDeviceProxy
{
public:
    explicit VRecordingCastorinProxy(std::unique_ptr<VDeviceID> record) : VCastorinDSPDeviceProxy(std::move(record)) {}
    using VCastorinDSPDeviceProxy::VprocessRemoteCommand;

    bool VprocessRemoteCommand(int32_t mode, int32_t command) override { return vrecord(mode, command, {}); }
    bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1) override { return vrecord(mode, command, { a1 }); }
    bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2) override
    {
        return vrecord(mode, command, { a1, a2 });
    }
    bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3) override
    {
        return vrecord(mode, command, { a1, a2, a3 });
    }
    bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3, juce::var a4) override
    {
        return vrecord(mode, command, { a1, a2, a3, a4 });
    }
    bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3, juce::var a4,
                               juce::var a5) override
    {
        return vrecord(mode, command, { a1, a2, a3, a4, a5 });
    }

    struct VPosted
    {
        int32_t mode;
        int32_t command;
        juce::Array<juce::var> arguments;
    };
    juce::Array<VPosted> posted;
    bool workerFree = true;

private:
    bool vrecord(int32_t mode, int32_t command, juce::Array<juce::var> arguments)
    {
        posted.add({ mode, command, std::move(arguments) });
        return workerFree;
    }
};
