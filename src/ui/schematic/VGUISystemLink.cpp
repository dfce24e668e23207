#include "ui/schematic/VGUISystemLink.h"

#include "model/VSystemLink.h"
#include "ui/kit/VEditingDisplay.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VSharedGUIResources.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr int32_t vlabelHeight = 8;
constexpr int32_t vlabelGap = 3;
constexpr int32_t vlabelLeftBorder = 4;
constexpr int32_t vlabelRightSlack = 4;
// Labels of neighbouring pins stand 10 px apart: the font follows the user's size between the label font's
// height at the normal size (below it a Chinese text is no longer legible) and that pitch, and the label is as
// high as its font, so that no glyph is cut and no two labels overlap.
constexpr float vlabelLeastFont = 9.0f;
constexpr float vlabelPitch = 10.0f;

const juce::Font& vlabelFont()
{
    return VSharedGUIResources::VgetInstance().VgetPlainFont(std::clamp(VFontHeight9(), vlabelLeastFont, vlabelPitch));
}

int32_t vlabelHeightFor(const juce::Font& font)
{
    return std::max(vlabelHeight, static_cast<int32_t>(std::ceil(font.getHeight())));
}
const juce::Colour vlabelBackground { 0xFFFFFF00 };
const juce::Colour vmarkedColour { 0xFFFF0000 };
constexpr float vthickStroke = 4.0f;
constexpr float vthinStroke = 1.0f;
} // namespace

VGUISystemLink::VGUISystemLink(VComponent* modelToShow)
    : VGUILink(modelToShow)
{
}

VGUISystemLink::VGUISystemLink(VComponent* modelToShow, juce::Colour VSharedPalette::*colour)
    : VGUILink(modelToShow), kindColour(colour)
{
    vapplyKindStroke();
}

VGUISystemLink::~VGUISystemLink()
{
    vdeleteCableLabel();
}

void VGUISystemLink::VobjectInitialize()
{
    VGUILink::VobjectInitialize();
    vapplyKindStroke();
}

juce::Colour VGUISystemLink::vkindColour() const
{
    return VSharedGUIResources::VgetInstance().VgetPalette().*kindColour;
}

void VGUISystemLink::vapplyKindStroke()
{
    if (kindColour != nullptr)
        VsetStroke(vkindColour(), vthinStroke);
}

juce::String VGUISystemLink::VmakeCableLabelText(const juce::String& cableType, const juce::String& cable)
{
    if (cable.isEmpty())
        return cableType;
    // Put together once and copied in one piece: a site's open makes one for every wire, and joining JUCE
    // texts would make a new text at every step.
    std::string text;
    text.reserve(cableType.getNumBytesAsUTF8() + 4 + cable.getNumBytesAsUTF8());
    if (cableType.isNotEmpty())
        text.append(cableType.toRawUTF8()).append(" ");
    text.append("ID:").append(cable.toRawUTF8());
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

void VGUISystemLink::VshowInDisplay()
{
    // The label is made or updated by the path's rebuild at the end of the showing.
    VGUILink::VshowInDisplay();
    // Wires shown after this label was made lie above it; a showing brings it over them once (not on every
    // path rebuild, which a move runs for each wire at each step).
    if (cableLabel != nullptr && cableLabel->getParentComponent() != nullptr)
        cableLabel->toFront(false);
}

void VGUISystemLink::VobtainDataFromModel()
{
    VGUILink::VobtainDataFromModel();
    if (const auto* cable = dynamic_cast<const VSystemLink*>(VgetDataModel()))
        cableLabelText = VmakeCableLabelText(cable->VgetCableType(), cable->VgetCable());
}

void VGUISystemLink::VrebuildPath()
{
    VGUILink::VrebuildPath();
    vupdateCableLabel();
}

void VGUISystemLink::VsetSelected(bool select)
{
    const bool changed = select != VisSelected();
    VGUILink::VsetSelected(select);
    if (! changed || kindColour == nullptr)
        return;
    if (VisWholeSelected())
        VsetStroke(VSharedGUIResources::VgetInstance().VgetPalette().systemWireSelected, vthickStroke);
    else
        VsetStroke(vkindColour(), vthinStroke);
}

void VGUISystemLink::VsetHighlighted(bool on)
{
    VGUILink::VsetHighlighted(on);
    if (kindColour != nullptr)
        VsetStroke(on ? vmarkedColour : vkindColour(), on ? vthickStroke : vthinStroke);
}

void VGUISystemLink::vdeleteCableLabel()
{
    if (cableLabel == nullptr)
        return;
    if (auto* parent = cableLabel->getParentComponent())
        parent->removeChildComponent(cableLabel.get());
    cableLabel.reset();
}

void VGUISystemLink::vupdateCableLabel()
{
    auto* display = vgetEditor();
    if (display == nullptr)
        return;
    juce::Component* editor = &display->VgetEditingComponent();
    if (cableLabelText.isEmpty())
    {
        vdeleteCableLabel();
        return;
    }
    // A wire the editor does not show yet gets its label when it is shown: a rebuild takes its wires in after
    // all of its blocks and then shows them, each label going above all the wires at no cost.
    if (getParentComponent() != editor)
        return;

    if (cableLabel == nullptr)
    {
        cableLabel = std::make_unique<VCableLabel>(vlabelBackground, vlabelFont(), vlabelLeftBorder);
        // Over the wires, so that a wire that crosses it (or its own thick selected stroke) leaves the text
        // readable.
        cableLabel->setAlwaysOnTop(true);
    }
    if (cableLabel->VgetText() != cableLabelText)
    {
        cableLabel->VsetText(cableLabelText);
        // Three pixels a byte is room enough for wide scripts; a Latin text needs what its glyphs take.
        const auto byByteCount = 3 * static_cast<int32_t>(cableLabelText.getNumBytesAsUTF8()) + 8;
        const auto byGlyphs = static_cast<int32_t>(std::ceil(cableLabel->VgetFont().getStringWidthFloat(cableLabelText)))
                              + vlabelLeftBorder + vlabelRightSlack;
        cableLabel->setSize(std::max(byByteCount, byGlyphs), vlabelHeightFor(cableLabel->VgetFont()));
    }
    if (cableLabel->getParentComponent() != editor)
    {
        cableLabel->setVisible(true);
        editor->addChildComponent(cableLabel.get());
    }

    const auto& wireRoute = VgetRoute();
    const auto source = wireRoute.VgetSourceEnd();
    const auto width = cableLabel->getWidth();
    const bool leavesLeft = wireRoute.VgetCornerCount() > 0 && wireRoute.VgetCorners()[0].x <= source.x;
    const auto labelX = std::max(0, leavesLeft ? source.x - width - vlabelGap : source.x + vlabelGap);
    cableLabel->setBounds(labelX, source.y, width, cableLabel->getHeight());
}
