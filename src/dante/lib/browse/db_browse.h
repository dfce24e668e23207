#pragma once

// Dante device browsing over DNS-SD: the browser (db_browse), its tree of devices, channels and labels
// (db_browse_tree) and the handlers that turn resolved TXT records into tree updates. The browse processor
// creates, starts and stops the browser on the message thread while its thread is not running; processing
// passes, DNS-SD replies, tree events and the callbacks all run on the browse processor's thread. No locks.

#include "dante/lib/browse/db_dnssd.h"
#include "dante/lib/platform/aud_interface.h"
#include "dante/lib/platform/aud_log.h"

#include <vector>

constexpr size_t DB_NAME_LENGTH = 32;          // names of devices, channels and labels: up to 31 characters
constexpr size_t DB_INSTANCE_NAME_LENGTH = 64; // advertised instance names: up to 63 characters
constexpr size_t DB_ROUTER_INFO_LENGTH = 64;
constexpr unsigned DB_MAX_NETWORKS = 2;
constexpr unsigned DB_MAX_RESOLVES_IN_PROGRESS = 16;

enum db_service_type : unsigned
{
    DB_SERVICE_MEDIA_DEVICE = 0,
    DB_SERVICE_MEDIA_CHANNEL = 1,
    DB_SERVICE_CONMON_DEVICE = 2,
    DB_SERVICE_SAFE_MODE = 3,
    DB_SERVICE_UPGRADE_MODE = 4,
    DB_SERVICE_COUNT = 5,
    DB_SERVICE_NONE = 5,
};

enum : uint32_t
{
    DB_TYPE_MEDIA_DEVICE = 0x01,
    DB_TYPE_MEDIA_CHANNEL = 0x02,
    DB_TYPE_CONMON_DEVICE = 0x04,
    DB_TYPE_SAFE_MODE = 0x08,
    DB_TYPE_UPGRADE_MODE = 0x10,
    DB_TYPE_ALL = 0x1F,
};

enum db_node_type : uint32_t
{
    DB_NODE_TYPE_DEVICE = 0,
    DB_NODE_TYPE_CHANNEL = 1,
    DB_NODE_TYPE_LABEL = 2,
};

enum db_node_change : uint32_t
{
    DB_NODE_CHANGE_ADDED = 0,
    DB_NODE_CHANGE_MODIFIED = 1,
    DB_NODE_CHANGE_REMOVED = 2,
};

enum : aud_error_t
{
    DB_ERR_NO_SUCH_DEVICE = 0x200,
    DB_ERR_NO_SUCH_CHANNEL_OR_LABEL = 0x201,
};

struct db_browse;
struct db_browse_tree;
struct db_browse_device;
struct db_browse_channel;
struct db_browse_label;

struct db_service_set
{
    uint32_t all = 0;                      // union of the three words
    uint32_t networks[DB_MAX_NETWORKS] {}; // network 0, network 1
    uint32_t localhost = 0;
};

struct db_version
{
    uint8_t major = 0;
    uint8_t minor = 0;
    uint16_t patch = 0;
};

inline bool operator==(const db_version& a, const db_version& b)
{
    return a.major == b.major && a.minor == b.minor && a.patch == b.patch;
}

struct db_device_id
{
    uint8_t data[8] {};
};

struct db_browse_label
{
    db_browse_channel* channel = nullptr;
    db_service_set services;
    char name[DB_NAME_LENGTH] {};
};

struct db_browse_channel
{
    db_browse_device* device = nullptr;
    db_service_set services;
    char canonical_name[DB_NAME_LENGTH] {};
    uint16_t id = 0;
    aud_format format;
    uint16_t encoding_count = 0;
    uint16_t encodings[AUD_FORMAT_MAX_ENCODINGS] {};
    unsigned label_capacity = 1;
    std::vector<db_browse_label*> labels; // sorted by name, byte-wise
};

struct db_browse_device
{
    db_browse_tree* tree = nullptr;
    db_service_set services;
    char name[DB_NAME_LENGTH] {};
    char host_label[DB_NAME_LENGTH] {};

    struct
    {
        db_device_id device_id;
        uint16_t process_id = 0;
        db_device_id vendor_id;
        uint32_t vendor_broadcast_address = 0;
        db_device_id manufacturer_id;
        db_device_id model_id;
    } conmon;

    struct
    {
        db_version arcp_version;
        db_version arcp_min_version;
        db_version router_version;
        char router_info[DB_ROUTER_INFO_LENGTH] {};
        db_device_id manufacturer_id;
        db_device_id model_id;
    } media;

    unsigned channel_capacity = 0;
    std::vector<db_browse_channel*> channels; // sorted by id

    struct
    {
        db_device_id device_id;
        uint16_t process_id = 0;
        uint16_t version = 0;
    } safe_mode, upgrade_mode;
};

struct db_node
{
    db_node_type type = DB_NODE_TYPE_DEVICE;
    union
    {
        db_browse_device* device;
        db_browse_channel* channel;
        db_browse_label* label;
        void* any;
    };
};

using db_browse_node_changed_fn = void (*)(db_browse* browse, const db_node* node, db_node_change change);
using db_browse_fn = void (*)(db_browse* browse);

struct db_browse_config
{
    uint32_t num_networks = 1;
    uint32_t interface_indexes[DB_MAX_NETWORKS] {};
    uint32_t network_mask = 0xFFFFFFFFu;
    uint32_t accept_localhost = 1;
    aud_time resolve_timeout { 30, 0 };
};

struct db_browse_tree
{
    db_browse* browse = nullptr;
    const db_browse_config* config = nullptr;
    uint32_t types = 0;
    db_browse_node_changed_fn node_changed = nullptr;
    unsigned device_capacity = 8;
    std::vector<db_browse_device*> devices; // sorted by name, case-insensitively
};

struct db_resolve
{
    db_browse* browse = nullptr;
    bool resolving = false;
    uint32_t network = 0;
    unsigned type = DB_SERVICE_NONE;
    char name[DB_INSTANCE_NAME_LENGTH] {};
    db_dnssd_ref* ref = nullptr;
    int socket = AUD_SOCKET_INVALID;
    aud_list_node node;
    aud_time deadline;
};

struct db_browse
{
    aud_env* env = nullptr;
    db_dnssd* dnssd = nullptr;
    aud_interface localhost;
    db_browse_config config;
    int state = 0; // 0 stopped, 1 started
    uint32_t types = 0;
    db_browse_tree* tree = nullptr;
    db_dnssd_ref* browse_refs[DB_SERVICE_COUNT] {};
    int browse_sockets[DB_SERVICE_COUNT] { -1, -1, -1, -1, -1 };
    unsigned max_resolves = DB_MAX_RESOLVES_IN_PROGRESS;
    aud_list resolves_active;
    aud_list resolves_queued;
    aud_list resolves_recycled;
    db_browse_node_changed_fn node_changed = nullptr;
    db_browse_fn nodes_changed = nullptr;
    db_browse_fn sockets_changed = nullptr;
    void* context = nullptr;

    // per processing pass
    aud_time process_start;
    aud_error_t process_error = AUD_SUCCESS;
    bool sockets_changed_flag = false;
    bool nodes_changed_flag = false;
};

struct db_service_type_info
{
    uint32_t bit;
    const char* description;
    const char* service;
    const char* full_type;
};

const db_service_type_info& db_browse_service_type(unsigned type);

// --- browser ----------------------------------------------------------------------------------------------
aud_error_t db_browse_new(aud_env* env, uint32_t types, db_browse** browse);
/** A browser over another DNS-SD client (tests answer with a fake). */
aud_error_t db_browse_new_with_dnssd(aud_env* env, uint32_t types, db_dnssd* dnssd, db_browse** browse);
void db_browse_delete(db_browse* browse);
void db_browse_set_node_changed_callback(db_browse* browse, db_browse_node_changed_fn callback);
void db_browse_set_nodes_changed_callback(db_browse* browse, db_browse_fn callback);
void db_browse_set_sockets_changed_callback(db_browse* browse, db_browse_fn callback);
void db_browse_set_context(db_browse* browse, void* context);
void* db_browse_get_context(const db_browse* browse);
void db_browse_config_init(db_browse_config* config);
aud_error_t db_browse_start(db_browse* browse);
aud_error_t db_browse_start_config(db_browse* browse, const db_browse_config* config);
aud_error_t db_browse_get_sockets(db_browse* browse, aud_fdset* set);
aud_error_t db_browse_process(db_browse* browse, aud_fdset* ready, aud_time* nextDeadline);
void db_browse_stop(db_browse* browse);
db_browse_tree* db_browse_get_tree(db_browse* browse);
const char* db_browse_node_get_name(const db_node* node);
uint32_t db_browse_active_resolve_count(const db_browse* browse);
uint32_t db_browse_queued_resolve_count(const db_browse* browse);

// --- tree -------------------------------------------------------------------------------------------------
db_browse_tree* db_browse_tree_new(db_browse* browse, uint32_t types);
void db_browse_tree_set_callback(db_browse_tree* tree, db_browse_node_changed_fn callback);
void db_browse_tree_clear(db_browse_tree* tree);
void db_browse_tree_free(db_browse_tree* tree);

aud_error_t db_browse_tree_update_media_device(db_browse_tree* tree, uint32_t network, const char* name,
                                               const char* hostLabel, const db_version* arcpVersion,
                                               const db_version* arcpMinVersion, const db_version* routerVersion,
                                               const char* routerInfo, const db_device_id* manufacturer,
                                               const db_device_id* model, bool* changed);
aud_error_t db_browse_tree_update_conmon_device(db_browse_tree* tree, uint32_t network, const char* name,
                                                const char* hostLabel, const db_device_id* deviceId,
                                                uint16_t processId, const db_device_id* vendorId,
                                                uint32_t vendorBroadcastAddress, const db_device_id* manufacturer,
                                                const db_device_id* model, bool* changed);
aud_error_t db_browse_tree_update_safe_mode_device(db_browse_tree* tree, uint32_t network, const char* name,
                                                   const char* hostLabel, const db_device_id* deviceId,
                                                   uint16_t processId, uint16_t version, bool* changed);
aud_error_t db_browse_tree_update_upgrade_mode_device(db_browse_tree* tree, uint32_t network, const char* name,
                                                      const char* hostLabel, const db_device_id* deviceId,
                                                      uint16_t processId, uint16_t version, bool* changed);
aud_error_t db_browse_tree_update_channel(db_browse_tree* tree, uint32_t network, const char* deviceName,
                                          const char* channelName, uint16_t channelId, const aud_format* format,
                                          bool* changed);
aud_error_t db_browse_tree_update_label(db_browse_tree* tree, uint32_t network, const char* deviceName,
                                        const char* labelName, uint16_t channelId, const aud_format* format,
                                        bool* changed);
aud_error_t db_browse_tree_remove_media_device(db_browse_tree* tree, uint32_t network, const char* name, bool* changed);
aud_error_t db_browse_tree_remove_conmon_device(db_browse_tree* tree, uint32_t network, const char* name, bool* changed);
aud_error_t db_browse_tree_remove_safe_mode_device(db_browse_tree* tree, uint32_t network, const char* name,
                                                   bool* changed);
aud_error_t db_browse_tree_remove_upgrade_mode_device(db_browse_tree* tree, uint32_t network, const char* name,
                                                      bool* changed);
aud_error_t db_browse_tree_remove_channel_or_label(db_browse_tree* tree, uint32_t network, const char* deviceName,
                                                   const char* name, bool* changed);
/** The device of that name (compared case-insensitively), or null. */
db_browse_device* db_browse_tree_find_device(db_browse_tree* tree, const char* name);

// --- service record handlers ------------------------------------------------------------------------------
constexpr unsigned DB_TXT_MAX_ENTRIES = 32;

struct db_txt_entry
{
    char text[256] {}; // the key, terminated where its "=" was
    const char* value = nullptr; // into text, or null when the string has no "="
    uint8_t value_length = 0;
};

/** Reads a TXT record into up to 32 entries; the entry count, -3 for a string that runs past the end, -1 for a
    33rd string. */
int db_txt_parse(uint16_t txtLength, const unsigned char* txt, db_txt_entry* entries);
/** A manufacturer or model id text; false when it gives no id. */
bool db_parse_device_id_text(const char* text, size_t length, db_device_id* id);
/** A version of exactly three dot-separated decimal numbers; false for anything else. */
bool db_parse_version_text(const char* text, size_t length, db_version* version);

void db_browse_resolved(db_resolve* request, const char* hostLabel, uint16_t txtLength, const unsigned char* txt);
void db_browse_lost(db_browse* browse, unsigned type, uint32_t network, const char* instanceName);
/** Recycles a request at once (releasing its DNS-SD reference). */
void db_resolve_recycle(db_resolve* request);
