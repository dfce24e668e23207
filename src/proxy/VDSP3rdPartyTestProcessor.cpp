#include "proxy/VDSP3rdPartyTestProcessor.h"

#include "core/log/VDebugLog.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "proxy/VDSPProxyServices.h"

VDSP3rdPartyTestProcessor::VDSP3rdPartyTestProcessor(int32_t mode, VDSP3rdPartyParameterID* testedIdentity)
    : VDSP3rdPartyTestProcessor(mode, testedIdentity, VDSPProxyServices::VgetNetworkServices())
{
}

VDSP3rdPartyTestProcessor::VDSP3rdPartyTestProcessor(int32_t mode, VDSP3rdPartyParameterID* testedIdentity,
                                                     VDSPProxyServices& proxyServices)
    : juce::Thread("3rdPartyTest_Processor"), testMode(mode), identity(testedIdentity), services(proxyServices)
{
}

VDSP3rdPartyTestProcessor::~VDSP3rdPartyTestProcessor()
{
    stopThread(10000);
}

void VDSP3rdPartyTestProcessor::run()
{
    // The thread keeps its name; the system, which holds 15 characters at most, shows this one.
    juce::Thread::setCurrentThreadName("3rdPartyTest");
    vrunTest();
    finished.store(true);
}

void VDSP3rdPartyTestProcessor::vrunTest()
{
    if (identity == nullptr)
        return;
    if (testMode == readTest || testMode == writeTest)
    {
        identity->VclearTestBuffers();
        juce::MemoryBlock bytes;
        juce::String fault;
        const bool built = testMode == readTest ? identity->VgetReadCommand(bytes, fault)
                                                : identity->VgetWriteCommand(bytes, fault);
        if (!built && fault.isNotEmpty())
        {
            // A typed text the device would misread (two commands for one) is never tried on it.
            VDEBUG_LOG(error, "VDSP3rdPartyTestProcessor->vrunTest: Command refused for " + identity->VgetIP() + ":"
                                  + juce::String(identity->VgetPort()) + ", " + fault);
            identity->VsetTestState(VDSP3rdPartyParameterID::testFailed);
            return;
        }
        if (testMode == readTest)
            services.VtestThirdPartyDSPRead(*identity, bytes);
        else
            services.VtestThirdPartyDSPWrite(*identity, bytes);
        return;
    }
    identity->VsetTestState(services.VtestThirdPartyConnection(*identity) ? VDSP3rdPartyParameterID::testPassed
                                                                          : VDSP3rdPartyParameterID::testFailed);
}
