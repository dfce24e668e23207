#include "model/VDanteConnectionDetailContainer.h"

#include "core/log/VDebugLog.h"
#include "model/VConnectivityComponent.h"
#include "model/VDanteChannelSource.h"
#include "model/VDanteConnectionSource.h"
#include "model/VIO.h"
#include "model/VLink.h"
#include "model/VSystemDanteConnectionDetailIO.h"

namespace
{
/** What the container reads of a device: its discovered device's Dante tables; nothing without one. */
struct VDanteTables
{
    juce::String name;
    const juce::StringArray* transmitNames = nullptr;
    const juce::StringArray* transmitLabels = nullptr;
    const juce::StringArray* subscriptions = nullptr;
    int32_t receiveCount = 0;  // bounded by the table, the 128 entries and the input points
    int32_t transmitCount = 0; // bounded by the tables, the 128 entries and the output points
};

int32_t vbounded(int32_t count, const juce::StringArray* table, int32_t points)
{
    const int32_t entries = table != nullptr ? table->size() : 0;
    return juce::jmax(0, juce::jmin(count, VDanteConnectionDetailContainer::tableCapacity, entries, points));
}

VDanteTables vtablesOf(const VConnectivityComponent& device)
{
    VDanteTables tables;
    const auto* dante = dynamic_cast<const VDanteChannelSource*>(&device);
    if (dante == nullptr)
        return tables;
    tables.name = dante->VgetDanteDeviceName();
    tables.transmitNames = dante->VgetDanteTransmitChannelNames();
    tables.transmitLabels = dante->VgetDanteTransmitChannelLabels();
    tables.subscriptions = dante->VgetDanteReceiveConnectionNames();
    tables.receiveCount = vbounded(dante->VgetDanteReceiveChannelCount(), tables.subscriptions, device.VgetNumInIO());
    tables.transmitCount = vbounded(juce::jmin(dante->VgetDanteTransmitChannelCount(),
                                               tables.transmitLabels != nullptr ? tables.transmitLabels->size() : 0),
                                    tables.transmitNames, device.VgetNumOutIO());
    return tables;
}

juce::String vsubscription(const VDanteTables& tables, int32_t receiveChannel)
{
    if (tables.subscriptions == nullptr || receiveChannel < 0 || receiveChannel >= tables.subscriptions->size())
        return {};
    return (*tables.subscriptions)[receiveChannel];
}

juce::String vdevicePart(const juce::String& subscription)
{
    return subscription.containsChar('@') ? subscription.fromFirstOccurrenceOf("@", false, false) : juce::String();
}

/** A subscription text split once into its channel and device parts; both empty when it names no channel. */
struct VSubscriptionParts
{
    explicit VSubscriptionParts(const juce::String& subscription)
        : device(vdevicePart(subscription)), channel(subscription.upToFirstOccurrenceOf("@", false, false))
    {
        if (device.isEmpty() || channel.isEmpty())
        {
            device.clear();
            channel.clear();
        }
    }

    bool VnamesDevice(const VDanteTables& tables) const { return device.isNotEmpty() && device == tables.name; }
    /** Whether it names transmit channel t of a device whose name it names. */
    bool VnamesChannel(const VDanteTables& tables, int32_t transmitChannel) const
    {
        return transmitChannel >= 0 && transmitChannel < tables.transmitCount
               && (channel == (*tables.transmitNames)[transmitChannel]
                   || channel == (*tables.transmitLabels)[transmitChannel]);
    }

    juce::String device;
    juce::String channel;
};

/** Calls link(t) for every transmit channel of the device the subscription names (none when it names another
    device); the device's tables are read once, not per channel. */
template <typename Link>
void vforEachNamedTransmitChannel(const juce::String& subscription, const VDanteTables& tables, Link&& link)
{
    if (subscription.isEmpty())
        return;
    const VSubscriptionParts parts(subscription);
    if (! parts.VnamesDevice(tables))
        return;
    for (int32_t t = 0; t < tables.transmitCount; ++t)
        if (parts.VnamesChannel(tables, t))
            link(t);
}
} // namespace

VDanteConnectionDetailContainer::VDanteConnectionDetailContainer() = default;

VDanteConnectionDetailContainer::~VDanteConnectionDetailContainer()
{
    for (auto* device : vdanteDevices())
        dynamic_cast<VDanteConnectionSource*>(device)->VremoveDanteConnectionListener(this);
}

void VDanteConnectionDetailContainer::VobjectInitialize()
{
    VNamedContainer::VobjectInitialize();
    VsetNonEditable(true);
}

VConnectivityComponent* VDanteConnectionDetailContainer::vdetailDeviceOf(VBaseObject* object)
{
    return dynamic_cast<VDanteConnectionSource*>(object) != nullptr ? dynamic_cast<VConnectivityComponent*>(object)
                                                                    : nullptr;
}

juce::Array<VConnectivityComponent*> VDanteConnectionDetailContainer::vdanteDevices() const
{
    juce::Array<VConnectivityComponent*> devices;
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (auto* device = vdetailDeviceOf(child))
            devices.add(device);
    return devices;
}

bool VDanteConnectionDetailContainer::vnamesTransmitChannel(const juce::String& subscription,
                                                            VConnectivityComponent& device, int32_t transmitChannel)
{
    const VSubscriptionParts parts(subscription);
    const auto tables = vtablesOf(device);
    return parts.VnamesDevice(tables) && parts.VnamesChannel(tables, transmitChannel);
}

void VDanteConnectionDetailContainer::vmark(VIO* point)
{
    if (point != nullptr)
        point->VsetModifiedFlag(true);
}

void VDanteConnectionDetailContainer::vlink(VConnectivityComponent& sender, int32_t transmitChannel,
                                            VConnectivityComponent& receiver, int32_t receiveChannel)
{
    auto* output = sender.VgetOutputPoint(transmitChannel);
    auto* input = receiver.VgetInputPoint(receiveChannel);
    if (output == nullptr || input == nullptr || output->VgetOutputLinkToPoint(input) != nullptr)
        return;
    if (output->VcreateNewOutputLink(sender.VgetCompID(), transmitChannel, receiver.VgetCompID(), receiveChannel) == nullptr)
        return;
    vmark(output);
    vmark(input);
}

bool VDanteConnectionDetailContainer::VaddChild(VBaseObject* child)
{
    if (! VNamedContainer::VaddChild(child))
        return false;
    if (auto* device = vdetailDeviceOf(child))
    {
        dynamic_cast<VDanteConnectionSource*>(child)->VaddDanteConnectionListener(this);
        const auto tables = vtablesOf(*device);
        VDEBUG_LOG(debug, "Adding Device :" + tables.name + " numIn:" + juce::String(tables.receiveCount)
                              + " numOut:" + juce::String(tables.transmitCount));
        VreConstructDanteIOConnection(device);
    }
    return true;
}

bool VDanteConnectionDetailContainer::VremoveChild(VBaseObject* child)
{
    if (auto* device = vdetailDeviceOf(child))
    {
        dynamic_cast<VDanteConnectionSource*>(child)->VremoveDanteConnectionListener(this);
        // The links that start or end at its points go first, so that no point of another device keeps a
        // link to a point that is deleted with the device.
        for (auto* other : vdanteDevices())
        {
            if (other == device)
                continue;
            for (auto* sender : { device, other })
            {
                auto* receiver = sender == device ? other : device;
                for (int32_t t = 0; t < sender->VgetNumOutIO(); ++t)
                    if (auto* output = sender->VgetOutputPoint(t))
                        for (int32_t r = 0; r < receiver->VgetNumInIO(); ++r)
                            if (auto* input = receiver->VgetInputPoint(r))
                                while (auto* link = output->VgetOutputLinkToPoint(input))
                                {
                                    output->VdeleteOutputLink(link);
                                    vmark(input);
                                }
            }
        }
    }
    return VNamedContainer::VremoveChild(child);
}

void VDanteConnectionDetailContainer::VreConstructDanteIOConnection(VBaseObject* object)
{
    auto* device = vdetailDeviceOf(object);
    if (device == nullptr)
    {
        VDEBUG_LOG(warning, "VDanteConnectionDetailContainer::VreConstructDanteIOConnection: Invalid object type passed in!");
        return;
    }
    const auto own = vtablesOf(*device);
    for (int32_t r = 0; r < own.receiveCount; ++r)
    {
        const auto subscription = vsubscription(own, r);
        if (subscription.isNotEmpty())
            if (auto* point = vgetDanteInputIO(device, r))
                point->VaddConnectionInfo(subscription);
    }
    for (auto* other : vdanteDevices())
    {
        if (other == device)
            continue;
        const auto theirs = vtablesOf(*other);
        // Their receive channels subscribed to our transmit channels...
        for (int32_t r = 0; r < theirs.receiveCount; ++r)
            vforEachNamedTransmitChannel(vsubscription(theirs, r), own,
                                         [&](int32_t t) { vlink(*device, t, *other, r); });
        // ...and ours subscribed to theirs.
        for (int32_t r = 0; r < own.receiveCount; ++r)
            vforEachNamedTransmitChannel(vsubscription(own, r), theirs,
                                         [&](int32_t t) { vlink(*other, t, *device, r); });
    }
}

void VDanteConnectionDetailContainer::vreConstructDanteInputConnection(VBaseObject* object, int32_t r)
{
    auto* device = vdetailDeviceOf(object);
    if (device == nullptr)
    {
        VDEBUG_LOG(warning, "VDanteConnectionDetailContainer::vreConstructDanteInputConnection: Invalid object type passed in!");
        return;
    }
    if (r < 0 || r >= tableCapacity)
        return;
    auto* detailPoint = vgetDanteInputIO(device, r);
    if (detailPoint != nullptr)
        detailPoint->VclearConnectionInfo();
    const auto own = vtablesOf(*device);
    const auto subscription = r < own.receiveCount ? vsubscription(own, r) : juce::String();
    auto* input = device->VgetInputPoint(r);
    const auto others = vdanteDevices();

    // Every link into the receive channel from another device, as (output point, link).
    auto forEachLinkIn = [&](auto&& visit) {
        if (input == nullptr)
            return;
        for (auto* other : others)
        {
            if (other == device)
                continue;
            const int32_t outputs = juce::jmin(other->VgetNumOutIO(), tableCapacity);
            for (int32_t t = 0; t < outputs; ++t)
                if (auto* output = other->VgetOutputPoint(t))
                    if (auto* link = output->VgetOutputLinkToPoint(input))
                        if (! visit(*other, t, *output, *link))
                            return;
        }
    };

    if (vdevicePart(subscription).isEmpty())
    {
        forEachLinkIn([&](VConnectivityComponent&, int32_t, VIO& output, VLink& link) {
            output.VdeleteOutputLink(&link);
            vmark(&output);
            vmark(input);
            return true;
        });
        return;
    }
    if (input == nullptr)
        return;

    bool kept = false;
    forEachLinkIn([&](VConnectivityComponent& other, int32_t t, VIO& output, VLink& link) {
        if (vnamesTransmitChannel(subscription, other, t))
        {
            kept = true;
            return false;
        }
        output.VdeleteOutputLink(&link);
        vmark(&output);
        vmark(input);
        return true;
    });
    if (detailPoint != nullptr)
        detailPoint->VaddConnectionInfo(subscription);
    if (kept)
        return;
    // A device's subscription to its own transmit channels gets no link: the view never makes one.
    for (auto* other : others)
    {
        if (other == device)
            continue;
        vforEachNamedTransmitChannel(subscription, vtablesOf(*other), [&](int32_t t) { vlink(*other, t, *device, r); });
    }
}

void VDanteConnectionDetailContainer::vreConstructDanteOutputConnection(VBaseObject* object, int32_t t)
{
    auto* device = vdetailDeviceOf(object);
    if (device == nullptr)
    {
        VDEBUG_LOG(warning, "VDanteConnectionDetailContainer::vreConstructDanteOutputConnection: Invalid object type passed in!");
        return;
    }
    if (t < 0 || t >= tableCapacity)
        return;
    const auto own = vtablesOf(*device);
    for (auto* other : vdanteDevices())
    {
        if (other == device)
            continue;
        const auto theirs = vtablesOf(*other);
        for (int32_t r = 0; r < theirs.receiveCount; ++r)
        {
            const VSubscriptionParts parts(vsubscription(theirs, r));
            if (! parts.VnamesDevice(own) || ! parts.VnamesChannel(own, t))
                continue;
            vlink(*device, t, *other, r);
            vmark(other->VgetInputPoint(r));
            vmark(device->VgetOutputPoint(t));
        }
    }
}

VSystemDanteConnectionDetailIO* VDanteConnectionDetailContainer::vgetDanteInputIO(VBaseObject* object, int32_t index) const
{
    if (object == nullptr)
        return nullptr;
    auto* device = vdetailDeviceOf(object);
    if (device == nullptr)
    {
        VDEBUG_LOG(warning, "VDanteConnectionDetailContainer::vgetDanteInputIO: Invalid object type passed in!");
        return nullptr;
    }
    return dynamic_cast<VSystemDanteConnectionDetailIO*>(device->VgetInputPoint(index));
}

void VDanteConnectionDetailContainer::VdanteConnectionInputModifiedHandler(int32_t eventCode, VDanteConnectionSource* source,
                                                                           int32_t channel)
{
    auto* device = dynamic_cast<VBaseObject*>(source);
    if (device == nullptr)
        return;
    switch (eventCode)
    {
        case 3:
        case 6:
            vreConstructDanteInputConnection(device, channel);
            break;
        case 0: case 1: case 2: case 4: case 5:
            break;
        default:
            VDEBUG_LOG(warning, "VDanteConnectionDetailContainer::VdanteConnectionInputModifiedHandler: Invalid event type:"
                                    + juce::String(eventCode));
    }
}

void VDanteConnectionDetailContainer::VdanteConnectionOutputModifiedHandler(int32_t eventCode, VDanteConnectionSource* source,
                                                                            int32_t channel)
{
    auto* device = dynamic_cast<VBaseObject*>(source);
    if (device == nullptr)
        return;
    if (eventCode == 7)
        vreConstructDanteOutputConnection(device, channel);
    else if (eventCode < 8 || eventCode > 15)
        VDEBUG_LOG(warning, "VDanteConnectionDetailContainer::VdanteConnectionOutputModifiedHandler: Invalid event type:"
                                + juce::String(eventCode));
}
