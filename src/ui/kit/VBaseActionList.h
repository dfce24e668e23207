#pragma once

#include "ui/kit/VPropertyInputBox.h"

#include <array>
#include <memory>

/** A row that lists texts, each with a "Delete" button; a press reports the index of its row as a 32-bit
    integer. The list is its own widget. It shows the caller's list, which it does not own: the caller keeps it
    alive while it is set. Only the first 32 rows have a button. Message thread only. */
class VBaseActionList : public VPropertyInputBox, public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int32_t buttonCount = 32;

    VBaseActionList();
    ~VBaseActionList() override;

    void VsetEnabled(bool shouldBeEnabled) override;
    juce::Component* VgetComponent() override { return this; }
    /** Forgets the list: no rows. */
    void VshowMixedValues() override;

    /** The list to show, or null for none; the buttons of its first rows are shown. */
    void VsetItems(const juce::StringArray* newItems);
    int32_t VgetRowCount() const noexcept { return rowCount; }
    juce::TextButton& VgetDeleteButton(int32_t index) { return *deleteButtons[static_cast<size_t>(index)]; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    std::array<std::unique_ptr<juce::TextButton>, buttonCount> deleteButtons;
    const juce::StringArray* items = nullptr;
    int32_t rowCount = 0;
    int32_t deleteWidth = 30;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBaseActionList)
};
