#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Runs a fuzz target once on each input that once failed, without libFuzzer: built with the console's own
// compiler and linked with one target's source, so that the ordinary test run replays the regressions
// (tests/fuzz/regressions) on every build. The arguments are files or folders of files; a crash or a hang
// fails the test (the test's timeout catches a hang).
//
//   tenoro_<target>_replay <file or folder>...

// Optional, as for libFuzzer: a target without its own initialisation leaves it out.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);

    juce::Array<juce::File> inputs;
    for (int index = 1; index < argc; ++index)
    {
        const auto path = juce::File::getCurrentWorkingDirectory().getChildFile(juce::CharPointer_UTF8(argv[index]));
        if (path.isDirectory())
            inputs.addArray(path.findChildFiles(juce::File::findFiles, false));
        else
            inputs.add(path);
    }
    inputs.sort();

    int replayed = 0;
    for (const auto& input : inputs)
    {
        juce::MemoryBlock bytes;
        if (! input.loadFileAsData(bytes))
        {
            std::fprintf(stderr, "cannot read %s\n", input.getFullPathName().toRawUTF8());
            return 1;
        }
        std::printf("%s (%zu bytes)\n", input.getFileName().toRawUTF8(), bytes.getSize());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize());
        ++replayed;
    }
    std::printf("replayed %d inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
