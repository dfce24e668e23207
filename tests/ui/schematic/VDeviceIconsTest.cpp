#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VDragableDefinition.h"
#include "devices/VDevicesTestSupport.h"
#include "ui/kit/VSharedGUIResources.h"

#include <gtest/gtest.h>

namespace
{
using VDeviceIconsTest = VProjectDevicesTest;
} // namespace

TEST_F(VDeviceIconsTest, EveryDeviceDefinitionNamesAnEmbeddedIconOfTheIconHeight)
{
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    int32_t named = 0;
    for (const auto library : { 11, 12 })
        for (const auto* definition : definitions.VgetDefinitionList(library))
            if (const auto* dragable = dynamic_cast<const VDragableDefinition*>(definition);
                dragable != nullptr && dragable->VgetImage().startsWith("device_"))
            {
                ++named;
                const auto icon = VSharedGUIResources::VgetResourceImage(dragable->VgetImage());
                ASSERT_TRUE(icon.isValid()) << dragable->VgetImage();
                EXPECT_TRUE(icon.getHeight() == 15 || icon.getHeight() == 20) << dragable->VgetImage();
            }
    EXPECT_GT(named, 100);
}

TEST_F(VDeviceIconsTest, TheConsolesOwnIconsHaveTheirSizes)
{
    const std::tuple<const char*, int, int> sizes[] = {
        { "device_default_png", 150, 15 }, { "device_dante_png", 52, 15 },     { "device_ip232_png", 50, 20 },
        { "device_vorlan_png", 66, 20 },   { "device_ashley_png", 112, 15 },   { "device_bose_png", 100, 15 },
        { "device_powersoft_png", 80, 15 }, { "device_rdl_png", 45, 20 },      { "device_yamaha_png", 63, 15 },
    };
    for (const auto& [name, width, height] : sizes)
    {
        const auto icon = VSharedGUIResources::VgetResourceImage(name);
        ASSERT_TRUE(icon.isValid()) << name;
        EXPECT_EQ(icon.getBounds(), juce::Rectangle<int>(0, 0, width, height)) << name;
    }
    for (const auto* name : { "device_atterotech_png", "device_audiotechnica_png", "device_danley_png",
                              "device_generic_png", "device_lectrosonics_png", "device_mccauley_png", "device_nec_png",
                              "device_rcf_png", "device_stewartaudio_png", "device_tascam_png", "device_tool_png",
                              "device_yorkville_png" })
        EXPECT_EQ(VSharedGUIResources::VgetResourceImage(name).getHeight(), 15) << name;
}
