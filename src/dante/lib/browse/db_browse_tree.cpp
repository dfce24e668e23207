#include "dante/lib/browse/db_browse.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
uint32_t& serviceWord(db_browse_tree* tree, db_service_set& services, uint32_t network)
{
    const uint32_t configured = tree->config != nullptr ? tree->config->num_networks : 1;
    if (network < configured && network < DB_MAX_NETWORKS)
        return services.networks[network];
    return services.localhost;
}

void recomputeUnion(db_service_set& services)
{
    services.all = services.localhost;
    for (auto word : services.networks)
        services.all |= word;
}

/** Sets a service bit in the network's word; true when it was not set before. */
bool setService(db_browse_tree* tree, db_service_set& services, uint32_t network, uint32_t bit)
{
    uint32_t& word = serviceWord(tree, services, network);
    if ((word & bit) != 0)
        return false;
    word |= bit;
    recomputeUnion(services);
    return true;
}

/** Clears a service bit in the network's word; true when it was set. */
bool clearService(db_browse_tree* tree, db_service_set& services, uint32_t network, uint32_t bit)
{
    uint32_t& word = serviceWord(tree, services, network);
    if ((word & bit) == 0)
        return false;
    word &= ~bit;
    recomputeUnion(services);
    return true;
}

void report(db_browse_tree* tree, db_node_type type, void* node, db_node_change change)
{
    if (tree->node_changed == nullptr)
        return;
    db_node reference;
    reference.type = type;
    reference.any = node;
    tree->node_changed(tree->browse, &reference, change);
}

void markChanged(bool* changed)
{
    if (changed != nullptr)
        *changed = true;
}

template <typename Node>
bool growFor(std::vector<Node*>& nodes, unsigned& capacity)
{
    if (nodes.size() < capacity)
        return true;
    const unsigned grown = capacity == 0 ? 2 : capacity * 2;
    try
    {
        nodes.reserve(grown);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    capacity = grown;
    return true;
}

void freeChannel(db_browse_channel* channel)
{
    for (auto* label : channel->labels)
        delete label;
    delete channel;
}

void freeDevice(db_browse_device* device)
{
    for (auto* channel : device->channels)
        freeChannel(channel);
    delete device;
}

bool deviceIsEmpty(const db_browse_device* device)
{
    return device->services.all == 0 && device->channels.empty();
}

bool channelIsEmpty(const db_browse_channel* channel)
{
    return channel->services.all == 0 && channel->labels.empty();
}

void removeDeviceNode(db_browse_tree* tree, db_browse_device* device)
{
    auto& devices = tree->devices;
    devices.erase(std::find(devices.begin(), devices.end(), device));
    report(tree, DB_NODE_TYPE_DEVICE, device, DB_NODE_CHANGE_REMOVED);
    freeDevice(device);
}

void removeChannelNode(db_browse_tree* tree, db_browse_channel* channel)
{
    auto& channels = channel->device->channels;
    channels.erase(std::find(channels.begin(), channels.end(), channel));
    report(tree, DB_NODE_TYPE_CHANNEL, channel, DB_NODE_CHANGE_REMOVED);
    freeChannel(channel);
}

/** Finds the device of that name (case-insensitively) or adds it in name order. */
aud_error_t findOrAddDevice(db_browse_tree* tree, const char* name, db_browse_device** found, bool* isNew)
{
    *isNew = false;
    auto& devices = tree->devices;
    size_t position = 0;
    for (; position < devices.size(); ++position)
    {
        const int order = aud_strcasecmp(devices[position]->name, name);
        if (order == 0)
        {
            *found = devices[position];
            return AUD_SUCCESS;
        }
        if (order > 0)
            break;
    }
    if (std::strlen(name) >= DB_NAME_LENGTH)
        return AUD_ERR_INVALIDPARAMETER;
    if (!growFor(devices, tree->device_capacity))
        return AUD_ERR_NOMEMORY;
    auto* device = new (std::nothrow) db_browse_device;
    if (device == nullptr)
        return AUD_ERR_NOMEMORY;
    device->tree = tree;
    aud_strlcpy(device->name, name, sizeof(device->name));
    if ((tree->types & DB_TYPE_MEDIA_CHANNEL) != 0)
    {
        device->channel_capacity = 2;
        device->channels.reserve(2);
    }
    devices.insert(devices.begin() + static_cast<std::ptrdiff_t>(position), device);
    *found = device;
    *isNew = true;
    return AUD_SUCCESS;
}

aud_error_t findOrAddChannel(db_browse_device* device, uint16_t channelId, const aud_format* format,
                             db_browse_channel** found, bool* isNew)
{
    *isNew = false;
    auto& channels = device->channels;
    size_t position = 0;
    for (; position < channels.size(); ++position)
    {
        if (channels[position]->id == channelId)
        {
            *found = channels[position];
            return AUD_SUCCESS;
        }
        if (channels[position]->id > channelId)
            break;
    }
    if (!growFor(channels, device->channel_capacity))
        return AUD_ERR_NOMEMORY;
    auto* channel = new (std::nothrow) db_browse_channel;
    if (channel == nullptr)
        return AUD_ERR_NOMEMORY;
    channel->device = device;
    channel->id = channelId;
    channel->labels.reserve(1);
    if (format != nullptr)
    {
        channel->format = *format;
        if (format->pcm_depth != 0)
            channel->encodings[channel->encoding_count++] = 24;
        for (uint16_t i = 0; i < format->list_count && channel->encoding_count < AUD_FORMAT_MAX_ENCODINGS; ++i)
            channel->encodings[channel->encoding_count++] = format->encodings[i];
    }
    channels.insert(channels.begin() + static_cast<std::ptrdiff_t>(position), channel);
    *found = channel;
    *isNew = true;
    return AUD_SUCCESS;
}

/** Whether a format's encoding list fits a channel's: a PCM entry plus the non-PCM list. */
bool formatFits(const aud_format* format)
{
    return format == nullptr
        || (format->pcm_depth != 0 ? 1u : 0u) + format->list_count <= AUD_FORMAT_MAX_ENCODINGS;
}

template <typename Compare>
aud_error_t updateDevice(db_browse_tree* tree, uint32_t network, const char* name, const char* hostLabel,
                         uint32_t bit, bool* treeChanged, Compare&& compareAndCopy)
{
    if (tree == nullptr || name == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (hostLabel != nullptr && std::strlen(hostLabel) >= DB_NAME_LENGTH)
        return AUD_ERR_INVALIDPARAMETER;
    db_browse_device* device = nullptr;
    bool isNew = false;
    if (const aud_error_t result = findOrAddDevice(tree, name, &device, &isNew); result != AUD_SUCCESS)
        return result;
    bool changed = isNew;
    if (setService(tree, device->services, network, bit))
        changed = true;
    const char* label = hostLabel != nullptr ? hostLabel : "";
    if (std::strcmp(device->host_label, label) != 0)
    {
        aud_strlcpy(device->host_label, label, sizeof(device->host_label));
        changed = true;
    }
    if (compareAndCopy(*device))
        changed = true;
    if (!changed)
        return AUD_SUCCESS;
    markChanged(treeChanged);
    report(tree, DB_NODE_TYPE_DEVICE, device, isNew ? DB_NODE_CHANGE_ADDED : DB_NODE_CHANGE_MODIFIED);
    return AUD_SUCCESS;
}

template <typename Value>
bool copyIfDifferent(Value& stored, const Value& given)
{
    if (std::memcmp(&stored, &given, sizeof(Value)) == 0)
        return false;
    stored = given;
    return true;
}

db_device_id idOrZero(const db_device_id* id)
{
    return id != nullptr ? *id : db_device_id {};
}

template <typename Clear>
aud_error_t removeDevice(db_browse_tree* tree, uint32_t network, const char* name, uint32_t bit, bool* treeChanged,
                         Clear&& clearData)
{
    if (tree == nullptr || name == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    // Removals name the device exactly as it was advertised.
    db_browse_device* device = nullptr;
    for (auto* candidate : tree->devices)
        if (std::strcmp(candidate->name, name) == 0)
        {
            device = candidate;
            break;
        }
    if (device == nullptr)
        return DB_ERR_NO_SUCH_DEVICE;
    if (!clearService(tree, device->services, network, bit))
        return AUD_SUCCESS;
    if ((device->services.all & bit) == 0)
        clearData(*device);
    if (device->services.all == 0)
        device->host_label[0] = 0;
    markChanged(treeChanged);
    if (deviceIsEmpty(device))
        removeDeviceNode(tree, device);
    else
        report(tree, DB_NODE_TYPE_DEVICE, device, DB_NODE_CHANGE_MODIFIED);
    return AUD_SUCCESS;
}

/** The checks and the find-or-add steps that a channel and a label update share: the device (reported ADDED
    when new) and the channel by id. A channel that cannot be added leaves no empty device behind; a label
    update counts that as a change of the tree even when nothing was removed. */
aud_error_t prepareChannel(db_browse_tree* tree, const char* deviceName, const char* name, uint16_t channelId,
                           const aud_format* format, bool* changed, bool forLabel, db_browse_channel** channel,
                           bool* channelIsNew)
{
    if (tree == nullptr || deviceName == nullptr || name == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (std::strlen(name) >= DB_NAME_LENGTH || !formatFits(format))
        return AUD_ERR_INVALIDPARAMETER;
    db_browse_device* device = nullptr;
    bool deviceIsNew = false;
    if (const aud_error_t result = findOrAddDevice(tree, deviceName, &device, &deviceIsNew); result != AUD_SUCCESS)
        return result;
    if (deviceIsNew)
    {
        markChanged(changed);
        report(tree, DB_NODE_TYPE_DEVICE, device, DB_NODE_CHANGE_ADDED);
    }
    const aud_error_t result = findOrAddChannel(device, channelId, format, channel, channelIsNew);
    if (result != AUD_SUCCESS)
    {
        if (forLabel)
            markChanged(changed);
        if (deviceIsEmpty(device))
        {
            markChanged(changed);
            removeDeviceNode(tree, device);
        }
    }
    return result;
}
} // namespace

db_browse_tree* db_browse_tree_new(db_browse* browse, uint32_t types)
{
    auto* tree = new (std::nothrow) db_browse_tree;
    if (tree == nullptr)
        return nullptr;
    tree->browse = browse;
    tree->config = browse != nullptr ? &browse->config : nullptr;
    tree->types = types;
    tree->device_capacity = 8;
    tree->devices.reserve(8);
    return tree;
}

void db_browse_tree_set_callback(db_browse_tree* tree, db_browse_node_changed_fn callback)
{
    if (tree != nullptr)
        tree->node_changed = callback;
}

void db_browse_tree_clear(db_browse_tree* tree)
{
    if (tree == nullptr)
        return;
    for (auto* device : tree->devices)
        freeDevice(device);
    tree->devices.clear();
}

void db_browse_tree_free(db_browse_tree* tree)
{
    db_browse_tree_clear(tree);
    delete tree;
}

db_browse_device* db_browse_tree_find_device(db_browse_tree* tree, const char* name)
{
    if (tree == nullptr || name == nullptr)
        return nullptr;
    for (auto* device : tree->devices)
        if (aud_strcasecmp(device->name, name) == 0)
            return device;
    return nullptr;
}

aud_error_t db_browse_tree_update_media_device(db_browse_tree* tree, uint32_t network, const char* name,
                                               const char* hostLabel, const db_version* arcpVersion,
                                               const db_version* arcpMinVersion, const db_version* routerVersion,
                                               const char* routerInfo, const db_device_id* manufacturer,
                                               const db_device_id* model, bool* changed)
{
    if (routerInfo != nullptr && std::strlen(routerInfo) >= DB_ROUTER_INFO_LENGTH)
        return AUD_ERR_INVALIDPARAMETER;
    return updateDevice(tree, network, name, hostLabel, DB_TYPE_MEDIA_DEVICE, changed, [&](db_browse_device& device) {
        auto& media = device.media;
        bool different = false;
        different |= copyIfDifferent(media.arcp_version, arcpVersion != nullptr ? *arcpVersion : db_version {});
        different |= copyIfDifferent(media.arcp_min_version, arcpMinVersion != nullptr ? *arcpMinVersion : db_version {});
        different |= copyIfDifferent(media.router_version, routerVersion != nullptr ? *routerVersion : db_version {});
        const char* info = routerInfo != nullptr ? routerInfo : "";
        if (std::strcmp(media.router_info, info) != 0)
        {
            aud_strlcpy(media.router_info, info, sizeof(media.router_info));
            different = true;
        }
        different |= copyIfDifferent(media.manufacturer_id, idOrZero(manufacturer));
        different |= copyIfDifferent(media.model_id, idOrZero(model));
        return different;
    });
}

aud_error_t db_browse_tree_update_conmon_device(db_browse_tree* tree, uint32_t network, const char* name,
                                                const char* hostLabel, const db_device_id* deviceId,
                                                uint16_t processId, const db_device_id* vendorId,
                                                uint32_t vendorBroadcastAddress, const db_device_id* manufacturer,
                                                const db_device_id* model, bool* changed)
{
    return updateDevice(tree, network, name, hostLabel, DB_TYPE_CONMON_DEVICE, changed, [&](db_browse_device& device) {
        auto& conmon = device.conmon;
        bool different = false;
        different |= copyIfDifferent(conmon.device_id, idOrZero(deviceId));
        different |= copyIfDifferent(conmon.process_id, processId);
        different |= copyIfDifferent(conmon.vendor_id, idOrZero(vendorId));
        different |= copyIfDifferent(conmon.vendor_broadcast_address, vendorBroadcastAddress);
        different |= copyIfDifferent(conmon.manufacturer_id, idOrZero(manufacturer));
        different |= copyIfDifferent(conmon.model_id, idOrZero(model));
        return different;
    });
}

aud_error_t db_browse_tree_update_safe_mode_device(db_browse_tree* tree, uint32_t network, const char* name,
                                                   const char* hostLabel, const db_device_id* deviceId,
                                                   uint16_t processId, uint16_t version, bool* changed)
{
    return updateDevice(tree, network, name, hostLabel, DB_TYPE_SAFE_MODE, changed, [&](db_browse_device& device) {
        bool different = copyIfDifferent(device.safe_mode.device_id, idOrZero(deviceId));
        different |= copyIfDifferent(device.safe_mode.process_id, processId);
        device.safe_mode.version = version; // stored without counting as a change
        return different;
    });
}

aud_error_t db_browse_tree_update_upgrade_mode_device(db_browse_tree* tree, uint32_t network, const char* name,
                                                      const char* hostLabel, const db_device_id* deviceId,
                                                      uint16_t processId, uint16_t version, bool* changed)
{
    return updateDevice(tree, network, name, hostLabel, DB_TYPE_UPGRADE_MODE, changed, [&](db_browse_device& device) {
        bool different = copyIfDifferent(device.upgrade_mode.device_id, idOrZero(deviceId));
        different |= copyIfDifferent(device.upgrade_mode.process_id, processId);
        device.upgrade_mode.version = version;
        return different;
    });
}

aud_error_t db_browse_tree_update_channel(db_browse_tree* tree, uint32_t network, const char* deviceName,
                                          const char* channelName, uint16_t channelId, const aud_format* format,
                                          bool* changed)
{
    db_browse_channel* channel = nullptr;
    bool channelIsNew = false;
    if (const aud_error_t result =
            prepareChannel(tree, deviceName, channelName, channelId, format, changed, false, &channel, &channelIsNew);
        result != AUD_SUCCESS)
        return result;
    if (!setService(tree, channel->services, network, DB_TYPE_MEDIA_CHANNEL))
        return AUD_SUCCESS;
    aud_strlcpy(channel->canonical_name, channelName, sizeof(channel->canonical_name));
    markChanged(changed);
    report(tree, DB_NODE_TYPE_CHANNEL, channel, channelIsNew ? DB_NODE_CHANGE_ADDED : DB_NODE_CHANGE_MODIFIED);
    return AUD_SUCCESS;
}

aud_error_t db_browse_tree_update_label(db_browse_tree* tree, uint32_t network, const char* deviceName,
                                        const char* labelName, uint16_t channelId, const aud_format* format,
                                        bool* changed)
{
    db_browse_channel* channel = nullptr;
    bool channelIsNew = false;
    if (const aud_error_t result =
            prepareChannel(tree, deviceName, labelName, channelId, format, changed, true, &channel, &channelIsNew);
        result != AUD_SUCCESS)
        return result;
    db_browse_device* device = channel->device;
    if (channelIsNew)
        report(tree, DB_NODE_TYPE_CHANNEL, channel, DB_NODE_CHANGE_ADDED);

    auto& labels = channel->labels;
    size_t position = 0;
    db_browse_label* label = nullptr;
    for (; position < labels.size(); ++position)
    {
        const int order = std::strcmp(labels[position]->name, labelName);
        if (order == 0)
        {
            label = labels[position];
            break;
        }
        if (order > 0)
            break;
    }
    bool labelIsNew = false;
    if (label == nullptr)
    {
        if (growFor(labels, channel->label_capacity))
            label = new (std::nothrow) db_browse_label;
        if (label == nullptr)
        {
            markChanged(changed);
            if (channelIsEmpty(channel))
            {
                removeChannelNode(tree, channel);
                if (deviceIsEmpty(device))
                    removeDeviceNode(tree, device);
            }
            return AUD_ERR_NOMEMORY;
        }
        label->channel = channel;
        aud_strlcpy(label->name, labelName, sizeof(label->name));
        labels.insert(labels.begin() + static_cast<std::ptrdiff_t>(position), label);
        labelIsNew = true;
    }
    if (!setService(tree, label->services, network, DB_TYPE_MEDIA_CHANNEL))
        return AUD_SUCCESS;
    markChanged(changed);
    report(tree, DB_NODE_TYPE_LABEL, label, labelIsNew ? DB_NODE_CHANGE_ADDED : DB_NODE_CHANGE_MODIFIED);
    return AUD_SUCCESS;
}

aud_error_t db_browse_tree_remove_media_device(db_browse_tree* tree, uint32_t network, const char* name, bool* changed)
{
    return removeDevice(tree, network, name, DB_TYPE_MEDIA_DEVICE, changed, [](db_browse_device& device) {
        device.media = {};
    });
}

aud_error_t db_browse_tree_remove_conmon_device(db_browse_tree* tree, uint32_t network, const char* name, bool* changed)
{
    return removeDevice(tree, network, name, DB_TYPE_CONMON_DEVICE, changed, [](db_browse_device& device) {
        device.conmon = {};
    });
}

aud_error_t db_browse_tree_remove_safe_mode_device(db_browse_tree* tree, uint32_t network, const char* name,
                                                   bool* changed)
{
    return removeDevice(tree, network, name, DB_TYPE_SAFE_MODE, changed, [](db_browse_device&) {});
}

aud_error_t db_browse_tree_remove_upgrade_mode_device(db_browse_tree* tree, uint32_t network, const char* name,
                                                      bool* changed)
{
    return removeDevice(tree, network, name, DB_TYPE_UPGRADE_MODE, changed, [](db_browse_device&) {});
}

aud_error_t db_browse_tree_remove_channel_or_label(db_browse_tree* tree, uint32_t network, const char* deviceName,
                                                   const char* name, bool* changed)
{
    if (tree == nullptr || deviceName == nullptr || name == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    db_browse_device* device = nullptr;
    for (auto* candidate : tree->devices)
        if (std::strcmp(candidate->name, deviceName) == 0)
        {
            device = candidate;
            break;
        }
    if (device == nullptr)
        return DB_ERR_NO_SUCH_DEVICE;

    for (auto* channel : device->channels)
    {
        if (std::strcmp(channel->canonical_name, name) == 0)
        {
            clearService(tree, channel->services, network, DB_TYPE_MEDIA_CHANNEL);
            markChanged(changed);
            if (!channelIsEmpty(channel))
            {
                report(tree, DB_NODE_TYPE_CHANNEL, channel, DB_NODE_CHANGE_MODIFIED);
                return AUD_SUCCESS;
            }
            removeChannelNode(tree, channel);
            if (deviceIsEmpty(device))
                removeDeviceNode(tree, device);
            return AUD_SUCCESS;
        }
        for (auto* label : channel->labels)
        {
            if (std::strcmp(label->name, name) != 0)
                continue;
            clearService(tree, label->services, network, DB_TYPE_MEDIA_CHANNEL);
            markChanged(changed);
            if (label->services.all != 0)
                return AUD_SUCCESS;
            auto& labels = channel->labels;
            labels.erase(std::find(labels.begin(), labels.end(), label));
            report(tree, DB_NODE_TYPE_LABEL, label, DB_NODE_CHANGE_REMOVED);
            delete label;
            if (channelIsEmpty(channel))
            {
                removeChannelNode(tree, channel);
                if (deviceIsEmpty(device))
                    removeDeviceNode(tree, device);
            }
            return AUD_SUCCESS;
        }
    }
    return DB_ERR_NO_SUCH_CHANNEL_OR_LABEL;
}
