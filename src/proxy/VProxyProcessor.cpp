#include "proxy/VProxyProcessor.h"

#include "core/log/VDebugLog.h"
#include "proxy/VProxyProcessorPool.h"

VProxyProcessor::VProxyProcessor(VProxyProcessorPool& owner)
    : juce::Thread("Proxy_Processor"),
      pool(owner)
{
}

VProxyProcessor::~VProxyProcessor()
{
    stopThread(10000);
}

bool VProxyProcessor::VtickIdleCountDown() noexcept
{
    idleCountDown -= tickMs;
    return idleCountDown < 1;
}

void VProxyProcessor::VrunCommand(const VProxyCommand& command)
{
    if (command.proxy == nullptr)
        return;
    if (command.argumentCount >= 0 && command.argumentCount <= VBaseProxy::maximumArgumentCount)
        command.proxy->VperformRemoteCommandWithArguments(command.command, command.arguments, command.argumentCount);
    else
        VDEBUG_LOG(error, "VProxyProcessor->run: Invalid number of argument :" + juce::String(command.argumentCount)
                              + " Operation Skipped");
}

void VProxyProcessor::run()
{
    pool.vserve(*this);
}
