#include "proxy/VBaseProxy.h"

#include "core/log/VDebugLog.h"
#include "proxy/VDeviceActionCodes.h"
#include "proxy/VProxyProcessorPool.h"

using Arguments = VBaseProxy::VRemoteArguments;

void VBaseProxy::VobjectInitialize()
{
    onlineFlag.store(false);
    VBaseObject::VobjectInitialize();
}

void VBaseProxy::VobjectClone(VBaseObject* target, bool deep) const
{
    juce::ignoreUnused(target, deep);
}

// --- remote commands: every member of a count ends in the common road ------------------------------------

bool VBaseProxy::VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3,
                                       juce::var a4, juce::var a5, juce::var a6, juce::var a7, juce::var a8)
{
    return vprocessRemoteCommand(mode, command, Arguments { a1, a2, a3, a4, a5, a6, a7, a8 }, 8);
}
bool VBaseProxy::VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3,
                                       juce::var a4, juce::var a5, juce::var a6, juce::var a7)
{
    return vprocessRemoteCommand(mode, command, Arguments { a1, a2, a3, a4, a5, a6, a7 }, 7);
}
bool VBaseProxy::VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3,
                                       juce::var a4, juce::var a5, juce::var a6)
{
    return vprocessRemoteCommand(mode, command, Arguments { a1, a2, a3, a4, a5, a6 }, 6);
}
bool VBaseProxy::VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3,
                                       juce::var a4, juce::var a5)
{
    return vprocessRemoteCommand(mode, command, Arguments { a1, a2, a3, a4, a5 }, 5);
}
bool VBaseProxy::VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3,
                                       juce::var a4)
{
    return vprocessRemoteCommand(mode, command, Arguments { a1, a2, a3, a4 }, 4);
}
bool VBaseProxy::VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2, juce::var a3)
{
    return vprocessRemoteCommand(mode, command, Arguments { a1, a2, a3 }, 3);
}
bool VBaseProxy::VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1, juce::var a2)
{
    return vprocessRemoteCommand(mode, command, Arguments { a1, a2 }, 2);
}
bool VBaseProxy::VprocessRemoteCommand(int32_t mode, int32_t command, juce::var a1)
{
    return vprocessRemoteCommand(mode, command, Arguments { a1 }, 1);
}
bool VBaseProxy::VprocessRemoteCommand(int32_t mode, int32_t command)
{
    return vprocessRemoteCommand(mode, command, Arguments {}, 0);
}

bool VBaseProxy::vprocessRemoteCommand(int32_t mode, int32_t command, const VRemoteArguments& arguments, int32_t count)
{
    if (mode == pooledMode)
        return VProxyProcessorPool::VgetInstance().VpostCommand(this, command, arguments, count);
    if (mode == directMode)
        return VperformRemoteCommandWithArguments(command, arguments, count);
    return false;
}

bool VBaseProxy::VperformRemoteCommandWithArguments(int32_t command, const VRemoteArguments& a, int32_t count)
{
    switch (count)
    {
        case 0: return VperformRemoteCommand(command);
        case 1: return VperformRemoteCommand(command, a[0]);
        case 2: return VperformRemoteCommand(command, a[0], a[1]);
        case 3: return VperformRemoteCommand(command, a[0], a[1], a[2]);
        case 4: return VperformRemoteCommand(command, a[0], a[1], a[2], a[3]);
        case 5: return VperformRemoteCommand(command, a[0], a[1], a[2], a[3], a[4]);
        case 6: return VperformRemoteCommand(command, a[0], a[1], a[2], a[3], a[4], a[5]);
        case 7: return VperformRemoteCommand(command, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
        case 8: return VperformRemoteCommand(command, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        default: return false;
    }
}

bool VBaseProxy::vunknownCommand(int32_t command, int32_t argumentCount)
{
    VDEBUG_LOG(warning, "VBaseProxy->VperformRemoteCommand: unknown command with " + juce::String(argumentCount)
                            + " argument :" + juce::String(command));
    return false;
}

bool VBaseProxy::VperformRemoteCommand(int32_t command, juce::var, juce::var, juce::var, juce::var, juce::var,
                                       juce::var, juce::var, juce::var)
{
    return vunknownCommand(command, 8);
}
bool VBaseProxy::VperformRemoteCommand(int32_t command, juce::var, juce::var, juce::var, juce::var, juce::var,
                                       juce::var, juce::var)
{
    return vunknownCommand(command, 7);
}
bool VBaseProxy::VperformRemoteCommand(int32_t command, juce::var, juce::var, juce::var, juce::var, juce::var,
                                       juce::var)
{
    return vunknownCommand(command, 6);
}
bool VBaseProxy::VperformRemoteCommand(int32_t command, juce::var, juce::var, juce::var, juce::var, juce::var)
{
    return vunknownCommand(command, 5);
}
bool VBaseProxy::VperformRemoteCommand(int32_t command, juce::var, juce::var, juce::var, juce::var)
{
    return vunknownCommand(command, 4);
}
bool VBaseProxy::VperformRemoteCommand(int32_t command, juce::var, juce::var, juce::var)
{
    return vunknownCommand(command, 3);
}
bool VBaseProxy::VperformRemoteCommand(int32_t command, juce::var, juce::var)
{
    return vunknownCommand(command, 2);
}
bool VBaseProxy::VperformRemoteCommand(int32_t command, juce::var)
{
    return vunknownCommand(command, 1);
}
bool VBaseProxy::VperformRemoteCommand(int32_t command)
{
    return vunknownCommand(command, 0);
}

// --- online flag and action messages -------------------------------------------------------------------

bool VBaseProxy::VsetProxyOnline(bool online)
{
    return onlineFlag.exchange(online) != online;
}

void VBaseProxy::VsendActionCode(int32_t codeIndex, int32_t value)
{
    sendActionMessage(vmakeActionMessage(codeIndex, value));
}

void VBaseProxy::VsendActionCode(int32_t codeIndex)
{
    sendActionMessage(vmakeActionMessage(codeIndex));
}
