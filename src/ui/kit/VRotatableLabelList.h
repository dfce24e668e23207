#pragma once

#include "ui/kit/VRotatableLabel.h"

/** A column of names, one per row of the item size (the channel names of a device in the routing grid),
    turned like its base when an orientation is set. A row shows its alternative name where one is set and not
    empty. The name arrays belong to the caller, who keeps them alive while they are set. Message thread only. */
class VRotatableLabelList : public VRotatableLabel
{
public:
    VRotatableLabelList(juce::Colour backgroundColour, juce::Colour textColour);
    ~VRotatableLabelList() override;

    /** The names to show, count of them; null or a count of 0 shows nothing. */
    void VsetNames(const juce::String* newNames, int32_t count);
    /** Taken only when the count equals the number of names set. */
    void VsetAlternativeNames(const juce::String* newAlternativeNames, int32_t count);

    int32_t VgetNameCount() const noexcept { return nameCount; }
    /** What row i shows. */
    juce::String VgetShownName(int32_t row) const;

    void paint(juce::Graphics& g) override;

private:
    int32_t nameCount = 0;
    const juce::String* names = nullptr;
    const juce::String* alternativeNames = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VRotatableLabelList)
};
