#include "dante/lib/browse/db_browse.h"

#include <cstring>
#include <new>
#include <string>

namespace
{
constexpr db_service_type_info serviceTypes[DB_SERVICE_COUNT] = {
    { DB_TYPE_MEDIA_DEVICE, "media device", "_netaudio-arc", "_netaudio-arc._udp." },
    { DB_TYPE_MEDIA_CHANNEL, "media channel", "_netaudio-chan", "_netaudio-chan._udp." },
    { DB_TYPE_CONMON_DEVICE, "conmon device", "_netaudio-cmc", "_netaudio-cmc._udp." },
    { DB_TYPE_SAFE_MODE, "safe mode", "_dante-safe", "_dante-safe._udp." },
    { DB_TYPE_UPGRADE_MODE, "upgrade mode", "_dante-upgr", "_dante-upgr._udp." },
};

constexpr const char* domainLocal = "local";

aud_logger* loggerOf(const db_browse* browse)
{
    return browse->env != nullptr ? browse->env->logger : nullptr;
}

db_resolve* requestOf(aud_list_node* node)
{
    return static_cast<db_resolve*>(node->owner);
}

void releaseReference(db_resolve* request)
{
    if (request->ref != nullptr)
    {
        request->browse->dnssd->deallocate(request->ref);
        request->ref = nullptr;
        request->browse->sockets_changed_flag = true;
    }
    request->socket = AUD_SOCKET_INVALID;
}

void freeRecycled(db_browse* browse)
{
    while (browse->resolves_recycled.head != nullptr)
    {
        db_resolve* request = requestOf(browse->resolves_recycled.head);
        aud_list_remove(&request->node);
        delete request;
    }
}

/** Recycles every queued or in-progress request of that network and instance. */
void cancelRequestsFor(db_browse* browse, uint32_t network, const char* instanceName)
{
    for (aud_list* list : { &browse->resolves_active, &browse->resolves_queued })
        for (aud_list_node* node = list->head; node != nullptr;)
        {
            aud_list_node* next = node->next;
            db_resolve* request = requestOf(node);
            if (request->network == network && std::strcmp(request->name, instanceName) == 0)
                db_resolve_recycle(request);
            node = next;
        }
}

bool queueResolve(db_browse* browse, uint32_t network, unsigned type, const char* instanceName)
{
    db_resolve* request = nullptr;
    if (browse->resolves_recycled.head != nullptr)
        request = requestOf(browse->resolves_recycled.head);
    else
    {
        request = new (std::nothrow) db_resolve;
        if (request == nullptr)
            return false;
        request->browse = browse;
        request->node.owner = request;
    }
    request->resolving = false;
    request->network = network;
    request->type = type;
    aud_strlcpy(request->name, instanceName, sizeof(request->name));
    request->ref = nullptr;
    request->socket = AUD_SOCKET_INVALID;
    aud_list_push_back(&browse->resolves_queued, &request->node);
    return true;
}

uint32_t interfaceOfNetwork(const db_browse* browse, uint32_t network)
{
    // The local-host network resolves on the entry after the configured ones; with every entry taken there
    // is none, and the resolve then asks on any interface.
    return network < DB_MAX_NETWORKS ? browse->config.interface_indexes[network] : 0;
}

void browseReply(db_dnssd_ref*, uint32_t flags, uint32_t interfaceIndex, db_dnssd_error error, const char* name,
                 const char* type, const char* domain, void* context)
{
    auto* browse = static_cast<db_browse*>(context);
    aud_logger* logger = loggerOf(browse);
    const char* function = "db_dnssd_browse";
    if (error != 0)
    {
        aud_log(logger, AUD_LOGLEVEL_WARNING, "%s: browse %s.%s.%s failed: %d\n", function, name, type, domain, error);
        browse->process_error = AUD_ERR_DNSSDFAIL;
        return;
    }
    auto& config = browse->config;
    bool found = false;
    uint32_t network = 0;
    for (uint32_t n = 0; n < config.num_networks && n < DB_MAX_NETWORKS; ++n)
    {
        if ((config.network_mask & (1u << n)) == 0)
            continue;
        if (config.interface_indexes[n] == 0)
        {
            aud_log(logger, AUD_LOGLEVEL_WARNING,
                    "%s: No interface index filter defined for network %u, setting interface index to %d\n",
                    function, n, static_cast<int>(interfaceIndex));
            config.interface_indexes[n] = interfaceIndex;
            network = n;
            found = true;
            break;
        }
        if (config.interface_indexes[n] == interfaceIndex)
        {
            network = n;
            found = true;
            break;
        }
        if (config.accept_localhost != 0 && browse->localhost.index != 0 && interfaceIndex == browse->localhost.index)
        {
            network = config.num_networks;
            found = true;
            break;
        }
    }
    if (!found)
    {
        aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: Ignoring advertisement %s.%s.%s flags=0x%08x on invalid interface index %d",
                function, name, type, domain, flags, static_cast<int>(interfaceIndex));
        return;
    }
    aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: name=\"%s\" type=\"%s\" domain=\"%s\" flags=0x%08x intf=%u (net=%u)\n",
            function, name, type, domain, flags, interfaceIndex, network);
    unsigned serviceType = DB_SERVICE_NONE;
    for (unsigned t = 0; t < DB_SERVICE_COUNT; ++t)
        if (type != nullptr && std::strcmp(type, serviceTypes[t].full_type) == 0)
            serviceType = t;
    if (serviceType == DB_SERVICE_NONE)
    {
        aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: unknown service type %s\n", function, type);
        return;
    }
    if (name == nullptr || std::strlen(name) >= DB_INSTANCE_NAME_LENGTH)
    {
        // A cut name would be resolved, and later removed, as another instance.
        aud_log(logger, AUD_LOGLEVEL_ERROR, "%s: Browse error: instance name too long \"%s\"\n", function,
                name != nullptr ? name : "");
        return;
    }
    if ((flags & DB_DNSSD_FLAG_ADD) != 0)
    {
        if (!queueResolve(browse, network, serviceType, name))
            browse->process_error = AUD_ERR_NOMEMORY;
        return;
    }
    db_browse_lost(browse, serviceType, network, name);
    cancelRequestsFor(browse, network, name);
}

void resolveReply(db_dnssd_ref*, uint32_t, uint32_t interfaceIndex, db_dnssd_error error, const char* fullName,
                  const char* hostTarget, uint16_t, uint16_t txtLength, const unsigned char* txt, void* context)
{
    auto* request = static_cast<db_resolve*>(context);
    db_browse* browse = request->browse;
    aud_logger* logger = loggerOf(browse);
    const char* function = "db_dnssd_resolve";
    if (error != 0)
    {
        aud_log(logger, AUD_LOGLEVEL_ERROR, "%s: Error resolving '%s' using socket %d (dns error=%d)\n", function,
                request->name, request->socket, error);
        browse->process_error = AUD_ERR_DNSSDFAIL;
        db_resolve_recycle(request);
        return;
    }
    if (request->network < browse->config.num_networks)
    {
        const uint32_t expected = interfaceOfNetwork(browse, request->network);
        if (expected != interfaceIndex)
        {
            aud_log(logger, AUD_LOGLEVEL_WARNING, "%s: ignoring resolve for %s on interface %u (not %u)", function,
                    fullName, interfaceIndex, expected);
            return;
        }
    }
    else if (interfaceIndex != browse->localhost.index)
        return;
    char hostLabel[DB_NAME_LENGTH] = "";
    if (hostTarget != nullptr)
    {
        size_t length = 0;
        while (hostTarget[length] != 0 && hostTarget[length] != '.' && length < DB_NAME_LENGTH - 1)
            ++length;
        std::memcpy(hostLabel, hostTarget, length);
        hostLabel[length] = 0;
    }
    aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: Resolved '%s' on network %u using socket %d (hosttarget=%s)\n", function,
            request->name, request->network, request->socket, hostTarget);
    db_browse_resolved(request, hostLabel, txtLength, txt);
    // A resolve is answered once; a handler that cancelled has recycled it already.
    if (request->node.list != &browse->resolves_recycled)
        db_resolve_recycle(request);
}

aud_error_t startResolve(db_browse* browse, db_resolve* request)
{
    aud_logger* logger = loggerOf(browse);
    if (request->resolving)
    {
        aud_log(logger, AUD_LOGLEVEL_ERROR, "Error resolving %s: already resolving\n", request->name);
        return AUD_ERR_INVALIDSTATE;
    }
    const db_dnssd_error error = browse->dnssd->resolve(&request->ref, 0, interfaceOfNetwork(browse, request->network),
                                                        request->name, serviceTypes[request->type].full_type,
                                                        domainLocal, resolveReply, request);
    if (error != 0 || request->ref == nullptr)
    {
        aud_log(logger, AUD_LOGLEVEL_ERROR, "Error resolving %s: %d\n", request->name, error);
        request->ref = nullptr;
        return AUD_ERR_DNSSDFAIL;
    }
    request->socket = browse->dnssd->sock_fd(request->ref);
    browse->sockets_changed_flag = true;
    request->deadline = browse->process_start;
    aud_time_add(&request->deadline, &browse->config.resolve_timeout);
    request->resolving = true;
    aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: resolve '%s' initiated using socket %d\n", "db_resolve_resolve",
            request->name, request->socket);
    return AUD_SUCCESS;
}

void nodeChangedRelay(db_browse* browse, const db_node* node, db_node_change change)
{
    if (browse->node_changed != nullptr)
        browse->node_changed(browse, node, change);
}
} // namespace

const db_service_type_info& db_browse_service_type(unsigned type)
{
    return serviceTypes[type < DB_SERVICE_COUNT ? type : 0];
}

void db_resolve_recycle(db_resolve* request)
{
    releaseReference(request);
    request->resolving = false;
    request->network = 0;
    request->type = DB_SERVICE_NONE;
    request->name[0] = 0;
    aud_list_push_back(&request->browse->resolves_recycled, &request->node);
}

aud_error_t db_browse_new(aud_env* env, uint32_t types, db_browse** browse)
{
    return db_browse_new_with_dnssd(env, types, &db_dnssd_system(), browse);
}

aud_error_t db_browse_new_with_dnssd(aud_env* env, uint32_t types, db_dnssd* dnssd, db_browse** browse)
{
    aud_logger* logger = env != nullptr ? env->logger : nullptr;
    aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: creating new browse (types=0x%08x)\n", "db_browse_new", types);
    if (browse == nullptr || dnssd == nullptr || (types & DB_TYPE_ALL) == 0)
        return AUD_ERR_INVALIDPARAMETER;
    auto* made = new (std::nothrow) db_browse;
    if (made == nullptr)
        return AUD_ERR_NOMEMORY;
    made->env = env;
    made->dnssd = dnssd;
    made->types = types;
    made->tree = db_browse_tree_new(made, types);
    if (made->tree == nullptr)
    {
        delete made;
        return AUD_ERR_NOMEMORY;
    }
    db_browse_tree_set_callback(made->tree, nodeChangedRelay);
    const aud_error_t result = aud_interface_get_loopback(&made->localhost);
    if (result == AUD_SUCCESS)
        aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: Found localhost interface with index %d\n", "db_browse_new",
                static_cast<int>(made->localhost.index));
    else
    {
        made->localhost = {};
        aud_log(logger, AUD_LOGLEVEL_WARNING, "%s: Error getting localhost interface index: %d\n", "db_browse_new",
                static_cast<int>(result));
    }
    *browse = made;
    return AUD_SUCCESS;
}

void db_browse_delete(db_browse* browse)
{
    if (browse == nullptr)
        return;
    db_browse_stop(browse);
    db_browse_tree_free(browse->tree);
    delete browse;
}

void db_browse_set_node_changed_callback(db_browse* browse, db_browse_node_changed_fn callback)
{
    if (browse != nullptr)
        browse->node_changed = callback;
}

void db_browse_set_nodes_changed_callback(db_browse* browse, db_browse_fn callback)
{
    if (browse != nullptr)
        browse->nodes_changed = callback;
}

void db_browse_set_sockets_changed_callback(db_browse* browse, db_browse_fn callback)
{
    if (browse != nullptr)
        browse->sockets_changed = callback;
}

void db_browse_set_context(db_browse* browse, void* context)
{
    if (browse != nullptr)
        browse->context = context;
}

void* db_browse_get_context(const db_browse* browse)
{
    return browse != nullptr ? browse->context : nullptr;
}

void db_browse_config_init(db_browse_config* config)
{
    if (config != nullptr)
        *config = db_browse_config {};
}

aud_error_t db_browse_start(db_browse* browse)
{
    db_browse_config defaults;
    db_browse_config_init(&defaults);
    return db_browse_start_config(browse, &defaults);
}

aud_error_t db_browse_start_config(db_browse* browse, const db_browse_config* config)
{
    if (browse == nullptr || config == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (browse->state != 0)
        return AUD_ERR_INVALIDSTATE;
    db_browse_tree_clear(browse->tree);
    browse->config = *config;
    if (browse->config.num_networks > DB_MAX_NETWORKS)
        browse->config.num_networks = DB_MAX_NETWORKS;
    aud_logger* logger = loggerOf(browse);
    std::string indexes;
    for (uint32_t n = 0; n < browse->config.num_networks; ++n)
        indexes += (n == 0 ? "" : ",") + std::to_string(browse->config.interface_indexes[n]);
    aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: starting browse on %d interfaces: %s\n", "db_browse_start_config",
            static_cast<int>(browse->config.num_networks), indexes.c_str());
    for (unsigned t = 0; t < DB_SERVICE_COUNT; ++t)
    {
        if ((browse->types & serviceTypes[t].bit) == 0)
            continue;
        db_dnssd_ref* ref = nullptr;
        const db_dnssd_error error =
            browse->dnssd->browse(&ref, 0, 0, serviceTypes[t].full_type, domainLocal, browseReply, browse);
        if (error != 0 || ref == nullptr)
        {
            db_browse_stop(browse);
            aud_log(logger, AUD_LOGLEVEL_ERROR, "Error starting %s (%s) browse (dnssd err=%d)\n",
                    serviceTypes[t].description, serviceTypes[t].full_type, error);
            return AUD_ERR_DNSSDFAIL;
        }
        browse->browse_refs[t] = ref;
        browse->browse_sockets[t] = browse->dnssd->sock_fd(ref);
        aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: Started browsing for type %s (%s) using socket %d\n",
                "db_browse_start_config", serviceTypes[t].description, serviceTypes[t].full_type,
                browse->browse_sockets[t]);
    }
    browse->state = 1;
    return AUD_SUCCESS;
}

aud_error_t db_browse_get_sockets(db_browse* browse, aud_fdset* set)
{
    if (browse == nullptr || set == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (browse->state != 1)
        return AUD_ERR_INVALIDSTATE;
    for (unsigned t = 0; t < DB_SERVICE_COUNT; ++t)
        if (browse->browse_sockets[t] != AUD_SOCKET_INVALID)
            aud_fdset_add(set, browse->browse_sockets[t]);
    for (aud_list_node* node = browse->resolves_active.head; node != nullptr; node = node->next)
        if (requestOf(node)->socket != AUD_SOCKET_INVALID)
            aud_fdset_add(set, requestOf(node)->socket);
    return AUD_SUCCESS;
}

aud_error_t db_browse_process(db_browse* browse, aud_fdset* ready, aud_time* nextDeadline)
{
    if (browse == nullptr || ready == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    aud_logger* logger = loggerOf(browse);
    const char* function = "db_browse_process";
    // Deadlines are kept on the monotonic clock, so a change of the wall clock neither expires every resolve
    // at once nor keeps one waiting for ever.
    aud_time_monotonic(&browse->process_start);
    browse->process_error = AUD_SUCCESS;
    browse->sockets_changed_flag = false;
    browse->nodes_changed_flag = false;

    // 1. answers to resolves in progress
    for (aud_list_node* node = browse->resolves_active.head; node != nullptr;)
    {
        aud_list_node* next = node->next;
        db_resolve* request = requestOf(node);
        const int socket = request->socket;
        if (socket != AUD_SOCKET_INVALID && aud_fdset_is_set(ready, socket))
        {
            aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: processing resolve %p (type=%d name=%s sdref=%p s=%u)\n", function,
                    static_cast<void*>(request), static_cast<int>(request->type), request->name,
                    static_cast<void*>(request->ref), static_cast<unsigned>(socket));
            const db_dnssd_error result = browse->dnssd->process_result(request->ref);
            aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: processed resolve %p with err %d\n", function,
                    static_cast<void*>(request), result);
            aud_fdset_remove(ready, socket);
            if (result != 0)
                return AUD_ERR_DNSSDFAIL;
            if (browse->process_error != AUD_SUCCESS)
                return browse->process_error;
        }
        // A reply recycles at most its own request, so the following one is still in progress.
        node = next;
    }

    // 2. time-outs
    for (aud_list_node* node = browse->resolves_active.head; node != nullptr;)
    {
        aud_list_node* next = node->next;
        db_resolve* request = requestOf(node);
        if (aud_time_is_before(&request->deadline, &browse->process_start))
        {
            char fullName[DB_DNSSD_FULL_NAME_SIZE] = "";
            browse->dnssd->construct_full_name(fullName, request->name, serviceTypes[request->type].full_type,
                                               domainLocal);
            aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: Resolve %s/%s (%s) timed out, removing and reconfirming\n",
                    function, serviceTypes[request->type].description, request->name, fullName);
            const uint32_t interfaceIndex = interfaceOfNetwork(browse, request->network);
            db_resolve_recycle(request);
            browse->dnssd->reconfirm_record(0, interfaceIndex, fullName, 12, 1, 0, nullptr);
        }
        node = next;
    }

    // 3. browse answers
    for (unsigned t = 0; t < DB_SERVICE_COUNT; ++t)
    {
        const int socket = browse->browse_sockets[t];
        if (socket == AUD_SOCKET_INVALID || !aud_fdset_is_set(ready, socket))
            continue;
        aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: processing %s socket %d\n", function, serviceTypes[t].description,
                socket);
        const db_dnssd_error result = browse->dnssd->process_result(browse->browse_refs[t]);
        aud_fdset_remove(ready, socket);
        if (result != 0)
            return AUD_ERR_DNSSDFAIL;
        if (browse->process_error != AUD_SUCCESS)
            return browse->process_error;
    }

    // 4. start queued resolves while fewer than the limit are in progress
    while (browse->resolves_active.count < browse->max_resolves && browse->resolves_queued.head != nullptr)
    {
        db_resolve* request = requestOf(browse->resolves_queued.head);
        if (startResolve(browse, request) != AUD_SUCCESS)
        {
            db_resolve_recycle(request);
            break;
        }
        aud_list_push_back(&browse->resolves_active, &request->node);
    }

    freeRecycled(browse);
    if (browse->nodes_changed_flag && browse->nodes_changed != nullptr)
        browse->nodes_changed(browse);
    if (browse->sockets_changed_flag && browse->sockets_changed != nullptr)
        browse->sockets_changed(browse);
    if (nextDeadline != nullptr)
    {
        if (browse->resolves_active.head != nullptr)
            *nextDeadline = requestOf(browse->resolves_active.head)->deadline;
        else
            *nextDeadline = {};
    }
    return AUD_SUCCESS;
}

void db_browse_stop(db_browse* browse)
{
    if (browse == nullptr)
        return;
    for (unsigned t = 0; t < DB_SERVICE_COUNT; ++t)
    {
        if (browse->browse_refs[t] == nullptr)
            continue;
        aud_log(loggerOf(browse), AUD_LOGLEVEL_DEBUG, "%s: Stopping browsing for type %s using socket %d\n",
                "db_browse_stop", serviceTypes[t].description, browse->browse_sockets[t]);
        browse->dnssd->deallocate(browse->browse_refs[t]);
        browse->browse_refs[t] = nullptr;
        browse->browse_sockets[t] = AUD_SOCKET_INVALID;
    }
    while (browse->resolves_active.head != nullptr)
        db_resolve_recycle(requestOf(browse->resolves_active.head));
    while (browse->resolves_queued.head != nullptr)
        db_resolve_recycle(requestOf(browse->resolves_queued.head));
    freeRecycled(browse);
    db_browse_tree_clear(browse->tree);
    browse->state = 0;
}

db_browse_tree* db_browse_get_tree(db_browse* browse)
{
    return browse != nullptr ? browse->tree : nullptr;
}

const char* db_browse_node_get_name(const db_node* node)
{
    if (node == nullptr || node->any == nullptr)
        return nullptr;
    switch (node->type)
    {
        case DB_NODE_TYPE_DEVICE: return node->device->name;
        case DB_NODE_TYPE_CHANNEL: return node->channel->canonical_name;
        case DB_NODE_TYPE_LABEL: return node->label->name;
    }
    return nullptr;
}

uint32_t db_browse_active_resolve_count(const db_browse* browse)
{
    return browse->resolves_active.count;
}

uint32_t db_browse_queued_resolve_count(const db_browse* browse)
{
    return browse->resolves_queued.count;
}
