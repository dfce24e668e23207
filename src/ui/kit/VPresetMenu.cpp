#include "ui/kit/VPresetMenu.h"

#include "core/text/VLocalisedText.h"
#include "model/VProjectPresetContainer.h"

namespace
{
constexpr int32_t createPresetTextID = 299;
} // namespace

juce::PopupMenu vbuildPresetStoreMenu(const VProjectPresetContainer& presets, int32_t firstPresetItemId,
                                      int32_t createPresetItemId, const std::function<bool(int32_t)>& isStoredIn)
{
    juce::PopupMenu presetMenu;
    const auto names = presets.VgetPresetNameTable();
    bool freeNumber = false;
    for (int32_t number = 0; number < vprojectPresetCount; ++number)
    {
        const auto* name = names[static_cast<size_t>(number)];
        if (name == nullptr || name->isEmpty())
        {
            freeNumber = true;
            continue;
        }
        presetMenu.addItem(firstPresetItemId + number, "(" + juce::String(number + 1) + ") - " + *name, true,
                           isStoredIn(number));
    }
    if (freeNumber)
    {
        presetMenu.addSeparator();
        presetMenu.addItem(createPresetItemId, vgetText(createPresetTextID));
    }
    return presetMenu;
}
