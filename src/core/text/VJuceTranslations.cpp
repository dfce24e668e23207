#include "core/text/VJuceTranslations.h"

#include "core/text/VLocalisedText.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace
{
juce::String vquoted(const juce::String& text)
{
    return "\"" + text.replace("\"", "\\\"").replace("\n", "\\n") + "\"";
}
} // namespace

void vinstallJuceTranslations()
{
    // JUCE reads its mappings from lines of "original" = "translated".
    juce::String mappings;
    bool translated = false;
    for (const auto& text : vjuceTexts)
    {
        const juce::String original(text.juceText.data(), text.juceText.size());
        const auto& shown = vgetText(text.textId);
        if (shown.isEmpty() || shown == original)
            continue;
        mappings << vquoted(original) << " = " << vquoted(shown) << "\n";
        translated = true;
    }
    if (! translated)
    {
        juce::LocalisedStrings::setCurrentMappings(nullptr);
        return;
    }
    juce::LocalisedStrings::setCurrentMappings(new juce::LocalisedStrings(mappings, false));
    // JUCE keeps the mappings in a static that outlives its leak counter of them: they go at exit before the
    // counter does (registered after the first mappings made the counter), so no leak is reported.
    static const bool releasedAtExit = std::atexit([] { juce::LocalisedStrings::setCurrentMappings(nullptr); }) == 0;
    juce::ignoreUnused(releasedAtExit);
}
