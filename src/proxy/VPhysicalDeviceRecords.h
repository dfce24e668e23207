#pragma once

#include "core/util/VXmlEnvelope.h"
#include "identities/VCastorinDeviceID.h"
#include "identities/VDanteDeviceID.h"
#include "model/VProjectPassword.h"
#include "net/VIP232DeviceID.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <type_traits>

// How the known-devices file ("Devices.xml") is read, in one place for the physical-device manager and for
// every test and fuzz target that reads it as the manager does. Header only: a reader needs the three record
// classes, not the proxy layer. Runs on the caller's thread and keeps no state.

/** True when the document carries the console's envelope with the kind the manager writes (XML_TYPE 4, a
    program whose documents the console accepts); a foreign or wrong-kind document is no known-devices file. */
inline bool visKnownDevicesDocument(const juce::XmlElement& root)
{
    juce::String consoleApp, appVersion;
    int32_t oemId = 0;
    return vreadDocumentHeader(&root, consoleApp, appVersion, oemId) == vxmlTypeProject;
}

/** Whether a record is in the older form that must not stay in the file: a device password (PASSWORD0) or a
    login in the clear (LOCAL_PASS that is no salted hash). */
inline bool visOlderKnownDeviceRecord(const juce::XmlElement& element)
{
    if (element.hasAttribute("PASSWORD0"))
        return true;
    const auto login = element.getStringAttribute("LOCAL_PASS");
    return login.isNotEmpty() && ! VProjectPassword::VisHashedValue(login);
}

/** What a walk over the records found. */
struct VKnownDevicesRead
{
    int32_t records = 0;    // records read and handed on
    bool olderForm = false; // at least one of them was in the older form (the file should be written again)
};

/** Hands a record to a visitor, with the element it was read from when the visitor takes that too. */
template <typename Visitor, typename Record>
void vhandKnownDevice(Visitor& visitor, const Record& record, const juce::XmlElement& element)
{
    if constexpr (std::is_invocable_v<Visitor&, const Record&, const juce::XmlElement&>)
        visitor(record, element);
    else
        visitor(record);
}

/** Walks every DEVICES element of the root, in document order, and in each its DEVICE_CASTORIN, then its
    DEVICE_DANTE, then its DEVICE_IP232 records; each record whose attributes read is handed to the visitor
    (called with a const VCastorinDeviceID&, a const VDanteDeviceID& or a const VIP232DeviceID&, followed by
    the record's element where the visitor takes it). A record that does not read is skipped. */
template <typename Visitor>
VKnownDevicesRead vforEachKnownDevice(const juce::XmlElement& root, Visitor&& visitor)
{
    VKnownDevicesRead read;
    const auto note = [&read](const juce::XmlElement& element) {
        ++read.records;
        read.olderForm = read.olderForm || visOlderKnownDeviceRecord(element);
    };
    for (const auto* list : root.getChildWithTagNameIterator("DEVICES"))
    {
        for (const auto* element : list->getChildWithTagNameIterator(VCastorinDeviceID::elementName))
        {
            VCastorinDeviceID record;
            if (record.VloadXML(*element))
            {
                note(*element);
                vhandKnownDevice(visitor, static_cast<const VCastorinDeviceID&>(record), *element);
            }
        }
        for (const auto* element : list->getChildWithTagNameIterator(VDanteDeviceID::elementName))
        {
            VDanteDeviceID record;
            if (record.VloadXML(*element))
            {
                note(*element);
                vhandKnownDevice(visitor, static_cast<const VDanteDeviceID&>(record), *element);
            }
        }
        for (const auto* element : list->getChildWithTagNameIterator(VIP232DeviceID::elementName))
        {
            const juce::ReferenceCountedObjectPtr<VIP232DeviceID> record(new VIP232DeviceID());
            if (record->VloadXML(*element))
            {
                note(*element);
                vhandKnownDevice(visitor, static_cast<const VIP232DeviceID&>(*record), *element);
            }
        }
    }
    return read;
}
