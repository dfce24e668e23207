#include "ui/schematic/VGUIDSPLink.h"

VGUIDSPLink::VGUIDSPLink(VComponent* modelToShow) : VGUIDSPLink(modelToShow, false) {}

VGUIDSPLink::VGUIDSPLink(VComponent* modelToShow, bool kindStroke) : VGUILink(modelToShow), strokeOfKind(kindStroke)
{
    if (strokeOfKind)
        VsetKindStroke(juce::Colour(normalColour), normalThickness);
}

VGUIDSPLink::~VGUIDSPLink() = default;

void VGUIDSPLink::VobjectInitialize()
{
    VGUILink::VobjectInitialize();
    // The wire's initialisation starts every wire black; a kind keeps its own colour.
    if (strokeOfKind)
        VsetKindStroke(juce::Colour(normalColour), normalThickness);
}

void VGUIDSPLink::VselectAsKind(bool shouldBeSelected)
{
    const bool changed = shouldBeSelected != VisSelected();
    VGUILink::VsetSelected(shouldBeSelected);
    if (! changed)
        return;
    if (VisWholeSelected())
        VsetKindStroke(juce::Colour(wholeSelectedColour), emphasisedThickness);
    else
        VsetKindStroke(juce::Colour(normalColour), normalThickness);
}

void VGUIDSPLink::VhighlightAsKind(bool on)
{
    VGUILink::VsetHighlighted(on);
    VsetKindStroke(juce::Colour(on ? highlightedColour : normalColour), on ? emphasisedThickness : normalThickness);
}

void VGUIDSPLink::VsetKindStroke(juce::Colour colour, float thickness)
{
    // The thickness is kept when it is the same, so a colour change alone leaves the wire's box as it is.
    VsetStroke(colour, thickness == VgetStrokeThickness() ? VgetStrokeThickness() : thickness);
}
