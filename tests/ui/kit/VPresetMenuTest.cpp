#include "ui/kit/VPresetMenu.h"

#include "core/object/VObjectFactory.h"
#include "model/VModelRegistration.h"
#include "model/VProjectPresetContainer.h"

#include <gtest/gtest.h>

#include <vector>

// The submenu through which views store what they show in a project preset.

namespace
{
std::vector<int> vitemIds(const juce::PopupMenu& menu)
{
    std::vector<int> ids;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (! it.getItem().isSeparator)
            ids.push_back(it.getItem().itemID);
    return ids;
}
} // namespace

TEST(VPresetMenu, NamedPresetsAreListedAndAFreeNumberOffersANewOne)
{
    vregisterModelClasses(VObjectFactory::VgetInstance()); // the list makes its presets through the factory
    const struct
    {
        int32_t named; // presets 0 to named - 1
        size_t items;
        bool createOffered;
    } cases[] = { { 0, 1, true }, { 3, 4, true }, { 70, 70, false } };
    for (const auto& c : cases)
    {
        VProjectPresetContainer presets;
        presets.VobjectInitialize();
        for (int32_t number = 0; number < c.named; ++number)
            ASSERT_TRUE(presets.VaddProjectPresetData(static_cast<uint16_t>(number), "P" + juce::String(number), false));
        const auto menu = vbuildPresetStoreMenu(presets, 200, 271, [](int32_t number) { return number == 1; });
        const auto ids = vitemIds(menu);
        ASSERT_EQ(ids.size(), c.items) << c.named;
        EXPECT_EQ(! ids.empty() && ids.back() == 271, c.createOffered) << c.named;
        if (c.named > 0)
        {
            EXPECT_EQ(ids.front(), 200);
        }
    }
    VProjectPresetContainer presets;
    presets.VobjectInitialize();
    presets.VaddProjectPresetData(1, "Evening", false);
    const auto menu = vbuildPresetStoreMenu(presets, 200, 271, [](int32_t number) { return number == 1; });
    juce::PopupMenu::MenuItemIterator it(menu);
    ASSERT_TRUE(it.next());
    EXPECT_EQ(it.getItem().text, "(2) - Evening");
    EXPECT_TRUE(it.getItem().isTicked);
}
