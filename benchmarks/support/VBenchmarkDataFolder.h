#pragma once

#include "core/settings/VSystemSettings.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

/** A private config home for the settings' data folder, for the life of the program, as the exports write
    through the data folder: made on first use (vbenchmarkDataFolder), removed at exit. */
struct VBenchmarkDataFolder
{
    VBenchmarkDataFolder()
    {
        ::setenv("XDG_CONFIG_HOME", home.getFullPathName().toRawUTF8(), 1);
        home.createDirectory();
        VSystemSettings::getInstance().VinitDefaults();
        VSystemSettings::getInstance().VinitSettings();
    }
    ~VBenchmarkDataFolder() { home.deleteRecursively(); }

    juce::File home { juce::File::getSpecialLocation(juce::File::tempDirectory)
                          .getChildFile("tenoro-benchmark-home-" + juce::Uuid().toString()) };
};

inline VBenchmarkDataFolder& vbenchmarkDataFolder()
{
    static VBenchmarkDataFolder folder;
    return folder;
}
