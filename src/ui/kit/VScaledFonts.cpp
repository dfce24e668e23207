#include "ui/kit/VScaledFonts.h"

#include "ui/kit/VLookAndFeel.h"

namespace
{
const juce::Identifier vbaseHeightProperty { "scaledFontBaseHeight" };
const juce::Identifier vstyleProperty { "scaledFontStyle" };
const juce::Identifier vmaximumHeightProperty { "scaledFontMaximumHeight" };

juce::Font vscaledFont(const juce::NamedValueSet& properties)
{
    auto height = static_cast<float>(properties[vbaseHeightProperty]) * VLookAndFeel::VgetFontScale();
    const auto maximum = static_cast<float>(properties[vmaximumHeightProperty]);
    if (maximum > 0.0f)
        height = juce::jmin(height, maximum);
    return juce::Font(height, static_cast<int>(properties[vstyleProperty]));
}

void vkeep(juce::Component& component, float baseHeight, int styleFlags, float maximumHeight)
{
    auto& properties = component.getProperties();
    properties.set(vbaseHeightProperty, baseHeight);
    properties.set(vstyleProperty, styleFlags);
    properties.set(vmaximumHeightProperty, maximumHeight);
}

void vapply(juce::Component& component)
{
    const auto& properties = component.getProperties();
    if (! properties.contains(vbaseHeightProperty))
        return;
    const auto font = vscaledFont(properties);
    if (auto* label = dynamic_cast<juce::Label*>(&component))
        label->setFont(font);
    else if (auto* editor = dynamic_cast<juce::TextEditor*>(&component))
        editor->applyFontToAllText(font, true);
}
} // namespace

void vsetScaledFont(juce::Label& label, float baseHeight, int styleFlags, float maximumHeight)
{
    vkeep(label, baseHeight, styleFlags, maximumHeight);
    vapply(label);
}

void vsetScaledFont(juce::TextEditor& editor, float baseHeight, int styleFlags, float maximumHeight)
{
    vkeep(editor, baseHeight, styleFlags, maximumHeight);
    vapply(editor);
}

void vrescaleFonts(juce::Component& root)
{
    vapply(root);
    for (auto* child : root.getChildren())
        vrescaleFonts(*child);
}
