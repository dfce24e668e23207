#include "core/util/VDocumentTextParser.h"
#include "devices/VCastorinDeviceID.h"
#include "devices/VDanteDeviceID.h"
#include "model/VProjectPassword.h"
#include "net/VIP232DeviceID.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

// libFuzzer target over the reader of the known-devices file ("Devices.xml"): the bytes are parsed as the file
// is, every DEVICES element of the root is walked and each DEVICE_CASTORIN, DEVICE_DANTE and DEVICE_IP232 record
// read as the physical-device manager reads it. A record that was read is written back: the text must parse
// again, read back into an equal record, and never carry a device password (PASSWORD0) or the text of a login.

namespace
{
[[noreturn]] void vfail(const char* what)
{
    std::fprintf(stderr, "known-devices reader: %s\n", what);
    std::abort();
}

template <typename Record>
void vroundTrip(const juce::XmlElement& element, const char* name)
{
    std::unique_ptr<Record> record(new Record());
    if (! record->VloadXML(element))
        return;

    juce::MemoryOutputStream stream;
    if (! record->VwriteXML(stream))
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
    if (! reread->VloadXML(*again) || ! reread->VisEqual(*record))
        vfail("a written record reads back different");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto document = vparseDocumentBytes(data, size);
    if (document == nullptr)
        return 0;
    for (const auto* list : document->getChildWithTagNameIterator("DEVICES"))
    {
        for (const auto* element : list->getChildWithTagNameIterator(VCastorinDeviceID::elementName))
            vroundTrip<VCastorinDeviceID>(*element, VCastorinDeviceID::elementName);
        for (const auto* element : list->getChildWithTagNameIterator(VDanteDeviceID::elementName))
            vroundTrip<VDanteDeviceID>(*element, VDanteDeviceID::elementName);
        for (const auto* element : list->getChildWithTagNameIterator(VIP232DeviceID::elementName))
            vroundTrip<VIP232DeviceID>(*element, VIP232DeviceID::elementName);
    }
    return 0;
}
