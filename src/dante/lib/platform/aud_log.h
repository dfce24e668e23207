#pragma once

// The Dante client library's bounded formatted printing and its two loggers: the environment logger (aud_log),
// which every part of the library writes its diagnostics to with the function name first, and the small
// process-wide logger (log_message) of the routing records. Both are made with every level at 0, so in the
// running console they write nothing; tests raise a level and capture the debugger-output destination.

#include "dante/lib/platform/aud_platform.h"

#include <cstdarg>
#include <cstdio>

enum aud_log_level : uint32_t
{
    AUD_LOGLEVEL_NONE = 0,
    AUD_LOGLEVEL_CRITICAL = 1,
    AUD_LOGLEVEL_ERROR = 2,
    AUD_LOGLEVEL_WARNING = 3,
    AUD_LOGLEVEL_NOTICE = 4,
    AUD_LOGLEVEL_INFO = 5,
    AUD_LOGLEVEL_DEBUG = 6,
    AUD_LOGLEVEL_VERBOSE = 7,
};

enum aud_log_destination : uint32_t
{
    AUD_LOG_DESTINATION_NETWORK = 0,
    AUD_LOG_DESTINATION_STDOUT = 1,
    AUD_LOG_DESTINATION_STDERR = 2,
    AUD_LOG_DESTINATION_FILE = 3,
    AUD_LOG_DESTINATION_DEBUGGER = 4,
    AUD_LOG_DESTINATION_COUNT = 5,
};

/** Where the debugger-output destination goes on this platform: a function that takes the finished line. */
using aud_log_debug_output_fn = void (*)(void* context, const char* line);

constexpr size_t AUD_LOG_BUFFER_SIZE = 16384;

struct aud_logger
{
    char name[128] {};
    uint32_t max_level = 0;
    uint32_t levels[AUD_LOG_DESTINATION_COUNT] {};
    uint32_t timestamp_flags = 0;
    FILE* file = nullptr;
    aud_sockaddr network_address[2] {};
    aud_socket_t network_socket[2] { AUD_SOCKET_INVALID, AUD_SOCKET_INVALID };
    char* buffer = nullptr;
    bool buffer_handed_in = false;
    aud_log_debug_output_fn debug_output = nullptr;
    void* debug_output_context = nullptr;
};

// --- formatted printing -----------------------------------------------------------------------------------
/** Bounded formatted printing: stores at most size - 1 characters and always terminates (nothing is stored
    with no buffer or a size of 0); returns the length of the whole text. An unknown conversion prints nothing
    for its "%"; "%n" is not supported; each conversion is formatted on its own into 1024 bytes at most. */
int aud_snprintf(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int aud_vsnprintf(char* buffer, size_t size, const char* format, va_list arguments);
int aud_vasprintf(char** text, const char* format, va_list arguments);

// --- environment logger -----------------------------------------------------------------------------------
aud_logger* aud_logger_new();
void aud_logger_delete(aud_logger* logger);
void aud_log(aud_logger* logger, uint32_t level, const char* format, ...) __attribute__((format(printf, 3, 4)));
const char* aud_log_level_name(uint32_t level);
uint32_t aud_log_get_level(const aud_logger* logger, uint32_t destination);
/** Raises or lowers one destination's level; the maximum level follows the highest destination. */
void aud_logger_set_level(aud_logger* logger, uint32_t destination, uint32_t level);
void aud_logger_set_debug_output(aud_logger* logger, aud_log_debug_output_fn output, void* context);

// --- process-wide logger ----------------------------------------------------------------------------------
enum : uint32_t
{
    LOG_DESTINATION_STDOUT = 0x01,
    LOG_DESTINATION_STDERR = 0x02,
    LOG_DESTINATION_SYSLOG = 0x04,
    LOG_DESTINATION_NETWORK = 0x10,
    LOG_DESTINATION_FILE = 0x20,
};

struct log_settings
{
    uint32_t destinations = LOG_DESTINATION_STDERR;
    uint32_t threshold = 4;
    uint32_t stream_threshold = 4;
    bool stream_timestamps = true;
    FILE* file = nullptr;
    uint32_t network_threshold = 2;
    bool network_timestamps = false;
};

/** The process-wide logger's settings (never changed by the console). */
log_settings& log_get_settings();
void log_message(uint32_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));
const char* log_level_name(uint32_t level);
