#include "ui/schematic/VGUIDSPIO.h"

#include "model/VIO.h"

VGUIDSPIO::VGUIDSPIO(VComponent* modelToShow) : VGUIIO(modelToShow) {}

VGUIDSPIO::~VGUIDSPIO() = default;

juce::Colour VGUIDSPIO::VgetStateColour() const
{
    if (VisDropHighlighted())
        return juce::Colour(dropTargetColour);
    if (VisSelected())
        return juce::Colour(selectedColour);
    const auto* point = VgetIOModel();
    return juce::Colour(point != nullptr && point->VisConnected() ? connectedColour : unconnectedColour);
}

void VGUIDSPIO::VpaintKindSymbol(juce::Graphics& g, VPinSymbol inputSymbol)
{
    const auto* point = VgetIOModel();
    if (point == nullptr)
    {
        g.fillAll(juce::Colour(dropTargetColour));
        return;
    }
    const int32_t pointDirection = point->VgetDirection();
    const juce::Path* symbol = nullptr;
    if (pointDirection >= 0 && pointDirection <= 2)
        symbol = VSharedGUIResources::VgetInstance().VgetPinSymbol(
            static_cast<VPinSymbol>(static_cast<int32_t>(inputSymbol) + pointDirection));
    if (symbol == nullptr)
    {
        VGUIIO::paint(g);
        return;
    }
    g.setColour(VgetStateColour());
    g.fillPath(*symbol);
}
