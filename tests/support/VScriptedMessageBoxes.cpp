#include "support/VScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <utility>

VScriptedMessageBoxes::VScriptedMessageBoxes()
    : previous(vsetMessageBoxPresenter(this))
{
}

VScriptedMessageBoxes::~VScriptedMessageBoxes()
{
    vsetMessageBoxPresenter(previous);
}

void VScriptedMessageBoxes::pressButton(const juce::String& caption)
{
    script.push_back({ caption, false, {} });
}

void VScriptedMessageBoxes::typeTextAndPress(const juce::String& text, const juce::String& caption)
{
    script.push_back({ caption, true, text });
}

void VScriptedMessageBoxes::whileNextBoxShown(std::function<void()> step)
{
    duringNextBox = std::move(step);
}

juce::StringArray VScriptedMessageBoxes::getCaptions(const VMessageBoxRequest& request)
{
    juce::StringArray captions;
    for (const auto& button : request.buttons)
        captions.add(button.caption);
    return captions;
}

bool VScriptedMessageBoxes::VpresentModalBox(const VMessageBoxRequest& request, VMessageBoxAnswer& answer)
{
    asked.push_back(request);
    answer = { 0, request.text };
    if (auto step = std::exchange(duringNextBox, nullptr))
        step();
    if (script.empty())
        return true;

    const auto scripted = script.front();
    script.pop_front();

    if (scripted.typesText)
    {
        if (request.hasTextField)
            answer.text = scripted.text;
        else
            ADD_FAILURE() << "Text scripted for a box without a text field: \"" << request.message << "\"";
    }

    for (const auto& button : request.buttons)
    {
        if (button.caption == scripted.caption)
        {
            answer.result = button.result;
            return true;
        }
    }
    ADD_FAILURE() << "Scripted button \"" << scripted.caption << "\" is not on the box \"" << request.message
                  << "\", which has: " << getCaptions(request).joinIntoString(", ");
    return true;
}

bool VScriptedMessageBoxes::VpresentNotice(const VMessageBoxRequest& request)
{
    asked.push_back(request);
    return true;
}
