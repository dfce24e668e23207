#pragma once

#include "ui/kit/VSharedGUIResources.h"
#include "ui/schematic/VGUIIO.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <optional>

/** How a kind of system pin draws: the family of pin symbols it fills by direction, or the shared icon it draws
    over a coloured box, and its colours while its point has links and while it has none. */
struct VSystemPinLook
{
    enum class Family
    {
        audio,
        logic,
        control
    };

    /** A kind that fills its family's symbols: blue, or dark grey for the network kinds. */
    static VSystemPinLook Vsymbols(Family family, bool network) noexcept;
    /** A kind that draws this shared icon over a pink box. */
    static VSystemPinLook Vicon(VSharedImageId image) noexcept;

    std::optional<Family> symbols;       // a symbol kind
    std::optional<VSharedImageId> icon;  // an icon kind
    // palette entries, read when the pin paints (the palette is loaded after the kinds' looks are made)
    juce::Colour VSharedPalette::*connected = &VSharedPalette::systemPinConnected;
    juce::Colour VSharedPalette::*unconnected = &VSharedPalette::systemPinUnconnected;
};

/** The pin of a block of the system view. The plain kind is a white box (red while selected); each typed kind
    (audio, logic, control, their network variants, RS232, RS485, potentiometer, Ethernet) passes its look, and
    then fills its family's symbol for the point's direction, or its icon over a box, in a colour that tells
    a drop target, a selected pin, a point with links and one without apart. Everything else is the pin view's.

    Made by the object factory with its block as owner and owned by the block. Message thread only. */
class VGUISystemIO : public VGUIIO
{
public:
    explicit VGUISystemIO(VComponent* modelToShow);
    ~VGUISystemIO() override;

    /** The colour of a typed pin as it is now; the kind's unconnected colour for the plain pin. */
    juce::Colour VgetPinColour() const;

    void paint(juce::Graphics& g) override;

protected:
    /** A typed pin, drawn by its kind's look, which the kind keeps for the program's life (one for all its pins). */
    VGUISystemIO(VComponent* modelToShow, const VSystemPinLook& kindLook);
    VGUISystemIO(VComponent* modelToShow, VSystemPinLook&& kindLook) = delete;

private:
    void vpaintPlain(juce::Graphics& g) const;

    const VSystemPinLook* look = nullptr; // null for the plain pin

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemIO)
};
