#pragma once

// A browser over the scripted DNS-SD client, with its node events recorded as texts ("ADDED device alpha",
// "REMOVED label ch1"), and a pump that runs processing passes until nothing is pending.

#include "dante/VFakeDnssd.h"
#include "dante/lib/browse/db_browse.h"

#include <string>
#include <vector>

struct VDanteBrowseFixture
{
    explicit VDanteBrowseFixture(uint32_t types = DB_TYPE_ALL, const db_browse_config* config = nullptr)
    {
        aud_env_setup(&env);
        db_browse_new_with_dnssd(env, types, &dnssd, &browse);
        db_browse_set_context(browse, this);
        db_browse_set_node_changed_callback(browse, [](db_browse* b, const db_node* node, db_node_change change) {
            static_cast<VDanteBrowseFixture*>(db_browse_get_context(b))->record(node, change);
        });
        if (config != nullptr)
            startResult = db_browse_start_config(browse, config);
        else
            startResult = db_browse_start(browse);
    }

    ~VDanteBrowseFixture()
    {
        db_browse_delete(browse);
        aud_env_release(env);
    }

    void record(const db_node* node, db_node_change change)
    {
        static const char* const changes[] = { "ADDED", "MODIFIED", "REMOVED" };
        static const char* const kinds[] = { "device", "channel", "label" };
        events.push_back(std::string(changes[change]) + " " + kinds[node->type] + " " + db_browse_node_get_name(node));
    }

    /** One processing pass over every descriptor with a pending answer. */
    aud_error_t pass()
    {
        aud_fdset ready;
        aud_fdset_zero(&ready);
        for (int socket : dnssd.readySockets())
            aud_fdset_add(&ready, socket);
        return lastResult = db_browse_process(browse, &ready, nullptr);
    }

    /** Passes until nothing is pending (at most a bound, so a fault cannot loop for ever). */
    void settle()
    {
        for (int i = 0; i < 1000 && !dnssd.readySockets().empty(); ++i)
            pass();
        pass(); // start what the last answers queued
    }

    /** Advertises an instance and answers its resolve. */
    void resolveInstance(const char* type, const std::string& name, std::vector<unsigned char> txt,
                         uint32_t interfaceIndex = 2, const std::string& host = "host1.local.")
    {
        dnssd.advertise(type, name, interfaceIndex);
        settle();
        dnssd.answer(name, host, std::move(txt), interfaceIndex);
        settle();
    }

    db_browse_device* device(const char* name) { return db_browse_tree_find_device(browse->tree, name); }

    std::vector<std::string> takeEvents()
    {
        auto taken = std::move(events);
        events.clear();
        return taken;
    }

    aud_env* env = nullptr;
    VFakeDnssd dnssd;
    db_browse* browse = nullptr;
    aud_error_t startResult = AUD_SUCCESS;
    aud_error_t lastResult = AUD_SUCCESS;
    std::vector<std::string> events;
};

constexpr const char* vArcType = "_netaudio-arc._udp.";
constexpr const char* vChanType = "_netaudio-chan._udp.";
constexpr const char* vCmcType = "_netaudio-cmc._udp.";
constexpr const char* vSafeType = "_dante-safe._udp.";
constexpr const char* vUpgradeType = "_dante-upgr._udp.";
