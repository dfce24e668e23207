#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Where the project file commands ask the user for a project file: the native file dialogs in the console,
    a scripted answer in the tests. Both questions start in the user's home folder and show "*.pjxml" files
    only; saving warns before an existing file is replaced. Each returns false when the user cancelled, and
    waits for the user in a modal loop of the message thread. */
class VProjectFileChooser
{
public:
    virtual ~VProjectFileChooser() = default;

    /** Asks for a project file to open. */
    virtual bool VchooseFileToOpen(const juce::String& title, juce::File& chosen) = 0;

    /** Asks for the file to save the project to. */
    virtual bool VchooseFileToSave(const juce::String& title, juce::File& chosen) = 0;

    /** The pattern both questions filter with. */
    static constexpr const char* vprojectFilePattern = "*.pjxml";
    static constexpr const char* vprojectFileExtension = ".pjxml";
};

/** The console's own chooser: juce::FileChooser with the platform's dialogs. */
std::unique_ptr<VProjectFileChooser> vmakeNativeProjectFileChooser();
