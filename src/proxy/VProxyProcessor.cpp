#include "proxy/VProxyProcessor.h"

#include "core/log/VDebugLog.h"

VProxyProcessor::VProxyProcessor()
    : juce::Thread("Proxy_Processor")
{
}

VProxyProcessor::~VProxyProcessor()
{
    stopThread(10000);
}

void VProxyProcessor::VsetCommand(VBaseProxy* newProxy, int32_t newCommand,
                                  const VBaseProxy::VRemoteArguments& newArguments, int32_t count)
{
    proxy = newProxy;
    command = newCommand;
    argumentCount = count;
    for (int32_t slot = 0; slot < count && slot < VBaseProxy::maximumArgumentCount; ++slot)
        arguments[static_cast<size_t>(slot)] = newArguments[static_cast<size_t>(slot)];
}

bool VProxyProcessor::VtickIdleCountDown() noexcept
{
    idleCountDown -= tickMs;
    return idleCountDown < 1;
}

void VProxyProcessor::run()
{
    busy.store(true);
    if (proxy != nullptr)
    {
        if (argumentCount >= 0 && argumentCount <= VBaseProxy::maximumArgumentCount)
            proxy->VperformRemoteCommandWithArguments(command, arguments, argumentCount);
        else
            VDEBUG_LOG(error, "VProxyProcessor->run: Invalid number of argument :" + juce::String(argumentCount)
                                  + " Operation Skipped");
    }
    // The proxy may be deleted as soon as its command has returned: the worker no longer points at it.
    proxy = nullptr;
    busy.store(false);
}
