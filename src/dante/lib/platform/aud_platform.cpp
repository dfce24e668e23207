#include "dante/lib/platform/aud_platform.h"
#include "dante/lib/platform/aud_log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>

namespace
{
aud_env environmentInstance;

void platformStartup()
{
    // The random generator is seeded once per environment, as the library's random waits expect.
    aud_time now;
    aud_time_now(&now);
    std::srand(static_cast<unsigned>(now.seconds) ^ static_cast<unsigned>(now.microseconds));
}

int lowerByte(char c)
{
    const auto value = static_cast<unsigned char>(c);
    return (value >= 'A' && value <= 'Z') ? value + ('a' - 'A') : value;
}
} // namespace

// --- environment ------------------------------------------------------------------------------------------
aud_error_t aud_env_setup(aud_env** environment)
{
    if (environment == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (environmentInstance.references == 0)
    {
        platformStartup();
        environmentInstance.logger = aud_logger_new();
        if (environmentInstance.logger == nullptr)
            return AUD_ERR_NOMEMORY;
        environmentInstance.event_loop = nullptr;
        environmentInstance.flags = AUD_ENV_FLAG_OWNS_LOGGER;
    }
    ++environmentInstance.references;
    *environment = &environmentInstance;
    return AUD_SUCCESS;
}

void aud_env_release(aud_env* environment)
{
    if (environment == nullptr || environment->references == 0)
        return;
    if (--environment->references > 0)
        return;
    if ((environment->flags & AUD_ENV_FLAG_OWNS_LOGGER) != 0)
        aud_logger_delete(environment->logger);
    environment->logger = nullptr;
    environment->flags = 0;
}

// --- select sets ------------------------------------------------------------------------------------------
void aud_fdset_zero(aud_fdset* set)
{
    set->counter = 0;
    set->count = 0;
}

void aud_fdset_add(aud_fdset* set, aud_socket_t socket)
{
    if (aud_fdset_is_set(set, socket))
        return;
    ++set->counter;
    if (set->count < AUD_FD_SETSIZE)
        set->sockets[set->count++] = socket;
}

void aud_fdset_remove(aud_fdset* set, aud_socket_t socket)
{
    for (uint32_t i = 0; i < set->count; ++i)
        if (set->sockets[i] == socket)
        {
            std::memmove(&set->sockets[i], &set->sockets[i + 1], (set->count - i - 1) * sizeof(aud_socket_t));
            --set->count;
            --set->counter;
            return;
        }
}

aud_bool_t aud_fdset_is_set(const aud_fdset* set, aud_socket_t socket)
{
    for (uint32_t i = 0; i < set->count; ++i)
        if (set->sockets[i] == socket)
            return 1;
    return 0;
}

void aud_fdset_copy(aud_fdset* destination, const aud_fdset* source)
{
    destination->counter = source->counter;
    destination->count = source->count;
    std::memcpy(destination->sockets, source->sockets, source->count * sizeof(aud_socket_t));
}

aud_error_t aud_select(aud_fdset* readSet, int timeoutMs, int* readyCount)
{
    if (readSet == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    pollfd polled[AUD_FD_SETSIZE];
    for (uint32_t i = 0; i < readSet->count; ++i)
        polled[i] = { readSet->sockets[i], POLLIN, 0 };
    const int result = ::poll(polled, readSet->count, timeoutMs);
    if (result < 0)
        return aud_error_from_system(errno);
    uint32_t kept = 0;
    for (uint32_t i = 0; i < readSet->count; ++i)
        if ((polled[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0)
            readSet->sockets[kept++] = polled[i].fd;
    readSet->count = kept;
    if (readyCount != nullptr)
        *readyCount = static_cast<int>(kept);
    return AUD_SUCCESS;
}

// --- time -------------------------------------------------------------------------------------------------
namespace
{
aud_error_t readClock(clockid_t clock, aud_time* time)
{
    if (time == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    timespec now {};
    clock_gettime(clock, &now);
    time->seconds = static_cast<int32_t>(now.tv_sec);
    time->microseconds = static_cast<int32_t>(now.tv_nsec / 1000);
    return AUD_SUCCESS;
}
} // namespace

aud_error_t aud_time_now(aud_time* time)
{
    return readClock(CLOCK_REALTIME, time);
}

aud_error_t aud_time_monotonic(aud_time* time)
{
    return readClock(CLOCK_MONOTONIC, time);
}

void aud_time_normalise(aud_time* time)
{
    while (time->microseconds >= 1000000)
    {
        time->microseconds -= 1000000;
        ++time->seconds;
    }
}

void aud_time_add(aud_time* time, const aud_time* delta)
{
    time->seconds += delta->seconds;
    time->microseconds += delta->microseconds;
    aud_time_normalise(time);
}

aud_bool_t aud_time_is_before(const aud_time* a, const aud_time* b)
{
    return a->seconds < b->seconds || (a->seconds == b->seconds && a->microseconds < b->microseconds);
}

const char* aud_time_to_text(const aud_time* time, char* buffer)
{
    aud_time now;
    if (time == nullptr)
    {
        aud_time_now(&now);
        time = &now;
    }
    const time_t seconds = time->seconds;
    tm local {};
    localtime_r(&seconds, &local);
    std::strftime(buffer, AUD_TIME_TEXT_SIZE, "%a %b %d %H:%M:%S %Y\n", &local);
    if (buffer[8] == '0')
        buffer[8] = ' ';
    return buffer;
}

// --- text helpers -----------------------------------------------------------------------------------------
size_t aud_strlcpy(char* destination, const char* source, size_t size)
{
    const size_t length = std::strlen(source);
    if (size > 0)
    {
        const size_t copied = length < size - 1 ? length : size - 1;
        std::memcpy(destination, source, copied);
        destination[copied] = 0;
    }
    return length;
}

size_t aud_strlcat(char* destination, const char* source, size_t size)
{
    const size_t existing = strnlen(destination, size);
    if (existing == size)
        return size;
    return existing + aud_strlcpy(destination + existing, source, size - existing);
}

size_t aud_wcslcpy(aud_utf16_t* destination, const aud_utf16_t* source, size_t size)
{
    size_t length = 0;
    while (source[length] != 0)
        ++length;
    if (size > 0)
    {
        const size_t copied = length < size - 1 ? length : size - 1;
        std::memcpy(destination, source, copied * sizeof(aud_utf16_t));
        destination[copied] = 0;
    }
    return length;
}

int aud_strcasecmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const int difference = lowerByte(*a) - lowerByte(*b);
        if (difference != 0 || *a == 0 || *b == 0)
            return difference;
    }
}

aud_bool_t aud_strcaseeq(const char* a, const char* b)
{
    if (a == b)
        return 1;
    if (a == nullptr || b == nullptr)
        return 0;
    return aud_strcasecmp(a, b) == 0;
}

// --- intrusive list ---------------------------------------------------------------------------------------
void aud_list_remove(aud_list_node* node)
{
    aud_list* list = node->list;
    if (list == nullptr)
        return;
    if (node->prev != nullptr)
        node->prev->next = node->next;
    else
        list->head = node->next;
    if (node->next != nullptr)
        node->next->prev = node->prev;
    else
        list->tail = node->prev;
    node->next = node->prev = nullptr;
    node->list = nullptr;
    --list->count;
}

void aud_list_push_front(aud_list* list, aud_list_node* node)
{
    aud_list_remove(node);
    node->list = list;
    node->prev = nullptr;
    node->next = list->head;
    if (list->head != nullptr)
        list->head->prev = node;
    else
        list->tail = node;
    list->head = node;
    ++list->count;
}

void aud_list_push_back(aud_list* list, aud_list_node* node)
{
    aud_list_remove(node);
    node->list = list;
    node->next = nullptr;
    node->prev = list->tail;
    if (list->tail != nullptr)
        list->tail->next = node;
    else
        list->head = node;
    list->tail = node;
    ++list->count;
}

void aud_list_insert_after(aud_list_node* existing, aud_list_node* node)
{
    aud_list* list = existing->list;
    if (list == nullptr || existing == node)
        return;
    if (existing == list->tail)
    {
        aud_list_push_back(list, node);
        return;
    }
    aud_list_remove(node);
    node->list = list;
    node->prev = existing;
    node->next = existing->next;
    existing->next->prev = node;
    existing->next = node;
    ++list->count;
}

// --- sample format ----------------------------------------------------------------------------------------
aud_error_t aud_format_add_encoding(aud_format* format, uint16_t encoding)
{
    if (format->native_encoding == 0)
        format->native_encoding = encoding;
    if (encoding >= 1 && encoding <= 64)
    {
        format->pcm_width_mask = static_cast<uint16_t>(format->pcm_width_mask | (1u << (((encoding + 7) / 8) - 1)));
        if (format->pcm_depth == 0)
            format->pcm_depth = encoding;
        return AUD_SUCCESS;
    }
    // The list never holds more than its array, whatever capacity a caller set.
    if (format->list_count >= AUD_FORMAT_MAX_ENCODINGS)
        return AUD_ERR_TRUNCATED;
    int position = format->list_count;
    while (position > 0 && format->encodings[position - 1] > encoding)
    {
        format->encodings[position] = format->encodings[position - 1];
        --position;
    }
    format->encodings[position] = encoding;
    ++format->list_count;
    return AUD_SUCCESS;
}

namespace
{
uint16_t readBig16(const uint8_t* at)
{
    return static_cast<uint16_t>((at[0] << 8) | at[1]);
}
} // namespace

aud_error_t aud_format_decode(const uint8_t* block, size_t blockLength, aud_format* format)
{
    if (block == nullptr || format == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (blockLength < 6)
        return AUD_ERR_INVALIDDATA;
    const unsigned slots = block[4];
    const unsigned encodingCount = block[5];
    if (6 + 2 * encodingCount > blockLength || (slots != 0 && 14 + 2 * slots > blockLength))
        return AUD_ERR_INVALIDDATA;
    *format = {};
    format->sample_rate = (static_cast<uint32_t>(block[0]) << 24) | (static_cast<uint32_t>(block[1]) << 16)
                        | (static_cast<uint32_t>(block[2]) << 8) | block[3];
    if (slots != 0)
    {
        format->native_encoding = readBig16(block + 8 + 2 * slots);
        format->pcm_depth = readBig16(block + 10 + 2 * slots);
        format->pcm_width_mask = readBig16(block + 12 + 2 * slots);
    }
    format->list_capacity = AUD_FORMAT_MAX_ENCODINGS;
    for (unsigned i = 0; i < encodingCount; ++i)
        aud_format_add_encoding(format, readBig16(block + 6 + 2 * i));
    return AUD_SUCCESS;
}

// --- channel type names -----------------------------------------------------------------------------------
const char* conmon_channel_type_to_string(uint32_t type)
{
    static const char* const ordered[] = { "control",  "metering", "status",           "broadcast", "local",
                                           "serial",   "keepalive", "vendor_broadcast", "monitoring" };
    return type < 9 ? ordered[type] : nullptr;
}
