#pragma once

#include "core/util/VSharedListenerList.h"
#include "dante/VDanteProcessorListener.h"
#include "dante/lib/browse/db_browse.h"

#include <atomic>
#include <functional>
#include <juce_core/juce_core.h>

/** The thread that keeps DNS-SD browsing of the Dante service types running and turns the browse tree's
    device events into VdanteBrowseDeviceNodeChangedHandler calls of its listeners (in the console: the Dante
    facade). A singleton; it is started, stopped and released on the message thread, its loop and callbacks
    run on "Dante Browse Thread". */
class VDanteBrowseProcessor : public juce::Thread
{
public:
    static VDanteBrowseProcessor* getInstance();
    static VDanteBrowseProcessor* getInstanceWithoutCreating() noexcept;
    static void deleteInstance();

    VDanteBrowseProcessor();
    ~VDanteBrowseProcessor() override;

    void VaddListener(VDanteProcessorListener* listener);
    void VremoveListener(VDanteProcessorListener* listener);

    /** Starts browsing through the host's DNS-SD service (or the given client) and starts the thread. */
    bool VstartProcessor(aud_env* environment, db_dnssd* dnssd = nullptr);
    void VstopProcessor();
    void VreleaseBrowse();

    /** Tells whether the process device list already knows a device name; until one is given none is known. */
    void VsetKnownDeviceTest(std::function<bool(const juce::String&)> test);

    db_browse* getBrowse() const noexcept { return browse; }

    void run() override;

    static void VdanteBrowseNodeChangedHandler(db_browse* browse, const db_node* node, db_node_change change);
    static void VdanteBrowseSocketsChangedCallback(db_browse* browse);
    static void VdanteBrowseEmptyCallback(db_browse* browse);

    /** The diagnostic formed for a node event. */
    static juce::String VformNodeDiagnostic(const db_node* node, uint32_t change);

private:
    void VnodeChanged(const db_node* node, db_node_change change);

    aud_env* environment = nullptr;
    std::unique_ptr<db_browse_config> browseConfig;
    db_browse* browse = nullptr;
    VSharedListenerList<VDanteProcessorListener> listeners;
    std::atomic<bool> stopFlag { false };
    std::function<bool(const juce::String&)> knownDevice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteBrowseProcessor)
};
