#include "dante/lib/platform/aud_log.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>

namespace
{
constexpr size_t conversionAreaSize = 1024;
constexpr size_t directiveSize = 32;

/** Appends text to the bounded output, counting every character whether it fits or not. */
struct BoundedOutput
{
    char* buffer;
    size_t size;
    size_t length = 0;

    void append(const char* text, size_t textLength)
    {
        if (buffer != nullptr && size > 0 && length < size - 1)
        {
            const size_t room = size - 1 - length;
            std::memcpy(buffer + length, text, textLength < room ? textLength : room);
        }
        length += textLength;
    }

    void finish()
    {
        if (buffer != nullptr && size > 0)
            buffer[length < size - 1 ? length : size - 1] = 0;
    }
};

enum class SizePrefix
{
    none,
    shortSize,
    longSize,
    longLong,
    wide,
    pointerSize,
    bits32,
    bits64,
};

bool isConversion(char c)
{
    return std::strchr("cdeEfFgGiopsSuxX", c) != nullptr && c != 0;
}

/** Converts a 16-bit text to UTF-8 into the area, at most areaSize - 1 bytes. */
void narrowUtf16(const char16_t* text, char* area, size_t areaSize)
{
    size_t used = 0;
    for (; *text != 0; ++text)
    {
        uint32_t code = *text;
        if (code >= 0xD800 && code <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF)
        {
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<uint32_t>(text[1]) - 0xDC00);
            ++text;
        }
        char encoded[4];
        size_t encodedLength = 0;
        if (code < 0x80)
            encoded[encodedLength++] = static_cast<char>(code);
        else if (code < 0x800)
        {
            encoded[encodedLength++] = static_cast<char>(0xC0 | (code >> 6));
            encoded[encodedLength++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            encoded[encodedLength++] = static_cast<char>(0xE0 | (code >> 12));
            encoded[encodedLength++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            encoded[encodedLength++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            encoded[encodedLength++] = static_cast<char>(0xF0 | (code >> 18));
            encoded[encodedLength++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            encoded[encodedLength++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            encoded[encodedLength++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        if (used + encodedLength >= areaSize)
            break;
        std::memcpy(area + used, encoded, encodedLength);
        used += encodedLength;
    }
    area[used] = 0;
}
} // namespace

int aud_vsnprintf(char* buffer, size_t size, const char* format, va_list arguments)
{
    BoundedOutput output { buffer, size };
    if (format == nullptr)
    {
        output.finish();
        return 0;
    }
    va_list list;
    va_copy(list, arguments);
    const char* at = format;
    while (*at != 0)
    {
        const char* plain = at;
        while (*at != 0 && *at != '%')
            ++at;
        output.append(plain, static_cast<size_t>(at - plain));
        if (*at == 0)
            break;
        const char* specificationStart = at++; // the '%'
        if (*at == '%')
        {
            output.append("%", 1);
            ++at;
            continue;
        }

        // Flags, width and precision are collected as text; a "*" is replaced by its argument's value where
        // the conversion takes one from the arguments, and dropped elsewhere.
        char flags[8] = "";
        size_t flagCount = 0;
        while (*at != 0 && std::strchr("-+0 #", *at) != nullptr)
        {
            if (flagCount < sizeof(flags) - 1)
                flags[flagCount++] = *at;
            ++at;
        }
        flags[flagCount] = 0;
        const char* widthStart = at;
        bool widthStar = false;
        if (*at == '*')
        {
            widthStar = true;
            ++at;
        }
        else
            while (*at >= '0' && *at <= '9')
                ++at;
        const size_t widthLength = static_cast<size_t>(at - widthStart);
        bool hasPrecision = false;
        bool precisionStar = false;
        const char* precisionStart = nullptr;
        size_t precisionLength = 0;
        if (*at == '.')
        {
            hasPrecision = true;
            ++at;
            precisionStart = at;
            if (*at == '*')
            {
                precisionStar = true;
                ++at;
            }
            else
                while (*at >= '0' && *at <= '9')
                    ++at;
            precisionLength = static_cast<size_t>(at - precisionStart);
        }
        SizePrefix prefix = SizePrefix::none;
        if (*at == 'h')
        {
            prefix = SizePrefix::shortSize;
            while (*at == 'h')
                ++at;
        }
        else if (at[0] == 'l' && at[1] == 'l')
        {
            prefix = SizePrefix::longLong;
            at += 2;
        }
        else if (*at == 'l')
        {
            prefix = SizePrefix::longSize;
            ++at;
        }
        else if (*at == 'w')
        {
            prefix = SizePrefix::wide;
            ++at;
        }
        else if (at[0] == 'I' && at[1] == '6' && at[2] == '4')
        {
            prefix = SizePrefix::bits64;
            at += 3;
        }
        else if (at[0] == 'I' && at[1] == '3' && at[2] == '2')
        {
            prefix = SizePrefix::bits32;
            at += 3;
        }
        else if (*at == 'I')
        {
            prefix = SizePrefix::pointerSize;
            ++at;
        }
        else if (*at == 'z' || *at == 'j' || *at == 't')
        {
            prefix = SizePrefix::pointerSize;
            ++at;
        }
        const char conversion = *at;
        if (conversion == 0 || !isConversion(conversion))
        {
            // Nothing is printed for the "%"; what follows it is plain text.
            at = specificationStart + 1;
            continue;
        }
        ++at;

        const bool floating = std::strchr("eEfFgG", conversion) != nullptr;
        const bool starsFromArguments = !floating && prefix != SizePrefix::bits64 && prefix != SizePrefix::longLong;
        int width = 0;
        int precision = 0;
        if (widthStar && starsFromArguments)
            width = va_arg(list, int);
        if (precisionStar && starsFromArguments)
            precision = va_arg(list, int);

        char directive[directiveSize];
        BoundedOutput partial { directive, sizeof(directive) };
        partial.append("%", 1);
        partial.append(flags, flagCount);
        if (widthStar)
        {
            if (starsFromArguments)
            {
                char number[16];
                const int numberLength = std::snprintf(number, sizeof(number), "%d", width);
                partial.append(number, static_cast<size_t>(numberLength));
            }
        }
        else
            partial.append(widthStart, widthLength);
        if (hasPrecision)
        {
            partial.append(".", 1);
            if (precisionStar)
            {
                if (starsFromArguments)
                {
                    char number[16];
                    const int numberLength = std::snprintf(number, sizeof(number), "%d", precision);
                    partial.append(number, static_cast<size_t>(numberLength));
                }
            }
            else
                partial.append(precisionStart, precisionLength);
        }

        char area[conversionAreaSize];
        area[0] = 0;
        auto formatInto = [&](const char* lengthModifier, char finalConversion, auto value) {
            char full[directiveSize + 8];
            BoundedOutput fullDirective { full, sizeof(full) };
            fullDirective.append(directive, partial.length < sizeof(directive) ? partial.length : sizeof(directive) - 1);
            fullDirective.append(lengthModifier, std::strlen(lengthModifier));
            fullDirective.append(&finalConversion, 1);
            fullDirective.finish();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
            std::snprintf(area, sizeof(area), full, value);
#pragma GCC diagnostic pop
        };
        partial.finish();

        switch (conversion)
        {
            case 'd':
            case 'i':
                if (prefix == SizePrefix::longLong || prefix == SizePrefix::bits64)
                    formatInto("ll", conversion, va_arg(list, long long));
                else if (prefix == SizePrefix::longSize)
                    formatInto("l", conversion, va_arg(list, long));
                else if (prefix == SizePrefix::pointerSize)
                    formatInto("z", conversion, va_arg(list, ptrdiff_t));
                else if (prefix == SizePrefix::shortSize)
                    formatInto("", conversion, static_cast<int>(static_cast<short>(va_arg(list, int))));
                else
                    formatInto("", conversion, va_arg(list, int));
                break;
            case 'o':
            case 'u':
            case 'x':
            case 'X':
                if (prefix == SizePrefix::longLong || prefix == SizePrefix::bits64)
                    formatInto("ll", conversion, va_arg(list, unsigned long long));
                else if (prefix == SizePrefix::longSize)
                    formatInto("l", conversion, va_arg(list, unsigned long));
                else if (prefix == SizePrefix::pointerSize)
                    formatInto("z", conversion, va_arg(list, size_t));
                else if (prefix == SizePrefix::shortSize)
                    formatInto("", conversion,
                               static_cast<unsigned>(static_cast<unsigned short>(va_arg(list, unsigned))));
                else
                    formatInto("", conversion, va_arg(list, unsigned));
                break;
            case 'e':
            case 'E':
            case 'f':
            case 'F':
            case 'g':
            case 'G':
                formatInto("", conversion, va_arg(list, double));
                break;
            case 'c':
                formatInto("", 'c', va_arg(list, int));
                break;
            case 'p':
                formatInto("", 'p', va_arg(list, void*));
                break;
            case 's':
            case 'S':
            {
                const bool wideText = conversion == 'S' || prefix == SizePrefix::wide || prefix == SizePrefix::longSize;
                const void* text = va_arg(list, const void*);
                if (text == nullptr)
                    formatInto("", 's', "(null)");
                else if (wideText)
                {
                    char narrowed[conversionAreaSize];
                    narrowUtf16(static_cast<const char16_t*>(text), narrowed, sizeof(narrowed));
                    formatInto("", 's', static_cast<const char*>(narrowed));
                }
                else
                    formatInto("", 's', static_cast<const char*>(text));
                break;
            }
            default: break;
        }
        output.append(area, strnlen(area, sizeof(area)));
    }
    va_end(list);
    output.finish();
    return static_cast<int>(output.length);
}

int aud_snprintf(char* buffer, size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = aud_vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

int aud_vasprintf(char** text, const char* format, va_list arguments)
{
    if (text == nullptr)
        return -1;
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = aud_vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    auto* made = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (made == nullptr)
        return -1;
    aud_vsnprintf(made, static_cast<size_t>(length) + 1, format, arguments);
    *text = made;
    return length;
}

// --- environment logger -----------------------------------------------------------------------------------
namespace
{
std::mutex loggerLock;

void timeStamp(char* stamp, size_t size)
{
    char text[AUD_TIME_TEXT_SIZE];
    aud_time_to_text(nullptr, text);
    aud_strlcpy(stamp, text + 4, size < 16 ? size : 16);
}

void writeStream(FILE* stream, bool stamped, const char* stamp, const char* levelName, const char* text)
{
    if (stamped)
        std::fprintf(stream, "%s ", stamp);
    const size_t length = std::strlen(text);
    std::fprintf(stream, "%s %s%s", levelName, text, (length > 0 && text[length - 1] == '\n') ? "" : "\n");
    std::fflush(stream);
}
} // namespace

aud_logger* aud_logger_new()
{
    auto* logger = new (std::nothrow) aud_logger;
    if (logger == nullptr)
        return nullptr;
    logger->timestamp_flags = 0b01110;
    return logger;
}

void aud_logger_delete(aud_logger* logger)
{
    if (logger == nullptr)
        return;
    for (auto& socket : logger->network_socket)
        aud_socket_close(&socket);
    if (!logger->buffer_handed_in)
        std::free(logger->buffer);
    delete logger;
}

const char* aud_log_level_name(uint32_t level)
{
    static const char* const names[] = { "None", "Critical", "Error", "Warning", "Notice", "Info", "Debug", "Verbose" };
    return level < 8 ? names[level] : "Undef";
}

uint32_t aud_log_get_level(const aud_logger* logger, uint32_t destination)
{
    return (logger != nullptr && destination < AUD_LOG_DESTINATION_COUNT) ? logger->levels[destination] : 0;
}

void aud_logger_set_level(aud_logger* logger, uint32_t destination, uint32_t level)
{
    if (logger == nullptr || destination >= AUD_LOG_DESTINATION_COUNT)
        return;
    logger->levels[destination] = level;
    logger->max_level = 0;
    for (auto destinationLevel : logger->levels)
        if (destinationLevel > logger->max_level)
            logger->max_level = destinationLevel;
}

void aud_logger_set_debug_output(aud_logger* logger, aud_log_debug_output_fn output, void* context)
{
    if (logger == nullptr)
        return;
    logger->debug_output = output;
    logger->debug_output_context = context;
}

void aud_log(aud_logger* logger, uint32_t level, const char* format, ...)
{
    if (logger == nullptr || level > logger->max_level)
        return;
    // Several threads log through the one environment; formatting and output are serialised.
    const std::lock_guard<std::mutex> hold(loggerLock);
    if (logger->buffer == nullptr)
    {
        logger->buffer = static_cast<char*>(std::malloc(AUD_LOG_BUFFER_SIZE));
        if (logger->buffer == nullptr)
            return;
        logger->buffer_handed_in = false;
    }
    va_list arguments;
    va_start(arguments, format);
    aud_vsnprintf(logger->buffer, AUD_LOG_BUFFER_SIZE, format, arguments);
    va_end(arguments);
    const char* text = logger->buffer;
    const char* levelName = aud_log_level_name(level);

    char stamp[16] = "";
    if (logger->timestamp_flags != 0)
        timeStamp(stamp, sizeof(stamp));
    if (level <= logger->levels[AUD_LOG_DESTINATION_STDOUT])
        writeStream(stdout, (logger->timestamp_flags & 0x02) != 0, stamp, levelName, text);
    if (level <= logger->levels[AUD_LOG_DESTINATION_STDERR])
        writeStream(stderr, (logger->timestamp_flags & 0x04) != 0, stamp, levelName, text);
    if (logger->file != nullptr && level <= logger->levels[AUD_LOG_DESTINATION_FILE])
        writeStream(logger->file, (logger->timestamp_flags & 0x08) != 0, stamp, levelName, text);
    // No network destination can be set in this system, so the network level is never acted upon.
    if (logger->debug_output != nullptr && level <= logger->levels[AUD_LOG_DESTINATION_DEBUGGER])
    {
        char line[AUD_LOG_BUFFER_SIZE + 160];
        if (logger->name[0] != 0)
            aud_snprintf(line, sizeof(line), "%s:%s:%s", logger->name, levelName, text);
        else
            aud_snprintf(line, sizeof(line), "%s:%s", levelName, text);
        logger->debug_output(logger->debug_output_context, line);
    }
}

// --- process-wide logger ----------------------------------------------------------------------------------
log_settings& log_get_settings()
{
    static log_settings settings;
    return settings;
}

const char* log_level_name(uint32_t level)
{
    static const char* const names[] = { "No error", "Debug",          "Info",        "Notice",         "Warning",
                                         "Error",    "Critical error", "Fatal error", "Undefined error" };
    return names[level <= 8 ? level : 8];
}

void log_message(uint32_t level, const char* format, ...)
{
    const log_settings& settings = log_get_settings();
    if (level < settings.threshold)
        return;
    va_list arguments;
    va_start(arguments, format);
    char* text = nullptr;
    const int length = aud_vasprintf(&text, format, arguments);
    va_end(arguments);
    if (length <= 0 || text == nullptr)
    {
        std::free(text);
        return;
    }
    char stamp[16] = "";
    if (settings.stream_timestamps)
        timeStamp(stamp, sizeof(stamp));
    const bool newline = text[length - 1] != '\n';
    auto write = [&](FILE* stream) {
        if (settings.stream_timestamps)
            std::fprintf(stream, "%s ", stamp);
        std::fprintf(stream, "%s: %s%s", log_level_name(level), text, newline ? "\n" : "");
        std::fflush(stream);
    };
    if (level >= settings.stream_threshold)
    {
        if ((settings.destinations & LOG_DESTINATION_STDOUT) != 0)
            write(stdout);
        if ((settings.destinations & LOG_DESTINATION_STDERR) != 0)
            write(stderr);
        if ((settings.destinations & LOG_DESTINATION_FILE) != 0 && settings.file != nullptr)
            write(settings.file);
    }
    std::free(text);
}
