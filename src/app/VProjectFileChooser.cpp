#include "app/VProjectFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class VNativeProjectFileChooser : public VProjectFileChooser
{
public:
    bool VchooseFileToOpen(const juce::String& title, juce::File& chosen) override
    {
        juce::FileChooser chooser(title, vstartFolder(), vprojectFilePattern);
        if (! chooser.browseForFileToOpen())
            return false;
        chosen = chooser.getResult();
        return chosen != juce::File();
    }

    bool VchooseFileToSave(const juce::String& title, juce::File& chosen) override
    {
        juce::FileChooser chooser(title, vstartFolder(), vprojectFilePattern);
        if (! chooser.browseForFileToSave(true))
            return false;
        chosen = chooser.getResult();
        return chosen != juce::File();
    }

private:
    static juce::File vstartFolder() { return juce::File::getSpecialLocation(juce::File::userHomeDirectory); }
};
} // namespace

std::unique_ptr<VProjectFileChooser> vmakeNativeProjectFileChooser()
{
    return std::make_unique<VNativeProjectFileChooser>();
}
