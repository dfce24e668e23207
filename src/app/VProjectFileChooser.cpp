#include "app/VProjectFileChooser.h"

#include "ui/kit/VOwnedFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class VNativeProjectFileChooser : public VProjectFileChooser
{
public:
    bool VchooseFileToOpen(const juce::String& title, juce::File& chosen) override
    {
        juce::FileChooser chooser(title, vstartFolder(), vprojectFilePattern);
        vkeepAboveOwnerOnceShown();
        if (! chooser.browseForFileToOpen())
            return false;
        chosen = chooser.getResult();
        return chosen != juce::File();
    }

    bool VchooseFileToSave(const juce::String& title, juce::File& chosen) override
    {
        juce::FileChooser chooser(title, vstartFolder(), vprojectFilePattern);
        vkeepAboveOwnerOnceShown();
        if (! chooser.browseForFileToSave(true))
            return false;
        chosen = chooser.getResult();
        return chosen != juce::File();
    }

private:
    static juce::File vstartFolder() { return juce::File::getSpecialLocation(juce::File::userHomeDirectory); }
    /** The chooser's modal loop shows its window before it takes the first message: this one ties the window to
        the window it was opened over. */
    static void vkeepAboveOwnerOnceShown() { juce::MessageManager::callAsync([] { vkeepChooserWindowAboveOwner(); }); }
};
} // namespace

std::unique_ptr<VProjectFileChooser> vmakeNativeProjectFileChooser()
{
    return std::make_unique<VNativeProjectFileChooser>();
}
