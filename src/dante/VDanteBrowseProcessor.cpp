#include "dante/VDanteBrowseProcessor.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"

namespace
{
VSingletonHolder<VDanteBrowseProcessor>& vholder()
{
    static VSingletonHolder<VDanteBrowseProcessor> holder("VDanteBrowseProcessor", VShutdownRank::danteProcessors);
    return holder;
}

// Written by the sockets-changed callback and read and cleared by the same thread.
bool socketSetChanged = false;

constexpr int selectTimeoutMs = 1000;
} // namespace

VDanteBrowseProcessor* VDanteBrowseProcessor::getInstance()
{
    return &vholder().VgetOrCreate([] { return std::unique_ptr<VDanteBrowseProcessor>(new VDanteBrowseProcessor()); });
}

VDanteBrowseProcessor* VDanteBrowseProcessor::getInstanceWithoutCreating() noexcept
{
    return vholder().VgetWithoutCreating();
}

void VDanteBrowseProcessor::deleteInstance() { vholder().VdeleteInstance(); }

VDanteBrowseProcessor::VDanteBrowseProcessor() : juce::Thread("Dante Browse Thread") {}

VDanteBrowseProcessor::~VDanteBrowseProcessor()
{
    stopFlag = true;
    stopThread(10000);
    VreleaseBrowse();
}

void VDanteBrowseProcessor::VaddListener(VDanteProcessorListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VDanteBrowseProcessor::VremoveListener(VDanteProcessorListener* listener)
{
    if (listener != nullptr)
        listeners.remove(listener);
}

void VDanteBrowseProcessor::VsetKnownDeviceTest(std::function<bool(const juce::String&)> test)
{
    knownDevice = std::move(test);
}

bool VDanteBrowseProcessor::VstartProcessor(aud_env* environmentToUse, db_dnssd* dnssd)
{
    environment = environmentToUse;
    const aud_error_t made = db_browse_new_with_dnssd(environment, DB_TYPE_ALL,
                                                      dnssd != nullptr ? dnssd : &db_dnssd_system(), &browse);
    if (made != AUD_SUCCESS)
    {
        VDEBUG_LOG(error, "VDanteBrowseProcessor->VstartProcessor: db_browse_new failed: " + juce::String(made));
        browse = nullptr;
        return false;
    }
    browseConfig = std::make_unique<db_browse_config>();
    db_browse_config_init(browseConfig.get());
    db_browse_set_context(browse, this);
    db_browse_set_node_changed_callback(browse, VdanteBrowseNodeChangedHandler);
    db_browse_set_nodes_changed_callback(browse, VdanteBrowseEmptyCallback);
    db_browse_set_sockets_changed_callback(browse, VdanteBrowseSocketsChangedCallback);
    aud_error_t started = db_browse_start(browse);
    // The second start with the processor's own defaults answers INVALIDSTATE once browsing runs.
    if (started == AUD_SUCCESS)
        db_browse_start_config(browse, browseConfig.get());
    if (started != AUD_SUCCESS)
    {
        VDEBUG_LOG(error, "VDanteBrowseProcessor->VstartProcessor: db_browse_start failed: " + juce::String(started));
        return false;
    }
    stopFlag = false;
    startThread();
    return true;
}

void VDanteBrowseProcessor::VstopProcessor()
{
    stopFlag = true;
}

void VDanteBrowseProcessor::VreleaseBrowse()
{
    if (browse != nullptr)
    {
        db_browse_stop(browse);
        db_browse_delete(browse);
        aud_env_release(environment);
        browse = nullptr;
    }
    browseConfig.reset();
}

void VDanteBrowseProcessor::run()
{
    // The thread keeps its name; the system, which holds 15 characters at most, shows this one.
    juce::Thread::setCurrentThreadName("Dante Browse");
    if (environment == nullptr || browseConfig == nullptr || browse == nullptr || stopFlag)
        return;
    aud_fdset sockets;
    aud_fdset_zero(&sockets);
    while (!threadShouldExit())
    {
        db_browse_get_sockets(browse, &sockets);
        aud_fdset ready;
        aud_fdset_copy(&ready, &sockets);
        int readyCount = 0;
        if (aud_select(&ready, selectTimeoutMs, &readyCount) == AUD_SUCCESS && readyCount > 0)
            db_browse_process(browse, &ready, nullptr);
        else if (readyCount == 0)
        {
            // Time-outs of resolves are handled by a pass too, with nothing ready.
            aud_fdset none;
            aud_fdset_zero(&none);
            db_browse_process(browse, &none, nullptr);
        }
        if (socketSetChanged)
        {
            aud_fdset_zero(&sockets);
            db_browse_get_sockets(browse, &sockets);
            socketSetChanged = false;
        }
        if (stopFlag)
            break;
    }
}

void VDanteBrowseProcessor::VdanteBrowseNodeChangedHandler(db_browse* browse, const db_node* node,
                                                           db_node_change change)
{
    if (auto* processor = static_cast<VDanteBrowseProcessor*>(db_browse_get_context(browse)))
        processor->VnodeChanged(node, change);
}

void VDanteBrowseProcessor::VdanteBrowseSocketsChangedCallback(db_browse*)
{
    socketSetChanged = true;
}

void VDanteBrowseProcessor::VdanteBrowseEmptyCallback(db_browse*) {}

juce::String VDanteBrowseProcessor::VformNodeDiagnostic(const db_node* node, uint32_t change)
{
    static const char* const kinds[] = { "Device Node", "Channel Node", "Label Node" };
    static const char* const changes[] = { "ADDED", "MODIFIED", "REMOVED" };
    const char* kind = node->type < 3 ? kinds[node->type] : "*** Unknown Node ***";
    const char* changeText = change < 3 ? changes[change] : "*** Unknown Change ***";
    const char* deviceName = "";
    switch (node->type)
    {
        case DB_NODE_TYPE_DEVICE: deviceName = node->device->name; break;
        case DB_NODE_TYPE_CHANNEL: deviceName = node->channel->device->name; break;
        case DB_NODE_TYPE_LABEL: deviceName = node->label->channel->device->name; break;
    }
    return juce::String("VDanteBrowseProcessor->VdanteBrowseNodeChangedHandler: Device:") + deviceName + "->"
         + kind + " Changed type: " + changeText;
}

void VDanteBrowseProcessor::VnodeChanged(const db_node* node, db_node_change change)
{
    VDEBUG_LOG(debug, VformNodeDiagnostic(node, change));
    if (node->type != DB_NODE_TYPE_DEVICE)
        return;
    const juce::String name(juce::CharPointer_UTF8(node->device->name));
    const bool known = knownDevice != nullptr && knownDevice(name);
    if (!known && (node->device->services.all & DB_TYPE_MEDIA_DEVICE) == 0)
        return;
    listeners.call([&](VDanteProcessorListener& listener) { listener.VdanteBrowseDeviceNodeChangedHandler(name, static_cast<int>(change)); });
}
