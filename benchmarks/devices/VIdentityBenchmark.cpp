#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPGenericParameterID.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

// The two hot paths of the parameter identities while a project is ONLINE:
// - a 3rd-party round: the proxy builds a write command for a value (value coded, checksum applied) and the
//   service checks a reply and takes its value out of it; 1,000,000 rounds per run;
// - a generic key: the protocol service rebuilds the 64-bit key of a temporary identity for every reply it
//   matches (MD5 of the key list, hashed); 100,000 keys per run.
// Each reports the time of one operation (per_round, per_key).

namespace
{
constexpr int64_t v3rdPartyRounds = 1000000;
constexpr int64_t vgenericKeys = 100000;

void vconfigureAmplifier(VDSP3rdPartyParameterID& identity)
{
    bool changed = false;
    identity.VsetIP("192.168.0.40");
    identity.VsetPort(5000);
    identity.VsetReadEnabled(true, changed);
    identity.VsetStringFormat(VDSP3rdPartyParameterID::hexBlank, changed);
    identity.VsetStartType(1, changed);
    identity.VsetCustomStartByte(0x02, changed);
    identity.VsetEndType(VDSP3rdPartyParameterID::endCR, changed);
    identity.VsetChecksumKind(VDSP3rdPartyParameterID::sumFromFirstByte, changed);
    identity.VsetChecksumStart(7, changed);
    identity.VsetChecksumLength(1, changed);
    identity.VsetWriteText("10 20 00 00 00 00", changed);
    identity.VsetReadText("11 20 00 00 00 00", changed);
    identity.VsetReplyText("12 20 00 00 00 00", changed);
    identity.VsetValueFormat(VDSP3rdPartyParameterID::int32Value, changed);
    identity.VsetWriteValueStart(3, changed);
    identity.VsetReplyValueStart(3, changed);
}

void B3rdPartyBuildAndCheck(benchmark::State& state)
{
    VDSP3rdPartyParameterID identity;
    vconfigureAmplifier(identity);
    juce::MemoryBlock command;
    juce::String fault;
    int32_t taken = 0;
    for (auto _ : state)
    {
        for (int64_t round = 0; round < v3rdPartyRounds; ++round)
        {
            const auto value = static_cast<int32_t>(round);
            identity.VbuildWriteCommand(command, value, fault);
            // The device answers with the reply form of the same bytes.
            static_cast<uint8_t*>(command.getData())[1] = 0x12;
            auto* bytes = static_cast<uint8_t*>(command.getData());
            bytes[6] = static_cast<uint8_t>(bytes[6] + 2);
            if (! identity.VcheckReplyAndGetValue(command.getData(), command.getSize(), taken) || taken != value)
                std::abort();
        }
    }
    state.counters["per_round"] = benchmark::Counter(
        static_cast<double>(state.iterations() * v3rdPartyRounds), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(B3rdPartyBuildAndCheck)->Unit(benchmark::kMillisecond);

void BGenericKeyComputation(benchmark::State& state)
{
    VDSPGenericParameterID identity;
    identity.VsetIP("192.168.0.41");
    identity.VaddKeyAttrUInt16(1);
    identity.VaddKeyAttrUInt8(0);
    identity.VaddKeyAttrString("MASTER");
    int64_t checksum = 0;
    for (auto _ : state)
    {
        for (int64_t key = 0; key < vgenericKeys; ++key)
        {
            identity.VsetKeyAttrUInt8(1, static_cast<uint8_t>(key));
            checksum += identity.VcomputeKey64();
        }
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(state.iterations() * vgenericKeys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BGenericKeyComputation)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
