#include "support/VTestConfigHome.h"

#include "core/settings/VSystemSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

// A private config home for one test inside a program that has one of its own: when it goes, the settings name
// the program's data folder again, not the removed one.
TEST(VTestConfigHome, TheSettingsLocateTheOuterDataFolderAgainWhenAnInnerHomeGoes)
{
    auto& settings = VSystemSettings::getInstance();
    VTestConfigHome outer;
    ASSERT_TRUE(outer.isValid());
    settings.VinitSettings();
    ASSERT_EQ(juce::File(settings.VgetDataFolder()), outer.getDataFolder());

    juce::File innerData;
    {
        VTestConfigHome inner;
        ASSERT_TRUE(inner.isValid());
        settings.VinitSettings();
        innerData = inner.getDataFolder();
        ASSERT_EQ(juce::File(settings.VgetDataFolder()), innerData);
        EXPECT_TRUE(innerData.isDirectory());
    }
    EXPECT_EQ(juce::String(std::getenv("XDG_CONFIG_HOME")), outer.getFolder().getFullPathName());
    EXPECT_FALSE(innerData.exists());
    EXPECT_EQ(juce::File(settings.VgetDataFolder()), outer.getDataFolder());
    EXPECT_EQ(settings.VgetDataFile("Devices.xml").getParentDirectory(), outer.getDataFolder());

    // A home that the settings never located stays out of their way.
    {
        VTestConfigHome unused;
        ASSERT_TRUE(unused.isValid());
    }
    EXPECT_EQ(juce::File(settings.VgetDataFolder()), outer.getDataFolder());
}
