#include "model/VProjectPassword.h"

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <cstring>

// The time one typed password takes to check against the KEY of a project file: the form new saves write, and
// the dearest stored value a file may ask for (libsodium's hash at the bounds on its costs), and the "$tnr1$" form (PBKDF2-HMAC-SHA256 with 100,000 iterations) that earlier saves wrote and that still opens.

namespace
{
juce::String vlegacyStoredValue(const juce::String& password)
{
    const juce::MemoryBlock salt("0123456789abcdef", 16);
    const auto hash = VProjectPassword::VderiveKey(juce::MemoryBlock(password.toRawUTF8(), password.getNumBytesAsUTF8()),
                                                   salt, 100000);
    return "$tnr1$100000$" + juce::String::toHexString(salt.getData(), 16, 0) + "$"
           + juce::String::toHexString(hash.getData(), static_cast<int>(hash.getSize()), 0);
}

void VCheckOfTheCurrentForm(benchmark::State& state)
{
    VProjectPassword password;
    password.VsetPassword("correct horse");
    for (auto _ : state)
        benchmark::DoNotOptimize(password.VmatchesPassword("wrong horse"));
}

void VCheckAtTheCostBound(benchmark::State& state)
{
    char stored[crypto_pwhash_STRBYTES] {};
    if (sodium_init() < 0
        || crypto_pwhash_str(stored, "correct horse", std::strlen("correct horse"), VProjectPassword::vmaximumPasses,
                             VProjectPassword::vmaximumMemoryKibibytes * 1024)
               != 0)
    {
        state.SkipWithError("no hash");
        return;
    }
    VProjectPassword password;
    password.VloadStoredValue(stored);
    if (password.VgetStoredValue() != juce::String(stored))
        state.SkipWithError("the value at the bounds is not taken as a hash");
    for (auto _ : state)
        benchmark::DoNotOptimize(password.VmatchesPassword("wrong horse"));
}

void VCheckOfTheLegacyForm(benchmark::State& state)
{
    const auto stored = vlegacyStoredValue("correct horse");
    for (auto _ : state)
    {
        // A wrong guess leaves the legacy value as it is, so every round checks the legacy form.
        VProjectPassword password;
        password.VloadStoredValue(stored);
        benchmark::DoNotOptimize(password.VmatchesPassword("wrong horse"));
    }
}

void VHashingANewPassword(benchmark::State& state)
{
    VProjectPassword password;
    for (auto _ : state)
    {
        password.VsetPassword("correct horse");
        benchmark::DoNotOptimize(password.VgetStoredValue());
    }
}
} // namespace

BENCHMARK(VCheckOfTheCurrentForm)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(VCheckAtTheCostBound)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(VCheckOfTheLegacyForm)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(VHashingANewPassword)->Unit(benchmark::kMillisecond)->Iterations(10);
