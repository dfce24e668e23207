// Building and parsing 100,000 generic-protocol messages: each iteration builds the write message of a
// parameter of each of the ten library protocols and reads it back (frame check, checksum, every field into the
// identity's keys and the value), 10,000 messages per protocol with changing values. The counter gives messages
// per second; the per-message cost is its inverse. No network.

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "identities/VDSPGenericParameterID.h"
#include "net/VGenericMessageCodec.h"
#include "net/VNetRegistration.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int messageCount = 100000;

/** The write message of each library protocol with an identity of its parameter; its value range. */
struct VCase
{
    const VGenericMessage* message = nullptr;
    std::unique_ptr<VDSPGenericParameterID> identity;
    int32_t valueLimit = 0;
};

std::vector<VCase> vcases()
{
    auto& manager = VDefinitionLibraryManager::VgetInstance();
    static VObjectFactory factory;
    vregisterNetClasses(factory);
    if (! manager.VloadAllLibraries())
        return {};
    std::vector<VCase> cases;
    for (int32_t id = 2000001; id <= 2000010; ++id)
    {
        const auto* protocol = dynamic_cast<const VGenericProtocolDefinition*>(manager.VgetDefinition(id));
        if (protocol == nullptr)
            return {};
        VCase item;
        item.message = protocol->VgetMessage(1);
        item.identity = std::make_unique<VDSPGenericParameterID>();
        item.identity->VsetIP("192.0.2.11");
        protocol->VinitKeyAttributes(*item.identity);
        protocol->VfillDeviceAttributes(*item.identity);
        // Values every protocol's value field takes: 0 to 99 (the lighting level is two hex digits, the display's
        // three decimal digits).
        item.valueLimit = 100;
        cases.push_back(std::move(item));
    }
    return cases;
}

void BM_BuildAndParseGenericMessages(benchmark::State& state)
{
    const auto cases = vcases();
    if (cases.size() != 10)
    {
        state.SkipWithError("the generic protocol library did not load");
        return;
    }
    VDSPGenericParameterID parsed;
    juce::MemoryBlock frame;
    juce::String fault;
    int64_t checksum = 0;
    for (auto _ : state)
    {
        for (int index = 0; index < messageCount; ++index)
        {
            const auto& item = cases[static_cast<size_t>(index % 10)];
            const auto value = (index / 10) % item.valueLimit;
            if (! VGenericMessageCodec::VbuildFrame(*item.message, *item.identity, nullptr, {}, value, frame, fault))
            {
                state.SkipWithError(fault.toRawUTF8());
                return;
            }
            int32_t readValue = 0;
            bool hasValue = false;
            if (VGenericMessageCodec::VparseFrame(item.message->VgetProtocol(), item.message,
                                                  static_cast<const uint8_t*>(frame.getData()), frame.getSize(),
                                                  item.identity.get(), *item.identity, parsed, readValue, hasValue, fault)
                    == nullptr
                || readValue != value)
            {
                state.SkipWithError(fault.toRawUTF8());
                return;
            }
            checksum += readValue;
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * messageCount);
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
}
} // namespace

BENCHMARK(BM_BuildAndParseGenericMessages)->Unit(benchmark::kMillisecond);
