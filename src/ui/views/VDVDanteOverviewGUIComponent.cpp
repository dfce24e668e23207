#include "ui/views/VDVDanteOverviewGUIComponent.h"

#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDiscoveredDevice.h"
#include "proxy/VPhysicalDevice.h"
#include "ui/dialogs/setup/VDanteSetupValues.h"
#include "ui/editors/VSelectableDisplay.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VGUIComponentListener.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VDanteViewGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t vlinkCaptionID = 171;
constexpr int32_t vaddressCaptionID = 22;
constexpr int32_t vclockCaptionID = 350;
constexpr int32_t vprimaryTextID = 348;
constexpr int32_t vsecondaryTextID = 349;
constexpr int32_t vpreferredMasterTextID = 361;
constexpr int32_t vclockMasterPortState = 6;
constexpr int32_t vservoSynchronised = 3;

VDVDanteOverviewGUIComponent::SetupOpener& vsetupOpener()
{
    static VDVDanteOverviewGUIComponent::SetupOpener opener;
    return opener;
}

bool visNoColour(juce::Colour colour) noexcept
{
    return colour == juce::Colours::transparentBlack || colour == juce::Colours::transparentWhite;
}

/** One line of a tile at the tile's text size (or the given font), by the caption rule, in the colour on the
    tile's fill. */
void vdrawLine(juce::Graphics& g, const juce::String& text, int32_t x, int32_t y, int32_t w, int32_t h,
               juce::Justification justification, juce::Colour colour, juce::Colour fill,
               const juce::Font& font = juce::Font(VFontHeight15()))
{
    VLookAndFeel::VdrawCaption(g, text, { x, y, w, h }, justification, font, colour, fill);
}

juce::Rectangle<float> vbox(int32_t x, int32_t y, int32_t w, int32_t h) noexcept
{
    return juce::Rectangle<int32_t>(x, y, w, h).toFloat();
}
} // namespace

void VDVDanteOverviewGUIComponent::VsetSetupOpener(SetupOpener opener)
{
    vsetupOpener() = std::move(opener);
}

VDVDanteOverviewGUIComponent::VDVDanteOverviewGUIComponent(VComponent* modelToShow)
    : VDanteConnectionDetailDeviceGUIComponent(modelToShow)
{
    VsetIOPlacement(0, 0);
    VsetSizeHint(vdanteTileWidth, vdanteTileHeight);
    if (auto* device = VgetDanteModel())
        device->VaddDanteDetailListener(this);
}

VDVDanteOverviewGUIComponent::~VDVDanteOverviewGUIComponent()
{
    if (auto* device = VgetDanteModel())
        device->VremoveDanteDetailListener(this);
}

void VDVDanteOverviewGUIComponent::VobjectInitialize()
{
    VDanteConnectionDetailDeviceGUIComponent::VobjectInitialize();
    VsetFillColour(juce::Colour(0xFF57578E));
}

void VDVDanteOverviewGUIComponent::VdanteDetailChangedHandler()
{
    repaint();
}

bool VDVDanteOverviewGUIComponent::VaddPopupItems(juce::PopupMenu& menu)
{
    menu.addItem(setupItemID, vgetText(setupTextID), true);
    return true;
}

void VDVDanteOverviewGUIComponent::VperformPopupAction(int32_t itemId)
{
    if (itemId != setupItemID)
        return;
    if (auto* device = VgetDanteModel(); device != nullptr && vsetupOpener())
        vsetupOpener()(*device);
}

void VDVDanteOverviewGUIComponent::VsetRelatedMark(bool isRelated)
{
    if (related == isRelated)
        return;
    related = isRelated;
    repaint();
}

void VDVDanteOverviewGUIComponent::paint(juce::Graphics& g)
{
    auto* device = VgetDanteModel();
    if (device == nullptr)
        return;
    const auto* side = dynamic_cast<const VPhysicalDevice*>(device->VgetPhysicalDevice());
    const int32_t w = getWidth();
    const int32_t h = getHeight();

    // Body and outline.
    const auto fill = VgetFillColour();
    if (! visNoColour(fill))
    {
        g.setColour(fill);
        g.fillRoundedRectangle(vbox(0, 0, w, h), 5.0f);
    }
    const auto outline = VgetBorderColour();
    if (! visNoColour(outline))
    {
        g.setColour(outline);
        g.drawRoundedRectangle(vbox(1, 1, w - 2, h - 2), 5.0f, 2.0f);
    }

    // Title bar and name.
    g.setColour(juce::Colour(0xFF404040));
    g.fillRoundedRectangle(vbox(3, 4, w - 6, 30), 5.0f);
    g.setColour(juce::Colour(0xFF808080));
    g.drawRoundedRectangle(vbox(3, 4, w - 6, 30), 5.0f, 2.0f);
    VLookAndFeel::VdrawCaption(g, device->VgetDanteDeviceTitle(), { 5, 6, w - 10, 26 }, juce::Justification::centred,
                               juce::Font(VFontHeight12()), juce::Colours::white, juce::Colour(0xFF404040));

    // Captions.
    const auto background = visNoColour(fill) ? juce::Colours::transparentBlack : fill;
    const auto captionColour = juce::Colour(0xFFD3D3D3);
    vdrawLine(g, vgetText(vlinkCaptionID), 3, 53, 60, 15, juce::Justification::centredRight, captionColour, background);
    vdrawLine(g, vgetText(vaddressCaptionID), 3, 68, 60, 15, juce::Justification::centredRight, captionColour, background);
    vdrawLine(g, vgetText(vclockCaptionID), 3, 83, 60, 15, juce::Justification::centredRight, captionColour, background);

    // One column per interface.
    const int32_t interfaces = side != nullptr ? side->VgetDanteInterfaceCount() : 0;
    const int32_t column = VgetDanteTileColumnWidth(w, interfaces);
    bool clockMaster = false;
    const auto& resources = VSharedGUIResources::VgetInstance();
    for (int32_t index = 0; index < interfaces; ++index)
    {
        const int32_t columnX = 68 + index * column;
        // A column's texts keep a small gap before the next column, however large the font.
        const int32_t textWidth = column - 4;
        vdrawLine(g, vgetText(index == 0 ? vprimaryTextID : vsecondaryTextID), columnX, 36, textWidth, 15,
                  juce::Justification::centredLeft, juce::Colour(0xFF808080), background);
        const auto value = juce::Colours::white;
        const bool online = device->VgetDanteInterfaceOnline(index);
        const auto& port = resources.VgetImage(online ? VSharedImageId::networkPortOn : VSharedImageId::networkPortOff);
        if (port.image.isValid())
            g.drawImageAt(port.image, columnX, 53);
        if (online)
            vdrawLine(g, juce::String(device->VgetDanteInterfaceSpeed(index)) + vgetText(VDanteSetupValues::megabitsTextID), columnX + 30, 53, textWidth - 30, 15,
                      juce::Justification::centredLeft, value, background);
        vdrawLine(g, vipToText(device->VgetDanteDeviceIp(index)), columnX, 68, textWidth, 15, juce::Justification::centredLeft,
                  value, background);
        vdrawLine(g, VDanteSetupValues::vclockPortStateText(side->VgetDanteDeviceClockState(index)), columnX, 83, textWidth,
                  15, juce::Justification::centredLeft, value, background);
        clockMaster = clockMaster || side->VgetDanteDeviceClockState(index) == vclockMasterPortState;
    }

    // Clock state, preferred master and the clock LED.
    const auto clockText = clockMaster ? VDanteSetupValues::vclockServoStateText(VDanteSetupValues::servoSynchronised)
                                       : (side != nullptr ? VDanteSetupValues::vclockServoStateText(side->VgetDanteClockServoState())
                                                          : juce::String());
    // The clock state takes 55 px, or more of what its text needs at the tile's font (the German and the longer
    // states): the rest of the line up to the route mark when no preferred master follows it, else what the
    // preferred master's tick and whole text leave. Where the line holds the two texts only smaller (German at the
    // largest size), both are drawn at the one size at which they fit side by side.
    const int32_t lineEnd = w - 13;
    const bool preferredMaster = side != nullptr && side->VgetDantePreferredMaster();
    juce::Font lineFont(VFontHeight15());
    const auto needs = [&lineFont](const juce::String& text) {
        return static_cast<int32_t>(std::ceil(lineFont.getStringWidthFloat(text))) + 2;
    };
    const auto& ready = resources.VgetImage(VSharedImageId::readyIcon);
    const auto preferredText = vgetText(vpreferredMasterTextID);
    const auto clockRoomFor = [&] {
        return preferredMaster ? lineEnd - 83 - ready.width - 5 - needs(preferredText) : lineEnd - 83;
    };
    while (preferredMaster && needs(clockText) > std::max(55, clockRoomFor())
           && lineFont.getHeight() - 0.5f >= VLookAndFeel::minimumCaptionHeight)
        lineFont = lineFont.withHeight(lineFont.getHeight() - 0.5f);
    const int32_t clockRoom = clockRoomFor();
    const int32_t clockWidth = std::max(55, std::min(needs(clockText), clockRoom));
    vdrawLine(g, clockText, 83, 98, preferredMaster ? clockWidth : std::max(55, clockRoom), 15,
              juce::Justification::centredLeft, juce::Colours::white, background, lineFont);
    if (preferredMaster)
    {
        const int32_t readyX = 83 + clockWidth;
        if (ready.image.isValid())
            g.drawImageAt(ready.image, readyX, 98);
        const int32_t captionX = readyX + ready.width + 5;
        vdrawLine(g, preferredText, captionX, 98, std::max(0, lineEnd - captionX), 15, juce::Justification::centredLeft,
                  juce::Colours::white, background, lineFont);
    }
    const bool synchronised = clockMaster || (side != nullptr && side->VgetDanteClockServoState() == vservoSynchronised);
    g.setColour(juce::Colour(synchronised ? 0xFF00FF00 : 0xFFFFFF00));
    g.fillRoundedRectangle(vbox(68, 100, 12, 12), 5.0f);

    // The route mark at the right edge, where the overview's route lines start.
    static const juce::Path mark = [] {
        juce::Path triangle;
        triangle.addTriangle(257.0f, 50.0f, 267.0f, 40.0f, 267.0f, 60.0f);
        return triangle;
    }();
    g.setColour(juce::Colour(related ? 0xFF008000 : 0xFF000000));
    g.fillPath(mark);

    if (dropBefore)
    {
        g.setColour(juce::Colour(0xFFFF0000));
        g.fillRoundedRectangle(vbox(2, 2, w - 4, 10), 5.0f);
    }
    if (dropAfter)
    {
        g.setColour(juce::Colour(0xFFFF0000));
        g.fillRoundedRectangle(vbox(2, h - 12, w - 4, 10), 5.0f);
    }
}

void VDVDanteOverviewGUIComponent::mouseDrag(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown() || isDragAndDropActive())
        return;
    VDragAndDropData::Ptr data = new VDragAndDropData(VDragAndDropData::danteOverviewTileKind);
    data->VsetPayload(this);
    startDragging(juce::var(data.get()), this, juce::ScaledImage(), true);
}

VDVDanteOverviewGUIComponent* VDVDanteOverviewGUIComponent::vdraggedTile(const juce::var& description) const
{
    auto* data = VDragAndDropData::VfromDescription(description);
    if (data == nullptr || data->VgetKind() != VDragAndDropData::danteOverviewTileKind)
        return nullptr;
    auto* tile = static_cast<VDVDanteOverviewGUIComponent*>(data->VgetPayload());
    return tile != this ? tile : nullptr;
}

void VDVDanteOverviewGUIComponent::vshowIndicator(int32_t indicatorY)
{
    const bool before = indicatorY * 2 < getHeight();
    if (dropBefore == before && dropAfter == ! before)
        return;
    dropBefore = before;
    dropAfter = ! before;
    repaint();
}

void VDVDanteOverviewGUIComponent::vclearIndicators()
{
    dropBefore = false;
    dropAfter = false;
    repaint();
}

bool VDVDanteOverviewGUIComponent::isInterestedInDragSource(const SourceDetails& details)
{
    if (vdraggedTile(details.description) == nullptr)
        return false;
    vshowIndicator(details.localPosition.y);
    return true;
}

void VDVDanteOverviewGUIComponent::itemDragMove(const SourceDetails& details)
{
    if (vdraggedTile(details.description) != nullptr)
        vshowIndicator(details.localPosition.y);
}

void VDVDanteOverviewGUIComponent::itemDragExit(const SourceDetails&)
{
    vclearIndicators();
}

void VDVDanteOverviewGUIComponent::itemDropped(const SourceDetails& details)
{
    auto* source = vdraggedTile(details.description);
    auto* display = dynamic_cast<VSelectableDisplay*>(getParentComponent());
    vclearIndicators();
    if (source == nullptr || display == nullptr || VgetDataModel() == nullptr)
        return;
    const int32_t order = VgetDanteDropIndex(VgetDataModel()->VgetDisplayOrder(), details.localPosition.y, getHeight());
    display->VmoveComponentToDisplayOrder(source, order);
    display->VrenumberDisplayOrder();
    VcallListeners([](VGUIComponentListener& listener) { listener.VrepaintDisplay(); });
}
