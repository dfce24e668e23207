#include "core/settings/VSystemSettings.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// libFuzzer target over the reader of Settings.xml: each input becomes the settings file of a private data
// folder, which the settings read as the console's start-up reads it (VloadSettings); what was read is then
// written back, as a save would. Neither may crash, hang or leak, whatever the bytes. A file the settings
// cannot use is renamed aside by the reader; those copies are removed after each input.

namespace
{
juce::File vconfigHome;
juce::File vdataFolder;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The settings find their data folder under XDG_CONFIG_HOME: a fresh folder of this run.
    vconfigHome = juce::File::getSpecialLocation(juce::File::tempDirectory)
                      .getChildFile("tenoro-settings-fuzz-" + juce::Uuid().toString());
    if (! vconfigHome.createDirectory().wasOk()
        || setenv("XDG_CONFIG_HOME", vconfigHome.getFullPathName().toRawUTF8(), 1) != 0)
        std::abort();

    auto& settings = VSystemSettings::getInstance();
    settings.VinitSettings();
    vdataFolder = juce::File(settings.VgetDataFolder());
    if (! vdataFolder.isDirectory())
        std::abort();
    std::atexit([] { vconfigHome.deleteRecursively(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto settingsFile = vdataFolder.getChildFile(VSystemSettings::settingsFileName);
    if (! settingsFile.replaceWithData(data, size) && size != 0)
        std::abort();

    auto& settings = VSystemSettings::getInstance();
    settings.VinitDefaults();
    if (settings.VloadSettings())
    {
        juce::MemoryOutputStream written;
        settings.VwriteXMLAttribute(written);
    }

    for (const auto& kept : vdataFolder.findChildFiles(juce::File::findFiles, false,
                                                       juce::String(VSystemSettings::unreadableSettingsFileName) + "*"))
        kept.deleteFile();
    return 0;
}
