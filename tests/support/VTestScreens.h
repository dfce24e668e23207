#pragma once

#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// What the screen tests share: screenshots written where they are looked at, the interface language of a
// screenshot, the open popup menu and the pointer put back after a gesture test.

/** Writes the image as build/screenshots/<name>; false when it could not. */
inline bool vsavePng(const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::File(TENORO_BINARY_DIR).getChildFile("screenshots");
    if (! folder.createDirectory())
        return false;
    const auto file = folder.getChildFile(name);
    file.deleteFile();
    juce::FileOutputStream stream(file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream(image, stream);
}

/** The top-level window of an open popup menu; null when none is showing. */
inline juce::Component* vopenMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int index = 0; index < desktop.getNumComponents(); ++index)
        if (auto* component = desktop.getComponent(index);
            component != nullptr && component->isShowing() && component->getName() == "menu")
            return component;
    return nullptr;
}

/** Puts the pointer back where a gesture test found it, so that the tests after it see the screen as before. */
class VScopedPointer
{
public:
    VScopedPointer() : start(juce::Desktop::getMousePosition()) {}
    ~VScopedPointer() { vrunXdotool({ "mousemove", juce::String(start.x), juce::String(start.y), "sleep", "0.1" }); }

private:
    const juce::Point<int> start;
};

/** The interface language of a screenshot and the look-and-feel that picks its font; English again afterwards. */
class VScopedLanguage
{
public:
    explicit VScopedLanguage(int32_t language)
    {
        VSystemSettings::getInstance().VsetLanguage(language);
        vsetTextLanguage(language);
        vsetMessageLanguage(language);
        VLookAndFeel::VinstallDefault();
    }
    ~VScopedLanguage()
    {
        VLookAndFeel::VremoveDefault();
        VSystemSettings::getInstance().VsetLanguage(0);
        vsetTextLanguage(0);
        vsetMessageLanguage(0);
    }
};
