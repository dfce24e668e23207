#include "ui/kit/VOwnedFileChooser.h"

#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "ui/kit/VModalWindowKeeper.h"

namespace
{
constexpr int32_t vreplaceQuestionID = 199; // "\n\nDo you want to replace it?"
constexpr int32_t vfilesExistID = 208;      // "The following files already exists in the directory\n\n"

/** Keeps one chooser window above its owner for as long as the window is shown; it goes with the window. */
class VChooserWindowHold : private juce::ComponentListener
{
public:
    explicit VChooserWindowHold(juce::FileChooserDialogBox& box)
        : window(box), keeper(box, [&box] { box.exitModalState(0); })
    {
        window.addComponentListener(this);
    }
    ~VChooserWindowHold() override { window.removeComponentListener(this); }

private:
    void componentVisibilityChanged(juce::Component& component) override
    {
        if (! component.isVisible())
            delete this;
    }
    void componentBeingDeleted(juce::Component&) override { delete this; }

    juce::Component& window;
    VModalWindowKeeper keeper;
};

const juce::Identifier vheldProperty { "chooserWindowHeld" };
} // namespace

void vlaunchFileChooserAboveOwner(juce::FileChooser& chooser, int modes,
                                  std::function<void(const juce::FileChooser&)> finished)
{
    chooser.launchAsync(modes, std::move(finished));
    vkeepChooserWindowAboveOwner();
}

void vkeepChooserWindowAboveOwner()
{
    auto* box = dynamic_cast<juce::FileChooserDialogBox*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
    if (box == nullptr || ! box->isOnDesktop() || box->getProperties().contains(vheldProperty))
        return;
    box->getProperties().set(vheldProperty, true);
    new VChooserWindowHold(*box); // deletes itself when the window is hidden or deleted
}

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
    vlaunchFileChooserAboveOwner(*slot, modes, [alive, &slot, saving, pattern, chosen = std::move(chosen)](
                                                   const juce::FileChooser& finished) {
        if (alive == nullptr)
            return;
        auto file = finished.getResult();
        slot.reset(); // JUCE touches the chooser no more once its callback runs
        if (saving && file != juce::File())
            file = vcompleteSavedFile(file, pattern);
        if (file != juce::File() && alive != nullptr)
            chosen(file);
    });
}

juce::File vcompleteSavedFile(const juce::File& typed, const juce::String& pattern)
{
    const auto kinds = pattern.trim();
    if (! kinds.startsWith("*.") || kinds.containsAnyOf(";,| ") || kinds.lastIndexOfChar('*') != 0)
        return typed;
    const auto extension = kinds.substring(2);
    if (extension.isEmpty() || typed.hasFileExtension(extension))
        return typed;
    const juce::File completed(typed.getFullPathName() + "." + extension);
    return vconfirmReplacingFiles(completed.getParentDirectory(), { completed.getFileName() }) ? completed : juce::File();
}

bool vconfirmReplacingFiles(const juce::File& folder, const juce::StringArray& fileNames)
{
    juce::StringArray existing;
    for (const auto& fileName : fileNames)
        if (folder.getChildFile(fileName).exists())
            existing.add(fileName);
    if (existing.isEmpty())
        return true;
    return vshowYesNoBox(vgetMessage(vfilesExistID) + vquotedFileList(existing) + vgetMessage(vreplaceQuestionID));
}

juce::String vquotedFileList(const juce::StringArray& names)
{
    juce::String list;
    for (const auto& name : names)
        list << "\"" << name << "\"\n";
    return list;
}
