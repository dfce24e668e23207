#include "core/util/VDocumentTextParser.h"
#include "model/VProjectPassword.h"
#include "proxy/VPhysicalDeviceRecords.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

// libFuzzer target over the reader of the known-devices file ("Devices.xml"): the bytes are parsed as the file
// is, its envelope checked and its records walked by the physical-device manager's own reader
// (vforEachKnownDevice). A record that was read is written back: the text must parse
// again, read back into an equal record, and never carry a device password (PASSWORD0) or the text of a login.

namespace
{
[[noreturn]] void vfail(const char* what)
{
    std::fprintf(stderr, "known-devices reader: %s\n", what);
    std::abort();
}

template <typename Record>
void vroundTrip(const Record& record, const char* name)
{
    juce::MemoryOutputStream stream;
    if (! record.VwriteXML(stream))
        vfail("a record that was read cannot be written");
    const auto text = stream.toString();
    const auto again = vparseDocumentText(text);
    if (again == nullptr || ! again->hasTagName(name))
        vfail("a written record does not parse");
    if (again->hasAttribute("PASSWORD0"))
        vfail("a device password was written");
    const auto login = again->getStringAttribute("LOCAL_PASS");
    if (login.isNotEmpty() && ! VProjectPassword::VisHashedValue(login))
        vfail("a login was written in the clear");

    std::unique_ptr<Record> reread(new Record());
    if (! reread->VloadXML(*again) || ! reread->VisEqual(record))
        vfail("a written record reads back different");
}

struct VRoundTrips
{
    void operator()(const VCastorinDeviceID& record) const { vroundTrip(record, VCastorinDeviceID::elementName); }
    void operator()(const VDanteDeviceID& record) const { vroundTrip(record, VDanteDeviceID::elementName); }
    void operator()(const VIP232DeviceID& record) const { vroundTrip(record, VIP232DeviceID::elementName); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto document = vparseDocumentBytes(data, size);
    if (document == nullptr)
        return 0;
    if (! visKnownDevicesDocument(*document))
        return 0; // the manager keeps such a file aside unread
    vforEachKnownDevice(*document, VRoundTrips {});
    return 0;
}
