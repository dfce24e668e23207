#pragma once

#include "core/object/VBaseObject.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>

/** The root of every live mirror of something on the network: the device proxies (one per discovered device)
    and the DSP parameter proxies (one per mirrored parameter). It carries the online flag, runs numbered
    remote commands with 0 to 8 variant arguments either at once on the caller's thread (mode 1) or on a
    pooled "Proxy_Processor" worker (mode 0), and tells the message thread what changed by a change broadcast
    and by one-letter action messages (VDeviceActionCodes.h).

    Created through the object factory and owned by the manager that made it. Commands may run on any
    thread, several at once; every override guards its own state. The online flag may be read on any thread;
    change and action messages may be sent from any thread and are delivered on the message thread. */
class VBaseProxy : public VBaseObject, public juce::ChangeBroadcaster, public juce::ActionBroadcaster
{
public:
    static constexpr int32_t pooledMode = 0;
    static constexpr int32_t directMode = 1;
    static constexpr int32_t maximumArgumentCount = 8;

    /** The argument slots of a remote command: the first n are used, in order. */
    using VRemoteArguments = std::array<juce::var, maximumArgumentCount>;

    VBaseProxy() = default;
    ~VBaseProxy() override = default;

    /** Clears the online flag, then the base initialisation. */
    void VobjectInitialize() override;
    /** A proxy is never copied into another object: nothing happens. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** Runs the command in the mode: 0 on a pooled worker (true when a worker took it; the command's own
        result is lost), 1 at once on this thread (the command's result); any other mode runs nothing and
        answers false. */
    virtual bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3,
                                       juce::var a4, juce::var a5, juce::var a6, juce::var a7, juce::var a8);
    virtual bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3,
                                       juce::var a4, juce::var a5, juce::var a6, juce::var a7);
    virtual bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3,
                                       juce::var a4, juce::var a5, juce::var a6);
    virtual bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3,
                                       juce::var a4, juce::var a5);
    virtual bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3,
                                       juce::var a4);
    virtual bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3);
    virtual bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2);
    virtual bool VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1);
    virtual bool VprocessRemoteCommand(int32_t mode, int32_t command);

    /** Runs the command on the calling thread and answers its success. The base knows no command: false,
        with the diagnostic "VBaseProxy->VperformRemoteCommand: unknown command with n argument :" and the
        command. Kinds override the members of the counts they use and chain to the base for the rest. */
    virtual bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3, juce::var a4,
                                       juce::var a5, juce::var a6, juce::var a7, juce::var a8);
    virtual bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3, juce::var a4,
                                       juce::var a5, juce::var a6, juce::var a7);
    virtual bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3, juce::var a4,
                                       juce::var a5, juce::var a6);
    virtual bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3, juce::var a4,
                                       juce::var a5);
    virtual bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3, juce::var a4);
    virtual bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3);
    virtual bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2);
    virtual bool VperformRemoteCommand(int32_t command, juce::var a1);
    virtual bool VperformRemoteCommand(int32_t command);

    /** Stores the flag; true when it changed. */
    virtual bool VsetProxyOnline(bool online);
    bool VisProxyOnline() const noexcept { return onlineFlag.load(); }

    /** Sends the code's text, "@" and the value in decimal; or the code's text alone. */
    void VsendActionCode(int32_t codeIndex, int32_t value);
    void VsendActionCode(int32_t codeIndex);

    /** Calls the VperformRemoteCommand member of that argument count with copies of the first count slots:
        how a worker runs a pooled command. False, running nothing, for a count outside 0 to 8. */
    bool VperformRemoteCommandWithArguments(int32_t command, const VRemoteArguments& arguments, int32_t count);

protected:
    /** The common road of the VprocessRemoteCommand members. */
    bool vprocessRemoteCommand(int32_t mode, int32_t command, const VRemoteArguments& arguments, int32_t count);

    /** The base's answer to a command it does not know: the diagnostic and false. */
    static bool vunknownCommand(int32_t command, int32_t argumentCount);

private:
    std::atomic<bool> onlineFlag { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBaseProxy)
};
