// One input: a service type byte, an option byte, an instance name ended by a zero byte, then a TXT record.
// The instance is advertised, resolved with the record, optionally advertised again on the other network and
// then lost, through a browser over the scripted DNS-SD client; the same bytes also go through the TXT reader,
// the id and version texts, the sample-format block reader and the bounded printing.

#include "dante/VFakeDnssd.h"
#include "dante/lib/browse/db_browse.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
const char* const serviceTypes[] = { "_netaudio-arc._udp.", "_netaudio-chan._udp.", "_netaudio-cmc._udp.",
                                     "_dante-safe._udp.", "_dante-upgr._udp." };

void pump(VFakeDnssd& dnssd, db_browse* browse)
{
    for (int pass = 0; pass < 16; ++pass)
    {
        aud_fdset ready;
        aud_fdset_zero(&ready);
        for (int socket : dnssd.readySockets())
            aud_fdset_add(&ready, socket);
        db_browse_process(browse, &ready, nullptr);
        if (dnssd.readySockets().empty())
            break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const unsigned type = data[0] % 5;
    const uint8_t options = data[1];
    const auto* rest = reinterpret_cast<const char*>(data + 2);
    const size_t restSize = size - 2;
    const size_t nameLength = strnlen(rest, restSize);
    const std::string name(rest, nameLength);
    const size_t txtOffset = nameLength < restSize ? nameLength + 1 : restSize;
    std::vector<unsigned char> txt(data + 2 + txtOffset, data + size);
    if (txt.size() > 0xFFFF)
        txt.resize(0xFFFF);

    // The readers on their own.
    db_txt_entry entries[DB_TXT_MAX_ENTRIES];
    db_txt_parse(static_cast<uint16_t>(txt.size()), txt.data(), entries);
    db_device_id id;
    db_parse_device_id_text(name.data(), name.size(), &id);
    db_version version;
    db_parse_version_text(name.data(), name.size(), &version);
    aud_format format;
    aud_format_decode(data, size, &format);
    char printed[64];
    aud_snprintf(printed, sizeof(printed), "%s:%.*s|%5s", name.c_str(), static_cast<int>(name.size()), name.c_str(),
                 name.c_str());

    // Through the browser, its handlers and the tree.
    static aud_env* env = [] {
        aud_env* made = nullptr;
        aud_env_setup(&made);
        return made;
    }();
    db_browse_config config;
    config.num_networks = (options & 0x01) != 0 ? 2 : 1;
    VFakeDnssd dnssd;
    db_browse* browse = nullptr;
    if (db_browse_new_with_dnssd(env, DB_TYPE_ALL, &dnssd, &browse) != AUD_SUCCESS)
        return 0;
    db_browse_start_config(browse, &config);
    dnssd.advertise(serviceTypes[type], name, 2);
    pump(dnssd, browse);
    dnssd.answer(name, name + ".local.", txt, 2);
    pump(dnssd, browse);
    if ((options & 0x02) != 0)
    {
        dnssd.advertise(serviceTypes[type], name, 3);
        pump(dnssd, browse);
        dnssd.answer(name, "h.local.", txt, 3);
        pump(dnssd, browse);
    }
    if ((options & 0x04) != 0)
    {
        dnssd.advertise(serviceTypes[type], name, 2, false);
        pump(dnssd, browse);
    }
    db_browse_delete(browse);
    return 0;
}
