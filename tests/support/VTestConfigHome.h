#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** A private config home for a test: a new empty folder that XDG_CONFIG_HOME names while the object lives, so
    that the settings' data folder (and everything the console keeps there) lands in it and never in the real
    ~/.config. The previous XDG_CONFIG_HOME comes back and the folder is removed with the object.

    Set it up before the settings locate their data folder (VSystemSettings::VinitSettings). When the settings
    located it here and had located one elsewhere before, they locate (and read) that one again as the object
    goes, so that no later write lands in the removed folder. */
class VTestConfigHome
{
public:
    VTestConfigHome();
    ~VTestConfigHome();

    bool isValid() const noexcept { return folder.isDirectory(); }
    const juce::File& getFolder() const noexcept { return folder; }

    /** The data folder the settings use under this config home: "Tenoro" then "Tenoro". */
    juce::File getDataFolder() const { return folder.getChildFile("Tenoro").getChildFile("Tenoro"); }

private:
    juce::File folder;
    std::optional<juce::String> previousValue;
    juce::String previousDataFolder;   // the settings' data folder when the object was made

    JUCE_DECLARE_NON_COPYABLE(VTestConfigHome)
};
