#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

class VDSP3rdPartyParameterID;
class VDSPProxyServices;

/** The one-shot thread ("3rdPartyTest_Processor") with which the 3rd-party control test screen tries one
    3rd-party parameter against its device: a read test (mode 0), a write test (mode 1) or a connection test
    (any other mode). The service stores what was sent and received in the identity; the connection test's
    outcome goes to the identity's test state, and so does a command the identity refuses to build (its fault in
    the log): nothing is sent then. Its creator starts it, polls the identity and deletes it; the
    identity must outlive the thread. */
class VDSP3rdPartyTestProcessor : public juce::Thread
{
public:
    static constexpr int32_t readTest = 0;
    static constexpr int32_t writeTest = 1;

    VDSP3rdPartyTestProcessor(int32_t mode, VDSP3rdPartyParameterID* identity);
    VDSP3rdPartyTestProcessor(int32_t mode, VDSP3rdPartyParameterID* identity, VDSPProxyServices& services);
    ~VDSP3rdPartyTestProcessor() override;

    /** True once the test has run and its outcome is in the identity. */
    bool VisFinished() const noexcept { return finished.load(); }

private:
    void run() override;
    void vrunTest();

    const int32_t testMode;
    VDSP3rdPartyParameterID* const identity;
    VDSPProxyServices& services;
    std::atomic<bool> finished { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSP3rdPartyTestProcessor)
};
