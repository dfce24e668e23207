#include "ui/schematic/VGUISystemIO.h"

#include "model/VIO.h"

namespace
{
constexpr float vpinCorner = 2.0f;
constexpr int32_t vpinWidth = 15;
constexpr int32_t vpinHeight = 10;
constexpr float viconLeft = 2.0f;

VPinSymbol vsymbolFor(VSystemPinLook::Family family, int32_t direction)
{
    const auto first = family == VSystemPinLook::Family::audio   ? VPinSymbol::audioInput
                       : family == VSystemPinLook::Family::logic ? VPinSymbol::logicInput
                                                                 : VPinSymbol::controlInput;
    return static_cast<VPinSymbol>(static_cast<int32_t>(first) + direction);
}
} // namespace

VSystemPinLook VSystemPinLook::Vsymbols(Family family, bool network) noexcept
{
    VSystemPinLook look;
    look.symbols = family;
    if (network)
    {
        look.connected = &VSharedPalette::systemNetworkPinConnected;
        look.unconnected = &VSharedPalette::systemNetworkPinUnconnected;
    }
    return look;
}

VSystemPinLook VSystemPinLook::Vicon(VSharedImageId image) noexcept
{
    VSystemPinLook look;
    look.icon = image;
    look.connected = &VSharedPalette::systemIconPinConnected;
    look.unconnected = &VSharedPalette::systemIconPinUnconnected;
    return look;
}

VGUISystemIO::VGUISystemIO(VComponent* modelToShow)
    : VGUIIO(modelToShow)
{
    VsetSize(vpinWidth, vpinHeight);
}

VGUISystemIO::VGUISystemIO(VComponent* modelToShow, const VSystemPinLook& kindLook)
    : VGUIIO(modelToShow), look(&kindLook)
{
    VsetSize(vpinWidth, vpinHeight);
}

VGUISystemIO::~VGUISystemIO() = default;

juce::Colour VGUISystemIO::VgetPinColour() const
{
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    if (look == nullptr)
        return palette.systemPinUnconnected;
    if (VisDropHighlighted())
        return palette.systemPinDropTarget;
    if (VisSelected())
        return palette.systemPinSelected;
    const auto* point = VgetIOModel();
    return point != nullptr && point->VisConnected() ? palette.*(look->connected) : palette.*(look->unconnected);
}

void VGUISystemIO::vpaintPlain(juce::Graphics& g) const
{
    g.setColour(juce::Colour(VisSelected() ? 0xFFFF0000 : 0xFFFFFFFF));
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(VgetWidth()), static_cast<float>(VgetHeight()),
                           vpinCorner);
}

void VGUISystemIO::paint(juce::Graphics& g)
{
    const auto* point = VgetIOModel();
    if (look == nullptr)
    {
        vpaintPlain(g);
        return;
    }

    const auto& resources = VSharedGUIResources::VgetInstance();
    if (look->symbols.has_value())
    {
        const auto pointDirection = point != nullptr ? point->VgetDirection() : -1;
        const auto* symbol = pointDirection >= 0 && pointDirection <= 2
                                 ? resources.VgetPinSymbol(vsymbolFor(*look->symbols, pointDirection))
                                 : nullptr;
        if (point == nullptr || symbol == nullptr)
        {
            vpaintPlain(g);
            return;
        }
        g.setColour(VgetPinColour());
        g.fillPath(*symbol);
        return;
    }

    // An icon kind: the coloured box only for a real point, the icon over it in every case.
    if (point != nullptr)
    {
        g.setColour(VgetPinColour());
        g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(VgetWidth()), static_cast<float>(VgetHeight()),
                               vpinCorner);
    }
    if (look->icon.has_value())
    {
        const auto& iconImage = resources.VgetImage(*look->icon);
        if (iconImage.image.isValid())
            g.drawImageAt(iconImage.image, static_cast<int>(viconLeft), 0);
    }
}
