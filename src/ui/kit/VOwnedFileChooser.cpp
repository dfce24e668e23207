#include "ui/kit/VOwnedFileChooser.h"

void vlaunchOwnedFileChooser(juce::Component& owner, std::unique_ptr<juce::FileChooser>& slot,
                             const juce::String& title, const juce::String& pattern, bool saving,
                             std::function<void(const juce::File&)> chosen, const juce::File& startFolder)
{
    if (slot != nullptr)
        return;
    slot = std::make_unique<juce::FileChooser>(title, startFolder, pattern);
    const auto modes = saving ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                    | juce::FileBrowserComponent::warnAboutOverwriting
                              : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    juce::Component::SafePointer<juce::Component> alive(&owner);
    // The slot is the owner's: it is reached only while the owner is there.
    slot->launchAsync(modes, [alive, &slot, chosen = std::move(chosen)](const juce::FileChooser& finished) {
        if (alive == nullptr)
            return;
        const auto file = finished.getResult();
        slot.reset(); // JUCE touches the chooser no more once its callback runs
        if (file != juce::File())
            chosen(file);
    });
}
