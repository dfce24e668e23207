#include "VTestConfigHome.h"

#include "core/settings/VSystemSettings.h"

#include <cstdlib>

VTestConfigHome::VTestConfigHome() : previousDataFolder(VSystemSettings::getInstance().VgetDataFolder())
{
    if (const char* value = std::getenv("XDG_CONFIG_HOME"))
        previousValue = juce::String::fromUTF8(value);
    // A unique name: test programs run side by side.
    folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                 .getChildFile("TenoroConfigHome_" + juce::Uuid().toString());
    if (folder.createDirectory().wasOk())
        setenv("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
}

VTestConfigHome::~VTestConfigHome()
{
    if (previousValue)
        setenv("XDG_CONFIG_HOME", previousValue->toRawUTF8(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // Settings that live on after this home would otherwise keep naming its folder once it is removed.
    auto& settings = VSystemSettings::getInstance();
    const juce::File dataFolder(settings.VgetDataFolder());
    if (previousDataFolder.isNotEmpty() && previousDataFolder != settings.VgetDataFolder()
        && dataFolder.isAChildOf(folder))
        settings.VinitSettings();
    folder.deleteRecursively();
}
