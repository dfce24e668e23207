#include "ui/schematic/VGUIDSPLink.h"

VGUIDSPLink::VGUIDSPLink(VComponent* modelToShow) : VGUIDSPLink(modelToShow, false) {}

VGUIDSPLink::VGUIDSPLink(VComponent* modelToShow, bool kindStroke) : VGUILink(modelToShow), strokeOfKind(kindStroke)
{
    if (strokeOfKind)
        VsetStroke(juce::Colour(normalColour), normalThickness);
}

VGUIDSPLink::~VGUIDSPLink() = default;

void VGUIDSPLink::VobjectInitialize()
{
    VGUILink::VobjectInitialize();
    // The wire's initialisation starts every wire black; a kind keeps its own colour.
    if (strokeOfKind)
        VsetStroke(juce::Colour(normalColour), normalThickness);
}

void VGUIDSPLink::VsetSelected(bool shouldBeSelected)
{
    const bool changed = shouldBeSelected != VisSelected();
    VGUILink::VsetSelected(shouldBeSelected);
    if (! changed || ! strokeOfKind)
        return;
    if (VisWholeSelected())
        VsetStroke(juce::Colour(wholeSelectedColour), emphasisedThickness);
    else
        VsetStroke(juce::Colour(normalColour), normalThickness);
}

void VGUIDSPLink::VsetHighlighted(bool on)
{
    VGUILink::VsetHighlighted(on);
    if (strokeOfKind)
        VsetStroke(juce::Colour(on ? highlightedColour : normalColour), on ? emphasisedThickness : normalThickness);
}
