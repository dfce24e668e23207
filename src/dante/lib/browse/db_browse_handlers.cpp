// The service record handlers: resolved Dante service instances become devices, channels and labels of the
// browse tree, lost ones leave it. TXT records come from devices on the network, so every value is checked
// against the field it goes into; a value that does not fit drops the record with a diagnostic.

#include "dante/lib/browse/db_browse.h"

#include <cstring>

namespace
{
aud_logger* loggerOf(const db_browse* browse)
{
    return browse->env != nullptr ? browse->env->logger : nullptr;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/** A decimal number of the whole text that fits in maximum; false for anything else. */
bool parseDecimal(const char* text, size_t length, uint32_t maximum, uint32_t* value)
{
    if (text == nullptr || length == 0 || length > 10)
        return false;
    uint64_t number = 0;
    for (size_t i = 0; i < length; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    if (number > maximum)
        return false;
    *value = static_cast<uint32_t>(number);
    return true;
}

enum class HexResult
{
    ok,
    wrongLength,
    badDigit,
};

/** 16 hexadecimal digits into 8 bytes; on a bad digit the bytes read so far stay. */
HexResult parseHexId(const void* value, uint8_t length, db_device_id* id)
{
    *id = {};
    if (value == nullptr || length != 16)
        return HexResult::wrongLength;
    const auto* text = static_cast<const char*>(value);
    for (int i = 0; i < 8; ++i)
    {
        const int high = hexValue(text[2 * i]);
        const int low = hexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return HexResult::badDigit;
        id->data[i] = static_cast<uint8_t>((high << 4) | low);
    }
    return HexResult::ok;
}

struct TxtValue
{
    const char* text = nullptr;
    uint8_t length = 0;
    bool present = false;
};

TxtValue txtValue(uint16_t txtLength, const unsigned char* txt, const char* key)
{
    TxtValue value;
    value.present = db_txt_contains_key(txtLength, txt, key);
    uint8_t length = 0;
    value.text = static_cast<const char*>(db_txt_get_value_ptr(txtLength, txt, key, &length));
    value.length = value.text != nullptr ? length : 0;
    return value;
}

/** Splits channel@device at the first "@"; false without one or when a part does not fit a name. */
enum class SplitResult
{
    ok,
    noAt,
    tooLong,
};

SplitResult splitChannelName(const char* instance, char* channel, char* device)
{
    const char* at = std::strchr(instance, '@');
    if (at == nullptr)
        return SplitResult::noAt;
    const size_t channelLength = static_cast<size_t>(at - instance);
    if (channelLength >= DB_NAME_LENGTH || std::strlen(at + 1) >= DB_NAME_LENGTH)
        return SplitResult::tooLong;
    std::memcpy(channel, instance, channelLength);
    channel[channelLength] = 0;
    aud_strlcpy(device, at + 1, DB_NAME_LENGTH);
    return SplitResult::ok;
}

void mediaDeviceResolved(db_resolve* request, const char* hostLabel, uint16_t txtLength, const unsigned char* txt)
{
    db_browse* browse = request->browse;
    aud_logger* logger = loggerOf(browse);
    const char* function = "db_browse_media_device_resolved";
    aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: Resolved media device \"%s\"\n", function, request->name);
    db_txt_entry entries[DB_TXT_MAX_ENTRIES];
    const int entryCount = db_txt_parse(txtLength, txt, entries);

    db_version versions[3];
    bool versionGiven[3] = {};
    const char* versionKeys[3] = { "arcp_vers", "arcp_min", "router_vers" };
    const char* routerInfo = nullptr;
    db_device_id manufacturer;
    db_device_id model;
    bool hasManufacturer = false;
    bool hasModel = false;
    for (int i = 0; i < entryCount; ++i)
    {
        const db_txt_entry& entry = entries[i];
        for (int v = 0; v < 3; ++v)
            if (std::strcmp(entry.text, versionKeys[v]) == 0)
            {
                // A key without a value leaves the version at zero.
                if (entry.value == nullptr)
                {
                    versions[v] = {};
                    versionGiven[v] = false;
                }
                else if (!db_parse_version_text(entry.value, entry.value_length, &versions[v]))
                {
                    aud_log(logger, AUD_LOGLEVEL_ERROR,
                            "%s: Resolve error: txt record '%s' field is not a version for media device \"%s\"\n",
                            function, versionKeys[v], request->name);
                    db_resolve_recycle(request);
                    return;
                }
                else
                    versionGiven[v] = true;
            }
        if (std::strcmp(entry.text, "router_info") == 0)
        {
            if (entry.value != nullptr && entry.value_length >= DB_ROUTER_INFO_LENGTH)
            {
                aud_log(logger, AUD_LOGLEVEL_ERROR,
                        "%s: Resolve error: txt record 'router_info' field too long for media device \"%s\"\n",
                        function, request->name);
                db_resolve_recycle(request);
                return;
            }
            routerInfo = entry.value != nullptr ? entry.value : "";
        }
        else if (std::strcmp(entry.text, "mf") == 0 && entry.value != nullptr)
        {
            db_device_id id;
            if (db_parse_device_id_text(entry.value, entry.value_length, &id))
            {
                manufacturer = id;
                hasManufacturer = true;
            }
        }
        else if (std::strcmp(entry.text, "model") == 0 && entry.value != nullptr)
        {
            db_device_id id;
            if (db_parse_device_id_text(entry.value, entry.value_length, &id))
            {
                model = id;
                hasModel = true;
            }
        }
    }
    const db_version zero {};
    const aud_error_t result = db_browse_tree_update_media_device(
        browse->tree, request->network, request->name, hostLabel, versionGiven[0] ? &versions[0] : &zero,
        versionGiven[1] ? &versions[1] : &zero, versionGiven[2] ? &versions[2] : &zero, routerInfo,
        hasManufacturer ? &manufacturer : nullptr, hasModel ? &model : nullptr, &browse->nodes_changed_flag);
    if (result != AUD_SUCCESS)
    {
        aud_log(logger, AUD_LOGLEVEL_ERROR, "%s: Error adding media device \"%s\" to tree\n", function, request->name);
        browse->process_error = result;
    }
}

void mediaChannelResolved(db_resolve* request, uint16_t txtLength, const unsigned char* txt)
{
    db_browse* browse = request->browse;
    aud_logger* logger = loggerOf(browse);
    const char* function = "db_browse_media_channel_resolved";
    aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: starting(channel=\"%s\")\n", function, request->name);
    char channelName[DB_NAME_LENGTH];
    char deviceName[DB_NAME_LENGTH];
    switch (splitChannelName(request->name, channelName, deviceName))
    {
        case SplitResult::ok: break;
        case SplitResult::noAt:
            aud_log(logger, AUD_LOGLEVEL_ERROR, "%s: Browse error:... no '@' in name \"%s\"\n", function, request->name);
            return;
        case SplitResult::tooLong:
            aud_log(logger, AUD_LOGLEVEL_ERROR, "%s: Browse error:... name too long \"%s\"\n", function, request->name);
            db_resolve_recycle(request);
            return;
    }

    uint32_t channelId = 0;
    const TxtValue id = txtValue(txtLength, txt, "id");
    if (id.length == 0)
    {
        aud_log(logger, AUD_LOGLEVEL_ERROR,
                "%s: Resolve error: txt record 'id' field missing or empty for channel \"%s\"\n", function,
                request->name);
        db_resolve_recycle(request);
        return;
    }
    if (!parseDecimal(id.text, id.length, 0xFFFF, &channelId))
    {
        aud_log(logger, AUD_LOGLEVEL_ERROR, "%s: Resolve error: txt record 'id' field invalid for channel \"%s\"\n",
                function, request->name);
        db_resolve_recycle(request);
        return;
    }
    const bool canonical = db_txt_contains_key(txtLength, txt, "default");

    uint32_t rate = 0;
    const TxtValue rateValue = txtValue(txtLength, txt, "rate");
    if (rateValue.length == 0 || !parseDecimal(rateValue.text, rateValue.length, 0xFFFFFFFFu, &rate))
    {
        aud_log(logger, AUD_LOGLEVEL_ERROR,
                "%s: Resolve Error: txt record 'rate' field missing or empty for channel \"%s\"\n", function,
                request->name);
        db_resolve_recycle(request);
        return;
    }

    const TxtValue encodings = txtValue(txtLength, txt, "enc");
    if (encodings.length == 0)
    {
        aud_log(logger, AUD_LOGLEVEL_ERROR,
                "%s: Resolve Error: txt record 'enc' field missing or empty for channel \"%s\"\n", function,
                request->name);
        db_resolve_recycle(request);
        return;
    }
    unsigned entryCount = 1;
    for (uint8_t i = 0; i < encodings.length; ++i)
        if (encodings.text[i] == ' ')
            ++entryCount;
    if (entryCount > AUD_FORMAT_MAX_ENCODINGS)
    {
        aud_log(logger, AUD_LOGLEVEL_ERROR,
                "%s: Resolve error: out of memory while allocating encodings for channel \"%s\"\n", function,
                request->name);
        browse->process_error = AUD_ERR_NOMEMORY;
        db_resolve_recycle(request);
        return;
    }
    aud_format format;
    format.sample_rate = rate;
    format.list_capacity = AUD_FORMAT_MAX_ENCODINGS;
    size_t start = 0;
    for (size_t i = 0; i <= encodings.length; ++i)
    {
        if (i < encodings.length && encodings.text[i] != ' ')
            continue;
        uint32_t encoding = 0;
        bool valid = parseDecimal(encodings.text + start, i - start, 0xFFFF, &encoding);
        if (valid)
            valid = aud_format_add_encoding(&format, static_cast<uint16_t>(encoding)) == AUD_SUCCESS;
        // The channel keeps a PCM entry in front of the other encodings in a list of the same size.
        if (valid)
            valid = (format.pcm_depth != 0 ? 1u : 0u) + format.list_count <= AUD_FORMAT_MAX_ENCODINGS;
        if (!valid)
        {
            aud_log(logger, AUD_LOGLEVEL_ERROR,
                    "%s: Resolve error: txt record 'enc' field invalid or too many encodings for channel \"%s\"\n",
                    function, request->name);
            db_resolve_recycle(request);
            return;
        }
        start = i + 1;
    }

    const aud_error_t result =
        canonical ? db_browse_tree_update_channel(browse->tree, request->network, deviceName, channelName,
                                                  static_cast<uint16_t>(channelId), &format, &browse->nodes_changed_flag)
                  : db_browse_tree_update_label(browse->tree, request->network, deviceName, channelName,
                                                static_cast<uint16_t>(channelId), &format, &browse->nodes_changed_flag);
    if (result != AUD_SUCCESS)
    {
        char text[AUD_ERROR_MESSAGE_SIZE];
        aud_log(logger, AUD_LOGLEVEL_ERROR, "%s: Resolve error: failed to add network channel \"%s\": %s\n", function,
                request->name, aud_error_message(result, text));
        browse->process_error = result;
    }
    aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: finished\n", function);
}

void conmonDeviceResolved(db_resolve* request, const char* hostLabel, uint16_t txtLength, const unsigned char* txt)
{
    db_browse* browse = request->browse;
    aud_logger* logger = loggerOf(browse);
    const char* function = "db_browse_conmon_device_resolved";
    auto cancel = [&](const char* message) {
        aud_log(logger, AUD_LOGLEVEL_ERROR, message, function, request->name);
        db_resolve_recycle(request);
    };

    db_device_id deviceId;
    const TxtValue id = txtValue(txtLength, txt, "id");
    switch (parseHexId(id.text, id.length, &deviceId))
    {
        case HexResult::ok: break;
        case HexResult::wrongLength:
            return cancel("%s: Resolve Error: txt record 'id' field missing or empty for conmon device \"%s\"\n");
        case HexResult::badDigit:
            return cancel("%s: Resolve Error: txt record 'id' field has insufficient data for conmon device \"%s\"\n");
    }
    uint32_t processId = 0;
    const TxtValue process = txtValue(txtLength, txt, "process");
    if (process.length == 0 || !parseDecimal(process.text, process.length, 0xFFFF, &processId))
        return cancel("%s: Resolve Error: txt record 'process' field missing or empty for conmon device \"%s\"\n");

    db_device_id vendorId;
    const TxtValue vendor = txtValue(txtLength, txt, "vid");
    if (vendor.present)
        switch (parseHexId(vendor.text, vendor.length, &vendorId))
        {
            case HexResult::ok: break;
            case HexResult::wrongLength:
                return cancel("%s: Resolve Error: txt record 'vid' field missing or empty for conmon device \"%s\"\n");
            case HexResult::badDigit:
                return cancel(
                    "%s: Resolve Error: txt record 'vid' field has insufficient data for conmon device \"%s\"\n");
        }

    uint32_t vendorBroadcast = 0;
    const TxtValue vba = txtValue(txtLength, txt, "vba");
    if (vba.present)
    {
        char text[256] = "";
        if (vba.text != nullptr)
            std::memcpy(text, vba.text, vba.length);
        unsigned parts[4] = {};
        if (vba.text == nullptr || std::sscanf(text, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) < 4)
            return cancel("%s: Resolve Error: txt record 'vsb' field has invalid data for conmon device \"%s\"\n");
        auto* bytes = reinterpret_cast<uint8_t*>(&vendorBroadcast);
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<uint8_t>(parts[i]);
    }

    db_device_id manufacturer;
    db_device_id model;
    const TxtValue mf = txtValue(txtLength, txt, "mf");
    const TxtValue modelValue = txtValue(txtLength, txt, "model");
    const bool hasManufacturer = db_parse_device_id_text(mf.text, mf.length, &manufacturer);
    const bool hasModel = db_parse_device_id_text(modelValue.text, modelValue.length, &model);

    aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: Adding conmon device \"%s\" (target_name='%s')\n", function, request->name,
            hostLabel);
    const aud_error_t result = db_browse_tree_update_conmon_device(
        browse->tree, request->network, request->name, hostLabel, &deviceId, static_cast<uint16_t>(processId),
        &vendorId, vendorBroadcast, hasManufacturer ? &manufacturer : nullptr, hasModel ? &model : nullptr,
        &browse->nodes_changed_flag);
    if (result != AUD_SUCCESS)
    {
        aud_log(logger, AUD_LOGLEVEL_ERROR, "%s: Error adding conmon device \"%s\" to tree\n", function, request->name);
        browse->process_error = result;
    }
}

void modeDeviceResolved(db_resolve* request, const char* hostLabel, uint16_t txtLength, const unsigned char* txt,
                        bool safeMode)
{
    db_browse* browse = request->browse;
    aud_logger* logger = loggerOf(browse);
    const char* function = safeMode ? "db_browse_safe_mode_device_resolved" : "db_browse_upgrade_mode_device_resolved";
    uint32_t version = 0;
    const TxtValue versionValue = txtValue(txtLength, txt, safeMode ? "safe" : "upgr");
    if (versionValue.length > 0 && !parseDecimal(versionValue.text, versionValue.length, 0xFFFF, &version))
        version = 0;

    db_device_id deviceId;
    const TxtValue id = txtValue(txtLength, txt, "id");
    switch (parseHexId(id.text, id.length, &deviceId))
    {
        case HexResult::ok: break;
        case HexResult::wrongLength:
            aud_log(logger, AUD_LOGLEVEL_ERROR,
                    safeMode ? "%s: Resolve Error: txt record 'id' field missing or empty for safe mode conmon device \"%s\"\n"
                             : "%s: Resolve Error: txt record 'id' field missing or empty for upgrade mode conmon device \"%s\"\n",
                    function, request->name);
            deviceId = {};
            break;
        case HexResult::badDigit:
            aud_log(logger, AUD_LOGLEVEL_ERROR,
                    "%s: Resolve Error: txt record 'id' field has insufficient data for conmon device \"%s\"\n",
                    function, request->name);
            break;
    }
    uint32_t processId = 0;
    const TxtValue process = txtValue(txtLength, txt, "process");
    if (process.length == 0 || !parseDecimal(process.text, process.length, 0xFFFF, &processId))
    {
        aud_log(logger, AUD_LOGLEVEL_ERROR,
                "%s: Resolve Error: txt record 'process' field missing or empty for conmon device \"%s\"\n", function,
                request->name);
        processId = 0;
    }
    const aud_error_t result =
        safeMode ? db_browse_tree_update_safe_mode_device(browse->tree, request->network, request->name, hostLabel,
                                                          &deviceId, static_cast<uint16_t>(processId),
                                                          static_cast<uint16_t>(version), &browse->nodes_changed_flag)
                 : db_browse_tree_update_upgrade_mode_device(browse->tree, request->network, request->name, hostLabel,
                                                             &deviceId, static_cast<uint16_t>(processId),
                                                             static_cast<uint16_t>(version), &browse->nodes_changed_flag);
    if (result != AUD_SUCCESS)
    {
        aud_log(logger, AUD_LOGLEVEL_ERROR,
                safeMode ? "%s: Error adding safe mode device \"%s\" on network %u to tree\n"
                         : "%s: Error adding upgrade mode device \"%s\" on network %u to tree\n",
                function, request->name, request->network);
        browse->process_error = result;
    }
}
} // namespace

int db_txt_parse(uint16_t txtLength, const unsigned char* txt, db_txt_entry* entries)
{
    if (txt == nullptr && txtLength > 0)
        return -3;
    int count = 0;
    size_t at = 0;
    while (at < txtLength)
    {
        const size_t length = txt[at++];
        if (at + length > txtLength)
            return -3;
        if (length == 0)
            continue;
        if (count == static_cast<int>(DB_TXT_MAX_ENTRIES))
            return -1;
        db_txt_entry& entry = entries[count++];
        entry = {};
        std::memcpy(entry.text, txt + at, length);
        entry.text[length] = 0;
        if (auto* equals = static_cast<char*>(std::memchr(entry.text, '=', length)))
        {
            *equals = 0;
            entry.value = equals + 1;
            entry.value_length = static_cast<uint8_t>(length - static_cast<size_t>(equals + 1 - entry.text));
        }
        at += length;
    }
    return count;
}

bool db_parse_device_id_text(const char* text, size_t length, db_device_id* id)
{
    if (text == nullptr || length == 0 || id == nullptr)
        return false;
    db_device_id parsed;
    if (text[0] == '_')
    {
        const size_t digits = length - 1;
        if (digits < 2 || digits > 16 || digits % 2 != 0)
            return false;
        for (size_t i = 0; i < digits / 2; ++i)
        {
            const int high = hexValue(text[1 + 2 * i]);
            const int low = hexValue(text[2 + 2 * i]);
            if (high < 0 || low < 0)
                return false;
            parsed.data[i] = static_cast<uint8_t>((high << 4) | low);
        }
    }
    else
    {
        if (length > 8)
            return false;
        std::memcpy(parsed.data, text, length);
    }
    *id = parsed;
    return true;
}

bool db_parse_version_text(const char* text, size_t length, db_version* version)
{
    if (text == nullptr || version == nullptr)
        return false;
    uint32_t numbers[3] = {};
    const uint32_t limits[3] = { 0xFF, 0xFF, 0xFFFF };
    size_t start = 0;
    int part = 0;
    for (size_t i = 0; i <= length; ++i)
    {
        if (i < length && text[i] != '.')
            continue;
        if (part >= 3)
            return false;
        // Larger numbers are cut to the field width, as devices have always been read.
        uint32_t value = 0;
        if (!parseDecimal(text + start, i - start, 0xFFFFFFFFu, &value))
            return false;
        numbers[part] = value & limits[part];
        ++part;
        start = i + 1;
    }
    if (part != 3)
        return false;
    version->major = static_cast<uint8_t>(numbers[0]);
    version->minor = static_cast<uint8_t>(numbers[1]);
    version->patch = static_cast<uint16_t>(numbers[2]);
    return true;
}

void db_browse_resolved(db_resolve* request, const char* hostLabel, uint16_t txtLength, const unsigned char* txt)
{
    switch (request->type)
    {
        case DB_SERVICE_MEDIA_DEVICE: mediaDeviceResolved(request, hostLabel, txtLength, txt); break;
        case DB_SERVICE_MEDIA_CHANNEL: mediaChannelResolved(request, txtLength, txt); break;
        case DB_SERVICE_CONMON_DEVICE: conmonDeviceResolved(request, hostLabel, txtLength, txt); break;
        case DB_SERVICE_SAFE_MODE: modeDeviceResolved(request, hostLabel, txtLength, txt, true); break;
        case DB_SERVICE_UPGRADE_MODE: modeDeviceResolved(request, hostLabel, txtLength, txt, false); break;
        default: break;
    }
}

void db_browse_lost(db_browse* browse, unsigned type, uint32_t network, const char* instanceName)
{
    aud_logger* logger = loggerOf(browse);
    bool* changed = &browse->nodes_changed_flag;
    switch (type)
    {
        case DB_SERVICE_MEDIA_DEVICE:
            db_browse_tree_remove_media_device(browse->tree, network, instanceName, changed);
            break;
        case DB_SERVICE_MEDIA_CHANNEL:
        {
            char channelName[DB_NAME_LENGTH];
            char deviceName[DB_NAME_LENGTH];
            const auto split = splitChannelName(instanceName, channelName, deviceName);
            if (split == SplitResult::noAt)
            {
                aud_log(logger, AUD_LOGLEVEL_ERROR, "%s: Browse error:... no '@' in name \"%s\"\n",
                        "db_browse_media_channel_lost", instanceName);
                return;
            }
            if (split == SplitResult::ok)
                db_browse_tree_remove_channel_or_label(browse->tree, network, deviceName, channelName, changed);
            break;
        }
        case DB_SERVICE_CONMON_DEVICE:
            aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: Removing conmon device \"%s\" from network %u\n",
                    "db_browse_conmon_device_lost", instanceName, network);
            db_browse_tree_remove_conmon_device(browse->tree, network, instanceName, changed);
            break;
        case DB_SERVICE_SAFE_MODE:
            aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: Removing safe mode device \"%s\" from network %u\n",
                    "db_browse_safe_mode_device_lost", instanceName, network);
            db_browse_tree_remove_safe_mode_device(browse->tree, network, instanceName, changed);
            break;
        case DB_SERVICE_UPGRADE_MODE:
            aud_log(logger, AUD_LOGLEVEL_DEBUG, "%s: Removing upgrade mode device \"%s\" from network %u\n",
                    "db_browse_upgrade_mode_device_lost", instanceName, network);
            db_browse_tree_remove_upgrade_mode_device(browse->tree, network, instanceName, changed);
            break;
        default: break;
    }
}
